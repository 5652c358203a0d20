#include "ui/controls.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QSvgRenderer>
#include <QSvgWidget>

namespace varnock::ui {

namespace {

QFont fontWithFamilies(const QStringList& families, double points)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    return font;
}

} // namespace

QStringList songFamilies()
{
    return {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"),
            QStringLiteral("AR PL UMing TW"), QStringLiteral("Noto Serif CJK SC")};
}

QFont songFont(double points) { return fontWithFamilies(songFamilies(), points); }

// Song, then Inconsolata for Latin: its half-width l, 1, I, O and 0 all
// differ, where the Song faces' own l and 1 look alike.
QStringList dialogFamilies()
{
    return {QStringLiteral("宋体"),           QStringLiteral("SimSun"),
            QStringLiteral("Inconsolata"),    QStringLiteral("AR PL UMing CN"),
            QStringLiteral("AR PL UMing TW"), QStringLiteral("Noto Serif CJK SC")};
}

QFont dialogFont(double points) { return fontWithFamilies(dialogFamilies(), points); }

QFont kaiFont(double points)
{
    return fontWithFamilies({QStringLiteral("华文行楷"), QStringLiteral("STXingkai"),
                             QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UKai TW"),
                             QStringLiteral("KaiTi")},
                            points);
}

CaptionFrame::CaptionFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void CaptionFrame::setRedOutline(bool on)
{
    m_redOutline = on;
    update();
}

void CaptionFrame::paintEvent(QPaintEvent*)
{
    // Drawn by hand so that the border, the caption gap and the red outline
    // sit where the twip layout expects them, whatever the style.
    QPainter p(this);
    const QFontMetrics fm(font());
    const int top = fm.height() / 2;
    const int gapLeft = tw(120);
    // A frame without a caption has an unbroken border.
    const int gapRight = title().isEmpty() ? gapLeft : gapLeft + fm.horizontalAdvance(title()) + 2;
    const int right = width() - 1;
    const int bottom = height() - 1;

    // Each line is a closed rectangle broken for the caption: a dark one, a
    // light one a pixel further right and down (the etched border), and the
    // red outline over the dark one.
    auto border = [&](int offset, const QColor& colour) {
        const int l = offset;
        const int t = top + offset;
        const int r = right - 1 + offset;
        const int b = bottom - 1 + offset;
        p.setPen(QPen(colour, 1));
        p.drawLine(l, t, l, b);        // left
        p.drawLine(l, b, r, b);        // bottom
        p.drawLine(r, t, r, b);        // right
        p.drawLine(l, t, gapLeft, t);  // top, before the caption
        p.drawLine(gapRight, t, r, t); // top, after the caption
    };
    border(0, palette().color(QPalette::Mid));
    border(1, palette().color(QPalette::Light));
    if (m_redOutline)
        border(0, QColor(255, 0, 0));

    p.setFont(font());
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(QRect(gapLeft + 1, 0, gapRight - gapLeft, fm.height()),
               Qt::AlignLeft | Qt::AlignVCenter, title());
}

CaptionFrame* makeFrame(QWidget* parent, const QString& name, const QString& caption, QRect twips,
                        double points, bool redOutline)
{
    auto* frame = new CaptionFrame(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(twips);
    frame->setFont(songFont(points));
    frame->setRedOutline(redOutline);
    return frame;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, QRect twips,
                  double points)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(twips);
    label->setFont(songFont(points));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const QString& name, const QString& text, QRect twips,
                    double points)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setGeometry(twips);
    edit->setFont(songFont(points));
    return edit;
}

QLineEdit* makeResultBox(QWidget* parent, const QString& name, QRect twips, double points)
{
    QLineEdit* box = makeEdit(parent, name, QString(), twips, points);
    box->setReadOnly(true);
    return box;
}

QComboBox* makeCombo(QWidget* parent, const QString& name, const QStringList& items,
                     const QString& text, QRect twips, double points)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert); // the list stays fixed
    // What is typed is what counts: no completion, inline or in a popup, and
    // no list item of another case taken for the text on leaving the box.
    combo->setCompleter(nullptr);
    combo->addItems(items);
    combo->setEditText(text);
    combo->setGeometry(twips);
    combo->setFont(songFont(points));
    return combo;
}

QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& caption, QRect twips,
                         double points, bool checked)
{
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    option->setGeometry(twips);
    option->setFont(songFont(points));
    option->setChecked(checked);
    return option;
}

namespace {

// Enter and Return press a focused button as Space does. No button is a
// default button: Enter anywhere else does nothing.
class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // A button of a window that is disabled as a whole, while another window
    // is open over it, looks as it always does.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        if (!isEnabled() && isEnabledTo(window())) {
            option.state |= QStyle::State_Enabled;
            option.palette.setCurrentColorGroup(QPalette::Inactive);
        }
        painter.drawControl(QStyle::CE_PushButton, option);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
            QPushButton::keyPressEvent(event);
            return;
        }
        // One press, one click, however long the key is held.
        if (!event->isAutoRepeat())
            click();
        event->accept();
    }
};

} // namespace

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, QRect twips,
                        double points)
{
    auto* button = new PushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(twips);
    button->setFont(songFont(points));
    button->setAutoDefault(false);
    return button;
}

QSvgWidget* makePicture(QWidget* parent, const QString& name, const QString& resource, QRect twips)
{
    auto* picture = new QSvgWidget(resource, parent);
    picture->setObjectName(name);
    picture->setGeometry(twips);
    return picture;
}

QIcon windowIcon(const QString& resource)
{
    QSvgRenderer renderer(resource);
    QIcon icon;
    for (int side : {16, 32}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void setSpacedText(QLabel* label, const QString& text, const QColor& colour)
{
    QString style = QStringLiteral("margin:0; white-space:pre-wrap; line-height:125%");
    if (colour.isValid())
        style += QStringLiteral("; color:") + colour.name();
    QString html;
    for (const QString& line : text.split(QLatin1Char('\n')))
        html += QStringLiteral("<p style=\"") + style + QStringLiteral("\">") +
                line.toHtmlEscaped() + QStringLiteral("</p>");
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setText(html);
}

void setTextColour(QWidget* box, const QColor& colour)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, colour);
    box->setPalette(palette);
}

QColor textColour(const QWidget* box) { return box->palette().color(QPalette::Text); }

} // namespace varnock::ui
