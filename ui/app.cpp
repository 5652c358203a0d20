#include "ui/app.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace varnock::ui {

void installTranslations(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
    else
        delete translator; // message boxes set their own Chinese button texts
}

} // namespace varnock::ui
