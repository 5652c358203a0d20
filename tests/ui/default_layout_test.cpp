// The window of a check without a layout table, laid out from its
// description: a throwaway check typed into, its option clicked and
// calculated; every listed check's description laid out the same way shows
// every control whole and apart, and gives the shared cases' results.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgWidget>

#include <algorithm>
#include <utility>
#include <vector>

#include "throwaway_checks.h"
#include "window_catalog.h"

using namespace varnock::ui;

namespace {

const QString kInvalid = QStringLiteral("输入参数存在字符或空格等\n 非数字数值,请重新输入!");

// Every listed check and the throwaway ones.
std::vector<const varnock::Check*> everyCheck()
{
    std::vector<const varnock::Check*> all(varnock::all_checks().begin(),
                                           varnock::all_checks().end());
    all.push_back(&throwaway::kPin);
    all.push_back(&throwaway::kPlate);
    return all;
}

// The controls a layout made, as the window holds them.
QList<QWidget*> madeControls(const CalculatorWindow& w)
{
    QList<QWidget*> made;
    for (const Control& row : defaultLayout(w.check()).controls)
        made << w.control(row.object);
    return made;
}

// Whole: each control inside what holds it, its text not cut. Apart: no two
// controls shown side by side overlap.
void expectTidy(const CalculatorWindow& w)
{
    const QList<QWidget*> made = madeControls(w);
    for (QWidget* c : made) {
        const QString name = w.objectName() + ' ' + c->objectName();
        // A control the options hide keeps its place in the whole layout,
        // where its frame may have closed up.
        if (c->isVisibleTo(&w))
            QVERIFY2(c->parentWidget()->rect().contains(c->geometry()), qPrintable(name));
        if (auto* label = qobject_cast<QLabel*>(c)) {
            if (label->wordWrap())
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                         qPrintable(name));
            else
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                         qPrintable(name));
        } else if (auto* option = qobject_cast<QRadioButton*>(c)) {
            QVERIFY2(option->sizeHint().width() <= option->width(), qPrintable(name));
        } else if (auto* button = qobject_cast<QPushButton*>(c)) {
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(name));
        } else if (auto* frame = qobject_cast<CaptionFrame*>(c)) {
            QVERIFY2(tw(120) + frame->fontMetrics().horizontalAdvance(frame->title()) <
                         frame->width(),
                     qPrintable(name));
        }
        for (QWidget* other : made)
            if (other != c && other->parentWidget() == c->parentWidget() && c->isVisibleTo(&w) &&
                other->isVisibleTo(&w))
                QVERIFY2(!c->geometry().intersects(other->geometry()),
                         qPrintable(name + " over " + other->objectName()));
    }
}

// The vertical bands the shown children of a widget cover, top inclusive,
// bottom exclusive, joined where they touch, top to bottom.
std::vector<std::pair<int, int>> shownBands(const CalculatorWindow& w, const QWidget* parent)
{
    std::vector<std::pair<int, int>> bands;
    for (QWidget* c : madeControls(w))
        if (c->parentWidget() == parent && c->isVisibleTo(&w))
            bands.emplace_back(c->y(), c->y() + c->height());
    std::sort(bands.begin(), bands.end());
    std::vector<std::pair<int, int>> joined;
    for (const auto& band : bands)
        if (!joined.empty() && band.first <= joined.back().second)
            joined.back().second = std::max(joined.back().second, band.second);
        else
            joined.push_back(band);
    return joined;
}

