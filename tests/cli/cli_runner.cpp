/*
 * Runs the command for the tests and hands back its exit status and what it printed. One way calls
 * run_mftext inside the test process with string streams; the other forks and executes the built
 * program, with its output sent to files that are read back once the child has ended. Both build
 * their argument list through argv_of.
 */
#include "cli_runner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "cli/run_mftext.h"
#include "rom_builder.h"

namespace mf::test {
namespace {

// The pointers lead into the strings of words, which must outlive the result and stay unchanged.
// The closing null is what execv needs; argc does not count it.
std::vector<char*> argv_of(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (auto& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

Outcome mftext(const std::vector<std::string>& args) {
    std::vector<std::string> words{"mftext"};
    words.insert(words.end(), args.begin(), args.end());
    auto argv = argv_of(words);
    std::ostringstream out;
    std::ostringstream err;
    Outcome run;
    run.status = run_mftext(static_cast<int>(words.size()), argv.data(), out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

Outcome mftext_binary(const std::vector<std::string>& args, const Launch& launch) {
    TempDir streams;
    const std::string out_path =
        launch.stdout_path.empty() ? (streams / "stdout").string() : launch.stdout_path;
    // Files instead of pipes: the child can print any amount without waiting for a reader.
    const std::string err_path = streams / "stderr";
    std::vector<std::string> words{MFTEXT_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    auto argv = argv_of(words);
    const pid_t pid = ::fork();
    // The child must never return into the test code, so each path ends in execv or _exit. The
    // output files are opened before chdir, so relative paths still refer to the caller's
    // directory.
    if (pid == 0) {
        const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) {
            ::_exit(127);
        }
        for (const auto& [name, value] : launch.env) {
            // An entry without a value removes the variable.
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        if (!launch.cwd.empty() && ::chdir(launch.cwd.c_str()) != 0) {
            ::_exit(127);
        }
        ::alarm(kHangGuardSeconds);  // survives exec; ends a hang with SIGALRM
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    Outcome run;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
        if (WIFEXITED(status)) {
            run.status = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            // A run stopped by the alarm ends up here, with SIGALRM.
            run.signal = WTERMSIG(status);
        }
    }
    // With a stdout_path of its own, the caller looks at that file itself, and out stays empty.
    const auto out = launch.stdout_path.empty() ? file_bytes(out_path) : Bytes{};
    const auto err = file_bytes(err_path);
    run.out.assign(out.begin(), out.end());
    run.err.assign(err.begin(), err.end());
    return run;
}

std::vector<std::uint8_t> file_bytes(const std::string& path) {
    // Opened at the end, so that tellg gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return {};
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty line: "a\nb\n" gives two lines, and empty text gives none.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace mf::test
