/*
 * Chooses between PO and CSV by a file's name and carries script entries to and from disk. Writing
 * goes from export_script to write_script_file, which builds the whole text with script_file_text
 * before it touches the file. Reading goes through read_script, which loads the text and passes it
 * to parse_script_file. The text functions know no path, so the functions that do add it to their
 * errors.
 */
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
    // A '/' after the last dot means the dot belongs to a directory: "v1.po/script" has no ending
    // of its own.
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
    // No header is passed on, so a PO file written this way gets the plain one.
    return write_script_file(path, script_entries(rows, loaded));
}

bool is_template_path(std::string_view path) {
    // Shorter names cannot end in ".pot", and the subtraction below would wrap around for them.
    if (path.size() < 4) {
        return false;
    }
    std::string ext(path.substr(path.size() - 4));
    for (char& c : ext) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return ext == ".pot";
}

Result<std::string> script_file_text(ScriptFormat format, std::span<const ScriptEntry> entries,
                                     const PoHeader* header, bool template_file) {
    // CSV has no place for a PO header, so `header` and `template_file` do not matter here.
    if (format == ScriptFormat::Csv) {
        return script_csv(entries);
    }
    if (template_file && header) {
        return script_pot(entries, *header);
    }
    return script_po(entries, header);
}

Status write_script_file(const std::string& path, std::span<const ScriptEntry> entries,
                         const PoHeader* header) {
    const auto format = script_format(path);
    if (!format) {
        return unknown_format(path);
    }
    // If the text cannot be made, this returns before writing, and a file already at `path` stays
    // as it was.
    auto text = script_file_text(*format, entries, header, is_template_path(path));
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

namespace {

// The encoding of a text that is not UTF-8 at all but UTF-16 or UTF-32, as
// a spreadsheet or an editor on Windows may save it.
std::optional<std::string_view> wide_encoding(std::string_view text) {
    // UTF-32 has to be tested first, because its little-endian mark FF FE 00 00 begins with the
    // UTF-16 mark FF FE. The length 4 is given because the marks contain NULs, at which a plain
    // literal would end.
    if (text.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
        text.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
        return "UTF-32";
    }
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        return "UTF-16";
    }
    // Without a mark: ASCII text in UTF-16 has a NUL beside every letter.
    if (text.size() >= 4 && (text[0] == '\0') != (text[1] == '\0') &&
        (text[2] == '\0') != (text[3] == '\0')) {
        // For example, "nu" in little-endian UTF-16 is 6E 00 75 00: exactly one byte of each pair
        // is NUL.
        return "UTF-16";
    }
    return std::nullopt;
}

}  // namespace

Result<ScriptFile> parse_script_file(ScriptFormat format, std::string_view text) {
    // Tested before either parser runs, so that the user is told the encoding instead of getting a
    // confusing syntax error.
    if (const auto wide = wide_encoding(text)) {
        return make_error(ErrorKind::BadInput,
                          "is written in " + std::string(*wide) +
                              "; script files are read in UTF-8 (save it as UTF-8, in a "
                              "spreadsheet \"CSV UTF-8\")");
    }
    return format == ScriptFormat::Po ? parse_script_po(text) : parse_script_csv(text);
}

Result<ScriptFile> read_script(const std::string& path) {
    const auto format = script_format(path);
    if (!format) {
        return unknown_format(path);
    }
    auto text = read_text_file(path);
    if (!text) {
        return text.error();
    }
    auto file = parse_script_file(*format, *text);
    // The parser's message begins without a subject ("is written in UTF-16..."); in_file ties it
    // to the path.
    if (!file) {
        return in_file(file.error(), path);
    }
    return file;
}

}  // namespace mf
