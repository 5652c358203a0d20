// One case per option state of every calculator in which each input differs
// from every other, so that a field read in place of another (two fields
// swapped where the window's fields meet the calculation) changes what the
// window shows. The expected texts were worked out by hand from the
// formulas, in their order, never by running the calculation; the comments
// give the figures they rest on.
#include <utility>

#include "window_test_support.h"

using namespace varnock::ui;

namespace {

using Fields = QList<std::pair<const char*, QString>>;

// Fills a new window's fields, clicks its option buttons in order and then
// the calculate button; no box may appear, and the result boxes must show
// these texts, the verdict box (the last) in this colour.
void expectShown(const char* check, const Fields& fields, const QStringList& options,
                 const char* command, const Fields& shown, const QColor& colour = {})
{
    RecordingDialogs dialogs;
    CalculatorWindow w(checkNamed(check));
    for (const auto& [name, value] : fields)
        setText(&w, name, value);
    for (const QString& option : options)
        click(&w, option.toLatin1().constData());
    click(&w, command);
    QVERIFY(dialogs.boxes.isEmpty());
    for (const auto& [box, value] : shown)
        QCOMPARE(text(&w, box), value);
    if (colour.isValid())
        QCOMPARE(colourOf(&w, shown.last().first), colour);
}

const QString kWeldPassed = QStringLiteral("吊耳焊缝强度合格；安全系数为：K=");

// Every field filled, also those the chosen case hides: a hidden field read in
// place of a shown one shows as much as a shown one would.
const Fields kWeld = {{"Text2", "7.3"}, {"Text1", "410"}, {"Text3", "236"},
                      {"Text7", "118"}, {"Text4", "22"},  {"Text5", "9"}};

// L (Text3) differs from row to row.
const Fields kSpreader = {{"Text2", "2.6"}, {"Text4", "3100"}, {"Text5", "2900"},
                          {"Text7", "140"}, {"Text8", "35"},   {"Text9", "245"},
                          {"Text10", "9"},  {"Text11", "6.5"}};

const Fields kBolt = {{"Combo1", "10.9S"}, {"Combo2", "27"}, {"Text1", "3.7"},
                      {"Text2", "5"},      {"Text3", "31"},  {"Text4", "3"}};

const Fields kBeam = {{"Text1", "195"},  {"Text2", "53000000"}, {"Text4", "1300"},
                      {"Text5", "4700"}, {"Text6", "900"},      {"Text3", "0.0023"},
                      {"Text7", "600"},  {"Text8", "2900"},     {"Text9", "2600"},
                      {"Text11", "1.7"}, {"Text10", "3.1"},     {"Text12", "2.3"},
                      {"Text13", "3100"}};

} // namespace

class AsymmetricCasesTest : public QObject {
    Q_OBJECT

private slots:
    void lugWithCheekPlates()
    {
        // Q345, t 27: fy 315. A = (2·83 − 46)·27 + 2·(151 − 46)·19 = 7230 mm².
        // P = (315·7230)·0.6 / ((1.6·2.8)·9800) = 31.124…: shows 31 and fails
        // against 31.2.
        expectShown("lug",
                    {{"Combo1", "Q345"},
                     {"Text2", "2.8"},
                     {"Text3", "1.6"},
                     {"Text6", "83"},
                     {"Text7", "27"},
                     {"Text4", "151"},
                     {"Text5", "19"},
                     {"Text8", "46"},
                     {"Text11", "31.2"}},
                    {}, "Command1", {{"Text9", "31"}, {"Text10", QStringLiteral("吊耳强度不合格")}},
                    kRed);
    }

