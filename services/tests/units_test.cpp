// The table of open units and the path rules of file names.

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>

#include "file_fixture.h"
#include "services/units.h"

namespace qavo {
namespace {

using filetest::FileServicesTest;
namespace fs = std::filesystem;
using UnitsTest = FileServicesTest;

TEST(HostPath, DropsTrailingBlanksAndTakesBackslashAsSlash) {
    EXPECT_EQ(hostPath("/data/X.DAT   ").string(), "/data/X.DAT");
    EXPECT_EQ(hostPath("\\runs\\abc\\ABCRU1.DAT").string(), "/runs/abc/ABCRU1.DAT");
    EXPECT_EQ(hostPath("  rel name ").string(), "  rel name");
    EXPECT_TRUE(hostPath("    ").empty());
}

TEST_F(UnitsTest, FindsAnInputFileUnderItsExactNameOrTheOneNameOfAnotherCase) {
    writeFile("ABCRU1.DAT", "x");
    writeFile("Mixed.net", "x");
    writeFile("twin.dat", "x");
    writeFile("TWIN.DAT", "x");
    fs::create_directory(dir / "FOLDER");
    fs::create_directories(dir / "Sub" / "deeper");
    writeFile("Sub/Rain.ran", "x");
    writeFile("Sub/deeper/Flows.inp", "x");
    fs::create_directory(dir / "twins");
    fs::create_directory(dir / "TWINS");
    writeFile("twins/X.DAT", "x");
    writeFile("TWINS/X.DAT", "x");
    struct Case {
        std::string name;
        std::string found;  // "" for none
    } cases[] = {
        {"ABCRU1.DAT", "ABCRU1.DAT"},
        {"abcru1.dat", "ABCRU1.DAT"},
        {"AbcRu1.Dat  ", "ABCRU1.DAT"},
        {"MIXED.NET", "Mixed.net"},
        {"twin.dat", "twin.dat"},     // the exact name first
        {"TWIN.DAT", "TWIN.DAT"},
        {"Twin.dat", ""},             // two names of other cases: none is taken
        {"folder", ""},               // a folder is no file
        {"FOLDER", ""},
        {"missing.dat", ""},
        // Folders inside the name are matched the same way: a module file
        // stores its names upper-cased after the data folder.
        {"SUB/RAIN.RAN", "Sub/Rain.ran"},
        {"sub/rain.ran", "Sub/Rain.ran"},
        {"SUB/DEEPER/FLOWS.INP", "Sub/deeper/Flows.inp"},
        {"Twins/X.DAT", ""},          // two folders of other cases: none is taken
        {"SUB/MISSING.RAN", ""},
    };
    // The units find them through the listing of each folder, read at
    // first and watched once looked into often: the same answers each time.
    Units units;
    for (int round = 0; round < 40; ++round) {
        for (const auto& c : cases) {
            const auto found = round == 0 ? findExistingFile(at(c.name)) : units.findExisting(at(c.name));
            if (c.found.empty()) {
                EXPECT_FALSE(found) << c.name << " round " << round;
            } else {
                ASSERT_TRUE(found) << c.name << " round " << round;
                EXPECT_EQ(*found, dir / c.found) << c.name << " round " << round;
            }
        }
    }
    // The folder part is taken as given; a '\' in it is a '/'.
    std::string backslashed = at("abcru1.dat");
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    ASSERT_TRUE(findExistingFile(backslashed));
    EXPECT_EQ(*findExistingFile(backslashed), dir / "ABCRU1.DAT");
    EXPECT_FALSE(findExistingFile(""));
}

// The listing of a watched folder follows every change made to it, by the
// units or by anything else, before the next lookup.
TEST_F(UnitsTest, AFolderListingKeepsInStepWithTheFolder) {
    Units units;
    writeFile("Base.DAT", "x");
    fs::create_directory(dir / "Sub");
    writeFile("Sub/Inner.dat", "x");
    fs::create_directories(dir / "Deep" / "In");
    writeFile("Deep/In/Old.dat", "x");
    for (int k = 0; k < 40; ++k) {
        ASSERT_FALSE(units.findExisting(at("missing.dat")));
        ASSERT_FALSE(units.findExisting(at("Sub/missing.dat")));
        ASSERT_FALSE(units.findExisting(at("Deep/In/missing.dat")));
    }
    struct Step {
        std::function<void()> change;
        std::string name;
        std::string found;  // "" for none
    } steps[] = {
        {[&] { writeFile("Late.Dat", "x"); }, "LATE.DAT", "Late.Dat"},
        {[&] { fs::remove(dir / "Late.Dat"); }, "late.dat", ""},
        {[&] { fs::rename(dir / "Base.DAT", dir / "Moved.dat"); }, "BASE.DAT", ""},
        {[] {}, "MOVED.DAT", "Moved.dat"},
        {[&] { writeFile("TWIN.dat", "x"); writeFile("twin.DAT", "x"); }, "Twin.Dat", ""},
        {[&] { fs::remove(dir / "TWIN.dat"); }, "Twin.Dat", "twin.DAT"},
        {[&] { fs::create_directory(dir / "Folder.dat"); }, "FOLDER.DAT", ""},
        // A folder is not replaced by an output file, with or without
        // another file open.
        {[&] {
             ASSERT_FALSE(units.openReplacing(61, at("Folder.dat"), false));
             ASSERT_TRUE(units.openRead(24, at("Moved.dat")));
             ASSERT_FALSE(units.openReplacing(61, at("Folder.dat"), false));
             units.close(24);
             ASSERT_TRUE(fs::is_directory(dir / "Folder.dat"));
         },
         "FOLDER.DAT", ""},
        // More changes between two lookups than one read of them takes.
        {[&] {
             const std::string stem(100, 'm');
             for (int k = 0; k < 1500; ++k) writeFile(stem + std::to_string(k) + ".dat", "x");
             for (int k = 0; k < 1499; ++k) fs::remove(dir / (stem + std::to_string(k) + ".dat"));
         },
         std::string(100, 'M') + "1499.DAT", std::string(100, 'm') + "1499.dat"},
        {[] {}, std::string(100, 'M') + "1498.DAT", ""},
        {[&] {
             ASSERT_TRUE(units.openReplacing(61, at("Made.ans"), true));
             units.file(61)->writeLine("made");
             ASSERT_TRUE(units.close(61));
         },
         "MADE.ANS", "Made.ans"},
        // A result file put in place of the old one: the two swap names
        // and the old one goes.
        {[&] {
             ASSERT_TRUE(units.openReplacing(61, at("Made.ans"), false, platform::Durability::Regenerable));
             units.file(61)->writeLine("made again");
             ASSERT_TRUE(units.close(61));
         },
         "made.ans", "Made.ans"},
        // Two files swapped by another program.
        {[&] {
             writeFile("Swap.dat", "x");
             ASSERT_EQ(::renameat2(AT_FDCWD, at("Swap.dat").c_str(), AT_FDCWD, at("Moved.dat").c_str(),
                                   RENAME_EXCHANGE),
                       0);
         },
         "SWAP.DAT", "Swap.dat"},
        {[] {}, "MOVED.DAT", "Moved.dat"},
        {[&] {
             ASSERT_TRUE(units.create(62, at("Sub/Direct.OUT")));
             units.close(62);
         },
         "SUB/DIRECT.out", "Sub/Direct.OUT"},
        // The folder taken away and made again under the same name.
        {[&] {
             fs::remove_all(dir / "Sub");
             fs::create_directory(dir / "Sub");
             writeFile("Sub/Other.dat", "x");
         },
         "Sub/INNER.DAT", ""},
        {[] {}, "Sub/OTHER.DAT", "Sub/Other.dat"},
        // A folder above renamed, and another made under the old name.
        {[&] {
             fs::rename(dir / "Sub", dir / "Old");
             fs::create_directory(dir / "Sub");
             writeFile("Sub/Third.dat", "x");
         },
         "Sub/OTHER.DAT", ""},
        {[] {}, "Sub/THIRD.DAT", "Sub/Third.dat"},
        {[] {}, "Old/OTHER.DAT", "Old/Other.dat"},
        // A folder further up renamed: the watched folder itself is not told.
        {[&] {
             fs::rename(dir / "Deep", dir / "Gone");
             fs::create_directories(dir / "Deep" / "In");
             writeFile("Deep/In/New.dat", "x");
         },
         "Deep/In/OLD.DAT", ""},
        {[] {}, "Deep/In/NEW.DAT", "Deep/In/New.dat"},
    };
    // Names given from the working folder, which changes between lookups.
    const fs::path before = fs::current_path();
    fs::create_directories(dir / "w1");
    fs::create_directories(dir / "w2");
    writeFile("w1/One.dat", "x");
    writeFile("w2/Two.dat", "x");
    for (int k = 0; k < 40; ++k) {
        fs::current_path(dir / (k % 2 == 0 ? "w1" : "w2"));
        const auto one = units.findExisting("ONE.DAT");
        const auto two = units.findExisting("two.DAT");
        EXPECT_EQ(one.has_value(), k % 2 == 0) << k;
        EXPECT_EQ(two.has_value(), k % 2 == 1) << k;
    }
    // A swap in such a folder, caught up with from another working folder.
    fs::current_path(dir / "w1");
    for (int k = 0; k < 40; ++k) ASSERT_TRUE(units.findExisting("ONE.DAT"));
    writeFile("w1/Other.dat", "x");
    ASSERT_EQ(::renameat2(AT_FDCWD, at("w1/Other.dat").c_str(), AT_FDCWD, at("w1/One.dat").c_str(), RENAME_EXCHANGE),
              0);
    fs::current_path(dir / "w2");
    EXPECT_TRUE(units.findExisting("TWO.DAT"));
    fs::current_path(dir / "w1");
    EXPECT_TRUE(units.findExisting("ONE.DAT"));
    EXPECT_TRUE(units.findExisting("OTHER.DAT"));
    fs::current_path(before);

    for (const Step& s : steps) {
        s.change();
        const auto found = units.findExisting(at(s.name));
        if (s.found.empty()) {
            EXPECT_FALSE(found) << s.name;
        } else {
            ASSERT_TRUE(found) << s.name;
            EXPECT_EQ(*found, dir / s.found) << s.name;
        }
    }
}

TEST_F(UnitsTest, ReadsLinesWithLfOrCrLfEnds) {
    writeFile("IN.TXT", "first\r\nsecond\n\nlast without end");
    Units units;
    ASSERT_TRUE(units.openRead(24, at("in.txt")));
    UnitFile* f = units.file(24);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->writable());
    std::vector<std::string> lines;
    std::string line;
    while (f->readLine(line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "", "last without end"}));
    EXPECT_TRUE(f->atEnd());
    f->rewind();
    ASSERT_TRUE(f->readLine(line));
    EXPECT_EQ(line, "first");
    EXPECT_FALSE(f->writeLine("not allowed"));
    EXPECT_TRUE(units.close(24));
    EXPECT_FALSE(units.isOpen(24));
    EXPECT_EQ(readFile("IN.TXT"), "first\r\nsecond\n\nlast without end");
}

