// Unit numbers: the fixed channel of each file kind, and the table of open
// units through which files are opened, read, written and closed.
//
// A unit holds one open file at a time, and a file is open on one unit at a
// time, so that "a file is already opened as unit N" and "the file is
// already open" are true checks. Files are read and written as bytes: lines
// written end with LF; lines read drop their LF and a CR before it.
//
// File names follow the program's path rules: trailing blanks are not part of
// a name, a '\' in a name is taken as '/', and an input file that does not
// exist under its exact name is found under the one name in the same folder
// that matches it without regard to case, when exactly one exists. Output
// files are created under the name as given.
//
// A caller about to open many files for reading, one after another, may have
// them read ahead on worker threads (readAhead): an open of one of them then
// takes the bytes already read, when the file is still the one that was read
// (the same file, size and times), instead of reading it again; any other
// open, or one whose file was not read ahead or has changed since, opens the
// file as always.
//
// An output file may be opened as a replacing file: the unit then writes
// into a temporary file beside the target, which takes the target's place
// (with its permission bits) only when the unit is closed after every write
// succeeded; a failed write, close or rename leaves the target as it was.
#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <sys/stat.h>

#include "platform/replacing_file.h"

namespace qavo {

// The fixed unit number of each file kind.
namespace unit {
constexpr int kSummaryFile = 23;
constexpr int kNetworkFile = 24;
constexpr int kNetworkPrint = 25;
constexpr int kChannelRead = 30;
constexpr int kChannelWrite = 31;
constexpr int kModulePrintAll = 32;   // all channel, irrigation or reservoir modules
constexpr int kModulePrintOne = 33;   // one channel, irrigation or reservoir module
constexpr int kRunoffRead = 40;
constexpr int kRunoffWrite = 41;
constexpr int kRunoffPrintAll = 42;
constexpr int kRunoffPrintOne = 43;
constexpr int kReservoirRead = 50;
constexpr int kReservoirWrite = 51;
constexpr int kReservoirStorages = 53;
constexpr int kDefinedFlows = 60;
constexpr int kRouteFlows = 61;
constexpr int kIrrigationRead = 70;
constexpr int kIrrigationWrite = 71;
constexpr int kObservedFlows = 81;
constexpr int kRainfile = 100;
constexpr int kRainfileTest = 101;
constexpr int kErrorReport = 111;
constexpr int kStatisticsOne = 131;
constexpr int kStatisticsAll = 132;
constexpr int kWeatherBureau = 151;
constexpr int kGeneratorResult = 152;
constexpr int kGeneratorRainfile = 153;
}  // namespace unit

// ---------------------------------------------------------------- names

// The host path of a program file name: trailing blanks dropped, '\' taken as '/'.
std::filesystem::path hostPath(std::string_view name);
// The existing file a name stands for: the name itself when it exists, else
// the one entry of its folder that matches its last part without regard to
// case, when exactly one does. Folders are not files.
std::optional<std::filesystem::path> findExistingFile(std::string_view name);

// ---------------------------------------------------------------- folder listings

// The names of the folders in which names were looked up without regard to
// case, each folder's names kept by their upper-case form, so that finding
// that no other case of a name exists costs no reading of the folder.
//
// A folder is read for its first few lookups and watched from then on (inotify):
// every name created, deleted or moved in it, by this program or another,
// is entered before the next lookup, so that a folder that gains a file
// after each lookup is still read once. A folder is known by its full name
// and by its identity on the disk: a name that has come to stand for another
// folder (one above it renamed) is read anew. Where no watch can be had the folder
// is read for each lookup, as findExistingFile does.
class FolderListings {
public:
    FolderListings() = default;
    ~FolderListings();
    FolderListings(const FolderListings&) = delete;
    FolderListings& operator=(const FolderListings&) = delete;

