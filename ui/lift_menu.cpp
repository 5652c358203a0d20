/*
 * Lets a calculator window add its last calculation to the program's shared open lift.
 * calculated() stores the input and enables the action. add() checks that the window's last
 * calculation holds, asks for a name, and then either replaces the item of that name in place or
 * appends a new one, marking the lift changed.
 */
#include "ui/lift_menu.h"

#include <QAction>

#include "core/program.h"
#include "report/qt_text.h"
#include "ui/calculator_window.h"
#include "ui/dialogs.h"
#include "ui/open_lift.h"

namespace varnock::ui {

namespace {

const QString kAddTitle = ui_text(program::kLiftAddTitle);

} // namespace

LiftMenu::LiftMenu(CalculatorWindow* window)
    : QObject(window), m_window(window), m_add(new QAction(ui_text(program::kLiftAddItem), window))
{
    m_add->setObjectName(QStringLiteral("addToLift"));
    // Stays disabled until calculated() supplies an input.
    m_add->setEnabled(false);
    auto* separator = new QAction(window);
    separator->setSeparator(true);
    window->addAction(separator);
    window->addAction(m_add);
    connect(m_add, &QAction::triggered, this, &LiftMenu::add);
}

void LiftMenu::calculated(const CheckInput& input)
{
    m_last = input;
    m_add->setEnabled(true);
}

void LiftMenu::add()
{
    // m_last is never cleared, so the window's own lastCalculationHolds check keeps an older input
    // from being added after a later calculation failed.
    if (!m_last || !m_window->lastCalculationHolds())
        return;
    // The offered name is the item the window was opened from, if set, otherwise the check's
    // title.
    const QString name =
        dialogs().askText(m_window, kAddTitle, ui_text(program::kLiftNameLabel),
                          m_itemName.isEmpty() ? ui_text(m_window->check().title) : m_itemName);
    if (name.isEmpty())
        return;
    OpenLift& open = openLift();
    LiftItem item{name.toStdString(), &m_window->check(), *m_last};
    const int existing = io::item_index(open.lift, item.name);
    QString done;
    // Naming the item the window came from replaces it without asking; any other existing name
    // asks first, and a refusal adds nothing.
    if (existing >= 0) {
        // The item the window was opened from is replaced without asking.
        if (name != m_itemName &&
            !dialogs().question(m_window, kAddTitle,
                                ui_text(program::kLiftReplaceQuestion).arg(name)))
            return;
        open.lift.items[std::size_t(existing)] = std::move(item);
        // The reported position is one-based: an item found at index 2 is reported as 3.
        done =
            ui_text(program::kLiftReplaced).arg(name).arg(existing + 1).arg(open.lift.items.size());
    } else {
        open.lift.items.push_back(std::move(item));
        done = ui_text(program::kLiftAdded).arg(name).arg(open.lift.items.size());
    }
    // Remembered so the next add offers this name and replaces this item without asking.
    m_itemName = name;
    open.changed = true;
    dialogs().information(m_window, kAddTitle, done);
}

} // namespace varnock::ui
