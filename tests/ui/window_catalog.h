#pragma once
// Every window by its form name, and the shared cases as settings of a
// window, for the tests that go through all of them.
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cases.h"

#include "ui/main_window.h"
#include "ui/window_layout.h"
#include "window_test_support.h"

// Form4 the main window, Form7 the declaration, and the window of every
// check by the form name its layout gives it.
inline std::unique_ptr<QWidget> openWindow(const QString& form)
{
    using namespace varnock::ui;
    for (const varnock::Check* check : varnock::all_checks())
        if (form == QLatin1String(windowLayout(*check).object))
            return std::make_unique<CalculatorWindow>(*check);
    if (form == "Form4")
        return std::make_unique<MainWindow>();
    if (form == "Form7")
        return std::unique_ptr<QWidget>(createDeclarationWindow());
    qFatal("no window %s", qPrintable(form));
}

// The window of a check by its form name.
inline const varnock::Check& checkOfForm(const QString& form)
{
    for (const varnock::Check* check : varnock::all_checks())
        if (form == QLatin1String(varnock::ui::windowLayout(*check).object))
            return *check;
    qFatal("no calculator %s", qPrintable(form));
}

// A shared case's options as settings of its check's window, through the
// check's description: "Text6=60" for a field, an option button's name for
// an item of a group.
inline QStringList settingsOf(const varnock::Check& check, const cases::Options& options)
{
    const auto qs = [](std::string_view s) {
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    };
    QStringList settings;
    for (const auto& [option, value] : options) {
        if (const std::optional<std::size_t> i = check.field(option)) {
            settings.append(qs(check.fields[*i].object) + QLatin1Char('=') + qs(value));
            continue;
        }
        const std::optional<std::size_t> k = check.choice(option);
        const std::optional<int> item = k ? check.choice_item(*k, value) : std::nullopt;
        if (!item)
            qFatal("no option %s = %s", option.c_str(), value.c_str());
        settings.append(qs(check.choices[*k].items[std::size_t(*item)].object));
    }
    return settings;
}

// The worked example of a calculator's check as settings; every field a
// calculation reads under its options is filled.
inline QStringList workedExample(const QString& form)
{
    const varnock::Check& check = checkOfForm(form);
    return settingsOf(check, cases::worked_example(check.name).options);
}

// The name of the button that calculates in a check's window.
inline std::string calculateButtonOf(const varnock::Check& check)
{
    for (const varnock::ui::Control& c : varnock::ui::windowLayout(check).controls)
        if (c.kind == varnock::ui::Kind::Calculate)
            return std::string(c.object);
    qFatal("no calculate button");
}

inline void apply(const QWidget* w, const QStringList& settings)
{
    for (const QString& s : settings) {
        const qsizetype at = s.indexOf(QLatin1Char('='));
        if (at < 0)
            click(w, s.toLatin1().constData());
        else
            setText(w, s.left(at).toLatin1().constData(), s.mid(at + 1));
    }
}
