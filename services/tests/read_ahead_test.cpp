// Files read ahead on worker threads: an open takes the bytes read only while
// the file is the one that was read, and reads them line by line as an open
// file is read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_fixture.h"
#include "services/units.h"

namespace qavo {
namespace {

using filetest::FileServicesTest;
namespace fs = std::filesystem;
using ReadAheadTest = FileServicesTest;

// Every line of the file open on the unit, then whether the file is at its
// end, then the first line again after a rewind.
struct Read {
    std::vector<std::string> lines;
    bool atEnd = false;
    std::string firstAgain;
    bool operator==(const Read&) const = default;
};

Read readAll(Units& units, int unit) {
    Read r;
    UnitFile* f = units.file(unit);
    if (f == nullptr) return r;
    std::string line;
    while (f->readLine(line)) r.lines.push_back(line);
    r.atEnd = f->atEnd();
    f->rewind();
    if (!f->readLine(r.firstAgain)) r.firstAgain = "<none>";
    return r;
}

TEST_F(ReadAheadTest, BytesReadAheadGiveTheLinesTheOpenFileGives) {
    const std::string longLine(200000, 'x');
    const std::vector<std::string> contents = {
        "",
        "\n",
        "\n\n",
        "one line without end",
        "first\r\nsecond\n\nlast",
        "a lone\rCR inside\n",
        "ends in CR\r",
        "\r\n\r\n",
        std::string("NUL\0inside\nand\0\0\n", 18),
        "\xff\xfe\x01\x02 bytes\n\x80\x81",
        longLine,
        longLine + "\n" + longLine,
    };
    for (std::size_t k = 0; k < contents.size(); ++k) {
        const std::string name = "F" + std::to_string(k) + ".DAT";
        writeFile(name, contents[k]);

        Units direct;
        ASSERT_TRUE(direct.openRead(30, at(name)));
        const Read expected = readAll(direct, 30);

        Units units;
        units.readAhead({at(name)}, 1);
        ASSERT_TRUE(units.openRead(30, at(name))) << k;
        EXPECT_EQ(units.readAheadTaken(), 1) << k;
        EXPECT_FALSE(units.file(30)->writable());
        EXPECT_FALSE(units.file(30)->writeLine("not allowed"));
        EXPECT_EQ(readAll(units, 30), expected) << k;
        EXPECT_TRUE(units.close(30));
        EXPECT_FALSE(units.isOpen(30));
    }
}

TEST_F(ReadAheadTest, AFileChangedSinceItWasReadAheadIsReadAgain) {
    for (const char* name : {"SAME.DAT", "LONGER.DAT", "REWRITTEN.DAT", "REPLACED.DAT", "GONE.DAT", "LAST.DAT"})
        writeFile(name, "old\n");
    fs::create_directory(dir / "FOLDER.DAT");
    const fs::file_time_type before = fs::last_write_time(at("REWRITTEN.DAT"));

    Units units;
    std::vector<std::string> files;
    for (const char* name : {"SAME.DAT", "LONGER.DAT", "REWRITTEN.DAT", "REPLACED.DAT", "GONE.DAT", "FOLDER.DAT",
                             "NEW.DAT", "LAST.DAT"})
        files.emplace_back(at(name));
    units.readAhead(files, 1);
    // One thread reads them in order: once the last is taken, all were read.
    ASSERT_TRUE(units.openRead(40, at("LAST.DAT")));
    EXPECT_EQ(units.readAheadTaken(), 1);
    units.close(40);

    writeFile("LONGER.DAT", "old and more\n");
    writeFile("REWRITTEN.DAT", "new\n");  // the same size: its time tells
    fs::last_write_time(at("REWRITTEN.DAT"), before - std::chrono::seconds(10));
    writeFile("NEXT.TMP", "other\n");
    fs::rename(at("NEXT.TMP"), at("REPLACED.DAT"));
    fs::remove(at("GONE.DAT"));
    writeFile("NEW.DAT", "made later\n");

    struct Case {
        const char* name;
        bool opens;
        std::vector<std::string> lines;
        long long taken;  // the opens that took bytes read ahead, after this one
    } cases[] = {
        {"SAME.DAT", true, {"old"}, 2},
        {"LONGER.DAT", true, {"old and more"}, 2},
        {"REWRITTEN.DAT", true, {"new"}, 2},
        {"REPLACED.DAT", true, {"other"}, 2},
        {"GONE.DAT", false, {}, 2},
        {"FOLDER.DAT", false, {}, 2},
        {"NEW.DAT", true, {"made later"}, 2},
        {"SAME.DAT", true, {"old"}, 2},  // taken once; then read as always
    };
    for (const Case& c : cases) {
        EXPECT_EQ(units.openRead(50, at(c.name)), c.opens) << c.name;
        EXPECT_EQ(readAll(units, 50).lines, c.lines) << c.name;
        EXPECT_EQ(units.readAheadTaken(), c.taken) << c.name;
        units.close(50);
    }
}

// Files are read a window ahead of the one taken last: taken in order, or
// one far ahead first, every file comes from the read-ahead.
TEST_F(ReadAheadTest, ManyFilesAreTakenInOrderOrOutOfIt) {
    constexpr int kFiles = 700;
    std::vector<std::string> files;
    for (int k = 0; k < kFiles; ++k) files.push_back(writeFile("M" + std::to_string(k) + ".DAT", std::to_string(k)));
    for (const int first : {0, 650}) {
        Units units;
        units.readAhead(files, 2);
        std::vector<int> order;
        if (first > 0) order.push_back(first);
        for (int k = 0; k < kFiles; ++k)
            if (k != first || first == 0) order.push_back(k);
        for (int k : order) {
            ASSERT_TRUE(units.openRead(30, files[static_cast<std::size_t>(k)])) << k;
            EXPECT_EQ(readAll(units, 30).lines, std::vector<std::string>{std::to_string(k)});
            units.close(30);
        }
        EXPECT_EQ(units.readAheadTaken(), kFiles) << first;
    }
}

TEST_F(ReadAheadTest, AFileTakenFromTheReadAheadIsOpenOnItsUnitOnly) {
    writeFile("A.DAT", "a\n");
    Units units;
    units.readAhead({at("A.DAT")});
    ASSERT_TRUE(units.openRead(30, at("a.dat")));  // the case rule finds it
    EXPECT_EQ(units.readAheadTaken(), 1);
    EXPECT_EQ(units.unitOf(at("A.DAT")), 30);
    EXPECT_FALSE(units.openRead(40, at("A.DAT")));
    EXPECT_FALSE(units.replace(41, at("A.DAT")));
    EXPECT_EQ(readAll(units, 30).lines, std::vector<std::string>{"a"});
    EXPECT_TRUE(units.close(30));
    EXPECT_FALSE(units.unitOf(at("A.DAT")));
    EXPECT_EQ(readFile("A.DAT"), "a\n");
}

TEST_F(ReadAheadTest, AfterTheEndOfTheReadAheadAndForLargeFilesTheFileIsRead) {
    writeFile("LATER.DAT", "later\n");
    const std::string large = std::string((1 << 20) + 1, 'y') + "\n";
    writeFile("LARGE.DAT", large);
    Units units;
    units.readAhead({at("LARGE.DAT"), at("LATER.DAT")}, 1);
    ASSERT_TRUE(units.openRead(30, at("LARGE.DAT")));
    EXPECT_EQ(units.readAheadTaken(), 0);
    EXPECT_EQ(readAll(units, 30).lines, std::vector<std::string>{large.substr(0, large.size() - 1)});
    units.close(30);
    units.endReadAhead();
    ASSERT_TRUE(units.openRead(30, at("LATER.DAT")));
    EXPECT_EQ(units.readAheadTaken(), 0);
    EXPECT_EQ(readAll(units, 30).lines, std::vector<std::string>{"later"});
}

}  // namespace
}  // namespace qavo
