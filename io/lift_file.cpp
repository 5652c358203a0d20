#include "io/lift_file.h"

#include <algorithm>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "io/csv_reader.h"
#include "io/options.h"

namespace varnock::io {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string in_quotes(std::string_view text) { return "“" + std::string(text) + "”"; }

// The header lines by their keys in the file.
struct HeaderKey {
    std::string_view key;
    std::string LiftHeader::*line;
};
constexpr HeaderKey kHeaderKeys[] = {{"project", &LiftHeader::project},
                                     {"lift", &LiftHeader::lift},
                                     {"designer", &LiftHeader::designer},
                                     {"checker", &LiftHeader::checker},
                                     {"approver", &LiftHeader::approver}};

std::string check_names()
{
    std::string names;
    for (const Check* c : all_checks())
        names += (names.empty() ? "" : "、") + std::string(c->name);
    return names;
}

// "第 3 项“主吊耳 A”": an item as the messages name it.
std::string item_place(std::size_t index, const std::string& name)
{
    std::string place = "第 " + std::to_string(index + 1) + " 项";
    if (!name.empty())
        place += in_quotes(name);
    return place;
}

// Where in the text a byte offset falls: "第 3 行第 7 列", columns counted in
// characters.
std::string position_of(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "第 " + std::to_string(line) + " 行第 " + std::to_string(column) + " 列";
}

// Where the text of a number stands first outside a string: the place of a
// number the parser found out of the double range, which its error names
// only by its text.
std::size_t number_at(std::string_view text, std::string_view number)
{
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (quoted) {
            if (text[i] == '\\')
                ++i;
            else if (text[i] == '"')
                quoted = false;
        } else if (text[i] == '"') {
            quoted = true;
        } else if (text.substr(i, number.size()) == number) {
            return i;
        }
    }
    return 0;
}

// Any key of the object that is not among the known: the message about it.
std::string unknown_key(const Json& object, std::initializer_list<std::string_view> known,
                        const std::string& where)
{
    for (const auto& [key, value] : object.items())
        if (std::find(known.begin(), known.end(), key) == known.end())
            return where + "的键" + in_quotes(key) + "无法识别。";
    return {};
}

// What a read through the text found: the first fault that makes it no JSON
// (with the byte it is near, or an empty text for a fault without a
// place), or else the first key given twice in one object, whose values
// could not both be read.
class JsonCheck {
public:
    std::optional<std::string> error;
    std::optional<std::size_t> error_at;
    std::string twice;

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(Json::binary_t&) { return true; }
    bool start_object(std::size_t)
    {
        m_keys.emplace_back();
        return true;
    }
    bool key(std::string& key)
    {
        if (twice.empty() &&
            std::find(m_keys.back().begin(), m_keys.back().end(), key) != m_keys.back().end())
            twice = key;
        m_keys.back().push_back(key);
        return true;
    }
    bool end_object()
    {
        m_keys.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& e)
    {
        (void)position;
        (void)e;
        error = "";
        if constexpr (std::is_same_v<Exception, Json::parse_error>) {
            error = e.what();
            // Near the character before the one the parser stopped at.
            error_at = position == 0 ? 0 : position - 1;
        } else if constexpr (std::is_same_v<Exception, Json::out_of_range>) {
            // A number beyond the double range ("1e999"), which the error
            // names only by its text: "... parsing '1e999'".
            const std::string_view what = e.what();
            error = what;
            m_number.clear();
            if (const std::size_t from = what.find("parsing '");
                from != std::string_view::npos && what.ends_with('\''))
                m_number = what.substr(from + 9, what.size() - from - 10);
            error_at = std::string::npos;
        }
        return false;
    }

    // The place of the number out of range, once the text is known.
    void place_number(std::string_view text)
    {
        if (error_at == std::string::npos)
            error_at = m_number.empty() ? 0 : number_at(text, m_number);
    }

private:
    std::vector<std::vector<std::string>> m_keys;
    std::string m_number;
};

std::string read_header(const Json& json, LiftHeader& header)
{
    if (!json.is_object())
        return "文件中的“header”应为对象。";
    for (const auto& [key, value] : json.items()) {
        // Older compilers (the browser build's) cannot capture a structured binding.
        const std::string& name = key;
        const auto* known = std::find_if(std::begin(kHeaderKeys), std::end(kHeaderKeys),
                                         [&name](const HeaderKey& h) { return h.key == name; });
        if (known == std::end(kHeaderKeys))
            return "“header”中的键" + in_quotes(key) + "无法识别。";
        if (!value.is_string())
            return "“header”中的" + in_quotes(key) + "应为文本。";
        header.*(known->line) = value.get<std::string>();
    }
    return {};
}

std::string read_inputs(const Json& json, const std::string& where, LiftItem& item)
{
    if (!json.is_object())
        return where + "的“inputs”应为对象。";
    const Check& check = *item.check;
    const std::vector<Option> known = options(check);
    for (const auto& [key, value] : json.items()) {
        const Option* option = find_option(known, key);
        if (!option)
            return where + "的参数" + in_quotes(key) + "不是" + in_quotes(check.title) +
                   "的输入参数。";
        if (!value.is_string())
            return where + "的参数" + in_quotes(key) + "应为文本。";
        const std::string text = value.get<std::string>();
        if (set_option(check, *option, text, item.input)) {
            std::string choices;
            for (const ChoiceItem& c : option->choice->items)
                choices += (choices.empty() ? "" : "、") + std::string(c.value);
            return where + "的参数" + in_quotes(key) + "不能是" + in_quotes(text) + "，只能是 " +
                   choices + "。";
        }
    }
    return {};
}

