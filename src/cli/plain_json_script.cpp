#include "cli/plain_json_script.h"

#include <array>
#include <cstring>

#include "common/latin1.h"
#include "common/number_text.h"
#include "rom/layout.h"
#include "table/entry_cells.h"
#include "table/portraits.h"

namespace mf::cli {
namespace {

// A reader of exactly the JSON dump writes and people keep: objects,
// arrays, strings and plain whole numbers. At the first thing it does not
// take (another value, an exponent, a \u escape beyond U+00FF, a byte order
// mark, malformed text) it gives up, and the full reading words it.
class PlainReader {
  public:
    explicit PlainReader(std::string_view text) : text_(text) {}

    bool at_end() {
        skip_blanks();
        return at_ == text_.size();
    }

    bool take(char c) {
        skip_blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool next_is(char c) {
        skip_blanks();
        return at_ < text_.size() && text_[at_] == c;
    }

    // A string, as UTF-8; nothing for one the reader does not take.
    std::optional<std::string> string() {
        if (!take('"')) {
            return std::nullopt;
        }
        std::string out;
        for (;;) {
            const std::size_t run = at_;
            while (at_ < text_.size() && text_[at_] != '"' && text_[at_] != '\\' &&
                   static_cast<unsigned char>(text_[at_]) >= 0x20) {
                ++at_;
            }
            out.append(text_.substr(run, at_ - run));
            if (at_ >= text_.size() || static_cast<unsigned char>(text_[at_]) < 0x20) {
                return std::nullopt;
            }
            if (text_[at_++] == '"') {
                return out;
            }
            if (!escape(out)) {
                return std::nullopt;
            }
        }
    }

    // A whole number without sign, fraction or exponent, below 2^31.
    std::optional<long> number() {
        skip_blanks();
        const std::size_t from = at_;
        long value = 0;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9' && at_ - from < 9) {
            value = value * 10 + (text_[at_++] - '0');
        }
        const bool leading_zero = at_ - from > 1 && text_[from] == '0';
        if (at_ == from || leading_zero ||
            (at_ < text_.size() && std::strchr("0123456789.eE", text_[at_]))) {
            return std::nullopt;
        }
        return value;
    }

  private:
    void skip_blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                      text_[at_] == '\r' || text_[at_] == '\t')) {
            ++at_;
        }
    }

    bool escape(std::string& out) {
        if (at_ >= text_.size()) {
            return false;
        }
        const char c = text_[at_++];
        const char* simple = std::strchr("\"\\/bfnrt", c);
        if (simple && c != '\0') {
            static constexpr char kMeaning[] = "\"\\/\b\f\n\r\t";
            out += kMeaning[simple - "\"\\/bfnrt"];
            return true;
        }
        if (c != 'u' || at_ + 4 > text_.size()) {
            return false;
        }
        unsigned code = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = text_[at_++];
            const int d = hex_digit(h);
            if (d < 0) {
                return false;
            }
            code = code * 16 + static_cast<unsigned>(d);
        }
        if (code > 0xFF) {
            return false;
        }
        out += latin1_to_utf8(std::string(1, static_cast<char>(code)));
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// One entry, if it is the plain kind: an object of the four fields (and
// "pointer_value", or other keys with string values of Latin-1 only),
// each once.
std::optional<Entry> plain_entry(PlainReader& in) {
    if (!in.take('{')) {
        return std::nullopt;
    }
    long number = 0;
    std::array<std::string, 3> values;  // portrait, text, coloured
    unsigned seen = 0;
    std::vector<std::string> other_keys;
    bool first = true;
    while (!in.take('}')) {
        if (!first && !in.take(',')) {
            return std::nullopt;
        }
        first = false;
        auto key = in.string();
        if (!key || !in.take(':')) {
            return std::nullopt;
        }
        unsigned bit = 0;
        if (*key == "number") {
            bit = 1;
            const auto n = in.number();
            if (!n) {
                return std::nullopt;
            }
            number = *n;
        } else {
            auto value = in.string();
            if (!value) {
                return std::nullopt;
            }
            if (*key == "portrait" || *key == "text" || *key == "coloured") {
                const std::size_t at = *key == "portrait" ? 0 : *key == "text" ? 1 : 2;
                bit = 2u << at;
                values[at] = std::move(*value);
            } else if (!utf8_to_latin1(*key) || !utf8_to_latin1(*value)) {
                return std::nullopt;  // not plain: the full reading takes it or says why not
            }
        }
        if (seen & bit) {
            return std::nullopt;  // which of the two counts is the full reading's to say
        }
        seen |= bit;
    }
    if (seen != 15 || number < 1 || number > static_cast<long>(kMaxStrings)) {
        return std::nullopt;
    }
    const auto portrait = portrait_named(values[0]);
    auto text = utf8_to_latin1(values[1]);
    const auto colour = colour_named(values[2]);
    if (!portrait || !text || !colour) {
        return std::nullopt;
    }
    Entry entry;
    entry.number = static_cast<std::size_t>(number);
    entry.portrait = *portrait;
    entry.text = std::move(*text);
    entry.colour = *colour;
    return entry;
}

}  // namespace

std::optional<JsonScript> read_plain_json_script(std::string_view json) {
    PlainReader in(json);
    if (!in.take('{')) {
        return std::nullopt;
    }
    auto key = in.string();
    if (!key || *key != "entries" || !in.take(':') || !in.take('[')) {
        return std::nullopt;
    }
    JsonScript script;
    std::array<bool, kMaxStrings + 1> taken{};
    bool first = true;
    while (!in.take(']')) {
        if ((!first && !in.take(',')) || script.entries.size() == kMaxStrings) {
            return std::nullopt;
        }
        first = false;
        auto entry = plain_entry(in);
        if (!entry || taken[entry->number]) {
            return std::nullopt;
        }
        taken[entry->number] = true;
        script.entries.push_back(std::move(*entry));
    }
    if (!in.take('}') || !in.at_end()) {
        return std::nullopt;
    }
    return script;
}

}  // namespace mf::cli
