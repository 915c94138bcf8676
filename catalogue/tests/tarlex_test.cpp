// The catalogue as the program sees it: the built Tarlex.DLL loaded by the
// platform loader, checked entry by entry against its table, the header of
// named ids, and the generator's refusal of a faulty table.
#include <gtest/gtest.h>

#include <elf.h>
#include <link.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/ids.h"
#include "platform/library.h"
#include "platform/library_seal.h"

namespace {

namespace fs = std::filesystem;
namespace txt = qavo::txt;

const std::string kBin = QAVO_BIN_DIR;
// Built from kBin, so it must stay below it: within one file, globals of this kind are initialised
// in order of definition.
const std::string kCatalogue = kBin + "/Tarlex.DLL";

// The table file, one "id<TAB>text" line per entry.
std::vector<std::pair<int, std::string>> readTable() {
    // Binary mode keeps the bytes as they are. Unlike the generator, this reader neither drops a
    // CR nor skips an empty line, so the first would fail the control character check and the
    // second is reported as a line without a tab.
    std::ifstream in(TARLEX_TABLE, std::ios::binary);
    std::vector<std::pair<int, std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos) {
            ADD_FAILURE() << "line without tab: " << line;
            continue;
        }
        // The key may carry a name after the id. std::stoi stops at the first character that is no
        // digit, so "1 kProgrammingError" gives 1.
        rows.emplace_back(std::stoi(line.substr(0, tab)), line.substr(tab + 1));
    }
    return rows;
}

// Reads one entry through the library into a string. The default of 200 is above the 100
// characters a text may have, so a cut text cannot pass for a whole one; an id with no entry
// answers 0 and gives an empty string.
std::string entry(const platform::Library& lib, int id, int max = 200) {
    std::string buffer(static_cast<std::size_t>(max), '\0');
    const int n = lib.loadString(id, buffer.data(), max);
    return buffer.substr(0, static_cast<std::size_t>(n));
}

// Both ends belong to the range, so {10, 10} is the single slot 10.
struct EmptyRange {
    int first, last;
};
// The slots that carry no message and hold "..".
constexpr EmptyRange kEmptySlots[] = {{10, 10},     {43, 48},     {347, 398},   {518, 598},   {657, 698},
                                      {729, 799},   {817, 849},   {887, 899},   {1025, 1099}, {1143, 1199},
                                      {1350, 1399}, {1553, 1599}, {1642, 1699}, {1761, 1799}, {1856, 1899}};
// Ids that hold a text of their own and not "..". Four of them follow directly on an empty range:
// 43..48 stops before 49, 347..398 before 399, 518..598 before 599 and 657..698 before 699.
constexpr int kComments[] = {49, 99, 199, 299, 399, 599, 699};

// Gives each test its own freshly loaded library, so no test depends on what another did with it.
class Catalogue : public ::testing::Test {
protected:
    // load answers 32 or more on success and an error code below that. A fatal failure here keeps
    // the test body from running against a library that is not loaded.
    void SetUp() override { ASSERT_GE(lib.load(kCatalogue), 32) << kCatalogue; }
    platform::Library lib;
};

// The checks work together: ids that strictly rise, stay within 1..1958 and avoid 1700..1704 can
// number 1953 at most, so finding exactly 1953 rows proves that no allowed id is missing.
TEST_F(Catalogue, TableFileIsWellFormed) {
    const auto rows = readTable();
    std::map<int, int> seen;
    int previous = 0;
    for (const auto& [id, text] : rows) {
        EXPECT_GT(id, previous) << "table not sorted at id " << id;
        previous = id;
        EXPECT_EQ(++seen[id], 1) << "id " << id << " twice";
        EXPECT_GE(id, 1);
        EXPECT_LE(id, 1958);
        EXPECT_FALSE(id >= 1700 && id <= 1704) << "id " << id << " must have no entry";
        EXPECT_LE(text.size(), 100u) << "id " << id;
        EXPECT_FALSE(text.empty()) << "id " << id;
        // The bytes are read as unsigned because 0xB2 would be negative in a signed char and would
        // fail the comparison with 0x20.
        for (unsigned char c : text) {
            EXPECT_GE(c, 0x20) << "id " << id;
            // Beyond ASCII only the superscripts two and three, as single bytes.
            if (c >= 0x80) {
                EXPECT_TRUE(c == 0xB2 || c == 0xB3) << "id " << id << " byte " << int(c);
            }
        }
    }
    // Every id of the range but 1700..1704 has an entry.
    EXPECT_EQ(rows.size(), 1958u - 5u);
}

