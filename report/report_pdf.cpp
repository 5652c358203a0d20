#include "report/report_pdf.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPolygonF>
#include <QSaveFile>
#include <QTextDocument>

#include "report/lift_summary.h"
#include "report/qt_text.h"

namespace varnock {

namespace {

const QColor kBlack(0, 0, 0);
const QColor kRed = qt_colour(Colour::Red);
const QColor kWarning(176, 80, 0);
const QColor kShade(236, 236, 236);

constexpr double kMargin = 20;          // mm, each side
constexpr double kFooterFromEdge = 11;  // mm from the bottom edge to the footer's baseline area
constexpr double kRunningFromEdge = 15; // mm from the top edge to the running header's rule
constexpr double kIndent = 6;           // mm, steps' formulas under their names

// A typed text may be one long word: a cell breaks it anywhere rather than
// let it run into the next column.
constexpr int kCellWrap = Qt::TextWrapAnywhere;

// Widths of the inputs table's columns, as parts of the text width.
constexpr double kColumns[] = {0.23, 0.08, 0.15, 0.16, 0.10, 0.28};
constexpr double kCellPad = 1.2; // mm, inside a table's cell

// Lines whose names written with an underscore ("σ_M") are set with their
// subscripts, wrapped to the width; none when no name has one.
std::shared_ptr<QTextDocument> phraseDocument(const std::vector<std::string>& lines,
                                              const QFont& font, double width, QPaintDevice* device)
{
    bool subscripts = false;
    QString html;
    for (const std::string& line : lines) {
        if (!html.isEmpty())
            html += QStringLiteral("<br>");
        for (const PhraseRun& r : phrase_runs(line)) {
            subscripts = subscripts || r.subscript;
            html += r.subscript
                        ? QStringLiteral("<sub>%1</sub>").arg(ui_text(r.text).toHtmlEscaped())
                        : ui_text(r.text).toHtmlEscaped();
        }
    }
    if (!subscripts)
        return nullptr;
    auto doc = std::make_shared<QTextDocument>();
    doc->documentLayout()->setPaintDevice(device);
    doc->setDocumentMargin(0);
    doc->setDefaultFont(font);
    doc->setHtml(QStringLiteral("<span style=\"white-space: pre-wrap\">%1</span>").arg(html));
    doc->setTextWidth(width);
    return doc;
}

// Paints a phrase's document in a colour with its top left at a point.
void paintDocument(QPainter& p, const QTextDocument& doc, QPointF at, QColor colour)
{
    p.save();
    p.translate(at);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, colour);
    doc.documentLayout()->draw(&p, context);
    p.restore();
}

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
    explicit Sheet(QPagedPaintDevice& device) : m_device(device)
    {
        m_dpmm = device.logicalDpiX() / 25.4;
        const QPageLayout layout = device.pageLayout();
        const int dpi = device.logicalDpiX();
        const QRect full = layout.fullRectPixels(dpi);
        const QRect paint = layout.paintRectPixels(dpi);
        // The painter's origin is the device's paintable area; the margins
        // are measured from the paper's edge.
        const QPointF origin = paint.topLeft() - full.topLeft();
        m_left = std::max(0.0, mm(kMargin) - origin.x());
        m_top = std::max(0.0, mm(kMargin) - origin.y());
        m_width = full.width() - 2 * mm(kMargin);
        m_bottom = full.height() - mm(kMargin) - origin.y();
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

    double mm(double v) const { return v * m_dpmm; }
    QPaintDevice* device() const { return &m_device; }
    double width() const { return m_width; }
    const QFont& body() const { return m_body; }
    const QFont& small() const { return m_small; }
    const QFont& heading() const { return m_heading; }
    const QFont& title() const { return m_title; }
    const QFont& verdict() const { return m_verdict; }

    QFont font(double points) const
    {
        QFont f;
        f.setFamilies(report_font_families());
        f.setPointSizeF(points);
        return QFont(f, &m_device);
    }

    // Height of a text wrapped to the width.
    double textHeight(const QFont& font, const QString& text, double width,
                      int wrap = Qt::TextWordWrap) const
    {
        const QFontMetricsF fm(font, &m_device);
        return fm.boundingRect(QRectF(0, 0, width, 1e9), wrap | Qt::AlignLeft, text).height();
    }

    std::vector<Item> items;
    // A short line at the top of every page, above a rule; none when empty.
    QString pageHeader;

    // A paragraph, wrapped, with space after it.
    Item& paragraph(const QString& text, const QFont& font, double indent = 0, double after = 1.2,
                    QColor colour = kBlack, Qt::Alignment align = Qt::AlignLeft)
    {
        const double w = m_width - mm(indent);
        Item item;
        item.height = textHeight(font, text, w) + mm(after);
        item.paint = [text, font, w, colour, align, indent, this](QPainter& p, QPointF at) {
            p.setFont(font);
            p.setPen(colour);
            p.drawText(QRectF(at.x() + mm(indent), at.y(), w, 1e9),
                       Qt::TextWordWrap | align | Qt::AlignTop, text);
        };
        return items.emplace_back(std::move(item));
    }

    // A paragraph whose names written with an underscore ("σ_M") are set
    // with their subscripts; one without is a plain paragraph.
    Item& phrase(const std::string& line, const QFont& font, double indent = 0, double after = 1.2,
                 QColor colour = kBlack)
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

    void space(double height)
    {
        Item item;
        item.height = mm(height);
        item.paint = [](QPainter&, QPointF) {};
        items.push_back(std::move(item));
    }

    // Lays the items out on pages and paints them, with the footer; pages
    // after the first carry the running header above a rule, the title at
    // the left and the rest at the right.
    bool paint(const QString& footer, const QString& title = {}, const QString& running = {})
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
            if (item.keep_with_next && i + 1 < items.size())
                need += items[i + 1].height;
            if ((item.new_page || y + need > m_bottom) && !pages.back().empty()) {
                pages.emplace_back();
                y = m_top;
                if (item.header >= 0) {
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
            if (n > 0 && !(title.isEmpty() && running.isEmpty())) {
                p.setFont(m_small);
                p.setPen(kBlack);
                const QRectF above(m_left, m_running - mm(6), m_width, mm(5.2));
                p.drawText(above, Qt::AlignLeft | Qt::AlignBottom, title);
                p.drawText(above, Qt::AlignRight | Qt::AlignBottom, running);
                p.setPen(rule());
                p.drawLine(QPointF(m_left, m_running), QPointF(m_left + m_width, m_running));
            }
            for (const Placed& placed : pages[n])
                placed.item->paint(p, QPointF(m_left, placed.y));
            p.setFont(m_small);
            p.setPen(kBlack);
            if (!pageHeader.isEmpty()) {
                const double base = m_top - mm(6);
                p.drawText(QRectF(m_left, base - mm(5), m_width, mm(5)),
                           Qt::AlignLeft | Qt::AlignBottom, pageHeader);
                p.setPen(rule());
                p.drawLine(QPointF(m_left, base + mm(1)), QPointF(m_left + m_width, base + mm(1)));
                p.setPen(kBlack);
            }
            const QString text =
                footer + QStringLiteral(" · 第 %1 页 共 %2 页").arg(n + 1).arg(pages.size());
            p.drawText(QRectF(-m_originX, m_footer - mm(5), m_fullWidth, mm(5)),
                       Qt::AlignHCenter | Qt::AlignBottom, text);
        }
        return p.end();
    }

    QPen rule() const { return QPen(kBlack, mm(0.15)); }

private:
    QPagedPaintDevice& m_device;
    double m_dpmm = 1;
    double m_left = 0, m_top = 0, m_width = 0, m_bottom = 0, m_footer = 0, m_running = 0;
    double m_fullWidth = 0, m_originX = 0;
    QFont m_body, m_small, m_heading, m_title, m_verdict;
};

// A typeset piece of a formula: its size about its baseline, and how to
// paint it with the left end of its baseline at a point.
struct MathBox {
    double width = 0, ascent = 0, descent = 0;
    std::function<void(QPainter&, QPointF)> paint = [](QPainter&, QPointF) {};
};

// Typesets formula trees as a hand calculation writes them: symbols in
// italics, subscripts smaller and lowered, fractions over a bar, roots under
// a radical sign, parentheses as tall as what they enclose.
class MathSetter {
public:
    MathSetter(const QFont& font, QPaintDevice* device) : m_font(font), m_device(device) {}

