// The safe output file: nothing on the disk changes before the close; the
// file replaced keeps its permission bits; a full disk, a file-size limit
// or a folder without write permission leave the old file as it was, with
// the reason told.

#include "services/output_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "file_fixture.h"
#include "resources/ids/services_dialogs.h"
#include "testing/child_process.h"

namespace qavo {
namespace {

namespace fs = std::filesystem;
using filetest::FileServicesTest;
using kit::Step;
using kit::transcript::okBox;
using kit::transcript::push;
using kit::transcript::setText;

constexpr int kUnit = unit::kRouteFlows;

class OutputFileTest : public FileServicesTest {
protected:
    OutputFileTest() {
        sv.lg.text(1);  // the catalogue is loaded before a child process starts
    }

    fs::perms permissionsOf(std::string_view name) const { return fs::status(at(name)).permissions(); }
    void setPermissions(std::string_view name, fs::perms perms) const {
        fs::permissions(at(name), perms, fs::perm_options::replace);
    }
    static constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
};

TEST_F(OutputFileTest, NothingChangesOnTheDiskBeforeTheClose) {
    writeFile("OLD.ANS", "old\n");
    int option = 1;
    for (const char* name : {"OLD.ANS", "NEW.ANS"}) {
        SCOPED_TRACE(name);
        std::string file = at(name);
        OutputFile out(sv, kUnit);
        ASSERT_TRUE(out.open(file, &option));
        EXPECT_TRUE(out.writeLine("new"));
        EXPECT_EQ(sv.units.unitOf(at(name)), kUnit);  // the file counts as open
        EXPECT_EQ(readFile(name), std::string(name) == "OLD.ANS" ? "old\n" : "<missing " + at(name) + ">");
        ASSERT_TRUE(out.close());
        EXPECT_EQ(readFile(name), "new\n");
        EXPECT_FALSE(sv.units.isOpen(kUnit));
    }
    EXPECT_EQ(listing(), (std::vector<std::string>{"NEW.ANS", "OLD.ANS"}));
    expectTranscript({});
}

TEST_F(OutputFileTest, AFileDroppedWithoutACloseLeavesTheOldOne) {
    writeFile("OLD.ANS", "old\n");
    int option = 1;
    {
        std::string name = at("OLD.ANS");
        OutputFile out(sv, kUnit);
        ASSERT_TRUE(out.open(name, &option));
        out.writeLine("half");
    }
    EXPECT_FALSE(sv.units.isOpen(kUnit));
    EXPECT_EQ(readFile("OLD.ANS"), "old\n");
    EXPECT_EQ(listing(), std::vector<std::string>{"OLD.ANS"});
}

// A program that ends part way through a save (here a child process that
// stops between two writes) leaves the old file whole, and makes no new
// file of the name.
TEST_F(OutputFileTest, AnEndPartWayLeavesTheOldFileWhole) {
    writeFile("OLD.ANS", "old\n");
    for (const char* file : {"OLD.ANS", "NEW.ANS"}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(test::inChild([&]() -> bool {
            std::string name = at(file);
            int option = 1;
            OutputFile out(sv, kUnit, OutputOpen::Regenerable);
            if (!out.open(name, &option)) return true;
            out.writeLine(std::string(10000, 'x'));
            out.file()->flush();
            ::_exit(1);
        }));
    }
    EXPECT_EQ(readFile("OLD.ANS"), "old\n");
    EXPECT_FALSE(fs::exists(at("NEW.ANS")));
}

// A read-only file replaced after Overwrite stays read-only; a file known
// under another case gives way to the file under the name as given, with
// its bits.
TEST_F(OutputFileTest, AReplacedFileKeepsItsPermissionBits) {
    struct Case {
        const char* existing;
        int button;
    } cases[] = {{"OLD.ANS", dlg::output_check::kOverwrite},
                 {"OLD.ANS", dlg::output_check::kOverwriteAll},
                 {"old.ans", dlg::output_check::kOverwrite}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.existing) + " " + std::to_string(c.button));
        writeFile(c.existing, "old\n");
        setPermissions(c.existing, kReadOnly);
        std::string name = at("OLD.ANS");
        int option = 0;
        kit.push(Step::push(dlg::kOutputCheck, c.button));
        OutputFile out(sv, kUnit);
        ASSERT_TRUE(out.open(name, &option, "The Flows File:"));
        out.writeLine("new");
        ASSERT_TRUE(out.close());
        EXPECT_EQ(listing(), std::vector<std::string>{"OLD.ANS"});
        EXPECT_EQ(readFile("OLD.ANS"), "new\n");
        EXPECT_EQ(permissionsOf("OLD.ANS"), kReadOnly);
        expectTranscript({"dialog 135 load", setText(dlg::kOutputCheck, dlg::output_check::kProposed, "The Flows File:"),
                          "dialog 135 show modeless", setText(dlg::kOutputCheck, dlg::output_check::kName, name),
                          push(dlg::kOutputCheck, c.button), "dialog 135 unload"});
        fs::permissions(at("OLD.ANS"), fs::perms::owner_write, fs::perm_options::add);
        fs::remove(at("OLD.ANS"));
    }
}

