#include "report/lift_summary.h"

#include <algorithm>

namespace varnock {

namespace {

// One character: where it starts and ends in the text, and its code point
// (a byte that starts no UTF-8 sequence stands alone).
struct Char {
    std::size_t begin, end;
    char32_t cp;
};

std::vector<Char> chars_of(std::string_view s)
{
    std::vector<Char> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = b < 0x80             ? 1
                        : (b & 0xE0) == 0xC0 ? 2
                        : (b & 0xF0) == 0xE0 ? 3
                        : (b & 0xF8) == 0xF0 ? 4
                                             : 1;
        if (i + n > s.size())
            n = 1;
        char32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) {
                n = 1, cp = b;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back({i, i + n, cp});
        i += n;
    }
    return out;
}

bool wide(char32_t c) { return c >= 0x2E80 || c == U'—' || c == U'…'; }
bool blank(char32_t c) { return c == ' ' || c == U'\u3000'; }
bool in(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Punctuation that ends a clause: a line may break after it, never before.
constexpr std::u32string_view kClauseEnds = U"，；。、！？：,;!?:";
constexpr std::u32string_view kOpening = U"(（[【“《";
constexpr std::u32string_view kClosing = U")）]】”》%";

// An advance in em: Times New Roman's, rounded up.
double advance(char32_t c)
{
    if (wide(c))
        return 1.0;
    if (c == ' ')
        return 0.25;
    if (c >= '0' && c <= '9')
        return 0.5;
    if (in(c, U"MWmw"))
        return 0.95;
    if (c >= 'A' && c <= 'Z')
        return 0.72;
    if (c >= 'a' && c <= 'z')
        return 0.5;
    if (in(c, U".,:;!|'`"))
        return 0.3;
    if (in(c, U"()[]{}/"))
        return 0.34;
    return 0.6;
}

double width_of(std::string_view text)
{
    double w = 0;
    for (const Char& c : chars_of(text))
        w += advance(c.cp);
    return w;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    if (s.ends_with("\u3000"))
        return trimmed(s.substr(0, s.size() - 3));
    return s;
}

// How readily a line breaks between two characters: 1 after a space or a
// clause's end, or where a Latin word or figure follows Chinese; 2 where
// Chinese follows one; 3 between two letters or figures; 4, only when
// nothing else fits, before a space or closing punctuation or after an
// opening bracket.
int break_tier(char32_t before, char32_t after)
{
    if (blank(after) || in(after, kClauseEnds) || in(after, kClosing) || in(before, kOpening))
        return 4;
    if (blank(before) || in(before, kClauseEnds))
        return 1;
    if (wide(before) && !wide(after))
        return 1;
    if (!wide(before) && wide(after))
        return 2;
    return 3;
}

bool digit(char32_t c) { return c >= '0' && c <= '9'; }

// The tier before character i, after a space: a figure keeps its "=" and
// its unit, as "f = -1.1 mm" or "θ = 0 度", as two letters do; a Chinese
// word keeps the symbol it names ("最大 |f|") while the line can.
int tier_before(const std::vector<Char>& cs, std::size_t i)
{
    const int tier = break_tier(cs[i - 1].cp, cs[i].cp);
    if (tier != 1 || !blank(cs[i - 1].cp) || i < 2)
        return tier;
    const char32_t was = cs[i - 2].cp, next = cs[i].cp;
    if (was == '=' || next == '=' || (digit(was) && !digit(next) && !in(next, U"<>")))
        return 3;
    if (wide(was))
        return 2;
    return tier;
}

// The text in pieces split where a line breaks at `tier` or more readily.
std::vector<std::string_view> pieces(std::string_view text, int tier)
{
    const std::vector<Char> cs = chars_of(text);
    std::vector<std::string_view> out;
    std::size_t from = 0;
    for (std::size_t i = 1; i < cs.size(); ++i)
        if (tier_before(cs, i) <= tier) {
            out.push_back(text.substr(from, cs[i].begin - from));
            from = cs[i].begin;
        }
    if (from < text.size())
        out.push_back(text.substr(from));
    return out;
}

void pack(std::string_view text, int tier, double width, std::vector<std::string>& lines,
          std::string& line)
{
    for (std::string_view piece : pieces(text, tier)) {
        if (width_of(trimmed(line + std::string(piece))) <= width) {
            line += piece;
            continue;
        }
        if (!trimmed(line).empty())
            lines.push_back(line);
        line.clear();
        if (tier == 4 || width_of(trimmed(piece)) <= width)
            line = piece;
        else
            pack(piece, tier + 1, width, lines, line);
    }
}

} // namespace

std::vector<double> lift_summary_columns(bool notes)
{
    if (notes)
        return {0.06, 0.10, 0.18, 0.19, 0.09, 0.23, 0.15};
    return {0.06, 0.12, 0.18, 0.25, 0.09, 0.30};
}

std::vector<std::string> summary_cell_lines(std::string_view text, double width_em)
{
    std::vector<std::string> lines;
    std::string line;
    pack(text, 1, width_em, lines, line);
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

std::vector<std::pair<std::string, bool>> lift_summary_cells(const LiftRow& row, std::size_t k)
{
    return {{std::to_string(k + 1), false},
            {row.name, false},
            {row.check_title, false},
            {row.summary.comparison, true},
            {row.summary.utilisation, false},
            {row.conclusion, true},
            {row.notes(), true}};
}

} // namespace varnock
