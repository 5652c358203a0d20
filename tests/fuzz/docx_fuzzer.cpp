// The Word form of the report of any calculation that ends without a
// message, for each check on arbitrary field texts and header lines: a sound
// zip container whose every XML part expat parses, with the beam's picture
// stored where the document refers to it.
//
// Input layout: one byte choosing the check, then a check harness's input
// (fuzz_support.h); field texts after the check's own fill the header lines.
#include "fuzz_support.h"
#include "report/report_docx.h"
#include "tests/docx_parts.h"

using namespace varnock;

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
    const std::optional<std::map<std::string, std::string>> parts = docx_parts::unzip(bytes);
    fuzz::require(parts.has_value(), "not a sound zip", check.name);
    for (const auto& [name, part] : *parts)
        if (docx_parts::is_xml(name))
            fuzz::require(docx_parts::parse(part).has_value(), "XML part not well-formed", name,
                          part);
    fuzz::require(parts->contains("word/media/plot.png") == report.plot.has_value(),
                  "picture stored without a plot, or missing", check.name);
    return 0;
}
