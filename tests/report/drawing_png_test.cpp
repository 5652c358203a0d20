// A report's drawing as Qt paints it, read back from the picture the Word
// file holds: each part at its place by the scale, in its colour, a value
// beyond the scale at the scale's end, a label at the right edge kept inside.
#include <QImage>
#include <QTest>

#include "report/report_pdf.h"

using namespace varnock;

namespace {

bool dark(QRgb c) { return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100; }
bool white(QRgb c) { return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240; }
bool red(QRgb c) { return qRed(c) > 180 && qGreen(c) < 110 && qBlue(c) < 110; }
bool blue(QRgb c) { return qBlue(c) > 100 && qRed(c) < 90 && qGreen(c) < 90; }

} // namespace

class DrawingPngTest : public QObject {
    Q_OBJECT

private slots:
    // 100 mm wide at 254 dpi: 10 pixels to the mm. The scale 0..100 spans
    // 10 mm to 90 mm, 0.8 mm a unit.
    void partsAtTheirPlaces()
    {
        ReportDrawing d;
        d.height = 20;
        d.scale = {0, 100, 10};
        const Rgb black{0, 0, 0};
        // From 50 (50 mm) to 150, drawn to the scale's end at 90 mm.
        d.parts.push_back(
            DrawingLine{{{50, 0, 5, true}, {150, 0, 5, true}}, {0.5, black, false}, false});
        // Down at 10 mm, its head from 9.8 mm to the tip at 12 mm.
        d.parts.push_back(DrawingArrow{{0, 0, 2, true}, {0, 0, 12, true}, {0.25, black, false}});
        // A quarter of the width across, 2 mm round.
        d.parts.push_back(DrawingRing{{0.25, 0, 15, false}, 2, {0.3, Rgb{255, 0, 0}, false}});
        d.parts.push_back(DrawingLine{{{0, 0, 17, true}, {25, 0, 18, true}, {50, 0, 17, true}},
                                      {0.4, Rgb{0, 0, 160}, false},
                                      false});
        d.parts.push_back(
            DrawingLabel{{1, 0, 19.5, false}, "右端的标注", DrawingAlign::Left, black});
        const QImage image = QImage::fromData(report_drawing_png(d, 100, 254));
        QCOMPARE(image.size(), QSize(1000, 220)); // 20 mm and 2 below for descenders

        QVERIFY(dark(image.pixel(700, 50)));
        QVERIFY(dark(image.pixel(895, 50)));
        QVERIFY(white(image.pixel(950, 50)));
        QVERIFY(white(image.pixel(450, 50)));

        // At 11 mm the head is 0.9 · 1/2.2 = 0.41 mm to either side; the
        // shaft alone 0.125.
        QVERIFY(dark(image.pixel(103, 110)));
        QVERIFY(dark(image.pixel(97, 110)));
        QVERIFY(white(image.pixel(107, 110)));
        QVERIFY(white(image.pixel(103, 50)));

        QVERIFY(red(image.pixel(270, 150)));
        QVERIFY(red(image.pixel(250, 170)));
        QVERIFY(white(image.pixel(250, 150)));

        QVERIFY(blue(image.pixel(300, 180)));
        QVERIFY(blue(image.pixel(450, 172)));

        // The label, left-aligned on the right edge, ends inside it.
        int inked = 0;
        for (int x = 800; x < 1000; ++x)
            for (int y = 150; y < 196; ++y)
                inked += dark(image.pixel(x, y)) ? 1 : 0;
        QVERIFY2(inked > 50, qPrintable(QString::number(inked)));
    }
};

QTEST_MAIN(DrawingPngTest)
#include "drawing_png_test.moc"
