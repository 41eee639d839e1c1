#include "common/text_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace mf {

Result<std::string> read_text_file(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string quoted = "\"" + path + "\"";
    if (path.empty()) {
        return make_error(ErrorKind::FileMissing, "no file was given");
    }
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        return make_error(ErrorKind::FileMissing, quoted + " does not exist");
    }
    if (status.type() == fs::file_type::directory) {
        return make_error(ErrorKind::NotAFile, quoted + " is a folder, not a file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return make_error(ErrorKind::FileUnreadable,
                          quoted + " cannot be read: " + std::strerror(errno));
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return make_error(ErrorKind::FileUnreadable,
                          quoted + " could not be read to its end: " + std::strerror(errno));
    }
    return text;
}

}  // namespace mf