std::string read_item(const Json& json, std::size_t index, std::vector<LiftItem>& items)
{
    if (!json.is_object())
        return item_place(index, {}) + "应为对象。";
    LiftItem item;
    const auto name = json.find("name");
    if (name != json.end() && name->is_string())
        item.name = name->get<std::string>();
    const std::string where = item_place(index, item.name);
    if (std::string e = unknown_key(json, {"name", "check", "inputs"}, where); !e.empty())
        return e;
    if (name == json.end() || !name->is_string() || item.name.empty())
        return where + "缺少名称（“name”，不能为空的文本）。";
    for (std::size_t k = 0; k < items.size(); ++k)
        if (items[k].name == item.name)
            return where + "的名称与第 " + std::to_string(k + 1) + " 项相同。";
    const auto check = json.find("check");
    if (check == json.end() || !check->is_string())
        return where + "缺少校核项目（“check”，只能是 " + check_names() + "）。";
    item.check = find_check(check->get<std::string>());
    if (!item.check)
        return where + "的校核项目" + in_quotes(check->get<std::string>()) + "无法识别，只能是 " +
               check_names() + "。";
    item.input = item.check->defaults();
    if (const auto inputs = json.find("inputs"); inputs != json.end())
        if (std::string e = read_inputs(*inputs, where, item); !e.empty())
            return e;
    items.push_back(std::move(item));
    return {};
}

std::string read_lift(const Json& json, Lift& lift)
{
    if (!json.is_object())
        return "文件不是汇总计算书：最外层应为 JSON 对象。";
    const auto format = json.find("format");
    if (format == json.end() || !format->is_string() || *format != kLiftFormat)
        return "文件不是汇总计算书：“format”应为“" + std::string(kLiftFormat) + "”。";
    if (std::string e = unknown_key(json, {"format", "version", "header", "items"}, "文件中");
        !e.empty())
        return e;
    const auto version = json.find("version");
    if (version == json.end() || !version->is_number_integer())
        return "文件缺少版本号（“version”，整数）。";
    if (*version != kLiftVersion)
        return "汇总计算书的版本 " + version->dump() + " 不受支持，本程序读取版本 " +
               std::to_string(kLiftVersion) + "。";
    if (const auto header = json.find("header"); header != json.end())
        if (std::string e = read_header(*header, lift.header); !e.empty())
            return e;
    const auto items = json.find("items");
    if (items == json.end() || !items->is_array())
        return "文件缺少计算项目列表（“items”，数组）。";
    for (std::size_t k = 0; k < items->size(); ++k)
        if (std::string e = read_item((*items)[k], k, lift.items); !e.empty())
            return e;
    return {};
}

} // namespace

std::string lift_file_text(const Lift& lift)
{
    Json json;
    json["format"] = kLiftFormat;
    json["version"] = kLiftVersion;
    Json header = Json::object();
    for (const HeaderKey& h : kHeaderKeys)
        header[std::string(h.key)] = lift.header.*(h.line);
    json["header"] = std::move(header);
    Json items = Json::array();
    for (const LiftItem& item : lift.items) {
        Json inputs = Json::object();
        for (const Option& o : options(*item.check))
            inputs[std::string(o.name)] = option_text(o, item.input);
        items.push_back({{"name", item.name},
                         {"check", std::string(item.check->name)},
                         {"inputs", std::move(inputs)}});
    }
    json["items"] = std::move(items);
    // A text that is no UTF-8 cannot come from a window; from elsewhere its
    // bad bytes become U+FFFD rather than a file that cannot be written.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

LiftFile read_lift_file(std::string_view bytes)
{
    LiftFile file;
    if (bytes.size() > kLiftFileLimit) {
        file.error = "文件大于 1 MiB，不是汇总计算书文件。";
        return file;
    }
    const std::string_view text = bytes.substr(0, 3) == kBom ? bytes.substr(3) : bytes;
    if (!csv::valid_utf8(text)) {
        file.error =
            "文件不是 UTF-8 编码的文本。\n用其他程序编辑过的汇总计算书文件，请另存为“UTF-8”"
            "编码后再打开。";
        return file;
    }
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        file.error = "文件是空的，不是汇总计算书文件。";
        return file;
    }
    // Read through first for what would make the text no JSON: the browser's
    // module catches no exception, so the parser is asked to throw none.
    JsonCheck check;
    Json::sax_parse(text, &check);
    check.place_number(text);
    if (check.error) {
        file.error = check.error->empty() ? "文件不是正确的 JSON。"
                                          : "文件不是正确的 JSON：" +
                                                position_of(text, *check.error_at) + "附近有误。";
        return file;
    }
    if (!check.twice.empty()) {
        file.error = "文件中的键" + in_quotes(check.twice) + "在同一对象中出现了两次。";
        return file;
    }
    const Json json = Json::parse(text, nullptr, false);
    file.error = read_lift(json, file.lift);
    // A file with a fault anywhere gives nothing.
    if (!file.error.empty())
        file.lift = {};
    return file;
}

int item_index(const Lift& lift, const std::string& name)
{
    for (std::size_t i = 0; i < lift.items.size(); ++i)
        if (lift.items[i].name == name)
            return int(i);
    return -1;
}

std::string free_item_name(const Lift& lift, const std::string& base)
{
    std::string name = base;
    for (int n = 2; item_index(lift, name) >= 0; ++n)
        name = base + "（" + std::to_string(n) + "）";
    return name;
}

void add_input_file_items(Lift& lift, const Check& check, const InputFile& file,
                          const std::string& stem)
{
    for (const InputFileRow& row : file.rows) {
        std::string name = stem;
        if (file.rows.size() > 1)
            name += " 第 " + std::to_string(row.line) + " 行";
        lift.items.push_back({free_item_name(lift, name), &check, row.input});
    }
}

} // namespace varnock::io
