// JSON scripts from anywhere: the fast reading of plain scripts must give
// exactly what the full reading gives, or leave the input to it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "cli/json_script.h"
#include "cli/plain_json_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const auto plain = mf::cli::read_plain_json_script(json);
    if (!plain) {
        return 0;
    }
    const auto full = mf::cli::read_json_script_fully(json, "s.json");
    bool same = full.ok() && full->faults.empty() && full->entries.size() == plain->entries.size();
    for (std::size_t i = 0; same && i < plain->entries.size(); ++i) {
        same = plain->entries[i].number == full->entries[i].number &&
               mf::same_content(plain->entries[i], full->entries[i]);
    }
    if (!same) {
        std::fprintf(stderr, "json_fuzzer: the plain and the full reading disagree\n");
        std::abort();
    }
    return 0;
}
