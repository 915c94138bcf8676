// Checked file opening (CHECKI, CHECKO with dialogs 105 and 135), the
// missing-file report and the standard file names.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <string>

#include "file_fixture.h"
#include "resources/ids/services_dialogs.h"
#include "resources/resources.h"
#include "services/files.h"

namespace qavo {
namespace {

namespace fs = std::filesystem;
using filetest::FileServicesTest;
using kit::transcript::okBox;
using kit::transcript::openFile;
using kit::transcript::push;
using kit::transcript::question;
using kit::transcript::quote;
using kit::transcript::setText;
using kit::transcript::typed;
using kit::Step;

using FilesTest = FileServicesTest;

// The answer is the number the question returns: 1 for Yes and 2 for No, matching Step::yes() and
// Step::no().
std::string notFoundQuestion(std::string_view name, int answer) {
    return question("Input file error",
                    "The input file\r" + std::string(name) + "\rcould not be found.\rDo you want to look for it?", 2,
                    answer);
}

std::string firstLine(Units& units, int unit) {
    std::string line;
    // A closed unit and a failed read both give a marker text, which cannot be mistaken for an
    // empty first line.
    UnitFile* f = units.file(unit);
    if (f == nullptr || !f->readLine(line)) return "<nothing>";
    return line;
}

// ---------------------------------------------------------------- EXISTS

TEST_F(FilesTest, ExistsFollowsTheCaseRule) {
    writeFile("ABC.NET", "");
    // A folder must not count as an existing file, although its name is found.
    fs::create_directory(dir / "SUB");
    struct Case {
        std::string name;
        int exists;
    } cases[] = {
        {at("ABC.NET"), 1}, {at("abc.net"), 1}, {at("ABC.NET") + "   ", 1}, {at("ABD.NET"), 0},
        {at("SUB"), 0},     {"", 0},            {"    ", 0},
    };
    // The table covers the rule: case does not matter, trailing blanks are cut, and an empty or
    // blank name never exists.
    for (const auto& c : cases) EXPECT_EQ(sv.files.EXISTS(c.name), c.exists) << c.name;
    expectTranscript({});
}

// ---------------------------------------------------------------- refusals

TEST_F(FilesTest, BothChecksRefuseABusyUnitAndAnOpenFile) {
    writeFile("OPEN.DAT", "x");
    writeFile("OTHER.DAT", "y");
    // One open unit serves both refusals: its number is taken, and its file is in use.
    ASSERT_TRUE(sv.units.openRead(30, at("OPEN.DAT")));
    for (const bool input : {true, false}) {
        const std::string title = input ? "Programming Error - CHECKI" : "Programming Error - CHECKO";
        // Both checks take the name by reference, so the lambda receives its own copy to pass on.
        // The status starts at -1 to show that the check really set it.
        auto check = [&](int unit, std::string name) {
            int status = -1;
            if (input) {
                sv.files.CHECKI(unit, name, status);
            } else {
                // The overwrite word is on, and the refusal must come all the same and leave the
                // word unchanged.
                int option = 1;
                sv.files.CHECKO(unit, name, status, &option);
                EXPECT_EQ(option, 1);
            }
            return status;
        };
        kit.push({Step::ok(), Step::ok()});
        // The first call asks for the busy unit with another file, the second for a free unit with
        // the open file, spelled in another case and with trailing blanks. The box shows that name
        // with its blanks cut.
        EXPECT_EQ(check(30, at("OTHER.DAT")), 1);
        EXPECT_EQ(check(31, at("open.dat") + "  "), 1);
        expectTranscript({okBox(title, "A file is already opened as unit 30"),
                          okBox(title, "The file " + at("open.dat") + " is already open.")});
        EXPECT_FALSE(sv.units.isOpen(31));
    }
    // Even with overwriting allowed, CHECKO must not have touched the file that is being read.
    EXPECT_EQ(readFile("OPEN.DAT"), "x");
}

// ---------------------------------------------------------------- CHECKI

TEST_F(FilesTest, CheckiOpensAnExistingFileUnderAnyCase) {
    writeFile("ABC.NET", "network\r\n");
    std::string name = at("abc.NET");
    int status = -1;
    sv.files.CHECKI(24, name, status);
    EXPECT_EQ(status, 0);
    // The name keeps the caller's spelling; the match with ABC.NET on disk is not written back.
    EXPECT_EQ(name, at("abc.NET"));
    // The file ends its line with \r\n, and the line read back carries neither character.
    EXPECT_EQ(firstLine(sv.units, 24), "network");
    expectTranscript({});
}

TEST_F(FilesTest, CheckiAnsweredNoEndsWithoutAnotherWord) {
    std::string name = at("GONE.NET");
    int status = -1;
    // No is the last word: status 1, the name unchanged, and neither the dialog nor a further box.
    kit.push(Step::no());
    sv.files.CHECKI(24, name, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(name, at("GONE.NET"));
    EXPECT_FALSE(sv.units.isOpen(24));
    expectTranscript({notFoundQuestion(at("GONE.NET"), 2)});
}

TEST_F(FilesTest, CheckiBrowsesForTheMissingFile) {
    writeFile("REAL.NET", "found\n");
    std::string name = at("GONE.NET");
    int status = -1;
    // The answers in order: Yes to the question, the browse button, the file picked in the open
    // dialog, then OK. OK is still needed, since picking a file only fills in the name.
    kit.push({Step::yes(), Step::push(dlg::kMissingInput, dlg::missing_input::kBrowse), Step::file(at("REAL.NET")),
              Step::push(dlg::kMissingInput, dlg::missing_input::kOk)});
    sv.files.CHECKI(24, name, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(name, at("REAL.NET"));
    EXPECT_EQ(firstLine(sv.units, 24), "found");
    // Once the picked file is found, the caption and the lower label change to say that it will be
    // used. The filter and title come from the kind of the missing name.
    expectTranscript({
        notFoundQuestion(at("GONE.NET"), 1),
        "dialog 105 load",
        setText(dlg::kMissingInput, dlg::missing_input::kLabel, "The Network (*.NET) file"),
        "dialog 105 show modeless",
        setText(dlg::kMissingInput, dlg::missing_input::kName, at("GONE.NET")),
        push(dlg::kMissingInput, dlg::missing_input::kBrowse),
        openFile("Network files|*.net|All files|*.*|", at("GONE.NET"), "Select a *.NET file", at("REAL.NET")),
        setText(dlg::kMissingInput, dlg::missing_input::kName, at("REAL.NET")),
        "dialog 105 caption \"File Changed\"",
        setText(dlg::kMissingInput, dlg::missing_input::kNotFound, "will now be used."),
        push(dlg::kMissingInput, dlg::missing_input::kOk),
        "dialog 105 unload",
    });
}

TEST_F(FilesTest, CheckiTakesARetypedNameOnceItExists) {
    writeFile("RAIN.RAN", "rain\n");
    std::string name = at("rain.rn");
    int status = -1;
    // The first retyped name does not exist either, so OK leaves the dialog up. The second one
    // matches RAIN.RAN whatever the case, and the dialog ends.
    kit.push({Step::yes(), Step::type(dlg::kMissingInput, dlg::missing_input::kName, at("rain.rna")),
              Step::push(dlg::kMissingInput, dlg::missing_input::kOk),
              Step::type(dlg::kMissingInput, dlg::missing_input::kName, at("rain.ran")),
              Step::push(dlg::kMissingInput, dlg::missing_input::kOk)});
    sv.files.CHECKI(100, name, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(name, at("rain.ran"));
    EXPECT_EQ(firstLine(sv.units, 100), "rain");
    // The extension .rn belongs to no known kind, hence the general label. A typed name, unlike a
    // browsed one, is accepted without the "File Changed" lines.
    expectTranscript({
        notFoundQuestion(at("rain.rn"), 1),
        "dialog 105 load",
        setText(dlg::kMissingInput, dlg::missing_input::kLabel, "File not found"),
        "dialog 105 show modeless",
        setText(dlg::kMissingInput, dlg::missing_input::kName, at("rain.rn")),
        typed(dlg::kMissingInput, dlg::missing_input::kName, at("rain.rna")),
        push(dlg::kMissingInput, dlg::missing_input::kOk),
        setText(dlg::kMissingInput, dlg::missing_input::kName, at("rain.rna")),  // no such file: the dialog stays
        typed(dlg::kMissingInput, dlg::missing_input::kName, at("rain.ran")),
        push(dlg::kMissingInput, dlg::missing_input::kOk),
        "dialog 105 unload",
    });
}

// The kind of a missing file is taken from its whole name, so this test keeps
// its file in a folder of its own whose name holds no module code: a random
// temporary folder name could read as one (RU, CR, RR, RV).
TEST_F(FilesTest, CheckiCancelledKeepsTheName) {
    // Upper-cases the path first, because CHECKI finds the codes in any case. The cast is needed,
    // as toupper is undefined for negative char values.
    auto holdsACode = [](std::string path) {
        for (auto& c : path) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const char* code : {"RU", "CR", "RR", "RV"})
            if (path.find(code) != std::string::npos) return true;
        return false;
    };
    fs::path base = fs::temp_directory_path();
    // The system's temporary folder may itself hold a code in its path; /tmp holds none.
    if (holdsACode(base.string())) base = "/tmp";
    // The process number keeps test processes running at the same time apart, and digits cannot
    // form a code.
    const fs::path own = base / ("qavo-gone-" + std::to_string(::getpid()));
    ASSERT_FALSE(holdsACode(own.string())) << own;
    fs::create_directories(own);
    // Removes the folder when the test leaves by any return, a failed assertion included. The
    // error_code form keeps the destructor from throwing.
    struct Remove {
        fs::path path;
        ~Remove() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } remove{own};
    const std::string gone = (own / "GONE.DAT").string();

    std::string name = gone;
    int status = -1;
    // Cancelling the file picker only returns to the dialog with the old name. The second cancel
    // then ends the check.
    kit.push({Step::yes(), Step::push(dlg::kMissingInput, dlg::missing_input::kBrowse), Step::cancelFile(),
              Step::push(dlg::kMissingInput, dlg::missing_input::kCancel)});
    sv.files.CHECKI(30, name, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(name, gone);
    EXPECT_FALSE(sv.units.isOpen(30));
    // For a name of no known kind the open dialog gets an empty filter and an empty title.
    expectTranscript({
        notFoundQuestion(gone, 1),
        "dialog 105 load",
        setText(dlg::kMissingInput, dlg::missing_input::kLabel, "File not found"),
        "dialog 105 show modeless",
        setText(dlg::kMissingInput, dlg::missing_input::kName, gone),
        push(dlg::kMissingInput, dlg::missing_input::kBrowse),
        openFile("", gone, "", std::nullopt),
        setText(dlg::kMissingInput, dlg::missing_input::kName, gone),
        push(dlg::kMissingInput, dlg::missing_input::kCancel),
        "dialog 105 unload",
    });
}

TEST_F(FilesTest, CheckiAsksAgainWhenTheChosenFileCannotBeOpened) {
    // The file chosen is open on another unit: it exists, so the dialog takes
    // it, but it cannot be opened a second time.
    writeFile("BUSY.DAT", "x");
    ASSERT_TRUE(sv.units.openRead(40, at("BUSY.DAT")));
    std::string name = at("GONE.DAT");
    int status = -1;
    // Typing and OK end the dialog, but the open fails because unit 40 holds the file. CHECKI then
    // puts its question again, and No ends it.
    kit.push({Step::yes(), Step::type(dlg::kMissingInput, dlg::missing_input::kName, at("BUSY.DAT")),
              Step::push(dlg::kMissingInput, dlg::missing_input::kOk), Step::no()});
    sv.files.CHECKI(30, name, status);
    EXPECT_EQ(status, 1);
    // The name has changed although the check failed: it holds the last choice, and the second
    // question names it too.
    EXPECT_EQ(name, at("BUSY.DAT"));
    const auto& t = kit.transcript();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), notFoundQuestion(at("BUSY.DAT"), 2));
    EXPECT_TRUE(kit.scriptDone());
}

TEST_F(FilesTest, CheckiTellsTheKindOfTheFileByItsWholeName) {
    // The whole path is searched, so \RUNS\ABCCR1.DAT is a runoff file: the folder holds RU, which
    // is tested before CR. Likewise .NET anywhere in the name wins over a final .RAN. The module
    // codes count only for .DAT files, so RU.TXT has no kind.
    struct Case {
        std::string name;
        std::string label;
        std::string filter;
    } cases[] = {
        {"/RUNS/X.NET", "The Network (*.NET) file", "Network files|*.net|All files|*.*|"},
        {"\\RUNS\\ABCCR1.DAT", "The Runoff Module (*RU*.DAT) file", "Runoff module files|*.dat|All files|*.*|"},
        {"/data/abccr1.dat", "The Channel Module (*CR*.DAT) file", "Channel module files|*.dat|All files|*.*|"},
        {"/data/NETRR2.DAT", "The Irrigation Module (*RR*.DAT) file",
         "Irrigation module files|*.dat|All files|*.*|"},
        // network ABC: ABCRR2 holds CR, which is tested first
        {"/data/ABCRR2.DAT", "The Channel Module (*CR*.DAT) file", "Channel module files|*.dat|All files|*.*|"},
        {"/data/NETRV3.DAT", "The Reservoir Module (*RV*.DAT) file", "Reservoir files|*.dat|All files|*.*|"},
        {"/data/OLD.NET.RAN", "The Network (*.NET) file", "Network files|*.net|All files|*.*|"},
        {"/data/ABC.RAN", "The Rainfall (*.RAN) file", "Rainfall files|*.RAN|All files|*.*|"},
        {"/data/ABCRU1.OBS", "File not found", ""},
        {"/data/RU.TXT", "File not found", ""},
    };
    for (const auto& c : cases) {
        std::string name = c.name;
        int status = -1;
        // The same four answers serve each name, so the transcripts differ only in the texts that
        // depend on the kind.
        kit.push({Step::yes(), Step::push(dlg::kMissingInput, dlg::missing_input::kBrowse), Step::cancelFile(),
                  Step::push(dlg::kMissingInput, dlg::missing_input::kCancel)});
        sv.files.CHECKI(30, name, status);
        EXPECT_EQ(status, 1);
        const auto& t = kit.transcript();
        // The size is asserted before the lines are picked by index: 2 is the label and 6 the open
        // dialog, after the question, load, show, name and browse lines.
        ASSERT_EQ(t.size(), 10u) << kit.transcriptText();
        EXPECT_EQ(t[2], setText(dlg::kMissingInput, dlg::missing_input::kLabel, c.label)) << c.name;
        EXPECT_NE(t[6].find("filter=" + quote(c.filter)), std::string::npos) << t[6];
        kit.clearTranscript();
    }
}

// ---------------------------------------------------------------- DFileFix, DFileMissing

struct KindCase {
    // One kind number with the texts that DFileFix shows for it.
    int kind;
    std::string label;
    std::string filter;
    std::string title;
};

// Built once on first use and shared by both tests below. Kinds 0 and 8 lie just outside the range
// 1 to 7 and stand for any unknown number.
const std::vector<KindCase>& kindCases() {
    static const std::vector<KindCase> cases{
        {1, "The Network (*.NET) file", "Network files|*.net|All files|*.*|", "Select a *.NET file"},
        {2, "The Runoff Module (*RU*.DAT) file", "Runoff module files|*.dat|All files|*.*|",
         "Select a *RU*.DAT file"},
        {3, "The Channel Module (*CR*.DAT) file", "Channel module files|*.dat|All files|*.*|",
         "Select a *CR*.DAT file"},
        {4, "The Irrigation Module (*RR*.DAT) file", "Irrigation module files|*.dat|All files|*.*|",
         "Select a *RR*.DAT file"},
        {5, "The Reservoir Module (*RV*.DAT) file", "Reservoir files|*.dat|All files|*.*|",
         "Select a *RV*.DAT file"},
        {6, "The Rainfall (*.RAN) file", "Rainfall files|*.RAN|All files|*.*|", "Select a *.RAN file"},
        {7, "The Flows (*.INP, *.OBS, *.FLO or *.ANS) file", "Flows files|*.INP;*.OBS;*.FLO;*.ANS|All files|*.*|",
         "Select a flows file"},
        {0, "File not found", "", ""},
        {8, "File not found", "", ""},
    };
    return cases;
}

TEST_F(FilesTest, DFileFixOffersTheLabelFilterAndTitleOfTheKind) {
    writeFile("FLOWS.OBS", "");
    for (const KindCase& c : kindCases()) {
        std::string name = at("GONE");
        int result = -1;
        // DFileFix goes straight to the dialog, so the script starts with the browse button and
        // not with an answer to a question.
        kit.push({Step::push(dlg::kMissingInput, dlg::missing_input::kBrowse), Step::file(at("flows.obs")),
                  Step::push(dlg::kMissingInput, dlg::missing_input::kOk)});
        sv.files.DFileFix(name, c.kind, result);
        EXPECT_EQ(result, 0);
        // The picked spelling is handed back as it is, although the file on disk is FLOWS.OBS.
        EXPECT_EQ(name, at("flows.obs"));
        expectTranscript({
            "dialog 105 load",
            setText(dlg::kMissingInput, dlg::missing_input::kLabel, c.label),
            "dialog 105 show modeless",
            setText(dlg::kMissingInput, dlg::missing_input::kName, at("GONE")),
            push(dlg::kMissingInput, dlg::missing_input::kBrowse),
            openFile(c.filter, at("GONE"), c.title, at("flows.obs")),
            setText(dlg::kMissingInput, dlg::missing_input::kName, at("flows.obs")),
            "dialog 105 caption \"File Changed\"",
            setText(dlg::kMissingInput, dlg::missing_input::kNotFound, "will now be used."),
            push(dlg::kMissingInput, dlg::missing_input::kOk),
            "dialog 105 unload",
        });
    }
}

TEST_F(FilesTest, DFileFixOfAnExistingNameSaysItWillBeUsed) {
    writeFile("HERE.DAT", "");
    std::string name = at("HERE.DAT");
    int result = -1;
    // The file exists from the start, so the dialog announces it before any button is pressed.
    // Cancel still answers 1.
    kit.push(Step::push(dlg::kMissingInput, dlg::missing_input::kCancel));
    sv.files.DFileFix(name, 3, result);
    EXPECT_EQ(result, 1);
    expectTranscript({
        "dialog 105 load",
        setText(dlg::kMissingInput, dlg::missing_input::kLabel, "The Channel Module (*CR*.DAT) file"),
        "dialog 105 show modeless",
        setText(dlg::kMissingInput, dlg::missing_input::kName, at("HERE.DAT")),
        "dialog 105 caption \"File Changed\"",
        setText(dlg::kMissingInput, dlg::missing_input::kNotFound, "will now be used."),
        push(dlg::kMissingInput, dlg::missing_input::kCancel),
        "dialog 105 unload",
    });
}

TEST_F(FilesTest, DFileMissingReplacesTheErrorString) {
    for (const KindCase& c : kindCases()) {
        // Outside 1 to 7 the box begins with "The file", not with the dialog's label "File not
        // found", which would not fit the sentence.
        const std::string label = c.kind >= 1 && c.kind <= 7 ? c.label : "The file";
        sv.es.ES_Clear();
        // Earlier text is put in to show that the report replaces the error string instead of
        // adding to it. The composed message stays there after the box.
        sv.es.ES_AddString("earlier text", 0);
        kit.push(Step::ok());
        // The trailing blanks must be cut, or they would stand before the line break in the box.
        sv.files.DFileMissing(at("X.DAT") + "   ", c.kind);
        const std::string text = label + "\r" + at("X.DAT") + "\rcould not be found.";
        expectTranscript({okBox("Input Error", text)});
        EXPECT_EQ(sv.es.errorString().trimmed(), text);
    }
}

// ---------------------------------------------------------------- CHECKO

TEST_F(FilesTest, CheckoCreatesANewFileUnderTheNameAsGiven) {
    writeFile("Other.Sum", "keep");
    std::string name = at("NEW.Sum");
    int status = -1;
    int option = 0;
    // No file of that name exists, so no dialog comes up and the label passed here is never shown.
    sv.files.CHECKO(23, name, status, &option, "The Summary File:");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(option, 0);
    // Asserted, because the next line uses the unit's file without checking for null.
    ASSERT_TRUE(sv.units.isOpen(23));
    sv.units.file(23)->writeLine("line");
    sv.units.close(23);
    // The new file appears under the mixed case that was asked for, beside the untouched
    // neighbour.
    EXPECT_EQ(listing(), (std::vector<std::string>{"NEW.Sum", "Other.Sum"}));
    EXPECT_EQ(readFile("NEW.Sum"), "line\n");
    expectTranscript({});
}

TEST_F(FilesTest, CheckoWithTheWordOnReplacesSilently) {
    writeFile("OLD.SUM", "old content\n");
    std::string name = at("OLD.SUM");
    int status = -1;
    // The overwrite word is set, so the existing file is emptied and opened with no dialog. The
    // word stays on for later files.
    int option = 1;
    sv.files.CHECKO(23, name, status, &option);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(option, 1);
    sv.units.file(23)->writeLine("new");
    sv.units.close(23);
    EXPECT_EQ(readFile("OLD.SUM"), "new\n");
    expectTranscript({});
}

// The dialog lines up to the first wait.
std::vector<std::string> dialog135(std::string_view name, std::string_view label = {}) {
    std::vector<std::string> lines{"dialog 135 load"};
    // Without a label the check sends no text for this control, which then keeps the wording from
    // the resources, "The proposed output file:".
    if (!label.empty()) lines.push_back(setText(dlg::kOutputCheck, dlg::output_check::kProposed, label));
    lines.push_back("dialog 135 show modeless");
    lines.push_back(setText(dlg::kOutputCheck, dlg::output_check::kName, name));
    return lines;
}

// Appends the lines of one test to the common opening. The first list is taken by value so that it
// can be extended and returned.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(FilesTest, CheckoQuitLeavesTheFileAlone) {
    writeFile("OLD.SUM", "old\n");
    // Runs both forms of the call: with the overwrite word and a label, and with neither. The
    // second shows that the word may be left out even when the dialog comes up.
    for (const bool withWord : {true, false}) {
        std::string name = at("OLD.SUM");
        int status = -1;
        int option = 0;
        kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kQuit));
        if (withWord) {
            sv.files.CHECKO(23, name, status, &option, "The Summary File:");
        } else {
            sv.files.CHECKO(23, name, status);
        }
        EXPECT_EQ(status, 1);
        EXPECT_EQ(option, 0);
        EXPECT_FALSE(sv.units.isOpen(23));
        EXPECT_EQ(readFile("OLD.SUM"), "old\n");
        expectTranscript(
            dialog135(at("OLD.SUM"), withWord ? "The Summary File:" : "") +
            std::vector<std::string>{push(dlg::kOutputCheck, dlg::output_check::kQuit), "dialog 135 unload"});
    }
}

