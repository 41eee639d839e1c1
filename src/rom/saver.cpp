/*
 * Encodes entries into a script block with a matching pointer table and puts both into a ROM image
 * or file. pack_entries does the encoding and refuses a script as a whole; place_script writes the
 * result into an image in memory, while save_into writes it to a new file that replaces the target
 * on commit. Both find the place from the shift given in the options, or else by identify_rom. The
 * caller's pointer table is updated only after the write has succeeded, so it keeps matching what
 * was last written.
 */
#include "rom/saver.h"

#include "common/file_io.h"
#include "common/number_text.h"
#include "rom/layout.h"
#include "rom/percent_text.h"
#include "rom/rom_bytes.h"
#include "rom/rom_identity.h"
#include "table/entry_codec.h"
#include "table/typed_entry.h"

namespace mf {
namespace {

std::ptrdiff_t shift_for(std::span<const std::uint8_t> image, const SaveOptions& options) {
    if (options.shift) {
        return *options.shift;
    }
    const auto identity = identify_rom(image);
    // An image that is not recognised gets the usual place; place_script then checks that it is
    // long enough.
    return identity ? identity->shift : 0;
}

constexpr const char* kNothingWritten = "; nothing was written";

// Where the script is in `file`: as loading found it, else as the file's
// own bytes tell.
Result<std::ptrdiff_t> shift_in(const ReadableFile& file, const SaveOptions& options) {
    if (options.shift) {
        return *options.shift;
    }
    // Reads just the stretch that identification needs, so that a save without a checksum never
    // loads the whole file. A failed read is an error, unlike a script that is not recognised,
    // which gives shift 0.
    const FileRange range = identification_range(file.size());
    auto window = file.read(range.offset, range.length);
    if (!window) {
        return window.error();
    }
    const auto identity = identify_rom(file.size(), range.offset, *window);
    return identity ? identity->shift : 0;
}

// The new file: the old one copied by the system, the two regions written
// over it; or, where the checksum must be fixed (a sum over every byte), the
// whole image made here.
Status write_new_file(AtomicFile& out, const ReadableFile& source, const PackedScript& packed,
                      std::ptrdiff_t shift, const SaveOptions& options) {
    if (options.fix_checksum) {
        auto image = source.read_all();
        if (!image) {
            return image.error();
        }
        // Passes on the shift already settled, so that place_script does not search again and uses
        // the place whose length save_into checked.
        SaveOptions resolved = options;
        resolved.shift = shift;
        if (auto placed = place_script(*image, packed, resolved); !placed) {
            return in_file(placed.error(), source.path());
        }
        return out.write_all(*image);
    }
    // The copy has to come first, or it would put the old script back over the new one. Only the
    // new script's bytes are then replaced: behind a shorter script the old bytes stay, and with
    // 512 strings cut_strings stops before them.
    if (auto copied = out.copy_from(source.fd(), source.size()); !copied) {
        return copied.error();
    }
    const auto* block = reinterpret_cast<const std::uint8_t*>(packed.block.data());
    if (auto written = out.write_at(script_block_offset(shift), {block, packed.block.size()});
        !written) {
        return written.error();
    }
    return out.write_at(pointer_table_offset(shift), packed.pointer_buffer);
}

}  // namespace

Result<PackedScript> pack_entries(std::span<const Entry> entries,
                                  const PointerTable& loaded_pointers, const Progress& progress,
                                  std::span<const Entry> loaded) {
    // Entries are compared with their loaded form by index, which makes sense only when both lists
    // have the same length.
    const bool check_typed = loaded.size() == entries.size();
    if (entries.size() > kMaxStrings) {
        return make_error(ErrorKind::TooManyRows, "the script has " +
                                                      with_thousands(entries.size()) +
                                                      " entries; the ROM holds at most 512");
    }
    PackedScript packed;
    // Starting from the loaded table keeps the slots that have no entry: 500 entries rewrite 1,000
    // bytes and leave the last 24 as they were.
    packed.pointer_buffer = loaded_pointers;
    // Room for a script that fits; one that does not is refused below.
    packed.block.reserve(kScriptBlockSize + 64);
    Error refusal = make_error(ErrorKind::EncodeFailed, "");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (progress) {
            // Measured against the 512 entries a ROM can hold, so a shorter script ends below
            // 100%.
            progress("Saving ROM: " + percent_text(i, kMaxStrings - 1) + "%");
        }
        const std::size_t start = packed.block.size();
        // A refused entry does not stop the loop, so that one save attempt names every bad entry.
        // Whatever the block holds by then does not matter, because any refusal discards it.
        if (auto done = append_encoded_entry(packed.block, entries[i]); !done) {
            refusal.details.push_back(std::move(done.error()));
            continue;
        }
        if (check_typed) {
            // Just this entry's bytes. The view is good only until the next append, which may move
            // the block's buffer.
            const std::string_view string = std::string_view(packed.block).substr(start);
            if (auto typed = refuse_typed_string(entries[i], loaded[i], string)) {
                refusal.details.push_back(std::move(*typed));
                continue;
            }
        }
        // The clamp keeps the pointer within 16 bits: at most 1024 + 28,095 = 29,119. It takes
        // effect only in a script that is refused as too long after the loop.
        const auto pointer =
            static_cast<std::uint16_t>(kPointerBase + std::min(start, kScriptBlockSize));
        write_le16(packed.pointer_buffer, 2 * i, pointer);
    }
    // Comes before the length check, since the length means little while entries are missing from
    // the block. A single refusal is returned as itself, with its own kind and message, rather
    // than inside a list of one.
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
    // Exactly 28,095 bytes still fit; 28,100 are refused as 5 too many.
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
    // Checked before anything is written, so the two write_block calls below cannot miss and their
    // results are not looked at.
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
        // The caller's image changes only here when the checksum is fixed, so a refusal leaves it
        // as it was. The move replaces its buffer, and earlier spans into the image no longer
        // hold.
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
    // The table was the base for packing and is now the result; a failure above leaves it alone.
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
    // Packing comes before any file is opened, so a script that cannot be encoded leaves the disk
    // untouched.
    auto packed = pack_entries(entries, pointer_buffer, progress, options.loaded);
    if (!packed) {
        return packed.error();
    }
    auto file = ReadableFile::open(source);
    if (!file) {
        return file.error();
    }
    auto shift = shift_in(*file, options);
    if (!shift) {
        return shift.error();
    }
    // A shift remembered from loading says nothing about the file's present length, so that is
    // checked again before the new file is created.
    if (file->size() < script_end(*shift)) {
        return file_error(ErrorKind::FileTooShort, source,
                          "is now only " + with_thousands(file->size()) +
                              " bytes long, too short for the script" + kNothingWritten);
    }
    // Source and target may be the same path: the old file is read through `file` while the new
    // one is made, and takes its place only at commit.
    auto out = AtomicFile::create(target, target_must_exist);
    if (!out) {
        return out.error();
    }
    if (auto written = write_new_file(*out, *file, *packed, *shift, options); !written) {
        return written.error();
    }
    auto committed = out->commit();
    if (committed) {
        pointer_buffer = packed->pointer_buffer;
    }
    return committed;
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
    // A dot counts only behind the last slash. "roms/game.sfc" gives "roms/game Hack.smc", while
    // "v1.0/game" keeps its folder name and gives "v1.0/game Hack.smc".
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
    // Taken before the fix, which changes the image; afterwards it could no longer tell whether
    // the file's own checksum was right.
    const auto before = find_snes_header(*image);
    auto fixed = fix_snes_checksum(*image);
    if (!fixed) {
        return in_file(fixed.error(), path);
    }
    // Reached only when the fix succeeded, which is what the dereference relies on: an image
    // without a header has to be refused above. A checksum that was already right leaves the file
    // unwritten.
    if (before->valid()) {
        return fixed;  // nothing to change
    }
    if (auto written = write_file_atomic(path, *image, true); !written) {
        return written.error();
    }
    return fixed;
}

}  // namespace mf
