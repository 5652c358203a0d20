// The Word form of the report of any calculation that ends without a
// message, for each check on arbitrary field texts and header lines, and of
// a lift of it and a second item of the same check: a sound zip container
// whose every XML part expat parses, with the beam's picture stored where the
// document refers to it.
//
// Input layout: one byte choosing the check, then a check harness's input
// (fuzz_support.h); field texts after the check's own fill the header lines,
// then the lift items' names, then the second item's first field.
#include <algorithm>

#include "fuzz_support.h"
#include "report/report_docx.h"
#include "tests/docx_parts.h"

using namespace varnock;

namespace {

void require_sound(const std::string& bytes, const std::string_view what)
{
    const std::optional<std::map<std::string, std::string>> parts = docx_parts::unzip(bytes);
    fuzz::require(parts.has_value(), "not a sound zip", what);
    for (const auto& [name, part] : *parts)
        if (docx_parts::is_xml(name))
            fuzz::require(docx_parts::parse(part).has_value(), "XML part not well-formed", name,
                          part);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<fuzz::Calculation> c = fuzz::calculation(data, size);
    if (!c)
        return 0;
    const Check& check = c->check;

    std::size_t next = 0;
    for (const FieldSpec& f : check.fields)
        next += f.option.empty() ? 0 : 1;
    ReportHeader header;
    for (std::string* line :
         {&header.project, &header.lift, &header.designer, &header.checker, &header.approver})
        *line = c->fields.field(next++, "");
    const Report report = make_report(check, c->input, c->outcome, header);

    const ReportPicture picture{"\x89PNG\r\n\x1A\n", 160, 78};
    const std::string bytes = report_docx(report, &picture);
    require_sound(bytes, check.name);
    fuzz::require(docx_parts::unzip(bytes)->contains("word/media/plot.png") ==
                      report.drawing.has_value(),
                  "picture stored without a drawing, or missing", check.name);

    // The lift: this calculation and one whose first field is typed anew,
    // which may end with a message.
    const std::string first = c->fields.field(next++, "");
    const std::string second = c->fields.field(next++, "");
    CheckInput other = check.defaults();
    for (std::size_t i = 0; i < check.fields.size(); ++i)
        if (!check.fields[i].option.empty()) {
            other.texts[i] = c->fields.field(next, other.texts[i]);
            break;
        }
    const LiftItem items[] = {{first, &check, c->input}, {second, &check, other}};
    const LiftReport lift = make_lift_report(
        items, {header.project, header.lift, header.designer, header.checker, header.approver},
        c->fields.field(next + 1, "2026-12-13"));
    const std::string lift_bytes = lift_report_docx(lift, {picture, picture});
    require_sound(lift_bytes, check.name);
    const auto lift_parts = docx_parts::unzip(lift_bytes);
    const std::size_t drawings = static_cast<std::size_t>(
        std::count_if(lift.rows.begin(), lift.rows.end(),
                      [](const LiftRow& r) { return r.report.drawing.has_value(); }));
    fuzz::require(lift_parts->contains("word/media/plot.png") == (drawings > 0) &&
                      lift_parts->contains("word/media/plot2.png") == (drawings > 1),
                  "lift's pictures not one for each drawing", check.name);
    return 0;
}