TEST_F(FilesTest, CheckoOverwriteReplacesTheFileAndClearsTheWord) {
    writeFile("old.sum", "old\n");
    // The dialog comes up because old.sum matches OLD.SUM without regard to case.
    std::string name = at("OLD.SUM");  // the existing file is known under another case
    int status = -1;
    int option = 0;
    kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite));
    sv.files.CHECKO(23, name, status, &option);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(option, 0);
    EXPECT_EQ(name, at("OLD.SUM"));
    sv.units.file(23)->writeLine("new");
    sv.units.close(23);
    // A single file remains, under the name as given. Leaving old.sum beside it would give two
    // files that the case rule cannot tell apart.
    EXPECT_EQ(listing(), (std::vector<std::string>{"OLD.SUM"}));
    EXPECT_EQ(readFile("OLD.SUM"), "new\n");
    expectTranscript(
        dialog135(at("OLD.SUM")) +
        std::vector<std::string>{push(dlg::kOutputCheck, dlg::output_check::kOverwrite), "dialog 135 unload"});
}

// A read-only file replaced after Overwrite stays read-only, as does one
// known under another case that Overwrite All replaces.
TEST_F(FilesTest, CheckoReplacingAFileKeepsItsPermissionBits) {
    // Read permission for owner, group and others, and write permission for none.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // Two ways to replace a file: the same spelling with Overwrite, and another case with
    // Overwrite All. Both must end with one file named OLD.SUM.
    for (const auto& [existing, button] : {std::pair{"OLD.SUM", dlg::output_check::kOverwrite},
                                           std::pair{"old.sum", dlg::output_check::kOverwriteAll}}) {
        SCOPED_TRACE(existing);
        writeFile(existing, "old\n");
        fs::permissions(at(existing), readOnly, fs::perm_options::replace);
        std::string name = at("OLD.SUM");
        int status = -1;
        int option = 0;
        kit.push(Step::push(dlg::kOutputCheck, button));
        sv.files.CHECKO(23, name, status, &option);
        ASSERT_EQ(status, 0);
        // The opened unit can be written although the file is read-only; the permission bits are
        // looked at after the close.
        sv.units.file(23)->writeLine("new");
        sv.units.close(23);
        EXPECT_EQ(listing(), std::vector<std::string>{"OLD.SUM"});
        EXPECT_EQ(readFile("OLD.SUM"), "new\n");
        EXPECT_EQ(fs::status(at("OLD.SUM")).permissions(), readOnly);
        kit.clearTranscript();
        // Clears the folder for the next round, so that its listing again holds a single file.
        fs::remove(at("OLD.SUM"));
    }
}

