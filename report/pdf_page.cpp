/*
 * Builds the PDF report's pages. Free helpers set phrases with subscripts as rich-text documents,
 * wrap text, and fit a line of pieces into a width. Sheet turns the device's page layout into
 * device units and collects items, each a height and a paint callback, through paragraph, phrase
 * and space. Sheet::paint places the items top to bottom in a first pass, breaking pages by
 * height, keep_with_next and new_page, then paints each page with its running header, page header
 * and footer. writePdf drives a paint callback on an A4 writer at 600 dpi over a QSaveFile.
 */
#include "report/pdf_page.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextLayout>

#include "core/formula.h"
#include "report/qt_text.h"
#include "report/report_docx.h"
#include "report/report_pdf.h"

namespace varnock::pdf {

QColor colourOf(std::optional<Colour> colour) { return !colour ? kBlack : qt_colour(*colour); }

std::shared_ptr<QTextDocument> phraseDocument(const std::vector<std::string>& lines,
                                              const QFont& font, double width, QPaintDevice* device)
{
    // Records whether any run was a subscript; with none, no document is built and the caller sets
    // plain text.
    bool subscripts = false;
    QString html;
    for (const std::string& line : lines) {
        if (!html.isEmpty())
            html += QStringLiteral("<br>");
        for (const PhraseRun& r : phrase_runs(line)) {
            subscripts = subscripts || r.subscript;
            // Each run is HTML-escaped, so a "<" or "&" in a typed name stays text.
            html += r.subscript
                        ? QStringLiteral("<sub>%1</sub>").arg(ui_text(r.text).toHtmlEscaped())
                        : ui_text(r.text).toHtmlEscaped();
        }
    }
    if (!subscripts)
        return nullptr;
    auto doc = std::make_shared<QTextDocument>();
    // Laid out on the output device, so the document's size matches what is painted.
    doc->documentLayout()->setPaintDevice(device);
    doc->setDocumentMargin(0);
    doc->setDefaultFont(font);
    // pre-wrap keeps runs of spaces as typed, which HTML would otherwise collapse.
    doc->setHtml(QStringLiteral("<span style=\"white-space: pre-wrap\">%1</span>").arg(html));
    doc->setTextWidth(width);
    return doc;
}

void paintDocument(QPainter& p, const QTextDocument& doc, QPointF at, QColor colour)
{
    p.save();
    p.translate(at);
    QAbstractTextDocumentLayout::PaintContext context;
    // The layout takes its ink from the context's palette, not from the painter's pen.
    context.palette.setColor(QPalette::Text, colour);
    doc.documentLayout()->draw(&p, context);
    // Restoring undoes the translation, so later items paint at their own places.
    p.restore();
}

QStringList wrappedLines(const QString& text, const QFont& font, double width, QPaintDevice* device)
{
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A width of zero or less is raised to 1.
        line.setLineWidth(std::max(width, 1.0));
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // A text set on one line, or on none, comes back whole and untrimmed.
    if (lines.size() <= 1)
        return {text};
    return lines;
}

QString fitLine(const std::vector<Piece>& pieces, const QFont& font, double width,
                QPaintDevice* device)
{
    const QFontMetricsF metrics(font, device);
    const auto joined = [](const std::vector<Piece>& all) {
        QString out;
        for (const Piece& piece : all)
            out += piece.text;
        return out;
    };
    if (metrics.horizontalAdvance(joined(pieces)) <= width)
        return joined(pieces);
    // Room left for the typed pieces once the fixed ones are measured.
    double room = width;
    std::vector<std::size_t> typed;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].shortens)
            typed.push_back(i);
        else
            room -= metrics.horizontalAdvance(pieces[i].text);
    }
    // Shortest first: each piece gets an equal share of what is left, and one narrower than its
    // share passes the rest on. With room 90 and typed widths 20, 50, 60: 20 fits its share of 30;
    // 50 is cut to at most 35; 60 then gets the remaining 35 or more.
    std::sort(typed.begin(), typed.end(), [&](std::size_t a, std::size_t b) {
        return metrics.horizontalAdvance(pieces[a].text) <
               metrics.horizontalAdvance(pieces[b].text);
    });
    // Widths measured apart may add up to a little less than the line:
    // shorten further until the whole fits.
    for (double spare = 0;; spare += metrics.averageCharWidth()) {
        std::vector<Piece> fitted = pieces;
        double left = room - spare;
        for (std::size_t k = 0; k < typed.size(); ++k) {
            Piece& piece = fitted[typed[k]];
            const double share = std::max(0.0, left / double(typed.size() - k));
            if (metrics.horizontalAdvance(piece.text) > share)
                piece.text = metrics.elidedText(piece.text, Qt::ElideRight, share);
            left -= metrics.horizontalAdvance(piece.text);
        }
        const QString line = joined(fitted);
        // Once spare exceeds the width, the loop ends and returns the last attempt whatever its
        // width.
        if (metrics.horizontalAdvance(line) <= width || spare > width)
            return line;
    }
}

