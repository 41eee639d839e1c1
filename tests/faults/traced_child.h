#pragma once

// A child process run under ptrace and stopped before each of its system
// calls, so that a test can kill it at an exact point of a save, or hold it
// there while another process saves. Without timing: a stopped child does
// nothing until it is let go.

#include <sys/types.h>

#include <functional>
#include <string>

namespace mf::test {

class TracedChild {
  public:
    // Forks; the child stops before running `body`, whose result is its
    // exit status.
    explicit TracedChild(const std::function<int()>& body);
    ~TracedChild();  // kills and reaps a child still running
    TracedChild(const TracedChild&) = delete;
    TracedChild& operator=(const TracedChild&) = delete;

    // Empty when the child is traced, else why not.
    const std::string& failure() const { return failure_; }

    // Lets the child run up to its next system call and stops it before the
    // call is made; false when the child ended instead.
    bool to_next_call();
    // Runs it to just before its next call that renames a file; false when
    // it ended first.
    bool to_next_rename();
    // The number of the system call it is stopped before.
    long call() const { return call_; }
    // The call it is stopped before is not made and fails with `error`, as
    // if the kernel had refused it; false (and failure() says why) where
    // this cannot be done.
    bool fail_call(int error);

    // Lets it run to its end untraced; the wait status.
    int finish();
    // SIGKILL while stopped; the wait status (the one it ended with, when
    // it had ended).
    int kill();

  private:
    void reap();

    pid_t pid_ = -1;
    bool running_ = false;
    long call_ = -1;
    int status_ = 0;
    std::string failure_;
};

// Whether `call` is a system call that renames a file.
bool renames(long call);

}  // namespace mf::test