    MathBox set(const Math& m, int level = 0) const
    {
        using Kind = Math::Kind;
        switch (m.kind) {
        case Kind::Row:
            return row(m.children, level);
        case Kind::Symbol:
            // π is a constant, upright; other symbols are quantities.
            return text(ui_text(m.text), level, m.text != "π");
        case Kind::Number:
        case Kind::Text:
        case Kind::Operator:
            return text(ui_text(m.text), level, false);
        case Kind::Sub:
        case Kind::Sup:
            if (m.kind == Kind::Sup && m.children.size() == 2)
                if (const QString power = superscripts(m.children[1]); !power.isEmpty())
                    return beside({set(m.children[0], level), text(power, level, false, true)},
                                  {0, 0.02 * em(level)});
            if (m.children.size() == 2)
                return script(set(m.children[0], level), set(m.children[1], level + 1), level,
                              m.kind == Kind::Sup);
            break;
        case Kind::Fraction:
            if (m.children.size() == 2)
                return fraction(set(m.children[0], level), set(m.children[1], level), level);
            break;
        case Kind::Root:
            if (m.children.size() == 1)
                return root(set(m.children[0], level), level);
            break;
        case Kind::Abs:
        case Kind::Paren:
            if (m.children.size() == 1)
                return fence(set(m.children[0], level), level, m.kind == Kind::Abs);
            break;
        }
        return row(m.children, level);
    }

    // Boxes side by side on one baseline, each after its gap.
    static MathBox beside(std::vector<MathBox> boxes, const std::vector<double>& gaps)
    {
        MathBox out;
        std::vector<double> xs;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            out.width += i < gaps.size() ? gaps[i] : 0;
            xs.push_back(out.width);
            out.width += boxes[i].width;
            out.ascent = std::max(out.ascent, boxes[i].ascent);
            out.descent = std::max(out.descent, boxes[i].descent);
        }
        out.paint = [boxes = std::move(boxes), xs](QPainter& p, QPointF at) {
            for (std::size_t i = 0; i < boxes.size(); ++i)
                boxes[i].paint(p, at + QPointF(xs[i], 0));
        };
        return out;
    }

    double em(int level = 0) const { return font(level, false).pointSizeF() * dpiScale(); }

    // Upright text in the formula's face: "=", the window's figure after it.
    MathBox plain(const QString& s) const { return text(s, 0, false); }

private:
    // A power of figures as the characters ² and ⁻⁹, as the text form
    // writes it: the PDF's text then reads "219²", never "2192".
    static QString superscripts(const Math& power)
    {
        if (power.kind != Math::Kind::Number)
            return {};
        static const QString kDigits = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
        QString out;
        const QString figure = ui_text(power.text);
        for (qsizetype i = 0; i < figure.size(); ++i) {
            const QChar c = figure.at(i);
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                out += kDigits.at(c.unicode() - '0');
            else if (c == QChar(0x2212) && i == 0)
                out += QChar(0x207B);
            else
                return {};
        }
        return out;
    }

    double dpiScale() const { return m_device->logicalDpiY() / 72.0; }