TEST_F(FilesTest, CheckoOverwriteAllCoversTheNextFile) {
    writeFile("QAVO2000.ERR", "old report\n");
    writeFile("QAVO2000.SUM", "old summary\n");
    int option = 0;
    std::string report = at("QAVO2000.ERR");
    int status = -1;
    kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kOverwriteAll));
    // Overwrite All sets the caller's word to 1. The same variable goes into the next call, and
    // this is how the choice carries over from one file to the next.
    sv.files.CHECKO(111, report, status, &option, "The Simulation Error Report file:");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(option, 1);
    expectTranscript(
        dialog135(at("QAVO2000.ERR"), "The Simulation Error Report file:") +
        std::vector<std::string>{push(dlg::kOutputCheck, dlg::output_check::kOverwriteAll), "dialog 135 unload"});

    std::string summary = at("QAVO2000.SUM");
    sv.files.CHECKO(23, summary, status, &option);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(option, 1);
    // The second file existed too, and yet no dialog line was added.
    expectTranscript({});
    sv.units.closeAll();
    // Opening for output empties the old file at once, even when nothing is written afterwards.
    EXPECT_EQ(readFile("QAVO2000.ERR"), "");
    EXPECT_EQ(readFile("QAVO2000.SUM"), "");
}

TEST_F(FilesTest, CheckoChangeToAnExistingNameAsksAgainForIt) {
    writeFile("A.SUM", "a\n");
    writeFile("B.SUM", "b\n");
    std::string name = at("A.SUM");
    int status = -1;
    int option = 0;
    // Change to a name that exists does not open it: the dialog shows B.SUM as the new proposal,
    // and a separate Overwrite is needed. A.SUM, the first proposal, is left as it was.
    kit.push({Step::type(dlg::kOutputCheck, dlg::output_check::kName, at("B.SUM")),
              Step::push(dlg::kOutputCheck, dlg::output_check::kChange),
              Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite)});
    sv.files.CHECKO(23, name, status, &option);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(name, at("B.SUM"));
    sv.units.closeAll();
    EXPECT_EQ(readFile("A.SUM"), "a\n");
    EXPECT_EQ(readFile("B.SUM"), "");
    expectTranscript(dialog135(at("A.SUM")) + std::vector<std::string>{
                                                  typed(dlg::kOutputCheck, dlg::output_check::kName, at("B.SUM")),
                                                  push(dlg::kOutputCheck, dlg::output_check::kChange),
                                                  setText(dlg::kOutputCheck, dlg::output_check::kName, at("B.SUM")),
                                                  push(dlg::kOutputCheck, dlg::output_check::kOverwrite),
                                                  "dialog 135 unload",
                                              });
}

