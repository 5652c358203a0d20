#pragma once
// The calculator window, the same for every check: it makes the controls of
// its layout table (ui/window_layout.h) with the texts of its check's
// description.
// Fixed size, title and close box only, its own icon, centred when shown;
// calculate, print and return buttons; closing by any means shows the main
// window again (through closed()), and the window is destroyed so the next
// opening starts from the defaults. The controls lie on client(); a window
// that does not fit the screen scrolls it.
//
// Selecting an option button, by a click or from code, shows the field rows
// (caption, field, unit label) and diagrams whose description's use holds
// and hides the others. Calculating reads every field and option button into
// the check's input, runs the check and maps its result onto the result
// boxes, and draws the outcome's curve where the window has a curve picture.
//
// A result box, and the curve, whose inputs no longer match those it was
// computed from is tinted grey (the curve drawn grey) with a tooltip saying
// so, until a calculation writes it again or the inputs are restored. A
// result box whose text runs past its right end shows the text's start, an
// ellipsis and its end (its whole text while it has the focus), and the
// whole text as its tooltip. An input field the calculation took for
// less than its text shows, or whose value is suspicious, is drawn amber with
// a tooltip saying why, and the same reasons stand as lines of text in a
// strip below the client area until a calculation without them; the strip
// is printed with the window.
#include <optional>
#include <string_view>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "core/check.h"
#include "ui/window_layout.h"

class QFontMetrics;
class QImage;
class QPainter;
class QLabel;
class QLineEdit;
class QPrinter;
class QRadioButton;

namespace varnock::ui {

class CurvePicture;

// A text in a width: whole where it fits, else its start, "…" and its end,
// the end being an exponent ("1.81405…E+16") or the last two digits, and
// what follows either.
QString shortenedText(const QString& text, const QFontMetrics& metrics, int width);
class InputFileMenu;
class LiftMenu;
class ReportMenu;

class CalculatorWindow : public QWidget {
    Q_OBJECT
public:
    CalculatorWindow(const Check& check, const WindowLayout& layout);
    // The window of the check, as the main window opens it.
    explicit CalculatorWindow(const Check& check);

    const Check& check() const { return m_check; }

    // A control of the layout by its object name.
    QWidget* control(std::string_view object) const;

    // The window's whole client area at its fixed size, which holds every
    // control. On a screen too small for it the window shows it in a scroll
    // area; it is always this that is printed.
    QWidget* client() const { return m_client; }

    // Renders the window's present image (its whole client area), scaled to
    // fit one page and centred, on the given printer. False when nothing
    // could be printed.
    bool printTo(QPrinter& printer);
    // The image printTo puts on the page, at three times the screen's resolution.
    QImage printedImage() const;
    // The page printTo prints, on a painter's page rectangle.
    void paintPage(QPainter& painter, const QRect& page) const;
    // Whether any result box or the curve shows a result of other inputs.
    bool showsStale() const;

    // Before the last calculation that ended without a message is used (its
    // report, a lift item): true where it is that of the inputs shown;
    // otherwise asks whether to calculate again (true when that ends
    // without a message), use it all the same (true) or cancel (false).
    bool lastCalculationHolds();

    // The calculation report of the last calculation that ended without a
    // message, and the context menu that exports or copies it.
    ReportMenu& reportMenu() const { return *m_report; }
    // "加入汇总计算书…": the same calculation as an item of the open lift.
    LiftMenu& liftMenu() const { return *m_lift; }

