/*
 * Builds a calculator window from a check description and a window layout: each layout row becomes
 * a control, and the controls are bound to the check's fields, result boxes, option groups,
 * diagrams and notes. A selection updates which conditional controls show, applies the rules
 * between groups and, where the layout has a per-choice form, moves controls to it. Calculating
 * reads the inputs, runs the check and writes the results; each written box and the curve remember
 * the inputs they came from, so any later edit greys and hatches what no longer matches. Printing
 * draws the client and the reasons' strip as one image, with a note under it while anything is
 * stale. The report prints only through lastCalculationHolds, which may ask the user to
 * recalculate.
 */
#include "ui/calculator_window.h"

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QSvgWidget>
#include <QVBoxLayout>

#include "core/program.h"
#include "report/report_pdf.h"
#include "ui/controls.h"
#include "ui/curve_picture.h"
#include "ui/dialogs.h"
#include "ui/input_file_menu.h"
#include "ui/lift_menu.h"
#include "ui/report_menu.h"
#include "ui/screen_fit.h"

namespace varnock::ui {

namespace {

// A field taken for less than its text shows, or whose value is suspicious,
// is drawn on light amber.
const QColor kPartlyRead(255, 236, 179);
// A result computed from other inputs than those shown: grey, apart from the
// amber of a partly read field and from the plain background.
const QColor kStale(230, 230, 230);
// Line colours for the curve: grey while it was drawn from other inputs than those shown, black
// otherwise.
const QColor kStaleCurve(160, 160, 160);
const QColor kCurve(0, 0, 0);
// The same note serves the tooltips of stale results and the line printed under a stale window's
// image.
QString staleNote() { return ui_text(program::kStaleNote); }

// Where a line edit shows its text: the style's contents rectangle less the
// text margins and the edit's own two-pixel margin on each side.
QRect textArea(const QLineEdit* box)
{
    // The frame option is filled as a line edit fills its own, so the style returns the same
    // contents rectangle the box draws its text in.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    // A frameless edit counts no frame width.
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    // For example, contents 100 pixels wide with no text margins leave a text area 96 pixels wide.
    return contents.marginsRemoved(box->textMargins()).adjusted(2, 0, -2, 0);
}

// Lies over a result box's inside while the box's text runs past its end:
// it shows the text's start, an ellipsis and its end, so that no exponent
// or unit is lost, except while the box has the focus, when the box shows
// its whole text.
class CutMark : public QWidget {
public:
    // As a child of the box, the mark moves with it and is deleted with it.
    explicit CutMark(QLineEdit* box) : QWidget(box), m_box(box)
    {
        setObjectName(QStringLiteral("cutMark"));
        // The box underneath keeps the mouse, and so its tooltip.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Over the box's whole inside, within its frame.
        setGeometry(box->rect().adjusted(1, 1, -1, -1));
        // Watching the box's events lets the mark hide when the box takes the focus and come back
        // when it loses it.
        box->installEventFilter(this);
        hide();
    }