TEST_F(FilesTest, CheckoChangeToANewNameCreatesIt) {
    writeFile("A.SUM", "a\n");
    std::string name = at("A.SUM");
    int status = -1;
    int option = 0;
    // With a new name Change is enough: the file is created and the dialog ends without asking
    // again.
    kit.push({Step::type(dlg::kOutputCheck, dlg::output_check::kName, at("C.SUM")),
              Step::push(dlg::kOutputCheck, dlg::output_check::kChange)});
    sv.files.CHECKO(23, name, status, &option);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(name, at("C.SUM"));
    // Unit 23 must hold the new name, not the one first proposed.
    EXPECT_EQ(sv.units.unitOf(at("C.SUM")), 23);
    sv.units.closeAll();
    EXPECT_EQ(listing(), (std::vector<std::string>{"A.SUM", "C.SUM"}));
    EXPECT_EQ(readFile("A.SUM"), "a\n");
    expectTranscript(dialog135(at("A.SUM")) + std::vector<std::string>{
                                                  typed(dlg::kOutputCheck, dlg::output_check::kName, at("C.SUM")),
                                                  push(dlg::kOutputCheck, dlg::output_check::kChange),
                                                  "dialog 135 unload",
                                              });
}

TEST_F(FilesTest, CheckoTakesAChangedFieldAsTheName) {
    // With these events on, the dialog hears of the typed name before any button is pressed.
    kit.setFieldChangeEvents(true);
    writeFile("A.SUM", "a\n");
    writeFile("B.SUM", "b\n");
    std::string name = at("A.SUM");
    int status = -1;
    kit.push({Step::type(dlg::kOutputCheck, dlg::output_check::kName, at("B.SUM")),
              Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite)});
    sv.files.CHECKO(23, name, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(name, at("B.SUM"));
    sv.units.closeAll();
    EXPECT_EQ(readFile("A.SUM"), "a\n");
    EXPECT_EQ(readFile("B.SUM"), "");
    // The change event makes the check take over the typed name and show it again, so Overwrite
    // then acts on B.SUM.
    expectTranscript(dialog135(at("A.SUM")) + std::vector<std::string>{
                                                  typed(dlg::kOutputCheck, dlg::output_check::kName, at("B.SUM")),
                                                  "event changed dialog=135 control=0/1082",
                                                  setText(dlg::kOutputCheck, dlg::output_check::kName, at("B.SUM")),
                                                  push(dlg::kOutputCheck, dlg::output_check::kOverwrite),
                                                  "dialog 135 unload",
                                              });
}

