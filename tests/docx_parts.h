#pragma once
// Reads a .docx back for the tests and the fuzzer: the zip container opened
// with its consistency checked and every part read in full (which checks
// each part's CRC), and each XML part parsed by expat, which refuses what
// is not well-formed.
#include <expat.h>
#include <zip.h>

#include <map>
#include <optional>
#include <string>

namespace docx_parts {

// The parts by name; nullopt when the bytes are not a sound zip archive.
inline std::optional<std::map<std::string, std::string>> unzip(const std::string& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_error_fini(&error);
    if (!source)
        return std::nullopt;
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, nullptr);
    if (!archive) {
        zip_source_free(source);
        return std::nullopt;
    }
    std::map<std::string, std::string> parts;
    bool ok = true;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; ok && i < count; ++i) {
        zip_stat_t st;
        zip_file_t* f = nullptr;
        ok = zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) == 0 &&
             (f = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0)) != nullptr;
        if (!ok)
            break;
        std::string data(static_cast<std::size_t>(st.size), '\0');
        const zip_int64_t n = zip_fread(f, data.data(), st.size);
        // A short read or a wrong CRC shows here or when the file closes.
        ok = n == static_cast<zip_int64_t>(st.size) && zip_fclose(f) == 0;
        parts[st.name] = std::move(data);
    }
    zip_close(archive);
    return ok ? std::optional(parts) : std::nullopt;
}

// What a well-formed XML part holds: how often each element occurs, by its
// name as written ("m:sSub"), and its character data.
struct Xml {
    std::map<std::string, int> elements;
    std::string text;
};

inline std::optional<Xml> parse(const std::string& xml)
{
    Xml out;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &out);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char**) {
            ++static_cast<Xml*>(data)->elements[name];
        },
        [](void*, const XML_Char*) {});
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int len) {
        static_cast<Xml*>(data)->text.append(s, static_cast<std::size_t>(len));
    });
    const bool ok =
        XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok ? std::optional(out) : std::nullopt;
}

// Whether a part is XML (the relationships are too).
inline bool is_xml(const std::string& name)
{
    return name.ends_with(".xml") || name.ends_with(".rels");
}

} // namespace docx_parts
