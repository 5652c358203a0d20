#include "ui/lift_menu.h"

#include <QAction>

#include "ui/calculator_window.h"
#include "ui/dialogs.h"
#include "ui/open_lift.h"

namespace varnock::ui {

namespace {

const QString kAddTitle = QStringLiteral("加入汇总计算书");

} // namespace

LiftMenu::LiftMenu(CalculatorWindow* window)
    : QObject(window), m_window(window),
      m_add(new QAction(QStringLiteral("加入汇总计算书…"), window))
{
    m_add->setObjectName(QStringLiteral("addToLift"));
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
    if (!m_last || !m_window->lastCalculationHolds())
        return;
    const QString name = dialogs().askText(m_window, kAddTitle, QStringLiteral("名称："),
                                           ui_text(m_window->check().title));
    if (name.isEmpty())
        return;
    OpenLift& open = openLift();
    LiftItem item{name.toStdString(), &m_window->check(), *m_last};
    const int existing = io::item_index(open.lift, item.name);
    if (existing >= 0) {
        if (!dialogs().question(m_window, kAddTitle,
                                QStringLiteral("汇总计算书中已有“%1”，是否替换？").arg(name)))
            return;
        open.lift.items[std::size_t(existing)] = std::move(item);
    } else {
        open.lift.items.push_back(std::move(item));
    }
    open.changed = true;
}

} // namespace varnock::ui
