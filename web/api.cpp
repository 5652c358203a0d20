// The browser's way into the core and io/: one C entry point taking bytes and
// giving bytes. Requests and answers are JSON, except files, which cross as
// they are (a BOM and any byte kept). Nothing here throws: the module is
// built without exceptions, so a request that does not fit is answered with
// an error object, never by aborting.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/check.h"
#include "core/lift_report.h"
#include "core/program.h"
#include "core/report.h"
#include "io/csv_batch.h"
#include "io/exit_status.h"
#include "io/input_file.h"
#include "io/lift_file.h"
#include "io/outcome_json.h"
#include "io/output_stream.h"
#include "report/report_docx.h"
#include "report/report_html.h"
#include "report/report_html_lift.h"

#ifndef VARNOCK_VERSION
#error "VARNOCK_VERSION must be defined"
#endif

using Json = nlohmann::ordered_json;

namespace varnock::web {

namespace {

// What every call answers with, until the next call.
std::string g_output;
std::string g_messages; // a batch's complaints, as varnock-cli prints them

std::string dump(const Json& j)
{
    // Texts from a file may hold bytes that are no UTF-8: replaced, as a
    // window shows them.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json error_object(std::string_view message)
{
    Json j;
    j["error"] = message;
    return j;
}

const char* test_name(Test t)
{
    switch (t) {
    case Test::Positive:
        return "positive";
    case Test::NotEmpty:
        return "not-empty";
    case Test::NotNegative:
        return "not-negative";
    case Test::None:
        break;
    }
    return "none";
}

const char* reading_name(Reading r)
{
    switch (r) {
    case Reading::Leading:
        return "leading";
    case Reading::Text:
        return "text";
    case Reading::Size:
        return "size";
    case Reading::Unused:
        return "unused";
    case Reading::Strict:
        break;
    }
    return "strict";
}

Json colour_name(const std::optional<Colour>& colour)
{
    if (!colour)
        return nullptr;
    return io::colour_name(*colour);
}

Json use_object(const Use& use)
{
    if (use.choice < 0)
        return nullptr;
    Json j;
    j["choice"] = use.choice;
    j["items"] = Json::array();
    for (int i = 0; i < 32; ++i)
        if (use.items >> i & 1u)
            j["items"].push_back(i);
    return j;
}

Json message_object(const InputError& e)
{
    Json j;
    j["first"] = e.first;
    j["second"] = e.second ? Json(*e.second) : Json(nullptr);
    j["prompt"] = e.prompt();
    return j;
}

Json strings(std::span<const std::string_view> texts)
{
    Json j = Json::array();
    for (const std::string_view t : texts)
        j.push_back(t);
    return j;
}

Json describe_check(const Check& check)
{
    Json c;
    c["name"] = check.name;
    c["title"] = check.title;
    c["report_title"] = check.report_title;
    c["choices"] = Json::array();
    for (const ChoiceSpec& choice : check.choices) {
        Json g;
        g["option"] = choice.option;
        g["caption"] = choice.caption;
        g["items"] = Json::array();
        for (const ChoiceItem& item : choice.items)
            g["items"].push_back(
                {{"value", item.value}, {"object", item.object}, {"caption", item.caption}});
        g["use"] = use_object(choice.use);
        c["choices"].push_back(std::move(g));
    }
    c["fields"] = Json::array();
    for (const FieldSpec& f : check.fields) {
        Json j;
        j["object"] = f.object;
        j["caption"] = f.caption;
        j["label"] = f.label;
        j["default_text"] = f.default_text;
        j["option"] = f.option;
        j["symbol"] = f.symbol;
        j["unit"] = f.unit;
        j["test"] = test_name(f.test);
        j["message"] = f.message.first.empty() ? Json(nullptr) : message_object(f.message);
        j["reading"] = reading_name(f.reading);
        j["scale"] = f.scale;
        j["scaled_unit"] = f.scaled_unit;
        j["use"] = use_object(f.use);
        j["items"] = strings(f.items);
        c["fields"].push_back(std::move(j));
    }
    c["boxes"] = Json::array();
    for (const BoxSpec& b : check.boxes)
        c["boxes"].push_back({{"object", b.object},
                              {"caption", b.caption},
                              {"unit", b.unit},
                              {"colour", colour_name(b.colour)},
                              {"use", use_object(b.use)}});
    c["groups"] = Json::array();
    for (const GroupSpec& g : check.groups)
        c["groups"].push_back(
            {{"object", g.object}, {"caption", g.caption}, {"members", strings(g.members)}});
    c["diagrams"] = Json::array();
    for (const DiagramSpec& d : check.diagrams)
        c["diagrams"].push_back(
            {{"object", d.object}, {"picture", d.picture}, {"use", use_object(d.use)}});
    c["rules"] = Json::array();
    for (const ChoiceRule& r : check.rules)
        c["rules"].push_back({{"when", r.when},
                              {"is", r.is},
                              {"then", r.then},
                              {"as", r.as},
                              {"kind", r.kind == ChoiceRule::Kind::Counts ? "counts" : "selects"}});
    c["notes"] = Json::array();
    for (const NoteSpec& n : check.notes)
        c["notes"].push_back({{"object", n.object}, {"text", n.text}});
    c["tab_order"] = strings(check.tab_order);
    c["warns"] = check.warns;
    if (check.curve.object.empty())
        c["curve"] = nullptr;
    else
        c["curve"] = {{"object", check.curve.object},
                      {"width", check.curve.width},
                      {"height", check.curve.height}};
    return c;
}

Json describe_program()
{
    namespace p = program;
    Json j;
    j["title"] = p::kTitle;
    j["organisation"] = p::kOrganisation;
    j["greeting"] = p::kGreeting;
    // The program's shelves, then those only checks name, each with the
    // buttons of the checks that stand on it; a check on none comes after.
    std::vector<std::string_view> captions;
    for (const p::Shelf& s : p::shelves())
        captions.push_back(s.caption);
    for (const Check* check : all_checks())
        if (!check->shelf.empty() &&
            std::find(captions.begin(), captions.end(), check->shelf) == captions.end())
            captions.push_back(check->shelf);
    j["shelves"] = Json::array();
    for (const std::string_view caption : captions) {
        Json shelf;
        shelf["caption"] = caption;
        shelf["buttons"] = Json::array();
        for (const Check* check : all_checks())
            if (check->shelf == caption)
                shelf["buttons"].push_back(
                    {{"check", check->name}, {"caption", check->start_text()}});
        j["shelves"].push_back(std::move(shelf));
    }
    j["exit_button"] = p::kExitButton;
    j["exit_title"] = p::kExitTitle;
    j["exit_question"] = p::kExitQuestion;
    j["help_menu"] = p::kHelpMenu;
    j["declaration_title"] = p::kDeclarationTitle;
    j["declaration"] = p::kDeclaration;
    j["declaration_signature"] = strings(p::kDeclarationSignature);
    j["input_error_title"] = p::kInputErrorTitle;
    j["ok"] = p::kOk;
    j["cancel"] = p::kCancel;
    j["save_input_title"] = p::kSaveInputTitle;
    j["open_input_title"] = p::kOpenInputTitle;
    j["choose_row"] = p::kChooseRow;
    j["row_before"] = p::kRowBefore;
    j["row_after"] = p::kRowAfter;
    j["report_header_title"] = p::kReportHeaderTitle;
    j["report_header_captions"] = strings(p::kReportHeaderCaptions);
    j["stale_note"] = p::kStaleNote;
    j["lift"] = {{"title", p::kLiftTitle},
                 {"header_frame", p::kLiftHeaderFrame},
                 {"columns", strings(p::kLiftColumns)},
                 {"rename", p::kLiftRename},
                 {"duplicate", p::kLiftDuplicate},
                 {"copy_suffix", p::kLiftCopySuffix},
                 {"up", p::kLiftUp},
                 {"down", p::kLiftDown},
                 {"remove", p::kLiftRemove},
                 {"add_from_file", p::kLiftAddFromFile},
                 {"open_item", p::kLiftOpenItem},
                 {"new", p::kLiftNew},
                 {"open", p::kLiftOpen},
                 {"save", p::kLiftSave},
                 {"save_as", p::kLiftSaveAs},
                 {"export_pdf", p::kLiftExportPdf},
                 {"export_word", p::kLiftExportWord},
                 {"close", p::kLiftClose},
                 {"rename_title", p::kLiftRenameTitle},
                 {"name_label", p::kLiftNameLabel},
                 {"name_taken", p::kLiftNameTaken},
                 {"remove_question", p::kLiftRemoveQuestion},
                 {"file_label", p::kLiftFileLabel},
                 {"not_saved", p::kLiftNotSaved},
                 {"changed", p::kLiftChanged},
                 {"save_title", p::kLiftSaveTitle},
                 {"open_title", p::kLiftOpenTitle},
                 {"save_changes", p::kLiftSaveChanges},
                 {"save_button", p::kSaveButton},
                 {"dont_save", p::kDontSave},
                 {"export_title", p::kExportReportTitle},
                 {"add_item", p::kLiftAddItem},
                 {"add_title", p::kLiftAddTitle},
                 {"replace_question", p::kLiftReplaceQuestion},
                 {"replaced", p::kLiftReplaced},
                 {"added", p::kLiftAdded},
                 {"file_limit", io::kLiftFileLimit},
                 {"input_file_limit", io::kInputFileLimit}};
    return j;
}

Json describe()
{
    Json j;
    j["version"] = VARNOCK_VERSION;
    j["program"] = describe_program();
    // The verdict's colours, for the page's stylesheet.
    j["colours"] = Json::object();
    for (const Colour c : {Colour::Blue, Colour::Red})
        j["colours"][std::string(io::colour_name(c))] = "#" + hex_digits(c);
    j["checks"] = Json::array();
    for (const Check* check : all_checks())
        j["checks"].push_back(describe_check(*check));
    return j;
}

// The check a request names; nullptr when it names none.
const Check* requested_check(const Json& request)
{
    const auto name = request.find("check");
    if (name == request.end() || !name->is_string())
        return nullptr;
    return find_check(name->get<std::string>());
}

// The input a request gives: a text per field and an item per group, each
// item one of its group's. False when the request gives no such input.
bool requested_input(const Check& check, const Json& request, CheckInput& input)
{
    const auto texts = request.find("texts");
    const auto choices = request.find("choices");
    if (texts == request.end() || !texts->is_array() || texts->size() != check.fields.size())
        return false;
    if (choices == request.end() || !choices->is_array() || choices->size() != check.choices.size())
        return false;
    input.texts.clear();
    for (const Json& t : *texts) {
        if (!t.is_string())
            return false;
        input.texts.push_back(t.get<std::string>());
    }
    input.choices.clear();
    for (std::size_t k = 0; k < check.choices.size(); ++k) {
        const Json& c = (*choices)[k];
        if (!c.is_number_integer())
            return false;
        const auto item = c.get<long long>();
        if (item < 0 || item >= static_cast<long long>(check.choices[k].items.size()))
            return false;
        input.choices.push_back(static_cast<int>(item));
    }
    return true;
}

Json input_object(const CheckInput& input)
{
    Json j;
    j["texts"] = input.texts;
    j["choices"] = input.choices;
    return j;
}

Depth requested_depth(const Json& request)
{
    const auto depth = request.find("depth");
    if (depth != request.end() && depth->is_string()) {
        const std::string d = depth->get<std::string>();
        if (d == "result")
            return Depth::Result;
        if (d == "quantities")
            return Depth::Quantities;
        if (d == "sheet")
            return Depth::Sheet;
    }
    return Depth::Picture;
}

Json curve_object(const CurveDrawing& drawing)
{
    auto lines = [](const std::vector<CurveLine>& all) {
        Json j = Json::array();
        for (const CurveLine& l : all)
            j.push_back(Json::array({l.x1, l.y1, l.x2, l.y2}));
        return j;
    };
    Json j;
    j["axes"] = lines(drawing.axes);
    j["segments"] = lines(drawing.segments);
    j["marks"] = lines(drawing.marks);
    return j;
}

// The outcome as varnock-cli's --json gives it, and what a window shows
// besides: the field the message is about and the curve.
Json run(const Check& check, const CheckInput& input, Depth depth)
{
    const Outcome outcome = check.run(input, depth);
    Json j = io::outcome_json(check, input, outcome);
    j["message_field"] = outcome.result.error_field;
    // Each field read for less than its text, in the words every front end
    // uses; the suspicious values the page lists apart, by their captions.
    CheckResult read;
    read.notes = outcome.result.notes;
    j["read_lines"] = reason_lines(check, input, read);
    if (outcome.curve && !check.curve.object.empty())
        j["curve"] = curve_object(outcome.curve(check.curve.width, check.curve.height));
    else
        j["curve"] = nullptr;
    return j;
}

// The header lines a request gives; a line it does not give is left as it was.
void requested_header(const Json& request, ReportHeader& header)
{
    const auto h = request.find("header");
    if (h == request.end() || !h->is_object())
        return;
    auto line = [&h](const char* name, std::string& to) {
        const auto v = h->find(name);
        if (v != h->end() && v->is_string())
            to = v->get<std::string>();
    };
    line("project", header.project);
    line("lift", header.lift);
    line("designer", header.designer);
    line("checker", header.checker);
    line("approver", header.approver);
    line("date", header.date);
}

// The report of a calculation, or the message it ended with.
std::optional<Report> made_report(const Check& check, const CheckInput& input, const Json& request,
                                  Json& error)
{
    ReportHeader header;
    requested_header(request, header);
    const Outcome outcome = check.run(input, Depth::Sheet);
    // A calculation that ended with a message has no report.
    if (outcome.result.error) {
        error = error_object(outcome.result.error->prompt());
        return std::nullopt;
    }
    return make_report(check, input, outcome, header);
}

Json report(const Check& check, const CheckInput& input, const Json& request)
{
    Json error;
    const std::optional<Report> made = made_report(check, input, request, error);
    if (!made)
        return error;
    Json j;
    j["text"] = report_text(*made);
    // The page shows the article under its stylesheet; a clipboard takes both.
    j["html"] = report_html_article(*made);
    j["style"] = report_html_style(*made);
    j["printed"] = report_html_printed(*made);
    j["file_name"] = report_file_name(*made);
    return j;
}

// A picture the page draws: the part stands for the drawing of `report`. The
// Word writer needs no more than that there is one and its size.
ReportPicture picture_of(const Report& report, std::size_t row)
{
    ReportPicture picture;
    if (report.drawing) {
        picture.png = "row " + std::to_string(row);
        picture.width_mm = kDocxTextWidthMm;
        picture.height_mm = report.drawing->height + kDrawingPictureFootMm;
    }
    return picture;
}

// The Word file's parts as the page packs them: each XML part's text; each
// picture as the SVG the page turns into a PNG of `width` × `height` pixels,
// the size of the desktop's.
Json word_parts(const DocxParts& parts, const std::vector<const Report*>& of_row,
                const std::vector<ReportPicture>& pictures)
{
    const double dpmm = kDocxPictureDpi / 25.4;
    Json out = Json::array();
    for (const auto& [name, content] : parts) {
        std::size_t row = of_row.size();
        if (name.starts_with("word/media/"))
            for (std::size_t k = 0; k < pictures.size(); ++k)
                if (!pictures[k].png.empty() && content == pictures[k].png)
                    row = k;
        if (row == of_row.size()) {
            out.push_back({{"name", name}, {"text", content}});
            continue;
        }
        const ReportPicture& p = pictures[row];
        out.push_back(
            {{"name", name},
             {"svg", report_picture_svg(*of_row[row]->drawing, p.width_mm, kDrawingPictureFootMm)},
             {"width", static_cast<int>(p.width_mm * dpmm + 0.5)},
             {"height", static_cast<int>(p.height_mm * dpmm + 0.5)}});
    }
    return out;
}

Json word(const Check& check, const CheckInput& input, const Json& request)
{
    Json error;
    const std::optional<Report> made = made_report(check, input, request, error);
    if (!made)
        return error;
    const std::vector<ReportPicture> pictures = {picture_of(*made, 0)};
    Json j;
    j["parts"] = word_parts(report_docx_parts(*made, &pictures[0]), {&*made}, pictures);
    j["file_name"] = report_file_name(*made, ".docx");
    return j;
}

// The report of the lift in a lift file, under the request's header lines
// (a line it does not give is the file's), as Word parts.
Json lift_word(std::string_view bytes, const Json& request)
{
    io::LiftFile file = io::read_lift_file(bytes.substr(0, io::kLiftFileLimit + 1));
    if (!file.error.empty())
        return error_object(file.error);
    LiftHeader& h = file.lift.header;
    ReportHeader header;
    header.project = h.project;
    header.lift = h.lift;
    header.designer = h.designer;
    header.checker = h.checker;
    header.approver = h.approver;
    requested_header(request, header);
    h = {header.project, header.lift, header.designer, header.checker, header.approver};
    const LiftReport lift = make_lift_report(file.lift.items, h, header.date);
    std::vector<ReportPicture> pictures;
    std::vector<const Report*> of_row;
    for (std::size_t k = 0; k < lift.rows.size(); ++k) {
        pictures.push_back(picture_of(lift.rows[k].report, k));
        of_row.push_back(&lift.rows[k].report);
    }
    Json j;
    j["parts"] = word_parts(lift_report_docx_parts(lift, pictures), of_row, pictures);
    j["file_name"] = file_name_of({lift.title, h.project, h.lift, header.date}, ".docx");
    return j;
}

Json open_inputs(const Check& check, std::string_view bytes)
{
    // As a window reads a file: one byte past the limit, so that a larger
    // file is told as such.
    const io::InputFile read = io::read_input_file(check, bytes.substr(0, io::kInputFileLimit + 1));
    Json j;
    j["rows"] = Json::array();
    for (const io::InputFileRow& row : read.rows)
        j["rows"].push_back(
            {{"line", row.line}, {"head", row.head}, {"input", input_object(row.input)}});
    j["error"] = read.error.empty() ? Json(nullptr) : Json(read.error);
    return j;
}

// ---- the lift ----

// A text of the request, or "".
std::string string_of(const Json& request, const char* key)
{
    const auto v = request.find(key);
    return v != request.end() && v->is_string() ? v->get<std::string>() : std::string();
}

constexpr const char* kHeaderKeys[] = {"project", "lift", "designer", "checker", "approver"};

std::string LiftHeader::*const kHeaderLines[] = {&LiftHeader::project, &LiftHeader::lift,
                                                 &LiftHeader::designer, &LiftHeader::checker,
                                                 &LiftHeader::approver};

Json header_object(const LiftHeader& header)
{
    Json j = Json::object();
    for (std::size_t i = 0; i < std::size(kHeaderKeys); ++i)
        j[kHeaderKeys[i]] = header.*kHeaderLines[i];
    return j;
}

Json lift_object(const io::Lift& lift)
{
    Json j;
    j["header"] = header_object(lift.header);
    j["items"] = Json::array();
    for (const LiftItem& item : lift.items)
        j["items"].push_back({{"name", item.name},
                              {"check", item.check->name},
                              {"input", input_object(item.input)}});
    return j;
}

// The lift a request gives as {header, items: [{name, check, input}]}; false
// when it gives none, or an item names no check or has an input that does
// not fit its check.
bool requested_lift(const Json& request, io::Lift& lift)
{
    const auto given = request.find("lift");
    if (given == request.end() || !given->is_object())
        return false;
    if (const auto h = given->find("header"); h != given->end() && h->is_object())
        for (std::size_t i = 0; i < std::size(kHeaderKeys); ++i)
            if (const auto v = h->find(kHeaderKeys[i]); v != h->end() && v->is_string())
                lift.header.*kHeaderLines[i] = v->get<std::string>();
    const auto items = given->find("items");
    if (items == given->end() || !items->is_array())
        return false;
    for (const Json& item : *items) {
        if (!item.is_object())
            return false;
        const auto name = item.find("name");
        const auto input = item.find("input");
        const Check* check = requested_check(item);
        if (!check || name == item.end() || !name->is_string() || input == item.end() ||
            !input->is_object())
            return false;
        LiftItem made{name->get<std::string>(), check, {}};
        if (!requested_input(*check, *input, made.input))
            return false;
        lift.items.push_back(std::move(made));
    }
    return true;
}

// A cell's text on one line, as the dialog and varnock-cli lift show it.
std::string one_line(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    return text;
}

// The dialog's table: a row per item, its cells as the dialog shows them
// and the conclusion's colour (red for an input error).
Json lift_rows(const io::Lift& lift, const std::string& date)
{
    const LiftReport report = make_lift_report(lift.items, lift.header, {});
    Json rows = Json::array();
    for (const LiftRow& r : report.rows)
        rows.push_back(
            {{"cells", Json::array({one_line(r.name), r.check_title, one_line(r.conclusion),
                                    r.summary.utilisation})},
             {"colour", r.input_error ? Json(io::colour_name(Colour::Red)) : colour_name(r.colour)},
             {"input_error", r.input_error}});
    Json j;
    j["rows"] = std::move(rows);
    // The name the dialog suggests for the file.
    j["file_name"] = file_name_of(
        {std::string(program::kLiftTitle), lift.header.project, lift.header.lift, date}, ".json");
    return j;
}

Json lift_report(const io::Lift& lift, const Json& request)
{
    const LiftReport report = make_lift_report(lift.items, lift.header, string_of(request, "date"));
    Json j;
    j["html"] = lift_report_html_article(report);
    j["style"] = lift_report_html_style(report);
    j["printed"] = lift_report_html_printed(report);
    j["file_name"] = file_name_of(
        {std::string(kLiftReportTitle), lift.header.project, lift.header.lift, report.date},
        ".pdf");
    return j;
}

// The lift's calls, numbered apart from the checks'.
enum LiftOp {
    kLiftOpen = 20,     // the file's bytes -> {lift, error}
    kLiftSave = 21,     // {lift} -> the file's bytes
    kLiftRows = 22,     // {lift, date} -> {rows: [{cells, colour, input_error}], file_name}
    kLiftReport = 23,   // {lift, date} -> {html, style, file_name}
    kLiftAddFile = 24,  // {lift, stem}, a saved input file's bytes -> {lift, error}
    kLiftFreeName = 25, // {lift, name} -> {name}: the name, told apart from the items'
};

Json lift_call(int op, const Json& request, std::string_view bytes)
{
    if (op == kLiftOpen) {
        // As the dialog reads a file: one byte past the limit, so that a
        // larger file is told as such.
        const io::LiftFile read = io::read_lift_file(bytes.substr(0, io::kLiftFileLimit + 1));
        Json j;
        j["lift"] = lift_object(read.lift);
        j["error"] = read.error.empty() ? Json(nullptr) : Json(read.error);
        return j;
    }
    io::Lift lift;
    if (!requested_lift(request, lift))
        return error_object("the request gives no lift");
    switch (op) {
    case kLiftRows:
        return lift_rows(lift, string_of(request, "date"));
    case kLiftReport:
        return lift_report(lift, request);
    case kLiftAddFile: {
        const io::AnyInputFile read =
            io::read_any_input_file(bytes.substr(0, io::kInputFileLimit + 1));
        Json j;
        if (!read.check) {
            j["error"] = read.file.error;
            return j;
        }
        io::add_input_file_items(lift, *read.check, read.file, string_of(request, "stem"));
        j["lift"] = lift_object(lift);
        j["error"] = nullptr;
        return j;
    }
    case kLiftFreeName: {
        const auto name = request.find("name");
        if (name == request.end() || !name->is_string())
            return error_object("the request gives no name");
        return {{"name", io::free_item_name(lift, name->get<std::string>())}};
    }
    default:
        break;
    }
    return error_object("no such call");
}

// Reads the batch's input from memory, telling the page how far it is.
struct Source {
    std::string_view bytes;
    std::size_t at = 0;
    std::size_t told = 0; // how far the page was told
};

EM_JS(void, tell_progress, (double done, double total), {
    if (Module["onBatchProgress"])
        Module["onBatchProgress"](done, total);
});

ssize_t read_source(void* cookie, char* buffer, std::size_t size)
{
    auto* s = static_cast<Source*>(cookie);
    const std::size_t n = std::min(size, s->bytes.size() - s->at);
    std::memcpy(buffer, s->bytes.data() + s->at, n);
    s->at += n;
    // Every 256 KiB and at the end: a message a read would flood a worker's page.
    if (s->at - s->told >= (std::size_t{1} << 18) || s->at == s->bytes.size()) {
        s->told = s->at;
        tell_progress(static_cast<double>(s->at), static_cast<double>(s->bytes.size()));
    }
    return static_cast<ssize_t>(n);
}

// What `varnock-cli CHECK --csv FILE` writes for the file: the output into
// g_output, the complaints into g_messages; its exit status.
int batch(const Check& check, std::string_view bytes, const std::string& source_name)
{
    Source source{bytes};
    std::FILE* in = fopencookie(&source, "rb", {read_source, nullptr, nullptr, nullptr});
    char* out_data = nullptr;
    std::size_t out_size = 0;
    std::FILE* out = open_memstream(&out_data, &out_size);
    char* err_data = nullptr;
    std::size_t err_size = 0;
    std::FILE* err = open_memstream(&err_data, &err_size);
    int status = io::kExitIoError;
    if (in && out && err) {
        // The page's status names the file, not a program.
        status = io::run_csv_batch(check, check.defaults(), in, out, err, source_name, {});
        if (status != io::kExitIoError)
            status = io::finish_output(out, err, status);
    }
    if (in)
        std::fclose(in);
    if (out)
        std::fclose(out);
    if (err)
        std::fclose(err);
    g_output.assign(out_data ? out_data : "", out_size);
    g_messages.assign(err_data ? err_data : "", err_size);
    std::free(out_data);
    std::free(err_data);
    return status;
}

enum Op {
    kDescribe = 0,
    kRun = 1,
    kReport = 2,
    kSaveInputs = 3,
    kOpenInputs = 4,
    kBatch = 5,
    kJson = 6,
    kWord = 7,
    kLiftWord = 8,
};

// Answers one call; its status (0, or the batch's exit status; 1 for a
// request that does not fit).
int call(int op, std::string_view request_text, std::string_view bytes)
{
    g_output.clear();
    g_messages.clear();
    if (op == kDescribe) {
        g_output = dump(describe());
        return 0;
    }
    const Json request = Json::parse(request_text, nullptr, false);
    if (request.is_discarded() || !request.is_object()) {
        g_output = dump(error_object("the request is not a JSON object"));
        return 1;
    }
    if (op == kLiftWord) {
        g_output = dump(lift_word(bytes, request));
        return 0;
    }
    if (op == kLiftSave) {
        io::Lift lift;
        if (!requested_lift(request, lift)) {
            g_output = dump(error_object("the request gives no lift"));
            return 1;
        }
        g_output = io::lift_file_text(lift);
        return 0;
    }
    if (op >= kLiftOpen && op <= kLiftFreeName) {
        g_output = dump(lift_call(op, request, bytes));
        return 0;
    }
    const Check* check = requested_check(request);
    if (!check) {
        g_output = dump(error_object("no such check"));
        return 1;
    }
    if (op == kOpenInputs) {
        g_output = dump(open_inputs(*check, bytes));
        return 0;
    }
    if (op == kBatch) {
        const auto name = request.find("source");
        return batch(*check, bytes,
                     name != request.end() && name->is_string() ? name->get<std::string>()
                                                                : std::string("input.csv"));
    }
    CheckInput input;
    if (!requested_input(*check, request, input)) {
        g_output = dump(error_object("the input does not fit the check"));
        return 1;
    }
    switch (op) {
    case kRun:
        g_output = dump(run(*check, input, requested_depth(request)));
        return 0;
    case kReport:
        g_output = dump(report(*check, input, request));
        return 0;
    case kWord:
        g_output = dump(word(*check, input, request));
        return 0;
    case kSaveInputs:
        g_output = io::input_file_text(*check, input);
        return 0;
    case kJson:
        // As `varnock-cli CHECK --json` prints it.
        g_output = io::outcome_json_line(*check, input, check->run(input, Depth::Sheet));
        return 0;
    default:
        g_output = dump(error_object("no such call"));
        return 1;
    }
}

} // namespace

} // namespace varnock::web

extern "C" {

EMSCRIPTEN_KEEPALIVE int varnock_call(int op, const char* request, int request_size,
                                      const char* bytes, int bytes_size)
{
    return varnock::web::call(
        op, std::string_view(request ? request : "", static_cast<std::size_t>(request_size)),
        std::string_view(bytes ? bytes : "", static_cast<std::size_t>(bytes_size)));
}

EMSCRIPTEN_KEEPALIVE const char* varnock_output() { return varnock::web::g_output.data(); }
EMSCRIPTEN_KEEPALIVE int varnock_output_size()
{
    return static_cast<int>(varnock::web::g_output.size());
}
EMSCRIPTEN_KEEPALIVE const char* varnock_messages() { return varnock::web::g_messages.data(); }
EMSCRIPTEN_KEEPALIVE int varnock_messages_size()
{
    return static_cast<int>(varnock::web::g_messages.size());
}
}