    // Shown while the text does not fit and the box has not the focus.
    void follow()
    {
        // Called from showBoxState after every text change and from the focus events below.
        const QRect area = textArea(m_box);
        const QString text = m_box->text();
        // The text counts as cut once its advance is wider than the text area, even by one pixel.
        const bool cut = m_box->fontMetrics().horizontalAdvance(text) > area.width();
        const QString shown =
            cut ? shortenedText(text, m_box->fontMetrics(), area.width()) : QString();
        // The shortened text is kept as a property, which paintEvent reads back.
        setProperty("shownText", shown);
        setVisible(cut && !m_box->hasFocus());
        update();
    }

protected:
    // Returning false lets the box still handle every event, its focus changes included.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            follow();
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QPalette& colours = m_box->palette();
        // Filling with the box's current Base covers the box's own text, and it also carries a
        // stale box's grey onto the mark.
        painter.fillRect(rect(), colours.color(QPalette::Base));
        // Where the box draws its own text: vertically centred in its text area.
        const QRect area = textArea(m_box).translated(-pos());
        const QFontMetrics metrics = m_box->fontMetrics();
        // Centres the font's height in the spare height, rounding half up: an area 20 high with a
        // font 15 high gives a top 3 below the area's top.
        const int top = area.y() + (area.height() - metrics.height() + 1) / 2;
        painter.setFont(m_box->font());
        painter.setPen(colours.color(QPalette::Text));
        // Text is drawn at its baseline, one ascent below the top found above.
        painter.drawText(QPoint(area.x(), top + metrics.ascent()),
                         property("shownText").toString());
    }

private:
    QLineEdit* m_box;
};

// Hatches a result box computed from other inputs than those shown: dark
// diagonal lines over the grey, which a black-and-white printer keeps where
// it drops the grey.
class StaleMark : public QWidget {
public:
    // Covers the same inside as CutMark, and it lets the mouse through to the box as well.
    explicit StaleMark(QLineEdit* box) : QWidget(box)
    {
        setObjectName(QStringLiteral("staleMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(box->rect().adjusted(1, 1, -1, -1));
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(QColor(64, 64, 64), 1));
        // Lines run every 8 pixels, each rising at 45 degrees from the bottom edge.
        constexpr int kPitch = 8;
        // Starting one height to the left fills the lower-left corner as well; a mark 100 by 20
        // gets lines starting at x = -20, -12, … 92, fifteen in all.
        for (int x = -height(); x < width(); x += kPitch)
            painter.drawLine(x, height(), x + height(), 0);
    }
};

// The strip of reasons, as the window shows it and as it is printed below
// the window's image.
QLabel* makeReasons(QWidget* parent, const QFont& font)
{
    // The parent may be null, as for the copy printedImage draws off screen.
    auto* strip = new QLabel(parent);
    strip->setObjectName(QStringLiteral("reasons"));
    strip->setTextFormat(Qt::PlainText);
    strip->setWordWrap(true);
    strip->setFont(font);
    strip->setMargin(6);
    strip->setFrameShape(QFrame::Box);
    strip->setAutoFillBackground(true);
    QPalette palette = strip->palette();
    // The strip uses the same amber as a partly read field.
    palette.setColor(QPalette::Window, kPartlyRead);
    palette.setColor(QPalette::WindowText, Qt::black);
    strip->setPalette(palette);
    return strip;
}

} // namespace

// Keeps a number's end whole within width pixels: text that fits is returned as it is.
QString shortenedText(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // The end kept: an exponent and what follows it, else the last two
    // digits and what follows them (a unit).
    static const QRegularExpression exponent(QStringLiteral("E[+-]?\\d+\\D*$"));
    // Without an exponent, the last one or two digits and what follows them: "123.456 mm" keeps
    // "56 mm".
    static const QRegularExpression digits(QStringLiteral("\\d{1,2}\\D*$"));
    QRegularExpressionMatch found = exponent.match(text);
    if (!found.hasMatch())
        found = digits.match(text);
    const QString end = found.hasMatch() ? found.captured() : QString();
    const QString dots = QStringLiteral("…");
    // Falls back to Qt's middle elision when no end is found, when the end is the whole text, or
    // when the ellipsis and the end alone already reach the width.
    if (end.isEmpty() || end.size() >= text.size() ||
        metrics.horizontalAdvance(dots + end) >= width)
        return metrics.elidedText(text, Qt::ElideMiddle, width);
    QString start = text.left(text.size() - end.size());
    // Drops characters from the start's right end until all of it fits; an empty start still fits,
    // since the ellipsis and the end were found to be narrower than the width.
    while (!start.isEmpty() && metrics.horizontalAdvance(start + dots + end) > width)
        start.chop(1);
    return start + dots + end;
}

// Builds the window in the layout windowLayout gives for the check.
CalculatorWindow::CalculatorWindow(const Check& check)
    : CalculatorWindow(check, windowLayout(check))
{
}

// CustomizeWindowHint with only these hints asks for a title bar with a system menu and a close
// button, but no minimize or maximize buttons.
CalculatorWindow::CalculatorWindow(const Check& check, const WindowLayout& layout)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_check(check), m_layout(layout), m_fields(check.fields.size(), nullptr),
      m_choices(check.choices.size()), m_boxes(check.boxes.size()),
      m_marked(check.fields.size(), false)
{
    setObjectName(ui_text(layout.object));
    setWindowTitle(ui_text(check.title));
    setWindowIcon(varnock::ui::windowIcon(ui_text(layout.icon)));
    // The window is deleted once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(songFont(12));

    m_client = new QWidget;
    m_client->setFixedSize(tw(layout.width), tw(layout.height));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(makeScroller(m_client));
    // The window starts at the client's size.
    setFixedSize(m_client->size());
    fitOnFirstShow(this);
    m_report = new ReportMenu(check, this);
    m_files = new InputFileMenu(this);
    m_lift = new LiftMenu(this);
    // The report menu hands out a report only while the last good calculation still holds for the
    // inputs shown, or the user accepts it.
    m_report->setGate([this] { return lastCalculationHolds(); });
    // Shift+F10 and the Menu key both open the menu of the window's actions.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this,
                &CalculatorWindow::showMenu);

    // One entry per layout row, in the layout's order: closeUp relies on entry i belonging to
    // m_layout.controls[i].
    for (const Control& row : layout.controls)
        m_controls.emplace_back(row.object, make(row));
    // Where the layout has other forms for other choices, each control's geometry as first made is
    // the base closeUp moves it from.
    if (layout.shownAs)
        for (const auto& made : m_controls)
            m_madeAt.push_back(made.second ? made.second->geometry() : QRect());
    // A calculation writes only its check's boxes (their handles are found
    // when it is compiled): each stands in the window from the start.
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        if (!m_boxes[i].edit)
            qFatal("%s has no result box %.*s", qPrintable(objectName()),
                   int(check.boxes[i].object.size()), check.boxes[i].object.data());
    // Shows only the controls that apply to the default choices before the tab order and focus are
    // set.
    followChoices();
    setTabOrder();
    // The layout's own setup runs last, when every control exists.
    if (layout.setUp)
        layout.setUp(*this);
}

