#pragma once
// Every window by its form name, and a passing case of each calculator, for
// the tests that go through all of them.
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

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

// A passing case of a calculator as "field=text" settings; an option
// button's name alone clicks it.
inline QStringList passingCase(const QString& form)
{
    if (form == "Form1")
        return {"Text6=60", "Text7=20", "Text8=40", "Text11=5"};
    if (form == "Form3")
        return {"Text2=5", "Text3=200", "Text4=20", "Text5=8", "Text7=100"};
    if (form == "Form2")
        return {"Text3=4000", "Text4=3000", "Text5=3000", "Text7=100",
                "Text9=219",  "Text10=8",   "Text11=5"};
    if (form == "Form5")
        return {"Text2=4", "Text3=10"};
    if (form == "Form6")
        return {"Text1=206",  "Text2=100000000", "Text4=1000", "Text5=4000",
                "Text6=1000", "Text3=0.001",     "Text13=2000"};
    qFatal("no calculator %s", qPrintable(form));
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