    QFont font(int level, bool italic) const
    {
        QFont f(m_font, m_device);
        f.setPointSizeF(m_font.pointSizeF() * (level == 0 ? 1.0 : level == 1 ? 0.72 : 0.6));
        f.setItalic(italic);
        return f;
    }

    // The Song faces draw ¹ ² ³ and ⁰ ⁴…⁹ at different heights and have no
    // ⁻; a serif face that has them all sets a power evenly.
    QFont powerFont(int level) const
    {
        QFont f = font(level, false);
        QStringList families = {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
        families += report_font_families();
        f.setFamilies(families);
        return f;
    }

    MathBox text(const QString& s, int level, bool italic, bool power = false) const
    {
        const QFont f = power ? powerFont(level) : font(level, italic);
        const QFontMetricsF fm(f, m_device);
        MathBox b;
        // An italic letter leans past its advance; a little room keeps it off
        // what follows.
        b.width = fm.horizontalAdvance(s) + (italic ? fm.height() * 0.06 : 0);
        b.ascent = fm.ascent() * 0.8;
        b.descent = fm.descent();
        b.paint = [f, s](QPainter& p, QPointF at) {
            p.setFont(f);
            p.drawText(at, s);
        };
        return b;
    }

    static bool isOperator(const Math& m) { return m.kind == Math::Kind::Operator; }

    // The space between two neighbours of a row: around "=" and "+" more,
    // around "·" and "×" less, none after a leading (unary) minus; a word
    // ("tan", a unit) stands a space apart.
    double gap(const std::vector<Math>& c, std::size_t i, int level) const
    {
        if (i == 0)
            return 0;
        const double e = em(level);
        const Math& a = c[i - 1];
        const Math& b = c[i];
        const auto opSpace = [e](const Math& op) {
            if (op.text == "·")
                return 0.08 * e;
            if (op.text == "×")
                return 0.12 * e;
            if (op.text == ",")
                return 0.0;
            return 0.25 * e;
        };
        if (isOperator(a)) {
            if (a.text == ",")
                return 0.3 * e;
            if (i == 1 || isOperator(c[i - 2]))
                return 0; // a sign before its operand
            return opSpace(a);
        }
        if (isOperator(b))
            return opSpace(b);
        const bool aWord = a.kind == Math::Kind::Text && a.text != "[";
        const bool bWord = b.kind == Math::Kind::Text && b.text != "]" && !b.text.starts_with("（");
        if ((aWord && b.kind != Math::Kind::Paren && !b.text.starts_with("（")) || bWord)
            return 0.25 * e;
        return 0;
    }

    MathBox row(const std::vector<Math>& children, int level) const
    {
        std::vector<MathBox> boxes;
        std::vector<double> gaps;
        for (std::size_t i = 0; i < children.size(); ++i) {
            gaps.push_back(gap(children, i, level));
            boxes.push_back(set(children[i], level));
        }
        return beside(std::move(boxes), gaps);
    }

    MathBox script(MathBox base, MathBox script, int level, bool up) const
    {
        const double e = em(level);
        const double shift = up ? -(base.ascent - script.ascent * 0.55) : 0.22 * e;
        MathBox b;
        b.width = base.width + script.width + 0.03 * e;
        b.ascent = std::max(base.ascent, script.ascent - shift);
        b.descent = std::max(base.descent, script.descent + shift);
        b.paint = [base, script, shift, x = base.width + 0.02 * e](QPainter& p, QPointF at) {
            base.paint(p, at);
            script.paint(p, at + QPointF(x, shift));
        };
        return b;
    }

    double rule(int level) const { return std::max(0.055 * em(level), 1.0); }
    // The height of a minus sign above the baseline: the fraction bar's line.
    double axis(int level) const
    {
        return QFontMetricsF(font(level, false), m_device).xHeight() * 0.55;
    }

    MathBox fraction(MathBox num, MathBox den, int level) const
    {
        const double e = em(level), t = rule(level), a = axis(level), g = 0.12 * e;
        const double pad = 0.1 * e;
        MathBox b;
        b.width = std::max(num.width, den.width) + 2 * pad;
        const double numBase = -(a + t / 2 + g + num.descent);
        const double denBase = -a + t / 2 + g + den.ascent;
        b.ascent = -numBase + num.ascent;
        b.descent = denBase + den.descent;
        b.paint = [num, den, numBase, denBase, w = b.width, t, a](QPainter& p, QPointF at) {
            num.paint(p, at + QPointF((w - num.width) / 2, numBase));
            den.paint(p, at + QPointF((w - den.width) / 2, denBase));
            p.fillRect(QRectF(at.x(), at.y() - a - t / 2, w, t), p.pen().color());
        };
        return b;
    }

    MathBox root(MathBox inner, int level) const
    {
        const double e = em(level), t = rule(level), g = 0.1 * e;
        const double sign = 0.55 * e;
        MathBox b;
        b.width = sign + inner.width + 0.12 * e;
        b.ascent = inner.ascent + g + t;
        b.descent = inner.descent + 0.05 * e;
        b.paint = [inner, sign, t, e, top = inner.ascent + g + t / 2, bottom = b.descent,
                   w = b.width](QPainter& p, QPointF at) {
            QPainterPath path;
            const double x = at.x(), y = at.y();
            path.moveTo(x + 0.03 * e, y - 0.28 * e);
            path.lineTo(x + 0.14 * e, y - 0.34 * e);
            path.lineTo(x + 0.3 * e, y + bottom - t);
            path.lineTo(x + sign - 0.04 * e, y - top);
            path.lineTo(x + w, y - top);
            p.save();
            p.setPen(QPen(p.pen().color(), t, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            p.restore();
            inner.paint(p, at + QPointF(sign + 0.04 * e, 0));
        };
        return b;
    }

    // Parentheses or absolute-value bars around a box: parentheses as glyphs
    // while the box is about a line high, drawn to its height beyond.
    MathBox fence(MathBox inner, int level, bool bars) const
    {
        const double e = em(level), t = rule(level);
        const QFontMetricsF fm(font(level, false), m_device);
        if (!bars && inner.ascent <= fm.ascent() * 1.15 && inner.descent <= fm.descent() + 0.3 * e)
            return beside({text(QStringLiteral("("), level, false), inner,
                           text(QStringLiteral(")"), level, false)},
                          {0, 0.03 * e, 0.03 * e});
        const double top = std::max(inner.ascent, fm.ascent() * 0.8) + 0.06 * e;
        const double bottom = std::max(inner.descent, fm.descent()) + 0.06 * e;
        const double side = bars ? 0.16 * e : 0.3 * e;
        MathBox b;
        b.width = 2 * side + inner.width + 0.08 * e;
        b.ascent = top;
        b.descent = bottom;
        b.paint = [inner, side, t, top, bottom, bars, w = b.width, e](QPainter& p, QPointF at) {
            p.save();
            p.setPen(QPen(p.pen().color(), t * 1.1, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            const double y0 = at.y() - top, y1 = at.y() + bottom;
            for (const double x : {at.x() + 0.06 * e, at.x() + w - 0.06 * e}) {
                QPainterPath path;
                if (bars) {
                    path.moveTo(x, y0);
                    path.lineTo(x, y1);
                } else {
                    const double bow = x < at.x() + w / 2 ? side * 0.75 : -side * 0.75;
                    path.moveTo(x + bow, y0);
                    path.quadTo(x - bow * 0.35, (y0 + y1) / 2, x + bow, y1);
                }
                p.drawPath(path);
            }
            p.restore();
            inner.paint(p, at + QPointF(side + 0.04 * e, 0));
        };
        return b;
    }

    QFont m_font;
    QPaintDevice* m_device;
};

// One equation typeset, symbol = formula = values = result, broken before
// an "=" where the line is full, the lines after the first lined up under its
// "=". A part wider than a line on its own is set smaller; an equation that
// has no trees, or would be set too small, is written as its text.
void addEquation(Sheet& s, const ReportEquation& eq)
{
    const double width = s.width() - s.mm(kIndent);
    const bool trees =
        !eq.symbol_math.empty() && !eq.result_math.empty() &&
        (eq.formula.empty() || (!eq.formula_math.empty() && !eq.values_math.empty()));
    const MathSetter setter(s.body(), s.device());
    std::vector<MathBox> parts;
    if (trees) {
        parts.push_back(setter.set(eq.symbol_math));
        if (!eq.formula.empty()) {
            parts.push_back(setter.set(eq.formula_math));
            if (eq.values != eq.formula)
                parts.push_back(setter.set(eq.values_math));
        }
        parts.push_back(setter.set(eq.result_math));
        if (!eq.shown.empty())
            parts.back() = MathSetter::beside(
                {parts.back(), setter.plain(ui_text("（窗口显示 " + eq.shown + "）"))}, {0, 0});
    }

    const double e = setter.em(), gap = 0.25 * e;
    const MathBox equals = setter.plain(QStringLiteral("="));
    struct Line {
        MathBox box;
        double indent = 0, scale = 1;
    };
    std::vector<Line> lines;
    std::vector<MathBox> current;
    std::vector<double> gaps;
    double x = 0;
    const double hang = parts.empty() ? 0 : std::min(parts.front().width + gap, width * 0.3);
    const auto close = [&] {
        const double indent = lines.empty() ? 0 : hang;
        Line line{MathSetter::beside(std::move(current), gaps), indent, 1};
        line.scale = std::min(1.0, (width - indent) / std::max(line.box.width, 1.0));
        lines.push_back(std::move(line));
        current.clear();
        gaps.clear();
    };
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i == 0) {
            current.push_back(parts[i]);
            gaps.push_back(0);
            x = parts[i].width;
            continue;
        }
        // The symbol keeps its formula; a later part goes to a new line when
        // it would run past the right margin.
        const double need = 2 * gap + equals.width + parts[i].width;
        if (i > 1 && x + need > width - (lines.empty() ? 0 : hang)) {
            close();
            x = 0;
        }
        const bool first = current.empty();
        current.push_back(equals);
        gaps.push_back(first ? 0 : gap);
        current.push_back(parts[i]);
        gaps.push_back(gap);
        x += (first ? 0 : gap) + equals.width + gap + parts[i].width;
    }
    if (!current.empty())
        close();

    const bool tooSmall =
        std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.scale < 0.6; });
    if (lines.empty() || tooSmall) {
        s.paragraph(ui_text(equation_text(eq)), s.body(), kIndent, 0.8);
        return;
    }
    const double leading = 0.3 * e;
    Item item;
    for (const Line& l : lines)
        item.height += (l.box.ascent + l.box.descent) * l.scale + leading;
    item.height += s.mm(0.8) - leading;
    item.paint = [&s, lines, leading](QPainter& p, QPointF at) {
        double y = at.y();
        p.setPen(kBlack);
        for (const Line& l : lines) {
            p.save();
            p.translate(at.x() + s.mm(kIndent) + l.indent, y + l.box.ascent * l.scale);
            p.scale(l.scale, l.scale);
            l.box.paint(p, QPointF(0, 0));
            p.restore();
            y += (l.box.ascent + l.box.descent) * l.scale + leading;
        }
    };
    s.items.push_back(std::move(item));
}

// "计算" as "计　　算", so that two-character labels line up with four.
QString spread(const QString& label)
{
    if (label.size() == 2)
        return label.at(0) + QStringLiteral("　　") + label.at(1);
    return label;
}

// A row of labelled lines to fill in, each label followed by its value on a
// rule; a line is at a place and of a width given as parts of the text width.
struct Field {
    ReportLine line;
    double column, width;
};

void addFields(Sheet& s, std::vector<Field> fields, double line)
{
    Item item;
    item.height = line;
    item.paint = [&s, fields = std::move(fields), line](QPainter& p, QPointF at) {
        p.setFont(s.body());
        const QFontMetricsF metrics(s.body(), p.device());
        for (const Field& f : fields) {
            const QString label = spread(ui_text(f.line.label)) + QStringLiteral("：");
            const double x = at.x() + f.column * s.width();
            const double base = at.y() + line - QFontMetricsF(s.body()).height() * 0.6;
            p.setPen(kBlack);
            p.drawText(QPointF(x, base), label);
            const double fieldX = x + metrics.horizontalAdvance(label);
            p.drawText(QPointF(fieldX + s.mm(1), base), ui_text(f.line.value));
            p.setPen(s.rule());
            p.drawLine(QPointF(fieldX, base + s.mm(1)),
                       QPointF(x + f.width * s.width() - s.mm(3), base + s.mm(1)));
        }
    };
    s.items.push_back(std::move(item));
}

// Two rows: project and lift number; then the lines that are signed.
void addHeader(Sheet& s, const Report& r)
{
    const double line = QFontMetricsF(s.body()).height() * 1.9;
    std::vector<Field> first, second;
    for (std::size_t i = 0; i < r.header.size(); ++i) {
        if (i < 2)
            first.push_back({r.header[i], i == 0 ? 0.0 : 0.64, i == 0 ? 0.62 : 0.36});
        else
            second.push_back({r.header[i], 0, 0});
    }
    for (std::size_t i = 0; i < second.size(); ++i) {
        second[i].column = double(i) / double(second.size());
        second[i].width = 1.0 / double(second.size());
    }
    addFields(s, std::move(first), line);
    addFields(s, std::move(second), line);
}

// The signature block that ends a report: its lines on one row, with room
// above each rule for a hand's signature.
void addSignatures(Sheet& s, const std::vector<ReportLine>& lines)
{
    std::vector<Field> fields;
    for (const ReportLine& line : lines)
        fields.push_back({line, 0, 0});
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i].column = double(i) / double(fields.size());
        fields[i].width = 1.0 / double(fields.size());
    }
    if (!fields.empty())
        addFields(s, std::move(fields), QFontMetricsF(s.body()).height() * 3.2);
}