TEST_F(Catalogue, LibraryHoldsExactlyTheTable) {
    std::map<int, std::string> table;
    for (auto& [id, text] : readTable()) table.emplace(id, text);
    // Runs past both ends of the table, so that ids just outside it are also shown to answer
    // nothing. An id missing from the table is expected to read as an empty string.
    for (int id = -1; id <= 1965; ++id) {
        const auto it = table.find(id);
        const std::string expected = it == table.end() ? std::string() : it->second;
        EXPECT_EQ(entry(lib, id), expected) << "id " << id;
    }
}

TEST_F(Catalogue, ConstantEntries) {
    EXPECT_EQ(entry(lib, 1), "Programming Error");
    EXPECT_EQ(entry(lib, 9), "Output File Error");
    EXPECT_EQ(entry(lib, 29), "8");
    const char* months[] = {"Oct", "Nov", "Dec", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep"};
    const char* numbers[] = {"10", "11", "12", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // The year starts in October: m = 1 reads id 11, "Oct", and id 30, "10"; m = 4 reads id 14,
    // "Jan", and id 33, "1".
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(entry(lib, 10 + m), months[m - 1]);
        EXPECT_EQ(entry(lib, 29 + m), numbers[m - 1]);
    }
    EXPECT_EQ(entry(lib, 42), "312831303130313130313031");
    EXPECT_EQ(entry(lib, 49), "All strings associated with the Network follow from here");
    for (int id : kComments) EXPECT_NE(entry(lib, id), "..") << id;
}

TEST_F(Catalogue, EmptySlotsHoldTwoDots) {
    for (const auto& range : kEmptySlots)
        for (int id = range.first; id <= range.last; ++id)
            if (std::find(std::begin(kComments), std::end(kComments), id) == std::end(kComments)) {
                EXPECT_EQ(entry(lib, id), "..") << "id " << id;
            }
}

// An id with no entry differs from an empty slot: it copies nothing, while an empty slot gives the
// two characters "..". The list takes ids below the range, the whole gap 1700..1704 and ids above
// the range.
TEST_F(Catalogue, IdsWithoutEntry) {
    for (int id : {0, -1, 1700, 1701, 1702, 1703, 1704, 1959, 2000}) EXPECT_EQ(entry(lib, id), "") << id;
}

TEST_F(Catalogue, SuperscriptsAreSingleBytes) {
    for (int id : {297, 298}) {
        const std::string text = entry(lib, id);
        // Must be fatal: with a shorter text, size() - 4 would wrap to a huge position and substr
        // would throw.
        ASSERT_GE(text.size(), 4u);
        // In UTF-8 the superscript would take two bytes and the last four bytes would no longer
        // start with "M". In the literal the hex escape ends at the full stop, which is not a hex
        // digit.
        EXPECT_EQ(text.substr(text.size() - 4), "Mm\xB3.") << id;
    }
    EXPECT_EQ(entry(lib, 297), "The maximum value for a monthly abstraction is 99.9 Mm\xB3.");
    EXPECT_EQ(entry(lib, 1285), "km\xB2, the catchment is too small.");
}

TEST_F(Catalogue, MonthlyHeadingIsTheLongestText) {
    const std::string heading = entry(lib, 1552);
    EXPECT_EQ(heading.size(), 100u);
    EXPECT_EQ(heading.substr(0, 12), "Route    Oct");
    // The month names stand eight columns apart from column 9 on. The last one, m = 11, starts at
    // 97 and ends with the text at exactly 100 characters.
    for (int m = 0; m < 12; ++m) EXPECT_EQ(heading.substr(9 + 8 * m, 3), entry(lib, 11 + m)) << m;
    for (int id = 1; id <= 1958; ++id) EXPECT_LE(entry(lib, id).size(), 100u) << id;
}

TEST_F(Catalogue, ReaderCopiesAtMostMax) {
    char buffer[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(lib.loadString(1, buffer, 5), 5);
    // The string is built with an explicit length because the buffer holds no terminating zero.
    // The three x left over show that nothing was written past the fifth byte.
    EXPECT_EQ(std::string(buffer, 8), "Progrxxx");  // no terminating zero written
    EXPECT_EQ(lib.loadString(1, buffer, 0), 0);
    EXPECT_EQ(lib.loadString(1, nullptr, 5), 0);
    // With room to spare the answer is the length of the text, not the size of the buffer.
    EXPECT_EQ(entry(lib, 1552, 126).size(), 100u);
}

TEST(CatalogueVariant, WrongVersionDiffersOnlyInEntry29) {
    // Both libraries are loaded at the same time although their files share one name, so this also
    // shows that the loader keeps them apart by folder.
    platform::Library good, wrong;
    ASSERT_GE(good.load(kCatalogue), 32);
    ASSERT_GE(wrong.load(kBin + "/wrongversion/Tarlex.DLL"), 32);
    EXPECT_EQ(entry(wrong, 29), "9");
    for (int id = 1; id <= 1958; ++id)
        if (id != 29) {
            EXPECT_EQ(entry(wrong, id), entry(good, id)) << id;
        }
}

// ------------------------------------------------------------ the loader

TEST(Loader, NameWithoutFolderIsFoundBesideTheProgram) {
    // The test program lives in the bin folder with the catalogue.
    platform::Library lib;
    EXPECT_FALSE(lib.loaded());
    EXPECT_GE(lib.load("Tarlex.DLL"), 32);
    EXPECT_TRUE(lib.loaded());
    EXPECT_EQ(entry(lib, 6), "Ready");
}

// Follows one object through its states: never loaded, loaded, released, released a second time
// and loaded again. Reading while nothing is loaded must answer 0 and not fail.
TEST(Loader, ReleaseAnswersWhetherALibraryWasLoaded) {
    platform::Library lib;
    EXPECT_FALSE(lib.release());
    ASSERT_GE(lib.load(kCatalogue), 32);
    EXPECT_TRUE(lib.release());
    EXPECT_FALSE(lib.loaded());
    EXPECT_EQ(lib.loadString(1, nullptr, 0), 0);
    char buffer[4];
    EXPECT_EQ(lib.loadString(1, buffer, 4), 0);
    EXPECT_FALSE(lib.release());
    // A released library can be loaded again.
    EXPECT_GE(lib.load(kCatalogue), 32);
    EXPECT_EQ(entry(lib, 7), "Warning");
}

// Gives each test a scratch folder and removes it afterwards. The process id in its name keeps
// test programs that run side by side out of each other's files.
class LoaderFailure : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tarlex_loader_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        fs::remove_all(dir, ec);
    }
    std::string write(const std::string& name, const std::string& content) {
        const auto path = dir / name;
        // The temporary stream is closed at the end of this statement, so the content has been
        // handed to the system before a caller loads the file. A file of the same name is
        // replaced.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    fs::path dir;
};

TEST_F(LoaderFailure, Codes) {
    const std::string text = write("Tarlex.DLL", "1\tProgramming Error\n");
    const std::string empty = write("Empty.DLL", "");
    // The literal is split because "E" is a hex digit and would otherwise be taken into the
    // escape. Four bytes of magic and 60 zeros make 64 bytes, the size of a 64-bit ELF header, so
    // the file is long enough for one but its fields are empty.
    const std::string elfStub = write("Stub.DLL", std::string("\x7f" "ELF", 4) + std::string(60, '\0'));
    fs::create_directories(dir / "Folder.DLL");
    const std::string fixtures = TARLEX_FIXTURES;
    const struct {
        std::string name;
        int code;
    } cases[] = {
        {(dir / "Missing.DLL").string(), platform::Library::kFileNotFound},
        {(dir / "nofolder" / "Tarlex.DLL").string(), platform::Library::kFileNotFound},
        {"NoSuchCatalogue.DLL", platform::Library::kFileNotFound},  // beside the program, then searched
        {"", platform::Library::kFileNotFound},
        {text, platform::Library::kNotALibrary},
        {empty, platform::Library::kNotALibrary},
        {elfStub, platform::Library::kNotALibrary},
        {(dir / "Folder.DLL").string(), platform::Library::kNotALibrary},
        {"/proc/self/exe", platform::Library::kNotALibrary},  // a program, not a library
        {fixtures + "/libtarlex_fixture_nosymbol.so", platform::Library::kNotALibrary},
        {fixtures + "/libtarlex_fixture_needsdep.so", platform::Library::kOtherError},
    };
    for (const auto& c : cases) {
        // A new object for each case, so that the checks after the load cannot see the state of an
        // earlier one.
        platform::Library lib;
        EXPECT_EQ(lib.load(c.name), c.code) << c.name;
        EXPECT_FALSE(lib.loaded()) << c.name;
        EXPECT_FALSE(lib.release()) << c.name;
    }
}

// A damaged catalogue is refused as "not a library" before the dynamic
// loader sees it: truncated, a block zeroed anywhere, a length or offset of
// its headers corrupted, whether or not its seal was made again after the
// damage. Each load runs in a child process, so that a crash fails the case.
class DamagedCatalogue : public LoaderFailure {
protected:
    static std::string original() {
        std::ifstream in(kCatalogue, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The bytes with a fresh seal, as a build would leave them.
    static std::string resealed(std::string bytes) {
        // Cuts the last kSize bytes whatever they are. For the intact file that is its old seal;
        // for a truncated copy it is simply more of the tail. Input shorter than a seal is kept
        // whole.
        if (bytes.size() >= platform::seal::kSize) bytes.resize(bytes.size() - platform::seal::kSize);
        unsigned char seal[platform::seal::kSize];
        platform::seal::make(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), seal);
        return bytes + std::string(reinterpret_cast<const char*>(seal), sizeof seal);
    }
    // Loads the file in a child and answers its code, -1 when the child died.
    static int loadInChild(const std::string& path) {
        // The child works on a copy of this process, so a crash while loading or reading ends the
        // child alone and the parent can go on to the next case.
        const pid_t child = ::fork();
        if (child == 0) {
            platform::Library lib;
            const int code = lib.load(path);
            if (lib.loaded()) {
                char buffer[128];
                // Reads every entry, because damage may show only when the texts are touched and
                // not during the load. The limit of 126 stays within the buffer of 128.
                for (int id = 1; id <= 1958; ++id) lib.loadString(id, buffer, 126);
            }
            // An exit status carries only eight bits, so the load code is mapped to small values:
            // 5 for "not a library", 32 for success, 1 for anything else. _Exit skips the exit
            // handlers and the flushing of output buffers that the child inherited from the test
            // program.
            std::_Exit(code == platform::Library::kNotALibrary ? 5 : code >= 32 ? 32 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal did not exit normally; -1 equals none of the statuses the
        // child can give, so the comparison fails.
        if (!WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }
    // Overwrites one field in place. The type is named by the caller so that exactly the width of
    // the field is written, and memcpy is used because the position need not be aligned. A failed
    // assertion only leaves this function, with the bytes unchanged.
    template <typename T>
    static void put(std::string& bytes, std::size_t at, T value) {
        ASSERT_LE(at + sizeof value, bytes.size());
        std::memcpy(bytes.data() + at, &value, sizeof value);
    }
};

TEST_F(DamagedCatalogue, IsNotALibrary) {
    const std::string good = original();
    // Makes sure that the fixed sizes below, up to 1000, really shorten the file and that there
    // are several blocks to zero.
    ASSERT_GT(good.size(), 4096u * 4);
    // The intact file must pass the same route first; otherwise a refusal of the damaged copies
    // would prove nothing about the damage.
    EXPECT_EQ(loadInChild(kCatalogue), 32);
    std::vector<std::pair<std::string, std::string>> damaged;  // name, bytes

    for (std::size_t size : {std::size_t{0}, std::size_t{20}, std::size_t{64}, std::size_t{1000}, good.size() / 2,
                             good.size() - platform::seal::kSize - 1, good.size() - 1}) {
        damaged.emplace_back("truncated to " + std::to_string(size), good.substr(0, size));
        // Sealing cuts a further kSize bytes. For good.size() - 1 the result is therefore the
        // library without its last byte, followed by a seal that matches what is left.
        damaged.emplace_back("truncated to " + std::to_string(size) + ", sealed", resealed(good.substr(0, size)));
    }
    for (std::size_t at = 0; at < good.size(); at += 4096) {
        std::string bytes = good;
        // The last block may be shorter than 4096, hence the minimum. These copies are not sealed
        // again, unlike the header cases that follow.
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), std::min<std::size_t>(4096, good.size() - at), '\0');
        damaged.emplace_back("block at " + std::to_string(at) + " zeroed", bytes);
    }
    // Lengths and offsets of the headers, sealed again after the damage.
    ElfW(Ehdr) header{};
    std::memcpy(&header, good.data(), sizeof header);
    // File position of program header i. With the table at 64 and entries of 56 bytes, as is usual
    // in 64-bit ELF, i = 2 gives 64 + 2 * 56 = 176.
    auto phdr = [&](int i) { return header.e_phoff + static_cast<std::size_t>(i) * sizeof(ElfW(Phdr)); };
    // The working copy is reset to the good bytes before each change, so every case carries a
    // single fault.
    std::string b = good;
    put<ElfW(Half)>(b, offsetof(ElfW(Ehdr), e_phnum), 0xffff);
    damaged.emplace_back("program header count", resealed(b));
    b = good;
    // The table would start exactly at the end of the file, so not even its first entry lies
    // inside.
    put<ElfW(Off)>(b, offsetof(ElfW(Ehdr), e_phoff), good.size());
    damaged.emplace_back("program header offset", resealed(b));
    b = good;
    // With 64-bit offsets this is 2^64 - 9. Adding the 64 bytes of one section header wraps round
    // to 55, so a bounds check that adds before it compares would take the table to be inside the
    // file.
    put<ElfW(Off)>(b, offsetof(ElfW(Ehdr), e_shoff), ~ElfW(Off){0} - 8);
    damaged.emplace_back("section header offset", resealed(b));
    for (int i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) ph{};
        std::memcpy(&ph, good.data() + phdr(i), sizeof ph);
        if (ph.p_type != PT_LOAD && ph.p_type != PT_DYNAMIC) continue;
        b = good;
        put<ElfW(Xword)>(b, phdr(i) + offsetof(ElfW(Phdr), p_filesz), good.size() * 2);
        damaged.emplace_back("segment " + std::to_string(i) + " file size", resealed(b));
        b = good;
        // Only eight bytes remain after this offset, so a segment with a larger file size runs
        // past the end.
        put<ElfW(Off)>(b, phdr(i) + offsetof(ElfW(Phdr), p_offset), good.size() - 8);
        damaged.emplace_back("segment " + std::to_string(i) + " offset", resealed(b));
        if (ph.p_type != PT_DYNAMIC) continue;
        // Each address and size of the dynamic section pointed far away.
        for (std::size_t at = ph.p_offset; at + sizeof(ElfW(Dyn)) <= ph.p_offset + ph.p_filesz; at += sizeof(ElfW(Dyn))) {
            ElfW(Dyn) d{};
            std::memcpy(&d, good.data() + at, sizeof d);
            // DT_NULL ends the dynamic array; entries after it carry no meaning.
            if (d.d_tag == DT_NULL) break;
            if (d.d_tag != DT_STRTAB && d.d_tag != DT_STRSZ && d.d_tag != DT_RELA && d.d_tag != DT_RELASZ &&
                d.d_tag != DT_SYMTAB && d.d_tag != DT_GNU_HASH && d.d_tag != DT_INIT_ARRAY && d.d_tag != DT_INIT_ARRAYSZ)
                continue;
            b = good;
            // d_un is a union of address and value, so one write at its offset serves the tags
            // that hold an address as well as those that hold a size.
            put<ElfW(Xword)>(b, at + offsetof(ElfW(Dyn), d_un), 0x40000000);
            damaged.emplace_back("dynamic tag " + std::to_string(d.d_tag), resealed(b));
        }
    }
    // One byte of the texts changed: the seal no longer matches.
    b = good;
    const auto text = b.find("Programming Error");
    ASSERT_NE(text, std::string::npos);
    // The length and all headers stay valid and no new seal is made, so the seal is the only thing
    // that can give this copy away.
    b[text] = 'p';
    damaged.emplace_back("a text changed", b);

    for (const auto& [what, bytes] : damaged) {
        // Each case reuses the same file name, which is possible because the child that loaded the
        // previous copy has ended by then.
        const std::string path = write("Damaged.DLL", bytes);
        // 5 is the status loadInChild gives for kNotALibrary. A crash, a successful load or
        // another error code all differ from it.
        EXPECT_EQ(loadInChild(path), 5) << what;
        std::string image = bytes;
        EXPECT_FALSE(platform::checkLibraryImage(image)) << what;
    }
    EXPECT_TRUE(platform::checkLibraryImage(good));
}

// A failed load also lets go of the library that was loaded before it; the old catalogue does not
// stay readable.
TEST_F(LoaderFailure, FailedLoadLeavesNothingLoaded) {
    platform::Library lib;
    ASSERT_GE(lib.load(kCatalogue), 32);
    EXPECT_EQ(lib.load((dir / "Missing.DLL").string()), platform::Library::kFileNotFound);
    EXPECT_FALSE(lib.loaded());
    char buffer[4];
    EXPECT_EQ(lib.loadString(1, buffer, 4), 0);
}

// --------------------------------------------------------- the generator

class Generator : public LoaderFailure {
protected:
    // Runs the generator on the given table; answers its exit status.
    int run(const std::string& table, const std::string& extra = {}) {
        const std::string in = write("table.txt", table);
        const std::string out = (dir / "table.cpp").string();
        // The paths are quoted so that blanks in them survive the shell. The extra arguments are
        // left unquoted on purpose of splitting: "--set 29=9" must arrive as two arguments.
        const std::string command = std::string("'") + TARLEX_GEN + "' '" + in + "' '" + out + "' " + extra +
                                    " 2>'" + (dir / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Runs the generator's header mode on the given table.
    int runIds(const std::string& table, const std::string& header) {
        // The header path comes from the caller, because the tests inspect the file, or its
        // absence, after the run.
        const std::string in = write("table.txt", table);
        const std::string command = std::string("'") + TARLEX_GEN + "' --ids '" + in + "' '" + header + "' 2>'" +
                                    (dir / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(Generator, AcceptsAGoodTable) {
    // Covers a CR before the LF, an empty line between entries and the highest id in one table.
    EXPECT_EQ(run("1\tProgramming Error\r\n2\tInput Error\n\n1958\tlast\n"), 0);
    EXPECT_EQ(run("1\t" + std::string(100, 'x') + "\n"), 0);
    // The override may name an id the table does not hold; here 29 is added to a table with entry
    // 1 only.
    EXPECT_EQ(run("1\ta\n", "--set 29=9"), 0);
}

TEST_F(Generator, RefusesAFaultyTable) {
    const struct {
        const char* what;
        std::string table;
    } cases[] = {
        {"duplicate id", "1\ta\n2\tb\n1\tc\n"},
        {"id 0", "0\ta\n"},
        {"id above the range", "1959\ta\n"},
        {"id 1700", "1700\ta\n"},
        {"id 1704", "1704\ta\n"},
        {"text over 100 characters", "1\t" + std::string(101, 'x') + "\n"},
        {"no tab", "1 a\n"},
        {"id not a number", "1a\tb\n"},
        {"empty table", ""},
    };
    for (const auto& c : cases) EXPECT_NE(run(c.table), 0) << c.what;
    // An override passes the same checks as a table line, so an id inside the gap 1700..1704 is
    // refused here too.
    EXPECT_NE(run("1\ta\n", "--set 1702=x"), 0);
}

// The header of named ids: one constant per named entry, in id order, the
// unnamed entries left out.
TEST_F(Generator, WritesTheHeaderOfNamedIds) {
    const std::string table =
        "1 kProgrammingError\tProgramming Error\r\n3\tThe choice\n1552 kMonthlyHeading\tRoute \xB3\n"
        "29 kCatalogueVersion\t8\n";
    const std::string header = (dir / "ids.h").string();
    EXPECT_EQ(runIds(table, header), 0);
    const std::string text = read(header);
    EXPECT_NE(text.find("#pragma once"), std::string::npos);
    EXPECT_NE(text.find("namespace qavo::txt {"), std::string::npos);
    const auto first = text.find("inline constexpr int kProgrammingError = 1;  // \"Programming Error\"\n");
    const auto second = text.find("inline constexpr int kCatalogueVersion = 29;  // \"8\"\n");
    // The single byte 0xB3 appears in the generated comment as the four characters \xB3, which
    // keeps the header plain ASCII.
    const auto third = text.find("inline constexpr int kMonthlyHeading = 1552;  // \"Route \\xB3\"\n");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    ASSERT_NE(third, std::string::npos) << text;
    // The table lists 1552 before 29, so this order shows that the header is sorted by id and does
    // not follow the lines.
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_EQ(text.find("= 3;"), std::string::npos) << text;
    // The library is built from a table with names as from one without.
    EXPECT_EQ(run(table), 0);
}

// A header that would not change is left as it is, so that a new or changed
// unnamed entry does not rebuild what includes the header.
TEST_F(Generator, LeavesAnUnchangedHeaderAlone) {
    const std::string header = (dir / "ids.h").string();
    ASSERT_EQ(runIds("1 kA\ta\n3\tc\n", header), 0);
    // Setting the time back an hour makes any rewrite visible, even where file times are too
    // coarse to tell two quick runs apart.
    const auto old = fs::last_write_time(header) - std::chrono::hours(1);
    fs::last_write_time(header, old);
    // Adds the unnamed entry 2 and changes the text of the unnamed entry 3. Neither appears in the
    // header, so its content stays the same; the text of a named entry does appear there, in the
    // comment behind its constant.
    ASSERT_EQ(runIds("1 kA\ta\n2\tb\n3\tanother text\n", header), 0);
    EXPECT_EQ(fs::last_write_time(header), old);
    ASSERT_EQ(runIds("1 kA\ta\n2 kB\tb\n", header), 0);
    EXPECT_NE(fs::last_write_time(header), old);
    EXPECT_NE(read(header).find("kB = 2;"), std::string::npos);
}

TEST_F(Generator, RefusesBadNames) {
    // The key is split at its first blank. "1 " therefore has an empty name, two blanks give a
    // name that starts with a blank, and "kProgramming Error" stays one name with a blank inside.
    const struct {
        const char* what;
        std::string table;
    } cases[] = {
        {"duplicate name", "1 kSame\ta\n2 kSame\tb\n"},
        {"no k", "1 ProgrammingError\ta\n"},
        {"small letter after the k", "1 kprogramming\ta\n"},
        {"k alone", "1 k\ta\n"},
        {"underscore", "1 kProgramming_Error\ta\n"},
        {"blank in the name", "1 kProgramming Error\ta\n"},
        {"empty name", "1 \ta\n"},
        {"two blanks", "1  kProgrammingError\ta\n"},
        {"digit first", "1 k1Error\ta\n"},
    };
    const std::string header = (dir / "ids.h").string();
    for (const auto& c : cases) {
        EXPECT_NE(runIds(c.table, header), 0) << c.what;
        EXPECT_NE(run(c.table), 0) << c.what;
        // The table is read and checked in full before the header is opened for writing, so a
        // refused table leaves no file behind.
        EXPECT_FALSE(fs::exists(header)) << c.what;
    }
    EXPECT_NE(runIds("1\ta\n1\tb\n", header), 0) << "duplicate id";
}

// The header the program is built with names the entries of the built
// catalogue.
TEST_F(Catalogue, NamedIdsNameTheirEntries) {
    // Checked while compiling: if the name moved to another id, the test program would not build.
    static_assert(txt::kProgrammingError == 1);
    EXPECT_EQ(entry(lib, txt::kProgrammingError), "Programming Error");
    EXPECT_EQ(entry(lib, txt::kCatalogueVersion), "8");
    EXPECT_EQ(entry(lib, txt::kOctober), "Oct");
    EXPECT_EQ(entry(lib, txt::kMonthlyHeading).substr(0, 9), "Route    ");
}

}  // namespace
