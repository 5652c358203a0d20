#include <QApplication>

#include "ui/app.h"
#include "ui/main_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    varnock::ui::installTranslations(app);
    varnock::ui::MainWindow mainWindow;
    mainWindow.show();
    return app.exec();
}