// A row of a table: cells wrapped in columns of the given parts of the text
// width, ruled, on a shade when asked, each cell in its colour (black when
// none is given), in the body font unless another is given; a cell breaks
// anywhere unless its column is to break between words.
Item tableRow(Sheet& s, std::vector<QString> cells, std::vector<double> parts, bool shaded,
              std::vector<QColor> colours = {}, std::optional<QFont> cellFont = std::nullopt,
              std::vector<int> wraps = {}, std::pair<std::size_t, Math> typesetCell = {},
              std::vector<std::shared_ptr<QTextDocument>> documents = {})
{
    const QFont font = cellFont.value_or(s.body());
    std::optional<MathBox> typeset;
    const std::size_t typesetColumn = typesetCell.first;
    if (!typesetCell.second.empty() && typesetColumn < cells.size()) {
        typeset = MathSetter(font, s.device()).set(typesetCell.second);
        cells[typesetColumn].clear();
    }
    const QFontMetricsF metrics(font, s.device());
    const double line = metrics.ascent();
    wraps.resize(cells.size(), kCellWrap);
    const double pad = s.mm(kCellPad);
    documents.resize(cells.size());
    std::vector<double> widths;
    for (double part : parts)
        widths.push_back(part * s.width());
    colours.resize(cells.size(), kBlack);
    // A subscript may hang into the cell's padding: rows keep one height.
    double h = typeset ? std::max(typeset->ascent, line) + metrics.descent() : 0;
    for (std::size_t i = 0; i < cells.size(); ++i)
        h = std::max(h, documents[i] ? documents[i]->size().height()
                                     : s.textHeight(font, cells[i], widths[i] - 2 * pad, wraps[i]));
    h += 2 * pad;
    Item item;
    item.height = h;
    item.paint = [&s, cells, widths, colours, font, wraps, h, pad, shaded, typeset, typesetColumn,
                  line, documents](QPainter& p, QPointF at) {
        double x = at.x();
        if (shaded)
            p.fillRect(QRectF(at.x(), at.y(), s.width(), h), kShade);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // A typeset cell leaves the painter in its own faces.
            p.setFont(font);
            p.setPen(colours[i]);
            if (documents[i])
                paintDocument(p, *documents[i], QPointF(x + pad, at.y() + pad), colours[i]);
            else
                p.drawText(QRectF(x + pad, at.y() + pad, widths[i] - 2 * pad, h),
                           wraps[i] | Qt::AlignLeft | Qt::AlignTop, cells[i]);
            if (typeset && i == typesetColumn)
                typeset->paint(p, QPointF(x + pad, at.y() + pad + line));
            p.setPen(s.rule());
            p.drawLine(QPointF(x, at.y()), QPointF(x, at.y() + h));
            x += widths[i];
        }
        p.drawLine(QPointF(x, at.y()), QPointF(x, at.y() + h));
        p.drawLine(QPointF(at.x(), at.y()), QPointF(x, at.y()));
        p.drawLine(QPointF(at.x(), at.y() + h), QPointF(x, at.y() + h));
    };
    return item;
}

