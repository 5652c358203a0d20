/*
 * Keeps the program's single open lift and writes it to disk. saveOpenLift picks a path (the
 * stored one, or one the user chooses), writes the lift's file text through QSaveFile, and records
 * the path and clears the changed flag only after a committed write. mayLeaveOpenLift turns the
 * answer to the unsaved-changes box into whether leaving may go on.
 */
#include "ui/open_lift.h"

#include <QDate>
#include <QFileInfo>
#include <QSaveFile>

#include "core/program.h"
#include "core/report.h"
#include "report/qt_text.h"
#include "ui/dialogs.h"

namespace varnock::ui {

OpenLift& openLift()
{
    // A function-local static, made on first call; every caller shares this one object.
    static OpenLift lift;
    return lift;
}

bool saveOpenLift(QWidget* parent, bool askName)
{
    OpenLift& open = openLift();
    QString path = open.path;
    if (path.isEmpty() || askName) {
        // With no path yet, the suggested name joins the title, project, lift and today's ISO date
        // with ".json"; otherwise the current path is offered.
        const QString suggested =
            path.isEmpty()
                ? QString::fromStdString(file_name_of(
                      {kLiftTitle.toStdString(), open.lift.header.project, open.lift.header.lift,
                       QDate::currentDate().toString(Qt::ISODate).toStdString()},
                      ".json"))
                : path;
        path = dialogs().saveLiftFileName(parent, suggested);
        if (path.isEmpty())
            return false;
    }
    const std::string bytes = io::lift_file_text(open.lift);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.commit()) {
        dialogs().warning(parent, kLiftTitle,
                          ui_text(program::kCannotWrite).arg(path, file.errorString()));
        return false;
    }
    // Reached only after commit succeeded, so a failed write leaves the lift marked changed.
    open.path = path;
    open.changed = false;
    return true;
}

bool mayLeaveOpenLift(QWidget* parent)
{
    if (!openLift().changed)
        return true;
    switch (dialogs().askSaveChanges(parent, kLiftTitle, ui_text(program::kLiftSaveChanges))) {
    case Dialogs::SaveChoice::Save:
        // False when the name box is cancelled or the write fails, so the leaving stops.
        return saveOpenLift(parent, false);
    case Dialogs::SaveChoice::Discard:
        return true;
    case Dialogs::SaveChoice::Cancel:
        break;
    }
    return false;
}

} // namespace varnock::ui