// As the description lists the controls; a group of option buttons stands
// for its buttons, a command for the layout's button of that kind.
void CalculatorWindow::setTabOrder()
{
    std::vector<QWidget*> order;
    for (const std::string_view name : m_check.tab_order) {
        // A group of option buttons stands in the order as all its buttons, in item order.
        if (const std::optional<std::size_t> k = m_check.choice(name)) {
            for (QRadioButton* option : m_choices[*k])
                order.push_back(option);
            continue;
        }
        Kind kind = Kind::Field;
        // Commands are matched by kind, so every button of that kind in the layout joins the
        // order; any other name is matched as a control's object name.
        if (name == kTabCalculate)
            kind = Kind::Calculate;
        else if (name == kTabPrint)
            kind = Kind::Print;
        else if (name == kTabReturn)
            kind = Kind::Return;
        const std::size_t before = order.size();
        for (const Control& row : m_layout.controls)
            if (kind == Kind::Field ? row.object == name : row.kind == kind)
                order.push_back(control(row.object));
        // A name that adds no control stops the program.
        if (order.size() == before)
            qFatal("%s has no control %.*s to tab to", qPrintable(objectName()), int(name.size()),
                   name.data());
    }
    // Chains each control to the next, in the order built.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // The first control in the order starts with the focus.
    if (!order.empty())
        order.front()->setFocus();
}

QWidget* CalculatorWindow::make(const Control& row)
{
    // A parent is looked up among the controls already made, so a parent's row must come before
    // its children's; control() stops the program otherwise.
    QWidget* parent = row.parent.empty() ? m_client : control(row.parent);
    const QRect place = twRect(row.place);
    QWidget* made = nullptr;
    switch (row.kind) {
    case Kind::Frame:
        made = makeGroup(parent, row, place);
        break;
    case Kind::Panel:
        made = makeFrame(parent, ui_text(row.object), ui_text(row.text), place, row.points,
                         (row.look & Look::RedOutline) != 0);
        break;
    case Kind::Caption:
    case Kind::Unit:
        made = makeFieldLabel(parent, row, place);
        break;
    case Kind::Field:
        made = makeField(parent, row, place);
        break;
    case Kind::Choice:
        made = makeChoice(parent, row, place);
        break;
    case Kind::Box:
        made = makeBox(parent, row, place);
        break;
    case Kind::Diagram:
        made = makeDiagram(parent, row, place);
        break;
    case Kind::Curve:
        made = makeCurve(parent, row, place);
        break;
    case Kind::Calculate:
    case Kind::Print:
    case Kind::Return:
        made = makeCommand(parent, row, place);
        break;
    case Kind::Note:
        made = makeNote(parent, row, place);
        break;
    case Kind::Line:
        made = makeLine(parent, row);
        break;
    }
    // Only groups, notes, boxes and diagrams can come back null, when the check does not describe
    // the row's object.
    if (!made)
        qFatal("%s: %s is in no group, box or diagram of its check", qPrintable(objectName()),
               qPrintable(ui_text(row.object)));
    return made;
}

// A control with a choice index below zero shows always and is not recorded; every other one is
// shown or hidden by followChoices.
QWidget* CalculatorWindow::shownUnder(QWidget* w, const Use& use)
{
    if (use.choice >= 0)
        m_conditional.emplace_back(w, use);
    return w;
}

namespace {

// When a frame shows: under the choices of one group of option buttons when
// every member shows only under them, else always.
Use frameUse(const Check& check, const GroupSpec& group)
{
    // No group found yet, and no items.
    Use shown{-1, 0};
    for (const std::string_view name : group.members) {
        Use use;
        if (const std::optional<std::size_t> i = check.field_named(name))
            use = check.fields[*i].use;
        else if (const BoxSpec* box = check.box(name))
            use = box->use;
        else if (const std::optional<std::size_t> k = check.choice(name))
            use = check.choices[*k].use;
        // A member that shows always, or one tied to another group than the members before it,
        // makes the frame show always.
        if (use.choice < 0 || (shown.choice >= 0 && shown.choice != use.choice))
            return {};
        // The items of all members are combined, so the frame shows under any of them: members
        // under items 0b01 and 0b10 of group 2 give {2, 0b11}.
        shown = {use.choice, shown.items | use.items};
    }
    // A group with no members shows always.
    return group.members.empty() ? Use{} : shown;
}

} // namespace

QWidget* CalculatorWindow::makeGroup(QWidget* parent, const Control& row, QRect place)
{
    // A frame row is drawn only for a group of the check with the same object.
    for (const GroupSpec& group : m_check.groups)
        if (group.object == row.object)
            return shownUnder(makeFrame(parent, ui_text(row.object), ui_text(group.caption), place,
                                        row.points, (row.look & Look::RedOutline) != 0),
                              frameUse(m_check, group));
    return nullptr;
}

QWidget* CalculatorWindow::makeFieldLabel(QWidget* parent, const Control& row, QRect place)
{
    const bool caption = row.kind == Kind::Caption;
    std::string_view text;
    Use use;
    // The row's "of" names a box or a field; a box is looked for first, and a name that is neither
    // stops the program in fieldIndex.
    if (const BoxSpec* box = m_check.box(row.of)) {
        text = caption ? box->caption : box->unit;
        use = box->use;
    } else {
        const FieldSpec& f = m_check.fields[fieldIndex(row.of)];
        // A caption row takes the caption; a unit row takes a box's unit or a field's label.
        text = caption ? f.caption : f.label;
        use = f.use;
    }
    QLabel* label = makeLabel(parent, ui_text(row.object), ui_text(text), place, row.points);
    if (row.look & Look::RightAligned)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A label shows and hides with what it labels.
    return shownUnder(label, use);
}

