/*
 * Finds, reads and writes project files, and pairs them with working ROMs by name.
 * project_path_for leads from a ROM to the project beside it; working_rom_for goes the other way
 * by searching the folder for a file of the same stem. Reading passes the text to parse_project
 * and writing takes it from project_json, so the format itself is not known here. The last two
 * functions compare a project with a loaded ROM, one to refuse it and one to warn.
 */
#include "translate/project_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "common/number_text.h"
#include "common/quoted.h"
#include "common/text_file.h"
#include "translate/project_json.h"

namespace mf {

std::string project_path_for(const std::string& rom_path) {
    const std::size_t slash = rom_path.rfind('/');
    const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = rom_path.rfind('.');
    // A dot in a folder's name is no extension, and neither is one that begins the file's name:
    // "v1.0/demo" and ".demo" keep their whole length before the suffix is added, while "a.b.smc"
    // loses only ".smc".
    const bool dot_in_name = dot != std::string::npos && dot > name_start;
    return (dot_in_name ? rom_path.substr(0, dot) : rom_path) + std::string(kProjectSuffix);
}

bool is_project_path(std::string_view path) {
    // The path must be longer than the suffix, so the bare suffix does not count as a project.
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
    // The bytes are a view of `text`, which therefore has to live until the write is over.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return write_file_atomic(path, std::span(bytes, text.size()), false);
}

Result<std::optional<ProjectFile>> project_for_rom(const std::string& rom_path) {
    const std::string path = project_path_for(rom_path);
    struct stat st {};
    // Only ENOENT means that there is no project. After any other failure read_project is still
    // tried, so that its error reaches the user instead of the ROM being opened as if it had no
    // project.
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) {
        return std::optional<ProjectFile>();
    }
    auto project = read_project(path);
    if (!project) {
        return project.error();
    }
    return std::optional<ProjectFile>(ProjectFile{path, std::move(*project)});
}

namespace {

enum class PathKind { Missing, DanglingLink, There };

PathKind path_kind(const std::string& path) {
    struct stat st {};
    // lstat looks at the link itself and the stat below at what it points to; it takes both to
    // tell a link that leads nowhere from a name that does not exist.
    if (::lstat(path.c_str(), &st) != 0) {
        return PathKind::Missing;
    }
    if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0 && errno == ENOENT) {
        return PathKind::DanglingLink;
    }
    return PathKind::There;
}

Error dangling(const std::string& path) {
    return file_error(ErrorKind::FileMissing, path,
                      "is a symbolic link to a file that does not exist; a project must be there "
                      "or not at all");
}

}  // namespace

Result<std::optional<std::string>> find_project_file(const std::string& rom_path,
                                                     const std::string& option) {
    // Without an option a missing project is a normal answer, nothing; a project the user asked
    // for by name has to exist, so below the same case is an error.
    if (option.empty()) {
        const std::string beside = project_path_for(rom_path);
        switch (path_kind(beside)) {
            case PathKind::Missing:
                return std::optional<std::string>();
            case PathKind::DanglingLink:
                return dangling(beside);
            case PathKind::There:
                break;
        }
        return std::optional<std::string>(beside);
    }
    const std::string file = is_project_path(option) ? option : project_path_for(option);
    switch (path_kind(file)) {
        case PathKind::Missing:
            // The two differ when the option named a ROM. The message then speaks of that ROM and
            // the project expected beside it, not of a path the user never typed.
            if (file != option) {
                return file_error(ErrorKind::FileMissing, option,
                                  "has no translation project beside it (no " + mf::quoted(file) +
                                      "); mftext project init starts one");
            }
            return file_error(ErrorKind::FileMissing, file, "does not exist");
        case PathKind::DanglingLink:
            return dangling(file);
        case PathKind::There:
            break;
    }
    return std::optional<std::string>(file);
}

Result<std::string> working_rom_for(const std::string& project_path) {
    namespace fs = std::filesystem;
    const fs::path project(project_path);
    // A bare file name has an empty parent path, which cannot be listed, so "." stands in for it.
    const fs::path folder = project.parent_path().empty() ? fs::path(".") : project.parent_path();
    const std::string name = project.filename().string();
    // The suffix is cut off by its length alone, so the caller must pass a path that
    // is_project_path accepts.
    const std::string stem = name.substr(0, name.size() - kProjectSuffix.size());
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // Temporary names need this test: "demo.mftext-tmp-1" has its last dot after "demo" and
        // would otherwise pass for the working ROM of "demo.mftproj.json".
        if (file == name || is_project_path(file) ||
            file.find(".mftext-tmp-") != std::string::npos) {
            continue;
        }
        const std::size_t dot = file.rfind('.');
        if (dot != std::string::npos && dot > 0 && file.substr(0, dot) == stem &&
            it->is_regular_file(ec)) {
            // Joined to the parent path as given, not to `folder`, so "demo.mftproj.json" yields
            // "demo.smc" and not "./demo.smc".
            found.push_back((project.parent_path() / file).string());
        }
    }
    if (found.size() == 1) {
        return found.front();
    }
    if (found.empty()) {
        return file_error(ErrorKind::FileMissing, project_path,
                          "has no working ROM beside it (a file " + mf::quoted(stem + ".smc") +
                              " or of another extension); name the working ROM instead");
    }
    // With several candidates none is picked; all are listed so that the user can name the right
    // one.
    std::string names;
    for (const auto& f : found) {
        names += (names.empty() ? "" : ", ") + mf::quoted(f);
    }
    return file_error(ErrorKind::BadInput, project_path,
                      "has several files beside it that could be its working ROM (" + names +
                          "); name the working ROM instead");
}

Status project_fits_rom(const Project& project, const std::string& project_path,
                        const LoadedRom& working, const std::string& rom_path) {
    // The number of entries is all that is compared, so agreement does not prove that the ROM was
    // made from this project.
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
    // A different size is no refusal, because a ROM that was expanded on purpose still belongs to
    // its project.
    if (size == project.original_rom.size) {
        return {};
    }
    return "the ROM has " + with_thousands(size) + " bytes, the project's original " +
           with_thousands(project.original_rom.size) +
           ": an expanded ROM, or not the one the project was started for";
}

}  // namespace mf
