/*
 * Reads CSV text record by record, guesses its separator and writes records back out. The reader
 * walks a view of the text once, keeping its position and line number between calls, and stops
 * with a refusal that names line and field when the text is malformed. Reading everything at once
 * is a loop over that reader. Writing uses commas only, whatever separator was read.
 */
#include "translate/csv_records.h"

#include <algorithm>
#include <array>

namespace mf {
namespace {

Error malformed(std::size_t line, std::size_t field, const std::string& what) {
    return make_error(ErrorKind::BadInput, "line " + std::to_string(line) + ", field " +
                                               std::to_string(field) + ": " + what);
}

// Makes a header field comparable: blanks and quotes go from both ends, a CR from the back, and A
// to Z become lower case. Only the fields are folded, so the names they are compared with must
// already be in lower case.
std::string folded_name(std::string_view field) {
    const std::size_t from = field.find_first_not_of(" \"");
    const std::size_t to = field.find_last_not_of(" \"\r");
    std::string out(from == std::string_view::npos ? "" : field.substr(from, to - from + 1));
    for (char& c : out) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

}  // namespace

char detect_csv_separator(std::string_view text, std::span<const std::string_view> names) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    const std::string_view line = text.substr(0, text.find('\n'));
    static constexpr std::array<char, 3> kSeparators{',', ';', '\t'};
    for (const char separator : kSeparators) {
        std::vector<std::string> fields;
        std::size_t from = 0;
        // The last field has no separator behind it: `at` is then npos, and substr cuts the
        // overlong length to the rest of the line. Quotes are not heeded here, so a separator
        // inside a quoted field splits it too.
        for (std::size_t at = line.find(separator);; at = line.find(separator, from)) {
            fields.push_back(folded_name(line.substr(from, at - from)));
            if (at == std::string_view::npos) {
                break;
            }
            from = at + 1;
        }
        // Each name must be among the fields, but their order is free and further fields do no
        // harm.
        const bool all = std::all_of(names.begin(), names.end(), [&](std::string_view name) {
            return std::find(fields.begin(), fields.end(), name) != fields.end();
        });
        if (all) {
            return separator;
        }
    }
    char best = ',';
    std::ptrdiff_t most = 0;
    for (const char separator : kSeparators) {
        const auto n = std::count(line.begin(), line.end(), separator);
        // Only a strictly higher count wins, so a tie goes to the earlier of comma, semicolon and
        // tab, and a line with none of them gives a comma.
        if (n > most) {
            best = separator;
            most = n;
        }
    }
    return best;
}

std::string_view separator_name(char separator) {
    switch (separator) {
        case ';':
            return "semicolon";
        case '\t':
            return "tab";
        default:
            return "comma";
    }
}

// The reader keeps a view and no copy, so the text must outlive it.
CsvReader::CsvReader(std::string_view text, char separator) : text_(text), separator_(separator) {
    if (text_.starts_with("\xEF\xBB\xBF")) {
        text_.remove_prefix(3);
    }
}

Result<bool> CsvReader::next(CsvRecord& record) {
    const std::string_view text = text_;
    const char separator = separator_;
    const std::size_t n = text.size();
    // References to the members, so that the next call goes on where this one stops.
    std::size_t& i = i_;
    std::size_t& line = line_;
    if (i >= n) {
        return false;
    }
    record.line = line;
    std::size_t count = 0;  // fields so far; `record.fields` may hold more, to be reused
    // Hands out the next field, emptied but with its old buffer. Growing the vector may move the
    // fields, so a reference from an earlier call must not be used after a later one.
    auto next_field = [&]() -> std::string& {
        if (count == record.fields.size()) {
            record.fields.emplace_back();
        }
        std::string& field = record.fields[count++];
        field.clear();
        return field;
    };
    for (;;) {
        std::string& field = next_field();
        // `count` has already been raised, so this is the field's number from 1, as messages give
        // it.
        const std::size_t number = count;
        if (i < n && text[i] == '"') {
            // `line` moves on with each line break inside the quotes; an unclosed field is
            // reported where it began.
            const std::size_t opened_on = line;
            ++i;
            for (;;) {
                if (i == n) {
                    return malformed(opened_on, number,
                                     "the quoted field that starts here is never closed");
                }
                const char c = text[i++];
                if (c == '"') {
                    // Two quotes stand for one and the field goes on: "a""b" in the file is read
                    // as a"b. A single quote closes it.
                    if (i < n && text[i] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    break;
                }
                // Only LF is counted, so a CR LF inside quotes is one line.
                line += c == '\n' ? 1 : 0;
                field += c;
            }
            if (i < n && text[i] != separator && text[i] != '\n' && text[i] != '\r') {
                return malformed(line, number,
                                 "text after the closing quote; a quote inside a quoted "
                                 "field is written twice");
            }
        } else {
            const std::size_t from = i;
            while (i < n && text[i] != separator && text[i] != '\n' && text[i] != '\r') {
                if (text[i] == '"') {
                    return malformed(line, number,
                                     "a quote inside a field that does not start with one; "
                                     "such a field must be quoted and its quotes doubled");
                }
                ++i;
            }
            field.assign(text.substr(from, i - from));
        }
        // The text may end without a line end; the record is complete all the same.
        if (i == n) {
            break;
        }
        if (text[i] == separator) {
            ++i;
            // A comma at the very end leaves one more, empty field.
            if (i == n) {
                next_field();
                break;
            }
        } else if (text[i] == '\n') {
            ++i;
            ++line;
            break;
        } else if (i + 1 < n && text[i + 1] == '\n') {  // CR LF
            i += 2;
            ++line;
            break;
        } else {
            return malformed(line, number,
                             "a carriage return that does not end a line (lines end in "
                             "CR LF or LF)");
        }
    }
    // Cuts off fields left from a longer record before: after one of five fields, a record of
    // three must not show the old last two. An empty line comes out as one empty field.
    record.fields.resize(count);
    return true;
}

Result<std::vector<CsvRecord>> read_csv_records(std::string_view text, char separator) {
    CsvReader reader(text, separator);
    std::vector<CsvRecord> records;
    CsvRecord record;
    for (;;) {
        auto more = reader.next(record);
        if (!more) {
            return more.error();
        }
        if (!*more) {
            return records;
        }
        // This has to be a copy, because the next round writes into the same `record`.
        records.push_back(record);
    }
}

void append_csv_record(std::string& out, std::span<const std::string> fields) {
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) {
            out += ',';
        }
        const std::string& f = fields[k];
        // A field with none of these characters goes out as it is, an empty one as nothing at all.
        // Otherwise it is wrapped in quotes and its own quotes are doubled, as `next` expects
        // them.
        if (f.find_first_of(",\"\r\n") == std::string::npos) {
            out += f;
            continue;
        }
        out += '"';
        for (char c : f) {
            out += c;
            if (c == '"') {
                out += '"';
            }
        }
        out += '"';
    }
    out += "\r\n";
}

}  // namespace mf