QWidget* CalculatorWindow::makeField(QWidget* parent, const Control& row, QRect place)
{
    const QString name = ui_text(row.object);
    const std::size_t i = fieldIndex(row.object);
    const FieldSpec& f = m_check.fields[i];
    // A field without items is a line edit; one with items is a combo box, its items in the
    // check's order.
    if (f.items.empty()) {
        QLineEdit* edit = makeEdit(parent, name, ui_text(f.default_text), place, row.points);
        // A mark holds only as long as the text it was made for.
        connect(edit, &QLineEdit::textChanged, this, [this, i] { clearMark(i); });
        // Every edit is compared with the inputs behind each result, so a result turns stale as
        // soon as an input it was computed from changes.
        connect(edit, &QLineEdit::textChanged, this, &CalculatorWindow::followInputs);
        m_fields[i] = edit;
    } else {
        QStringList items;
        for (std::string_view item : f.items)
            items << ui_text(item);
        QComboBox* combo =
            makeCombo(parent, name, items, ui_text(f.default_text), place, row.points);
        connect(combo, &QComboBox::editTextChanged, this, &CalculatorWindow::followInputs);
        m_fields[i] = combo;
    }
    return shownUnder(m_fields[i], f.use);
}

QWidget* CalculatorWindow::makeBox(QWidget* parent, const Control& row, QRect place)
{
    const BoxSpec* box = m_check.box(row.object);
    if (!box)
        return nullptr;
    QLineEdit* edit = makeResultBox(parent, ui_text(row.object), place, row.points);
    // A colour given by the box's description is set on its text.
    if (box->colour)
        setTextColour(edit, qt_colour(*box->colour));
    auto* cut = new CutMark(edit);
    const std::size_t i = boxIndex(box->object);
    // A new box has no stale mark, no inputs it came from and is not stale.
    m_boxes[i] = {edit, cut, nullptr, std::nullopt, false};
    // The bolt's result box can also be typed into.
    connect(edit, &QLineEdit::textChanged, this, [this, i] { showBoxState(i); });
    return shownUnder(edit, box->use);
}

QWidget* CalculatorWindow::makeDiagram(QWidget* parent, const Control& row, QRect place)
{
    // The diagram's picture is read from the application's Qt resources, under ":/" and its name.
    for (const DiagramSpec& diagram : m_check.diagrams)
        if (diagram.object == row.object)
            return shownUnder(makePicture(parent, ui_text(row.object),
                                          QStringLiteral(":/") + ui_text(diagram.picture), place),
                              diagram.use);
    return nullptr;
}

QWidget* CalculatorWindow::makeCurve(QWidget* parent, const Control& row, QRect place)
{
    // Only one curve is kept: a second curve row would take m_curve over from the first.
    m_curve = new CurvePicture(parent);
    m_curve->setObjectName(ui_text(row.object));
    m_curve->setGeometry(place);
    return m_curve;
}

QWidget* CalculatorWindow::makeCommand(QWidget* parent, const Control& row, QRect place)
{
    QPushButton* button =
        makeButton(parent, ui_text(row.object), ui_text(row.text), place, row.points);
    // A Return command closes the window through goBack.
    if (row.kind == Kind::Calculate)
        connect(button, &QPushButton::clicked, this, &CalculatorWindow::calculate);
    else if (row.kind == Kind::Print)
        connect(button, &QPushButton::clicked, this, &CalculatorWindow::print);
    else
        connect(button, &QPushButton::clicked, this, &CalculatorWindow::goBack);
    return button;
}

QWidget* CalculatorWindow::makeNote(QWidget* parent, const Control& row, QRect place)
{
    const NoteSpec* described = nullptr;
    // If the check describes the same note twice, the last description is used.
    for (const NoteSpec& n : m_check.notes)
        if (n.object == row.object)
            described = &n;
    if (!described)
        return nullptr;
    // Spaced text is laid out by setSpacedText, so the label itself is made empty.
    const bool spaced = row.look & Look::Spaced;
    QLabel* note = makeLabel(parent, ui_text(row.object),
                             spaced ? QString() : ui_text(described->text), place, row.points);
    if (spaced) {
        // An invalid colour is passed where the row has no Blue look.
        setSpacedText(note, ui_text(described->text),
                      row.look & Look::Blue ? qt_colour(Colour::Blue) : QColor());
        note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    if (row.look & Look::Wrapped)
        note->setWordWrap(true);
    if (row.look & Look::Boxed) {
        note->setFrameShape(QFrame::Box);
        note->setLineWidth(1);
        note->setMargin(4);
    }
    return note;
}

QWidget* CalculatorWindow::makeLine(QWidget* parent, const Control& row)
{
    auto* line = new QFrame(parent);
    line->setObjectName(ui_text(row.object));
    // Both corners are converted on their own; since QRect counts the bottom-right corner in, a
    // line from (0, 0) to (10, 1) covers 11 by 2 pixels.
    line->setGeometry(
        QRect(QPoint(tw(row.place.x), tw(row.place.y)),
              QPoint(tw(row.place.x + row.place.width), tw(row.place.y + row.place.height))));
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, Qt::black);
    line->setPalette(palette);
    return line;
}

