#include "ui/beam_window.h"

#include "ui/controls.h"

namespace varnock::ui {

// An empty frame until the calculator itself is built.
BeamWindow::BeamWindow()
    : CalculatorWindow("Form6", QStringLiteral("典型简支梁挠度"), 10485, 12510,
                       QStringLiteral(":/icon_beam.svg"))
{
    addButton(Role::Return, "Command3", QStringLiteral("返  回"), twRect(8520, 3480, 1215, 495), 12);
    addButton(Role::Print, "Command2", QStringLiteral("打  印"), twRect(8520, 5520, 1215, 495), 12);
    addButton(Role::Calculate, "Command1", QStringLiteral("计  算"), twRect(8520, 7680, 1215, 495), 12);
}

CheckResult BeamWindow::runCheck() { return {}; }

} // namespace varnock::ui