// Without field-change events the buttons still act on the name shown: a
// name typed over the proposed one is what Overwrite and Overwrite All open.
TEST_F(FilesTest, CheckoButtonsActOnTheTypedNameWithoutFieldEvents) {
    for (const int button : {dlg::output_check::kOverwrite, dlg::output_check::kOverwriteAll}) {
        SCOPED_TRACE(button);
        // Both files are written anew in each round, because the round before left B.SUM empty.
        writeFile("A.SUM", "a\n");
        writeFile("B.SUM", "b\n");
        std::string name = at("A.SUM");
        int status = -1;
        int option = 0;
        kit.push({Step::type(dlg::kOutputCheck, dlg::output_check::kName, at("B.SUM")),
                  Step::push(dlg::kOutputCheck, button)});
        sv.files.CHECKO(23, name, status, &option);
        EXPECT_EQ(status, 0);
        // The proposal A.SUM must not be opened here; the typed name is used and also handed back
        // to the caller.
        EXPECT_EQ(name, at("B.SUM"));
        // Only Overwrite All turns the word on. Overwrite covers this one file.
        EXPECT_EQ(option, button == dlg::output_check::kOverwriteAll ? 1 : 0);
        sv.units.closeAll();
        EXPECT_EQ(readFile("A.SUM"), "a\n");
        EXPECT_EQ(readFile("B.SUM"), "");
    }
}

