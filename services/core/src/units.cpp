// The table of open units and the path rules of file names.

#include "services/units.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <system_error>
#include <vector>

#include "services/text.h"
#include "services/worker_pool.h"

namespace qavo {

namespace fs = std::filesystem;

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

// Whether something other than a folder is there under the path; with `st`
// what the system tells of it.
bool isFile(const fs::path& p, struct stat* st = nullptr) {
    struct stat s {};
    if (::stat(p.c_str(), &s) != 0 || S_ISDIR(s.st_mode)) return false;
    if (st != nullptr) *st = s;
    return true;
}

// The permission bits of an existing file; nothing when they cannot be read.
std::optional<fs::perms> permissionsOf(const fs::path& p) {
    std::error_code ec;
    const fs::file_status st = fs::status(p, ec);
    if (ec || !fs::is_regular_file(st)) return std::nullopt;
    return st.permissions();
}

// The same file: the same place on disk, or, for a file that is gone, the
// same absolute name.
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec) && !ec) return true;
    const fs::path na = fs::absolute(a, ec).lexically_normal();
    const fs::path nb = fs::absolute(b, ec).lexically_normal();
    return na == nb;
}

}  // namespace

// ---------------------------------------------------------------- names

fs::path hostPath(std::string_view name) {
    std::string s = trimmedText(name);
    std::replace(s.begin(), s.end(), '\\', '/');
    return fs::path(s);
}

namespace {

// The one entry of `folder` whose name matches `wanted` without regard to
// case and which is a folder (or a file, for the last part of a name).
std::optional<fs::path> matchNoCase(const fs::path& folder, const std::string& wanted, bool wantFolder) {
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec) return std::nullopt;
    std::optional<fs::path> found;
    int matches = 0;
    for (const fs::directory_entry& entry : it) {
        const std::string entryName = entry.path().filename().string();
        if (!sameNoCase(entryName, wanted)) continue;
        if (wantFolder ? !entry.is_directory(ec) : !isFile(entry.path())) continue;
        ++matches;
        found = folder / entryName;
    }
    if (matches != 1) return std::nullopt;
    return found;
}

}  // namespace

std::optional<fs::path> findExistingFile(std::string_view name) {
    const fs::path p = hostPath(name);
    if (p.empty()) return std::nullopt;
    if (isFile(p)) return p;
    if (p.filename().empty()) return std::nullopt;

    // Names come from DOS and Windows, where case does not count: each part
    // of the name that does not exist as written is taken under the one name
    // of its folder that matches it without regard to case.
    fs::path resolved = p.root_path();
    const fs::path relative = p.relative_path();
    const std::vector<fs::path> parts(relative.begin(), relative.end());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const fs::path exact = resolved / parts[i];
        std::error_code ec;
        if (parts[i] == "." || parts[i] == "..") {
            resolved = exact;
            continue;
        }
        if (last ? isFile(exact) : fs::is_directory(exact, ec)) {
            resolved = exact;
            continue;
        }
        const std::optional<fs::path> match = matchNoCase(resolved, parts[i].string(), !last);
        if (!match) return std::nullopt;
        resolved = *match;
    }
    return resolved;
}

// ---------------------------------------------------------------- folder listings

namespace {

std::string upperText(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = upper(c);
    return u;
}

// The folder of a host path, its parts joined as findExistingFile joins
// them, and its last part; false when the last part is empty, "." or "..",
// which only the slow way resolves as it does.
bool folderOf(const fs::path& p, fs::path& folder, std::string& last) {
    const fs::path relative = p.relative_path();
    folder = p.root_path();
    fs::path previous;
    bool any = false;
    for (const fs::path& part : relative) {
        if (any) folder /= previous;
        previous = part;
        any = true;
    }
    last = previous.string();
    return any && !last.empty() && last != "." && last != "..";
}

}  // namespace

FolderListings::~FolderListings() {
    if (fd_ >= 0) ::close(fd_);
}

void FolderListings::clear() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    watchOf_.clear();
    listings_.clear();
    lookups_.clear();
}

void FolderListings::drop(int watch) {
    listings_.erase(watch);
    std::erase_if(watchOf_, [&](const auto& entry) { return entry.second == watch; });
    if (fd_ >= 0) ::inotify_rm_watch(fd_, watch);
}

