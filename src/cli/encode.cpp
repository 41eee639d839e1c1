/*
 * Encodes one entry from the command line and prints its bytes in hexadecimal. The text must first
 * pass from UTF-8 to Latin-1, so a character outside that set is refused before the encoder sees
 * it.
 */
#include <cstdio>

#include "cli/commands.h"
#include "cli/messages.h"
#include "common/latin1.h"
#include "table/entry_codec.h"
#include "table/portraits.h"

namespace mf::cli {
namespace {

std::string spaced_hex(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        char hex[4];
        // Without the cast, byte FF would be negative where char is signed, print as FFFFFFFF and
        // be cut to FFF by the buffer.
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(c));
        text += (text.empty() ? "" : " ") + std::string(hex);
    }
    return text;
}

}  // namespace

int run_encode(const EncodeArgs& args, std::ostream& out, std::ostream& err) {
    std::size_t bad = 0;
    const auto text = utf8_to_latin1(args.text, &bad);
    if (!text) {
        return fail(err, "cannot encode " + in_quotes(args.text) + ": " +
                             describe_non_latin1(args.text, bad));
    }
    Entry entry;
    entry.portrait = args.portrait;
    entry.colour = args.colour;
    entry.text = *text;
    auto encoded = encode_entry(entry);
    if (!encoded) {
        Error error = encoded.error();
        error.entry.reset();  // there is only the one
        return fail(err, error);
    }
    out << spaced_hex(*encoded) << '\n';
    return kExitOk;
}

}  // namespace mf::cli
