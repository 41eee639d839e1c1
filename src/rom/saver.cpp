#include "rom/saver.h"

#include "common/file_io.h"
#include "common/number_text.h"
#include "rom/layout.h"
#include "rom/percent_text.h"
#include "rom/rom_bytes.h"
#include "rom/rom_identity.h"
#include "table/entry_codec.h"

namespace mf {
namespace {

std::ptrdiff_t shift_for(std::span<const std::uint8_t> image, const SaveOptions& options) {
    if (options.shift) {
        return *options.shift;
    }
    const auto identity = identify_rom(image);
    return identity ? identity->shift : 0;
}

constexpr const char* kNothingWritten = "; nothing was written";

Result<std::vector<std::uint8_t>> build_image(const std::string& source,
                                              std::span<const Entry> entries,
                                              PointerTable& pointer_buffer,
                                              const SaveOptions& options,
                                              const Progress& progress) {
    auto packed = pack_entries(entries, pointer_buffer, progress);
    if (!packed) {
        return packed.error();
    }
    auto image = read_whole_file(source);
    if (!image) {
        return image.error();
    }
    SaveOptions resolved = options;
    resolved.shift = shift_for(*image, options);
    if (image->size() < script_end(*resolved.shift)) {
        return file_error(ErrorKind::FileTooShort, source,
                          "is now only " + with_thousands(image->size()) +
                              " bytes long, too short for the script" + kNothingWritten);
    }
    if (auto written = place_script(*image, *packed, resolved); !written) {
        return in_file(written.error(), source);
    }
    pointer_buffer = packed->pointer_buffer;
    return image;
}

}  // namespace

Result<PackedScript> pack_entries(std::span<const Entry> entries,
                                  const PointerTable& loaded_pointers, const Progress& progress) {
    if (entries.size() > kMaxStrings) {
        return make_error(ErrorKind::TooManyRows, "the script has " +
                                                      with_thousands(entries.size()) +
                                                      " entries; the ROM holds at most 512");
    }
    PackedScript packed;
    packed.pointer_buffer = loaded_pointers;
    // Room for a script that fits; one that does not is refused below.
    packed.block.reserve(kScriptBlockSize + 64);
    Error refusal = make_error(ErrorKind::EncodeFailed, "");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (progress) {
            progress("Saving ROM: " + percent_text(i, kMaxStrings - 1) + "%");
        }
        const std::size_t start = packed.block.size();
        if (auto done = append_encoded_entry(packed.block, entries[i]); !done) {
            refusal.details.push_back(std::move(done.error()));
            continue;
        }
        const auto pointer =
            static_cast<std::uint16_t>(kPointerBase + std::min(start, kScriptBlockSize));
        write_le16(packed.pointer_buffer, 2 * i, pointer);
    }
    if (!refusal.details.empty()) {
        if (refusal.details.size() == 1) {
            Error only = std::move(refusal.details.front());
            only.message += kNothingWritten;
            return only;
        }
        refusal.message =
            with_thousands(refusal.details.size()) + " entries cannot be encoded" + kNothingWritten;
        return refusal;
    }
    if (packed.block.size() > kScriptBlockSize) {
        const std::size_t used = packed.block.size();
        return make_error(ErrorKind::ScriptTooLong,
                          "the script takes " + with_thousands(used) + " bytes, " +
                              with_thousands(used - kScriptBlockSize) +
                              " more than the 28,095 the ROM has room for" + kNothingWritten);
    }
    return packed;
}

Status place_script(std::vector<std::uint8_t>& image, const PackedScript& packed,
                    const SaveOptions& options) {
    const std::ptrdiff_t shift = shift_for(image, options);
    if (image.size() < script_end(shift) || packed.block.size() > kScriptBlockSize) {
        return make_error(ErrorKind::FileTooShort,
                          "the file holds " + with_thousands(image.size()) +
                              " bytes, too short for the script" + kNothingWritten);
    }
    std::vector<std::uint8_t> copy;
    if (options.fix_checksum) {
        copy = image;  // the checksum may be refused after the script is in
    }
    std::vector<std::uint8_t>& target = options.fix_checksum ? copy : image;
    const auto* block = reinterpret_cast<const std::uint8_t*>(packed.block.data());
    write_block(target, script_block_offset(shift), {block, packed.block.size()});
    write_block(target, pointer_table_offset(shift), packed.pointer_buffer);
    if (options.fix_checksum) {
        auto fixed = fix_snes_checksum(copy);
        if (!fixed) {
            Error error = fixed.error();
            error.message += kNothingWritten;
            return error;
        }
        image = std::move(copy);
    }
    return Done{};
}

Status write_script(std::vector<std::uint8_t>& image, std::span<const Entry> entries,
                    PointerTable& pointer_buffer, const SaveOptions& options,
                    const Progress& progress) {
    auto packed = pack_entries(entries, pointer_buffer, progress);
    if (!packed) {
        return packed.error();
    }
    if (auto written = place_script(image, *packed, options); !written) {
        return written.error();
    }
    pointer_buffer = packed->pointer_buffer;
    return Done{};
}

namespace {

// The ROM at `source` with the entries written in, as one atomic
// replacement of `target`; `pointer_buffer` changes only when the file was
// written.
Result<WriteReport> save_into(const std::string& source, const std::string& target,
                              bool target_must_exist, std::span<const Entry> entries,
                              PointerTable& pointer_buffer, const Progress& progress,
                              const SaveOptions& options) {
    PointerTable table = pointer_buffer;
    auto image = build_image(source, entries, table, options, progress);
    if (!image) {
        return image.error();
    }
    auto written = write_file_atomic(target, *image, target_must_exist);
    if (written) {
        pointer_buffer = table;
    }
    return written;
}

}  // namespace

Result<WriteReport> save_rom(const std::string& path, std::span<const Entry> entries,
                             PointerTable& pointer_buffer, const Progress& progress,
                             const SaveOptions& options) {
    return save_into(path, path, true, entries, pointer_buffer, progress, options);
}

std::string copy_name(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    const bool dot_in_name = dot != std::string::npos && dot >= name_start;
    return (dot_in_name ? path.substr(0, dot) : path) + " Hack.smc";
}

Result<WriteReport> save_rom_copy(const std::string& path, const std::string& copy_path,
                                  std::span<const Entry> entries, PointerTable& pointer_buffer,
                                  const Progress& progress, const SaveOptions& options) {
    return save_into(path, copy_path, false, entries, pointer_buffer, progress, options);
}

Result<SnesHeader> fix_rom_checksum(const std::string& path) {
    auto image = read_whole_file(path);
    if (!image) {
        return image.error();
    }
    const auto before = find_snes_header(*image);
    auto fixed = fix_snes_checksum(*image);
    if (!fixed) {
        return in_file(fixed.error(), path);
    }
    if (before->valid()) {
        return fixed;  // nothing to change
    }
    if (auto written = write_file_atomic(path, *image, true); !written) {
        return written.error();
    }
    return fixed;
}

}  // namespace mf