    // The existing file a name stands for, as findExistingFile tells; with
    // `found` what the system tells of it (when there is one).
    std::optional<std::filesystem::path> findExisting(std::string_view name, struct stat* found = nullptr);
    // Forgets every listing and watch.
    void clear();

private:
    // The names of a folder by their upper-case form, and the folder.
    struct Listing {
        std::unordered_map<std::string, std::vector<std::string>> byUpper;
        std::filesystem::path folder;  // its full name when it was read (the working folder may change)
        unsigned long long device = 0;
        unsigned long long inode = 0;
    };
    // Folders watched at most; past it every listing goes.
    static constexpr std::size_t kMaxFolders = 64;
    // Lookups in a folder that read it before it is watched.
    static constexpr int kReadsBeforeWatch = 32;

    // The listing of a folder, read and watched when it has none; nullptr
    // when it cannot be read or watched.
    Listing* listing(const std::filesystem::path& folder);
    // The changes reported since the last lookup, entered.
    void catchUp();
    void drop(int watch);

    int fd_ = -1;  // the inotify instance, made when first needed
    std::unordered_map<std::string, int> watchOf_;  // folder as given -> watch
    std::unordered_map<int, Listing> listings_;     // watch -> names
    std::unordered_map<std::string, int> lookups_;  // folder as given -> lookups before its watch
};

// ---------------------------------------------------------------- one open file

class UnitFile {
public:
    enum class Access { Read, Write };

    UnitFile(std::FILE* file, std::filesystem::path path, Access access);
    // An output file written through a replacing file for `path`; a file
    // known under another case (`supersedes`) goes when it takes its place.
    UnitFile(platform::ReplacingFile file, std::filesystem::path path, std::filesystem::path supersedes);
    // An input file whose bytes were read already; `st` is what the system
    // told of the file read.
    UnitFile(std::string bytes, std::filesystem::path path, const struct stat& st);

    // The file's name; for a replacing file the target it replaces.
    const std::filesystem::path& path() const { return path_; }
    Access access() const { return access_; }
    bool writable() const { return access_ == Access::Write; }
    bool replacing() const { return replacing_ != nullptr; }
    // A replacing file that takes the place of a file that existed (under
    // its name or another case) when it was opened.
    bool replacesExisting() const {
        return replacing_ != nullptr && (replacing_->replacesExisting() || !supersedes_.empty());
    }

    // Reads the next line without its line end; false at the end of the file
    // or on a read error. A last line without LF is still a line.
    bool readLine(std::string& line);
    bool atEnd();
    // Back to the start of the file.
    void rewind();

    // Writes the text and a LF; false when the write failed.
    bool writeLine(std::string_view text);
    // Writes the text as it is.
    bool write(std::string_view text);
    // Hands what is buffered to the system; false when that failed.
    bool flush();

private:
    friend class Units;
    // False when the final flush or the close failed, or, for a replacing
    // file, a write before it or the replacing; `why` then tells the reason.
    bool close(std::string* why = nullptr, int* error = nullptr);
    // A replacing file dropped: its target stays as it was.
    void discard();

    struct Closer {
        void operator()(std::FILE* f) const { if (f) std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::unique_ptr<platform::ReplacingFile> replacing_;
    // The bytes of an input file read already, and the place reached in them.
    std::optional<std::string> bytes_;
    std::size_t at_ = 0;
    // The file open, as the system knows it (a file opened directly).
    bool identified_ = false;
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
    std::filesystem::path path_;
    std::filesystem::path supersedes_;
    Access access_;
};

// ---------------------------------------------------------------- the table

class Units {
public:
    Units();
    ~Units();
    Units(const Units&) = delete;
    Units& operator=(const Units&) = delete;

    bool isOpen(int unit) const { return open_.count(unit) != 0; }
    // The file open on the unit, nullptr when none.
    UnitFile* file(int unit);
    // The unit on which the named file is open.
    std::optional<int> unitOf(std::string_view name);
    // The unit on which a file (a host path, as findExisting gives it) is open.
    std::optional<int> unitOfPath(const std::filesystem::path& path) const;
    // The same with what the system tells of the file (nullptr: nothing).
    std::optional<int> unitOfPath(const std::filesystem::path& path, const struct stat* st) const;
    // The existing file a name stands for (findExistingFile), through the
    // listings of the folders; with `found` what the system tells of it.
    std::optional<std::filesystem::path> findExisting(std::string_view name, struct stat* found = nullptr) {
        return listings_.findExisting(name, found);
    }