// Closed up: no empty band where hidden rows were, in a frame or between
// frames, and the window no taller than its rows and buttons.
void expectClosedUp(const CalculatorWindow& w)
{
    constexpr int kMostBetweenRows = 16, kMostBelowRows = 20, kMostBetweenFrames = 16;
    for (QWidget* frame : madeControls(w)) {
        if (!qobject_cast<CaptionFrame*>(frame) || !frame->isVisibleTo(&w))
            continue;
        const auto bands = shownBands(w, frame);
        const QString name = w.objectName() + ' ' + frame->objectName();
        QVERIFY2(!bands.empty(), qPrintable(name));
        for (std::size_t i = 1; i < bands.size(); ++i)
            QVERIFY2(bands[i].first - bands[i - 1].second <= kMostBetweenRows, qPrintable(name));
        QVERIFY2(frame->height() - bands.back().second <= kMostBelowRows, qPrintable(name));
    }
    // The column of frames and notes on the left; the pictures stand beside it.
    std::vector<std::pair<int, int>> column;
    for (QWidget* c : madeControls(w))
        if (c->parentWidget() == w.client() && c->isVisibleTo(&w) && c->x() < tw(240))
            column.emplace_back(c->y(), c->y() + c->height());
    std::sort(column.begin(), column.end());
    for (std::size_t i = 1; i < column.size(); ++i)
        QVERIFY2(column[i].first - column[i - 1].second <= kMostBetweenFrames,
                 qPrintable(w.objectName()));
    QVERIFY2(w.client()->height() - w.control("Return")->geometry().bottom() - 1 <=
                 kMostBetweenFrames,
             qPrintable(w.objectName()));
}

} // namespace

class DefaultLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // A wide option button selects nothing when clicked beside its caption;
    // the tests' click goes to the caption.
    void theTestsClickAnOptionButtonOnItsCaption()
    {
        QWidget w;
        auto* first = new QRadioButton(QStringLiteral("单剪"), &w);
        first->setGeometry(0, 0, 600, 24);
        first->setChecked(true);
        auto* wide = new QRadioButton(QStringLiteral("双剪"), &w);
        wide->setObjectName(QStringLiteral("wide"));
        wide->setGeometry(0, 30, 600, 24);
        QTest::mouseClick(wide, Qt::LeftButton, {}, wide->rect().center());
        QVERIFY(!wide->isChecked());
        click(&w, "wide");
        QVERIFY(wide->isChecked());
    }

    // τ = 1000·30 / (n·200): 150 MPa on one plane, above 100; 75 on two.
    void aCheckWithoutALayoutTableGetsAWindowThatCalculates_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("stress");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("single") << QStringList() << "150"
                                << "不合格" << kRed;
        QTest::newRow("double") << QStringList{"Option2"} << "75"
                                << "合格" << kBlue;
        QTest::newRow("double and single again") << QStringList{"Option2", "Option1"} << "150"
                                                 << "不合格" << kRed;
    }

    void aCheckWithoutALayoutTableGetsAWindowThatCalculates()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, stress);
        QFETCH(QString, verdict);
        QFETCH(QColor, colour);
        CalculatorWindow w(throwaway::kPin);
        QCOMPARE(w.objectName(), QStringLiteral("Form_pin"));
        QCOMPARE(w.windowTitle(), QStringLiteral("销轴剪切强度"));
        QVERIFY(child<QRadioButton>(&w, "Option1")->isChecked());
        QCOMPARE(child<QRadioButton>(&w, "Option2")->text(),
                 QStringLiteral("双剪（销轴两侧各一个剪切面）"));
        QCOMPARE(child<CaptionFrame>(&w, "Frame1")->title(), QStringLiteral("参数"));
        QCOMPARE(child<QLabel>(&w, "Label1")->text(),
                 QStringLiteral("说明：许用剪应力[τ]取 100 MPa。"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        apply(&w, QStringList{"Text1=30", "Text2=200"} + options);
        click(&w, "Calculate");
        QCOMPARE(text(&w, "Text3"), stress);
        QCOMPARE(text(&w, "Text4"), verdict);
        QCOMPARE(colourOf(&w, "Text4"), colour);
    }

    void aFailedTestShowsItsMessageOnItsField()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(throwaway::kPin);
        setText(&w, "Text1", "30");
        click(&w, "Calculate");
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("错误信息"));
        QCOMPARE(dialogs.boxes[0].text, kInvalid);
        QCOMPARE(w.focusWidget(), child<QWidget>(&w, "Text2"));
        QCOMPARE(text(&w, "Text3"), QString());
    }

    // Fields, option buttons and result boxes as the frames hold them, then
    // the three buttons.
    void tabFollowsTheFramesThenTheButtons()
    {
        CalculatorWindow w(throwaway::kPin);
        const char* order[] = {"Text1", "Text2",     "Option1", "Option2", "Text3",
                               "Text4", "Calculate", "Print",   "Return"};
        QWidget* start = child<QWidget>(&w, order[0]);
        QWidget* next = start;
        for (const char* name : order) {
            QCOMPARE(next, child<QWidget>(&w, name));
            do
                next = next->nextInFocusChain();
            while (!(next->focusPolicy() & Qt::TabFocus) && next != start);
        }
        QCOMPARE(next, start);
    }

    // The frames of the check's description, one for the option group no
    // frame holds under its caption and one for the loose result boxes;
    // the loose remark below them and the buttons below all.
    void theLooseMembersHaveFramesOfTheirOwn()
    {
        CalculatorWindow w(throwaway::kPin);
        QCOMPARE(child<CaptionFrame>(&w, "Panel1")->title(), QStringLiteral("剪切面"));
        QCOMPARE(child<QWidget>(&w, "Option1")->parentWidget()->objectName(),
                 QStringLiteral("Panel1"));
        QCOMPARE(child<CaptionFrame>(&w, "Panel2")->title(), QString());
        QCOMPARE(child<QWidget>(&w, "Text4")->parentWidget()->objectName(),
                 QStringLiteral("Panel2"));
        const int frames = child<QWidget>(&w, "Panel2")->geometry().bottom();
        QVERIFY(child<QWidget>(&w, "Label1")->y() > frames);
        QVERIFY(child<QWidget>(&w, "Calculate")->y() >
                child<QWidget>(&w, "Label1")->geometry().bottom());
        QVERIFY(w.client()->rect().contains(child<QWidget>(&w, "Return")->geometry()));
    }

    // Each option state of every check: whole, apart and closed up over what
    // the options hide.
    void everyDefaultLayoutIsWholeAndApart()
    {
        for (const varnock::Check* check : everyCheck()) {
            CalculatorWindow w(*check, defaultLayout(*check));
            expectTidy(w);
            expectClosedUp(w);
            if (QTest::currentTestFailed())
                return;
            for (const varnock::ChoiceSpec& choice : check->choices)
                for (const varnock::ChoiceItem& item : choice.items) {
                    auto* option = child<QRadioButton>(&w, std::string(item.object).c_str());
                    if (!option->isVisibleTo(&w))
                        continue;
                    option->click();
                    expectTidy(w);
                    expectClosedUp(w);
                    if (QTest::currentTestFailed())
                        return;
                }
        }
    }

    // The shared cases through every check's default layout.
    void theCasesThroughTheDefaultLayouts_data()
    {
        QTest::addColumn<int>("index");
        const std::vector<cases::Case>& all = cases::all_cases();
        for (std::size_t i = 0; i < all.size(); ++i)
            QTest::newRow(all[i].name.c_str()) << int(i);
    }

    void theCasesThroughTheDefaultLayouts()
    {
        QFETCH(int, index);
        const cases::Case& c = cases::all_cases()[std::size_t(index)];
        RecordingDialogs dialogs;
        const varnock::Check& check = checkNamed(c.check.c_str());
        CalculatorWindow w(check, defaultLayout(check));
        apply(&w, settingsOf(check, c.options));
        click(&w, "Calculate");
        QVERIFY(dialogs.boxes.isEmpty());
        for (const cases::Box& box : c.shown)
            QCOMPARE(text(&w, box.object.c_str()), QString::fromStdString(box.text));
        if (c.colour != cases::Colour::None)
            QCOMPARE(colourOf(&w, c.shown.back().object.c_str()),
                     c.colour == cases::Colour::Blue ? kBlue : kRed);
    }

    // A picture for a person to look at.
    void screenshot()
    {
        SKIP_WITHOUT_SCREENSHOT_DIR();
        CalculatorWindow w(throwaway::kPin);
        saveScreenshot(&w, QStringLiteral("default_layout_pin"));
    }
};

QTEST_MAIN(DefaultLayoutTest)
#include "default_layout_test.moc"
