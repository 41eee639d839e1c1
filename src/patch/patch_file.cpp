/*
 * Makes and applies IPS and BPS patches, in memory and between files. When a patch is made, the
 * ending of the output path picks the format; when one is applied, its first bytes do, whatever
 * the file is called. create_patch_file() reads the original and hands on to export_patch(), which
 * reads the modified file and hands on to write_patch_file(). Errors come back as results, and an
 * output file is written only once its whole content is ready in memory.
 */
#include "patch/patch_file.h"

#include <algorithm>
#include <cctype>

#include "common/file_io.h"
#include "common/number_text.h"
#include "patch/bps.h"
#include "patch/ips.h"

namespace mf {
namespace {

bool starts_with(std::span<const std::uint8_t> bytes, std::string_view magic) {
    // The size test must come first: std::equal reads magic.size() bytes without checking that
    // they exist.
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

std::string lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 0x7F can be.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

Result<PatchFormat> format_for_output(const std::string& out_path) {
    const auto format = patch_format_for_path(out_path);
    if (!format) {
        return file_error(ErrorKind::BadInput, out_path,
                          "names no patch format: end it in .ips or .bps");
    }
    return *format;
}

}  // namespace

std::string_view patch_format_name(PatchFormat format) {
    return format == PatchFormat::Ips ? "IPS" : "BPS";
}

std::optional<PatchFormat> patch_format_for_path(std::string_view path) {
    const std::string name = lower(path);
    // Something must stand before the ending within the last path component: "hack.IPS" passes,
    // since the name is already in lower case, but ".ips" and "out/.ips" do not.
    auto ends_with = [&](std::string_view tail) {
        return name.size() > tail.size() && name.ends_with(tail) &&
               name[name.size() - tail.size() - 1] != '/';
    };
    if (ends_with(".ips")) {
        return PatchFormat::Ips;
    }
    if (ends_with(".bps")) {
        return PatchFormat::Bps;
    }
    return std::nullopt;
}

std::optional<PatchFormat> detect_patch_format(std::span<const std::uint8_t> patch) {
    if (starts_with(patch, "PATCH")) {
        return PatchFormat::Ips;
    }
    if (starts_with(patch, "BPS1")) {
        return PatchFormat::Bps;
    }
    return std::nullopt;
}

Result<std::vector<std::uint8_t>> make_patch(PatchFormat format,
                                             std::span<const std::uint8_t> source,
                                             std::span<const std::uint8_t> target) {
    // Whatever is not Bps is made as IPS, so a further format needs its own branch here, in
    // patch_format_name() and in apply_patch().
    if (format == PatchFormat::Bps) {
        return make_bps(source, target);
    }
    return make_ips(source, target);
}

Result<std::vector<std::uint8_t>> apply_patch(std::span<const std::uint8_t> patch,
                                              std::span<const std::uint8_t> source) {
    const auto format = detect_patch_format(patch);
    if (!format) {
        return make_error(ErrorKind::BadPatch,
                          "this is neither an IPS patch (beginning with \"PATCH\") nor a BPS patch "
                          "(beginning with \"BPS1\")");
    }
    return *format == PatchFormat::Bps ? apply_bps(patch, source) : apply_ips(patch, source);
}

// Saves a second ROM-sized buffer for IPS by patching `source` itself and moving it out. Other
// patches go to the span overload, which also words the error for an unknown format.
Result<std::vector<std::uint8_t>> apply_patch(std::span<const std::uint8_t> patch,
                                              std::vector<std::uint8_t>&& source) {
    if (detect_patch_format(patch) != PatchFormat::Ips) {
        return apply_patch(patch, std::span<const std::uint8_t>(source));
    }
    // A refused patch leaves `source` unchanged, since the records are checked before any is
    // written.
    auto applied = apply_ips_in_place(patch, source);
    if (!applied) {
        return applied.error();
    }
    return std::move(source);
}

Result<PatchReport> write_patch_file(const std::string& out_path,
                                     std::span<const std::uint8_t> original,
                                     std::span<const std::uint8_t> modified) {
    const auto format = format_for_output(out_path);
    if (!format) {
        return format.error();
    }
    auto patch = make_patch(*format, original, modified);
    if (!patch) {
        return in_file(patch.error(), out_path);
    }
    // Applying reads no patch larger than a ROM can be, so none is made.
    if (patch->size() > kMaxRomFileSize) {
        return make_error(ErrorKind::TooLarge,
                          "the patch would hold " + with_thousands(patch->size()) +
                              " bytes, more than applying a patch reads (at most " +
                              with_thousands(kMaxRomFileSize) + ")");
    }
    auto written = write_file_atomic(out_path, *patch, false);
    if (!written) {
        return written.error();
    }
    return PatchReport{*format, patch->size(), modified.size()};
}

Result<PatchReport> create_patch_file(const std::string& original_path,
                                      const std::string& modified_path,
                                      const std::string& out_path) {
    // Checked before either file is read, so that a bad output name fails at once; the later steps
    // check again because they can be called on their own.
    if (auto format = format_for_output(out_path); !format) {
        return format.error();
    }
    auto original = read_whole_file(original_path);
    if (!original) {
        return original.error();
    }
    return export_patch(*original, modified_path, out_path);
}

Result<PatchReport> export_patch(std::span<const std::uint8_t> original,
                                 const std::string& saved_rom_path, const std::string& out_path) {
    if (auto format = format_for_output(out_path); !format) {
        return format.error();
    }
    auto modified = read_whole_file(saved_rom_path);
    if (!modified) {
        return modified.error();
    }
    return write_patch_file(out_path, original, *modified);
}

Result<PatchReport> apply_patch_file(const std::string& patch_path, const std::string& rom_path,
                                     const std::string& out_path) {
    auto patch = read_whole_file(patch_path);
    if (!patch) {
        return patch.error();
    }
    auto rom = read_whole_file(rom_path);
    if (!rom) {
        return rom.error();
    }
    // `rom` must not be used after this: a successful IPS patch moves its buffer into the result.
    auto result = apply_patch(*patch, std::move(*rom));
    if (!result) {
        return in_file(result.error(), patch_path);
    }
    auto written = write_file_atomic(out_path, *result, false);
    if (!written) {
        return written.error();
    }
    // Detection cannot come back empty here: apply_patch() succeeds only for a recognised format,
    // and `patch` has not changed since.
    return PatchReport{*detect_patch_format(*patch), patch->size(), result->size()};
}

}  // namespace mf
