#pragma once
// "加入汇总计算书…" in a calculator's context menu: the inputs of the last
// calculation that ended without an input-error message become an item of
// the program's open lift, under a name the user gives.
#include <optional>

#include <QObject>

#include "core/check.h"

class QAction;

namespace varnock::ui {

class CalculatorWindow;

class LiftMenu : public QObject {
    Q_OBJECT
public:
    explicit LiftMenu(CalculatorWindow* window);

    // A calculation on this input ended without a message.
    void calculated(const CheckInput& input);
    QAction* addAction() const { return m_add; }
    // The window was opened from the lift's item of this name: adding
    // offers the name and replaces that item in its place.
    void setItemName(const QString& name) { m_itemName = name; }

public slots:
    // Asks for the item's name; a name the lift has already asks whether to
    // replace that item, in its place.
    void add();

private:
    CalculatorWindow* m_window;
    std::optional<CheckInput> m_last;
    QString m_itemName;
    QAction* m_add;
};

} // namespace varnock::ui
