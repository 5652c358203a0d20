#pragma once
// "汇总计算书…": the program's open lift in a dialog. A table of its items
// with name, check, verdict and utilisation; rename, duplicate, reorder and
// remove; items from saved input files; the header lines; the lift file
// made new, opened and saved; the lift's report exported; and an item opened
// in its calculator.
#include <QDialog>

#include "core/lift_report.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace varnock::ui {

class LiftDialog : public QDialog {
    Q_OBJECT
public:
    explicit LiftDialog(QWidget* parent);

    QTableWidget* table() const { return m_table; }
    // The selected item's row, or -1.
    int selected() const;
    void select(int row);

signals:
    // "在窗口中打开": the dialog has closed; the item is to be put into its
    // calculator.
    void openInWindow(const varnock::LiftItem& item);

public slots:
    void rename();
    void duplicate();
    void moveUp();
    void moveDown();
    void remove();
    // Every row of a saved input file becomes an item.
    void addFromInputFile();
    void newLift();
    void openFile();
    void save();
    void saveAs();
    void exportPdf();
    void exportWord();
    void openItem();

private:
    QPushButton* addButton(const char* name, const QString& caption, void (LiftDialog::*slot)());
    // The table, the header fields and the file's line from the open lift,
    // with the row selected.
    void refresh(int row);
    // The file's name, and whether the lift changed since.
    void showFile();
    // The lift changed: marked unsaved, shown again.
    void changed(int row);
    void followSelection();
    void moveBy(int step);
    enum class Format { Pdf, Word };
    void exportAs(Format format);

    QTableWidget* m_table;
    std::vector<QLineEdit*> m_header;
    QLabel* m_file;
    std::vector<QPushButton*> m_itemButtons; // need a selected item
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_exportPdf = nullptr;
    QPushButton* m_exportWord = nullptr;
};

} // namespace varnock::ui