TEST_F(FilesTest, CheckoKeepsTheDialogWhileNoChoiceCanBeOpened) {
    // A folder of that name: no file exists, yet none can be created there,
    // so the dialog comes up even with the word on.
    fs::create_directory(dir / "SUB");
    std::string name = at("SUB");
    int status = -1;
    int option = 1;
    // Each failed attempt shows the current name again and waits for the next button, so one
    // script can walk through Overwrite All, Overwrite and Change before Quit ends it.
    kit.push(
        {Step::push(dlg::kOutputCheck,
                    dlg::output_check::kOverwriteAll),  // Overwrite All fails: the dialog stays and the word is kept
         Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite),  // Overwrite fails likewise
         Step::type(dlg::kOutputCheck, dlg::output_check::kName, at("nofolder/X.SUM")),
         Step::push(dlg::kOutputCheck, dlg::output_check::kChange),  // cannot be created: the word goes to 0
         Step::push(dlg::kOutputCheck, dlg::output_check::kQuit)});
    sv.files.CHECKO(23, name, status, &option);
    EXPECT_EQ(status, 1);
    // The word started at 1 and the failing Change turned it off, so later files are asked about
    // again.
    EXPECT_EQ(option, 0);
    // After Quit the variable keeps the last name tried, not the one first passed in.
    EXPECT_EQ(name, at("nofolder/X.SUM"));
    EXPECT_FALSE(sv.units.isOpen(23));
    EXPECT_TRUE(fs::is_directory(dir / "SUB"));
    expectTranscript(dialog135(at("SUB")) +
                     std::vector<std::string>{
                         push(dlg::kOutputCheck, dlg::output_check::kOverwriteAll),
                         setText(dlg::kOutputCheck, dlg::output_check::kName, at("SUB")),
                         push(dlg::kOutputCheck, dlg::output_check::kOverwrite),
                         setText(dlg::kOutputCheck, dlg::output_check::kName, at("SUB")),
                         typed(dlg::kOutputCheck, dlg::output_check::kName, at("nofolder/X.SUM")),
                         push(dlg::kOutputCheck, dlg::output_check::kChange),
                         setText(dlg::kOutputCheck, dlg::output_check::kName, at("nofolder/X.SUM")),
                         push(dlg::kOutputCheck, dlg::output_check::kQuit),
                         "dialog 135 unload",
                     });
}

