/*
 * Lays a single Report onto a paged device through the Sheet page model: the centred title, the
 * header, the body under the report headings and the signatures, in that order. It then hands
 * Sheet the program's name, the title and the running-header pieces to paint the pages.
 * write_report_pdf passes paint_report to writePdf as the painting step.
 */
#include "report/report_pdf.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>

#include "report/pdf_body.h"
#include "report/pdf_page.h"
#include "report/pdf_tables.h"
#include "report/qt_text.h"

namespace varnock {

using namespace pdf;
QStringList report_font_families()
{
    return {QStringLiteral("Liberation Serif"),
            QStringLiteral("Times New Roman"),
            QStringLiteral("宋体"),
            QStringLiteral("SimSun"),
            QStringLiteral("AR PL UMing CN"),
            QStringLiteral("AR PL UMing TW"),
            QStringLiteral("Noto Serif CJK SC")};
}

bool paint_report(const Report& r, QPagedPaintDevice& device)
{
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    Sheet s(device);

    s.paragraph(ui_text(r.title), s.title(), 0, 6, kBlack, Qt::AlignHCenter);
    addHeader(s, r);
    s.space(3);

    addBody(s, r,
            {ui_text(kReportInputsHeading), ui_text(kReportStepsHeading),
             ui_text(kReportConclusionHeading), ui_text(kReportDrawingNumber)});
    s.space(6);
    addSignatures(s, report_signatures(r));

    std::vector<Piece> running;
    for (const ReportLine& line : r.header)
        if (is_running_label(line.label)) {
            const QString gap = running.empty() ? QString() : QStringLiteral("　　");
            running.push_back({gap + ui_text(line.label) + QStringLiteral("：")});
            // The value piece carries the true flag, the label piece does not.
            running.push_back({ui_text(line.value), true});
        }
    return s.paint(ui_text(r.program), ui_text(r.title), running);
}

QString write_report_pdf(const Report& report, const QString& path)
{
    return writePdf(path, ui_text(report.title), ui_text(report.program),
                    [&report](QPdfWriter& writer) { return paint_report(report, writer); });
}

} // namespace varnock
