#include "ui/weld_window.h"

#include "ui/controls.h"

namespace varnock::ui {

// An empty frame until the calculator itself is built.
WeldWindow::WeldWindow()
    : CalculatorWindow("Form3", QStringLiteral("吊耳焊缝强度计算"), 8370, 10500,
                       QStringLiteral(":/icon_weld.svg"))
{
    addButton(Role::Calculate, "Command1", QStringLiteral("计算"), twRect(960, 9840, 1215, 495), 12);
    addButton(Role::Print, "Command2", QStringLiteral("打印"), twRect(3600, 9840, 1215, 495), 12);
    addButton(Role::Return, "Command3", QStringLiteral("返回"), twRect(6360, 9840, 1215, 495), 12);
}

CheckResult WeldWindow::runCheck() { return {}; }

} // namespace varnock::ui
