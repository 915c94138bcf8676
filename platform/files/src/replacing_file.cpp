// An output file that replaces its target only once it is whole.

#include "platform/replacing_file.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

namespace {

// The longest file name most file systems take.
constexpr std::size_t kNameMax = 255;
constexpr int kTries = 100;
// What is written is handed to the system in pieces of about this size
// (a table of results goes in one piece).
constexpr std::size_t kBufferSize = 64 * 1024;

std::string errorText(int error) {
    std::error_code ec(error, std::generic_category());
    return ec.message();
}

// Unpredictable enough for a name that O_EXCL makes sure of anyway: the
// clock, the process and the place of the file in memory, mixed.
class NameRandom {
public:
    explicit NameRandom(const void* where)
        : state_(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 (static_cast<std::uint64_t>(::getpid()) << 32) ^ reinterpret_cast<std::uintptr_t>(where)) {}
    std::uint64_t operator()() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

// A name for the temporary file beside the target: hidden, with a random
// part, within the length of a file name.
std::string temporaryName(const std::string& target, NameRandom& random) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string part;
    for (int i = 0; i < 8; ++i) part += kLetters[random() % (sizeof kLetters - 1)];
    const std::string suffix = "." + part + ".tmp";
    std::string base = target.substr(0, kNameMax - 1 - suffix.size());
    return "." + base + suffix;
}

// A hidden name beside the target that `make` takes: make answers 0 when it
// took the name, else the system's error number (EEXIST: the name is in use,
// and another is tried). Empty, with the error, when no name was taken.
template <class Make>
fs::path takeTemporaryName(const fs::path& folder, const std::string& name, NameRandom& random, int& error,
                           Make make) {
    for (int tries = 0; tries < kTries; ++tries) {
        fs::path candidate = folder / temporaryName(name, random);
        error = make(candidate.c_str());
        if (error == 0) return candidate;
        if (error != EEXIST) return {};
    }
    error = EEXIST;
    return {};
}

// Whether a file made without a name can be given one: linkat through the
// file's entry in /proc/self/fd, which is there unless /proc is not mounted.
bool unnamedFilesCanBeLinked() {
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

std::string fdEntry(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Writes all the bytes, a piece at a time if the system takes less; the
// system's error number when a write fails.
int writeAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t done = ::write(fd, bytes, size);
        if (done < 0) {
            if (errno == EINTR) continue;
            return errno != 0 ? errno : EIO;
        }
        if (done == 0) return EIO;
        bytes += done;
        size -= static_cast<std::size_t>(done);
    }
    return 0;
}

}  // namespace

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0) discard();
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept { *this = std::move(other); }

ReplacingFile& ReplacingFile::operator=(ReplacingFile&& other) noexcept {
    if (this == &other) return *this;
    if (fd_ >= 0) discard();
    fd_ = std::exchange(other.fd_, -1);
    buffer_ = std::move(other.buffer_);
    other.buffer_.clear();
    target_ = std::move(other.target_);
    temporary_ = std::move(other.temporary_);
    unnamed_ = other.unnamed_;
    inPlace_ = other.inPlace_;
    existed_ = other.existed_;
    keepMode_ = other.keepMode_;
    durability_ = other.durability_;
    mode_ = other.mode_;
    owner_ = other.owner_;
    group_ = other.group_;
    failed_ = other.failed_;
    error_ = other.error_;
    why_ = std::move(other.why_);
    return *this;
}

void ReplacingFile::fail(int error) {
    failed_ = true;
    error_ = error != 0 ? error : EIO;
    why_ = errorText(error_);
}

void ReplacingFile::closeFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    buffer_.clear();
}

bool ReplacingFile::open(const fs::path& target, const fs::path& keepModeOf, Durability durability) {
    if (fd_ >= 0) discard();
    durability_ = durability;
    failed_ = false;
    error_ = 0;
    why_.clear();
    inPlace_ = false;
    unnamed_ = false;
    keepMode_ = false;
    temporary_.clear();
    buffer_.clear();
    target_ = target;

    // One look at the name tells a link, a folder, a device and whether
    // the file exists; a link is looked through to the file it names.
    struct stat st {};
    existed_ = ::lstat(target_.c_str(), &st) == 0;
    if (existed_ && S_ISLNK(st.st_mode)) {
        std::error_code ec;
        const fs::path real = fs::canonical(target, ec);
        if (!ec) target_ = real;
        existed_ = ::stat(target_.c_str(), &st) == 0;
    }
    if (existed_ && S_ISDIR(st.st_mode)) {
        fail(EISDIR);
        return false;
    }
    if (existed_ && !S_ISREG(st.st_mode)) {
        // A device or a pipe takes the bytes as they come.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            fail(errno);
            return false;
        }
        inPlace_ = true;
        return true;
    }

    struct stat kept {};
    bool keptKnown = false;
    if (keepModeOf.empty() || keepModeOf == target) {
        kept = st;
        keptKnown = existed_;
    } else {
        keptKnown = ::stat(keepModeOf.c_str(), &kept) == 0;
    }
    if (keptKnown && S_ISREG(kept.st_mode)) {
        keepMode_ = true;
        mode_ = kept.st_mode & 07777;
        owner_ = kept.st_uid;
        group_ = kept.st_gid;
        existed_ = true;
    }

    const fs::path folder = target_.parent_path();
    const std::string name = target_.filename().string();
    if (name.empty()) {
        fail(EISDIR);
        return false;
    }
    // A file that is not there yet is made without a name and given its
    // name when it is whole: nothing is left behind when the program stops
    // part way. Where the file system makes no such file, or the target
    // exists, a hidden temporary file beside it is renamed over it.
    if (!existed_ && unnamedFilesCanBeLinked()) {
        fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            unnamed_ = true;
            return true;
        }
    }
    NameRandom random(this);
    int error = 0;
    temporary_ = takeTemporaryName(folder, name, random, error, [this](const char* candidate) {
        fd_ = ::open(candidate, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return fd_ >= 0 ? 0 : errno;
    });
    if (temporary_.empty()) {
        fail(error);
        return false;
    }
    return true;
}