TEST_F(UnitsTest, WritesBytesWithLfLineEnds) {
    Units units;
    ASSERT_TRUE(units.create(61, at("OUT.ANS")));
    UnitFile* f = units.file(61);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->writable());
    EXPECT_TRUE(f->writeLine("area \xB2"));
    EXPECT_TRUE(f->writeLine(""));
    EXPECT_TRUE(f->write("no end"));
    std::string line;
    EXPECT_FALSE(f->readLine(line));
    EXPECT_TRUE(units.close(61));
    EXPECT_EQ(readFile("OUT.ANS"), "area \xB2\n\nno end");
}

TEST_F(UnitsTest, OneFilePerUnitAndOneUnitPerFile) {
    writeFile("A.DAT", "a");
    writeFile("B.DAT", "b");
    Units units;
    ASSERT_TRUE(units.openRead(30, at("A.DAT")));
    EXPECT_FALSE(units.openRead(30, at("B.DAT")));       // the unit is busy
    EXPECT_FALSE(units.openRead(40, at("a.dat")));       // the file is open on 30
    EXPECT_FALSE(units.replace(41, at("A.DAT")));
    EXPECT_FALSE(units.recreate(41, at("A.DAT")));
    EXPECT_EQ(units.unitOf(at("A.DAT")), 30);
    EXPECT_EQ(units.unitOf(at("a.dat")), 30);
    EXPECT_EQ(units.unitOf(dir.string() + "/./A.DAT"), 30);
    EXPECT_FALSE(units.unitOf(at("B.DAT")));
    EXPECT_EQ(readFile("A.DAT"), "a");
    EXPECT_TRUE(units.openRead(40, at("B.DAT")));
    EXPECT_TRUE(units.close(30));
    EXPECT_FALSE(units.close(30));  // nothing open any more
    EXPECT_FALSE(units.unitOf(at("A.DAT")));
    units.closeAll();
    EXPECT_FALSE(units.isOpen(40));
}

