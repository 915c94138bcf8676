/*
 * Runs a test body in a forked child under limits that could not be undone in the test process
 * itself, and brings its verdict back as an exit status. A separate guard takes write permission
 * from a folder while it lives.
 */
#include "testing/child_process.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <utility>

namespace qavo::test {

namespace fs = std::filesystem;

namespace {
constexpr uid_t kNobody = 65534;
}  // namespace

bool inChild(const std::function<bool()>& body, ChildLimits limits) {
    // Output still buffered at the fork would otherwise be written twice, once by each process.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // A write past the limit fails with an error instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        if (limits.fileSize > 0) {
            const rlimit limit{limits.fileSize, limits.fileSize};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
        }
        if (limits.otherUser && ::geteuid() == 0) {
            // The group goes first: once the user is no longer root, setgid would be refused.
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
        }
        // Whatever happens, the child never returns into the test program.
        bool ok = false;
        try {
            ok = body();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "the child process ended with: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "the child process ended with an exception\n");
        }
        // _exit does not flush the stdio buffers.
        std::fflush(nullptr);
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return false;
    // A child killed by a signal counts as false, like the exit codes 1 to 3.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ReadOnlyFolder::ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
    using fs::perms;
    // Root is not held back by these permissions; a test run as root needs otherUser as well.
    fs::permissions(folder_,
                    perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                        perms::others_read | perms::others_exec,
                    fs::perm_options::replace);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    std::error_code ec;
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
}

}  // namespace qavo::test