// The inputs table: a header row, repeated on a new page, and a row per input.
void addInputs(Sheet& s, const Report& r)
{
    const std::vector<double> parts(std::begin(kColumns), std::end(kColumns));
    std::vector<QString> header;
    for (std::string_view c : kReportInputColumns)
        header.push_back(ui_text(c));
    s.items.push_back(tableRow(s, header, parts, true));
    s.items.back().keep_with_next = true;
    const int headerIndex = static_cast<int>(s.items.size()) - 1;
    // The symbol column typesets its symbol (K₁, σ with b) where it has one.
    const std::size_t symbolColumn = 1;
    for (const ReportInput& in : r.inputs) {
        s.items.push_back(tableRow(s,
                                   {ui_text(in.caption), ui_text(in.symbol), ui_text(in.text),
                                    ui_text(in.value), ui_text(in.unit), ui_text(in.note)},
                                   parts, false, {}, std::nullopt, {},
                                   {symbolColumn, in.symbol_math}));
        s.items.back().header = headerIndex;
    }
}

QFont subscriptOf(QFont f)
{
    f.setPointSizeF(f.pointSizeF() * 0.72);
    return f;
}

// Paints a drawing's parts as they come, each with its pen and face.
class Painter {
public:
    Painter(QPainter& p, const ReportDrawing& drawing, QRectF area, double dpmm, const QFont& font)
        : m_p(p), m_drawing(drawing), m_area(area), m_dpmm(dpmm), m_font(font),
          m_metrics(font, p.device()), m_subscript(subscriptOf(font)),
          m_subscriptMetrics(m_subscript, p.device())
    {
        m_p.setFont(m_font);
    }

