/*
 * Typesets Math trees as MathBox values, each with a width, an ascent, a descent and a paint
 * closure that draws relative to a point on its baseline. MathSetter::set recurses over the node
 * kinds, building rows with beside, plus scripts, fractions, roots and fences. Each closure
 * captures its child boxes by value, so a finished box can be painted anywhere later. Sizes come
 * from the given font measured on the device, shrinking at deeper script levels. addEquation sets
 * an equation's parts, joins them with "=" into lines wrapped to the text width, and shrinks any
 * over-wide line. It falls back to a plain text paragraph when there are no trees, or when a line
 * would have to shrink below 0.6.
 */
#include "report/pdf_math.h"

#include <algorithm>
#include <vector>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "report/qt_text.h"
#include "report/report_pdf.h"

namespace varnock::pdf {

namespace {

// Typesets formula trees as a hand calculation writes them: symbols in
// italics, subscripts smaller and lowered, fractions over a bar, roots under
// a radical sign, parentheses as tall as what they enclose.
class MathSetter {
public:
    // The device is not owned. Every measurement reads it, so it must stay valid while boxes are
    // being set.
    MathSetter(const QFont& font, QPaintDevice* device) : m_font(font), m_device(device) {}

    // `level` 0 is the main size, 1 the first script size, and 2 or more the deepest script size.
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
            // A power made only of figures becomes superscript characters beside its base, 0.02 em
            // after it: x with power 2 sets as "x²" rather than as a raised box.
            if (m.kind == Kind::Sup && m.children.size() == 2)
                if (const QString power = superscripts(m.children[1]); !power.isEmpty())
                    return beside({set(m.children[0], level), text(power, level, false, true)},
                                  {0, 0.02 * em(level)});
            // Any other script is set one level smaller and positioned by script().
            if (m.children.size() == 2)
                return script(set(m.children[0], level), set(m.children[1], level + 1), level,
                              m.kind == Kind::Sup);
            // A node with the wrong number of children drops through to the final row, so its
            // children still show side by side.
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
        // `xs` records each box's left edge: the running width plus that box's gap. Boxes of width
        // 10 and 5 with gaps {0, 2} sit at 0 and 12, giving a total width of 17.
        MathBox out;
        std::vector<double> xs;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            out.width += i < gaps.size() ? gaps[i] : 0;
            xs.push_back(out.width);
            out.width += boxes[i].width;
            out.ascent = std::max(out.ascent, boxes[i].ascent);
            out.descent = std::max(out.descent, boxes[i].descent);
        }
        // The boxes are moved into the closure, which keeps them alive for painting.
        out.paint = [boxes = std::move(boxes), xs](QPainter& p, QPointF at) {
            for (std::size_t i = 0; i < boxes.size(); ++i)
                boxes[i].paint(p, at + QPointF(xs[i], 0));
        };
        return out;
    }

    // One em in device units is the point size × logicalDpiY/72. For example, 10 pt at 1200 dpi
    // gives about 166.7 units.
    double em(int level = 0) const { return font(level, false).pointSizeF() * dpiScale(); }

