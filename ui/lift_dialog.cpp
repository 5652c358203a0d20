/*
 * Shows the program's shared open lift, reached through openLift(), as a dialog and edits it in
 * place, so the lift rather than the widgets holds the data. Item slots change openLift() first
 * and then call changed() or refresh(), which rebuilds the header fields, the table (from
 * make_lift_report), the file line and the buttons' enabled state from the lift. Table rows are
 * used as indices into the lift's items throughout. Three helpers set how the dialog behaves:
 * KeepColours keeps verdict colours on the selected row, EnterClicks makes Enter click a focused
 * button, and FocusRing draws a frame round the focused control.
 */
#include "ui/lift_dialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "core/program.h"
#include "report/report_pdf.h"
#include "report/report_word.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/open_lift.h"

namespace varnock::ui {

namespace {

// Built once at static initialisation and shared by the open and save dialogs.
const QString kLiftFilter = ui_text(program::kLiftFilter);

// Runs a modal file dialog filtered to lift files and returns the first chosen path, or an empty
// string when it is cancelled or nothing is chosen; each caller treats an empty string as doing
// nothing.
QString liftFileName(QWidget* parent, const QString& title, const QString& suggested,
                     QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, title, suggested, kLiftFilter);
    dialog.setAcceptMode(mode);
    // Saving adds .json when the typed name has no suffix; opening accepts only a file that
    // exists.
    if (mode == QFileDialog::AcceptSave)
        dialog.setDefaultSuffix(QStringLiteral("json"));
    else
        dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// The whole file, at most one byte past `limit`, or why not.
QString readFile(const QString& path, std::size_t limit, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ui_text(program::kCannotRead).arg(path, file.errorString());
    // Reading limit + 1 bytes bounds the memory a huge file can take, while a file longer than
    // limit can still be told apart from one exactly at it.
    bytes = file.read(qint64(limit) + 1);
    return {};
}

// A view over the array's own bytes, with no copy: it is valid only while bytes lives unchanged,
// as in both callers, where bytes is a local that outlasts the parse.
std::string_view view(const QByteArray& bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

// The header lines in the order the dialog shows them.
std::string LiftHeader::*const kHeaderLines[] = {&LiftHeader::project, &LiftHeader::lift,
                                                 &LiftHeader::designer, &LiftHeader::checker,
                                                 &LiftHeader::approver};
// Parallel to kHeaderLines and to program::kReportHeaderCaptions, which the constructor indexes by
// the same i, so all three must keep one length and order; these names become the fields' object
// names.
const char* const kHeaderNames[] = {"project", "lift", "designer", "checker", "approver"};

// A cell's text on one line, as varnock-cli lift writes its table.
QString oneLine(const std::string& text)
{
    // Newline, carriage return and tab each become a space, so "a\nb" shows as "a b"; with word
    // wrap off, the table draws each cell on a single line.
    QString line = QString::fromStdString(text);
    for (QChar& c : line)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return line;
}

// Column indices of the four-column table; refresh fills its texts[] in this order.
enum Column { Name, Title, Conclusion, Utilisation };

// A selected row keeps its verdict's colour: the selection is drawn light,
// and a cell with a colour of its own keeps it over the selection.
class KeepColours : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Only cells given a foreground brush, the coloured Conclusion cells from refresh, take that
    // colour as their highlighted text; for the other cells ForegroundRole is empty, canConvert
    // fails and the table palette's black HighlightedText stays.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant colour = index.data(Qt::ForegroundRole);
        if (colour.canConvert<QBrush>())
            option->palette.setBrush(QPalette::HighlightedText, colour.value<QBrush>());
    }
};

// Enter on a focused button presses it, as in the calculator windows; Enter
// elsewhere presses nothing.
class EnterClicks : public QObject {
public:
    using QObject::QObject;

protected:
    // The cast to QPushButton below holds because the constructor installs this filter on push
    // buttons alone.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Auto-repeated presses are consumed but click nothing, so holding Enter down gives a
        // single click.
        if (!key->isAutoRepeat())
            static_cast<QPushButton*>(watched)->click();
        // Returning true stops the press here, so the dialog never sees it and no other button is
        // pressed through it.
        return true;
    }
};