void FolderListings::catchUp() {
    if (fd_ < 0) return;
    alignas(inotify_event) char buffer[64 * 1024];
    // A read that leaves room for another event took every event there was:
    // what comes after it is caught at the next lookup, as after a read
    // that finds nothing.
    constexpr auto kRoomForOne = static_cast<ssize_t>(sizeof(inotify_event) + NAME_MAX + 1);
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got <= 0) {
            if (got < 0 && errno == EINTR) continue;
            // Nothing waiting (EAGAIN); any other failure leaves the
            // listings unsure, so they go.
            if (got < 0 && errno != EAGAIN) clear();
            return;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            if (e->mask & IN_Q_OVERFLOW) {
                // Changes were lost: every folder is read again when next needed.
                clear();
                return;
            }
            const auto it = listings_.find(e->wd);
            if (it == listings_.end()) continue;
            if (e->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
                drop(e->wd);
                continue;
            }
            if (e->len == 0) continue;
            const std::string name(e->name);
            std::vector<std::string>& names = it->second.byUpper[upperText(name)];
            const auto found = std::find(names.begin(), names.end(), name);
            if (e->mask & (IN_CREATE | IN_MOVED_TO)) {
                if (found == names.end()) names.push_back(name);
            } else if (e->mask & (IN_DELETE | IN_MOVED_FROM)) {
                // A name moved away may have another file under it at once:
                // two names swapped (a result file put in place of the old
                // one) tell of a move in and a move away of each. The name
                // stays when it is there now; what happens to it later
                // comes as an event after this one.
                struct stat now {};
                if ((e->mask & IN_MOVED_FROM) && found != names.end() &&
                    ::lstat((it->second.folder / name).c_str(), &now) == 0)
                    continue;
                if (found != names.end()) names.erase(found);
                if (names.empty()) it->second.byUpper.erase(upperText(name));
            }
        }
        if (got <= static_cast<ssize_t>(sizeof buffer) - kRoomForOne) return;
    }
}

