#include "ui/calculator_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

#include "ui/controls.h"
#include "ui/dialogs.h"

namespace varnock::ui {

CalculatorWindow::CalculatorWindow(const char* objectName, const QString& caption, int clientWidth,
                                   int clientHeight, const QString& icon)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    setWindowIcon(varnock::ui::windowIcon(icon));
    setFixedSize(tw(clientWidth), tw(clientHeight));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(songFont(12));
}

QPushButton* CalculatorWindow::addButton(Role role, const char* name, const QString& caption,
                                         QRect twips, double points)
{
    QPushButton* button = makeButton(this, name, caption, twips, points);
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

std::string CalculatorWindow::fieldText(const char* name) const
{
    const QString objectName = QString::fromLatin1(name);
    if (auto* combo = findChild<QComboBox*>(objectName))
        return combo->currentText().toStdString();
    if (auto* edit = findChild<QLineEdit*>(objectName))
        return edit->text().toStdString();
    return {};
}

void CalculatorWindow::applyResult(const CheckResult& result)
{
    for (const FieldWrite& write : result.writes) {
        auto* box = findChild<QLineEdit*>(QString::fromStdString(write.field));
        if (!box)
            continue;
        box->setText(QString::fromStdString(write.text));
        box->setCursorPosition(0);
        if (write.colour)
            setTextColour(box,
                          *write.colour == Colour::Blue ? QColor(0, 0, 255) : QColor(255, 0, 0));
    }
    if (result.error)
        show_input_error(this, *result.error);
}

void CalculatorWindow::calculate() { applyResult(runCheck()); }

void CalculatorWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!dialogs().choosePrinter(printer, this))
        return;
    printTo(printer);
}

bool CalculatorWindow::printTo(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    const QSize image = size();
    const double scale =
        std::min(double(page.width()) / image.width(), double(page.height()) / image.height());
    painter.translate(page.x() + (page.width() - image.width() * scale) / 2,
                      page.y() + (page.height() - image.height() * scale) / 2);
    painter.scale(scale, scale);
    render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return painter.end();
}

void CalculatorWindow::goBack() { close(); }

void CalculatorWindow::closeEvent(QCloseEvent* event)
{
    // Closing is never refused; the main window comes back in every case.
    emit closed();
    event->accept();
}

void CalculatorWindow::showEvent(QShowEvent* event)
{
    if (!m_centred) {
        m_centred = true;
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect available = screen->availableGeometry();
            move(available.center() - rect().center());
        }
    }
    QWidget::showEvent(event);
}

} // namespace varnock::ui