// A frame two pixels wide round the control that has the focus, in a dark
// blue that stands out from the light grey of buttons and the white of
// fields and the table alike; the style's own ring is faint.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* dialog) : QWidget(dialog), m_dialog(dialog)
    {
        setObjectName(QStringLiteral("focusRing"));
        // Mouse events pass through to the control underneath, so the ring never takes a click.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
        // qApp reports every focus change in the program, and follow drops those outside this
        // dialog; with this as the context object, the connection ends when the ring is destroyed.
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { follow(now); });
    }

    static constexpr int kWidth = 2;
    static inline const QColor kColour{0, 0, 160};

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect r = rect();
        // Four strips kWidth thick along the edges; rect().bottom() is height - 1, so for a height
        // of 30 the bottom strip starts at 29 - 2 + 1 = 28 and covers rows 28 and 29, inside the
        // widget; the right strip works the same way.
        painter.fillRect(r.x(), r.y(), r.width(), kWidth, kColour);
        painter.fillRect(r.x(), r.bottom() - kWidth + 1, r.width(), kWidth, kColour);
        painter.fillRect(r.x(), r.y(), kWidth, r.height(), kColour);
        painter.fillRect(r.right() - kWidth + 1, r.y(), kWidth, r.height(), kColour);
    }

private:
    void follow(QWidget* now)
    {
        // The ring is hidden when focus is gone, is in another window, or is on the ring itself,
        // so it only ever frames controls of this dialog.
        if (!now || now->window() != m_dialog || now == this) {
            hide();
            return;
        }
        // Over the control, as its last child, so nothing of it covers the ring.
        setParent(now);
        // The geometry is in the new parent's coordinates, so the ring covers the control's whole
        // rect and moves with it.
        setGeometry(now->rect());
        show();
        raise();
    }

    // The dialog is stored because, after the first focus change, parentWidget() is the focused
    // control, not the dialog.
    QWidget* m_dialog;
};

} // namespace

// Starts at suggested and adds .json to a name without a suffix, as liftFileName does for saving.
QString Dialogs::saveLiftFileName(QWidget* parent, const QString& suggested)
{
    return liftFileName(parent, ui_text(program::kLiftSaveTitle), suggested,
                        QFileDialog::AcceptSave);
}

QString Dialogs::openLiftFileName(QWidget* parent)
{
    return liftFileName(parent, ui_text(program::kLiftOpenTitle), QString(),
                        QFileDialog::AcceptOpen);
}

