#include "rom/saver.h"

#include <sys/stat.h>

#include "codec/encoder.h"
#include "common/number_text.h"
#include "common/file_io.h"
#include "rom/layout.h"
#include "rom/percent_text.h"
#include "rom/rom_bytes.h"
#include "rom/rom_identity.h"
#include "table/portraits.h"

namespace mf {
namespace {

std::ptrdiff_t shift_for(std::span<const std::uint8_t> image, const SaveOptions& options) {
    if (options.shift) {
        return *options.shift;
    }
    const auto identity = identify_rom(image);
    return identity ? identity->shift : 0;
}

// The packed script into the file's two regions, then the checksum.
Status place_script(std::vector<std::uint8_t>& image, const PackedScript& packed,
                    const SaveOptions& options) {
    const std::ptrdiff_t shift = shift_for(image, options);
    if (image.size() < script_end(shift)) {
        return make_error(ErrorKind::FileTooShort,
                          "the file holds " + with_thousands(image.size()) +
                              " bytes, too short for the script; nothing was written");
    }
    std::size_t place = script_block_offset(shift) + 1;
    for (const auto& e : packed.strings) {
        if (!OutString(image, e, place)) {
            return make_error(ErrorKind::ScriptTooLong, "the script does not fit the ROM");
        }
        place += e.size();
    }
    write_block(image, pointer_table_offset(shift), packed.pointer_buffer);
    if (options.fix_checksum) {
        auto fixed = fix_snes_checksum(image);
        if (!fixed) {
            return make_error(fixed.error().kind, fixed.error().message + "; nothing was written");
        }
    }
    return Done{};
}

Result<std::vector<std::uint8_t>> build_image(const std::string& source, std::span<const Row> rows,
                                              PointerTable& pointer_buffer,
                                              const SaveOptions& options,
                                              const Progress& progress) {
    auto packed = pack_rows(rows, pointer_buffer, progress);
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
        return make_error(ErrorKind::FileTooShort,
                          "\"" + source + "\" is now only " + with_thousands(image->size()) +
                              " bytes long, too short for the script; nothing was written");
    }
    auto written = place_script(*image, *packed, resolved);
    if (!written) {
        return written.error();
    }
    pointer_buffer = packed->pointer_buffer;
    return image;
}

}  // namespace

Result<PackedScript> pack_rows(std::span<const Row> rows, const PointerTable& loaded_pointers,
                               const Progress& progress) {
    if (rows.size() > kMaxStrings) {
        return make_error(ErrorKind::TooManyRows, "the script has " + std::to_string(rows.size()) +
                                                      " entries; the ROM holds at most 512");
    }
    PackedScript packed;
    packed.pointer_buffer = loaded_pointers;
    packed.strings.reserve(rows.size());
    std::string failures;
    std::size_t failed = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (progress) {
            progress("Saving ROM: " + percent_text(i, kMaxStrings - 1) + "%");
        }
        const Row& row = rows[i];
        auto e = StringtoMF(GetPortraitNumber(row.portrait), row.coloured, row.text);
        if (!e) {
            failures += (failed++ ? "\n" : "") + std::string("Row ") + std::to_string(i + 1) +
                        ": " + e.error().message;
            continue;
        }
        const auto pointer =
            static_cast<std::uint16_t>(kPointerBase + std::min(packed.used, kScriptBlockSize));
        write_le16(packed.pointer_buffer, 2 * i, pointer);
        packed.used += e->size();
        packed.strings.push_back(std::move(*e));
    }
    if (failed) {
        return make_error(ErrorKind::EncodeFailed,
                          std::to_string(failed) + (failed == 1 ? " row" : " rows") +
                              " cannot be encoded; nothing was written:\n" + failures);
    }
    if (packed.used > kScriptBlockSize) {
        return make_error(ErrorKind::ScriptTooLong,
                          "the script takes " + with_thousands(packed.used) + " bytes, " +
                              with_thousands(packed.used - kScriptBlockSize) +
                              " more than the 28,095 the ROM has room for; nothing was written");
    }
    return packed;
}

bool OutString(std::vector<std::uint8_t>& image, const std::string& text, std::size_t place) {
    if (place == 0) {
        return false;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    return write_block(image, place - 1, {data, text.size()});
}

Status write_script(std::vector<std::uint8_t>& image, std::span<const Row> rows,
                    PointerTable& pointer_buffer, const SaveOptions& options,
                    const Progress& progress) {
    auto packed = pack_rows(rows, pointer_buffer, progress);
    if (!packed) {
        return packed.error();
    }
    std::vector<std::uint8_t> copy = image;
    auto written = place_script(copy, *packed, options);
    if (!written) {
        return written.error();
    }
    image = std::move(copy);
    pointer_buffer = packed->pointer_buffer;
    return Done{};
}

namespace {

// The ROM at `source` with the rows written in, as one atomic replacement of
// `target`; `pointer_buffer` changes only when the file was written.
Status save_into(const std::string& source, const std::string& target, bool target_must_exist,
                 std::span<const Row> rows, PointerTable& pointer_buffer, const Progress& progress,
                 const SaveOptions& options) {
    PointerTable table = pointer_buffer;
    auto image = build_image(source, rows, table, options, progress);
    if (!image) {
        return image.error();
    }
    auto written = write_file_atomic(target, *image, target_must_exist);
    if (!written) {
        return written.error();
    }
    pointer_buffer = table;
    return Done{};
}

}  // namespace

Status save_rom(const std::string& path, std::span<const Row> rows, PointerTable& pointer_buffer,
                const Progress& progress, const SaveOptions& options) {
    return save_into(path, path, true, rows, pointer_buffer, progress, options);
}

std::string copy_name(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    const bool dot_in_name = dot != std::string::npos && dot >= name_start;
    return (dot_in_name ? path.substr(0, dot) : path) + " Hack.smc";
}

Status save_rom_copy(const std::string& path, const std::string& copy_path,
                     std::span<const Row> rows, PointerTable& pointer_buffer,
                     const Progress& progress, const SaveOptions& options) {
    return save_into(path, copy_path, false, rows, pointer_buffer, progress, options);
}

Result<SnesHeader> fix_rom_checksum(const std::string& path) {
    auto image = read_whole_file(path);
    if (!image) {
        return image.error();
    }
    const auto before = find_snes_header(*image);
    auto fixed = fix_snes_checksum(*image);
    if (!fixed) {
        return fixed.error();
    }
    if (before->valid()) {
        return fixed;  // nothing to change
    }
    auto written = write_file_atomic(path, *image, true);
    if (!written) {
        return written.error();
    }
    return fixed;
}

}  // namespace mf
