#include "report/report_word.h"

#include "report/report_docx.h"
#include "report/report_pdf.h"

namespace varnock {

namespace {

// The picture's height, its dots per inch: sharp in print.
constexpr double kPictureHeightMm = 78;
constexpr int kPictureDpi = 300;

} // namespace

QString write_report_word(const Report& report, const QString& path)
{
    ReportPicture picture;
    if (report.plot) {
        picture.png = report_plot_png(*report.plot, kDocxTextWidthMm, kPictureHeightMm, kPictureDpi)
                          .toStdString();
        picture.width_mm = kDocxTextWidthMm;
        picture.height_mm = kPictureHeightMm;
    }
    return QString::fromStdString(
        write_report_docx(report, path.toLocal8Bit().toStdString(), &picture));
}

QString write_lift_report_word(const LiftReport&, const QString&)
{
    return QStringLiteral("the Word form of the lift report is not available in this build");
}

} // namespace varnock