Sheet::Sheet(QPagedPaintDevice& device) : m_device(device)
{
    // Dots per millimetre; mm() scales every measure in millimetres by it.
    m_dpmm = device.logicalDpiX() / 25.4;
    const QPageLayout layout = device.pageLayout();
    const int dpi = device.logicalDpiX();
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    // The painter's origin is the device's paintable area; the margins
    // are measured from the paper's edge.
    const QPointF origin = paint.topLeft() - full.topLeft();
    // With a 20 mm margin and a paintable area starting 5 mm in, the left edge is 15 mm in painter
    // units; it is 0 when the device's own margin is wider.
    m_left = std::max(0.0, mm(kMargin) - origin.x());
    m_top = std::max(0.0, mm(kMargin) - origin.y());
    m_width = full.width() - 2 * mm(kMargin);
    m_bottom = full.height() - mm(kMargin) - origin.y();
    // Footer and running header are placed from the paper's edges, then shifted into painter
    // coordinates.
    m_footer = full.height() - mm(kFooterFromEdge) - origin.y();
    m_running = mm(kRunningFromEdge) - origin.y();
    m_fullWidth = full.width();
    m_originX = origin.x();

    m_body = font(10.5);
    m_small = font(9);
    m_heading = font(12);
    m_heading.setBold(true);
    m_title = font(18);
    m_title.setBold(true);
    m_verdict = font(12);
}

QPaintDevice* Sheet::device() const { return &m_device; }

QFont Sheet::font(double points) const
{
    QFont f;
    f.setFamilies(report_font_families());
    f.setPointSizeF(points);
    // The font is resolved for the device, so its metrics match the painted output.
    return QFont(f, &m_device);
}

double Sheet::textHeight(const QFont& font, const QString& text, double width, int wrap) const
{
    const QFontMetricsF fm(font, &m_device);
    // The very large height leaves only the width to limit the wrapping.
    return fm.boundingRect(QRectF(0, 0, width, 1e9), wrap | Qt::AlignLeft, text).height();
}

Item& Sheet::paragraph(const QString& text, const QFont& font, double indent, double after,
                       QColor colour, Qt::Alignment align)
{
    const double w = m_width - mm(indent);
    Item item;
    item.height = textHeight(font, text, w) + mm(after);
    // The callback captures this: the Sheet must outlive every paint call.
    item.paint = [text, font, w, colour, align, indent, this](QPainter& p, QPointF at) {
        p.setFont(font);
        p.setPen(colour);
        p.drawText(QRectF(at.x() + mm(indent), at.y(), w, 1e9),
                   Qt::TextWordWrap | align | Qt::AlignTop, text);
    };
    // The returned reference points into items; adding another item may reallocate the vector and
    // invalidate it.
    return items.emplace_back(std::move(item));
}

Item& Sheet::phrase(const std::string& line, const QFont& font, double indent, double after,
                    QColor colour)
{
    const std::shared_ptr<QTextDocument> doc =
        phraseDocument({line}, font, m_width - mm(indent), &m_device);
    if (!doc)
        return paragraph(ui_text(line), font, indent, after, colour);
    Item item;
    item.height = doc->size().height() + mm(after);
    item.paint = [doc, colour, indent, this](QPainter& p, QPointF at) {
        paintDocument(p, *doc, QPointF(at.x() + mm(indent), at.y()), colour);
    };
    return items.emplace_back(std::move(item));
}