FolderListings::Listing* FolderListings::listing(const fs::path& folder) {
    // A folder named from the working folder is known by its full name: the
    // working folder may change between lookups.
    std::error_code ec;
    const std::string key = folder.is_absolute()
                                ? folder.string()
                                : fs::absolute(folder.empty() ? fs::path(".") : folder, ec).lexically_normal().string();
    if (ec) return nullptr;
    const fs::path shown = folder.empty() ? fs::path(".") : folder;
    struct stat st {};
    if (::stat(shown.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    const auto device = static_cast<unsigned long long>(st.st_dev);
    const auto inode = static_cast<unsigned long long>(st.st_ino);
    if (const auto known = watchOf_.find(key); known != watchOf_.end()) {
        const auto it = listings_.find(known->second);
        // The name may stand for another folder now (one above it renamed):
        // the listing of the folder watched is then not the one wanted.
        if (it != listings_.end() && it->second.device == device && it->second.inode == inode) return &it->second;
        if (it != listings_.end()) drop(known->second);
        watchOf_.erase(key);
    }
    // A folder looked into a few times only is read each time: a watch
    // costs more than that to set up and take down.
    if (++lookups_[key] <= kReadsBeforeWatch) return nullptr;
    if (listings_.size() >= kMaxFolders) clear();
    if (fd_ < 0 && (fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) < 0) return nullptr;
    // Watched before it is read: a change while the names are read comes as
    // an event afterwards, and applying it again changes nothing.
    const int watch = ::inotify_add_watch(fd_, shown.c_str(),
                                          IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                              IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK);
    if (watch < 0) return nullptr;
    // Another spelling of a folder already watched shares its listing.
    if (const auto same = listings_.find(watch); same != listings_.end()) {
        watchOf_[key] = watch;
        return &same->second;
    }
    Listing l;
    l.folder = key;
    l.device = device;
    l.inode = inode;
    fs::directory_iterator it(shown, ec);
    if (ec) {
        ::inotify_rm_watch(fd_, watch);
        return nullptr;
    }
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        l.byUpper[upperText(name)].push_back(name);
    }
    watchOf_[key] = watch;
    return &(listings_[watch] = std::move(l));
}

std::optional<fs::path> FolderListings::findExisting(std::string_view name, struct stat* st) {
    const fs::path p = hostPath(name);
    if (p.empty()) return std::nullopt;
    if (isFile(p, st)) return p;
    // The one found the slow way, as the system tells of it now.
    auto slow = [&]() -> std::optional<fs::path> {
        std::optional<fs::path> found = findExistingFile(name);
        if (found && !isFile(*found, st)) return std::nullopt;
        return found;
    };
    fs::path folder;
    std::string last;
    if (!folderOf(p, folder, last)) return slow();
    catchUp();
    // A folder that is not there as named (known under another case, say),
    // or not looked into often yet, is read the slow way.
    const Listing* l = listing(folder);
    if (l == nullptr) return slow();
    const auto it = l->byUpper.find(upperText(last));
    if (it == l->byUpper.end()) return std::nullopt;
    std::optional<fs::path> found;
    int matches = 0;
    struct stat candidateSt {};
    struct stat foundSt {};
    for (const std::string& entry : it->second) {
        const fs::path candidate = folder / entry;
        if (!isFile(candidate, &candidateSt)) continue;
        ++matches;
        found = candidate;
        foundSt = candidateSt;
    }
    if (matches != 1) return std::nullopt;
    if (st != nullptr) *st = foundSt;
    return found;
}

// ---------------------------------------------------------------- reading ahead

// The files of a read-ahead, read on worker threads in the order given. Each
// file is read whole, with what the system tells of it after the read; an
// open takes those bytes only when the file still shows the same identity,
// size and times, so that a file changed or replaced since is read again.
class Units::ReadAhead {
public:
    ReadAhead(std::vector<std::string> files, int threads) : files_(std::move(files)), pool_(threads) {
        fetched_.resize(files_.size());
        taken_.assign(files_.size(), false);
        pool_.run(static_cast<int>(files_.size()), [this](int i) { fetch(i); });
    }
    ~ReadAhead() {
        // Workers waiting for the window go on, and find that the reading ended.
        ending_.store(true, std::memory_order_release);
        released_.store(static_cast<int>(files_.size()), std::memory_order_release);
        released_.notify_all();
        pool_.stop();
    }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The bytes of a file read ahead, when it is what `now` tells of it;
    // each file is taken once.
    std::optional<std::string> take(const fs::path& path, const struct stat& now) {
        // The files are mostly opened in the order given.
        const int i = next_ < files_.size() && files_[next_] == path.native() ? static_cast<int>(next_)
                                                                              : indexOf(path.native());
        if (i < 0 || taken_[static_cast<std::size_t>(i)]) return std::nullopt;
        taken_[static_cast<std::size_t>(i)] = true;
        next_ = static_cast<std::size_t>(i) + 1;
        // The window moves on in steps (each wakes the workers waiting for it);
        // the file wanted always lies inside it.
        if (i >= released_.load(std::memory_order_relaxed) + kStep) {
            released_.store(i, std::memory_order_release);
            released_.notify_all();
        }
        pool_.wait(i);
        Fetched& f = fetched_[static_cast<std::size_t>(i)];
        if (!f.ok) return std::nullopt;
        f.ok = false;
        std::string bytes = std::move(f.bytes);
        budget_.fetch_add(static_cast<long long>(bytes.size()), std::memory_order_relaxed);
        if (!(f.seen == Seen(now))) return std::nullopt;
        return bytes;
    }

private:
    // A file larger than this is read when it is opened.
    static constexpr long long kLargest = 1 << 20;
    // The bytes read ahead and not taken yet, at most.
    static constexpr long long kBudget = 16LL << 20;
    // Files are read at most this many ahead of the last one taken, the
    // window moving on in steps of kStep files.
    static constexpr int kWindow = 512;
    static constexpr int kStep = 64;

    // What tells that a file is still the one read: its identity, kind,
    // size and times.
    struct Seen {
        Seen() = default;
        explicit Seen(const struct stat& st)
            : device(st.st_dev),
              inode(st.st_ino),
              mode(st.st_mode),
              size(st.st_size),
              modified{st.st_mtim.tv_sec, st.st_mtim.tv_nsec},
              changed{st.st_ctim.tv_sec, st.st_ctim.tv_nsec} {}
        bool operator==(const Seen&) const = default;
        dev_t device = 0;
        ino_t inode = 0;
        mode_t mode = 0;
        off_t size = 0;
        std::pair<long long, long long> modified{};
        std::pair<long long, long long> changed{};
    };
    struct Fetched {
        bool ok = false;
        std::string bytes;
        Seen seen;
    };

    void fetch(int i) {
        for (;;) {
            const int released = released_.load(std::memory_order_acquire);
            if (ending_.load(std::memory_order_acquire)) return;
            if (i < released + kWindow) break;
            released_.wait(released, std::memory_order_acquire);
        }
        const std::string& path = files_[static_cast<std::size_t>(i)];
        // Only regular files are opened here: opening anything else (a
        // device, a pipe) may do something, or wait.
        struct stat before {};
        if (::stat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode)) return;
        const long long size = static_cast<long long>(before.st_size);
        if (size < 0 || size > kLargest) return;
        if (budget_.fetch_sub(size, std::memory_order_relaxed) < size) {
            budget_.fetch_add(size, std::memory_order_relaxed);
            return;
        }
        Fetched got;
        if (read(path, size, got)) {
            fetched_[static_cast<std::size_t>(i)] = std::move(got);
        } else {
            budget_.fetch_add(size, std::memory_order_relaxed);
        }
    }

    // The whole file, of `size` bytes when it was looked at; false when it
    // could not be read or is no longer that file.
    static bool read(const std::string& path, long long size, Fetched& got) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return false;
        got.bytes.resize(static_cast<std::size_t>(size) + 1);  // one more: a file that grew is seen
        std::size_t total = 0;
        bool ok = true;
        for (;;) {
            if (total == got.bytes.size()) {
                ok = false;
                break;
            }
            const ssize_t n = ::read(fd, got.bytes.data() + total, got.bytes.size() - total);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) break;
            total += static_cast<std::size_t>(n);
        }
        struct stat after {};
        ok = ok && ::fstat(fd, &after) == 0 && S_ISREG(after.st_mode) &&
             static_cast<long long>(after.st_size) == static_cast<long long>(total) &&
             static_cast<long long>(total) == size;
        ::close(fd);
        got.seen = Seen(after);
        if (!ok) return false;
        got.bytes.resize(total);
        got.ok = true;
        return true;
    }

    // The task of a file (the first of its name), -1 for none; the index is
    // made when a file is first opened out of order.
    int indexOf(std::string_view path) {
        if (!indexed_) {
            indexed_ = true;
            for (std::size_t k = files_.size(); k-- > 0;) index_[files_[k]] = static_cast<int>(k);
        }
        const auto it = index_.find(path);
        return it == index_.end() ? -1 : it->second;
    }

    const std::vector<std::string> files_;
    std::vector<bool> taken_;
    std::size_t next_ = 0;  // the task after the one taken last
    bool indexed_ = false;
    std::unordered_map<std::string_view, int> index_;  // file (in files_) -> task
    std::vector<Fetched> fetched_;
    std::atomic<long long> budget_{kBudget};
    std::atomic<int> released_{0};  // the window: files below released_ + kWindow are read
    std::atomic<bool> ending_{false};
    WorkerPool pool_;  // last: its threads end before the rest goes
};

