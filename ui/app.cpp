#include "ui/app.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QToolTip>
#include <QTranslator>

#include "ui/controls.h"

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

void useSongFont()
{
    QFont font = QApplication::font();
    font.setFamilies(songFamilies());
    QApplication::setFont(font); // clears the fonts set by class, so it comes first
    font.setFamilies(dialogFamilies());
    QApplication::setFont(font, "QDialog");
    QToolTip::setFont(font);
}

} // namespace varnock::ui
