#include "ui/calculator_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "report/report_pdf.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/input_file_menu.h"
#include "ui/report_menu.h"
#include "ui/screen_fit.h"

namespace varnock::ui {

namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// A field taken for less than its text shows is drawn on light amber.
const QColor kPartlyRead(255, 236, 179);

} // namespace

CalculatorWindow::CalculatorWindow(const Check& check, const char* objectName, int clientWidth,
                                   int clientHeight, const QString& icon)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_check(check), m_fields(check.fields.size(), nullptr), m_choices(check.choices.size()),
      m_marked(check.fields.size(), false)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(qs(check.title));
    setWindowIcon(varnock::ui::windowIcon(icon));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(songFont(12));

    m_client = new QWidget;
    m_client->setFixedSize(tw(clientWidth), tw(clientHeight));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeScroller(m_client));
    setFixedSize(m_client->size());
    fitOnFirstShow(this);
    m_report = new ReportMenu(check, this);
    m_files = new InputFileMenu(this);
}

QPushButton* CalculatorWindow::addButton(Role role, const char* name, const QString& caption,
                                         QRect twips, double points)
{
    QPushButton* button = makeButton(m_client, name, caption, twips, points);
    switch (role) {
    case Role::Calculate:
        connect(button, &QPushButton::clicked, this, &CalculatorWindow::calculate);
        break;
    case Role::Print:
        connect(button, &QPushButton::clicked, this, &CalculatorWindow::print);
        break;
    case Role::Return:
        connect(button, &QPushButton::clicked, this, &CalculatorWindow::goBack);
        break;
    }
    return button;
}

std::size_t CalculatorWindow::fieldIndex(std::string_view object) const
{
    const std::optional<std::size_t> index = m_check.field_named(object);
    if (!index)
        qFatal("%s has no field %.*s", qPrintable(objectName()), int(object.size()), object.data());
    return *index;
}

QLineEdit* CalculatorWindow::addField(QWidget* parent, std::string_view object, QRect twips,
                                      double points)
{
    const std::size_t i = fieldIndex(object);
    const FieldSpec& f = m_check.fields[i];
    QLineEdit* edit = makeEdit(parent, qs(object), qs(f.default_text), twips, points);
    m_fields[i] = edit;
    // A mark holds only as long as the text it was made for.
    connect(edit, &QLineEdit::textChanged, this, [this, i] { clearMark(i); });
    return edit;
}

QComboBox* CalculatorWindow::addListField(QWidget* parent, std::string_view object, QRect twips,
                                          double points)
{
    const std::size_t i = fieldIndex(object);
    const FieldSpec& f = m_check.fields[i];
    QStringList items;
    for (std::string_view item : f.items)
        items << qs(item);
    QComboBox* combo = makeCombo(parent, qs(object), items, qs(f.default_text), twips, points);
    m_fields[i] = combo;
    return combo;
}

QRadioButton* CalculatorWindow::addChoice(QWidget* parent, std::string_view object, QRect twips,
                                          double points)
{
    for (std::size_t k = 0; k < m_check.choices.size(); ++k) {
        const auto& items = m_check.choices[k].items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].object != object)
                continue;
            QRadioButton* option =
                makeOption(parent, qs(object), qs(items[i].caption), twips, points, i == 0);
            m_choices[k].resize(items.size(), nullptr);
            m_choices[k][i] = option;
            return option;
        }
    }
    qFatal("%s has no option button %.*s", qPrintable(objectName()), int(object.size()),
           object.data());
}

QLineEdit* CalculatorWindow::addResultBox(QWidget* parent, std::string_view object, QRect twips,
                                          double points)
{
    const BoxSpec* box = m_check.box(object);
    if (!box)
        qFatal("%s has no result box %.*s", qPrintable(objectName()), int(object.size()),
               object.data());
    QLineEdit* edit = makeResultBox(parent, qs(object), twips, points);
    m_boxes.emplace_back(box->object, edit);
    return edit;
}

QLabel* CalculatorWindow::addCaption(QWidget* parent, const char* name, std::string_view object,
                                     QRect twips, double points)
{
    const BoxSpec* box = m_check.box(object);
    const std::string_view caption =
        box ? box->caption : m_check.fields[fieldIndex(object)].caption;
    return makeLabel(parent, QString::fromLatin1(name), qs(caption), twips, points);
}

QLabel* CalculatorWindow::addUnit(QWidget* parent, const char* name, std::string_view object,
                                  QRect twips, double points)
{
    const BoxSpec* box = m_check.box(object);
    const std::string_view unit = box ? box->unit : m_check.fields[fieldIndex(object)].label;
    return makeLabel(parent, QString::fromLatin1(name), qs(unit), twips, points);
}

QWidget* CalculatorWindow::fieldControl(std::string_view object) const
{
    QWidget* control = m_fields[fieldIndex(object)];
    if (!control)
        qFatal("%s: field %.*s not laid out", qPrintable(objectName()), int(object.size()),
               object.data());
    return control;
}

const std::vector<QRadioButton*>& CalculatorWindow::choiceButtons(std::string_view option) const
{
    const std::optional<std::size_t> k = m_check.choice(option);
    if (!k)
        qFatal("%s has no option group %.*s", qPrintable(objectName()), int(option.size()),
               option.data());
    return m_choices[*k];
}

