// An output file that replaces its target only once it is whole.
//
// The content goes into a temporary file beside the target (in the same
// folder, so that the rename below stays on one file system). Committing
// hands the content to the disk, gives the temporary file the permission
// bits (and, where allowed, the owner) of the file it replaces, closes it and
// renames it over the target in one step (a file not waited for on the disk
// is swapped with the old one in one step, and the old one removed). A
// write, flush, close or rename that fails leaves the target exactly as it
// was and removes the temporary file; the reason is kept for the message.
// The target is never opened for writing, so a crash or a failing disk part
// way never empties it.
//
// For a target that does not exist the temporary file has no name
// (O_TMPFILE) and is linked in under the target's name by the commit, so
// that a program stopped part way leaves nothing behind; where the file
// system cannot make such a file, or the target has appeared meanwhile, a
// named temporary file and the rename do the same.
//
// A target that exists and is no regular file (a device such as /dev/null, a
// pipe) is written in place: nothing could be renamed over it. A symbolic
// link is followed: the file it names is replaced and the link stays.
//
// A process with a file-size limit should ignore SIGXFSZ, so that a write
// past the limit fails here (EFBIG) instead of ending the process.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

// Whether a commit waits for the content to reach the disk before the rename.
enum class Durability {
    OnDisk,       // synced before the rename: a crash leaves the old or the new file whole
    Regenerable,  // not synced: after a crash the file may be empty or short, and
                  // the old one may be left under the hidden temporary name
};

class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(ReplacingFile&& other) noexcept;
    ReplacingFile& operator=(ReplacingFile&& other) noexcept;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Opens the file for `target`; the file whose permission bits the new
    // one keeps is `keepModeOf` (the target when empty), when it exists.
    // False, with why(), when no file could be made.
    bool open(const std::filesystem::path& target, const std::filesystem::path& keepModeOf = {},
              Durability durability = Durability::OnDisk);
    bool isOpen() const { return fd_ >= 0; }

    // Appends the bytes; false when the write failed (the failure is kept,
    // and the file will not replace its target).
    bool write(std::string_view bytes);
    // Hands what is buffered to the system; false when that failed.
    bool flush();
    bool failed() const { return failed_; }

    // Finishes the file and puts it in place of the target. False, with
    // why(), when any step failed; the target is then as it was.
    bool commit();
    // Drops the file; the target stays as it was.
    void discard();

    // The file replaced (a link followed), and whether it existed when the
    // file was opened.
    const std::filesystem::path& target() const { return target_; }
    bool replacesExisting() const { return existed_; }
    // Written in place (a target that is no regular file).
    bool inPlace() const { return inPlace_; }
    // The temporary file (empty when written in place or made without a name).
    const std::filesystem::path& temporary() const { return temporary_; }
    // Made without a name, to be linked in under the target's.
    bool unnamed() const { return unnamed_; }

    // Why the last open, write or commit failed ("" when nothing failed),
    // and its system error number (0 when none is known).
    const std::string& why() const { return why_; }
    int error() const { return error_; }

private:
    void fail(int error);
    void closeFile();
    // Gives the file made without a name the target's name, or, when the
    // target exists by now, a temporary name to be renamed over it.
    bool linkUnnamed();
    // Puts the named temporary file in the target's place.
    bool replaceTarget();

    int fd_ = -1;
    std::string buffer_;  // written, not yet handed to the system
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool unnamed_ = false;
    bool inPlace_ = false;
    bool existed_ = false;
    bool keepMode_ = false;
    Durability durability_ = Durability::OnDisk;
    mode_t mode_ = 0;
    uid_t owner_ = 0;
    gid_t group_ = 0;
    bool failed_ = false;
    int error_ = 0;
    std::string why_;
};

}  // namespace platform
