#pragma once

#include <functional>
#include <string_view>

namespace mf {

// Receives the status texts of long operations (loading, building rows,
// saving). A caller that shows nothing passes an empty function.
using Progress = std::function<void(std::string_view)>;

inline void report(const Progress& progress, std::string_view text) {
    if (progress) {
        progress(text);
    }
}

}  // namespace mf
