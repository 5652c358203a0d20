#pragma once
// Form4, the first and last window: buttons and menu items open one
// calculator at a time (hiding this window until it closes), the menu opens
// the declaration (disabling this window while it is open), and a timer
// scrolls the greeting.
#include <QMainWindow>
#include <QPointer>

#include "ui/calculator_window.h"

class QLabel;
class QTimer;

namespace varnock::ui {

enum class Calculator { Lug, Weld, Spreader, Deflection, Bolt };

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // The open calculator or declaration, if any.
    CalculatorWindow* calculator() const { return m_calculator; }
    QWidget* declaration() const { return m_declaration; }

    // Left edge of the greeting, in twips.
    int greetingLeft() const { return m_greetingLeft; }

public slots:
    void openCalculator(varnock::ui::Calculator which);
    void confirmExit();
    void showDeclaration();
    // One step of the greeting's scroll.
    void scrollGreeting();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_greeting = nullptr;
    int m_greetingLeft = 3360;
    QPointer<CalculatorWindow> m_calculator;
    QPointer<QWidget> m_declaration;
};

// Form7, the software declaration.
QWidget* createDeclarationWindow();

} // namespace varnock::ui