    void operator()(const DrawingLine& l)
    {
        setPen(l.stroke);
        QPolygonF points;
        for (const DrawingPoint& point : l.points)
            points << at(point);
        if (l.closed) {
            m_p.setBrush(Qt::NoBrush);
            m_p.drawPolygon(points);
        } else if (points.size() == 2) {
            m_p.drawLine(points[0], points[1]);
        } else {
            m_p.drawPolyline(points);
        }
    }

    void operator()(const DrawingArrow& a)
    {
        setPen(a.stroke);
        const QPointF from = at(a.from), tip = at(a.to);
        m_p.drawLine(from, tip);
        const auto head = arrow_head({from.x(), from.y()}, {tip.x(), tip.y()}, m_dpmm);
        QPainterPath path;
        path.moveTo(tip);
        path.lineTo(head[0].x, head[0].y);
        path.lineTo(head[1].x, head[1].y);
        path.closeSubpath();
        m_p.fillPath(path, m_p.pen().color());
    }

    void operator()(const DrawingRing& r)
    {
        setPen(r.stroke);
        m_p.setBrush(Qt::NoBrush);
        m_p.drawEllipse(at(r.centre), mm(r.radius), mm(r.radius));
    }

    // Kept inside the area by the label's measured width; a name written
    // with an underscore ("f_max") set with its subscript.
    void operator()(const DrawingLabel& l)
    {
        // Text takes the pen's colour; its width does not matter.
        QPen pen = m_p.pen();
        pen.setColor(qt_colour(l.colour));
        m_p.setPen(pen);
        const QPointF place = at(l.at);
        const std::vector<PhraseRun> runs = phrase_runs(l.text);
        double w = mm(1);
        for (const PhraseRun& r : runs)
            w += (r.subscript ? m_subscriptMetrics : m_metrics).horizontalAdvance(ui_text(r.text));
        double x = place.x() - (l.align == DrawingAlign::Centre  ? w / 2
                                : l.align == DrawingAlign::Right ? w
                                                                 : 0);
        x = std::max(m_area.left(), std::min(x, m_area.right() - w)) + mm(0.5);
        const double base = place.y() - m_metrics.descent();
        for (const PhraseRun& r : runs) {
            m_p.setFont(r.subscript ? m_subscript : m_font);
            m_p.drawText(QPointF(x, base + (r.subscript ? m_metrics.height() * 0.2 : 0)),
                         ui_text(r.text));
            x += (r.subscript ? m_subscriptMetrics : m_metrics).horizontalAdvance(ui_text(r.text));
        }
        m_p.setFont(m_font);
    }

private:
    double mm(double v) const { return v * m_dpmm; }

    QPointF at(const DrawingPoint& point) const
    {
        return {drawing_x(m_drawing, point, m_area.left(), m_area.width(), m_dpmm),
                drawing_y(point, m_area.top(), m_dpmm)};
    }

    void setPen(const DrawingStroke& s)
    {
        m_p.setPen(QPen(qt_colour(s.colour), mm(s.width), s.dashed ? Qt::DashLine : Qt::SolidLine));
    }

    QPainter& m_p;
    const ReportDrawing& m_drawing;
    QRectF m_area;
    double m_dpmm;
    QFont m_font;
    QFontMetricsF m_metrics;
    QFont m_subscript;
    QFontMetricsF m_subscriptMetrics;
};

// Paints a drawing's parts in order on `area` (as wide as the page's text,
// as high as the drawing), `dpmm` device units to the millimetre, its labels
// in `font`.
void paintDrawing(QPainter& p, const ReportDrawing& drawing, QRectF area, double dpmm,
                  const QFont& font)
{
    Painter painter(p, drawing, area, dpmm, font);
    for (const DrawingPart& part : drawing.parts)
        std::visit(painter, part);
}

// The headings of a report's parts: "一、输入参数", or "3.1 输入参数" in a
// lift's report; a drawing's is its number ("四、", "3.4 ") and its title.
struct Headings {
    QString inputs, steps, conclusion, drawing;
};

constexpr double kBelowDrawing = 4; // mm

QColor colourOf(std::optional<Colour> colour) { return !colour ? kBlack : qt_colour(*colour); }

