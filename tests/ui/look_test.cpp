// Details of the look: the Song face everywhere (dialogs with a Latin face
// whose l and 1 differ), notes whose lines stand apart yet break where they
// did, clean red outlines, a main window that looks the same while the
// declaration is open, and the spreader note's border.
#include <QAbstractTextDocumentLayout>
#include <QDialog>
#include <QGlyphRun>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QRawFont>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <memory>

#include "report/report_pdf.h"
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

// The faces a line of text is drawn from, each with how many of its glyphs:
// "Inconsolata:2".
QStringList facesOf(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns())
        faces << run.rawFont().familyName() + QLatin1Char(':') +
                     QString::number(run.glyphIndexes().size());
    faces.sort();
    return faces;
}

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
        // A dialog takes its class's font when polished, before it shows.
        box.ensurePolished();
        dialog.ensurePolished();
        for (const QWidget* w : {static_cast<QWidget*>(&box), static_cast<QWidget*>(&dialog),
                                 child<QWidget>(&box, "qt_msgbox_label")}) {
            QCOMPARE(w->font().families(), dialogFamilies());
            QCOMPARE(w->font().pointSizeF(), before.pointSizeF());
        }
        QCOMPARE(QToolTip::font().families(), dialogFamilies());
        // Windows keep the Song face's own Latin, and controls their own sizes.
        MainWindow main;
        QCOMPARE(main.font().families(), songFamilies());
        QCOMPARE(child<QPushButton>(&main, "Command1")->font().pixelSize(), 14);
        QApplication::setFont(before);
    }

    // Dialogs take their Latin from a face whose l, 1, I, O and 0 differ at
    // their size (9 pt); their Chinese still comes from the Song face.
    void dialogsTellLFromOneAndOFromZero()
    {
        const QFont font = dialogFont(9);
        QCOMPARE(facesOf(QStringLiteral("l1说"), font),
                 (QStringList{"AR PL UMing CN:1", "Inconsolata:2"}));

        // Each glyph drawn alone at the same place, as dark pixels.
        const QFontMetrics metrics(font);
        const auto glyph = [&](QChar c) {
            QImage image(metrics.height(), metrics.height(), QImage::Format_Grayscale8);
            image.fill(Qt::white);
            QPainter p(&image);
            p.setFont(font);
            p.drawText(QPoint(metrics.height() / 4, metrics.ascent()), QString(c));
            return image;
        };
        const auto dark = [](const QImage& image, int x, int y) {
            return qGray(image.pixel(x, y)) < 128;
        };
        // The Song face's l and 1 differ in no pixel at this size.
        for (const auto& [a, b] : {std::pair{'l', '1'}, {'l', 'I'}, {'1', 'I'}}) {
            const QImage first = glyph(QLatin1Char(a));
            const QImage second = glyph(QLatin1Char(b));
            int differing = 0;
            for (int y = 0; y < first.height(); ++y)
                for (int x = 0; x < first.width(); ++x)
                    differing += dark(first, x, y) != dark(second, x, y);
            QVERIFY2(differing >= 5, qPrintable(QStringLiteral("%1 %2: %3 pixels")
                                                    .arg(QLatin1Char(a))
                                                    .arg(QLatin1Char(b))
                                                    .arg(differing)));
        }
        // 0 has a mark inside; O is hollow.
        const auto inkInside = [&](QChar c) {
            const QImage image = glyph(c);
            const QRect box =
                metrics.boundingRect(c).translated(metrics.height() / 4, metrics.ascent());
            int ink = 0;
            for (int y = box.center().y() - 1; y <= box.center().y() + 1; ++y)
                for (int x = box.center().x() - 1; x <= box.center().x() + 1; ++x)
                    ink += dark(image, x, y);
            return ink;
        };
        QVERIFY(inkInside(QLatin1Char('0')) > 0);
        QCOMPARE(inkInside(QLatin1Char('O')), 0);
    }

    // The report sets its Latin and Greek letters, figures and signs in one
    // serif face, never in the Song face's wide ones ("[ σ ]"); only its
    // Chinese comes from the Song face.
    void reportLatinAndGreekInTheSerifFace()
    {
        QFont font;
        font.setFamilies(varnock::report_font_families());
        font.setPointSizeF(10.5);
        QCOMPARE(facesOf(QStringLiteral("[σ]τπ·×−²l1O0 Kmm MPa吊耳"), font),
                 (QStringList{"AR PL UMing CN:2", "Liberation Serif:21"}));
    }

    // Pictures to look at: a message box, the report header dialog, the
    // tooltip of a cut, stale result and the exit question in front of the
    // main window, all in the dialog faces.
    void dialogScreenshots()
    {
        SKIP_WITHOUT_SCREENSHOT_DIR();
        const QFont before = QApplication::font();
        useSongFont();
        AllowRealModal real;
        QMessageBox box(
            QMessageBox::Warning, QStringLiteral("打开输入文件"),
            QStringLiteral("无法读取 /home/Quellmark/l1-O0.csv\nNo such file or directory"));
        saveScreenshot(&box, QStringLiteral("dialog_message"));

        QTimer::singleShot(300, [] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String("reportHeader") && top->isVisible()) {
                    top->grab().save(qEnvironmentVariable("VARNOCK_SCREENSHOT_DIR") +
                                     QStringLiteral("/dialog_report_header.png"));
                    top->close();
                }
        });
        varnock::ReportHeader header{"Quellmark l1 O0", "L1-0010", "Il1|O0o", "", "", ""};
        Dialogs().askReportHeader(nullptr, header);

        CalculatorWindow w(checkNamed("lug"));
        for (const auto& [name, text] :
             {std::pair{"Text6", "1e200"}, {"Text7", "20"}, {"Text8", "40"}, {"Text11", "5.9"}})
            setText(&w, name, QString::fromLatin1(text));
        w.calculate();
        setText(&w, "Text11", "5");
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto* allowable = child<QLineEdit>(&w, "Text9");
        QToolTip::showText(allowable->mapToGlobal(QPoint(0, allowable->height())),
                           allowable->toolTip(), &w);
        QTest::qWait(300);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("QTipLabel") && top->isVisible())
                top->grab().save(qEnvironmentVariable("VARNOCK_SCREENSHOT_DIR") +
                                 QStringLiteral("/tooltip_cut_stale.png"));
        w.hide();

        MainWindow main;
        child<QTimer>(&main, "Timer1")->stop();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QTimer::singleShot(800, [&main] {
            const QRect frame = main.geometry();
            QGuiApplication::primaryScreen()
                ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                .save(qEnvironmentVariable("VARNOCK_SCREENSHOT_DIR") +
                      QStringLiteral("/exit_question.png"));
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        Dialogs().question(&main, QStringLiteral("退出系统"), QStringLiteral("是否退出系统？"));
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