QRadioButton* CalculatorWindow::makeChoice(QWidget* parent, const Control& row, QRect place)
{
    // The button's object is looked for among the items of every group.
    for (std::size_t k = 0; k < m_check.choices.size(); ++k) {
        const auto& items = m_check.choices[k].items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].object != row.object)
                continue;
            QRadioButton* option = makeOption(parent, ui_text(row.object),
                                              ui_text(items[i].caption), place, row.points, i == 0);
            shownUnder(option, m_check.choices[k].use);
            // Sizes the group to its items the first time; later calls keep the buttons already
            // stored.
            m_choices[k].resize(items.size(), nullptr);
            m_choices[k][i] = option;
            // The layout follows a selection, whether a click or code made it.
            connect(option, &QRadioButton::toggled, this, [this, k, i](bool on) {
                if (!on)
                    return;
                // Visibility first, then the rules, which may select buttons in other groups and
                // so run their handlers in turn, then the layout's hook, then the stale check
                // against the new choices.
                followChoices();
                followRules(k, static_cast<int>(i));
                if (m_layout.chosen)
                    m_layout.chosen(*this, k, static_cast<int>(i));
                followInputs();
            });
            return option;
        }
    }
    // A button that is no item of any group stops the program.
    qFatal("%s has no option button %.*s", qPrintable(objectName()), int(row.object.size()),
           row.object.data());
}

std::size_t CalculatorWindow::fieldIndex(std::string_view object) const
{
    const std::optional<std::size_t> index = m_check.field_named(object);
    if (!index)
        qFatal("%s has no field %.*s", qPrintable(objectName()), int(object.size()), object.data());
    return *index;
}

// Only the check's own boxes are asked for: those of the layout's rows that
// made a box, and those a calculation writes, through handles found when its
// check was compiled.
std::size_t CalculatorWindow::boxIndex(std::string_view object) const
{
    // The box's position in the check's boxes: the third box gives 2.
    return static_cast<std::size_t>(m_check.box(object) - m_check.boxes.data());
}

QWidget* CalculatorWindow::control(std::string_view object) const
{
    // The first control made for the name is returned.
    for (const auto& [name, w] : m_controls)
        if (name == object)
            return w;
    qFatal("%s has no control %.*s", qPrintable(objectName()), int(object.size()), object.data());
}

std::vector<int> CalculatorWindow::selected() const
{
    // A group with no selected button counts as its first item.
    std::vector<int> choices(m_choices.size(), 0);
    for (std::size_t k = 0; k < m_choices.size(); ++k)
        for (std::size_t i = 0; i < m_choices[k].size(); ++i)
            if (m_choices[k][i] && m_choices[k][i]->isChecked()) {
                choices[k] = static_cast<int>(i);
                break;
            }
    return choices;
}

void CalculatorWindow::followChoices()
{
    const std::vector<int> choices = selected();
    // Each recorded control shows exactly when the check applies its use to the current choices.
    for (const auto& [w, use] : m_conditional)
        w->setVisible(m_check.applies(use, choices));
    if (m_layout.shownAs)
        closeUp(*m_layout.shownAs(m_check, choices));
}

void CalculatorWindow::closeUp(const WindowLayout& shown)
{
    // A control moves and grows as its row did from the whole layout's.
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        QWidget* w = m_controls[i].second;
        const Control* row = nullptr;
        // The last row with the control's name in that form is used.
        for (const Control& r : shown.controls)
            if (r.object == m_controls[i].first)
                row = &r;
        // A control the form does not list keeps where it is.
        if (!w || !row)
            continue;
        // The control moves and grows by the difference between its row in the whole layout and in
        // the form: made at x 150 with rows at 150 and 90, it goes to x 90.
        const QRect from = twRect(m_layout.controls[i].place), to = twRect(row->place);
        const QRect at = m_madeAt[i];
        w->setGeometry(at.x() + to.x() - from.x(), at.y() + to.y() - from.y(),
                       at.width() + to.width() - from.width(),
                       at.height() + to.height() - from.height());
    }
    const QSize client(tw(shown.width), tw(shown.height));
    // An unchanged client size leaves the window as it is.
    if (client == m_client->size())
        return;
    m_client->setFixedSize(client);
    // A shown reasons' strip adds its height below the client.
    const int strip = m_reasons && !m_reasons->isHidden() ? m_reasons->height() : 0;
    refit(this, client + QSize(0, strip));
}