TEST_F(FilesTest, CheckoOverwriteAllWhoseOpenFailsDoesNotAnswerOpened) {
    fs::create_directory(dir / "SUB");
    std::string name = at("SUB");
    int status = -1;
    int option = 0;
    // A word that starts at 0 must still be 0 after the failed Overwrite All: it is turned on only
    // when the file could be opened. Quit then gives status 1.
    kit.push({Step::push(dlg::kOutputCheck, dlg::output_check::kOverwriteAll),
              Step::push(dlg::kOutputCheck, dlg::output_check::kQuit)});
    sv.files.CHECKO(23, name, status, &option);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(option, 0);
    EXPECT_FALSE(sv.units.isOpen(23));
    EXPECT_TRUE(kit.scriptDone());
}

// ---------------------------------------------------------------- names

TEST_F(FilesTest, MakeMfnBuildsTheModuleFileName) {
    const std::string mtype = okBox("mtype", "Error calling MakeMFN: Illegal node/route specifier");
    struct Case {
        std::string network, code;
        int number;
        std::string suffix, name;
        std::vector<std::string> boxes;
    } cases[] = {
        {"AB", "RT", 7, ".INP", "ABRT7.INP", {}},
        {"ABC", "RU", 12, ".DAT", "ABCRU12.DAT", {}},
        {"A  ", "CR", 3, ".DAT  ", "ACR3.DAT", {}},
        {"N1", "RV", 999999, ".ANS", "N1RV999999.ANS", {}},
        {"N1", "RR", 0, ".OUT", "N1RR0.OUT", {}},
        {"N1", "RQ", -4, ".SHO", "N1RQ0.SHO", {}},
        {"AB", "XX", 7, ".INP", "ABXX7.INP", {mtype}},
        {"AB", "ru", 7, ".DAT", "ABru7.DAT", {mtype}},
        {"AB", "RU", 1234567, ".DAT", "ABRU0.DAT",
         {okBox("Subroutine: NTOA", "The result string is too short to accomodate the number.")}},
    };
    for (const auto& c : cases) {
        // The field starts with other text, so any part of it left behind would show in the
        // result.
        FixedText name(100, "old name");
        // Queues one OK for each box the case expects. A case without boxes must run through with
        // no answer at all.
        for (std::size_t i = 0; i < c.boxes.size(); ++i) kit.push(Step::ok());
        // The parts are joined with their trailing blanks cut, so "A  ", CR, 3 and ".DAT  " give
        // ACR3.DAT. An unknown code, lower-case "ru" included, brings a box but is still used. A
        // number below 0 becomes 0 silently; one of seven digits also becomes 0, with a box, while
        // 999999 still fits.
        sv.files.MakeMFN(name, c.network, c.code, c.number, c.suffix);
        EXPECT_EQ(name.trimmed(), c.name);
        expectTranscript(c.boxes);
    }
}

