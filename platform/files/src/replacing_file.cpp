// An output file that replaces its target only once it is whole.

#include "platform/replacing_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <chrono>
#include <cstdint>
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

}  // namespace

ReplacingFile::~ReplacingFile() {
    if (stream_ != nullptr) discard();
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept { *this = std::move(other); }

ReplacingFile& ReplacingFile::operator=(ReplacingFile&& other) noexcept {
    if (this == &other) return *this;
    if (stream_ != nullptr) discard();
    stream_ = std::exchange(other.stream_, nullptr);
    target_ = std::move(other.target_);
    temporary_ = std::move(other.temporary_);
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

void ReplacingFile::closeStream() {
    if (stream_ != nullptr) std::fclose(stream_);
    stream_ = nullptr;
}

bool ReplacingFile::open(const fs::path& target, const fs::path& keepModeOf, Durability durability) {
    if (stream_ != nullptr) discard();
    durability_ = durability;
    failed_ = false;
    error_ = 0;
    why_.clear();
    inPlace_ = false;
    keepMode_ = false;
    temporary_.clear();
    target_ = target;

    std::error_code ec;
    if (fs::is_symlink(target, ec)) {
        const fs::path real = fs::canonical(target, ec);
        if (!ec) target_ = real;
    }

    struct stat st {};
    existed_ = ::stat(target_.c_str(), &st) == 0;
    if (existed_ && S_ISDIR(st.st_mode)) {
        fail(EISDIR);
        return false;
    }
    if (existed_ && !S_ISREG(st.st_mode)) {
        // A device or a pipe takes the bytes as they come.
        stream_ = std::fopen(target_.c_str(), "wb");
        if (stream_ == nullptr) {
            fail(errno);
            return false;
        }
        inPlace_ = true;
        return true;
    }

    const fs::path modeFile = keepModeOf.empty() ? target_ : keepModeOf;
    struct stat kept {};
    if (::stat(modeFile.c_str(), &kept) == 0 && S_ISREG(kept.st_mode)) {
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
    NameRandom random(this);
    for (int tries = 0; tries < kTries; ++tries) {
        const fs::path candidate = folder / temporaryName(name, random);
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            fail(errno);
            return false;
        }
        stream_ = ::fdopen(fd, "wb");
        if (stream_ == nullptr) {
            const int error = errno;
            ::close(fd);
            ::unlink(candidate.c_str());
            fail(error);
            return false;
        }
        temporary_ = candidate;
        return true;
    }
    fail(EEXIST);
    return false;
}

bool ReplacingFile::write(std::string_view bytes) {
    if (stream_ == nullptr) return false;
    if (failed_) return false;
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
        fail(errno);
        return false;
    }
    if (std::ferror(stream_) != 0) {
        fail(errno);
        return false;
    }
    return true;
}

bool ReplacingFile::flush() {
    if (stream_ == nullptr || failed_) return false;
    errno = 0;
    if (std::fflush(stream_) != 0 || std::ferror(stream_) != 0) {
        fail(errno);
        return false;
    }
    return true;
}

bool ReplacingFile::commit() {
    if (stream_ == nullptr) {
        if (why_.empty()) fail(EBADF);
        return false;
    }
    if (inPlace_) {
        const bool flushed = flush();
        errno = 0;
        const bool closed = std::fclose(stream_) == 0;
        stream_ = nullptr;
        if (flushed && !closed) fail(errno);
        return flushed && closed;
    }

    bool ok = !failed_ && flush();
    const int fd = ::fileno(stream_);
    if (ok && keepMode_) {
        // The owner first: a change of owner may clear the set-id bits. Not
        // every user may give a file to another owner, or the group; what
        // cannot be kept stays as the maker of the file has it.
        const bool owned = ::fchown(fd, owner_, group_) == 0 || ::fchown(fd, static_cast<uid_t>(-1), group_) == 0;
        const bool moded = ::fchmod(fd, mode_) == 0;
        static_cast<void>(owned);
        static_cast<void>(moded);
    }
    // The content on the disk before the name moves to it; a file system
    // that keeps nothing to sync says so, which is no failure of the file.
    if (ok && durability_ == Durability::OnDisk && ::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        fail(errno);
        ok = false;
    }
    errno = 0;
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (ok && !closed) {
        fail(errno);
        ok = false;
    }
    if (ok && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        fail(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary_.c_str());
        return false;
    }
    temporary_.clear();
    return true;
}

void ReplacingFile::discard() {
    closeStream();
    if (!inPlace_ && !temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace platform
