#pragma once

#include <optional>
#include <span>
#include <string>

#include "common/atomic_file.h"
#include "common/progress.h"
#include "common/result.h"
#include "rom/loader.h"
#include "rom/saver.h"
#include "translate/project.h"

namespace mf {

// How a working ROM is saved: where its script was found.
SaveOptions project_save_options(const LoadedRom& working);

// The script written into `image` as a project writes it: as write_script
// does, with the internal header's checksum brought up to date when there
// is one (so that the file a translator tests is the one a release patch
// makes), and with the rest of the script block behind the last string as
// `original_block` (the original ROM's script block) has it, so that the
// ROM depends only on the original and the script, never on what earlier
// saves left there: a release built from the original is then the working
// ROM byte for byte, and a save of nothing changed changes nothing. In a
// script of fewer than 512 strings a 0xFF there is written as 00, so that
// the script keeps its count.
Status write_project_script(std::vector<std::uint8_t>& image, std::span<const Entry> entries,
                            PointerTable& pointer_buffer, const SaveOptions& options,
                            std::span<const std::uint8_t> original_block,
                            const Progress& progress = {});

}  // namespace mf
