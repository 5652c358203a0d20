// Writes every window as a person sees it, for comparing two builds: for the
// main window, the declaration and each calculator (opened from the main
// window's buttons), in every state of its option buttons and after its
// check's worked example (tests/cases.h), and for the main window's menu 文件 open and the
// 汇总计算书 dialog of the worked examples, a screenshot (PNG) and a dump of
// its widget tree (object name, class, parent, geometry, visibility, enabled
// state, font, text and the tab order). Run under a real display (Xvfb at 1366x768):
//
//   xvfb-run -s '-screen 0 1366x768x24' varnock_window_snapshot OUT_DIR
//
// Two builds' folders compare with `compare -metric AE` and `diff -r`.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <optional>
#include <string_view>

#include "tests/cases.h"
#include "ui/app.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/open_lift.h"
#include "ui/window_layout.h"

namespace {

// Boxes are counted, never shown: a worked example shows none.
class SilentDialogs : public varnock::ui::Dialogs {
public:
    // Every warning's text is kept and printed to stderr when main finishes, so the run never
    // waits on a modal box.
    void warning(QWidget*, const QString&, const QString& text) override { warnings << text; }
    // Questions are answered no, and printing, saving and opening dialogs are cancelled, returning
    // false, an empty name or row -1.
    bool question(QWidget*, const QString&, const QString&) override { return false; }
    void information(QWidget*, const QString&, const QString&) override {}
    bool choosePrinter(QPrinter&, QWidget*, varnock::ui::PrintWhat&, bool) override
    {
        return false;
    }
    bool askReportHeader(QWidget*, varnock::ReportHeader&) override { return false; }
    QString savePdfFileName(QWidget*, const QString&) override { return {}; }
    QString saveWordFileName(QWidget*, const QString&) override { return {}; }
    void copyText(const QString&, const QString&) override {}
    QString saveInputFileName(QWidget*, const QString&) override { return {}; }
    QString openInputFileName(QWidget*) override { return {}; }
    int chooseInputRow(QWidget*, const QStringList&) override { return -1; }
    // An item added to the lift takes the name suggested.
    QString askText(QWidget*, const QString&, const QString&, const QString& text) override
    {
        // Returning the suggested text unchanged names each lift item after its default.
        return text;
    }
    QStringList warnings;
};

// One line of the font: families, pixel size (-1 for a font set in points), point size and weight.
QString fontText(const QFont& f)
{
    return QStringLiteral("%1/%2px/%3pt/w%4")
        .arg(f.families().join(QLatin1Char(',')))
        .arg(f.pixelSize())
        .arg(f.pointSizeF())
        .arg(f.weight());
}

// The first matching type wins. Line edits also give text colour, base colour and tooltip, combos
// give their current text and every item, and checkable buttons add (x) or ( ) for their checked
// state.
QString widgetText(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text() + QStringLiteral(" |colour=") + e->palette().color(QPalette::Text).name() +
               QStringLiteral(" base=") + e->palette().color(QPalette::Base).name() +
               QStringLiteral(" tip=") + e->toolTip();
    if (auto* c = qobject_cast<const QComboBox*>(w)) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        return c->currentText() + QStringLiteral(" [") + items.join(QLatin1Char('|')) +
               QLatin1Char(']');
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text() + (b->isCheckable() ? (b->isChecked() ? " (x)" : " ( )") : "");
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return {};
}

// Writes one line per widget, indented two spaces per level. Visibility is taken relative to the
// snapshotted window, and children that are windows themselves are skipped, so a dialog's tree
// never mixes into its parent's.
void dumpTree(QTextStream& out, const QWidget* window, const QWidget* w, int depth)
{
    out << QString(depth * 2, QLatin1Char(' ')) << w->objectName() << ' '
        << w->metaObject()->className()
        << " parent=" << (w->parentWidget() ? w->parentWidget()->objectName() : QString())
        << " geom=" << w->geometry().x() << ',' << w->geometry().y() << ',' << w->geometry().width()
        << 'x' << w->geometry().height() << " visible=" << w->isVisibleTo(window)
        << " enabled=" << w->isEnabled() << " font=" << fontText(w->font())
        << " text=" << widgetText(w) << '\n';
    for (const QObject* child : w->children())
        if (auto* cw = qobject_cast<const QWidget*>(child))
            if (!cw->isWindow())
                dumpTree(out, window, cw, depth + 1);
}

void snapshot(QWidget* window, const QString& dir, const QString& name)
{
    QApplication::processEvents();
    window->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    QFile file(dir + QLatin1Char('/') + name + QStringLiteral(".txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(file.fileName()));
    QTextStream out(&file);
    out << "window " << window->objectName() << ' ' << window->windowTitle() << ' '
        << window->size().width() << 'x' << window->size().height() << '\n';
    dumpTree(out, window, window, 0);
    out << "tab order:";
    const QWidget* start = window;
    const QWidget* w = start->nextInFocusChain();
    // Follows the focus chain round from the window back to it, listing only widgets that take tab
    // focus; the 1000-step guard ends a chain that never returns to the window.
    for (int guard = 0; w && w != start && guard < 1000; ++guard, w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            out << ' ' << w->objectName();
    out << '\n';
}

// Sorting by object name gives the same click order in every build, so the snapshot names of two
// builds match.
QList<QRadioButton*> optionButtons(QWidget* window)
{
    QList<QRadioButton*> all = window->findChildren<QRadioButton*>();
    std::sort(all.begin(), all.end(),
              [](QRadioButton* a, QRadioButton* b) { return a->objectName() < b->objectName(); });
    return all;
}

// Each setting is "name=value" or a bare "name". Buttons are clicked and any value is ignored,
// line edits get the value, and combos get it as edit text. Other widget types are left alone, and
// an unknown name stops the run.
void apply(QWidget* window, const QStringList& settings)
{
    for (const QString& s : settings) {
        const qsizetype at = s.indexOf(QLatin1Char('='));
        const QString name = at < 0 ? s : s.left(at);
        QWidget* w = window->findChild<QWidget*>(name);
        if (!w)
            qFatal("%s has no %s", qPrintable(window->objectName()), qPrintable(name));
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->click();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(s.mid(at + 1));
        else if (auto* c = qobject_cast<QComboBox*>(w))
            c->setEditText(s.mid(at + 1));
    }
}

// The worked example of the window's check (tests/cases.h) typed and
// clicked in, then calculated.
void calculateExample(varnock::ui::CalculatorWindow& calc)
{
    // Each worked-example option becomes either "fieldObject=value" for a field or the bare object
    // of the chosen option button, which apply then clicks. An option that is neither stops the
    // run.
    const varnock::Check& check = calc.check();
    const auto qs = [](std::string_view t) {
        return QString::fromUtf8(t.data(), qsizetype(t.size()));
    };
    QStringList settings;
    for (const auto& [option, value] : cases::worked_example(check.name).options) {
        if (const std::optional<std::size_t> i = check.field(option)) {
            settings << qs(check.fields[*i].object) + QLatin1Char('=') + qs(value);
            continue;
        }
        const std::optional<std::size_t> k = check.choice(option);
        const std::optional<int> item = k ? check.choice_item(*k, value) : std::nullopt;
        if (!item)
            qFatal("no option %s = %s", option.c_str(), value.c_str());
        settings << qs(check.choices[*k].items[std::size_t(*item)].object);
    }
    apply(&calc, settings);
    // After the settings are applied, every control of kind Calculate in the check's layout is
    // clicked.
    for (const varnock::ui::Control& c : varnock::ui::windowLayout(check).controls)
        if (c.kind == varnock::ui::Kind::Calculate)
            calc.findChild<QPushButton*>(qs(c.object))->click();
}

// Takes the first visible top-level widget other than the main window whose name starts with Form
// as the window the button opened; if there is none, the run stops.
QWidget* openCalculator(QMainWindow& main, QPushButton* button)
{
    button->click();
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &main && w->isVisible() && w->objectName().startsWith(QStringLiteral("Form")))
            return w;
    qFatal("%s opened no window", qPrintable(button->objectName()));
}

} // namespace

// Needs exactly one argument, the output folder, and exits with 2 otherwise. Translations, font
// and silent dialogs are installed before any window is built.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        fprintf(stderr, "usage: varnock_window_snapshot OUT_DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    varnock::ui::installTranslations(app);
    varnock::ui::useSongFont();
    SilentDialogs boxes;
    varnock::ui::setDialogs(&boxes);

    varnock::ui::MainWindow main;
    main.show();
    // The greeting scrolls; the snapshot is of its first place.
    for (QTimer* t : main.findChildren<QTimer*>())
        t->stop();
    snapshot(&main, dir, QStringLiteral("Form4"));

    // Every main-window push button except Command4 is treated as a calculator opener.
    QList<QPushButton*> openers;
    for (QPushButton* b : main.findChildren<QPushButton*>())
        if (b->objectName() != QStringLiteral("Command4"))
            openers << b;
    for (QPushButton* opener : openers) {
        QWidget* calc = openCalculator(main, opener);
        const QString form = calc->objectName();
        snapshot(calc, dir, form + QStringLiteral("_open"));
        // Every button, clicked in the order of their names, then every
        // pair of clicks: each state the option buttons can reach.
        const QList<QRadioButton*> options = optionButtons(calc);
        // Ordered pairs of distinct option buttons, with only visible buttons clicked: n buttons
        // give n·(n−1) snapshots, e.g. 3 buttons give 6, named FORM_A_B.
        for (QRadioButton* a : options) {
            for (QRadioButton* b : options) {
                if (a == b)
                    continue;
                if (a->isVisible())
                    a->click();
                if (b->isVisible())
                    b->click();
                snapshot(calc, dir,
                         form + QLatin1Char('_') + a->objectName() + QLatin1Char('_') +
                             b->objectName());
            }
        }
        // Closed and opened again before the example, so its snapshot follows a new opening rather
        // than the last pair of clicks.
        calc->close();
        QApplication::processEvents();
        calc = openCalculator(main, opener);
        calculateExample(*qobject_cast<varnock::ui::CalculatorWindow*>(calc));
        snapshot(calc, dir, form + QStringLiteral("_example"));
        // Adding each calculated example to the lift is what fills the lift used for the summary
        // dialog below.
        calc->findChild<QAction*>(QStringLiteral("addToLift"))->trigger();
        calc->close();
        QApplication::processEvents();
    }

    // The menu 文件, open.
    auto* fileMenu = main.findChild<QMenu*>(QStringLiteral("W"));
    // The menu pops up at the main window's top-left corner and is captured as its own window.
    fileMenu->popup(main.mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    snapshot(fileMenu, dir, QStringLiteral("Form4_menu_W"));
    fileMenu->hide();

    // The lift of the worked examples, with an item whose input error ends
    // its calculation.
    varnock::io::Lift& lift = varnock::ui::openLift().lift;
    // A copy of the first item with a letter in its radius text, so its calculation ends on an
    // input error; the first item's check must have a radius field.
    varnock::LiftItem wrong = lift.items.front();
    wrong.name = "副吊耳（半径有误）";
    wrong.input.texts[*wrong.check->field("radius")] = "6O";
    lift.items.push_back(wrong);
    lift.header = {"二号炉改造吊装", "DZ-07", "张三", "李四", "王五"};
    // The LIFT action opens the summary dialog; the run stops if no dialog named liftDialog is
    // found.
    main.findChild<QAction*>(QStringLiteral("LIFT"))->trigger();
    QApplication::processEvents();
    QWidget* liftDialog = main.findChild<QDialog*>(QStringLiteral("liftDialog"));
    if (!liftDialog)
        qFatal("汇总计算书… opened no dialog");
    snapshot(liftDialog, dir, QStringLiteral("liftDialog"));
    liftDialog->close();
    // The lift's changed flag is cleared once the dialog is closed.
    varnock::ui::openLift().changed = false;
    QApplication::processEvents();

    // The declaration window is captured only if a visible Form7 appears after the action.
    QAction* declaration = main.findChild<QAction*>(QStringLiteral("rjsm"));
    declaration->trigger();
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("Form7") && w->isVisible())
            snapshot(w, dir, QStringLiteral("Form7"));
    // Warnings raised along the way are reported, but the exit code stays 0.
    if (!boxes.warnings.isEmpty())
        fprintf(stderr, "boxes shown: %s\n", qPrintable(boxes.warnings.join(QLatin1Char('|'))));
    return 0;
}