    // Upright text in the formula's face: "=", the window's figure after it.
    MathBox plain(const QString& s) const { return text(s, 0, false); }

private:
    // A power of figures as the characters ² and ⁻⁹, as the text form
    // writes it: the PDF's text then reads "219²", never "2192".
    static QString superscripts(const Math& power)
    {
        // Only a Number power can become superscript characters. Anything else returns empty and
        // falls back to a script box.
        if (power.kind != Math::Kind::Number)
            return {};
        static const QString kDigits = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
        QString out;
        const QString figure = ui_text(power.text);
        for (qsizetype i = 0; i < figure.size(); ++i) {
            const QChar c = figure.at(i);
            // Each digit indexes kDigits by its value. Only a leading U+2212 minus is allowed, and
            // it maps to U+207B. Any other character, such as a decimal point, gives up and
            // returns empty.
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
        // The size scales are 1, then 0.72, then 0.6 for level 2 and every deeper level.
        f.setPointSizeF(m_font.pointSizeF() * (level == 0 ? 1.0 : level == 1 ? 0.72 : 0.6));
        f.setItalic(italic);
        return f;
    }

    // The Song faces draw ¹ ² ³ and ⁰ ⁴…⁹ at different heights and have no
    // ⁻; a serif face that has them all sets a power evenly.
    QFont powerFont(int level) const
    {
        QFont f = font(level, false);
        // The two serif faces are tried first. The report's own families follow as a fallback for
        // anything they lack.
        QStringList families = {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
        families += report_font_families();
        f.setFamilies(families);
        return f;
    }

    MathBox text(const QString& s, int level, bool italic, bool power = false) const
    {
        // Powers are always upright, in the power face.
        const QFont f = power ? powerFont(level) : font(level, italic);
        const QFontMetricsF fm(f, m_device);
        MathBox b;
        // An italic letter leans past its advance; a little room keeps it off
        // what follows.
        b.width = fm.horizontalAdvance(s) + (italic ? fm.height() * 0.06 : 0);
        // The box counts only 0.8 of the font's ascent. Fractions, roots and fences are all built
        // from these ascents.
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
        // The first child of a row gets no leading gap.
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
            // A comma gets no space before it (opSpace returns 0) and 0.3 em after it.
            if (a.text == ",")
                return 0.3 * e;
            // An operator that opens the row or follows another operator is a sign. In "a = −b",
            // no gap comes between "−" and b.
            if (i == 1 || isOperator(c[i - 2]))
                return 0; // a sign before its operand
            return opSpace(a);
        }
        if (isOperator(b))
            return opSpace(b);
        // "[" never counts as a word before its content, and "]" or a full-width "（" never counts
        // as a word after it.
        const bool aWord = a.kind == Math::Kind::Text && a.text != "[";
        const bool bWord = b.kind == Math::Kind::Text && b.text != "]" && !b.text.starts_with("（");
        // Example: "tan" followed by a symbol gets 0.25 em. A word directly before a Paren node or
        // "（" gets none.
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
        // A superscript is raised so that 0.55 of its ascent stays below the base's top. A
        // subscript drops 0.22 em.
        const double shift = up ? -(base.ascent - script.ascent * 0.55) : 0.22 * e;
        MathBox b;
        // The script starts 0.02 em after the base. The box reserves 0.03 em in total, leaving
        // 0.01 em after the script.
        b.width = base.width + script.width + 0.03 * e;
        b.ascent = std::max(base.ascent, script.ascent - shift);
        b.descent = std::max(base.descent, script.descent + shift);
        b.paint = [base, script, shift, x = base.width + 0.02 * e](QPainter& p, QPointF at) {
            base.paint(p, at);
            script.paint(p, at + QPointF(x, shift));
        };
        return b;
    }

    // The rule is 0.055 em thick but never thinner than one device unit.
    double rule(int level) const { return std::max(0.055 * em(level), 1.0); }
    // The height of a minus sign above the baseline: the fraction bar's line.
    double axis(int level) const
    {
        return QFontMetricsF(font(level, false), m_device).xHeight() * 0.55;
    }

    MathBox fraction(MathBox num, MathBox den, int level) const
    {
        // The bar is centred on the axis at height `a`. Each part clears the bar by the gap `g`.
        const double e = em(level), t = rule(level), a = axis(level), g = 0.12 * e;
        const double pad = 0.1 * e;
        MathBox b;
        b.width = std::max(num.width, den.width) + 2 * pad;
        // Example: with a = 4, t = 2, g = 12 and num.descent = 3, numBase = −(4 + 1 + 12 + 3) =
        // −20, i.e. 20 units above the baseline.
        const double numBase = -(a + t / 2 + g + num.descent);
        // The denominator's baseline lies below the bar by half the rule plus the gap plus its
        // ascent.
        const double denBase = -a + t / 2 + g + den.ascent;
        b.ascent = -numBase + num.ascent;
        b.descent = denBase + den.descent;
        b.paint = [num, den, numBase, denBase, w = b.width, t, a](QPainter& p, QPointF at) {
            num.paint(p, at + QPointF((w - num.width) / 2, numBase));
            den.paint(p, at + QPointF((w - den.width) / 2, denBase));
            // The bar is a filled rect in the pen's colour, spanning the box's full padded width.
            p.fillRect(QRectF(at.x(), at.y() - a - t / 2, w, t), p.pen().color());
        };
        return b;
    }

    MathBox root(MathBox inner, int level) const
    {
        const double e = em(level), t = rule(level), g = 0.1 * e;
        // The radical sign takes 0.55 em before the radicand.
        const double sign = 0.55 * e;
        MathBox b;
        b.width = sign + inner.width + 0.12 * e;
        b.ascent = inner.ascent + g + t;
        b.descent = inner.descent + 0.05 * e;
        b.paint = [inner, sign, t, e, top = inner.ascent + g + t / 2, bottom = b.descent,
                   w = b.width](QPainter& p, QPointF at) {
            QPainterPath path;
            const double x = at.x(), y = at.y();
            // The sign's path runs: a short rising tick, down to the foot just above the descent,
            // up to the top, then along the overline to the box's right edge.
            path.moveTo(x + 0.03 * e, y - 0.28 * e);
            path.lineTo(x + 0.14 * e, y - 0.34 * e);
            path.lineTo(x + 0.3 * e, y + bottom - t);
            path.lineTo(x + sign - 0.04 * e, y - top);
            path.lineTo(x + w, y - top);
            p.save();
            // Flat caps and mitred joins keep the overline's end square and its corner sharp.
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
        // The size test allows 1.15 of the face's ascent and 0.3 em extra descent. Absolute bars
        // are always drawn, never set as glyphs.
        if (!bars && inner.ascent <= fm.ascent() * 1.15 && inner.descent <= fm.descent() + 0.3 * e)
            return beside({text(QStringLiteral("("), level, false), inner,
                           text(QStringLiteral(")"), level, false)},
                          {0, 0.03 * e, 0.03 * e});
        // The fence reaches at least 0.8 of the face's ascent, the same scale text() uses, so a
        // short content still gets full-height fences.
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
                    // The left fence bows outward to the left and the right fence mirrors it: both
                    // ends sit at x + bow and the control point at x − 0.35·bow.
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

} // namespace

MathBox typesetMath(const Math& m, const QFont& font, QPaintDevice* device)
{
    return MathSetter(font, device).set(m);
}

void addEquation(Sheet& s, const ReportEquation& eq)
{
    // The equation's lines must fit the text width after the indent.
    const double width = s.width() - s.mm(kIndent);
    // The typeset trees are used only if the symbol and result trees exist, and, when there is a
    // formula, its formula and values trees as well.
    const bool trees =
        !eq.symbol_math.empty() && !eq.result_math.empty() &&
        (eq.formula.empty() || (!eq.formula_math.empty() && !eq.values_math.empty()));
    const MathSetter setter(s.body(), s.device());
    std::vector<MathBox> parts;
    if (trees) {
        parts.push_back(setter.set(eq.symbol_math));
        if (!eq.formula.empty()) {
            parts.push_back(setter.set(eq.formula_math));
            // The substituted values are shown only when their text differs from the formula's.
            if (eq.values != eq.formula)
                parts.push_back(setter.set(eq.values_math));
        }
        parts.push_back(setter.set(eq.result_math));
        // A shown value is appended to the result as upright text, with no gap.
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
    // Continuation lines hang under the symbol's width plus a gap, capped at 0.3 of the width. A
    // symbol 20 wide on a width of 160 hangs 20 + gap.
    const double hang = parts.empty() ? 0 : std::min(parts.front().width + gap, width * 0.3);
    const auto close = [&] {
        const double indent = lines.empty() ? 0 : hang;
        Line line{MathSetter::beside(std::move(current), gaps), indent, 1};
        // A line wider than its room is scaled down to fit. The max with 1 avoids dividing by zero
        // for an empty box.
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
        // The symbol and its first part always share the first line. A later part breaks to a new
        // line when it would overrun the room, which is reduced by the hang once a line has been
        // closed.
        if (i > 1 && x + need > width - (lines.empty() ? 0 : hang)) {
            close();
            x = 0;
        }
        // On a fresh line the "=" leads with no gap, so each continuation line begins with "= …".
        const bool first = current.empty();
        current.push_back(equals);
        gaps.push_back(first ? 0 : gap);
        current.push_back(parts[i]);
        gaps.push_back(gap);
        x += (first ? 0 : gap) + equals.width + gap + parts[i].width;
    }
    if (!current.empty())
        close();

    // If any line would have to shrink below 0.6, the whole equation is written as text instead.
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
    // The lines are captured by value and the Sheet by reference.
    item.paint = [&s, lines, leading](QPainter& p, QPointF at) {
        double y = at.y();
        p.setPen(kBlack);
        for (const Line& l : lines) {
            p.save();
            // The painter is moved to the line's scaled baseline and then scaled, so the box
            // shrinks about its left end on the baseline.
            p.translate(at.x() + s.mm(kIndent) + l.indent, y + l.box.ascent * l.scale);
            p.scale(l.scale, l.scale);
            l.box.paint(p, QPointF(0, 0));
            p.restore();
            y += (l.box.ascent + l.box.descent) * l.scale + leading;
        }
    };
    s.items.push_back(std::move(item));
}

} // namespace varnock::pdf