LiftDialog::LiftDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("liftDialog"));
    setWindowTitle(kLiftTitle);
    setFont(dialogFont(10.5));

    auto* header = new QGroupBox(ui_text(program::kLiftHeaderFrame), this);
    auto* form = new QFormLayout(header);
    for (std::size_t i = 0; i < std::size(kHeaderLines); ++i) {
        auto* edit = new QLineEdit(header);
        edit->setObjectName(QString::fromLatin1(kHeaderNames[i]));
        form->addRow(ui_text(program::kReportHeaderCaptions[i]), edit);
        // textEdited fires only on the user's typing, not on setText, so refresh filling the
        // fields writes nothing back and marks nothing changed; each edit stores through the
        // member pointer and updates only the file line, leaving the table as it is.
        connect(edit, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            openLift().lift.header.*kHeaderLines[i] = text.toStdString();
            openLift().changed = true;
            showFile();
        });
        m_header.push_back(edit);
    }

    // Four columns, one per Column value; the headers come from program::kLiftColumns.
    m_table = new QTableWidget(0, 4, this);
    m_table->setObjectName(QStringLiteral("liftItems"));
    QStringList columns;
    for (const std::string_view column : program::kLiftColumns)
        columns << ui_text(column);
    m_table->setHorizontalHeaderLabels(columns);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are read-only; renaming goes through the Rename button and askText.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control; the arrow keys move in it.
    m_table->setTabKeyNavigation(false);
    m_table->setItemDelegate(new KeepColours(m_table));
    // The same light highlight in the Active and Inactive groups makes the selected row look alike
    // whether or not the table has focus; black text keeps uncoloured cells readable on it.
    QPalette selection = m_table->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        selection.setColor(group, QPalette::Highlight, QColor(204, 228, 247));
        selection.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    m_table->setPalette(selection);
    m_table->setWordWrap(false);
    // Conclusion takes the spare width; refresh fits the other columns to their contents.
    m_table->horizontalHeader()->setSectionResizeMode(Conclusion, QHeaderView::Stretch);
    // Wide enough for an input-error message beside the other columns.
    m_table->setMinimumSize(940, 280);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &LiftDialog::followSelection);

    auto* side = new QVBoxLayout;
    // m_itemButtons ends up as rename, duplicate, remove and open item, in that order, and the
    // indices 0 to 3 below rely on it; Up and Down are kept apart because their enabling depends
    // on the row's position.
    m_itemButtons = {
        addButton("liftRename", ui_text(program::kLiftRename), &LiftDialog::rename),
        addButton("liftDuplicate", ui_text(program::kLiftDuplicate), &LiftDialog::duplicate)};
    m_up = addButton("liftUp", ui_text(program::kLiftUp), &LiftDialog::moveUp);
    m_down = addButton("liftDown", ui_text(program::kLiftDown), &LiftDialog::moveDown);
    m_itemButtons.push_back(
        addButton("liftRemove", ui_text(program::kLiftRemove), &LiftDialog::remove));
    QPushButton* fromFile = addButton("liftAddFromFile", ui_text(program::kLiftAddFromFile),
                                      &LiftDialog::addFromInputFile);
    m_itemButtons.push_back(
        addButton("liftOpenItem", ui_text(program::kLiftOpenItem), &LiftDialog::openItem));
    for (QPushButton* b : {m_itemButtons[0], m_itemButtons[1], m_up, m_down, m_itemButtons[2]})
        side->addWidget(b);
    // Adding from a file needs no selection, so it sits apart from the per-item buttons.
    side->addSpacing(12);
    side->addWidget(fromFile);
    side->addWidget(m_itemButtons[3]);
    side->addStretch();

    auto* middle = new QHBoxLayout;
    middle->addWidget(m_table, 1);
    middle->addLayout(side);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(addButton("liftNew", ui_text(program::kLiftNew), &LiftDialog::newLift));
    bottom->addWidget(addButton("liftOpen", ui_text(program::kLiftOpen), &LiftDialog::openFile));
    bottom->addWidget(addButton("liftSave", ui_text(program::kLiftSave), &LiftDialog::save));
    bottom->addWidget(addButton("liftSaveAs", ui_text(program::kLiftSaveAs), &LiftDialog::saveAs));
    bottom->addSpacing(12);
    m_exportPdf =
        addButton("liftExportPdf", ui_text(program::kLiftExportPdf), &LiftDialog::exportPdf);
    m_exportWord =
        addButton("liftExportWord", ui_text(program::kLiftExportWord), &LiftDialog::exportWord);
    bottom->addWidget(m_exportPdf);
    bottom->addWidget(m_exportWord);
    bottom->addStretch();
    // Close is made here rather than by addButton because it goes to reject, not to a LiftDialog
    // slot.
    QPushButton* close = new QPushButton(ui_text(program::kLiftClose), this);
    close->setObjectName(QStringLiteral("liftClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(close);

    m_file = new QLabel(this);
    m_file->setObjectName(QStringLiteral("liftFile"));
    m_file->setTextFormat(Qt::PlainText);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(middle, 1);
    layout->addWidget(m_file);
    layout->addLayout(bottom);

    // Installed on every push button that exists at this point, Close included; a button made
    // after this line would not get Enter-to-click.
    auto* enter = new EnterClicks(this);
    for (QPushButton* button : findChildren<QPushButton*>())
        button->installEventFilter(enter);
    // Owned by the dialog at first; it reparents itself to whichever control takes focus.
    new FocusRing(this);

    // Starts with the first item selected, or with none for an empty lift.
    refresh(openLift().lift.items.empty() ? -1 : 0);
}

QPushButton* LiftDialog::addButton(const char* name, const QString& caption,
                                   void (LiftDialog::*slot)())
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    // Enter in a header field is no click on a button.
    button->setAutoDefault(false);
    // The style's own margin leaves a closing "…" touching the edge.
    button->setMinimumWidth(button->sizeHint().width() + 16);
    connect(button, &QPushButton::clicked, this, slot);
    return button;
}

