#include "cli/save_rows.h"

#include "cli/messages.h"
#include "common/file_io.h"
#include "rom/saver.h"
#include "rom/snes_header.h"

namespace mf::cli {
namespace {

// Read back from the file, so that the line shows what is on disk.
void report_checksum(const std::string& path, std::ostream& out) {
    auto image = read_whole_file(path);
    if (!image) {
        return;
    }
    if (const auto header = find_snes_header(*image)) {
        out << "Checksum " << hex(header->checksum, 4) << ", complement "
            << hex(header->complement, 4) << " (" << layout_name(header->layout) << " header at "
            << hex(header->offset, 6) << ")\n";
    }
}

}  // namespace

int save_rows(const SaveTarget& target, std::span<const Entry> entries, std::size_t taken,
              LoadedRom& loaded, const std::string& source, std::ostream& out, std::ostream& err,
              std::string_view more_hint) {
    const std::string& path = target.output.empty() ? target.rom : target.output;
    // Where the script was found: a copier header moves it by 512 bytes.
    const SaveOptions options{.shift = loaded.identity.shift,
                              .fix_checksum = target.fix_checksum,
                              .loaded = loaded.entries};
    auto saved =
        target.output.empty()
            ? save_rom(target.rom, entries, loaded.pointer_buffer, {}, options)
            : save_rom_copy(target.rom, target.output, entries, loaded.pointer_buffer, {}, options);
    if (!saved) {
        // A refused entry is one of `source`'s; a file that cannot be
        // written names itself.
        return fail(err, nothing_written(in_file(saved.error(), source)), more_hint);
    }
    warn_other_names(err, path, *saved);
    out << "Wrote " << taken << (taken == 1 ? " entry" : " entries") << " into " << in_quotes(path)
        << '\n';
    if (target.fix_checksum) {
        report_checksum(path, out);
    }
    return kExitOk;
}

}  // namespace mf::cli
