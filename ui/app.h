#pragma once
class QApplication;

namespace varnock::ui {
// Installs Qt's own Chinese translation so standard dialogs speak Chinese.
void installTranslations(QApplication& app);
} // namespace varnock::ui
