#pragma once
// Building blocks for the fixed-geometry windows. Places and sizes are given
// in twips, as the layouts are drawn: 15 twips make one device-independent
// pixel. Fonts are given in points and set as pixel sizes at 96 dpi, so that
// text keeps its size relative to the twip geometry on every screen.
#include <QColor>
#include <QGroupBox>
#include <QIcon>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;
class QLabel;
class QLineEdit;
class QComboBox;
class QRadioButton;
class QPushButton;
class QSvgWidget;

namespace varnock::ui {

constexpr int kTwipsPerPixel = 15;
inline int tw(int twips) { return qRound(double(twips) / kTwipsPerPixel); }
inline QRect twRect(int x, int y, int w, int h) { return QRect(tw(x), tw(y), tw(w), tw(h)); }

// A place and size in twips, as a layout table gives it.
struct Twips {
    int x, y, width, height;
};
inline QRect twRect(const Twips& t) { return twRect(t.x, t.y, t.width, t.height); }

// "宋体" with a Song/Ming fallback; "华文行楷" with a Kai fallback.
QStringList songFamilies();
QFont songFont(double points);
QFont kaiFont(double points);

// Dialogs and tooltips: Song with a Latin face that tells l from 1 and O
// from 0. They lay themselves out; the windows keep the Song face's own Latin,
// as a face in front of it would change their fixed layout's line heights.
QStringList dialogFamilies();
QFont dialogFont(double points);

// A frame with a caption. With a red outline, a one-pixel red line lies over
// the border, broken for the caption.
class CaptionFrame : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(bool redOutline READ redOutline WRITE setRedOutline)
public:
    explicit CaptionFrame(const QString& caption, QWidget* parent = nullptr);
    bool redOutline() const { return m_redOutline; }
    void setRedOutline(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_redOutline = false;
};

CaptionFrame* makeFrame(QWidget* parent, const QString& name, const QString& caption, QRect twips,
                        double points, bool redOutline);
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, QRect twips,
                  double points);
QLineEdit* makeEdit(QWidget* parent, const QString& name, const QString& text, QRect twips,
                    double points);
// A read-only result box.
QLineEdit* makeResultBox(QWidget* parent, const QString& name, QRect twips, double points);
QComboBox* makeCombo(QWidget* parent, const QString& name, const QStringList& items,
                     const QString& text, QRect twips, double points);
QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& caption, QRect twips,
                         double points, bool checked);
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, QRect twips,
                        double points);
// A vector picture from the resources, drawn to fill its place.
QSvgWidget* makePicture(QWidget* parent, const QString& name, const QString& resource, QRect twips);

// A window icon drawn once from a vector picture at the two sizes a title bar
// uses; handing the picture itself to the window system costs a rendering at
// every size it asks for.
QIcon windowIcon(const QString& resource);

// Shows a text in a word-wrapped label with its lines a little apart: the
// Song face's own line height lets the characters of adjacent lines touch.
// Blanks and line feeds stay as they are, so the lines break exactly where
// they would in the plain text. A valid colour colours the text alone; a
// frame round the label keeps the window text colour.
void setSpacedText(QLabel* label, const QString& text, const QColor& colour = QColor());

// Text colour of a box; the verdict colours are blue and red.
void setTextColour(QWidget* box, const QColor& colour);
QColor textColour(const QWidget* box);

} // namespace varnock::ui
