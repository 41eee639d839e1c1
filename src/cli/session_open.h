#pragma once

#include <ostream>
#include <string>

#include "common/result.h"
#include "session/session.h"
#include "translate/project_file.h"

namespace mf::cli {

// The ROM at `rom` opened with its project (the one `project_option`
// names, else the one beside it), telling on `err` what the person should
// know: where the script was found, a pointer table that does not fit, and
// what opening the project found.
Result<Session> open_session(const std::string& rom, const std::string& project_option,
                             std::ostream& err);

// The project a PROJECT argument names, read alone: a project file, or a
// working ROM whose project is beside it.
Result<ProjectFile> named_project(const std::string& path);

// The working ROM with its project that a PROJECT argument names: the
// working ROM itself, or the one beside a project file.
Result<Session> named_session(const std::string& path, std::ostream& err);

// Writes the project back whole; prints `done` and where on `out` when it
// was written. A project of the first version gets its translations from
// its working ROM first. Returns the exit status.
int save_project(const ProjectFile& file, const std::string& done, std::ostream& out,
                 std::ostream& err);

// Saves the session's ROM and project; prints what was written on `out`
// (`done` first, when given). Returns the exit status.
int save_session(Session& session, const SaveSettings& settings, const std::string& done,
                 std::ostream& out, std::ostream& err);

}  // namespace mf::cli
