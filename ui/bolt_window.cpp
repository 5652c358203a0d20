#include "ui/bolt_window.h"

#include "ui/controls.h"

namespace varnock::ui {

// An empty frame until the calculator itself is built.
BoltWindow::BoltWindow()
    : CalculatorWindow("Form5", QStringLiteral("螺栓强度校核"), 7950, 10455,
                       QStringLiteral(":/icon_bolt.svg"))
{
    addButton(Role::Calculate, "Command2", QStringLiteral("计 算"), twRect(960, 9720, 1215, 375), 12);
    addButton(Role::Print, "Command3", QStringLiteral("打 印"), twRect(3360, 9720, 1095, 375), 12);
    addButton(Role::Return, "Command1", QStringLiteral("返 回"), twRect(5760, 9720, 975, 375), 12);
}

CheckResult BoltWindow::runCheck() { return {}; }

} // namespace varnock::ui
