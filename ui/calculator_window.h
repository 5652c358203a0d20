#pragma once
// The frame every calculator window shares: fixed size, title and close box
// only, its own icon, centred when shown; calculate, print and return roles;
// closing by any means shows the main window again (through closed()), and
// the window is destroyed so the next opening starts from the defaults. The
// controls lie on client(); a window that does not fit the screen scrolls it.
//
// A window lays out the fields of its check's description: the captions,
// unit labels, default texts and lists come from the description, the window
// gives only places and sizes. Calculating reads every field and option
// button into the check's input, runs the check and maps its result onto the
// result boxes.
#include <string_view>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "core/check.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QPrinter;
class QRadioButton;

namespace varnock::ui {

class InputFileMenu;
class ReportMenu;

class CalculatorWindow : public QWidget {
    Q_OBJECT
public:
    // clientWidth/clientHeight in twips; icon a resource path.
    CalculatorWindow(const Check& check, const char* objectName, int clientWidth, int clientHeight,
                     const QString& icon);

    const Check& check() const { return m_check; }

    // The window's whole client area at its fixed size, which holds every
    // control. On a screen too small for it the window shows it in a scroll
    // area; it is always this that is printed.
    QWidget* client() const { return m_client; }

    // Renders the window's present image (its whole client area), scaled to
    // fit one page and centred, on the given printer. False when nothing
    // could be printed.
    bool printTo(QPrinter& printer);

    // The calculation report of the last calculation that ended without a
    // message, and the context menu that exports or copies it.
    ReportMenu& reportMenu() const { return *m_report; }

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
    void print();
    // Unloads the window; the main window is shown from the close event.
    void goBack();

protected:
    enum class Role { Calculate, Print, Return };
    // Creates one of the three buttons and wires it to its role.
    QPushButton* addButton(Role role, const char* name, const QString& caption, QRect twips,
                           double points);

    // The controls of the description's fields, option buttons and result
    // boxes, named by their object names.
    QLineEdit* addField(QWidget* parent, std::string_view object, QRect twips, double points);
    QComboBox* addListField(QWidget* parent, std::string_view object, QRect twips, double points);
    QRadioButton* addChoice(QWidget* parent, std::string_view object, QRect twips, double points);
    QLineEdit* addResultBox(QWidget* parent, std::string_view object, QRect twips, double points);
    // The caption, or the unit label, of a field or result box.
    QLabel* addCaption(QWidget* parent, const char* name, std::string_view object, QRect twips,
                       double points);
    QLabel* addUnit(QWidget* parent, const char* name, std::string_view object, QRect twips,
                    double points);

    // The control of a field, or the option buttons of a group.
    QWidget* fieldControl(std::string_view object) const;
    const std::vector<QRadioButton*>& choiceButtons(std::string_view option) const;

    // Draws the curve a calculation gave; the result boxes are written by the
    // caller in the same handler, before anything repaints.
    virtual void drawCurve(const Outcome&) {}

    void closeEvent(QCloseEvent* event) override;

private:
    std::size_t fieldIndex(std::string_view object) const;
    void markPartlyRead(std::size_t field, const QString& note);
    void clearMark(std::size_t field);

    const Check& m_check;
    QWidget* m_client = nullptr;
    std::vector<QWidget*> m_fields; // one per field of the description, in its order
    std::vector<std::vector<QRadioButton*>> m_choices;
    std::vector<std::pair<std::string_view, QLineEdit*>> m_boxes;
    std::vector<bool> m_marked;
    ReportMenu* m_report = nullptr;
    InputFileMenu* m_files = nullptr;
};

} // namespace varnock::ui
