/*
 * Builds errors that gather several problems and turns an error into text for display: its place,
 * its message, then its details up to a limit.
 */
#include "common/number_text.h"
#include "common/quoted.h"
#include "common/result.h"

namespace mf {
namespace {

std::string place_of(const Error& error) {
    std::string text;
    if (!error.path.empty()) {
        text = quoted(error.path);
    }
    if (error.entry) {
        text += (text.empty() ? "entry " : ", entry ") + std::to_string(*error.entry);
    }
    return text;
}

}  // namespace

Error listing(ErrorKind kind, const std::string& head, std::vector<std::string> problems) {
    // One problem joins the head's line and leaves no details; an empty list gives the head alone.
    if (problems.size() == 1) {
        return make_error(kind, head + ": " + problems.front());
    }
    Error error = make_error(kind, head);
    error.details.reserve(problems.size());
    for (auto& p : problems) {
        error.details.push_back(make_error(kind, std::move(p)));
    }
    return error;
}

std::string error_text(const Error& error, std::size_t max_details, std::string_view more_hint) {
    const std::string place = place_of(error);
    std::string text = place.empty() ? error.message : place + ": " + error.message;
    const std::size_t shown = std::min(max_details, error.details.size());
    for (std::size_t i = 0; i < shown; ++i) {
        // The limit of 0 keeps a detail's own details from being listed; they are just counted.
        text += "\n  " + error_text(error.details[i], 0);
    }
    // With 5 details and a limit of 3, the last line reads "(and 2 more)", with the hint after a
    // semicolon if given.
    if (shown < error.details.size()) {
        text += "\n  (and " + with_thousands(error.details.size() - shown) + " more" +
                (more_hint.empty() ? "" : "; " + std::string(more_hint)) + ")";
    }
    return text;
}

}  // namespace mf
