// CSV files from anywhere, as import reads them: see script_file_checks.h
// for what must hold.

#include <cstdint>

#include "script_file_checks.h"
#include "translate/script_csv.h"

namespace {

const mf::fuzz::ScriptFileFormat kCsv{
    "csv_fuzzer",
    [](std::string_view text) { return mf::parse_script_csv(text); },
    [](std::span<const mf::ScriptEntry> entries) {
        return mf::Result<std::string>(mf::script_csv(entries));
    },
    [](const mf::ScriptEntry&) { return true; },
    [](const std::string&) { return true; },
    ',',
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mf::fuzz::check_script_file(kCsv, {data, size});
    return 0;
}
