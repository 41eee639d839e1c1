/*
 * Turns the Error of a refused import into the message for the command line. An Error without
 * details becomes one sentence. One with details becomes a single line when there is one problem,
 * or a head with the count and an indented list when there are more. With details, a hint about
 * --force may follow, chosen by how many of the problems are of kind WrongSource.
 */
#include "cli/import_refusal.h"

#include <algorithm>
#include <vector>

#include "cli/messages.h"

namespace mf::cli {
namespace {

constexpr const char* kNothingWritten = "; nothing was written";

// What --force would change about the refusal, said so that nobody takes
// it for a fix of the other problems.
std::string force_hint(std::size_t forceable, std::size_t problems) {
    // forceable counts a part of problems, so it is never the larger. With 0 of 3 there is no
    // hint, with 3 of 3 --force imports them all, and with 1 of 3 the last return also says that
    // the others stay.
    if (forceable == 0) {
        return {};
    }
    if (forceable == problems) {
        return problems == 1 ? "; --force imports it anyway" : "; --force imports them anyway";
    }
    return "; --force would take " +
           (forceable == 1
                ? std::string("the entry whose original differs")
                : "the " + std::to_string(forceable) + " problems of originals or language") +
           ", but not mend the others";
}

}  // namespace

std::string import_refusal(std::string_view verb, const std::string& file, const Error& refusal,
                           bool offer_force) {
    // The search for "nothing was" keeps the ending from being said twice when the message already
    // carries it.
    if (refusal.details.empty()) {
        return "cannot " + std::string(verb) + " " + in_quotes(file) + ": " + error_text(refusal) +
               (refusal.message.find("nothing was") == std::string::npos ? kNothingWritten : "");
    }
    const std::vector<Error>& problems = refusal.details;
    const auto forceable = static_cast<std::size_t>(
        std::count_if(problems.begin(), problems.end(),
                      [](const Error& p) { return p.kind == ErrorKind::WrongSource; }));
    const std::string hint = offer_force ? force_hint(forceable, problems.size()) : std::string();
    auto line = [](const Error& p) {
        return (p.entry ? "entry " + std::to_string(*p.entry) + ": " : std::string()) + p.message;
    };
    const std::string head = "cannot " + std::string(verb) + " " + in_quotes(file) + ": ";
    if (problems.size() == 1) {
        return head + line(problems.front()) + kNothingWritten + hint;
    }
    std::vector<std::string> lines;
    for (const auto& p : problems) {
        // Tested before each push, so the closing line appears only if a problem is left over: a
        // list of exactly kListedDetails ends without it.
        if (lines.size() == kListedDetails) {
            lines.push_back("(and " + with_thousands(problems.size() - kListedDetails) + " more)");
            break;
        }
        lines.push_back(line(p));
    }
    return indented_list(
        head + std::to_string(problems.size()) + " problems" + kNothingWritten + hint + ":", lines);
}

}  // namespace mf::cli