    // Each open below fails when the unit is busy or the file is already
    // open on a unit.

    // Opens an existing file for reading (case rule applies).
    bool openRead(int unit, std::string_view name);
    // The same for the file a name stands for, looked up already
    // (findExisting); false when it is none.
    bool openExisting(int unit, const std::optional<std::filesystem::path>& existing);
    // The same with what the system told of it when it was looked up
    // (findExisting with `found`).
    bool openExisting(int unit, const std::optional<std::filesystem::path>& existing, const struct stat& found);

    // Starts reading the files (host paths, as hostPath gives them) on
    // worker threads (`threads` below 1: one per core, at most 8), in their
    // order and a window of files ahead of the last one taken, for the opens
    // for reading to come; ends a read-ahead before it. Files that are not
    // regular files, large ones and those past a budget of bytes are not
    // read ahead.
    void readAhead(std::vector<std::string> files, int threads = 0);
    // Ends the read-ahead: files not read yet are not read, bytes not taken go.
    void endReadAhead();
    // The opens that took bytes read ahead, since the table was made.
    long long readAheadTaken() const { return readAheadTaken_; }
    // Creates a new file under the name as given; fails when it exists.
    bool create(int unit, std::string_view name);
    // Opens a file for writing with its old content replaced: an existing
    // file (found by the case rule) is emptied, or, when it is known under
    // another case, removed and created under the name as given with its
    // permission bits.
    bool replace(int unit, std::string_view name);
    // Deletes the existing file (case rule) and creates it anew under the
    // name as given, with the old file's permission bits.
    bool recreate(int unit, std::string_view name);
    // Opens a replacing file for the name as given: nothing on the disk
    // changes before the unit is closed. With `mustBeNew` it fails when a
    // file of the name exists (case rule), as create does; otherwise an
    // existing file is replaced, one known under another case too.
    // `durability` says whether its close waits for the disk.
    bool openReplacing(int unit, std::string_view name, bool mustBeNew,
                       platform::Durability durability = platform::Durability::OnDisk);
    // The same with the file the name stands for looked up already
    // (findExisting).
    bool openReplacing(int unit, std::string_view name, bool mustBeNew, platform::Durability durability,
                       const std::optional<std::filesystem::path>& existing);

    // Closes the unit; false when no file was open on it or the close failed
    // (for a replacing file: a write, the close or the replacing failed, and
    // its target is as it was).
    bool close(int unit);
    // Drops a replacing file open on the unit (its target stays as it
    // was); closes any other file.
    void discard(int unit);
    // Closes every unit; replacing files still open are dropped.
    void closeAll();

    // Why the last open of a replacing file or the last close failed: the
    // system's text and error number ("" and 0 when nothing is known).
    struct Failure {
        std::string why;
        int error = 0;
    };
    const Failure& lastFailure() const { return failure_; }

private:
    bool mayOpen(int unit, const std::filesystem::path& path) const;
    // The same with what the system tells of the path (nullptr: it does not exist).
    bool mayOpen(int unit, const std::filesystem::path& path, const struct stat* st) const;
    // Whether a file is the one open on a unit; `st` is what the system
    // tells of the path, nullptr when it does not exist.
    static bool isOpenAs(const std::filesystem::path& path, const struct stat* st, const UnitFile& f);
    bool openOn(int unit, const std::filesystem::path& path, const char* mode, UnitFile::Access access,
                std::optional<std::filesystem::perms> keep = std::nullopt);

    std::map<int, UnitFile> open_;
    Failure failure_;
    FolderListings listings_;
    class ReadAhead;
    std::unique_ptr<ReadAhead> readAhead_;
    long long readAheadTaken_ = 0;
};

}  // namespace qavo
