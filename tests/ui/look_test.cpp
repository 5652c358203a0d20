// Details of the look: the Song face everywhere, notes whose lines stand
// apart yet break where they did, clean red outlines, a main window that
// looks the same while the declaration is open, and the spreader note's border.
#include <QAbstractTextDocumentLayout>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "ui/app.h"
#include "ui/main_window.h"
#include "window_test_support.h"

using namespace varnock::ui;

namespace {

// The lines a word-wrapped plain text breaks into at a width, and the
// distance between them.
QStringList plainLines(QString text, const QFont& font, int width, qreal* pitch)
{
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        *pitch = line.y() / std::max(1, line.lineNumber());
        QString shown = text.mid(line.textStart(), line.textLength());
        shown.remove(QChar::LineSeparator);
        lines << shown;
    }
    layout.endLayout();
    return lines;
}

// A label's rich text laid out at its width, as the label lays it out.
struct RichLayout {
    QStringList lines;
    QList<qreal> tops;
    qreal lineHeight = 0;                 // the text's own, without the spacing
    QList<std::pair<qreal, int>> spacing; // each paragraph's line height and its kind
    qreal height = 0;
};

RichLayout richLayout(const QLabel* label)
{
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setDocumentMargin(0);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(option);
    document.setHtml(label->text());
    document.setTextWidth(label->contentsRect().width());
    RichLayout rich;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QPointF at = document.documentLayout()->blockBoundingRect(block).topLeft();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            rich.lines << block.text().mid(line.textStart(), line.textLength());
            rich.tops << at.y() + line.y();
            rich.lineHeight = std::max(rich.lineHeight, line.height());
        }
        rich.spacing << std::pair{block.blockFormat().lineHeight(),
                                  block.blockFormat().lineHeightType()};
    }
    return rich;
}

bool isRed(QRgb pixel) { return QColor(pixel) == QColor(255, 0, 0); }

} // namespace

class LookTest : public QObject {
    Q_OBJECT

private slots:
    void everyDialogSpeaksSong()
    {
        const QFont before = QApplication::font();
        useSongFont();
        QMessageBox box(QMessageBox::Warning, QStringLiteral("错误信息"),
                        QStringLiteral("请重新输入"));
        QDialog dialog;
        for (const QWidget* w : {static_cast<QWidget*>(&box), static_cast<QWidget*>(&dialog)}) {
            QCOMPARE(w->font().families(), songFamilies());
            QCOMPARE(w->font().pointSizeF(), before.pointSizeF());
        }
        // Controls keep their own sizes.
        MainWindow main;
        QCOMPARE(child<QPushButton>(&main, "Command1")->font().pixelSize(), 14);
        QApplication::setFont(before);
    }

