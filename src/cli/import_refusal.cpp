#include "cli/import_refusal.h"

#include <algorithm>

#include "cli/messages.h"

namespace mf::cli {
namespace {

constexpr const char* kNothingWritten = "; nothing was written";

// What --force would change about the refusal, said so that nobody takes
// it for a fix of the other problems.
std::string force_hint(std::size_t changed, std::size_t problems) {
    if (changed == 0) {
        return {};
    }
    if (changed == problems) {
        return problems == 1 ? "; --force imports it anyway" : "; --force imports them anyway";
    }
    return "; --force would take the " +
           (changed == 1 ? std::string("entry") : std::to_string(changed) + " entries") +
           " whose original changed, but not mend the other problems";
}

}  // namespace

std::string import_refusal(std::string_view verb, const std::string& file,
                           const std::vector<ImportProblem>& problems, bool offer_force) {
    const auto changed = static_cast<std::size_t>(std::count_if(
        problems.begin(), problems.end(),
        [](const ImportProblem& p) { return p.fault == ImportFault::ChangedOriginal; }));
    const std::string hint = offer_force ? force_hint(changed, problems.size()) : std::string();
    auto line = [](const ImportProblem& p) {
        return "entry " + std::to_string(p.number) + ": " + p.message;
    };
    const std::string head = "cannot " + std::string(verb) + " " + in_quotes(file) + ": ";
    if (problems.size() == 1) {
        return head + line(problems.front()) + kNothingWritten + hint;
    }
    std::vector<std::string> lines;
    for (const auto& p : problems) {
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
