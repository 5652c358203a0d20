#pragma once
// A calculator's inputs saved to a file and opened again: "保存输入…" and
// "打开输入…" in the window's context menu. The file is the CSV batch that
// varnock-cli CHECK --csv reads, so a saved case runs there unchanged, and a
// row a spreadsheet added opens in the window.
#include <QObject>

class QAction;

namespace varnock::ui {

class CalculatorWindow;

class InputFileMenu : public QObject {
    Q_OBJECT
public:
    explicit InputFileMenu(CalculatorWindow* window);

    QAction* saveAction() const { return m_save; }
    QAction* openAction() const { return m_open; }

public slots:
    // Asks for a file name and writes the inputs as they stand.
    void save();
    // Asks for a file, reads it as this window's check, asks which row when
    // it holds several, and puts that row into the fields and option
    // buttons; a file that cannot be read leaves the window as it was.
    void open();

private:
    CalculatorWindow* m_window;
    QAction* m_save;
    QAction* m_open;
};

} // namespace varnock::ui