void CalculatorWindow::followRules(std::size_t group, int item)
{
    for (const ChoiceRule& rule : m_check.rules) {
        // Only rules on the group whose selection changed apply.
        if (static_cast<std::size_t>(rule.when) != group)
            continue;
        const auto& options = m_choices[static_cast<std::size_t>(rule.then)];
        // A rule naming an item the other group lacks is skipped.
        if (static_cast<std::size_t>(rule.as) >= options.size())
            continue;
        // When the chosen item is the rule's, the other group's item "as" is selected, which runs
        // that group's own handler.
        if (rule.is == item && options[static_cast<std::size_t>(rule.as)])
            options[static_cast<std::size_t>(rule.as)]->setChecked(true);
        // A Counts rule also hides the other group's other items while its item is chosen, and
        // shows them again otherwise.
        if (rule.kind != ChoiceRule::Kind::Counts)
            continue;
        for (std::size_t i = 0; i < options.size(); ++i)
            if (options[i] && static_cast<int>(i) != rule.as)
                options[i]->setVisible(rule.is != item);
    }
}

CheckInput CalculatorWindow::input() const
{
    // Starting from the defaults keeps a default text for any field the layout never made.
    CheckInput in = m_check.defaults();
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (auto* combo = qobject_cast<QComboBox*>(m_fields[i]))
            in.texts[i] = combo->currentText().toStdString();
        else if (auto* edit = qobject_cast<QLineEdit*>(m_fields[i]))
            in.texts[i] = edit->text().toStdString();
    }
    in.choices = selected();
    return in;
}

void CalculatorWindow::setInput(const CheckInput& in)
{
    // Choices come before texts, since selecting a button can show, hide and move fields.
    for (std::size_t k = 0; k < m_choices.size() && k < in.choices.size(); ++k) {
        const auto item = static_cast<std::size_t>(in.choices[k]);
        if (item >= m_choices[k].size())
            continue;
        QRadioButton* button = m_choices[k][item];
        // A hidden or disabled button is left unselected, and its group keeps its current
        // selection.
        if (button && !button->isHidden() && button->isEnabled())
            button->setChecked(true);
    }
    for (std::size_t i = 0; i < m_fields.size() && i < in.texts.size(); ++i) {
        // A field no calculation reads is in no input (the spreader's material).
        if (m_check.fields[i].option.empty())
            continue;
        const QString text = QString::fromStdString(in.texts[i]);
        // Setting a text fires textChanged, which clears the field's mark and updates the stale
        // state of the results.
        if (auto* combo = qobject_cast<QComboBox*>(m_fields[i]))
            combo->setEditText(text);
        else if (auto* edit = qobject_cast<QLineEdit*>(m_fields[i]))
            edit->setText(text);
    }
}

void CalculatorWindow::markField(std::size_t field, const QString& note)
{
    QWidget* control = m_fields[field];
    // A field the layout never made is not marked.
    if (!control)
        return;
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, kPartlyRead);
    control->setPalette(palette);
    control->setToolTip(note);
    // The flag lets clearMark restore only fields that were marked.
    m_marked[field] = true;
}

void CalculatorWindow::clearMark(std::size_t field)
{
    if (!m_marked[field])
        return;
    QWidget* control = m_fields[field];
    QPalette palette = control->palette();
    // The plain background is the application's Base for this kind of control.
    palette.setColor(QPalette::Base, QApplication::palette(control).color(QPalette::Base));
    control->setPalette(palette);
    control->setToolTip(QString());
    m_marked[field] = false;
}

void CalculatorWindow::showReasons(const QStringList& lines)
{
    // No strip is made until there are reasons to show.
    if (!m_reasons && lines.isEmpty())
        return;
    if (!m_reasons) {
        m_reasons = makeReasons(this, font());
        m_reasons->hide();
        // The strip is added to the window's column, under the scroller.
        layout()->addWidget(m_reasons);
    }
    // A hidden strip counts no height.
    const int before = m_reasons->isHidden() ? 0 : m_reasons->height();
    m_reasons->setText(lines.join(QLatin1Char('\n')));
    // The strip's height is the one its wrapped text needs at the window's width.
    const int after = lines.isEmpty() ? 0 : m_reasons->heightForWidth(width());
    // The fixed height is never set below 1.
    m_reasons->setFixedHeight(std::max(after, 1));
    m_reasons->setVisible(!lines.isEmpty());
    // The window grows or shrinks by the change: a 500-high window gaining a 40-high strip becomes
    // 540 high.
    setFixedSize(width(), height() - before + after);
}

bool CalculatorWindow::sameReadInputs(const CheckInput& a, const CheckInput& b) const
{
    // Any change in any group's selection counts.
    if (a.choices != b.choices)
        return false;
    // A field no calculation reads (the spreader's material) changes nothing.
    for (std::size_t i = 0; i < m_check.fields.size(); ++i)
        if (!m_check.fields[i].option.empty() && a.texts[i] != b.texts[i])
            return false;
    return true;
}

void CalculatorWindow::followInputs()
{
    const CheckInput now = input();
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        ResultBox& box = m_boxes[i];
        // A box is stale only once it has been written and the inputs read for it have since
        // changed.
        const bool stale = box.from && !sameReadInputs(*box.from, now);
        // Redrawn only when the state flips.
        if (stale != box.stale) {
            box.stale = stale;
            showBoxState(i);
        }
    }
    // Only a curve already drawn can turn stale; its colour and tooltip are set on every change.
    if (m_curve && m_curveFrom) {
        const bool stale = !sameReadInputs(*m_curveFrom, now);
        m_curveStale = stale;
        m_curve->setLineColour(stale ? kStaleCurve : kCurve);
        m_curve->setToolTip(stale ? staleNote() : QString());
    }
}

