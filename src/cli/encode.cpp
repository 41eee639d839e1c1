#include <cstdio>

#include "cli/commands.h"
#include "cli/messages.h"
#include "codec/encoder.h"
#include "common/latin1.h"
#include "table/portraits.h"

namespace mf::cli {
namespace {

std::string spaced_hex(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        char hex[4];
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
    // The options were checked against the catalogue while parsing, so no
    // unknown name falls back to portrait 0 here.
    auto encoded = StringtoMF(GetPortraitNumber(args.portrait), args.coloured, *text);
    if (!encoded) {
        return fail(err, from_core(encoded.error()));
    }
    out << spaced_hex(*encoded) << '\n';
    return kExitOk;
}

}  // namespace mf::cli