bool ReplacingFile::write(std::string_view bytes) {
    if (fd_ < 0) return false;
    if (failed_) return false;
    if (buffer_.empty() && bytes.size() >= kBufferSize / 4) {
        // A large piece goes to the system as it is, without a copy.
        if (const int error = writeAll(fd_, bytes.data(), bytes.size()); error != 0) {
            fail(error);
            return false;
        }
        return true;
    }
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferSize) return flush();
    return true;
}

bool ReplacingFile::flush() {
    if (fd_ < 0 || failed_) return false;
    const int error = writeAll(fd_, buffer_.data(), buffer_.size());
    buffer_.clear();
    if (error != 0) {
        fail(error);
        return false;
    }
    return true;
}

bool ReplacingFile::linkUnnamed() {
    const std::string entry = fdEntry(fd_);
    if (::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) {
        fail(errno);
        return false;
    }
    // The target was made meanwhile: the file is given a hidden name and
    // renamed over it, as a named temporary file is.
    const fs::path folder = target_.parent_path();
    const std::string name = target_.filename().string();
    NameRandom random(this);
    int error = 0;
    temporary_ = takeTemporaryName(folder, name, random, error, [&entry](const char* candidate) {
        return ::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, candidate, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    });
    if (temporary_.empty()) {
        fail(error);
        return false;
    }
    return true;
}

bool ReplacingFile::replaceTarget() {
    // A file not waited for on the disk is swapped with the old one in one
    // step, and the old one, now under the temporary name, is removed. A
    // rename over the old file would make the file system write the new one
    // out there and then (so that a crash finds it whole), which is the wait
    // such a file does without; the target's name still moves from the old
    // file to the new one at once.
    if (durability_ == Durability::Regenerable &&
        ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0) {
        struct stat old {};
        if (::lstat(temporary_.c_str(), &old) == 0 && S_ISDIR(old.st_mode)) {
            // A folder took the target's name meanwhile: it goes back, and
            // the file fails as a rename over a folder does.
            if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0) {
                fail(EISDIR);
                return false;
            }
            // It could not go back: the new file stays in its place.
            temporary_.clear();
            return true;
        }
        ::unlink(temporary_.c_str());
        return true;
    }
    // Where the file system swaps no files, or the target is gone, the
    // rename does it (and tells why it could not).
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        fail(errno);
        return false;
    }
    return true;
}

bool ReplacingFile::commit() {
    if (fd_ < 0) {
        if (why_.empty()) fail(EBADF);
        return false;
    }
    if (inPlace_) {
        const bool flushed = flush();
        errno = 0;
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        if (flushed && !closed) fail(errno);
        return flushed && closed;
    }

    bool ok = !failed_ && flush();
    if (ok && keepMode_) {
        // The owner first: a change of owner may clear the set-id bits. Not
        // every user may give a file to another owner, or the group; what
        // cannot be kept stays as the maker of the file has it. A new file
        // that has them already is left alone.
        struct stat made {};
        const bool known = ::fstat(fd_, &made) == 0;
        bool owned = known && made.st_uid == owner_ && made.st_gid == group_;
        if (!owned) {
            owned = ::fchown(fd_, owner_, group_) == 0 || ::fchown(fd_, static_cast<uid_t>(-1), group_) == 0;
            static_cast<void>(owned);
            ::fchmod(fd_, mode_);
        } else if ((made.st_mode & 07777) != mode_) {
            ::fchmod(fd_, mode_);
        }
    }
    // The content on the disk before the name moves to it; a file system
    // that keeps nothing to sync says so, which is no failure of the file.
    if (ok && durability_ == Durability::OnDisk && ::fdatasync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
        fail(errno);
        ok = false;
    }
    // A file without a name takes it while it is open; when it took the
    // target's name itself, that name goes again if the close fails.
    bool named = false;
    if (ok && unnamed_) {
        ok = linkUnnamed();
        named = ok && temporary_.empty();
    }
    errno = 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    buffer_.clear();
    if (ok && !closed) {
        fail(errno);
        ok = false;
        if (named) ::unlink(target_.c_str());
    }
    if (ok && !temporary_.empty()) ok = replaceTarget();
    if (!ok) {
        if (!temporary_.empty()) ::unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    temporary_.clear();
    return true;
}

void ReplacingFile::discard() {
    closeFile();
    if (!inPlace_ && !temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace platform
