#pragma once
// Form4, the first and last window: a slot per check, a button and a menu
// item, opens the check's calculator, one at a time (hiding this window until
// it closes); the menu opens the declaration (disabling this window while it
// is open), and a timer scrolls the greeting. The slots are the one place
// that gives a check its window layout.
#include <QDialog>
#include <QMainWindow>
#include <QPointer>

#include "ui/calculator_window.h"

class QLabel;
class QMenuBar;
class QTimer;

namespace varnock::ui {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // The open calculator or declaration, if any.
    CalculatorWindow* calculator() const { return m_calculator; }
    QWidget* declaration() const { return m_declaration; }
    // The open "汇总计算书" dialog, if any.
    QDialog* liftDialog() const { return m_liftDialog; }

    // Left edge of the greeting, in twips.
    int greetingLeft() const { return m_greetingLeft; }

public slots:
    void openCalculator(const varnock::Check& check);
    void confirmExit();
    void showDeclaration();
    // "汇总计算书…": the open lift's dialog, modal to this window.
    void showLift();
    // One step of the greeting's scroll.
    void scrollGreeting();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The steps of construction.
    void keepLookWhileDisabled();
    void addPhoto(QWidget* client);
    // The frames with their check buttons, and the exit button.
    void addButtons(QWidget* client);
    void addLabels(QWidget* client);
    QMenuBar* addMenus();
    // The timer that scrolls the greeting.
    void startGreeting();

    QLabel* m_greeting = nullptr;
    int m_greetingLeft = 3360;
    QPointer<CalculatorWindow> m_calculator;
    QPointer<QWidget> m_declaration;
    QPointer<QDialog> m_liftDialog;
    // The leaving was agreed to: a later close event asks nothing again.
    bool m_leaving = false;
};

// Form7, the software declaration.
QWidget* createDeclarationWindow();

} // namespace varnock::ui
