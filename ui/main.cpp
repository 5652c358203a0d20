#include <QApplication>

#ifdef VARNOCK_WARM_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <thread>
#endif

#include "ui/app.h"
#include "ui/main_window.h"

int main(int argc, char* argv[])
{
#ifdef VARNOCK_WARM_FONTCONFIG
    // Fontconfig reads its configuration and caches while Qt connects to the
    // display, instead of afterwards when the first label wants a font.
    std::thread fontconfig([] { FcInit(); });
#endif
    QApplication app(argc, argv);
#ifdef VARNOCK_WARM_FONTCONFIG
    fontconfig.join();
#endif
    varnock::ui::installTranslations(app);
    varnock::ui::useSongFont();
    varnock::ui::MainWindow mainWindow;
    mainWindow.show();
    return app.exec();
}