TEST_F(UnitsTest, CreateReplaceAndRecreate) {
    Units units;
    // create: a new file only, under the name as given.
    writeFile("OLD.SUM", "old");
    EXPECT_FALSE(units.create(23, at("OLD.SUM")));
    EXPECT_FALSE(units.create(23, at("old.sum")));  // exists under another case
    EXPECT_FALSE(units.create(23, at("nofolder/X.SUM")));
    EXPECT_FALSE(units.create(23, "   "));
    ASSERT_TRUE(units.create(23, at("new.sum")));
    units.close(23);

    // replace: the old content goes; a file known under another case is
    // replaced by the name as given.
    ASSERT_TRUE(units.replace(23, at("OLD.SUM")));
    units.file(23)->writeLine("one");
    units.close(23);
    EXPECT_EQ(readFile("OLD.SUM"), "one\n");
    ASSERT_TRUE(units.replace(23, at("Old.Sum")));
    units.file(23)->writeLine("two");
    units.close(23);
    EXPECT_EQ(listing(), (std::vector<std::string>{"Old.Sum", "new.sum"}));
    EXPECT_EQ(readFile("Old.Sum"), "two\n");

    // recreate: deleted and created anew.
    ASSERT_TRUE(units.recreate(23, at("OLD.SUM")));
    units.file(23)->writeLine("three");
    units.close(23);
    EXPECT_EQ(listing(), (std::vector<std::string>{"OLD.SUM", "new.sum"}));
    EXPECT_EQ(readFile("OLD.SUM"), "three\n");
    ASSERT_TRUE(units.recreate(23, at("fresh.sum")));  // nothing to delete
    units.close(23);

    fs::create_directory(dir / "SUB");
    EXPECT_FALSE(units.replace(23, at("SUB")));
    EXPECT_FALSE(units.recreate(23, at("SUB")));
    EXPECT_TRUE(fs::is_directory(dir / "SUB"));
}

TEST_F(UnitsTest, AFailedWriteIsReported) {
    Units units;
    ASSERT_TRUE(units.replace(111, "/dev/full"));
    UnitFile* f = units.file(111);
    ASSERT_NE(f, nullptr);
    f->writeLine("x");
    EXPECT_FALSE(f->flush());
    EXPECT_FALSE(units.close(111));
    EXPECT_FALSE(units.isOpen(111));
}

}  // namespace
}  // namespace qavo