void Sheet::space(double height)
{
    Item item;
    item.height = mm(height);
    // Painting nothing, so paint can call every item's callback.
    item.paint = [](QPainter&, QPointF) {};
    items.push_back(std::move(item));
}

bool Sheet::paint(const QString& footer, const QString& title, const std::vector<Piece>& running)
{
    struct Placed {
        const Item* item;
        double y;
    };
    std::vector<std::vector<Placed>> pages(1);
    double y = m_top;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        double need = item.height;
        // Only the one following item counts, so the pair moves to a new page together.
        if (item.keep_with_next && i + 1 < items.size())
            need += items[i + 1].height;
        // A page breaks only when it already holds something. An item taller than a page stands
        // alone rather than leaving empty pages, and new_page on the first item does nothing.
        if ((item.new_page || y + need > m_bottom) && !pages.back().empty()) {
            pages.emplace_back();
            y = m_top;
            if (item.header >= 0) {
                // The header item, such as the inputs table's header row, is placed again at the
                // top of the new page.
                const Item& header = items[static_cast<std::size_t>(item.header)];
                pages.back().push_back({&header, y});
                y += header.height;
            }
        }
        pages.back().push_back({&item, y});
        y += item.height;
    }

    QPainter p;
    if (!p.begin(&m_device))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    for (std::size_t n = 0; n < pages.size(); ++n) {
        if (n > 0)
            m_device.newPage();
        // The running header goes on pages after the first, and only when there is a title or a
        // running piece.
        if (n > 0 && !(title.isEmpty() && running.empty())) {
            p.setFont(m_small);
            p.setPen(kBlack);
            const QRectF above(m_left, m_running - mm(6), m_width, mm(5.2));
            p.drawText(above, Qt::AlignLeft | Qt::AlignBottom, title);
            // The running pieces get the width the title leaves, less a 4 mm gap.
            const double room =
                m_width - QFontMetricsF(m_small, &m_device).horizontalAdvance(title) - mm(4);
            p.drawText(above, Qt::AlignRight | Qt::AlignBottom,
                       fitLine(running, m_small, room, &m_device));
            p.setPen(rule());
            p.drawLine(QPointF(m_left, m_running), QPointF(m_left + m_width, m_running));
        }
        for (const Placed& placed : pages[n])
            placed.item->paint(p, QPointF(m_left, placed.y));
        p.setFont(m_small);
        p.setPen(kBlack);
        if (!pageHeader.empty()) {
            // Drawn 6 mm above the top margin, after the page's items.
            const double base = m_top - mm(6);
            p.drawText(QRectF(m_left, base - mm(5), m_width, mm(5)),
                       Qt::AlignLeft | Qt::AlignBottom,
                       fitLine(pageHeader, m_small, m_width, &m_device));
            p.setPen(rule());
            p.drawLine(QPointF(m_left, base + mm(1)), QPointF(m_left + m_width, base + mm(1)));
            p.setPen(kBlack);
        }
        // The page count is known only after the first pass has placed every item.
        const QString text =
            footer + QStringLiteral(" · 第 %1 页 共 %2 页").arg(n + 1).arg(pages.size());
        // The box spans the whole paper from its left edge, so the footer is centred on the paper,
        // not on the text column.
        p.drawText(QRectF(-m_originX, m_footer - mm(5), m_fullWidth, mm(5)),
                   Qt::AlignHCenter | Qt::AlignBottom, text);
    }
    return p.end();
}

QPen Sheet::rule() const { return QPen(kBlack, mm(0.15)); }

QString writePdf(const QString& path, const QString& title, const QString& creator,
                 const std::function<bool(QPdfWriter&)>& paint)
{
    // A non-empty message is returned before the file is opened.
    const std::string problem = read_only_problem(path.toLocal8Bit().toStdString());
    if (!problem.empty())
        return QString::fromStdString(problem);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setResolution(600);
        writer.setTitle(title);
        writer.setCreator(creator);
        if (!paint(writer)) {
            // Cancelling leaves any existing file at the path as it was.
            file.cancelWriting();
            return QStringLiteral("无法生成 PDF");
        }
    }
    // The commit replaces the file; its error text is returned on failure.
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace varnock::pdf
