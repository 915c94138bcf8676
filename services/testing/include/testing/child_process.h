// Tests of what a failing disk or a folder without write permission does:
// the test's body runs in a child process with a file-size limit (a write
// past it fails as on a full disk) or as an unprivileged user (so that the
// permissions of a folder count when the tests run as root).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>

namespace qavo::test {

struct ChildLimits {
    std::size_t fileSize = 0;  // bytes a file may hold (0: no limit); a write past it fails
    bool otherUser = false;    // run as the unprivileged user "nobody" when the tests run as root
};

// Runs `body` in a child process within the limits; true when it answered
// true. What the child writes to stderr shows in the test's output.
bool inChild(const std::function<bool()>& body, ChildLimits limits = {});

// While it lives, a folder that no file can be added to or removed from
// (others may still enter it and read); writable again afterwards.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::filesystem::path folder_;
};

}  // namespace qavo::test
