#pragma once
// The frame every calculator window shares: fixed size, title and close box
// only, its own icon, centred when shown; calculate, print and return roles;
// closing by any means shows the main window again (through closed()), and
// the window is destroyed so the next opening starts from the defaults.
#include <QPointer>
#include <QWidget>

#include "core/outcome.h"

class QPushButton;
class QPrinter;

namespace varnock::ui {

class CalculatorWindow : public QWidget {
    Q_OBJECT
public:
    // clientWidth/clientHeight in twips; icon a resource path.
    CalculatorWindow(const char* objectName, const QString& caption, int clientWidth,
                     int clientHeight, const QString& icon);

    // Renders the window's present image, scaled to fit one page and centred,
    // on the given printer. False when nothing could be printed.
    bool printTo(QPrinter& printer);

    // The text of a field (text box, or a combo box's edit part), as typed.
    std::string fieldText(const char* name) const;
    // Writes the result boxes in order (text, then colour), then shows any
    // input-error message.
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
    virtual CheckResult runCheck() = 0;

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_centred = false;
};

} // namespace varnock::ui
