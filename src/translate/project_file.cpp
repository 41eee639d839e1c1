#include "translate/project_file.h"

#include <sys/stat.h>

#include <cerrno>

#include "common/number_text.h"
#include "common/quoted.h"
#include "common/text_file.h"
#include "translate/project_json.h"

namespace mf {

std::string project_path_for(const std::string& rom_path) {
    const std::size_t slash = rom_path.rfind('/');
    const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = rom_path.rfind('.');
    const bool dot_in_name = dot != std::string::npos && dot > name_start;
    return (dot_in_name ? rom_path.substr(0, dot) : rom_path) + std::string(kProjectSuffix);
}

bool is_project_path(std::string_view path) {
    return path.size() > kProjectSuffix.size() && path.ends_with(kProjectSuffix);
}

Result<Project> read_project(const std::string& path) {
    auto text = read_text_file(path);
    if (!text) {
        return text.error();
    }
    auto project = parse_project(*text);
    if (!project) {
        return in_file(project.error(), path);
    }
    return project;
}

Result<WriteReport> write_project(const std::string& path, const Project& project) {
    const std::string text = project_json(project);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return write_file_atomic(path, std::span(bytes, text.size()), false);
}

Result<std::optional<ProjectFile>> project_for_rom(const std::string& rom_path) {
    const std::string path = project_path_for(rom_path);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) {
        return std::optional<ProjectFile>();
    }
    auto project = read_project(path);
    if (!project) {
        return project.error();
    }
    return std::optional<ProjectFile>(ProjectFile{path, std::move(*project)});
}

Status project_fits_rom(const Project& project, const std::string& project_path,
                        const LoadedRom& working, const std::string& rom_path) {
    if (project.entries.size() == working.entries.size()) {
        return Done{};
    }
    return file_error(ErrorKind::WrongSource, project_path,
                      "does not belong to " + mf::quoted(rom_path) + ": its original has " +
                          with_thousands(project.entries.size()) + " entries, the ROM " +
                          with_thousands(working.entries.size()));
}

std::string project_size_warning(const Project& project, const LoadedRom& working) {
    const std::size_t size = working.identity.file_size;
    if (size == project.original_rom.size) {
        return {};
    }
    return "the ROM has " + with_thousands(size) + " bytes, the project's original " +
           with_thousands(project.original_rom.size) +
           ": an expanded ROM, or not the one the project was started for";
}

}  // namespace mf
