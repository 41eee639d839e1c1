/*
 * Builds the rows of the string table from records of the form "offset:decoded text". The text is
 * first turned into marked text, in which '^' starts a colour code and '%' a portrait code. The
 * first code of each kind fills its cell and is cut out, the others are dropped, and what is left
 * becomes the text cell. The record itself keeps the marked text with its codes.
 */
#include "table/string_table.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <string_view>

#include "codec/markup.h"
#include "table/hex.h"
#include "table/portraits.h"

namespace mf {
namespace {

// A head code's marker with its argument: the whole escape where the
// argument is one, so that no "A}" is left behind.
std::size_t marker_span(std::string_view text, std::size_t pos) {
    // A marker at the very end has no argument, so only the marker goes.
    if (pos + 1 >= text.size()) {
        return 1;
    }
    if (text[pos + 1] == '{') {
        const std::size_t close = escape_end(text, pos + 1);
        if (close != std::string_view::npos) {
            return close - pos + 1;
        }
    }
    return 2;
}

// Cuts the first colour code out of `text` and gives its cell: "?" without a code, "No" for 0,
// "Yes" for 1, and an empty cell for another argument.
std::string read_colour(std::string& text) {
    const std::size_t pos = text.find('^');
    if (pos == std::string::npos) {
        return "?";
    }
    const char arg = pos + 1 < text.size() ? text[pos + 1] : '\0';
    text.erase(pos, marker_span(text, pos));
    return arg == '0' ? "No" : arg == '1' ? "Yes" : "";
}

std::string read_portrait(std::string& text) {
    const std::size_t pos = text.find('%');
    if (pos == std::string::npos) {
        return "None";
    }
    std::string name = "?";
    // `pos` is inside the text, so `pos + 1` is at most its size and compare cannot throw.
    if (text.compare(pos + 1, 3, "{A}") == 0) {
        name = "Mad Ms. Odrun";
    } else if (pos + 1 < text.size() && text[pos + 1] >= '0' && text[pos + 1] <= '5') {
        name = GetPortraitName(static_cast<std::int16_t>(text[pos + 1] - '0'));
    }
    text.erase(pos, marker_span(text, pos));
    return name;
}

// Colour and portrait codes after the first of each kind change no cell.
void drop_markers(std::string& text, char marker) {
    if (text.find(marker) == std::string::npos) {
        return;
    }
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == marker) {
            i += marker_span(text, i);
        } else {
            out += text[i++];
        }
    }
    text = std::move(out);
}

// The pointer is the offset plus 1024 for the first string and 1025 for the others: offset 16 of
// string 2 gives 1041, 0x0411, written "1104". Text that is no number leaves the offset 0.
std::string pointer_value(std::string_view offset_text, std::size_t number) {
    long offset = 0;
    std::from_chars(offset_text.data(), offset_text.data() + offset_text.size(), offset);
    const long pointer = offset + (number == 1 ? 1024 : 1025);
    return GetHex(static_cast<std::int16_t>(pointer));
}

}  // namespace

Row make_row(std::size_t number, std::string& record) {
    // Without a colon this is the record's size: the whole record counts as offset and the decoded
    // text is empty.
    const std::size_t colon = std::min(record.find(':'), record.size());
    const std::string_view decoded =
        std::string_view(record).substr(std::min(colon + 1, record.size()));
    std::string text = TextSettings(decoded);

    Row row;
    row.number = std::to_string(number);
    row.pointer_value = pointer_value(std::string_view(record).substr(0, colon), number);
    // `decoded` is a view into the record, so the record may change only now that both text and
    // pointer value are made.
    record.resize(colon);
    record += ':';
    record += text;

    row.coloured = read_colour(text);
    row.portrait = read_portrait(text);
    drop_markers(text, '^');
    drop_markers(text, '%');
    row.text = Good(text);
    return row;
}

std::vector<Row> UpdateStringtable(std::vector<std::string>& string_records,
                                   const Progress& progress) {
    static constexpr std::string_view kStatus = "Parsing ROM Strings And Adding to String Table..";
    std::minstd_rand dots(progress ? std::random_device{}() : 1u);
    std::vector<Row> rows;
    rows.reserve(string_records.size());
    for (std::size_t i = 1; i < string_records.size(); ++i) {
        // The status ends in two dots; cutting it to its size minus 2, plus 0 to 2, shows none,
        // one or both.
        if (progress) {
            progress(kStatus.substr(0, kStatus.size() - 2 + dots() % 3));
        }
        rows.push_back(make_row(i, string_records[i]));
    }
    return rows;
}

}  // namespace mf
