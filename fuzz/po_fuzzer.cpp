// PO files from anywhere, as import reads them: see script_file_checks.h
// for what must hold.

#include <cstdint>

#include "script_file_checks.h"
#include "translate/script_po.h"

namespace {

const mf::fuzz::ScriptFileFormat kPo{
    "po_fuzzer",
    [](std::string_view text) { return mf::parse_script_po(text); },
    [](std::span<const mf::ScriptEntry> entries) { return mf::script_po(entries); },
    // A message with an empty msgid is the header's place.
    [](const mf::ScriptEntry& e) { return !e.original.empty(); },
    // A comment line ending in a backslash gets a blank behind it.
    [](const std::string& note) { return note.find('\\') == std::string::npos; },
    0,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mf::fuzz::check_script_file(kPo, {data, size});
    return 0;
}