void CalculatorWindow::showBoxState(std::size_t i)
{
    const ResultBox& box = m_boxes[i];
    QPalette palette = box.edit->palette();
    // Grey while stale, else the application's plain Base for a line edit.
    palette.setColor(QPalette::Base,
                     box.stale ? kStale : QApplication::palette(box.edit).color(QPalette::Base));
    box.edit->setPalette(palette);
    // The hatching is made the first time a box turns stale and is then only shown or hidden.
    if (box.stale && !box.staleMark)
        m_boxes[i].staleMark = new StaleMark(box.edit);
    if (box.staleMark) {
        box.staleMark->setVisible(box.stale);
        // Kept above the cut mark, which is made with the box.
        box.staleMark->raise();
    }
    const QString text = box.edit->text();
    const bool cut = box.edit->fontMetrics().horizontalAdvance(text) > textArea(box.edit).width();
    // The cut mark is refreshed after the stale state, so the mark fills with the box's current
    // background.
    static_cast<CutMark*>(box.cutMark)->follow();
    QStringList tip;
    // The tooltip has the stale note and, if the text is cut, the whole text, one per line; with
    // neither, the tooltip is cleared.
    if (box.stale)
        tip << staleNote();
    if (cut)
        tip << text;
    box.edit->setToolTip(tip.join(QLatin1Char('\n')));
}

void CalculatorWindow::applyResult(const CheckResult& result)
{
    // The inputs read now are what each written box is recorded as computed from.
    const CheckInput now = input();
    for (const FieldWrite& write : result.writes) {
        const std::size_t i = boxIndex(write.field);
        QLineEdit* box = m_boxes[i].edit;
        box->setText(QString::fromStdString(write.text));
        // Shows a long result from its start.
        box->setCursorPosition(0);
        if (write.colour)
            setTextColour(box, qt_colour(*write.colour));
        m_boxes[i].from = now;
        m_boxes[i].stale = false;
        showBoxState(i);
    }

    // Every mark of a former calculation goes before the new ones are set.
    for (std::size_t i = 0; i < m_marked.size(); ++i)
        clearMark(i);
    // A field may be both partly read and suspicious: one tip line for each.
    std::vector<QStringList> tips(m_fields.size());
    // A note adds a tip line with the value the field was read as.
    for (const Note& note : result.notes)
        tips[fieldIndex(note.field)]
            << QStringLiteral("按 %1 计算").arg(ui_text(number_text(note.value)));
    for (const Warning& warning : result.warnings)
        tips[fieldIndex(warning.field)] << ui_text(warning.text);
    for (std::size_t i = 0; i < tips.size(); ++i)
        if (!tips[i].isEmpty())
            markField(i, tips[i].join(QLatin1Char('\n')));
    // The strip is updated on every result; no reasons hide it.
    QStringList reasons;
    for (const std::string& line : reason_lines(m_check, now, result))
        reasons << QString::fromStdString(line);
    showReasons(reasons);

    if (!result.error)
        return;
    // The error is shown, then the field it names gets the focus, is scrolled into view and has
    // its text selected.
    show_input_error(this, *result.error);
    if (result.error_field.empty())
        return;
    QWidget* control = m_fields[fieldIndex(result.error_field)];
    // A field the layout never made gets no focus.
    if (!control)
        return;
    control->setFocus(Qt::OtherFocusReason);
    bringIntoView(control);
    if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->lineEdit()->selectAll();
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
}

void CalculatorWindow::calculate()
{
    const CheckInput in = input();
    const Outcome outcome = m_check.run(in, Depth::Picture);
    const CheckResult& result = outcome.result;
    // The curve is drawn and its inputs recorded only when the outcome has a curve and the window
    // shows one.
    if (outcome.curve && m_curve) {
        drawCurve(outcome);
        m_curveFrom = in;
        m_curveStale = false;
        m_curve->setToolTip(QString());
    }
    // Only an error-free run becomes the last good calculation and reaches the report and lift
    // menus.
    if (!result.error) {
        m_lastGood = in;
        m_report->calculated(in);
        m_lift->calculated(in);
    }
    // Results are applied even on an error, so the marks, the reasons and the error dialog show.
    applyResult(result);
}

void CalculatorWindow::drawCurve(const Outcome& outcome)
{
    if (!m_curve)
        return;
    // The outcome lays out its axes and segments for the picture's inner size.
    const CurveDrawing curve = outcome.curve(m_curve->innerWidth(), m_curve->innerHeight());
    m_curve->clear();
    // A new drawing is never stale, so its lines are black.
    m_curve->setLineColour(kCurve);
    m_curve->drawLines(curve.axes);
    m_curve->drawLines(curve.segments);
}

void CalculatorWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // The window's image unless the dialog chooses the report.
    PrintWhat what = PrintWhat::WindowImage;
    // Nothing is printed when the dialog returns false.
    if (!dialogs().choosePrinter(printer, this, what, m_report->ready()))
        return;
    // The report prints only while it is ready and the last calculation holds; when it does not
    // hold, nothing is printed.
    if (what == PrintWhat::Report && m_report->ready()) {
        if (lastCalculationHolds())
            paint_report(m_report->report(), printer);
    } else
        printTo(printer);
}