int LiftDialog::selected() const
{
    // With SingleSelection and SelectRows, all selected cells share one row, so the first cell's
    // row is the selected row.
    const QList<QTableWidgetItem*> items = m_table->selectedItems();
    return items.isEmpty() ? -1 : items.constFirst()->row();
}

void LiftDialog::select(int row)
{
    // Any row outside the table, -1 included, clears the selection.
    if (row >= 0 && row < m_table->rowCount())
        m_table->selectRow(row);
    else
        m_table->clearSelection();
    // Called directly because refresh calls select while its QSignalBlocker is holding back
    // itemSelectionChanged.
    followSelection();
}

void LiftDialog::refresh(int row)
{
    const OpenLift& open = openLift();
    // setText runs only where the text differs, because it also resets a field's cursor and undo
    // history.
    for (std::size_t i = 0; i < m_header.size(); ++i)
        if (m_header[i]->text().toStdString() != open.lift.header.*kHeaderLines[i])
            m_header[i]->setText(QString::fromStdString(open.lift.header.*kHeaderLines[i]));

    // The table shows no date, so an empty one is passed; exportAs makes its own report with
    // today's date.
    const LiftReport report = make_lift_report(open.lift.items, open.lift.header, {});
    // Silences itemSelectionChanged while the rows are rebuilt, until refresh returns.
    const QSignalBlocker quiet(m_table);
    // Rows are rebuilt from scratch each time. Every slot uses a table row as an index into
    // lift.items, which relies on the report having one row per item, in item order.
    m_table->setRowCount(int(report.rows.size()));
    for (std::size_t k = 0; k < report.rows.size(); ++k) {
        const LiftRow& r = report.rows[k];
        const QString texts[] = {oneLine(r.name), ui_text(r.check_title), oneLine(r.conclusion),
                                 QString::fromStdString(r.summary.utilisation)};
        for (int c = 0; c < 4; ++c) {
            auto* cell = new QTableWidgetItem(texts[c]);
            cell->setToolTip(texts[c]);
            // Only the Conclusion cell is coloured: red for an input error, which takes precedence
            // over the verdict's colour, and no colour when the row has neither.
            if (c == Conclusion && (r.input_error || r.colour))
                cell->setForeground(qt_colour(r.input_error ? Colour::Red : *r.colour));
            m_table->setItem(int(k), c, cell);
        }
    }
    m_table->resizeColumnToContents(Name);
    m_table->resizeColumnToContents(Title);
    m_table->resizeColumnToContents(Utilisation);

    showFile();
    // An empty lift has nothing to export; exportAs checks the same.
    m_exportPdf->setEnabled(!open.lift.items.empty());
    m_exportWord->setEnabled(!open.lift.items.empty());
    select(row);
}

void LiftDialog::showFile()
{
    const OpenLift& open = openLift();
    const QString file =
        open.path.isEmpty() ? ui_text(program::kLiftNotSaved) : QFileInfo(open.path).fileName();
    m_file->setText(ui_text(program::kLiftFileLabel) + file +
                    (open.changed ? ui_text(program::kLiftChanged) : QString()));
}

