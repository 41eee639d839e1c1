#include "translate/csv_records.h"

namespace mf {
namespace {

Error malformed(std::size_t line, std::size_t field, const std::string& what) {
    return make_error(ErrorKind::BadInput, "line " + std::to_string(line) + ", field " +
                                               std::to_string(field) + ": " + what);
}

}  // namespace

Result<std::vector<CsvRecord>> read_csv_records(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::vector<CsvRecord> records;
    std::size_t line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        CsvRecord record;
        record.line = line;
        bool record_done = false;
        while (!record_done) {
            std::string field;
            const std::size_t number = record.fields.size() + 1;
            if (i < n && text[i] == '"') {
                const std::size_t opened_on = line;
                ++i;
                for (;;) {
                    if (i == n) {
                        return malformed(opened_on, number,
                                         "the quoted field that starts here is never closed");
                    }
                    const char c = text[i++];
                    if (c == '"') {
                        if (i < n && text[i] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    line += c == '\n' ? 1 : 0;
                    field += c;
                }
                if (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    return malformed(line, number,
                                     "text after the closing quote; a quote inside a quoted "
                                     "field is written twice");
                }
            } else {
                while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    if (text[i] == '"') {
                        return malformed(line, number,
                                         "a quote inside a field that does not start with one; "
                                         "such a field must be quoted and its quotes doubled");
                    }
                    field += text[i++];
                }
            }
            record.fields.push_back(std::move(field));
            if (i == n) {
                record_done = true;
            } else if (text[i] == ',') {
                ++i;
                // A comma at the very end leaves one more, empty field.
                if (i == n) {
                    record.fields.emplace_back();
                    record_done = true;
                }
            } else if (text[i] == '\n') {
                ++i;
                ++line;
                record_done = true;
            } else if (i + 1 < n && text[i + 1] == '\n') {  // CR LF
                i += 2;
                ++line;
                record_done = true;
            } else {
                return malformed(line, number,
                                 "a carriage return that does not end a line (lines end in "
                                 "CR LF or LF)");
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

void append_csv_record(std::string& out, std::span<const std::string> fields) {
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) {
            out += ',';
        }
        const std::string& f = fields[k];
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
