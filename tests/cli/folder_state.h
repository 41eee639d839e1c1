#pragma once

// What a folder holds, to show that a refused command wrote nothing and
// left nothing behind: every name with its kind and its bytes or target.

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "cli_runner.h"

namespace mf::test {

using FolderState = std::map<std::string, std::string>;

inline FolderState folder_state(const std::filesystem::path& folder) {
    FolderState state;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        if (S_ISLNK(st.st_mode)) {
            state[name] = "link to " + std::filesystem::read_symlink(e.path()).string();
        } else if (S_ISREG(st.st_mode)) {
            // A sparse file of gigabytes is told by its size, not read.
            if (st.st_size > (std::int64_t{64} << 20)) {
                state[name] = "file of " + std::to_string(st.st_size) + " bytes";
            } else {
                const auto bytes = file_bytes(e.path().string());
                state[name] = "file: " + std::string(bytes.begin(), bytes.end());
            }
        } else {
            state[name] = "other, mode " + std::to_string(st.st_mode);
        }
    }
    return state;
}

// The names in `after` that `before` lacked or that changed.
inline std::string changes(const FolderState& before, const FolderState& after) {
    std::string list;
    for (const auto& [name, what] : after) {
        const auto was = before.find(name);
        if (was == before.end()) {
            list += " new:" + name;
        } else if (was->second != what) {
            list += " changed:" + name;
        }
    }
    for (const auto& [name, what] : before) {
        if (!after.contains(name)) {
            list += " gone:" + name;
        }
    }
    return list;
}

}  // namespace mf::test
