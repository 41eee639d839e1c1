#include "translate/script_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/file_io.h"
#include "common/text_file.h"
#include "translate/script_csv.h"
#include "translate/script_po.h"

namespace mf {
namespace {

Error unknown_format(const std::string& path) {
    return file_error(ErrorKind::BadInput, path,
                      "cannot tell the format: a script file's name ends in .po or .csv");
}

}  // namespace

std::optional<ScriptFormat> script_format(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) {
        return std::nullopt;
    }
    std::string ext(path.substr(dot + 1));
    for (char& c : ext) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (ext == "po" || ext == "pot") {
        return ScriptFormat::Po;
    }
    if (ext == "csv") {
        return ScriptFormat::Csv;
    }
    return std::nullopt;
}

Status export_script(const std::string& path, std::span<const Entry> rows,
                     std::span<const Entry> loaded) {
    const auto format = script_format(path);
    if (!format) {
        return unknown_format(path);
    }
    return write_script_file(path, script_entries(rows, loaded));
}

Status write_script_file(const std::string& path, std::span<const ScriptEntry> entries,
                         const PoHeader* header) {
    const auto format = script_format(path);
    if (!format) {
        return unknown_format(path);
    }
    auto text = *format == ScriptFormat::Csv ? Result<std::string>(script_csv(entries))
                                             : script_po(entries, header);
    if (!text) {
        return in_file(text.error(), path);
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text->data());
    auto written = write_file_atomic(path, std::span(bytes, text->size()), false);
    if (!written) {
        return written.error();
    }
    return Done{};
}

Result<std::vector<ScriptEntry>> read_script(const std::string& path, char* separator) {
    if (separator) {
        *separator = 0;
    }
    const auto format = script_format(path);
    if (!format) {
        return unknown_format(path);
    }
    auto text = read_text_file(path);
    if (!text) {
        return text.error();
    }
    auto entries =
        *format == ScriptFormat::Po ? parse_script_po(*text) : parse_script_csv(*text, separator);
    if (!entries) {
        return in_file(entries.error(), path);
    }
    return entries;
}

}  // namespace mf