Units::Units() = default;
Units::~Units() = default;

void Units::readAhead(std::vector<std::string> files, int threads) {
    readAhead_.reset();
    if (files.empty()) return;
    if (threads < 1) threads = std::min(WorkerPool::machineThreads(), 8);
    readAhead_ = std::make_unique<ReadAhead>(std::move(files), threads);
}

void Units::endReadAhead() { readAhead_.reset(); }

// ---------------------------------------------------------------- one open file

UnitFile::UnitFile(std::FILE* file, fs::path path, Access access)
    : file_(file), path_(std::move(path)), access_(access) {
    struct stat st {};
    if (file != nullptr && ::fstat(::fileno(file), &st) == 0) {
        identified_ = true;
        device_ = static_cast<unsigned long long>(st.st_dev);
        inode_ = static_cast<unsigned long long>(st.st_ino);
    }
}

UnitFile::UnitFile(std::string bytes, fs::path path, const struct stat& st)
    : bytes_(std::move(bytes)),
      identified_(true),
      device_(static_cast<unsigned long long>(st.st_dev)),
      inode_(static_cast<unsigned long long>(st.st_ino)),
      path_(std::move(path)),
      access_(Access::Read) {}

UnitFile::UnitFile(platform::ReplacingFile file, fs::path path, fs::path supersedes)
    : replacing_(std::make_unique<platform::ReplacingFile>(std::move(file))),
      path_(std::move(path)),
      supersedes_(std::move(supersedes)),
      access_(Access::Write) {}