    // Every field's text as typed and every group's selected option button.
    CheckInput input() const;
    // Puts an input into the window: the option buttons are selected as
    // clicks select them, group by group (a button the window hides cannot
    // be clicked and stays as it is), then every field gets its text. The
    // result boxes keep what they show.
    void setInput(const CheckInput& input);
    // Writes the result boxes in order (text, then colour), marks the fields
    // that were read by less than their text shows, then shows any
    // input-error message and puts the focus on the field it is about.
    void applyResult(const CheckResult& result);

signals:
    void closed();

public slots:
    void calculate();
    // Print procedure: the printer dialog; Cancel or any failure ends silently.
    // The window's image is printed as it looks, with the note that results
    // are out of date under it while any is.
    void print();
    // Unloads the window; the main window is shown from the close event.
    void goBack();
    // The background's menu, under the focused control: Shift+F10 and the
    // Menu key open it as a right click on the background does.
    void showMenu();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Makes the control of a row, with the description's texts.
    QWidget* make(const Control& row);
    // Adds a control to those shown only while its use holds, when that
    // depends on the options.
    QWidget* shownUnder(QWidget* w, const Use& use);
    // A row's control by its kind. Those that take their texts from a group,
    // box or diagram give nullptr when the check has none of that name.
    QWidget* makeGroup(QWidget* parent, const Control& row, QRect place);
    QWidget* makeFieldLabel(QWidget* parent, const Control& row, QRect place);
    QWidget* makeField(QWidget* parent, const Control& row, QRect place);
    QRadioButton* makeChoice(QWidget* parent, const Control& row, QRect place);
    QWidget* makeBox(QWidget* parent, const Control& row, QRect place);
    QWidget* makeDiagram(QWidget* parent, const Control& row, QRect place);
    QWidget* makeCurve(QWidget* parent, const Control& row, QRect place);
    // The calculate, print or return button.
    QWidget* makeCommand(QWidget* parent, const Control& row, QRect place);
    QWidget* makeNote(QWidget* parent, const Control& row, QRect place);
    QWidget* makeLine(QWidget* parent, const Control& row);
    // The option buttons' selection, group by group: the first selected
    // button, or the first item when none is.
    std::vector<int> selected() const;
    // Shows the field rows and diagrams whose use holds under the selected
    // options and hides the others.
    void followChoices();
    // Moves the controls to their places in the layout as the options stand.
    void closeUp(const WindowLayout& shown);
    // The description's rules, after item `item` of group `group` was chosen.
    void followRules(std::size_t group, int item);
    void setTabOrder();
    // Draws the outcome's curve on the layout's curve picture, if it has one.
    void drawCurve(const Outcome& outcome);
    std::size_t fieldIndex(std::string_view object) const;
    std::size_t boxIndex(std::string_view object) const;
    // Amber with the tooltip: the field was partly read or its value is
    // suspicious (the calculation took it all the same).
    void markField(std::size_t field, const QString& note);
    void clearMark(std::size_t field);
    // The reasons' strip below the client area, shown with these lines or
    // hidden without any; the window grows or shrinks by its height.
    void showReasons(const QStringList& lines);
    // Marks each result box and the curve whose inputs differ from the present ones.
    void followInputs();
    // Whether two inputs differ in what a calculation reads.
    bool sameReadInputs(const CheckInput& a, const CheckInput& b) const;
    // A result box's background, cut mark and tooltip, from its state and text.
    void showBoxState(std::size_t box);

    const Check& m_check;
    const WindowLayout& m_layout;
    QWidget* m_client = nullptr;
    std::vector<std::pair<std::string_view, QWidget*>> m_controls; // as the layout makes them
    std::vector<QRect> m_madeAt; // their places as made, where the layout closes up
    // The controls shown only under some choices, with the use that shows them.
    std::vector<std::pair<QWidget*, Use>> m_conditional;
    CurvePicture* m_curve = nullptr;
    std::vector<QWidget*> m_fields; // one per field of the description, in its order
    std::vector<std::vector<QRadioButton*>> m_choices;
    // One per result box of the description, in its order.
    struct ResultBox {
        QLineEdit* edit = nullptr;
        QWidget* cutMark = nullptr;
        QWidget* staleMark = nullptr;   // made when the box is first stale
        std::optional<CheckInput> from; // the input it was last written from
        bool stale = false;
    };
    std::vector<ResultBox> m_boxes;
    std::optional<CheckInput> m_curveFrom;
    bool m_curveStale = false;
    std::optional<CheckInput> m_lastGood; // of the last calculation without a message
    std::vector<bool> m_marked;
    QLabel* m_reasons = nullptr; // made when there first are reasons
    ReportMenu* m_report = nullptr;
    InputFileMenu* m_files = nullptr;
    LiftMenu* m_lift = nullptr;
};

} // namespace varnock::ui
