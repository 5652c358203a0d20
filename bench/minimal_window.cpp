// An empty main window as large as Varnock's: 642 x 438 client pixels plus a
// menu bar with one menu. Nothing else is loaded, so its start-up is what any
// small Qt Widgets program costs.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setWindowTitle(QStringLiteral("Minimal"));
    auto* client = new QWidget;
    client->setFixedSize(642, 438);
    window.setCentralWidget(client);
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    window.setFixedSize(client->width(), client->height() + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
