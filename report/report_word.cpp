/*
 * Writes the .docx of a report or a lift through the docx writer, supplying each drawing as a PNG
 * painted by report_drawing_png. A lift gets one picture per row, in row order.
 */
#include "report/report_word.h"

#include "report/report_docx.h"
#include "report/report_pdf.h"

namespace varnock {

namespace {

// The picture of a report's drawing, or none.
ReportPicture picture_of(const Report& report)
{
    // A report without a drawing gives a default-constructed picture.
    ReportPicture picture;
    if (report.drawing) {
        picture.png =
            report_drawing_png(*report.drawing, kDocxTextWidthMm, kDocxPictureDpi).toStdString();
        picture.width_mm = kDocxTextWidthMm;
        // The height matches the PNG, which is the drawing plus kDrawingPictureFootMm.
        picture.height_mm = report.drawing->height + kDrawingPictureFootMm;
    }
    return picture;
}

} // namespace

QString write_report_word(const Report& report, const QString& path)
{
    const ReportPicture picture = picture_of(report);
    // The path is passed in the local 8-bit encoding, and the writer's result text is converted
    // back.
    return QString::fromStdString(
        write_report_docx(report, path.toLocal8Bit().toStdString(), &picture));
}

QString write_lift_report_word(const LiftReport& lift, const QString& path)
{
    std::vector<ReportPicture> pictures;
    for (const LiftRow& row : lift.rows)
        pictures.push_back(picture_of(row.report));
    return QString::fromStdString(
        write_lift_report_docx(lift, path.toLocal8Bit().toStdString(), pictures));
}

} // namespace varnock
