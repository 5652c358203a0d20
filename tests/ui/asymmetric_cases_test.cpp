// The shared cases in the windows: one case per option state of every
// calculator in which each input differs from every other, so that a field
// read in place of another (two fields swapped where the window's fields
// meet the calculation) changes what the window shows, and the worked
// example of each. The expected texts, worked out by hand, are the cases'.
#include "window_catalog.h"

using namespace varnock::ui;

namespace {

// Fills a new window with the case's options, through its check's
// description, and clicks the calculate button; no box may appear, and the
// result boxes must show the case's texts, the verdict box (the last) in its
// colour.
void expectShown(const cases::Case& c)
{
    RecordingDialogs dialogs;
    const varnock::Check& check = checkNamed(c.check.c_str());
    CalculatorWindow w(check);
    apply(&w, settingsOf(check, c.options));
    click(&w, calculateButtonOf(check).c_str());
    QVERIFY(dialogs.boxes.isEmpty());
    for (const cases::Box& box : c.shown)
        QCOMPARE(text(&w, box.object.c_str()), QString::fromStdString(box.text));
    if (c.colour != cases::Colour::None)
        QCOMPARE(colourOf(&w, c.shown.back().object.c_str()),
                 c.colour == cases::Colour::Blue ? kBlue : kRed);
}

void addRows(const std::vector<cases::Case>& list)
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < list.size(); ++i)
        QTest::newRow(list[i].name.c_str()) << int(i);
}

} // namespace

class AsymmetricCasesTest : public QObject {
    Q_OBJECT

private slots:
    void everyInputDistinct_data() { addRows(cases::asymmetric_cases()); }

    void everyInputDistinct()
    {
        QFETCH(int, index);
        expectShown(cases::asymmetric_cases()[std::size_t(index)]);
    }

    void workedExample_data() { addRows(cases::worked_examples()); }

    void workedExample()
    {
        QFETCH(int, index);
        expectShown(cases::worked_examples()[std::size_t(index)]);
    }
};

QTEST_MAIN(AsymmetricCasesTest)
#include "asymmetric_cases_test.moc"
