#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace mf {

struct CsvRecord {
    std::size_t line = 0;  // where the record starts, from 1
    std::vector<std::string> fields;
};

// RFC 4180 records: fields split at `separator` (a comma, or the
// semicolon or tab that spreadsheets write in many locales), quoted fields
// with doubled quotes and embedded line breaks, lines ended by CR LF or
// LF. A UTF-8 BOM at the start is skipped; a line end at the very end adds
// no record. Refuses a quote inside an unquoted field, text after a
// closing quote, a lone CR outside quotes and a quoted field left open,
// naming the line.
//
// Record by record, so that a file of a million short lines is never held
// as a million records.
class CsvReader {
  public:
    explicit CsvReader(std::string_view text, char separator = ',');

    // The next record into `record` (its fields' buffers reused): true, or
    // false at the end of the text, or the refusal of a malformed record.
    Result<bool> next(CsvRecord& record);

  private:
    std::string_view text_;
    char separator_;
    std::size_t i_ = 0;
    std::size_t line_ = 1;
};

// Every record at once.
Result<std::vector<CsvRecord>> read_csv_records(std::string_view text, char separator = ',');

// The separator of a CSV file, told by its first line: the one of comma,
// semicolon and tab that splits it into fields named `names` (compared
// without regard to case and blanks); failing that, the one it holds most
// of, a comma on a tie.
char detect_csv_separator(std::string_view text, std::span<const std::string_view> names);

// "comma", "semicolon", "tab".
std::string_view separator_name(char separator);

// Appends one record ended by CR LF; a field is quoted when it holds a
// comma, a quote, a CR or an LF.
void append_csv_record(std::string& out, std::span<const std::string> fields);

}  // namespace mf