bool UnitFile::readLine(std::string& line) {
    if (bytes_) {
        const std::string& b = *bytes_;
        if (at_ >= b.size()) {
            line.clear();
            return false;
        }
        const char* start = b.data() + at_;
        const std::size_t left = b.size() - at_;
        const void* end = std::memchr(start, '\n', left);
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - start) : left;
        line.assign(start, length);
        at_ += length + (end != nullptr ? 1 : 0);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }
    line.clear();
    std::FILE* f = file_.get();
    if (f == nullptr || access_ != Access::Read) return false;
    int c = 0;
    bool any = false;
    while ((c = std::getc(f)) != EOF) {
        any = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    if (!any) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool UnitFile::atEnd() {
    if (bytes_) return at_ >= bytes_->size();
    std::FILE* f = file_.get();
    if (f == nullptr) return true;
    const int c = std::getc(f);
    if (c == EOF) return true;
    std::ungetc(c, f);
    return false;
}

void UnitFile::rewind() {
    at_ = 0;
    if (file_) std::rewind(file_.get());
}

bool UnitFile::write(std::string_view text) {
    if (replacing_) return replacing_->write(text);
    std::FILE* f = file_.get();
    if (f == nullptr || access_ != Access::Write) return false;
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), f) != text.size()) return false;
    return std::ferror(f) == 0;
}

bool UnitFile::writeLine(std::string_view text) {
    if (!write(text)) return false;
    if (replacing_) return replacing_->write("\n");
    return std::fputc('\n', file_.get()) != EOF && std::ferror(file_.get()) == 0;
}

bool UnitFile::flush() {
    if (replacing_) return replacing_->flush();
    if (bytes_) return true;
    std::FILE* f = file_.get();
    if (f == nullptr) return false;
    return std::fflush(f) == 0 && std::ferror(f) == 0;
}

bool UnitFile::close(std::string* why, int* error) {
    if (replacing_) {
        const bool ok = replacing_->commit();
        if (!ok) {
            if (why != nullptr) *why = replacing_->why();
            if (error != nullptr) *error = replacing_->error();
        } else if (!supersedes_.empty()) {
            // The file under the other case gives way to the one as named.
            std::error_code ec;
            fs::remove(supersedes_, ec);
        }
        replacing_.reset();
        return ok;
    }
    if (bytes_) {
        bytes_.reset();
        return true;
    }
    std::FILE* f = file_.release();
    if (f == nullptr) return false;
    const bool flushed = access_ != Access::Write || (std::fflush(f) == 0 && std::ferror(f) == 0);
    const bool closed = std::fclose(f) == 0;
    return flushed && closed;
}

void UnitFile::discard() {
    if (replacing_) {
        replacing_->discard();
        replacing_.reset();
        return;
    }
    close();
}

// ---------------------------------------------------------------- the table

UnitFile* Units::file(int unit) {
    const auto it = open_.find(unit);
    return it == open_.end() ? nullptr : &it->second;
}

std::optional<int> Units::unitOf(std::string_view name) {
    const std::optional<fs::path> existing = findExisting(name);
    return unitOfPath(existing ? *existing : hostPath(name));
}

bool Units::isOpenAs(const fs::path& path, const struct stat* st, const UnitFile& f) {
    if (st != nullptr && f.identified_) {
        return static_cast<unsigned long long>(st->st_dev) == f.device_ &&
               static_cast<unsigned long long>(st->st_ino) == f.inode_;
    }
    return sameFile(path, f.path());
}

std::optional<int> Units::unitOfPath(const fs::path& p) const {
    if (p.empty() || open_.empty()) return std::nullopt;
    struct stat st {};
    const bool exists = ::stat(p.c_str(), &st) == 0;
    return unitOfPath(p, exists ? &st : nullptr);
}

std::optional<int> Units::unitOfPath(const fs::path& p, const struct stat* st) const {
    if (p.empty()) return std::nullopt;
    for (const auto& [number, f] : open_) {
        if (isOpenAs(p, st, f)) return number;
    }
    return std::nullopt;
}

bool Units::mayOpen(int unit, const fs::path& path) const {
    if (path.empty() || isOpen(unit)) return false;
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    return mayOpen(unit, path, exists ? &st : nullptr);
}

bool Units::mayOpen(int unit, const fs::path& path, const struct stat* st) const {
    if (path.empty() || isOpen(unit)) return false;
    if (st != nullptr && S_ISDIR(st->st_mode)) return false;
    for (const auto& [number, f] : open_) {
        if (isOpenAs(path, st, f)) return false;
    }
    return true;
}

