#include "ui/spreader_window.h"

#include "ui/controls.h"

namespace varnock::ui {

// An empty frame until the calculator itself is built.
SpreaderWindow::SpreaderWindow()
    : CalculatorWindow("Form2", QStringLiteral("吊梁强度校核"), 11805, 10260,
                       QStringLiteral(":/icon_spreader.svg"))
{
    addButton(Role::Calculate, "Command1", QStringLiteral("计 算"), twRect(1320, 9600, 1335, 495), 12);
    addButton(Role::Print, "Command2", QStringLiteral("打 印"), twRect(5160, 9600, 1335, 495), 12);
    addButton(Role::Return, "Command3", QStringLiteral("返 回"), twRect(9000, 9600, 1335, 495), 12);
}

CheckResult SpreaderWindow::runCheck() { return {}; }

} // namespace varnock::ui