// A report's parts after its title and header: inputs, steps, conclusion
// and its drawing, if any.
void addBody(Sheet& s, const Report& r, const Headings& h)
{
    s.paragraph(h.inputs, s.heading(), 0, 2).keep_with_next = true;
    addInputs(s, r);
    s.space(4);

    s.paragraph(h.steps, s.heading(), 0, 2).keep_with_next = true;
    for (std::size_t i = 0; i < r.steps.size(); ++i) {
        const ReportStep& step = r.steps[i];
        s.paragraph(QStringLiteral("%1. %2").arg(i + 1).arg(ui_text(step.name)), s.body(), 0, 0.8)
            .keep_with_next = true;
        for (const std::string& note : step.notes)
            s.phrase(note, s.body(), kIndent, 0.8);
        for (const ReportEquation& eq : step.equations)
            addEquation(s, eq);
        s.space(1.2);
    }
    if (r.steps.empty())
        s.paragraph(QStringLiteral("（未计算）"), s.body(), 0, 1.2);
    s.space(3);

    s.paragraph(h.conclusion, s.heading(), 0, 2).keep_with_next = true;
    for (const std::string& line : r.conclusion.lines)
        s.phrase(line, s.body(), 0, 1.2);
    if (!r.conclusion.verdict.empty()) {
        s.paragraph(ui_text(r.conclusion.verdict), s.verdict(), 0, 1.5,
                    colourOf(r.conclusion.colour));
    }
    if (r.conclusion.warning)
        s.paragraph(ui_text(*r.conclusion.warning), s.body(), 0, 1.5, kWarning);
    if (!r.conclusion.cautions.empty()) {
        s.paragraph(ui_text(kReportCautionsHeading), s.body(), 0, 0.8, kWarning).keep_with_next =
            true;
        for (const std::string& line : r.conclusion.cautions)
            s.phrase(line, s.body(), kIndent, 0.8, kWarning);
    }

    if (r.drawing) {
        const ReportDrawing& d = *r.drawing;
        s.space(3);
        s.paragraph(h.drawing + ui_text(d.title), s.heading(), 0, 2).keep_with_next = true;
        Item drawing;
        drawing.height = s.mm(d.height + kBelowDrawing);
        drawing.paint = [&s, &d](QPainter& p, QPointF at) {
            paintDrawing(p, d, QRectF(at.x(), at.y(), s.width(), s.mm(d.height)), s.mm(1),
                         s.small());
        };
        s.items.push_back(std::move(drawing));
    }
}

// Writes an A4 PDF file by `paint`, replacing the file only once it is
// complete: an empty text on success, else what went wrong.
QString writePdf(const QString& path, const QString& title, const QString& creator,
                 const std::function<bool(QPdfWriter&)>& paint)
{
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
            file.cancelWriting();
            return QStringLiteral("无法生成 PDF");
        }
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace

QByteArray report_drawing_png(const ReportDrawing& drawing, double width_mm, int dpi)
{
    const double dpmm = dpi / 25.4;
    const double height_mm = drawing.height + kDrawingPictureFootMm;
    QImage image(QSize(int(width_mm * dpmm + 0.5), int(height_mm * dpmm + 0.5)),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(int(dpmm * 1000 + 0.5));
    image.setDotsPerMeterY(int(dpmm * 1000 + 0.5));
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QFont f;
        f.setFamilies(report_font_families());
        f.setPointSizeF(9);
        paintDrawing(p, drawing,
                     QRectF(0, 0, image.width(), image.height() - kDrawingPictureFootMm * dpmm),
                     dpmm, QFont(f, &image));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QStringList report_font_families()
{
    return {QStringLiteral("Liberation Serif"),
            QStringLiteral("Times New Roman"),
            QStringLiteral("宋体"),
            QStringLiteral("SimSun"),
            QStringLiteral("AR PL UMing CN"),
            QStringLiteral("AR PL UMing TW"),
            QStringLiteral("Noto Serif CJK SC")};
}

bool paint_report(const Report& r, QPagedPaintDevice& device)
{
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    Sheet s(device);

    s.paragraph(ui_text(r.title), s.title(), 0, 6, kBlack, Qt::AlignHCenter);
    addHeader(s, r);
    s.space(3);

    addBody(s, r,
            {ui_text(kReportInputsHeading), ui_text(kReportStepsHeading),
             ui_text(kReportConclusionHeading), ui_text(kReportDrawingNumber)});
    s.space(6);
    addSignatures(s, report_signatures(r));

    QStringList running;
    for (const ReportLine& line : r.header)
        if (is_running_label(line.label))
            running << ui_text(line.label) + QStringLiteral("：") + ui_text(line.value);
    return s.paint(ui_text(r.program), ui_text(r.title), running.join(QStringLiteral("　　")));
}

QString write_report_pdf(const Report& report, const QString& path)
{
    return writePdf(path, ui_text(report.title), ui_text(report.program),
                    [&report](QPdfWriter& writer) { return paint_report(report, writer); });
}

namespace {

// "计算" as "计　　算" with its value on a ruled line: the cover's header block.
void addLabelledLines(Sheet& s, const std::vector<std::pair<QString, QString>>& lines)
{
    const double line = QFontMetricsF(s.body()).height() * 2.2;
    for (const auto& [label, value] : lines) {
        Item item;
        item.height = line;
        item.paint = [&s, label, value, line](QPainter& p, QPointF at) {
            p.setFont(s.body());
            const QFontMetricsF metrics(s.body(), p.device());
            const double base = at.y() + line * 0.7;
            const QString caption = spread(label) + QStringLiteral("：");
            const double fieldX = at.x() + metrics.horizontalAdvance(caption);
            p.setPen(kBlack);
            p.drawText(QPointF(at.x(), base), caption);
            p.drawText(QPointF(fieldX + s.mm(1), base), value);
            p.setPen(s.rule());
            p.drawLine(QPointF(fieldX, base + s.mm(1)),
                       QPointF(at.x() + s.width(), base + s.mm(1)));
        };
        s.items.push_back(std::move(item));
    }
}

QString headerValue(const LiftReport& lift, std::string_view label)
{
    for (const ReportLine& line : lift.header)
        if (line.label == label)
            return ui_text(line.value);
    return {};
}

// The item's number and name with its report's title: "3 主吊耳 A — 吊耳强度计算书".
QString sectionTitle(const LiftReport& lift, std::size_t k)
{
    return QStringLiteral("%1 %2 — %3")
        .arg(k + 1)
        .arg(ui_text(lift.rows[k].name), ui_text(lift.rows[k].report.title));
}

void addCover(Sheet& s, const LiftReport& lift)
{
    s.space(30);
    s.paragraph(ui_text(lift.title), s.font(26), 0, 16, kBlack, Qt::AlignHCenter);
    std::vector<std::pair<QString, QString>> lines;
    for (std::string_view label : kReportRunningLabels)
        lines.emplace_back(ui_text(label), headerValue(lift, label));
    lines.emplace_back(QStringLiteral("导出日期"), ui_text(lift.date));
    addLabelledLines(s, lines);
    s.space(10);

    s.paragraph(QStringLiteral("计算项目"), s.heading(), 0, 2).keep_with_next = true;
    for (std::size_t k = 0; k < lift.rows.size(); ++k)
        s.paragraph(sectionTitle(lift, k), s.body(), kIndent, 1.2,
                    lift.rows[k].input_error ? kRed : kBlack);
    QString count = QStringLiteral("共 %1 项").arg(lift.rows.size());
    if (lift.failed > 0)
        count += QStringLiteral("，%1 项不合格").arg(lift.failed);
    if (lift.input_errors > 0)
        count += QStringLiteral("，%1 项输入有误（汇总表中红色行）").arg(lift.input_errors);
    s.paragraph(count + QStringLiteral("。"), s.body(), 0, 1.2,
                lift.input_errors > 0 ? kRed : kBlack);
}

// The summary table: each cell broken into lines only between phrases, the
// comparison's and the conclusion's names with their subscripts.
void addSummary(Sheet& s, const LiftReport& lift)
{
    bool notes = false;
    for (const LiftRow& row : lift.rows)
        notes = notes || !row.warnings.empty();
    const std::vector<double> parts = lift_summary_columns(notes);
    const QFont font = s.small();
    const double em = s.mm(font.pointSizeF() * 25.4 / 72);
    const std::vector<int> wrap(parts.size(), Qt::TextWordWrap);
    s.paragraph(ui_text(kLiftSummaryHeading), s.heading(), 0, 2).keep_with_next = true;
    s.items.back().new_page = true;
    std::vector<QString> header;
    for (std::size_t c = 0; c < parts.size(); ++c)
        header.push_back(ui_text(kLiftSummaryColumns[c]));
    s.items.push_back(tableRow(s, header, parts, true, {}, font, wrap));
    s.items.back().keep_with_next = true;
    const int headerIndex = static_cast<int>(s.items.size()) - 1;
    for (std::size_t k = 0; k < lift.rows.size(); ++k) {
        const LiftRow& row = lift.rows[k];
        std::string joined;
        for (const std::string& w : row.warnings)
            joined += (joined.empty() ? "" : "；") + w;
        const std::vector<std::pair<std::string, bool>> texts = {{std::to_string(k + 1), false},
                                                                 {row.name, false},
                                                                 {row.check_title, false},
                                                                 {row.summary.comparison, true},
                                                                 {row.summary.utilisation, false},
                                                                 {row.conclusion, true},
                                                                 {joined, true}};
        std::vector<QString> cells;
        std::vector<std::shared_ptr<QTextDocument>> documents;
        for (std::size_t c = 0; c < parts.size(); ++c) {
            const double width = parts[c] * s.width() - 2 * s.mm(kCellPad);
            const std::vector<std::string> lines = summary_cell_lines(texts[c].first, width / em);
            QStringList text;
            for (const std::string& line : lines)
                text << ui_text(line);
            cells.push_back(text.join(QLatin1Char('\n')));
            documents.push_back(texts[c].second ? phraseDocument(lines, font, width, s.device())
                                                : nullptr);
        }
        // A row whose inputs ended in a message is red throughout.
        std::vector<QColor> colours(cells.size(), row.input_error ? kRed : kBlack);
        colours[5] = colourOf(row.colour);
        if (notes)
            colours[6] = kWarning;
        s.items.push_back(
            tableRow(s, cells, parts, false, colours, font, wrap, {}, std::move(documents)));
        s.items.back().header = headerIndex;
    }
}

} // namespace

bool paint_lift_report(const LiftReport& lift, QPagedPaintDevice& device)
{
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    Sheet s(device);
    QStringList head = {ui_text(lift.title)};
    for (std::string_view label : kReportRunningLabels)
        if (const QString v = headerValue(lift, label); !v.isEmpty())
            head << v;
    s.pageHeader = head.join(QStringLiteral(" · "));

    addCover(s, lift);
    addSummary(s, lift);
    for (std::size_t k = 0; k < lift.rows.size(); ++k) {
        const Report& r = lift.rows[k].report;
        s.paragraph(sectionTitle(lift, k), s.title(), 0, 4).keep_with_next = true;
        s.items.back().new_page = true;
        const QString n = QString::number(k + 1);
        addBody(s, r,
                {n + QStringLiteral(".1 输入参数"), n + QStringLiteral(".2 计算过程"),
                 n + QStringLiteral(".3 结论"), n + QStringLiteral(".4 ")});
    }
    s.space(8);
    s.paragraph(QStringLiteral("签署"), s.heading(), 0, 2).keep_with_next = true;
    addSignatures(s, report_signatures(lift.header));
    return s.paint(ui_text(lift.program));
}

QString write_lift_report_pdf(const LiftReport& lift, const QString& path)
{
    return writePdf(path, ui_text(lift.title), ui_text(lift.program),
                    [&lift](QPdfWriter& writer) { return paint_lift_report(lift, writer); });
}

} // namespace varnock
