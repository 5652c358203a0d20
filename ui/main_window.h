#pragma once
// Form4, the first and last window: every check has a button on a shelf
// and an item in the menu 校核, which open its calculator, one at a time
// (hiding this window until it closes); the menu opens the declaration
// (disabling this window while it is open), and a timer scrolls the
// greeting. Five checks have their places in the window's own layout, which
// also gives their window layout tables; any other check stands on a shelf
// below them, and its window is laid out from its description.
#include <span>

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
    // The start window of these checks, in this order.
    explicit MainWindow(std::span<const Check* const> checks);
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

    // F10, or Alt pressed and released alone: the menu bar's first menu.
    void openMenuBar();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // The steps of construction.
    void keepLookWhileDisabled();
    void addPhoto(QWidget* client);
    // The shelves with their check buttons, and the exit button.
    void addButtons(QWidget* client);
    void addLabels(QWidget* client);
    QMenuBar* addMenus();
    // The timer that scrolls the greeting.
    void startGreeting();

    std::span<const Check* const> m_checks;
    // How far the shelves of checks without a place push the exit button,
    // the labels and the window's bottom down, in twips.
    int m_below = 0;
    QLabel* m_greeting = nullptr;
    int m_greetingLeft = 3360;
    QPointer<CalculatorWindow> m_calculator;
    QPointer<QWidget> m_declaration;
    QPointer<QDialog> m_liftDialog;
    QMenuBar* m_bar = nullptr;
    // Alt is down and no other key was pressed since.
    bool m_altAlone = false;
    // The leaving was agreed to: a later close event asks nothing again.
    bool m_leaving = false;
};

// Form7, the software declaration.
QWidget* createDeclarationWindow();

} // namespace varnock::ui