void LiftDialog::changed(int row)
{
    // The flag is set before refresh so that the showFile call inside refresh already shows the
    // changed mark.
    openLift().changed = true;
    refresh(row);
}

void LiftDialog::followSelection()
{
    const int row = selected();
    for (QPushButton* b : m_itemButtons)
        b->setEnabled(row >= 0);
    m_up->setEnabled(row > 0);
    // With three rows and row 2 selected, Down is off because 2 + 1 < 3 fails; Up is off only on
    // row 0 or with no selection.
    m_down->setEnabled(row >= 0 && row + 1 < m_table->rowCount());
}

void LiftDialog::rename()
{
    const int row = selected();
    if (row < 0)
        return;
    std::vector<LiftItem>& items = openLift().lift.items;
    const QString old = QString::fromStdString(items[std::size_t(row)].name);
    const QString name = dialogs().askText(this, ui_text(program::kLiftRenameTitle),
                                           ui_text(program::kLiftNameLabel), old);
    // An empty answer, or the old name, changes nothing.
    if (name.isEmpty() || name == old)
        return;
    // A name that an item already has is refused with a warning, and the lift is left as it was.
    if (io::item_index(openLift().lift, name.toStdString()) >= 0) {
        dialogs().warning(this, kLiftTitle, ui_text(program::kLiftNameTaken).arg(name));
        return;
    }
    items[std::size_t(row)].name = name.toStdString();
    changed(row);
}

void LiftDialog::duplicate()
{
    const int row = selected();
    if (row < 0)
        return;
    io::Lift& lift = openLift().lift;
    // The item is copied by value before insert, which may reallocate the vector and would leave a
    // reference into it dangling.
    LiftItem copy = lift.items[std::size_t(row)];
    // The copy is named by whatever free_item_name returns for the source's name plus the copy
    // suffix; it goes right after its source and becomes the selection.
    copy.name = io::free_item_name(lift, copy.name + std::string(program::kLiftCopySuffix));
    lift.items.insert(lift.items.begin() + row + 1, std::move(copy));
    changed(row + 1);
}

void LiftDialog::moveUp() { moveBy(-1); }

void LiftDialog::moveDown() { moveBy(1); }

void LiftDialog::moveBy(int step)
{
    const int row = selected();
    std::vector<LiftItem>& items = openLift().lift.items;
    const int to = row + step;
    // Moving row 0 up gives to = -1, and moving the last row down gives to = size; both are
    // ignored, as is a missing selection.
    if (row < 0 || to < 0 || to >= int(items.size()))
        return;
    std::swap(items[std::size_t(row)], items[std::size_t(to)]);
    // The selection follows the moved item.
    changed(to);
}

void LiftDialog::remove()
{
    const int row = selected();
    if (row < 0)
        return;
    std::vector<LiftItem>& items = openLift().lift.items;
    const QString name = QString::fromStdString(items[std::size_t(row)].name);
    if (!dialogs().question(this, kLiftTitle, ui_text(program::kLiftRemoveQuestion).arg(name)))
        return;
    items.erase(items.begin() + row);
    // Selects the item that moved into the removed row, or the new last one: removing row 2 of
    // three selects min(2, 1) = 1, and removing the only item gives min(0, -1) = -1, which clears
    // the selection.
    changed(std::min(row, int(items.size()) - 1));
}