TEST_F(FilesTest, MakePathPutsTheFolderInFront) {
    const std::string title = "Subroutine MakePath";
    const std::string noDir = okBox(title, "Error calling MakePath: No directory name specified.");
    const std::string badDir = okBox(title, "Error calling MakePath: Invalid directory name specified.");
    // The folder must begin and end with a slash or backslash. Without the one at the end the name
    // comes back blank; without the one at the start it is kept unchanged. A name that itself
    // begins with one is left alone, even when the folder is empty.
    struct Case {
        std::string name, folder, result;
        std::vector<std::string> boxes;
    } cases[] = {
        {"X.DAT", "/data/", "/data/X.DAT", {}},
        {"X.DAT", "/data/   ", "/data/X.DAT", {}},
        {"sub/X.DAT", "/data/", "/data/sub/X.DAT", {}},
        {"X.DAT", "\\data\\", "\\data\\X.DAT", {}},
        {"/d/Y.DAT", "/data/", "/d/Y.DAT", {}},
        {"\\d\\Y.DAT", "/data/", "\\d\\Y.DAT", {}},
        {"/d/Y.DAT", "", "/d/Y.DAT", {}},
        {"X.DAT", "/d", "", {noDir}},
        {"X.DAT", "   ", "", {noDir}},
        {"X.DAT", "data/", "X.DAT", {badDir}},
        {"", "/data/", "", {okBox(title, "Error calling MakePath: No file name specified.")}},
    };
    for (const auto& c : cases) {
        FixedText name(100, c.name);
        for (std::size_t i = 0; i < c.boxes.size(); ++i) kit.push(Step::ok());
        sv.files.MakePath(name, c.folder);
        EXPECT_EQ(name.trimmed(), c.result) << c.name << " in " << c.folder;
        // The result must stay a field of the same width, whether it was filled, kept or blanked.
        EXPECT_EQ(name.width(), 100u);
        expectTranscript(c.boxes);
    }
}

TEST_F(FilesTest, MakePathOfANameTooLongForItsFieldAsksTheConcatQuestion) {
    // The field takes 12 characters, while the joined path needs 17: 6 for the folder and 11 for
    // the name. The result is cut to the first 12, and No declines to see the string.
    FixedText name(12, "ABCDEFG.DAT");
    kit.push(Step::no());
    sv.files.MakePath(name, "/data/");
    EXPECT_EQ(name.view(), "/data/ABCDEF");
    expectTranscript({question("Programming error",
                               "Error in subroutine CONCAT:\rThe result string that was passed was too short.\rDo you "
                               "want to see the string?",
                               2, 2)});
}

// ---------------------------------------------------------------- resources

TEST(FileDialogs, AreInTheResourcesAsTheChecksUseThem) {
    using kit::ControlKind;
    const kit::Resources& r = qavoResources();
    struct Expected {
        ControlKind kind;
        int id;
        std::string text;
    };
    // Controls are compared by position, so their order in the resource matters as well as their
    // ids. A failed assertion leaves only this lambda, so the second dialog is still checked when
    // the first one fails.
    auto check = [&](int id, const std::string& caption, const std::vector<Expected>& controls) {
        const kit::DialogResource* d = r.dialog(id);
        // Guards the uses of the pointer below, as the size check further down guards the
        // indexing.
        ASSERT_NE(d, nullptr) << id;
        EXPECT_EQ(d->caption, caption);
        ASSERT_EQ(d->controls.size(), controls.size());
        for (std::size_t i = 0; i < controls.size(); ++i) {
            EXPECT_EQ(d->controls[i].kind, controls[i].kind) << id << " #" << i;
            EXPECT_EQ(d->controls[i].id, controls[i].id) << id << " #" << i;
            EXPECT_EQ(d->controls[i].text, controls[i].text) << id << " #" << i;
        }
        // The section headings must be present although none has an entry, and the text must also
        // parse.
        EXPECT_EQ(d->extra,
                  "[Checks]\r\n[Menus]\r\n[Tabs]\r\n[Ranges]\r\n[Trackbars]\r\n[Grids]\r\n[Colours]\r\n[Lengths]\r\n");
        EXPECT_TRUE(kit::parseExtraData(d->extra));
    };
    // The label for the kind starts empty, as the check fills it in. "could not be found" is the
    // text that is replaced once a file has been found.
    check(dlg::kMissingInput, "Input Error",
          {{ControlKind::Label, dlg::missing_input::kLabel, ""},
           {ControlKind::TextField, dlg::missing_input::kName, ""},
           {ControlKind::Label, dlg::missing_input::kNotFound, "could not be found"},
           {ControlKind::PushButton, dlg::missing_input::kBrowse, "..."},
           {ControlKind::DefaultButton, dlg::missing_input::kOk, "OK"},
           {ControlKind::PushButton, dlg::missing_input::kCancel, "Cancel"}});
    // The note and its lines have id 0, since the check never addresses them. Overwrite is the
    // default button here, whereas the other dialog has OK.
    check(dlg::kOutputCheck, "Output File Check",
          {{ControlKind::Label, dlg::output_check::kProposed, "The proposed output file:"},
           {ControlKind::TextField, dlg::output_check::kName, ""},
           {ControlKind::Label, dlg::output_check::kExists, "already exists. What do you want to do?"},
           {ControlKind::GroupBox, 0, "Note"},
           {ControlKind::Label, 0, "To change the file name, first change the name"},
           {ControlKind::Label, 0, "in the field above and then press the 'Change' button."},
           {ControlKind::PushButton, dlg::output_check::kQuit, "Quit"},
           {ControlKind::PushButton, dlg::output_check::kChange, "Change"},
           {ControlKind::DefaultButton, dlg::output_check::kOverwrite, "Overwrite"},
           {ControlKind::PushButton, dlg::output_check::kOverwriteAll, "Overwrite All"}});
}

}  // namespace
}  // namespace qavo
