#pragma once
// The program's one open lift: the items the calculators add ("加入汇总计算书…")
// and the "汇总计算书…" dialog edits, the file it was last opened from or saved
// to, and whether it changed since. It lives as long as the main window.
#include <QString>

#include "core/program.h"
#include "io/lift_file.h"
#include "report/qt_text.h"

class QWidget;

namespace varnock::ui {

struct OpenLift {
    io::Lift lift;
    QString path; // empty until saved or opened
    bool changed = false;
};

OpenLift& openLift();

// Writes the open lift to its file; asks for a name first when it has none
// or `askName`. A failed write is told in a warning box. True when written.
bool saveOpenLift(QWidget* parent, bool askName);

// Before the lift is left (the program ends, another lift replaces it):
// with unsaved changes, asks whether to save them. False when the user
// cancelled, or chose to save and it was not saved.
bool mayLeaveOpenLift(QWidget* parent);

// The title of the lift's boxes.
inline const QString kLiftTitle = ui_text(program::kLiftTitle);

} // namespace varnock::ui