    // The two notes keep every line break the plain text gives them, and
    // their lines stand as far apart as the spreader note's.
    void notesBreakAsBeforeWithAirBetweenLines_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QStringList>("starts");
        const QString blanks(52, QLatin1Char(' '));
        QTest::newRow("declaration")
            << "Form7"
            << "Label1"
            << QStringLiteral(
                   "    本软件由Quellmark组织编制完成。本软件仅供本单位内部学习、使用和技术"
                   "交流，对于使用中涉及的技术问题及知识产权问题，Quellmark不承担任何责任"
                   "。由于编制时间仓促，软件中难免存在错误和不足之处，恳请各位使用者将使用"
                   "中遇到的问题及时反馈，以便进一步改进和完善。衷心感谢各位使用者的支持！"
                   "\n") +
                   blanks + QStringLiteral("    Quellmark\n") + blanks +
                   QStringLiteral("    2008年1月")
            << QStringList{blanks + "    Quellmark", blanks + "    2008年1月"};
        QTest::newRow("deflection note")
            << "Form6"
            << "Label29"
            << QStringLiteral("说明：") + QString(20, QLatin1Char(' ')) +
                   QStringLiteral("①.集中载荷在计算挠度时可以任意2个载荷为0或任意1个为0，"
                                  "然后进行叠加计算。") +
                   QString(12, QLatin1Char(' ')) +
                   QStringLiteral("②.输入的尺寸参数尽量满足图示关系：即L4 "
                                  "<l1、L1<L4+L5<L1+l2、L1+L2<L4+L5+L6<L1+L2 +L3.")
            << QStringList{"①", "②"};
    }

    void notesBreakAsBeforeWithAirBetweenLines()
    {
        QFETCH(QString, window);
        QFETCH(QString, label);
        QFETCH(QString, plain);
        QFETCH(QStringList, starts);
        std::unique_ptr<QWidget> w(window == "Form7" ? createDeclarationWindow()
                                                     : new CalculatorWindow(checkNamed("beam")));
        const auto* note = child<QLabel>(w.get(), label.toLatin1().constData());
        QCOMPARE(note->textFormat(), Qt::RichText);
        QVERIFY(note->wordWrap());

        const RichLayout rich = richLayout(note);
        qreal plainPitch = 0;
        QCOMPARE(rich.lines,
                 plainLines(plain, note->font(), note->contentsRect().width(), &plainPitch));
        for (const QString& start : starts)
            QVERIFY2(std::any_of(rich.lines.begin(), rich.lines.end(),
                                 [&](const QString& line) { return line.startsWith(start); }),
                     qPrintable(start));
        // Wrapped lines stand apart, yet the whole text shows in the label.
        QVERIFY(rich.tops[1] - rich.tops[0] >= 1.2 * plainPitch);
        QVERIFY(rich.tops.last() + rich.lineHeight <= note->contentsRect().height());

        CalculatorWindow spreader(checkNamed("spreader"));
        const RichLayout usage = richLayout(child<QLabel>(&spreader, "Label13"));
        for (const auto& paragraph : rich.spacing)
            QCOMPARE(paragraph, usage.spacing.first());
    }

    // The red outline is one closed rectangle, broken only for the caption.
    void redOutlinesHaveCleanCorners()
    {
        CaptionFrame frame(QStringLiteral("材料参数"));
        frame.setFont(songFont(12));
        frame.resize(200, 100);
        frame.setRedOutline(true);
        const QImage image = frame.grab().toImage();
        const QFontMetrics metrics(frame.font());
        const int top = metrics.height() / 2;
        // The caption's gap, from 120 twips to just past the caption.
        const int gapLeft = 8;
        const int gapRight = gapLeft + metrics.horizontalAdvance(frame.title()) + 2;
        const int right = image.width() - 2;
        const int bottom = image.height() - 2;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool edge = ((x == 0 || x == right) && y >= top && y <= bottom) ||
                                  ((y == top || y == bottom) && x <= right);
                if (isRed(image.pixel(x, y)))
                    QVERIFY2(edge, qPrintable(QStringLiteral("red at %1,%2").arg(x).arg(y)));
                else if (edge && !(y == top && x > gapLeft && x < gapRight))
                    QFAIL(qPrintable(QStringLiteral("gap at %1,%2").arg(x).arg(y)));
            }
    }

    // While the declaration is open the main window takes no input, yet
    // draws exactly as before, photograph included.
    void theMainWindowLooksTheSameBehindTheDeclaration()
    {
        MainWindow w;
        child<QTimer>(&w, "Timer1")->stop();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        const QImage inactive = w.grab().toImage();
        other.close();

        w.showDeclaration();
        QVERIFY(!w.isEnabled());
        QCOMPARE(w.grab().toImage(), inactive);
        w.declaration()->close();
        QTRY_VERIFY(w.isEnabled());
    }

    void theSpreaderNoteHasBlueTextInADarkBorder()
    {
        CalculatorWindow w(checkNamed("spreader"));
        auto* note = child<QLabel>(&w, "Label13");
        const QImage image = note->grab().toImage();
        for (const QPoint& border : {QPoint(0, image.height() / 2), QPoint(image.width() / 2, 0),
                                     QPoint(image.width() - 1, image.height() / 2),
                                     QPoint(image.width() / 2, image.height() - 1)}) {
            const QColor colour(image.pixel(border));
            QVERIFY2(colour.lightness() < 80 && colour.blue() - colour.red() < 40,
                     qPrintable(colour.name()));
        }
        // The text is blue, smoothed at its edges; nothing inside is black.
        int blue = 0;
        for (int y = 1; y < image.height() - 1; ++y)
            for (int x = 1; x < image.width() - 1; ++x) {
                const QColor colour(image.pixel(x, y));
                blue += colour.blue() > 200 && colour.red() < 100 && colour.green() < 100;
                QVERIFY(colour.lightness() > 60);
            }
        QVERIFY(blue > 100);
    }
};

QTEST_MAIN(LookTest)
#include "look_test.moc"
