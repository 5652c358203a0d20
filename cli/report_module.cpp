// The report renderer as a module that varnock-cli loads only when a report
// is asked for, so that its ordinary runs never load Qt.
#include <QGuiApplication>

#include "cli/report_file.h"
#include "report/report_pdf.h"
#include "report/report_word.h"

namespace {

// Qt, started once, without a display.
void start_qt()
{
    // Qt's own notes (no runtime directory, and the like) are not this
    // program's output; a failure is reported through `error`.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // No display is needed to lay out text and lines; CI has none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "varnock-cli";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

template <class Data>
bool write(QString (*writer)(const Data&, const QString&), const Data& data, const char* path,
           std::string& error)
{
    start_qt();
    const QString problem = writer(data, QString::fromLocal8Bit(path));
    error = problem.toStdString();
    return problem.isEmpty();
}

} // namespace

extern "C" __attribute__((visibility("default"))) bool
varnock_write_report_pdf(const varnock::Report& report, const char* path, std::string& error)
{
    return write(varnock::write_report_pdf, report, path, error);
}

// The Word file: Qt only draws the beam's picture.
extern "C" __attribute__((visibility("default"))) bool
varnock_write_report_docx(const varnock::Report& report, const char* path, std::string& error)
{
    return write(varnock::write_report_word, report, path, error);
}

extern "C" __attribute__((visibility("default"))) bool
varnock_write_lift_pdf(const varnock::LiftReport& lift, const char* path, std::string& error)
{
    return write(varnock::write_lift_report_pdf, lift, path, error);
}

extern "C" __attribute__((visibility("default"))) bool
varnock_write_lift_docx(const varnock::LiftReport& lift, const char* path, std::string& error)
{
    return write(varnock::write_lift_report_word, lift, path, error);
}
