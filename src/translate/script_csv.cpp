#include "translate/script_csv.h"

#include <array>
#include <optional>

#include "common/latin1.h"
#include "common/quoted.h"
#include "translate/csv_records.h"
#include "translate/entry_number.h"
#include "translate/return_breaks.h"
#include "translate/utf8_field.h"

namespace mf {
namespace {

enum Column { kNumber, kPortrait, kColoured, kOriginal, kTranslation, kNotes, kColumns };

constexpr std::array<std::string_view, kColumns> kColumnNames{"number",   "portrait",    "coloured",
                                                              "original", "translation", "notes"};

std::string lower_trimmed(std::string_view s) {
    const std::size_t from = s.find_first_not_of(' ');
    const std::size_t to = s.find_last_not_of(' ');
    std::string out(from == std::string_view::npos ? "" : s.substr(from, to - from + 1));
    for (char& c : out) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

// Where each known column stands in the file's records.
Result<std::array<std::optional<std::size_t>, kColumns>> read_header(const CsvRecord& header) {
    std::array<std::optional<std::size_t>, kColumns> at{};
    for (std::size_t k = 0; k < header.fields.size(); ++k) {
        const std::string name = lower_trimmed(header.fields[k]);
        for (std::size_t c = 0; c < kColumns; ++c) {
            if (name != kColumnNames[c]) {
                continue;
            }
            if (at[c]) {
                return make_error(ErrorKind::BadInput, "line " + std::to_string(header.line) +
                                                           ": the header has two " + quoted(name) +
                                                           " columns");
            }
            at[c] = k;
        }
    }
    for (Column c : {kNumber, kOriginal, kTranslation}) {
        if (!at[c]) {
            return make_error(ErrorKind::BadInput,
                              "line " + std::to_string(header.line) + ": the header has no \"" +
                                  std::string(kColumnNames[c]) + "\" column; it must read " +
                                  std::string(kScriptCsvHeader));
        }
    }
    return at;
}

bool all_empty(const CsvRecord& r) {
    for (const auto& f : r.fields) {
        if (!f.empty()) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string script_csv(std::span<const ScriptEntry> entries) {
    std::string out(kScriptCsvHeader);
    out += "\r\n";
    for (const auto& e : entries) {
        const std::array<std::string, kColumns> fields{
            std::to_string(e.number),
            latin1_to_utf8(e.portrait),
            latin1_to_utf8(e.coloured),
            latin1_to_utf8(with_return_breaks(e.original)),
            latin1_to_utf8(with_return_breaks(e.translation)),
            e.notes};
        append_csv_record(out, fields);
    }
    return out;
}

Result<std::vector<ScriptEntry>> parse_script_csv(std::string_view text, char* separator) {
    static constexpr std::array<std::string_view, 3> kRequired{
        kColumnNames[kNumber], kColumnNames[kOriginal], kColumnNames[kTranslation]};
    const char used = detect_csv_separator(text, kRequired);
    if (separator) {
        *separator = used;
    }
    CsvReader reader(text, used);
    CsvRecord header;
    auto any = reader.next(header);
    if (!any) {
        return any.error();
    }
    if (!*any) {
        return make_error(ErrorKind::BadInput,
                          "the file is empty; a script CSV file starts with "
                          "the header " +
                              std::string(kScriptCsvHeader));
    }
    const auto at = read_header(header);
    if (!at) {
        return at.error();
    }
    const std::size_t width = header.fields.size();
    // Counted first, so that the entries are held once and not also while
    // a growing vector moves them: a file of short records holds a great
    // many, each far larger than its line.
    std::size_t records = 0;
    {
        CsvReader counter = reader;
        CsvRecord rec;
        while (true) {
            auto more = counter.next(rec);
            if (!more || !*more) {
                break;
            }
            records += all_empty(rec) ? 0 : 1;
        }
    }
    std::vector<ScriptEntry> entries;
    entries.reserve(records);
    std::vector<std::string> refused;
    auto refuse = [&](std::size_t line, const std::string& what) {
        refused.push_back("line " + std::to_string(line) + ": " + what);
    };
    CsvRecord rec;
    for (;;) {
        auto more = reader.next(rec);
        if (!more) {
            return more.error();
        }
        if (!*more) {
            break;
        }
        if (all_empty(rec)) {
            continue;
        }
        if (rec.fields.size() != width) {
            refuse(rec.line, std::to_string(rec.fields.size()) + " fields where the header has " +
                                 std::to_string(width));
            continue;
        }
        auto field = [&](Column c) -> const std::string& {
            static const std::string kNone;
            return (*at)[c] ? rec.fields[*(*at)[c]] : kNone;
        };
        const auto number = entry_number(field(kNumber));
        if (!number) {
            refuse(rec.line, "the number " + quoted(field(kNumber)) + " is not an entry number");
            continue;
        }
        ScriptEntry e;
        e.number = *number;
        e.line = rec.line;
        // The portrait and the flag are only shown; a cell beyond Latin-1
        // there stays as it was.
        e.portrait = utf8_to_latin1(field(kPortrait)).value_or(field(kPortrait));
        e.coloured = utf8_to_latin1(field(kColoured)).value_or(field(kColoured));
        e.original = without_return_breaks(
            latin1_field(field(kOriginal), "the original", e.faults).value_or(""));
        e.translation = without_return_breaks(
            latin1_field(field(kTranslation), "the translation", e.faults).value_or(""));
        e.notes = field(kNotes);
        entries.push_back(std::move(e));
    }
    if (!refused.empty()) {
        return listing(ErrorKind::BadInput, "cannot be read", std::move(refused));
    }
    return entries;
}

}  // namespace mf
