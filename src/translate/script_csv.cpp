/*
 * Writes script entries as CSV and reads them back. Reading finds the separator, maps the header's
 * names to column positions with read_header, counts the records, and then builds one entry from
 * each record that is not empty. Faults fall into three groups: malformed CSV ends the reading at
 * once, bad records are gathered and refused together at the end, and texts that are not valid
 * UTF-8 are noted on their entry for the import to judge.
 */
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

// script_csv writes its fields in this order, so it has to agree with kColumnNames and
// kScriptCsvHeader. kColumns stands last and thus equals the number of columns, 7.
enum Column { kNumber, kPortrait, kColoured, kOriginal, kTranslation, kNotes, kStatus, kColumns };

constexpr std::array<std::string_view, kColumns> kColumnNames{
    "number", "portrait", "coloured", "original", "translation", "notes", "status"};

// Only spaces are trimmed and only ASCII letters lowered: " Number " gives "number". A string of
// nothing but spaces gives an empty one.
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
    // A column the header lacks stays empty here, and names that match no known column are passed
    // over. "Original,Number,Extra,Translation" gives original 0, number 1 and translation 3.
    std::array<std::optional<std::size_t>, kColumns> at{};
    for (std::size_t k = 0; k < header.fields.size(); ++k) {
        const std::string name = lower_trimmed(header.fields[k]);
        for (std::size_t c = 0; c < kColumns; ++c) {
            if (name != kColumnNames[c]) {
                continue;
            }
            // With two columns of one name it would be unclear which one counts, so the header is
            // refused.
            if (at[c]) {
                return make_error(ErrorKind::BadInput, "line " + std::to_string(header.line) +
                                                           ": the header has two " + quoted(name) +
                                                           " columns");
            }
            at[c] = k;
        }
    }
    // Only these three are needed to import; the callers treat the other columns as empty when
    // they are absent.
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

// Spreadsheets may leave rows of bare separators behind. The counting pass and the reading pass
// both skip records by this test, so it must stay the same for the two.
bool all_empty(const CsvRecord& r) {
    for (const auto& f : r.fields) {
        if (!f.empty()) {
            return false;
        }
    }
    return true;
}

// A text cell as markup; a fault of the entry when it is not UTF-8.
std::string text_cell(const std::string& cell, std::string_view what,
                      std::vector<std::string>& faults) {
    // The entry is kept with an empty text and a fault, so that the rest of the file can still be
    // read and the import can name the entry.
    if (!valid_utf8(cell)) {
        faults.push_back(std::string(what) + " is not valid UTF-8");
        return "";
    }
    return returns_of_line_breaks(cell);
}

}  // namespace

std::string_view csv_status(const ScriptEntry& e) {
    // An empty translation counts first: such an entry is "untranslated" even when it is marked
    // fuzzy.
    return e.translation.empty() ? "untranslated" : e.fuzzy ? "needs review" : "translated";
}

std::string script_csv(std::span<const ScriptEntry> entries) {
    std::string out(kScriptCsvHeader);
    out += "\r\n";
    for (const auto& e : entries) {
        // The fields must follow the order of Column. The breaks put in after "(return)" are only
        // for reading in a spreadsheet; text_cell takes them out again.
        const std::array<std::string, kColumns> fields{std::to_string(e.number),
                                                       e.portrait,
                                                       e.coloured,
                                                       with_return_breaks(e.original),
                                                       with_return_breaks(e.translation),
                                                       e.notes,
                                                       std::string(csv_status(e))};
        append_csv_record(out, fields);
    }
    return out;
}

Result<ScriptFile> parse_script_csv(std::string_view text) {
    // The names read_header insists on, given to the separator detection as what the header line
    // should contain.
    static constexpr std::array<std::string_view, 3> kRequired{
        kColumnNames[kNumber], kColumnNames[kOriginal], kColumnNames[kTranslation]};
    const char used = detect_csv_separator(text, kRequired);
    CsvReader reader(text, used);
    CsvRecord header;
    auto any = reader.next(header);
    if (!any) {
        return any.error();
    }
    // next() tells three things apart: an error, the end of the text (false) and a record (true).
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
        // A copy of the reader runs ahead, so `reader` itself still stands just after the header
        // for the second pass. An error merely ends the count, since the second pass meets it
        // again and reports it.
        CsvReader counter = reader;
        CsvRecord rec;
        while (true) {
            auto more = counter.next(rec);
            if (!more || !*more) {
                break;
            }
            // Records that are refused later are counted too, so the number can be larger than
            // needed but not too small.
            records += all_empty(rec) ? 0 : 1;
        }
    }
    ScriptFile file;
    file.csv_separator = used;
    file.has_notes = (*at)[kNotes].has_value();
    file.has_status = (*at)[kStatus].has_value();
    std::vector<ScriptEntry>& entries = file.entries;
    entries.reserve(records);
    std::vector<std::string> refused;
    // Gathers a refusal instead of returning it, so that the user sees every bad record in one go.
    auto refuse = [&](std::size_t line, const std::string& what) {
        refused.push_back("line " + std::to_string(line) + ": " + what);
    };
    CsvRecord rec;
    for (;;) {
        auto more = reader.next(rec);
        if (!more) {
            // Malformed CSV ends the reading at once, and the refusals gathered so far are not
            // reported.
            return more.error();
        }
        if (!*more) {
            break;
        }
        if (all_empty(rec)) {
            continue;
        }
        // This check also protects `field` below: with the header's width confirmed, each mapped
        // position lies inside rec.fields.
        if (rec.fields.size() != width) {
            refuse(rec.line, std::to_string(rec.fields.size()) + " fields where the header has " +
                                 std::to_string(width));
            continue;
        }
        auto field = [&](Column c) -> const std::string& {
            // Static, because the lambda returns a reference that must outlive the call when the
            // column is absent.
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
        // The portrait and the flag are only shown.
        e.portrait = field(kPortrait);
        e.coloured = field(kColoured);
        e.original = text_cell(field(kOriginal), "the original", e.faults);
        e.translation = text_cell(field(kTranslation), "the translation", e.faults);
        e.notes = valid_utf8(field(kNotes)) ? field(kNotes) : std::string();
        if (file.has_status) {
            const std::string status = lower_trimmed(field(kStatus));
            // A translation typed beside the "untranslated" an export wrote
            // is the translator's: only "needs review" holds it back.
            if (status == "needs review" || status == "needs-review" || status == "fuzzy") {
                // The status sets nothing but this flag. Whether an entry is translated is judged
                // by its translation text, so the other accepted words have no effect.
                e.fuzzy = true;
            } else if (status != "translated" && status != "untranslated" && !status.empty()) {
                refuse(rec.line, "the status " + quoted(field(kStatus)) +
                                     " is none of \"translated\", \"needs review\" and "
                                     "\"untranslated\"");
                continue;
            }
        }
        entries.push_back(std::move(e));
    }
    // One refused record refuses the whole file, so an import does not work from part of it.
    if (!refused.empty()) {
        return listing(ErrorKind::BadInput, "cannot be read", std::move(refused));
    }
    return file;
}

}  // namespace mf
