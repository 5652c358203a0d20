#pragma once
class QApplication;

namespace varnock::ui {
// Installs Qt's own Chinese translation so standard dialogs speak Chinese.
void installTranslations(QApplication& app);
// Makes the Song face every widget's default, so that message boxes, the
// printer dialog and menus draw Chinese as the windows do, at their usual size;
// dialogs and tooltips take the dialog faces, whose l and 1 differ.
void useSongFont();
} // namespace varnock::ui