CheckInput CalculatorWindow::input() const
{
    CheckInput in = m_check.defaults();
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (auto* combo = qobject_cast<QComboBox*>(m_fields[i]))
            in.texts[i] = combo->currentText().toStdString();
        else if (auto* edit = qobject_cast<QLineEdit*>(m_fields[i]))
            in.texts[i] = edit->text().toStdString();
    }
    // The first selected button of a group; none selected counts as the first.
    for (std::size_t k = 0; k < m_choices.size(); ++k)
        for (std::size_t i = 0; i < m_choices[k].size(); ++i)
            if (m_choices[k][i] && m_choices[k][i]->isChecked()) {
                in.choices[k] = static_cast<int>(i);
                break;
            }
    return in;
}

void CalculatorWindow::setInput(const CheckInput& in)
{
    for (std::size_t k = 0; k < m_choices.size() && k < in.choices.size(); ++k) {
        const auto item = static_cast<std::size_t>(in.choices[k]);
        if (item >= m_choices[k].size())
            continue;
        QRadioButton* button = m_choices[k][item];
        if (button && !button->isHidden() && button->isEnabled())
            button->setChecked(true);
    }
    for (std::size_t i = 0; i < m_fields.size() && i < in.texts.size(); ++i) {
        // A field no calculation reads is in no input (the spreader's material).
        if (m_check.fields[i].option.empty())
            continue;
        const QString text = QString::fromStdString(in.texts[i]);
        if (auto* combo = qobject_cast<QComboBox*>(m_fields[i]))
            combo->setEditText(text);
        else if (auto* edit = qobject_cast<QLineEdit*>(m_fields[i]))
            edit->setText(text);
    }
}

void CalculatorWindow::markPartlyRead(std::size_t field, const QString& note)
{
    QWidget* control = m_fields[field];
    if (!control)
        return;
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, kPartlyRead);
    control->setPalette(palette);
    control->setToolTip(note);
    m_marked[field] = true;
}

void CalculatorWindow::clearMark(std::size_t field)
{
    if (!m_marked[field])
        return;
    QWidget* control = m_fields[field];
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, QApplication::palette(control).color(QPalette::Base));
    control->setPalette(palette);
    control->setToolTip(QString());
    m_marked[field] = false;
}

void CalculatorWindow::applyResult(const CheckResult& result)
{
    for (const FieldWrite& write : result.writes) {
        QLineEdit* box = nullptr;
        for (const auto& [object, edit] : m_boxes)
            if (object == write.field)
                box = edit;
        if (!box)
            qFatal("%s has no result box %.*s", qPrintable(objectName()), int(write.field.size()),
                   write.field.data());
        box->setText(QString::fromStdString(write.text));
        box->setCursorPosition(0);
        if (write.colour)
            setTextColour(box,
                          *write.colour == Colour::Blue ? QColor(0, 0, 255) : QColor(255, 0, 0));
    }

    for (std::size_t i = 0; i < m_marked.size(); ++i)
        clearMark(i);
    for (const Note& note : result.notes)
        markPartlyRead(fieldIndex(note.field),
                       QStringLiteral("按 %1 计算").arg(qs(number_text(note.value))));

    if (!result.error)
        return;
    show_input_error(this, *result.error);
    if (result.error_field.empty())
        return;
    QWidget* control = m_fields[fieldIndex(result.error_field)];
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
    if (outcome.curve)
        drawCurve(outcome);
    if (!result.error)
        m_report->calculated(in);
    applyResult(result);
}

void CalculatorWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    PrintWhat what = PrintWhat::WindowImage;
    if (!dialogs().choosePrinter(printer, this, what, m_report->ready()))
        return;
    if (what == PrintWhat::Report && m_report->ready())
        paint_report(m_report->report(), printer);
    else
        printTo(printer);
}

bool CalculatorWindow::printTo(QPrinter& printer)
{
    // The whole client, scrolled or not, as a lossless image at three times
    // the screen's resolution: sharp on paper, and a small file where
    // printing goes to a PDF.
    constexpr int kSharpness = 3;
    QImage image(m_client->size() * kSharpness, QImage::Format_RGB32);
    image.setDevicePixelRatio(kSharpness);
    image.fill(palette().color(QPalette::Window));
    {
        QPainter onImage(&image);
        m_client->render(&onImage, QPoint(), QRegion(),
                         QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect page = painter.viewport();
    const QSizeF window = m_client->size();
    const double scale =
        std::min(double(page.width()) / window.width(), double(page.height()) / window.height());
    const QSizeF target = window * scale;
    painter.drawImage(QRectF(page.x() + (page.width() - target.width()) / 2,
                             page.y() + (page.height() - target.height()) / 2, target.width(),
                             target.height()),
                      image);
    return painter.end();
}

void CalculatorWindow::goBack() { close(); }

void CalculatorWindow::closeEvent(QCloseEvent* event)
{
    // Closing is never refused; the main window comes back in every case.
    emit closed();
    event->accept();
}

} // namespace varnock::ui
