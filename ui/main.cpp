#include <QApplication>

#include "ui/app.h"
#include "ui/lug_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    varnock::ui::installTranslations(app);
    auto* window = new varnock::ui::LugWindow;
    window->show();
    return app.exec();
}
