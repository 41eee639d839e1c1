/*
 * Forks a child, traces it with ptrace and moves it from one system call to the next, so that the
 * caller can inspect, refuse or end it at a chosen call. The constructor waits for the child's
 * first stop; to_next_call then resumes it and records the call number, and to_next_rename repeats
 * that until a rename comes up. running_ tells whether the child still has to be reaped, and
 * status_ keeps its last wait status. Check failure() before stepping.
 */
#include "traced_child.h"

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mf::test {
namespace {

// ptrace takes its data as a pointer-sized word.
void* word(long value) {
    // The kernel reads the pointer's value as a number and does not follow it.
    return reinterpret_cast<void*>(value);
}

}  // namespace

TracedChild::TracedChild(const std::function<int()>& body) {
    pid_ = ::fork();
    if (pid_ < 0) {
        failure_ = std::string("cannot fork: ") + std::strerror(errno);
        return;
    }
    // The child asks to be traced and then stops itself, which gives the parent a fixed point
    // before `body` runs. If tracing is refused, errno becomes the exit status, so the parent can
    // name the cause.
    if (pid_ == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
            ::_exit(errno);
        }
        ::raise(SIGSTOP);
        ::_exit(body());
    }
    running_ = true;
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_ || !WIFSTOPPED(status)) {
        // A child that exited was already reaped by this waitpid; clearing the flag keeps the
        // destructor from waiting for it again.
        running_ = false;
        failure_ = std::string("the child cannot be traced (ptrace): ") +
                   (WIFEXITED(status) ? std::strerror(WEXITSTATUS(status)) : "it died");
        return;
    }
    // Stops before and after each call, told apart from signals; the child
    // dies with this process.
    if (::ptrace(PTRACE_SETOPTIONS, pid_, nullptr,
                 word(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL)) != 0) {
        failure_ = std::string("cannot set the tracing options: ") + std::strerror(errno);
        kill();
    }
}

TracedChild::~TracedChild() {
    if (running_) {
        kill();
    }
}

void TracedChild::reap() {
    // A signal arriving in this process can interrupt the wait, so EINTR means try again.
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    running_ = false;
}

bool TracedChild::to_next_call() {
    // Zero on the first resume, so the SIGSTOP of the constructor is not delivered to the child.
    int signal = 0;
    while (running_) {
        if (::ptrace(PTRACE_SYSCALL, pid_, nullptr, word(signal)) != 0) {
            failure_ = std::string("cannot resume the child: ") + std::strerror(errno);
            return false;
        }
        signal = 0;
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_) {
            failure_ = std::string("cannot wait for the child: ") + std::strerror(errno);
            return false;
        }
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            // The child is reaped at this point; the status is kept so that finish() and kill()
            // can still return it.
            status_ = status;
            running_ = false;
            return false;
        }
        // PTRACE_O_TRACESYSGOOD sets bit 0x80 in system call stops: SIGTRAP is 5, so they show as
        // 0x85, while a real SIGTRAP stays 5.
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);  // the child's own signal, passed on
            continue;
        }
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid_, word(sizeof info), &info) <= 0) {
            failure_ = std::string("cannot read the child's system call: ") + std::strerror(errno);
            return false;
        }
        // The stop after a call falls through and the loop resumes the child.
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
            call_ = static_cast<long>(info.entry.nr);
            return true;
        }
    }
    return false;
}

// Needs the child stopped before a call, as to_next_call leaves it. Afterwards it is stopped at
// the end of that call, and the next to_next_call goes on to a later one.
bool TracedChild::fail_call(int error) {
#if defined(__x86_64__)
    user_regs_struct regs{};
    if (::ptrace(PTRACE_GETREGS, pid_, nullptr, &regs) != 0) {
        failure_ = std::string("cannot read the child's registers: ") + std::strerror(errno);
        return false;
    }
    // No call of that number: the kernel skips it and stops at its exit.
    regs.orig_rax = static_cast<unsigned long long>(-1);
    if (::ptrace(PTRACE_SETREGS, pid_, nullptr, &regs) != 0 ||
        ::ptrace(PTRACE_SYSCALL, pid_, nullptr, nullptr) != 0) {
        failure_ = std::string("cannot skip the child's call: ") + std::strerror(errno);
        return false;
    }
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_ || !WIFSTOPPED(status) ||
        WSTOPSIG(status) != (SIGTRAP | 0x80) ||
        ::ptrace(PTRACE_GETREGS, pid_, nullptr, &regs) != 0) {
        failure_ = "the child did not stop at the end of the skipped call";
        return false;
    }
    // The kernel reports failure as a negative error number in rax: ENOSPC, 28, is stored as -28,
    // which the C library turns into -1 and errno.
    regs.rax = static_cast<unsigned long long>(-static_cast<long long>(error));
    if (::ptrace(PTRACE_SETREGS, pid_, nullptr, &regs) != 0) {
        failure_ = std::string("cannot set the call's result: ") + std::strerror(errno);
        return false;
    }
    return true;
#else
    (void)error;
    failure_ = "failing a system call is written for x86-64 only";
    return false;
#endif
}

bool TracedChild::to_next_rename() {
    while (to_next_call()) {
        if (renames(call_)) {
            return true;
        }
    }
    return false;
}

int TracedChild::finish() {
    if (running_) {
        ::ptrace(PTRACE_DETACH, pid_, nullptr, nullptr);
        // After detaching, the child runs freely, and this waits until it ends.
        reap();
    }
    return status_;
}

int TracedChild::kill() {
    if (running_) {
        ::kill(pid_, SIGKILL);
        reap();
    }
    return status_;
}

bool renames(long call) {
#ifdef SYS_rename
    if (call == SYS_rename) {
        return true;
    }
#endif
    return call == SYS_renameat || call == SYS_renameat2;
}

}  // namespace mf::test