    void weld_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("shown");
        // P 7.3 T: F = 71540 N; σb 410: allowable 246 MPa on a plate, 73.8 lapped.
        // σ = 71540 / (22·236) = 13.779: SF 17.853.
        QTest::newRow("on_plate_cjp") << QStringList{} << kWeldPassed + "17.85";
        // τ = 71540 / (2·0.707·9·236) = 23.820: SF 10.327.
        QTest::newRow("on_plate_fillet") << QStringList{"Option5"} << kWeldPassed + "10.33";
        // τ = 71540 / (0.707·9·236) = 47.640 against 73.8: SF 1.5491.
        QTest::newRow("lapped") << QStringList{"Option2"} << kWeldPassed + "1.55";
        // σ_M = 6·71540·118 / (22·236²) = 41.337, τ = 3·71540 / (2·22·236) =
        // 20.668, σ_e = 54.683: SF 4.4986, shown without its trailing zero.
        QTest::newRow("upright_cjp") << QStringList{"Option3"} << kWeldPassed + "4.5";
        // σ_M = 6·71540·118 / (1.414·9·236²) = 71.461, τ = 3·71540 /
        // (2.828·9·236) = 35.730, σ_e = 94.533: SF 2.6023.
        QTest::newRow("upright_fillet") << QStringList{"Option3", "Option5"} << kWeldPassed + "2.6";
    }

    void weld()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, shown);
        expectShown("weld", kWeld, options, "Command1", {{"Text6", shown}}, kBlue);
    }

    void spreader_data()
    {
        QTest::addColumn<QString>("lowerSpacing");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QColor>("colour");
        // Both cases: [σ] = 235 / 2.6 = 90.385; d = 245 − 2·9 = 227;
        // i = √((245² + 227²) / 8) = 118.09, λ = 2900 / i = 24.558 (φ 0.958);
        // s = 2900 − 35 = 2865, c = (3100² + 2865² − 2900²) / (2·3100·2865) =
        // 0.52965, α = 1.0126; I = 3.1415926·(245⁴ − 227⁴) / 64 = 4.6523e7,
        // W = 3.7978e-4; N = 19600·6.5 / tan α = 79553; A = 6.6727e-3;
        // σ_N = 1e-6·N / (0.958·A) = 12.445.
        // Bending governs: M = 6.5·9.8·0.5·|4300 − 2900| = 44590, σ_M = 117.41 > [σ].
        QTest::newRow("bending_governs")
            << "4300" << QStringLiteral("吊梁强度不合格！吊梁实际应力σ=117.41  吊梁刚度λ=24.56")
            << kRed;
        // The axial stress governs: σ_M = 4.1932 < σ_N; 210 / 12.445 = 16.875.
        QTest::newRow("axial_governs")
            << "2950" << QStringLiteral("吊梁强度合格  吊梁实际安全系数K=16.9") << kBlue;
    }

    void spreader()
    {
        QFETCH(QString, lowerSpacing);
        QFETCH(QString, shown);
        QFETCH(QColor, colour);
        expectShown("spreader", kSpreader + Fields{{"Text3", lowerSpacing}}, {}, "Command1",
                    {{"Text1", shown}}, colour);
    }

    void bolt_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QColor>("colour");
        // 10.9S: σs 940, [σ] = 940 / 3.7 = 254.05. M27: P 3, d1 = 27 − 1.0825·3 =
        // 23.7525, A = 3.1415926·d1·d1 / 4 = 443.11. W′ = 31·9800 = 303800,
        // Q = W′ / 5 = 60760.
        // Tension: F = 1.6·Q = 97216, σ = 1.3·F / A = 285.22 > [σ]; K′ = 3.2958;
        // N = 303800·3.7·1.6·1.3 / (940·A) = 5.6133, shown 6 + 1.
        QTest::newRow("tension") << QStringList{}
                                 << QStringLiteral(
                                        "螺栓强度不合格，安全系数为：K=3.3需要螺栓数量为：7个")
                                 << kRed;
        // Friction, 3 surfaces: F = 1.3·Q / (3·0.35) = 75227, σ = 220.70: K′ = 4.2591.
        QTest::newRow("friction") << QStringList{"Option2"}
                                  << QStringLiteral("螺栓强度合格，安全系数为：K=4.26") << kBlue;
    }

    void bolt()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, shown);
        QFETCH(QColor, colour);
        expectShown("bolt", kBolt, options, "Command2", {{"Text5", shown}}, colour);
    }

    void beam_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("theta");
        QTest::addColumn<QString>("f");
        // EI = (195·1000)·53000000 = 1.0335e13; x = 3100 lies in the span.
        // Uniform, q = 0.0023·9800 = 22.54: RA = 84381, C1 = −5.2264e10,
        // C2 = 7.0625e13 (region 2): θ = −0.15235°, f = −9.2993.
        QTest::newRow("uniform") << QStringList{"Option1"} << "-0.15"
                                 << "-9.3";
        // Point, P1 16660 at 600, P2 30380 at 3500, P3 22540 at 6100:
        // RA = 34821, C1 = −1.8544e10, C2 = 2.5059e13 (region 3):
        // θ = −0.078698°, f = −4.0605.
        QTest::newRow("point") << QStringList{"Option2"} << "-0.08"
                               << "-4.1";
    }

    void beam()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, theta);
        QFETCH(QString, f);
        expectShown("beam", kBeam, options, "Command1", {{"Text15", theta}, {"Text14", f}});
    }
};

QTEST_MAIN(AsymmetricCasesTest)
#include "asymmetric_cases_test.moc"
