// A random walk through the program: opens and closes the calculator of
// every check of the list from the main window, types nasty and plausible
// texts into their fields, clicks their options and buttons, and answers
// every box. After each step it checks that the result boxes hold only what
// a calculation can write (the forms tests/cases.h gives each box: verdict
// texts and canonical numbers, never "inf", "nan" or an empty figure), that
// every box is one of the window's own messages, that each window's layout
// matches its options (what the case of its option state hides), and that
// the main window is hidden exactly while one calculator is open.
//
// VARNOCK_WALK_SEED sets the seed (printed on failure); VARNOCK_WALK_STEPS
// sets the number of steps: a few thousand by default, for a quick local run;
// CI walks 25,000.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#include "cases.h"
#include "core/number.h"
#include "ui/main_window.h"
#include "ui/window_layout.h"
#include "window_test_support.h"

using varnock::ui::CalculatorWindow;
using varnock::ui::MainWindow;

namespace {

constexpr std::uint64_t kDefaultSeed = 20080101;
constexpr int kDefaultSteps = 3000;

const QString kInvalid = QString::fromStdString(cases::kInvalidInput);

// Texts a user might type or paste, the awkward ones first.
const QStringList kNasty = {
    QString(),
    QStringLiteral(" "),
    QStringLiteral("0"),
    QStringLiteral("-1"),
    QStringLiteral("-0"),
    QStringLiteral("+0"),
    QStringLiteral("0e0"),
    QStringLiteral("1e400"),
    QStringLiteral("-1e400"),
    QStringLiteral("1e-400"),
    QStringLiteral("1e308"),
    QStringLiteral("1.7976931348623157e308"),
    QStringLiteral("4.9e-324"),
    QStringLiteral("1e-310"),
    QStringLiteral("2.5"),
    QStringLiteral("12abc"),
    QStringLiteral("abc"),
    QStringLiteral("1 2"),
    QStringLiteral("1,5"),
    QStringLiteral("1,000"),
    QStringLiteral("１２"),
    QStringLiteral("１２．５"),
    QStringLiteral("＋３"),
    QStringLiteral("　５"),
    QStringLiteral("５０ｍｍ"),
    QStringLiteral("0x10"),
    QStringLiteral("1E"),
    QStringLiteral("1e+"),
    QStringLiteral("."),
    QStringLiteral("-"),
    QStringLiteral("+.5"),
    QStringLiteral("5."),
    QStringLiteral("  7  "),
    QStringLiteral("\t3\t"),
    QStringLiteral("20mm"),
    QStringLiteral("1D3"),
    QStringLiteral("NaN"),
    QStringLiteral("nan"),
    QStringLiteral("inf"),
    QStringLiteral("-inf"),
    QStringLiteral("Infinity"),
    QStringLiteral("Q235"),
    QStringLiteral("Q345"),
    QStringLiteral("q235"),
    QStringLiteral(" Q235"),
    QStringLiteral("Q235 "),
    QStringLiteral("8.8S"),
    QStringLiteral("10.9S"),
    QStringLiteral("8.8s"),
    QStringLiteral("22"),
    QStringLiteral("22.0"),
    QStringLiteral("2.2e1"),
    QStringLiteral(" 22 "),
    QStringLiteral("M22"),
    QStringLiteral("3.5"),
    QStringLiteral("3.6"),
    QStringLiteral("36"),
    QStringLiteral("8"),
    QStringLiteral("0.001"),
    QStringLiteral("100000000"),
    QStringLiteral("吊耳"),
    QStringLiteral("😀"),
    QStringLiteral("مرحبا"),
    QStringLiteral("5\u0301"),
    QStringLiteral("\u200b5"),
    QStringLiteral("5\u00a0"),
    QString(QChar(0)) + QStringLiteral("5"),
    QStringLiteral("5") + QString(QChar(0)) + QStringLiteral("5"),
    QString(400, QLatin1Char('9')),
    QStringLiteral("1") + QString(5000, QLatin1Char('0')),
    QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1"),
    QStringLiteral("1e") + QString(30, QLatin1Char('9')),
    QStringLiteral("1e-") + QString(30, QLatin1Char('9')),
};

// Characters for random texts: digits, signs, points, blanks, letters and
// their full-width forms, a few Chinese characters and a surrogate pair.
const QString kCharacters =
    QStringLiteral("0123456789012345678901234567890123456789..++--eeEE  \t,abcmxQS"
                   "０１２３４５６７８９．＋－ｅ　，吊耳强度😀");

struct Rng {
    std::mt19937_64 engine;
    std::uint64_t below(std::uint64_t n) { return n == 0 ? 0 : engine() % n; }
    bool percent(int p) { return below(100) < static_cast<std::uint64_t>(p); }
    template <typename T> const T& pick(const QList<T>& list)
    {
        return list[static_cast<qsizetype>(below(list.size()))];
    }
};

QString randomCharacters(Rng& rng, int length)
{
    QString text;
    const QList<uint> points = kCharacters.toUcs4();
    for (int i = 0; i < length; ++i) {
        const uint c = points[static_cast<qsizetype>(rng.below(points.size()))];
        text += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    }
    return text;
}

// A number as an engineer would type it, now and then negative or with an
// exponent.
QString plausibleNumber(Rng& rng)
{
    const std::uint64_t kind = rng.below(10);
    QString text;
    if (kind < 4)
        text = QString::number(1 + rng.below(5000));
    else if (kind < 7)
        text = QString::number(double(1 + rng.below(500000)) / 100.0, 'f', int(rng.below(3)));
    else if (kind < 8)
        text = QStringLiteral("0.") + QString::number(1 + rng.below(999));
    else
        text = QString::number(1 + rng.below(9)) + QStringLiteral("e") +
               QString::number(int(rng.below(13)) - 6);
    if (rng.percent(5))
        text.prepend(QLatin1Char('-'));
    return text;
}

QString randomText(Rng& rng)
{
    const std::uint64_t kind = rng.below(100);
    if (kind < 50)
        return plausibleNumber(rng);
    if (kind < 78)
        return rng.pick(kNasty);
    if (kind < 97)
        return randomCharacters(rng, int(rng.below(24)));
    // Very long: pasted text, beyond what the box holds.
    return randomCharacters(rng, 2000 + int(rng.below(38000)));
}

// --- What a result box may hold ------------------------------------------

// Empty when the text is a figure as number_text writes a value rounded to
// `places` decimals; otherwise what is wrong with it.
QString figureProblem(const QString& text, int places, double* value = nullptr)
{
    if (text.isEmpty())
        return QStringLiteral("empty figure");
    const std::string utf8 = text.toStdString();
    // The largest doubles, to 15 digits, lie just beyond the double range.
    if (text == QStringLiteral("1.79769313486232E+308") ||
        text == QStringLiteral("-1.79769313486232E+308")) {
        if (value)
            *value = text.startsWith(QLatin1Char('-')) ? -DBL_MAX : DBL_MAX;
        return {};
    }
    const std::optional<double> v = varnock::field_number(utf8);
    if (!v)
        return QStringLiteral("not a number: '%1'").arg(text);
    if (varnock::number_text(*v) != utf8)
        return QStringLiteral("not in number form: '%1'").arg(text);
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    if (e >= 0) {
        if (text.mid(e, 2) != QStringLiteral("E+"))
            return QStringLiteral("rounded figure with a negative exponent: '%1'").arg(text);
    } else {
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        if (point >= 0 && text.size() - point - 1 > places)
            return QStringLiteral("not rounded to %1 places: '%2'").arg(places).arg(text);
    }
    if (value)
        *value = *v;
    return {};
}

QString colourProblem(const QWidget* w, const char* box, const QColor& expected)
{
    if (colourOf(w, box) != expected)
        return QStringLiteral("%1 '%2' in the wrong colour").arg(QLatin1String(box), text(w, box));
    return {};
}

// A result box: empty, or one of the forms tests/cases.h gives its box, with
// its figures and in its colour.
QString boxProblem(const QWidget* w, const char* box, const cases::Outputs& outputs)
{
    const QString t = text(w, box);
    if (t.isEmpty())
        return {};
    for (const cases::Form& form : outputs.forms) {
        if (form.box != box)
            continue;
        const auto figures = cases::figures_in(form.text, t.toStdString());
        if (!figures)
            continue;
        for (const cases::Figure& f : *figures) {
            double v = 0;
            if (QString p = figureProblem(QString::fromStdString(f.text), f.places, &v);
                !p.isEmpty())
                return QLatin1String(box) + QStringLiteral(": ") + p;
            if (f.minimum && v < *f.minimum)
                return QStringLiteral("%1: figure below %2: '%3'")
                    .arg(QLatin1String(box))
                    .arg(*f.minimum)
                    .arg(t);
        }
        if (form.colour == cases::Colour::None)
            return {};
        return colourProblem(w, box, form.colour == cases::Colour::Blue ? kBlue : kRed);
    }
    return QStringLiteral("%1 holds '%2'").arg(QLatin1String(box), t);
}

// --- Layout invariants -----------------------------------------------------

bool shown(const QWidget* w, std::string_view name)
{
    return child<QWidget>(w, std::string(name).c_str())->isVisibleTo(w);
}

// The window follows its option state: one option button of each group is
// selected, and the state is that of one of its check's cases, which names
// the fields, option buttons and diagrams that are hidden (every other one
// shows) and the fields that are disabled; a field's caption and unit label
// show with it.
QString layoutProblem(const CalculatorWindow* w)
{
    const varnock::Check& check = w->check();
    std::vector<int> selected;
    for (const varnock::ChoiceSpec& c : check.choices) {
        int on = 0;
        for (std::size_t i = 0; i < c.items.size(); ++i)
            if (child<QRadioButton>(w, std::string(c.items[i].object).c_str())->isChecked()) {
                selected.push_back(int(i));
                ++on;
            }
        if (on != 1)
            return QStringLiteral("%1 options of %2 selected").arg(on).arg(QLatin1String(c.option));
    }
    const cases::Case* state = nullptr;
    for (const cases::Case& c : cases::all_cases()) {
        if (c.check != check.name)
            continue;
        varnock::CheckInput in = check.defaults();
        for (const auto& [option, value] : c.options)
            check.set(in, option, value);
        // As the calculation takes them: a hidden group counts as its first item.
        if (check.chosen(in.choices) == check.chosen(selected)) {
            state = &c;
            break;
        }
    }
    if (!state)
        return QStringLiteral("the options selected are the state of no case");
    const auto listed = [](const std::vector<std::string>& list, std::string_view name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    std::vector<std::string_view> names;
    for (const varnock::FieldSpec& f : check.fields)
        names.push_back(f.object);
    for (const varnock::ChoiceSpec& c : check.choices)
        for (const varnock::ChoiceItem& item : c.items)
            names.push_back(item.object);
    for (const varnock::DiagramSpec& d : check.diagrams)
        names.push_back(d.object);
    for (const std::string_view name : names)
        if (shown(w, name) == listed(state->hidden, name))
            return QStringLiteral("%1 %2 in %3")
                .arg(QLatin1String(name.data(), qsizetype(name.size())),
                     shown(w, name) ? QStringLiteral("shown") : QStringLiteral("hidden"),
                     QString::fromStdString(state->name));
    for (const varnock::FieldSpec& f : check.fields)
        if (w->control(f.object)->isEnabled() == listed(state->disabled, f.object))
            return QStringLiteral("%1 enabled or disabled wrongly in %2")
                .arg(QLatin1String(f.object.data(), qsizetype(f.object.size())),
                     QString::fromStdString(state->name));
    for (const varnock::ui::Control& c : varnock::ui::windowLayout(check).controls)
        if ((c.kind == varnock::ui::Kind::Caption || c.kind == varnock::ui::Kind::Unit) &&
            check.field_named(c.of) && shown(w, c.object) != shown(w, c.of))
            return QStringLiteral("%1 does not follow %2")
                .arg(QLatin1String(c.object.data(), qsizetype(c.object.size())),
                     QLatin1String(c.of.data(), qsizetype(c.of.size())));
    return {};
}

// --- The windows of the checks ---------------------------------------------

// A check's window, what opens it from the main window and what it must
// show and accept.
struct WalkedWindow {
    const varnock::Check* check;
    QByteArray name; // the window's
    // Its buttons and menu items on the main window.
    QList<QPointer<QAbstractButton>> openers;
    QList<QPointer<QAction>> items;
    QByteArray calculate, print, back;
    const cases::Outputs* outputs;
    QStringList messages; // every box text the window may show
};

// The first asymmetric case of a check, which fills every field of every
// option state: its text boxes with their figures, field by field.
QList<std::pair<QByteArray, double>> exampleOf(const varnock::Check& check)
{
    for (const cases::Case& c : cases::asymmetric_cases()) {
        if (c.check != check.name)
            continue;
        QList<std::pair<QByteArray, double>> figures;
        for (const auto& [option, value] : c.options) {
            const std::optional<std::size_t> i = check.field(option);
            if (!i || !check.fields[*i].items.empty())
                continue; // a group of option buttons, or a list box
            bool number = false;
            const double figure = QString::fromStdString(value).toDouble(&number);
            if (number) {
                const std::string_view object = check.fields[*i].object;
                figures.append({QByteArray(object.data(), qsizetype(object.size())), figure});
            }
        }
        return figures;
    }
    qFatal("no asymmetric case of %.*s", int(check.name.size()), check.name.data());
}

// Every check's window, in the order of the list, its expectations from
// tests/cases.h (which the walk found there: see the test), its openers
// found by trying every button and menu item of the main window.
std::vector<WalkedWindow>& windows()
{
    static std::vector<WalkedWindow> walked = [] {
        std::vector<WalkedWindow> all;
        for (const varnock::Check* check : varnock::all_checks()) {
            WalkedWindow w{check,     {}, {}, {}, {}, {}, {}, &cases::outputs_of(check->name),
                           {kInvalid}};
            const varnock::ui::WindowLayout& layout = varnock::ui::windowLayout(*check);
            w.name = QByteArray(layout.object.data(), qsizetype(layout.object.size()));
            for (const varnock::ui::Control& c : layout.controls) {
                const QByteArray object(c.object.data(), qsizetype(c.object.size()));
                if (c.kind == varnock::ui::Kind::Calculate)
                    w.calculate = object;
                else if (c.kind == varnock::ui::Kind::Print)
                    w.print = object;
                else if (c.kind == varnock::ui::Kind::Return)
                    w.back = object;
            }
            for (const std::string& m : w.outputs->messages)
                w.messages.append(QString::fromStdString(m));
            all.push_back(std::move(w));
        }
        return all;
    }();
    return walked;
}

// The text boxes and combo boxes a user types into, and the option buttons,
// as the window's check describes them.
QStringList inputsOf(const CalculatorWindow* window)
{
    QStringList names;
    for (const varnock::FieldSpec& f : window->check().fields)
        names.append(QString::fromUtf8(f.object.data(), qsizetype(f.object.size())));
    return names;
}

QStringList optionsOf(const CalculatorWindow* window)
{
    QStringList names;
    for (const varnock::ChoiceSpec& c : window->check().choices)
        for (const varnock::ChoiceItem& item : c.items)
            names.append(QString::fromUtf8(item.object.data(), qsizetype(item.object.size())));
    return names;
}

WalkedWindow* walkedWindowOf(const CalculatorWindow* window)
{
    for (WalkedWindow& walked : windows())
        if (&window->check() == walked.check)
            return &walked;
    return nullptr;
}

// Deletes the windows that were closed (they delete themselves later).
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Clicks every button and triggers every menu item of the main window, the
// exit question answered Cancel, closing whatever opened: those that open a
// check's window are its openers. Empty when every check has a button and
// a menu item; else what is missing.
QString findOpeners(MainWindow& main, RecordingDialogs& dialogs)
{
    dialogs.answerOk = false;
    const auto opened = [&main]() -> WalkedWindow* {
        CalculatorWindow* window = main.calculator();
        return window ? walkedWindowOf(window) : nullptr;
    };
    const auto closeAll = [&main] {
        if (CalculatorWindow* window = main.calculator())
            window->close();
        if (QWidget* declaration = main.declaration())
            declaration->close();
        if (QDialog* lift = main.liftDialog())
            lift->close();
        settle();
    };
    for (QAbstractButton* button : main.findChildren<QAbstractButton*>()) {
        button->click();
        if (WalkedWindow* walked = opened())
            walked->openers.append(button);
        closeAll();
    }
    for (QAction* item : main.findChildren<QAction*>()) {
        if (item->menu())
            continue;
        item->trigger();
        if (WalkedWindow* walked = opened())
            walked->items.append(item);
        closeAll();
    }
    dialogs.boxes.clear();
    for (const WalkedWindow& walked : windows())
        if (walked.openers.isEmpty() || walked.items.isEmpty())
            return QStringLiteral("the main window has no button or no menu item for %1")
                .arg(
                    QLatin1String(walked.check->name.data(), qsizetype(walked.check->name.size())));
    return {};
}

class Walker {
public:
    Walker(std::uint64_t seed, MainWindow& main, RecordingDialogs& dialogs)
        : m_rng{std::mt19937_64(seed)}, m_main(main), m_dialogs(dialogs)
    {
    }

    // One random action, then the checks. Empty when all is well.
    QString step()
    {
        const qsizetype boxesBefore = m_dialogs.boxes.size();
        m_expectMessage = false;
        m_expectQuestion = false;
        if (CalculatorWindow* window = m_main.calculator(); window && window->isVisible())
            calculatorStep(window);
        else
            mainStep();
        settle();
        if (m_rng.percent(3))
            QCoreApplication::processEvents(); // paint, scroll the greeting
        return checkBoxes(boxesBefore) + checkState();
    }

    QString recent() const { return m_log.join(QStringLiteral("\n  ")); }
    const std::vector<int>& stepsPerWindow() const { return m_steps; }
    int calculations() const { return m_calculations; }
    int messagesShown() const { return m_messagesShown; }

private:
    void note(const QString& action)
    {
        m_log.append(action);
        if (m_log.size() > 30)
            m_log.removeFirst();
    }

    static QString shortened(const QString& t)
    {
        return t.size() <= 40 ? t : t.left(40) + QStringLiteral("…(%1 chars)").arg(t.size());
    }

    void mainStep()
    {
        const std::uint64_t kind = m_rng.below(100);
        // Half the time the window walked least so far, to share the steps out.
        std::size_t which = m_rng.below(windows().size());
        if (m_rng.percent(50))
            which = std::size_t(std::min_element(m_steps.begin(), m_steps.end()) - m_steps.begin());
        const WalkedWindow& walked = windows()[which];
        if (kind < 25) {
            QAbstractButton* button = m_rng.pick(walked.openers);
            note(QStringLiteral("main: click %1").arg(button->objectName()));
            if (m_main.isEnabled())
                QTest::mouseClick(button, Qt::LeftButton);
            else
                button->click(); // a disabled button ignores it
        } else if (kind < 45) {
            QAction* item = m_rng.pick(walked.items);
            note(QStringLiteral("main: menu %1").arg(item->objectName()));
            item->trigger();
        } else if (kind < 60) {
            note(QStringLiteral("main: openCalculator(%1)").arg(QLatin1String(walked.name)));
            m_main.openCalculator(*walked.check);
        } else if (kind < 72) {
            if (QWidget* declaration = m_main.declaration()) {
                note(QStringLiteral("main: close declaration"));
                declaration->close();
            } else {
                note(QStringLiteral("main: menu rjsm"));
                m_main.findChild<QAction*>(QStringLiteral("rjsm"))->trigger();
            }
        } else if (kind < 80 && m_main.isEnabled()) {
            // (Behind the declaration neither the menu nor the button reaches it.)
            note(QStringLiteral("main: exit, answered Cancel"));
            m_dialogs.answerOk = false;
            if (m_rng.percent(50))
                m_main.findChild<QAction*>(QStringLiteral("EXIT"))->trigger();
            else
                child<QAbstractButton>(&m_main, "Command4")->click();
            m_expectQuestion = true;
        } else if (kind < 90) {
            note(QStringLiteral("main: scroll greeting"));
            m_main.scrollGreeting();
        } else {
            note(QStringLiteral("main: process events"));
            QCoreApplication::processEvents();
        }
    }

    void calculatorStep(CalculatorWindow* window)
    {
        const WalkedWindow* walked = walkedWindowOf(window);
        if (!walked) {
            m_problem = QStringLiteral("unknown calculator %1").arg(window->objectName());
            return;
        }
        ++m_steps[std::size_t(walked - windows().data())];
        const std::uint64_t kind = m_rng.below(1000);
        if (kind < 12) {
            const std::uint64_t how = m_rng.below(3);
            note(QStringLiteral("%1: %2").arg(QLatin1String(walked->name),
                                              how == 0   ? QStringLiteral("click return")
                                              : how == 1 ? QStringLiteral("close box")
                                                         : QStringLiteral("goBack()")));
            if (how == 0)
                QTest::mouseClick(child<QAbstractButton>(window, walked->back.constData()),
                                  Qt::LeftButton);
            else if (how == 1)
                window->close();
            else
                window->goBack();
        } else if (kind < 20) {
            const WalkedWindow& other = windows()[m_rng.below(windows().size())];
            note(QStringLiteral("%1: openCalculator(%2) while open")
                     .arg(QLatin1String(walked->name), QLatin1String(other.name)));
            m_main.openCalculator(*other.check);
        } else if (kind < 28) {
            note(QStringLiteral("%1: print, cancelled").arg(QLatin1String(walked->name)));
            m_dialogs.printerAccepted = false;
            QTest::mouseClick(child<QAbstractButton>(window, walked->print.constData()),
                              Qt::LeftButton);
        } else if (kind < 100) {
            fillExample(window, *walked);
        } else if (kind < 380) {
            note(QStringLiteral("%1: calculate").arg(QLatin1String(walked->name)));
            QTest::mouseClick(child<QAbstractButton>(window, walked->calculate.constData()),
                              Qt::LeftButton);
            m_expectMessage = true;
            m_messages = walked->messages;
            ++m_calculations;
        } else if (kind < 480 && !optionsOf(window).isEmpty()) {
            const QString name = m_rng.pick(optionsOf(window));
            auto* option = child<QRadioButton>(window, name.toLatin1().constData());
            note(QStringLiteral("%1: click %2").arg(QLatin1String(walked->name), name));
            if (option->isVisibleTo(window) && option->isEnabled())
                QTest::mouseClick(option, Qt::LeftButton);
        } else if (kind < 560) {
            pickFromList(window, *walked);
        } else {
            type(window, *walked);
        }
    }

    // Fills the example in, each figure scaled at random, and picks a list
    // item in every combo box: most calculations then get a result.
    void fillExample(CalculatorWindow* window, const WalkedWindow& walked)
    {
        note(QStringLiteral("%1: fill the example").arg(QLatin1String(walked.name)));
        for (const auto& [name, value] : exampleOf(window->check())) {
            const double factor =
                m_rng.percent(30) ? 1.0 : 0.25 + double(m_rng.below(1750)) / 1000.0;
            const QString t = QString::number(value * factor, 'g', 1 + int(m_rng.below(6)));
            setText(window, name.constData(), t);
            note(QStringLiteral("  %1 = '%2'").arg(QLatin1String(name), t));
        }
        for (const QString& name : inputsOf(window))
            if (auto* combo = window->findChild<QComboBox*>(name))
                combo->setCurrentIndex(int(m_rng.below(combo->count())));
    }

    // Picks a list item of a combo box, as with the mouse.
    void pickFromList(CalculatorWindow* window, const WalkedWindow& walked)
    {
        QStringList combos;
        for (const QString& name : inputsOf(window))
            if (name.startsWith(QStringLiteral("Combo")))
                combos.append(name);
        if (combos.isEmpty())
            return type(window, walked);
        const QString name = m_rng.pick(combos);
        auto* combo = child<QComboBox>(window, name.toLatin1().constData());
        const int index = int(m_rng.below(combo->count()));
        note(
            QStringLiteral("%1: %2 pick item %3").arg(QLatin1String(walked.name), name).arg(index));
        combo->setCurrentIndex(index);
    }

    // Types into a field the user can reach: mostly a whole text at once (as
    // pasted), sometimes key by key, sometimes erasing.
    void type(CalculatorWindow* window, const WalkedWindow& walked)
    {
        QStringList reachable;
        for (const QString& name : inputsOf(window)) {
            auto* field = child<QWidget>(window, name.toLatin1().constData());
            if (field->isVisibleTo(window) && field->isEnabled())
                reachable.append(name);
        }
        if (reachable.isEmpty())
            return;
        const QString name = m_rng.pick(reachable);
        const QByteArray latin = name.toLatin1();
        QWidget* target = child<QWidget>(window, latin.constData());
        if (auto* combo = qobject_cast<QComboBox*>(target))
            target = combo->lineEdit();
        const QString t = randomText(m_rng);
        const std::uint64_t how = m_rng.below(10);
        if (how < 7 || t.size() > 24) {
            note(QStringLiteral("%1: %2 = '%3'")
                     .arg(QLatin1String(walked.name), name, shortened(t)));
            setText(window, latin.constData(), t);
        } else if (how < 9) {
            target->setFocus();
            if (isPlainAscii(t)) {
                note(QStringLiteral("%1: %2 keys '%3'").arg(QLatin1String(walked.name), name, t));
                QTest::keyClicks(target, t);
            } else {
                // What an input method hands over: full-width forms and
                // Chinese arrive as committed text, not as keys.
                note(QStringLiteral("%1: %2 input method '%3'")
                         .arg(QLatin1String(walked.name), name, t));
                QInputMethodEvent commit;
                commit.setCommitString(t);
                QCoreApplication::sendEvent(target, &commit);
            }
        } else {
            note(QStringLiteral("%1: %2 select all, backspace")
                     .arg(QLatin1String(walked.name), name));
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(target, Qt::Key_Backspace);
        }
    }

    static bool isPlainAscii(const QString& t)
    {
        for (QChar c : t)
            if (c.unicode() < 0x20 || c.unicode() > 0x7e)
                return false;
        return true;
    }

    QString checkBoxes(qsizetype before)
    {
        const qsizetype added = m_dialogs.boxes.size() - before;
        if (m_expectQuestion) {
            if (added != 1 || m_dialogs.boxes.last().kind != QStringLiteral("question") ||
                m_dialogs.boxes.last().text != QStringLiteral("是否退出系统？"))
                return QStringLiteral("exit asked no single question");
            return {};
        }
        if (added == 0)
            return {};
        if (m_expectMessage)
            ++m_messagesShown;
        if (!m_expectMessage || added > 1)
            return QStringLiteral("%1 unexpected boxes, last '%2'")
                .arg(added)
                .arg(m_dialogs.boxes.last().text);
        const RecordedBox& box = m_dialogs.boxes.last();
        if (box.kind != QStringLiteral("warning") || box.title != QStringLiteral("错误信息") ||
            !m_messages.contains(box.text))
            return QStringLiteral("unknown message %1 '%2': '%3'")
                .arg(box.kind, box.title, box.text);
        return {};
    }

    QString checkState()
    {
        if (!m_problem.isEmpty())
            return std::exchange(m_problem, QString());
        QList<CalculatorWindow*> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<CalculatorWindow*>(w); c && c->isVisible())
                open.append(c);
        if (open.size() > 1)
            return QStringLiteral("%1 calculators open").arg(open.size());
        const bool one = open.size() == 1;
        if (one && m_main.calculator() != open.first())
            return QStringLiteral("the open calculator is not the main window's");
        if (!one && m_main.calculator())
            return QStringLiteral("main window keeps a closed calculator");
        if (m_main.isVisible() == one)
            return one ? QStringLiteral("main window shown while a calculator is open")
                       : QStringLiteral("main window hidden with no calculator open");
        if (m_main.isEnabled() != (m_main.declaration() == nullptr))
            return QStringLiteral("main window enabled state does not follow the declaration");
        if (one) {
            const WalkedWindow* walked = walkedWindowOf(open.first());
            if (!walked)
                return QStringLiteral("unknown calculator open");
            for (const varnock::BoxSpec& box : walked->check->boxes)
                if (QString p =
                        boxProblem(open.first(), std::string(box.object).c_str(), *walked->outputs);
                    !p.isEmpty())
                    return QLatin1String(walked->name) + QStringLiteral(" result: ") + p;
            if (QString p = layoutProblem(open.first()); !p.isEmpty())
                return QLatin1String(walked->name) + QStringLiteral(" layout: ") + p;
        }
        return {};
    }

    Rng m_rng;
    MainWindow& m_main;
    RecordingDialogs& m_dialogs;
    QStringList m_log;
    QStringList m_messages;
    QString m_problem;
    bool m_expectMessage = false;
    bool m_expectQuestion = false;
    std::vector<int> m_steps = std::vector<int>(windows().size(), 0);
    int m_calculations = 0;
    int m_messagesShown = 0;
};

std::uint64_t environmentNumber(const char* name, std::uint64_t fallback)
{
    bool ok = false;
    const std::uint64_t value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

} // namespace

class RandomWalkTest : public QObject {
    Q_OBJECT

private slots:
    void walkThroughEveryWindow()
    {
        const std::uint64_t seed = environmentNumber("VARNOCK_WALK_SEED", kDefaultSeed);
        const int steps = int(environmentNumber("VARNOCK_WALK_STEPS", kDefaultSteps));
        qInfo("random walk: seed %llu, %d steps (VARNOCK_WALK_SEED, VARNOCK_WALK_STEPS)",
              static_cast<unsigned long long>(seed), steps);

        // The walk knows what a window may show from tests/cases.h: a check
        // it has nothing of there fails.
        for (const varnock::Check* check : varnock::all_checks()) {
            const auto& outputs = cases::outputs();
            const auto& asymmetric = cases::asymmetric_cases();
            const auto named = [check](const auto& x) { return x.check == check->name; };
            QVERIFY2(std::any_of(outputs.begin(), outputs.end(), named) &&
                         std::any_of(asymmetric.begin(), asymmetric.end(), named),
                     qPrintable(QStringLiteral("no outputs or no case of %1 in tests/cases.h")
                                    .arg(QLatin1String(check->name.data(),
                                                       qsizetype(check->name.size())))));
        }

        RecordingDialogs dialogs;
        MainWindow main;
        main.show();
        const QString missing = findOpeners(main, dialogs);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        QVERIFY(main.isVisible());
        Walker walker(seed, main, dialogs);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < steps; ++i) {
            const QString problem = walker.step();
            if (!problem.isEmpty())
                QFAIL(
                    qPrintable(QStringLiteral("step %1 of the walk with VARNOCK_WALK_SEED=%2: %3\n"
                                              "last actions:\n  %4")
                                   .arg(i)
                                   .arg(seed)
                                   .arg(problem, walker.recent())));
        }
        const auto& counts = walker.stepsPerWindow();
        QStringList walked;
        for (std::size_t i = 0; i < counts.size(); ++i)
            walked << QStringLiteral("%1 %2").arg(QLatin1String(windows()[i].name)).arg(counts[i]);
        qInfo("steps in %s; %d calculations, %d of them with a message; %lld ms",
              qPrintable(walked.join(QStringLiteral(", "))), walker.calculations(),
              walker.messagesShown(), static_cast<long long>(clock.elapsed()));
        for (int count : counts)
            QVERIFY2(count > 0, "a calculator was never opened");

        // The program still closes cleanly.
        if (CalculatorWindow* open = main.calculator())
            open->close();
        if (QWidget* declaration = main.declaration())
            declaration->close();
        settle();
        QVERIFY(main.isVisible());
        QVERIFY(main.isEnabled());
    }
};

QTEST_MAIN(RandomWalkTest)
#include "random_walk_test.moc"
