// The window of a check that has no layout table, laid out from its
// description as the others are drawn: in twips, on the Song face at 12
// points, each part as wide and as tall as what it holds.
#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QSvgRenderer>

#include "core/check.h"
#include "ui/dialogs.h"
#include "ui/window_layout.h"

namespace varnock::ui {

namespace {

constexpr double kPt = 12;
constexpr int kMargin = 120;   // the client area's edges to what it holds
constexpr int kGap = 240;      // between frames, pictures and the buttons
constexpr int kInset = 240;    // a frame's sides to its rows
constexpr int kFirstRow = 480; // a frame's top to its first row, clear of the caption
constexpr int kBottom = 300;   // a frame's last row to its bottom
constexpr int kRow = 360, kRowPitch = 600, kOptionPitch = 480, kNoteSpace = 120;
constexpr int kField = 1335, kSpace = 120;
// Wide enough for a verdict beside its caption.
constexpr int kMinFrame = 7695;
// A diagram wider than this is drawn smaller.
constexpr int kMaxPicture = 7200;
// The sunken frame round a curve's drawing surface, 2 pixels a side.
constexpr int kCurveFrame = 4 * kTwipsPerPixel;
constexpr int kButtonWidth = 1335, kButtonHeight = 495;

int twips(int pixels) { return pixels * kTwipsPerPixel; }

const WindowLayout* shownAs(const Check& check, std::span<const int> choices);

// The rows and the texts their views point into.
struct Laid {
    std::deque<std::string> texts;
    std::vector<Control> controls;
    WindowLayout layout{};

    std::string_view keep(std::string text) { return texts.emplace_back(std::move(text)); }
};

class Layout {
public:
    // Under `shown`, a choice for each group of option buttons, only what
    // those choices show is placed.
    explicit Layout(const Check& check, const std::vector<int>* shown = nullptr)
        : m_check(check), m_shown(shown), m_metrics(songFont(kPt))
    {
        m_option.setFont(songFont(kPt));
        m_note.setFont(songFont(kPt));
        m_note.setWordWrap(true);
    }

    std::unique_ptr<Laid> make();

private:
    int advance(std::string_view text) const
    {
        return twips(m_metrics.horizontalAdvance(ui_text(text)));
    }
    int optionWidth(std::string_view caption)
    {
        m_option.setText(ui_text(caption));
        return twips(m_option.sizeHint().width());
    }
    int noteHeight(std::string_view text, int width)
    {
        m_note.setText(ui_text(text));
        return twips(m_note.heightForWidth(tw(width)));
    }
    void measure();
    // A frame at the column's foot holding the members, rows from its top;
    // those it places are noted.
    void frame(std::string_view object, Kind kind, std::string_view caption,
               std::span<const std::string_view> members);
    // A member's rows, from y within the frame; false for a name that is no
    // field, result box, group of option buttons or note.
    bool member(std::string_view frame, std::string_view name, int& y, int& bottom);
    void add(Control row) { m_laid->controls.push_back(row); }
    bool shows(const Use& use) const { return !m_shown || m_check.applies(use, *m_shown); }
    void pictures();
    void buttons(int width, int top);

    // The last row of a frame: fields shown under exclusive choices.
    struct Shared {
        int y;
        std::vector<Use> uses;
    };

