#pragma once
// The PDF report's page model: the report as a column of items, each a height
// and how to paint itself, laid out on A4 pages with the running header and
// the footer; with the faces, colours and sizes every part of the report
// shares.
#include <QColor>
#include <QFont>
#include <QPen>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/outcome.h"
#include "report/qt_text.h"

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QPdfWriter;
class QTextDocument;

namespace varnock::pdf {

inline const QColor kBlack(0, 0, 0);
inline const QColor kRed = qt_colour(Colour::Red);
inline const QColor kWarning(176, 80, 0);
inline const QColor kShade(236, 236, 236);

constexpr double kMargin = 20;          // mm, each side
constexpr double kFooterFromEdge = 11;  // mm from the bottom edge to the footer's baseline area
constexpr double kRunningFromEdge = 15; // mm from the top edge to the running header's rule
constexpr double kIndent = 6;           // mm, steps' formulas under their names

// A verdict's colour; black where there is none.
QColor colourOf(std::optional<Colour> colour);

// Lines whose names written with an underscore ("σ_M") are set with their
// subscripts, wrapped to the width; none when no name has one.
std::shared_ptr<QTextDocument> phraseDocument(const std::vector<std::string>& lines,
                                              const QFont& font, double width,
                                              QPaintDevice* device);

// Paints a phrase's document in a colour with its top left at a point.
void paintDocument(QPainter& p, const QTextDocument& doc, QPointF at, QColor colour);

// A text's lines wrapped to a width: between words where it can, and inside
// a word too long for a line (a typed name may be one long word).
QStringList wrappedLines(const QString& text, const QFont& font, double width,
                         QPaintDevice* device);

// A piece of a one-line text; a typed one may shorten with "…".
struct Piece {
    QString text;
    bool shortens = false;
};

// The pieces as one line at most `width` wide: unchanged where they fit,
// else the typed ones shortened with "…", those shorter than an equal share
// of the room left kept whole.
QString fitLine(const std::vector<Piece>& pieces, const QFont& font, double width,
                QPaintDevice* device);

// One piece of a page: a height, and how to paint it at a place.
struct Item {
    double height = 0;
    std::function<void(QPainter&, QPointF)> paint;
    int header = -1; // index of an item repeated at the top of a page this item starts
    bool keep_with_next = false;
    bool new_page = false; // starts a page of its own
};

class Sheet {
public:
    explicit Sheet(QPagedPaintDevice& device);

    double mm(double v) const { return v * m_dpmm; }
    QPaintDevice* device() const;
    double width() const { return m_width; }
    const QFont& body() const { return m_body; }
    const QFont& small() const { return m_small; }
    const QFont& heading() const { return m_heading; }
    const QFont& title() const { return m_title; }
    const QFont& verdict() const { return m_verdict; }

    QFont font(double points) const;

    // Height of a text wrapped to the width.
    double textHeight(const QFont& font, const QString& text, double width,
                      int wrap = Qt::TextWordWrap) const;

    std::vector<Item> items;
    // A short line at the top of every page, above a rule; none when empty.
    std::vector<Piece> pageHeader;

    // A paragraph, wrapped, with space after it.
    Item& paragraph(const QString& text, const QFont& font, double indent = 0, double after = 1.2,
                    QColor colour = kBlack, Qt::Alignment align = Qt::AlignLeft);

    // A paragraph whose names written with an underscore ("σ_M") are set
    // with their subscripts; one without is a plain paragraph.
    Item& phrase(const std::string& line, const QFont& font, double indent = 0, double after = 1.2,
                 QColor colour = kBlack);

    void space(double height);

    // Lays the items out on pages and paints them, with the footer; pages
    // after the first carry the running header above a rule, the title at
    // the left and the rest at the right, shortened to the room the title
    // leaves.
    bool paint(const QString& footer, const QString& title = {},
               const std::vector<Piece>& running = {});

    QPen rule() const;

private:
    QPagedPaintDevice& m_device;
    double m_dpmm = 1;
    double m_left = 0, m_top = 0, m_width = 0, m_bottom = 0, m_footer = 0, m_running = 0;
    double m_fullWidth = 0, m_originX = 0;
    QFont m_body, m_small, m_heading, m_title, m_verdict;
};

// Writes an A4 PDF file by `paint`, replacing the file only once it is
// complete: an empty text on success, else what went wrong.
QString writePdf(const QString& path, const QString& title, const QString& creator,
                 const std::function<bool(QPdfWriter&)>& paint);

} // namespace varnock::pdf