void LiftDialog::addFromInputFile()
{
    // The open-input dialog's title, reused for both warnings below.
    const QString title = ui_text(program::kOpenInputTitle);
    const QString path = dialogs().openInputFileName(this);
    if (path.isEmpty())
        return;
    QByteArray bytes;
    if (const QString error = readFile(path, io::kInputFileLimit, bytes); !error.isEmpty()) {
        dialogs().warning(this, title, error);
        return;
    }
    const io::AnyInputFile read = io::read_any_input_file(view(bytes));
    // A failed parse leaves check empty, with its reason in file.error.
    if (!read.check) {
        dialogs().warning(this, title, QString::fromStdString(read.file.error));
        return;
    }
    io::Lift& lift = openLift().lift;
    // The old item count is the index of the first added item, which then becomes the selection;
    // if nothing was added, it lies past the end and select clears the selection.
    const int first = int(lift.items.size());
    io::add_input_file_items(lift, *read.check, read.file,
                             QFileInfo(path).completeBaseName().toStdString());
    changed(first);
}

void LiftDialog::newLift()
{
    // When mayLeaveOpenLift declines, the open lift stays as it is.
    if (!mayLeaveOpenLift(this))
        return;
    // Resets items, header, path and changed flag to their defaults.
    openLift() = {};
    refresh(-1);
}

void LiftDialog::openFile()
{
    // Asked before a file is chosen; a cancelled choice or a failed read after this point leaves
    // the old lift open.
    if (!mayLeaveOpenLift(this))
        return;
    const QString path = dialogs().openLiftFileName(this);
    if (path.isEmpty())
        return;
    QByteArray bytes;
    if (const QString error = readFile(path, io::kLiftFileLimit, bytes); !error.isEmpty()) {
        dialogs().warning(this, kLiftTitle, error);
        return;
    }
    io::LiftFile read = io::read_lift_file(view(bytes));
    if (!read.error.empty()) {
        dialogs().warning(this, kLiftTitle, QString::fromStdString(read.error));
        return;
    }
    // The read lift becomes the open lift, with its path and with the changed flag cleared.
    openLift() = {std::move(read.lift), path, false};
    refresh(openLift().lift.items.empty() ? -1 : 0);
}

void LiftDialog::save()
{
    // refresh runs whatever saveOpenLift did, so the file line shows the path and changed mark it
    // leaves behind, and the selection is kept.
    saveOpenLift(this, false);
    refresh(selected());
}

void LiftDialog::saveAs()
{
    saveOpenLift(this, true);
    refresh(selected());
}

void LiftDialog::exportPdf() { exportAs(Format::Pdf); }

void LiftDialog::exportWord() { exportAs(Format::Word); }

void LiftDialog::exportAs(Format format)
{
    const OpenLift& open = openLift();
    if (open.lift.items.empty())
        return;
    // Qt::ISODate gives yyyy-MM-dd, used both in the suggested name and in the report.
    const QString date = QDate::currentDate().toString(Qt::ISODate);
    const bool word = format == Format::Word;
    // file_name_of builds the name the save dialog offers from the report title, project, lift and
    // date, plus the chosen extension.
    const QString suggested = QString::fromStdString(
        file_name_of({std::string(kLiftReportTitle), open.lift.header.project,
                      open.lift.header.lift, date.toStdString()},
                     word ? ".docx" : ".pdf"));
    const QString path = word ? dialogs().saveWordFileName(this, suggested)
                              : dialogs().savePdfFileName(this, suggested);
    if (path.isEmpty())
        return;
    // The report is built only once a path has been chosen, and unlike the table's report it
    // carries the date.
    const LiftReport report =
        make_lift_report(open.lift.items, open.lift.header, date.toStdString());
    const QString error =
        word ? write_lift_report_word(report, path) : write_lift_report_pdf(report, path);
    // A non-empty string from the writer is its failure reason, shown together with the path.
    if (!error.isEmpty())
        dialogs().warning(this, ui_text(program::kExportReportTitle),
                          ui_text(program::kCannotWrite).arg(path, error));
}

void LiftDialog::openItem()
{
    const int row = selected();
    if (row < 0)
        return;
    // A copy, so the signal carries the item independently of the lift's vector; accept() comes
    // first, so receivers find the dialog closed, as the signal's declaration states.
    const LiftItem item = openLift().lift.items[std::size_t(row)];
    accept();
    emit openInWindow(item);
}

} // namespace varnock::ui