    const Check& m_check;
    const std::vector<int>* m_shown;
    QFontMetrics m_metrics;
    QRadioButton m_option;
    QLabel m_note;
    std::unique_ptr<Laid> m_laid = std::make_unique<Laid>();
    std::set<std::string_view> m_placed;
    std::optional<Shared> m_shared;
    int m_fieldX = 0, m_unitX = 0, m_width = kMinFrame;
    int m_column = kMargin;                   // the foot of the column of frames
    int m_pictureLeft = 0, m_pictureFoot = 0; // the column of pictures
    int m_pictureRight = 0;
};

void Layout::measure()
{
    int caption = 0, unit = 0;
    for (const FieldSpec& f : m_check.fields) {
        caption = std::max(caption, advance(f.caption));
        unit = std::max(unit, advance(f.label));
    }
    for (const BoxSpec& b : m_check.boxes) {
        caption = std::max(caption, advance(b.caption));
        unit = std::max(unit, advance(b.unit));
    }
    m_fieldX = kInset + caption + kSpace;
    m_unitX = m_fieldX + kField + kSpace;
    m_width = std::max(m_width, m_unitX + unit + kInset);
    for (const ChoiceSpec& c : m_check.choices)
        for (const ChoiceItem& item : c.items)
            m_width = std::max(m_width, 2 * kInset + optionWidth(item.caption));
}

bool Layout::member(std::string_view frame, std::string_view name, int& y, int& bottom)
{
    // A row's caption and unit label, of a field or a result box.
    const auto labels = [&](int top, std::string_view of, std::string_view caption,
                            std::string_view unit) {
        if (!caption.empty())
            add({m_laid->keep("Caption_" + std::string(of)),
                 Kind::Caption,
                 frame,
                 {kInset, top, m_fieldX - kInset, kRow},
                 kPt,
                 of});
        if (!unit.empty())
            add({m_laid->keep("Unit_" + std::string(of)),
                 Kind::Unit,
                 frame,
                 {m_unitX, top, m_width - kInset - m_unitX, kRow},
                 kPt,
                 of});
    };
    if (const std::optional<std::size_t> i = m_check.field_named(name)) {
        const Use& use = m_check.fields[*i].use;
        if (!shows(use))
            return true;
        // A field never shown together with those of the row above (each
        // under another item of one group) shares that row.
        const bool apart =
            use.choice >= 0 && m_shared &&
            std::all_of(m_shared->uses.begin(), m_shared->uses.end(), [&use](const Use& u) {
                return u.choice == use.choice && (u.items & use.items) == 0;
            });
        const int top = apart ? m_shared->y : y;
        const FieldSpec& f = m_check.fields[*i];
        labels(top, f.object, f.caption, f.label);
        add({f.object, Kind::Field, frame, {m_fieldX, top, kField, kRow}, kPt});
        if (apart) {
            m_shared->uses.push_back(use);
            return true;
        }
        m_shared.reset();
        if (use.choice >= 0)
            m_shared = Shared{top, {use}};
        bottom = top + kRow;
        y += kRowPitch;
        return true;
    }
    m_shared.reset();
    if (const BoxSpec* box = m_check.box(name)) {
        if (!shows(box->use))
            return true;
        labels(y, box->object, box->caption, box->unit);
        // A figure with its unit is as wide as a field; a text, as the row.
        Twips place{m_fieldX, y, m_width - kInset - m_fieldX, kRow};
        if (box->caption.empty())
            place = {kInset, y, m_width - 2 * kInset, kRow};
        else if (!box->unit.empty())
            place.width = kField;
        add({box->object, Kind::Box, frame, place, kPt});
        bottom = y + kRow;
        y += kRowPitch;
        return true;
    }
    if (const std::optional<std::size_t> k = m_check.choice(name)) {
        if (!shows(m_check.choices[*k].use))
            return true;
        for (const ChoiceItem& item : m_check.choices[*k].items) {
            add({item.object,
                 Kind::Choice,
                 frame,
                 {kInset, y, optionWidth(item.caption), kRow},
                 kPt});
            bottom = y + kRow;
            y += kOptionPitch;
        }
        return true;
    }
    for (const NoteSpec& note : m_check.notes) {
        if (note.object != name)
            continue;
        const int width = m_width - 2 * kInset;
        const int height = noteHeight(note.text, width);
        add({note.object,
             Kind::Note,
             frame,
             {kInset, y, width, height},
             kPt,
             {},
             {},
             Look::Wrapped});
        bottom = y + height;
        y += height + kNoteSpace;
        return true;
    }
    return false;
}

void Layout::frame(std::string_view object, Kind kind, std::string_view caption,
                   std::span<const std::string_view> members)
{
    const std::size_t at = m_laid->controls.size();
    add({object, kind, {}, {kMargin, m_column, m_width, 0}, kPt, {}, caption, Look::RedOutline});
    m_shared.reset();
    // Rows start clear of the caption; a frame without one has none to clear.
    const int first = kind == Kind::Panel && caption.empty() ? kBottom : kFirstRow;
    int y = first, bottom = first;
    for (const std::string_view name : members)
        if (!m_placed.contains(name) && member(object, name, y, bottom))
            m_placed.insert(name);
    // A frame the options empty is not placed.
    if (m_shown && bottom == first) {
        m_laid->controls.erase(m_laid->controls.begin() + std::ptrdiff_t(at));
        return;
    }
    m_laid->controls[at].place.height = bottom + kBottom;
    m_column += bottom + kBottom + kGap;
}

void Layout::pictures()
{
    m_pictureLeft = kMargin + m_width + kGap;
    m_pictureFoot = kMargin;
    m_pictureRight = 0;
    // Diagrams never shown together (each under another item of one group)
    // share a place, as large as the largest of them.
    struct Place {
        std::vector<std::pair<const DiagramSpec*, Twips>> diagrams;
        int width = 0, height = 0;
    };
    std::vector<Place> places;
    for (const DiagramSpec& d : m_check.diagrams) {
        if (!shows(d.use))
            continue;
        const QSize natural = QSvgRenderer(QStringLiteral(":/") + ui_text(d.picture)).defaultSize();
        Twips size{0, 0, twips(natural.width()), twips(natural.height())};
        if (size.width <= 0 || size.height <= 0)
            size = {0, 0, kMaxPicture, kMaxPicture / 2};
        if (size.width > kMaxPicture) {
            size.height = size.height * kMaxPicture / size.width / kTwipsPerPixel * kTwipsPerPixel;
            size.width = kMaxPicture;
        }
        const auto apart = [&d](const Place& p) {
            return std::all_of(p.diagrams.begin(), p.diagrams.end(), [&d](const auto& other) {
                const Use& u = other.first->use;
                return d.use.choice >= 0 && u.choice == d.use.choice &&
                       (u.items & d.use.items) == 0;
            });
        };
        auto place = std::find_if(places.begin(), places.end(), apart);
        if (place == places.end())
            place = places.insert(places.end(), Place{});
        place->diagrams.emplace_back(&d, size);
        place->width = std::max(place->width, size.width);
        place->height = std::max(place->height, size.height);
    }
    for (const Place& place : places) {
        for (const auto& [d, size] : place.diagrams)
            add({d->object,
                 Kind::Diagram,
                 {},
                 {m_pictureLeft, m_pictureFoot, size.width, size.height}});
        m_pictureRight = std::max(m_pictureRight, m_pictureLeft + place.width);
        m_pictureFoot += place.height + kGap;
    }
    if (!m_check.curve.object.empty()) {
        const Twips place{m_pictureLeft, m_pictureFoot, int(m_check.curve.width) + kCurveFrame,
                          int(m_check.curve.height) + kCurveFrame};
        add({m_check.curve.object, Kind::Curve, {}, place});
        m_pictureRight = std::max(m_pictureRight, place.x + place.width);
        m_pictureFoot += place.height + kGap;
    }
}

void Layout::buttons(int width, int top)
{
    // Spread evenly across the window.
    const int space = (width - 3 * kButtonWidth) / 4 / kTwipsPerPixel * kTwipsPerPixel;
    int x = space;
    for (const auto& [kind, object, caption] :
         {std::tuple{Kind::Calculate, "Calculate", "计 算"},
          std::tuple{Kind::Print, "Print", "打 印"}, std::tuple{Kind::Return, "Return", "返 回"}}) {
        add({object, kind, {}, {x, top, kButtonWidth, kButtonHeight}, kPt, {}, caption});
        x += kButtonWidth + space;
    }
}

std::unique_ptr<Laid> Layout::make()
{
    measure();
    for (const GroupSpec& g : m_check.groups)
        frame(g.object, Kind::Frame, {}, g.members);

    // What no group holds: the fields in a frame of their own, each group of
    // option buttons in one under its caption, then the result boxes.
    std::vector<std::string_view> fields, boxes;
    for (const FieldSpec& f : m_check.fields)
        if (!m_placed.contains(f.object))
            fields.push_back(f.object);
    for (const BoxSpec& b : m_check.boxes)
        if (!m_placed.contains(b.object))
            boxes.push_back(b.object);
    int panels = 0;
    const auto panel = [&](std::string_view caption, std::span<const std::string_view> members) {
        if (!members.empty())
            frame(m_laid->keep("Panel" + std::to_string(++panels)), Kind::Panel, caption, members);
    };
    panel({}, fields);
    for (const ChoiceSpec& c : m_check.choices)
        if (!m_placed.contains(c.option))
            panel(c.caption, std::span(&c.option, 1));
    panel({}, boxes);
    // The remarks no frame holds, below the frames.
    for (const NoteSpec& note : m_check.notes) {
        if (m_placed.contains(note.object))
            continue;
        const int height = noteHeight(note.text, m_width);
        add({note.object,
             Kind::Note,
             {},
             {kMargin, m_column, m_width, height},
             kPt,
             {},
             {},
             Look::Wrapped});
        m_column += height + kGap;
    }

    pictures();
    const int width = std::max(kMargin + m_width, m_pictureRight) + kMargin;
    const int top = std::max(m_column, m_pictureFoot);
    buttons(width, top);

    const std::string name(m_check.name);
    const std::string icon = ":/icon_" + name + ".svg";
    m_laid->layout = {
        .object = m_laid->keep("Form_" + name),
        .width = width,
        .height = top + kButtonHeight + kGap,
        .icon =
            m_laid->keep(QFile::exists(QString::fromStdString(icon)) ? icon : ":/icon_main.svg"),
        .controls = m_laid->controls,
        .shownAs = shownAs,
    };
    return std::move(m_laid);
}

// Laid out once for each check and each state of its options.
const WindowLayout* shownAs(const Check& check, std::span<const int> choices)
{
    static std::map<std::pair<const Check*, std::vector<int>>, std::unique_ptr<Laid>> laid;
    std::vector<int> shown(choices.begin(), choices.end());
    std::unique_ptr<Laid>& made = laid[{&check, shown}];
    if (!made)
        made = Layout(check, &shown).make();
    return &made->layout;
}

} // namespace

const WindowLayout& defaultLayout(const Check& check)
{
    static std::map<const Check*, std::unique_ptr<Laid>> laid;
    std::unique_ptr<Laid>& made = laid[&check];
    if (!made)
        made = Layout(check).make();
    return made->layout;
}

} // namespace varnock::ui