// A write past a file-size limit fails as on a full disk: the close fails,
// the old file stays whole, a new one is not made, and the box says why.
TEST_F(OutputFileTest, AFullDiskLeavesTheOldFileAndSaysWhy) {
    writeFile("OLD.ANS", "old\n");
    const std::string line(100, 'x');
    EXPECT_TRUE(test::inChild(
        [&] {
            bool ok = true;
            for (const char* file : {"OLD.ANS", "NEW.ANS"}) {
                std::string name = at(file);
                int option = 1;
                kit.push(Step::ok());
                OutputFile out(sv, kUnit);
                ok = out.open(name, &option, "The Flows File:") && ok;
                for (int i = 0; i < 100; ++i) out.writeLine(line);
                ok = !out.close() && ok;
                out.tellFailure();
            }
            return transcriptWas({okBox("Output File Error", "The Flows File: " + at("OLD.ANS") +
                                                                "\rcould not be written: File too large."
                                                                "\rThe old file was kept."),
                                 okBox("Output File Error", "The Flows File: " + at("NEW.ANS") +
                                                                "\rcould not be written: File too large."
                                                                "\rNo file was made.")}) &&
                   ok;
        },
        {.fileSize = 4096}));
    EXPECT_EQ(readFile("OLD.ANS"), "old\n");
    EXPECT_EQ(listing(), std::vector<std::string>{"OLD.ANS"});
}

// A folder that takes no new file cannot take the temporary file either:
// the user is told why before the choices of dialog 135, and the file in
// it is not written in place, though it could be.
TEST_F(OutputFileTest, AFolderWithoutWritePermissionLeavesTheOldFileAndSaysWhy) {
    writeFile("OLD.ANS", "old\n");
    setPermissions("OLD.ANS", fs::perms::all);
    const test::ReadOnlyFolder readOnly(dir);
    EXPECT_TRUE(test::inChild(
        [&] {
            bool ok = true;
            std::vector<std::string> expected;
            for (const char* file : {"OLD.ANS", "NEW.ANS"}) {
                std::string name = at(file);
                int option = 1;
                kit.push({Step::ok(), Step::push(dlg::kOutputCheck, dlg::output_check::kQuit)});
                OutputFile out(sv, kUnit);
                ok = !out.open(name, &option) && ok;
                const bool kept = std::string(file) == "OLD.ANS";
                expected.push_back(okBox("Output File Error", "The file " + name +
                                                                  "\rcould not be written: Permission denied.\r" +
                                                                  (kept ? "The old file was kept." : "No file was made.")));
                expected.insert(expected.end(),
                                {"dialog 135 load", "dialog 135 show modeless",
                                 setText(dlg::kOutputCheck, dlg::output_check::kName, name),
                                 push(dlg::kOutputCheck, dlg::output_check::kQuit), "dialog 135 unload"});
            }
            return transcriptWas(expected) && ok;
        },
        {.otherUser = true}));
    EXPECT_EQ(readFile("OLD.ANS"), "old\n");
    EXPECT_EQ(listing(), std::vector<std::string>{"OLD.ANS"});
}

TEST_F(OutputFileTest, AClosedUnitCannotBeClosedAgain) {
    std::string name = at("NEW.ANS");
    int option = 0;
    OutputFile out(sv, kUnit);
    ASSERT_TRUE(out.open(name, &option));
    ASSERT_TRUE(out.close());
    EXPECT_FALSE(out.close());
    EXPECT_EQ(readFile("NEW.ANS"), "");
}

}  // namespace
}  // namespace qavo