QImage CalculatorWindow::printedImage() const
{
    // The whole client, scrolled or not, as a lossless image at three times
    // the screen's resolution: sharp on paper, and a small file where
    // printing goes to a PDF. The reasons' strip, if shown, lies below it at
    // the client's width.
    std::unique_ptr<QLabel> reasons;
    int below = 0;
    if (m_reasons && !m_reasons->isHidden()) {
        // The copy is laid out at the client's width, not the window's, and is deleted when the
        // image is done.
        reasons.reset(makeReasons(nullptr, m_reasons->font()));
        reasons->setText(m_reasons->text());
        below = reasons->heightForWidth(m_client->width());
        reasons->resize(m_client->width(), below);
    }
    constexpr int kSharpness = 3;
    // Device pixels at three times the logical size: a client of 600 by 400 with a strip 50 high
    // gives an image of 1800 by 1350.
    QImage image(QSize(m_client->width(), m_client->height() + below) * kSharpness,
                 QImage::Format_RGB32);
    // With the device pixel ratio set, the widgets paint in logical units and come out sharp.
    image.setDevicePixelRatio(kSharpness);
    image.fill(palette().color(QPalette::Window));
    {
        QPainter onImage(&image);
        // The client paints its own background and all children, including the cut and stale
        // marks.
        m_client->render(&onImage, QPoint(), QRegion(),
                         QWidget::DrawWindowBackground | QWidget::DrawChildren);
        if (reasons)
            reasons->render(&onImage, QPoint(0, m_client->height()));
    }
    return image;
}

bool CalculatorWindow::printTo(QPrinter& printer)
{
    QPainter painter;
    // False when the printer cannot be painted on.
    if (!painter.begin(&printer))
        return false;
    // The whole viewport is taken as the page.
    paintPage(painter, painter.viewport());
    return painter.end();
}

void CalculatorWindow::paintPage(QPainter& painter, const QRect& page) const
{
    const QImage image = printedImage();
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The note stands under the image, in the window's font at the image's scale.
    const bool stale = showsStale();
    // The image's logical size, which the scale is worked out from.
    const QSizeF window = image.deviceIndependentSize();
    // Two lines of the window's font are kept for the stale note.
    const double noteHeight = stale ? 2.0 * QFontMetricsF(font()).height() : 0.0;
    // One scale fits both the width and the height with the note: a 4800 by 6000 page and a 600 by
    // 450 image with no note give min(8, 13.3) = 8, an image of 4800 by 3600.
    const double scale = std::min(double(page.width()) / window.width(),
                                  double(page.height()) / (window.height() + noteHeight));
    const QSizeF target = window * scale;
    // Image and note are centred together: in that example the image starts 1200 from the page's
    // top.
    const QRectF placed(page.x() + (page.width() - target.width()) / 2,
                        page.y() + (page.height() - target.height() - noteHeight * scale) / 2,
                        target.width(), target.height());
    painter.drawImage(placed, image);
    if (!stale)
        return;
    painter.save();
    // The note is drawn in logical units, directly under the image at the image's scale.
    painter.translate(placed.left(), placed.bottom());
    painter.scale(scale, scale);
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, 0, window.width(), noteHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     staleNote());
    painter.restore();
}

bool CalculatorWindow::showsStale() const
{
    // Stale when the curve or any result box is.
    return m_curveStale || std::any_of(m_boxes.begin(), m_boxes.end(),
                                       [](const ResultBox& box) { return box.stale; });
}

bool CalculatorWindow::lastCalculationHolds()
{
    // Without an error-free calculation there is nothing to hold.
    if (!m_lastGood)
        return false;
    // Unchanged read inputs hold without asking.
    if (sameReadInputs(*m_lastGood, input()))
        return true;
    switch (dialogs().askStale(this, windowTitle(),
                               QStringLiteral("输入已改动，与上次计算时不同。\n"
                                              "重新计算，还是使用上次计算的结果？"))) {
    case Dialogs::StaleChoice::Recalculate:
        calculate();
        // After recalculating, it holds only if the run was error-free, since a failed run leaves
        // the former inputs as the last good ones.
        return m_lastGood && sameReadInputs(*m_lastGood, input());
    case Dialogs::StaleChoice::UseLast:
        // The user accepts the last results for the changed inputs.
        return true;
    case Dialogs::StaleChoice::Cancel:
        break;
    }
    return false;
}

// Closing goes through closeEvent, and the window is then deleted.
void CalculatorWindow::goBack() { close(); }

void CalculatorWindow::showMenu()
{
    // A new menu each time, deleted when it closes.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("backgroundMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions(actions());
    const QWidget* at = focusWidget() ? focusWidget() : m_client;
    // The menu opens under the bottom-left corner of the focused control, or of the client when
    // nothing has the focus.
    menu->popup(at->mapToGlobal(QPoint(0, at->height())));
}

void CalculatorWindow::closeEvent(QCloseEvent* event)
{
    // Closing is never refused; the main window comes back in every case.
    emit closed();
    // The event is accepted after the closed signal, so the window always closes.
    event->accept();
}

} // namespace varnock::ui
