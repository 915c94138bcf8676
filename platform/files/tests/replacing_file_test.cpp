// Files that replace their target only once they are whole: new and
// replaced files, the permission bits kept, links followed, devices written
// in place, and a failing disk, a file-size limit and a folder without write
// permission, which leave the target as it was.

#include "platform/replacing_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

class ReplacingFileTest : public ::testing::Test {
protected:
    ReplacingFileTest() {
        std::string templ = (fs::temp_directory_path() / "qavo-replace-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("no temporary folder");
        dir = templ;
    }
    ~ReplacingFileTest() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    fs::path file(const std::string& name) const { return dir / name; }
    void put(const std::string& name, const std::string& content) const {
        std::ofstream(file(name), std::ios::binary) << content;
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        if (!in) return "<missing>";
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static mode_t mode(const fs::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Writes the content as a whole file; the result of the commit.
    static bool save(const fs::path& target, const std::string& content, std::string* why = nullptr,
                     Durability durability = Durability::OnDisk) {
        ReplacingFile f;
        if (!f.open(target, {}, durability)) {
            if (why != nullptr) *why = f.why();
            return false;
        }
        f.write(content);
        const bool ok = f.commit();
        if (why != nullptr) *why = f.why();
        return ok;
    }

    fs::path dir;
};

// Runs `body` in a child process, as a user other than root when the tests
// run as root (so that permissions count), with a file-size limit when one
// is given; the child's answer.
bool inChild(const std::function<bool()>& body, rlim_t sizeLimit = RLIM_INFINITY, bool asOtherUser = false) {
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        if (sizeLimit != RLIM_INFINITY) {
            const rlimit limit{sizeLimit, sizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
        }
        if (asOtherUser && ::geteuid() == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        }
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(ReplacingFileTest, ANewFileAppearsWhenCommittedAndNotBefore) {
    ReplacingFile f;
    ASSERT_TRUE(f.open(file("NEW.DAT")));
    EXPECT_FALSE(f.replacesExisting());
    EXPECT_TRUE(f.write("one\n"));
    EXPECT_TRUE(f.write("two\n"));
    EXPECT_FALSE(fs::exists(file("NEW.DAT")));
    ASSERT_TRUE(f.commit());
    EXPECT_EQ(read(file("NEW.DAT")), "one\ntwo\n");
    EXPECT_EQ(listing(), std::vector<std::string>{"NEW.DAT"});
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(mode(file("NEW.DAT")), 0666 & ~mask);
}

// A new file is made without a name where the file system can: the folder
// shows nothing of it before the commit, and a file dropped or failed
// leaves nothing behind. One made under the target's name meanwhile is
// replaced by the commit as an old file is.
TEST_F(ReplacingFileTest, ANewFileHasNoNameBeforeItIsWhole) {
    {
        ReplacingFile f;
        ASSERT_TRUE(f.open(file("NEW.DAT"), {}, Durability::Regenerable));
        EXPECT_TRUE(f.write("new\n"));
        if (f.unnamed()) {
            EXPECT_TRUE(f.temporary().empty());
            EXPECT_TRUE(listing().empty());
        }
        ASSERT_TRUE(f.commit());
        EXPECT_EQ(read(file("NEW.DAT")), "new\n");
        EXPECT_EQ(listing(), std::vector<std::string>{"NEW.DAT"});
    }
    {
        ReplacingFile f;
        ASSERT_TRUE(f.open(file("LATE.DAT")));
        EXPECT_FALSE(f.replacesExisting());
        f.write("mine\n");
        put("LATE.DAT", "made meanwhile\n");
        ASSERT_TRUE(f.commit());
        EXPECT_EQ(read(file("LATE.DAT")), "mine\n");
    }
    {
        ReplacingFile f;  // dropped
        ASSERT_TRUE(f.open(file("GONE.DAT")));
        f.write("half");
    }
    EXPECT_EQ(listing(), (std::vector<std::string>{"LATE.DAT", "NEW.DAT"}));
    // A name relative to the working folder.
    EXPECT_TRUE(inChild([&] { return ::chdir(dir.c_str()) == 0 && save("REL.DAT", "here\n"); }));
    EXPECT_EQ(read(file("REL.DAT")), "here\n");
    EXPECT_EQ(listing(), (std::vector<std::string>{"LATE.DAT", "NEW.DAT", "REL.DAT"}));
}

TEST_F(ReplacingFileTest, AReplacedFileKeepsItsPermissionBits) {
    for (const mode_t bits : {mode_t{0444}, mode_t{0600}, mode_t{0640}, mode_t{0644}, mode_t{0666}, mode_t{0755}}) {
        SCOPED_TRACE(bits);
        put("OLD.DAT", "old\n");
        fs::permissions(file("OLD.DAT"), static_cast<fs::perms>(bits), fs::perm_options::replace);
        ReplacingFile f;
        ASSERT_TRUE(f.open(file("OLD.DAT")));
        EXPECT_TRUE(f.replacesExisting());
        f.write("new\n");
        EXPECT_EQ(read(file("OLD.DAT")), "old\n");  // untouched until the commit
        ASSERT_TRUE(f.commit());
        EXPECT_EQ(read(file("OLD.DAT")), "new\n");
        EXPECT_EQ(mode(file("OLD.DAT")), bits);
        EXPECT_EQ(listing(), std::vector<std::string>{"OLD.DAT"});
        fs::remove(file("OLD.DAT"));
    }
}

TEST_F(ReplacingFileTest, TheBitsOfAnotherFileCanBeKept) {
    put("old.dat", "old\n");
    fs::permissions(file("old.dat"), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    ReplacingFile f;
    ASSERT_TRUE(f.open(file("OLD.DAT"), file("old.dat")));
    EXPECT_TRUE(f.replacesExisting());
    f.write("new\n");
    ASSERT_TRUE(f.commit());
    EXPECT_EQ(mode(file("OLD.DAT")), 0600u);
}

TEST_F(ReplacingFileTest, DiscardingLeavesTheTargetAsItWas) {
    put("OLD.DAT", "old\n");
    {
        ReplacingFile f;
        ASSERT_TRUE(f.open(file("OLD.DAT")));
        f.write("half");
        f.discard();
    }
    {
        ReplacingFile f;  // dropped without a commit
        ASSERT_TRUE(f.open(file("OLD.DAT")));
        f.write("half");
    }
    EXPECT_EQ(read(file("OLD.DAT")), "old\n");
    EXPECT_EQ(listing(), std::vector<std::string>{"OLD.DAT"});
}

TEST_F(ReplacingFileTest, ALinkIsFollowedAndStays) {
    put("REAL.DAT", "old\n");
    fs::create_symlink("REAL.DAT", file("LINK.DAT"));
    EXPECT_TRUE(save(file("LINK.DAT"), "new\n"));
    EXPECT_TRUE(fs::is_symlink(file("LINK.DAT")));
    EXPECT_EQ(read(file("REAL.DAT")), "new\n");
    EXPECT_EQ(listing(), (std::vector<std::string>{"LINK.DAT", "REAL.DAT"}));
}

TEST_F(ReplacingFileTest, ADeviceIsWrittenInPlace) {
    ReplacingFile null;
    ASSERT_TRUE(null.open("/dev/null"));
    EXPECT_TRUE(null.inPlace());
    null.write("gone\n");
    EXPECT_TRUE(null.commit());

    // A device that is always full fails at the flush or the close.
    ReplacingFile full;
    ASSERT_TRUE(full.open("/dev/full"));
    full.write("x");
    EXPECT_FALSE(full.commit());
    EXPECT_EQ(full.error(), ENOSPC);
    EXPECT_EQ(full.why(), "No space left on device");
}

TEST_F(ReplacingFileTest, AFolderCannotBeReplaced) {
    fs::create_directory(file("SUB"));
    std::string why;
    EXPECT_FALSE(save(file("SUB"), "x", &why));
    EXPECT_EQ(why, "Is a directory");
    EXPECT_TRUE(fs::is_directory(file("SUB")));
    EXPECT_FALSE(save(file("NOFOLDER/X.DAT"), "x", &why));
    EXPECT_EQ(why, "No such file or directory");
}

// What became of the target between the open and the commit, for a file
// waited for on the disk and one that is not: gone (the new file is made),
// a folder now (it stays, with what it holds, and the file fails), or a
// file with a second name (that name keeps the old content).
TEST_F(ReplacingFileTest, TheTargetAsItIsAtTheCommitCounts) {
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        bool committed;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {"removed", [&] { fs::remove(file("OLD.ANS")); }, true, {"OLD.ANS"}},
        {"a folder",
         [&] {
             fs::remove(file("OLD.ANS"));
             fs::create_directory(file("OLD.ANS"));
             put("OLD.ANS/IN.DAT", "kept\n");
         },
         false,
         {"OLD.ANS"}},
        {"a second name", [&] { fs::create_hard_link(file("OLD.ANS"), file("SECOND.ANS")); }, true,
         {"OLD.ANS", "SECOND.ANS"}},
    };
    for (const Durability durability : {Durability::OnDisk, Durability::Regenerable}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (durability == Durability::OnDisk ? ", on disk" : ", regenerable"));
            put("OLD.ANS", "old\n");
            ReplacingFile f;
            ASSERT_TRUE(f.open(file("OLD.ANS"), {}, durability));
            f.write("new\n");
            c.meanwhile();
            EXPECT_EQ(f.commit(), c.committed);
            EXPECT_EQ(listing(), c.after);
            if (c.committed) {
                EXPECT_EQ(read(file("OLD.ANS")), "new\n");
            } else {
                EXPECT_EQ(f.why(), "Is a directory");
                EXPECT_EQ(read(file("OLD.ANS/IN.DAT")), "kept\n");
            }
            if (c.after.size() > 1) {
                EXPECT_EQ(read(file("SECOND.ANS")), "old\n");
            }
            fs::remove_all(file("OLD.ANS"));
            fs::remove(file("SECOND.ANS"));
        }
    }
}

// A write past a file-size limit (as on a full disk) fails the commit: the
// old file stays whole and nothing of the new one is left.
TEST_F(ReplacingFileTest, AFailingDiskLeavesTheTargetAsItWas) {
    put("OLD.DAT", "old content\n");
    const std::string big(20000, 'x');
    EXPECT_TRUE(inChild(
        [&] {
            std::string why;
            const bool replaced = save(file("OLD.DAT"), big, &why);
            const bool created = save(file("NEW.DAT"), big, &why);
            return !replaced && !created && why == "File too large";
        },
        4096));
    EXPECT_EQ(read(file("OLD.DAT")), "old content\n");
    EXPECT_EQ(listing(), std::vector<std::string>{"OLD.DAT"});
}

// A file that is not waited for on the disk (results a run writes again)
// still takes its target's place only once it is whole, with its bits.
TEST_F(ReplacingFileTest, AFileNotWaitedForStillReplacesOnlyWhenWhole) {
    put("OLD.ANS", "old\n");
    ::chmod(file("OLD.ANS").c_str(), 0640);
    ReplacingFile f;
    ASSERT_TRUE(f.open(file("OLD.ANS"), {}, Durability::Regenerable));
    EXPECT_TRUE(f.write("new\n"));
    EXPECT_EQ(read(file("OLD.ANS")), "old\n");
    ASSERT_TRUE(f.commit());
    EXPECT_EQ(read(file("OLD.ANS")), "new\n");
    EXPECT_EQ(mode(file("OLD.ANS")), 0640u);
    EXPECT_TRUE(save(file("NEW.ANS"), "made\n", nullptr, Durability::Regenerable));
    EXPECT_EQ(read(file("NEW.ANS")), "made\n");

    const std::string big(20000, 'x');
    EXPECT_TRUE(inChild(
        [&] {
            std::string why;
            return !save(file("OLD.ANS"), big, &why, Durability::Regenerable) && why == "File too large";
        },
        4096));
    EXPECT_EQ(read(file("OLD.ANS")), "new\n");
    EXPECT_EQ(listing(), (std::vector<std::string>{"NEW.ANS", "OLD.ANS"}));
}

// A folder without write permission takes no temporary file, named or not:
// the file in it is not written in place either, even when it could be, and
// no new file is made.
TEST_F(ReplacingFileTest, AFolderWithoutWritePermissionLeavesTheTargetAsItWas) {
    put("OLD.DAT", "old content\n");
    fs::permissions(file("OLD.DAT"), fs::perms::all, fs::perm_options::replace);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace);
    EXPECT_TRUE(inChild(
        [&] {
            std::string why;
            const bool replaced = save(file("OLD.DAT"), "new\n", &why);
            if (replaced || why != "Permission denied") return false;
            return !save(file("NEW.DAT"), "new\n", &why) && why == "Permission denied";
        },
        RLIM_INFINITY, true));
    EXPECT_EQ(read(file("OLD.DAT")), "old content\n");
    EXPECT_EQ(listing(), std::vector<std::string>{"OLD.DAT"});
}

}  // namespace
}  // namespace platform
