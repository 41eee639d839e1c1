#include "common/text_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace mf {

Result<std::string> read_text_file(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) {
        return make_error(ErrorKind::FileMissing, "no file was given");
    }
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        return file_error(ErrorKind::FileMissing, path, "does not exist");
    }
    if (status.type() == fs::file_type::directory) {
        return file_error(ErrorKind::NotAFile, path, "is a folder, not a file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return file_error(ErrorKind::FileUnreadable, path,
                          std::string("cannot be read: ") + std::strerror(errno));
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return file_error(ErrorKind::FileUnreadable, path,
                          std::string("could not be read to its end: ") + std::strerror(errno));
    }
    return text;
}

}  // namespace mf
