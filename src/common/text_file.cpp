/*
 * Reads a script file into a string byte for byte, without decoding or changing line ends.
 */
#include "common/text_file.h"

#include "common/file_io.h"

namespace mf {

Result<std::string> read_text_file(const std::string& path) {
    auto bytes = read_whole_file(path, kMaxScriptFileSize);
    if (!bytes) {
        return bytes.error();
    }
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace mf
