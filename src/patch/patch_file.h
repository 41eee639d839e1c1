#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace mf {

enum class PatchFormat { Ips, Bps };

std::string_view patch_format_name(PatchFormat format);  // "IPS", "BPS"

// By the name's extension, in any case: ".ips" or ".bps".
std::optional<PatchFormat> patch_format_for_path(std::string_view path);

// By the patch's first bytes: "PATCH" or "BPS1".
std::optional<PatchFormat> detect_patch_format(std::span<const std::uint8_t> patch);

Result<std::vector<std::uint8_t>> make_patch(PatchFormat format,
                                             std::span<const std::uint8_t> source,
                                             std::span<const std::uint8_t> target);

// Applies an IPS or a BPS patch, told apart by its first bytes.
Result<std::vector<std::uint8_t>> apply_patch(std::span<const std::uint8_t> patch,
                                              std::span<const std::uint8_t> source);

// The same, taking the source's buffer: an IPS patch is applied in it, with
// no copy of the file (a BPS patch reads the source while it writes, into a
// buffer of its own).
Result<std::vector<std::uint8_t>> apply_patch(std::span<const std::uint8_t> patch,
                                              std::vector<std::uint8_t>&& source);

// What a patch command did, for a line of confirmation.
struct PatchReport {
    PatchFormat format = PatchFormat::Ips;
    std::size_t patch_size = 0;   // bytes of the patch
    std::size_t result_size = 0;  // bytes of the modified or patched file
};

// Writes the patch from `original` to `modified` as `out_path`, in the format
// its extension names. Refuses any other extension; writes nothing on failure.
Result<PatchReport> write_patch_file(const std::string& out_path,
                                     std::span<const std::uint8_t> original,
                                     std::span<const std::uint8_t> modified);

// The patch from the file `original_path` to the file `modified_path`.
Result<PatchReport> create_patch_file(const std::string& original_path,
                                      const std::string& modified_path,
                                      const std::string& out_path);

// The patch from the bytes read at load to the ROM file as it is saved now.
Result<PatchReport> export_patch(std::span<const std::uint8_t> original,
                                 const std::string& saved_rom_path, const std::string& out_path);

// Applies the patch file to the ROM file and writes the result as `out_path`
// (which may be the ROM itself); the ROM is not touched otherwise.
Result<PatchReport> apply_patch_file(const std::string& patch_path, const std::string& rom_path,
                                     const std::string& out_path);

}  // namespace mf