bool Units::openOn(int unit, const fs::path& path, const char* mode, UnitFile::Access access,
                   std::optional<fs::perms> keep) {
    std::FILE* f = std::fopen(path.c_str(), mode);
    if (f == nullptr) return false;
    if (keep) {
        // The file made anew keeps the permission bits of the one it replaces.
        std::error_code ec;
        fs::permissions(path, *keep, fs::perm_options::replace, ec);
    }
    open_.emplace(unit, UnitFile(f, path, access));
    return true;
}

bool Units::openRead(int unit, std::string_view name) { return openExisting(unit, findExisting(name)); }

bool Units::openExisting(int unit, const std::optional<fs::path>& existing) {
    if (!existing) return false;
    struct stat st {};
    if (::stat(existing->c_str(), &st) == 0) return openExisting(unit, existing, st);
    if (!mayOpen(unit, *existing, nullptr)) return false;
    return openOn(unit, *existing, "rb", UnitFile::Access::Read);
}

bool Units::openExisting(int unit, const std::optional<fs::path>& existing, const struct stat& found) {
    if (!existing || !mayOpen(unit, *existing, &found)) return false;
    if (readAhead_) {
        if (std::optional<std::string> bytes = readAhead_->take(*existing, found)) {
            open_.emplace(unit, UnitFile(std::move(*bytes), *existing, found));
            ++readAheadTaken_;
            return true;
        }
    }
    return openOn(unit, *existing, "rb", UnitFile::Access::Read);
}

bool Units::create(int unit, std::string_view name) {
    const fs::path given = hostPath(name);
    if (!mayOpen(unit, given) || findExisting(name)) return false;
    return openOn(unit, given, "wbx", UnitFile::Access::Write);
}

bool Units::replace(int unit, std::string_view name) {
    const fs::path given = hostPath(name);
    if (!mayOpen(unit, given)) return false;
    const std::optional<fs::path> existing = findExisting(name);
    std::optional<fs::perms> keep;
    if (existing && *existing != given) {
        // Known under another case: replaced by the file under the name as given.
        if (!mayOpen(unit, *existing)) return false;
        keep = permissionsOf(*existing);
        std::error_code ec;
        if (!fs::remove(*existing, ec)) return false;
    }
    return openOn(unit, given, "wb", UnitFile::Access::Write, keep);
}

bool Units::recreate(int unit, std::string_view name) {
    const fs::path given = hostPath(name);
    if (!mayOpen(unit, given)) return false;
    std::optional<fs::perms> keep;
    if (const std::optional<fs::path> existing = findExisting(name)) {
        if (!mayOpen(unit, *existing)) return false;
        keep = permissionsOf(*existing);
        std::error_code ec;
        if (!fs::remove(*existing, ec)) return false;
    }
    return openOn(unit, given, "wbx", UnitFile::Access::Write, keep);
}

bool Units::openReplacing(int unit, std::string_view name, bool mustBeNew, platform::Durability durability) {
    return openReplacing(unit, name, mustBeNew, durability, findExisting(name));
}

bool Units::openReplacing(int unit, std::string_view name, bool mustBeNew, platform::Durability durability,
                          const std::optional<fs::path>& existing) {
    failure_ = {};
    const fs::path given = hostPath(name);
    // With no file open, only a folder of the name could stand in the way,
    // which the replacing file refuses itself (EISDIR).
    if (isOpen(unit) || (!open_.empty() && !mayOpen(unit, given)) || given.empty()) return false;
    if (mustBeNew && existing) return false;
    const bool otherCase = existing && *existing != given;
    if (otherCase && !mayOpen(unit, *existing)) return false;
    platform::ReplacingFile file;
    if (!file.open(given, existing.value_or(given), durability)) {
        failure_ = {file.why(), file.error()};
        return false;
    }
    open_.emplace(unit, UnitFile(std::move(file), given, otherCase ? *existing : fs::path{}));
    return true;
}

bool Units::close(int unit) {
    const auto it = open_.find(unit);
    if (it == open_.end()) return false;
    failure_ = {};
    const bool ok = it->second.close(&failure_.why, &failure_.error);
    open_.erase(it);
    return ok;
}

void Units::discard(int unit) {
    const auto it = open_.find(unit);
    if (it == open_.end()) return;
    it->second.discard();
    open_.erase(it);
}

void Units::closeAll() {
    for (auto& [number, f] : open_) {
        if (f.replacing()) {
            f.discard();
        } else {
            f.close();
        }
    }
    open_.clear();
}

}  // namespace qavo
