// Reading runoff module files (RU_Read): a whole file, its refusals with
// their messages and line numbers, too many items, outflow routes that
// carry given flows, the total of the outflow percentages.

#include <memory>

#include "resources/ids/services_dialogs.h"
#include "runoff_fixture.h"

namespace qavo::moduletest {
namespace {

using kit::Step;

using RunoffReaderTest = RunoffTest;

// Reads prepared module files through RU_Read and checks the record, the routes and rainfile it
// pulls into the network, and the messages on the way. The result tells whether a module was
// added, not whether its file was good: a faulty file still gives 1, with valid at 0 so that the
// user can edit the module. This first test takes a file without faults and follows its values
// into the record, the rainfile and the route records.
TEST_F(RunoffReaderTest, ReadsAWholeFile) {
    const std::string name = input("GOOD.DAT");
    EXPECT_EQ(ru.RU_Read(7, name), 1);
    const RunoffRecord* r = ru.recordFor(7);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->name.trimmed(), "Upper Catchment");
    EXPECT_EQ(r->fileName.trimmed(), name);
    EXPECT_EQ(r->valid, 1);
    EXPECT_EQ(r->changed, 0);
    EXPECT_FLOAT_EQ(r->area, 125.5f);
    EXPECT_FLOAT_EQ(r->MAP, 650.0f);
    ASSERT_GE(r->rainfile, 1);
    EXPECT_EQ(net.rg.RG_GetFileName(r->rainfile).trimmed(), at("RAIN1.RAN"));
    // The value held with the rainfile agrees with the module's own MAP of 650.
    EXPECT_FLOAT_EQ(net.rg.RG_GetCheckMAP(r->rainfile), 650.0f);
    const std::array<float, 11> params = {r->POW,  r->SL, r->ST, r->FT, r->GW, r->ZMIN,
                                          r->ZMAX, r->PI, r->TL, r->GL, r->R};
    // Arrays are compared exactly here, which works because each of these numbers has an exact
    // float form; a value such as 0.1 would need a float comparison.
    const std::array<float, 11> expected = {1.5f, 50.0f, 300.0f, 20.0f, 5.0f, 10.0f, 100.0f, 2.0f, 0.5f, 1.0f, 1.0f};
    EXPECT_EQ(params, expected);
    EXPECT_FLOAT_EQ(r->evaporation[0], 120.0f);
    EXPECT_FLOAT_EQ(r->evaporation[11], 125.0f);
    EXPECT_FLOAT_EQ(r->panFactors[2], 0.9f);
    EXPECT_EQ(r->afforestation.count, 2);
    EXPECT_EQ(r->afforestation.years[1], 1990);
    EXPECT_FLOAT_EQ(r->afforestation.values[1], 3.0f);
    EXPECT_EQ(r->paved.count, 1);
    EXPECT_EQ(r->paved.years[0], 1985);
    EXPECT_FLOAT_EQ(r->paved.values[0], 0.05f);
    EXPECT_EQ(routesOf(*r), std::vector<int>({11, 12}));
    EXPECT_FLOAT_EQ(r->percentages[0], 60.0f);
    EXPECT_FLOAT_EQ(r->percentages[1], 40.0f);
    for (int route : {11, 12}) {
        ASSERT_NE(net.rt.record(route), nullptr);
        EXPECT_EQ(net.rt.record(route)->upCode, ModuleCode::RU);
        EXPECT_EQ(net.rt.record(route)->upNumber, 7);
    }
    // The reader has to close its channel when done, or the next file could not be opened on it.
    EXPECT_FALSE(sv.units.isOpen(40));
    // The rainfile and the two routes each report their own start and "Ready" inside the module's
    // pair, so the last "Ready" belongs to RU_Read itself.
    expectTranscript({
        status("Reading Runoff data"),
        status("Reading Rainfile data"),
        status("Ready"),
        status("Reading Route data"),
        status("Ready"),
        status("Reading Route data"),
        status("Ready"),
        status("Ready"),
    });
}

// Neither carriage returns at the line ends nor values laid out freely may change what is read or
// raise a box.
TEST_F(RunoffReaderTest, LineEndsAndFreeFormat) {
    EXPECT_EQ(ru.RU_Read(7, input("CRLF.DAT")), 1);
    EXPECT_EQ(ru.recordFor(7)->valid, 1);
    EXPECT_EQ(ru.recordFor(7)->name.trimmed(), "Upper Catchment");
    EXPECT_EQ(ru.recordFor(7)->paved.count, 1);

    // Number 7 is taken in the first network and a second read of it would be refused, so the
    // other file gets a network and a Runoff of its own.
    NetworkModel other(sv);
    Runoff ru2(sv, other);
    EXPECT_EQ(ru2.RU_Read(7, input("FREE.DAT")), 1);
    const RunoffRecord* r = ru2.recordFor(7);
    EXPECT_EQ(r->valid, 1);
    EXPECT_EQ(r->name.trimmed(), "Free format");
    EXPECT_FLOAT_EQ(r->TL, 0.5f);
    EXPECT_FLOAT_EQ(r->evaporation[6], 55.0f);
    EXPECT_FLOAT_EQ(r->panFactors[11], 1.0f);
    EXPECT_EQ(routesOf(*r), std::vector<int>({11}));
    EXPECT_FLOAT_EQ(r->percentages[0], 100.0f);
    expectSilent();
}

// Runs one file per kind of fault and compares the boxes in order, then the valid and changed
// marks. RU_Read returns 1 for each of them.
TEST_F(RunoffReaderTest, RefusalsTheirMessagesAndLineNumbers) {
    const std::string finalMessage = "There were errors in the input file.\rEdit the module and check.";
    // The @ is filled in inside the loop, where the full path of the case's file is known.
    auto readError = [](int line) {
        return "Error reading file @\rThe last line read was line " + std::to_string(line);
    };
    struct Message {
        std::string title;
        std::string text;  // after the heading; @ stands for the file name
    };
    // A failure to read ends with the number of the last line read, while a fault in the contents
    // that makes the module invalid ends with the general closing message. Two cases raise a box
    // and stay valid: a number conflict, which also sets changed, and a total above 100 per cent.
    // The total is judged unevenly: 99.8 makes the module invalid, 100.2 does not.
    struct Case {
        std::string file;
        std::vector<Message> messages;
        int valid;
        int changed;
    } cases[] = {
        {"PASS.DAT", {}, 1, 0},
        {"CONFLICT.DAT",
         {{"Module number conflict",
           "There is a conflict between the module number and the module number in the input file.\r"
           "The module has been marked as 'changed'. You will be reminded to save this module!"}},
         1,
         1},
        {"EVAP1.DAT",
         {{"Input File Error", "Error in the input file on line type 3 or line type 4. Edit the module!"},
          {"Input File Error", readError(3)}},
         0,
         0},
        {"SHORT.DAT", {{"Input File Error", readError(3)}}, 0, 0},
        {"LETTERS.DAT", {{"Input File Error", readError(2)}}, 0, 0},
        {"SHORTROUTES.DAT", {{"Input File Error", readError(14)}}, 0, 0},
        {"NORAIN.DAT",
         {{"Input File Error", "A Runoff Module must have a Rainfile"},
          {"Input File Error",
           "The Rainfile (monthly percentages of M.A.P.) for this runoff module was not read.\r"
           "Edit the module and check."},
          {"Input File Error", finalMessage}},
         0,
         0},
        {"AFFOREST11.DAT",
         {{"Input File Error",
           "Too many afforestation area points specified. The maximum is 10\rEdit the module and check."},
          {"Input File Error", finalMessage}},
         0,
         0},
        {"PAVED11.DAT",
         {{"Input File Error", "Too many paved area points specified. The maximum is 10\rEdit the module and check."},
          {"Input File Error", finalMessage}},
         0,
         0},
        {"ROUTES11.DAT",
         {{"Input File Error", "Too many outflow routes specified. The maximum is 10\rEdit the module and check."},
          {"Input File Error", finalMessage}},
         0,
         0},
        {"NOROUTES.DAT", {{"Input File Error", finalMessage}}, 0, 0},
        {"LOST.DAT",
         {{"Input File Error",
           "The total runoff from the module via the routes is 99.800\rRunoff will be lost.\r"
           "Edit the module and check."},
          {"Input File Error", finalMessage}},
         0,
         0},
        {"GAINED.DAT",
         {{"Input File Error",
           "The total runoff from the module via the routes is 100.200\rRunoff will be gained.\r"
           "Edit the module and check."}},
         1,
         0},
    };
    for (const auto& c : cases) {
        // A fresh network per case lets module 7 be read again and keeps routes of one file from
        // affecting the next.
        NetworkModel n(sv);
        Runoff family(sv, n);
        const std::string name = input(c.file);
        // One OK is queued per expected box. The check of scriptDone below then fails if an answer
        // is left over.
        oks(static_cast<int>(c.messages.size()));
        EXPECT_EQ(family.RU_Read(7, name), 1) << c.file;
        const RunoffRecord* r = family.recordFor(7);
        ASSERT_NE(r, nullptr) << c.file;
        EXPECT_EQ(r->valid, c.valid) << c.file;
        EXPECT_EQ(r->changed, c.changed) << c.file;
        std::vector<std::string> expected;
        for (const Message& m : c.messages) {
            std::string text = m.text;
            // Texts without an @ pass through unchanged.
            if (const auto p = text.find('@'); p != std::string::npos) text.replace(p, 1, name);
            expected.push_back(okBox(m.title, heading("Upper Catchment", 7) + text));
        }
        EXPECT_EQ(boxes(), expected) << c.file << "\n" << kit.transcriptText();
        EXPECT_TRUE(kit.scriptDone()) << c.file;
        // The channel must be closed on the error paths too, since the next case reads through it
        // again.
        EXPECT_FALSE(sv.units.isOpen(40)) << c.file;
        // Without this, boxes() would still hold the messages of this case when the next one is
        // compared.
        kit.clearTranscript();
    }
}

// The limit cuts the list but does not spoil the rest of the file. The two answers are for the box
// about the limit and the closing message.
TEST_F(RunoffReaderTest, MoreThanTenItemsKeepTheFirstTen) {
    oks(2);
    ASSERT_EQ(ru.RU_Read(7, input("AFFOREST11.DAT")), 1);
    const RunoffRecord& a = *ru.recordFor(7);
    EXPECT_EQ(a.afforestation.count, 10);
    EXPECT_EQ(a.afforestation.years[0], 1950);
    // Ten points from 1950 to 1959 fill the entries 0 to 9; the count stays at 10 and does not
    // show that the file held more.
    EXPECT_EQ(a.afforestation.years[9], 1959);
    EXPECT_FLOAT_EQ(a.afforestation.values[9], 4.5f);
    // The eleventh values stand on the same lines and are passed over.
    EXPECT_EQ(a.paved.count, 1);
    // The items after the long list are still read from their proper places.
    EXPECT_EQ(routesOf(a), std::vector<int>({11, 12}));
    kit.clearTranscript();

    NetworkModel n(sv);
    Runoff family(sv, n);
    oks(2);
    ASSERT_EQ(family.RU_Read(7, input("ROUTES11.DAT")), 1);
    const RunoffRecord& r = *family.recordFor(7);
    EXPECT_EQ(routesOf(r), std::vector<int>({20, 21, 22, 23, 24, 25, 26, 27, 28, 29}));
    // A route beyond the tenth is not merely left out of the list, it is not created in the
    // network either.
    EXPECT_EQ(n.rt.RT_Exists(30), 0);
    kit.clearTranscript();
}

// Route 11 exists with given flows before the file is read, so the file's first route is refused
// while its second is kept.
TEST_F(RunoffReaderTest, RoutesWithGivenFlowsAreRejected) {
    ASSERT_EQ(net.rt.RT_Read(11, " "), 1);
    ASSERT_EQ(net.rt.setMonthlyFlag(11, 1), 1);
    ASSERT_EQ(net.rt.RT_SetNDN(11, 0, "ZM"), 1);
    kit.clearTranscript();
    const std::string name = input("GOOD.DAT");
    oks(2);
    EXPECT_EQ(ru.RU_Read(7, name), 1);
    const RunoffRecord& r = *ru.recordFor(7);
    EXPECT_EQ(r.valid, 0);
    // Route 12 moves up into the first entry and brings its own 40 per cent along, so no empty
    // entry or foreign share remains.
    EXPECT_EQ(routesOf(r), std::vector<int>({12}));
    EXPECT_FLOAT_EQ(r.percentages[0], 40.0f);
    // The refused route must not point to module 7 as its upper end.
    EXPECT_EQ(net.rt.record(11)->upNumber, -1);
    EXPECT_EQ(net.rt.record(11)->upCode, ModuleCode::None);
    // The remaining share is only 40 per cent, yet no box about lost runoff follows: the rejection
    // already makes the module invalid.
    expectBoxes({
        okBox("Input File Error", heading("Upper Catchment", 7) +
                                      "Outflow route 11 was rejected.\r"
                                      "Runoff Module outflow routes may NOT have defined flows.\r"
                                      "Edit the module and check."),
        okBox("Input File Error",
              heading("Upper Catchment", 7) + "There were errors in the input file.\rEdit the module and check."),
    });
}

TEST_F(RunoffReaderTest, AMissingRainfileCanBeLookedForOrGivenUp) {
    const std::string name = input("NOSUCHRAIN.DAT");
    // The answers are used in the order the windows appear: first the dialog for the missing file
    // is cancelled, then two boxes are confirmed. The dialog is not among the boxes compared
    // below.
    kit.push({Step::push(dlg::kMissingInput, dlg::missing_input::kCancel), Step::ok(), Step::ok()});
    EXPECT_EQ(ru.RU_Read(7, name), 1);
    // Here 0 stands for no rainfile; the module is kept without one, but is not valid.
    EXPECT_EQ(ru.recordFor(7)->rainfile, 0);
    EXPECT_EQ(ru.recordFor(7)->valid, 0);
    expectBoxes({
        okBox("Input File Error", heading("Upper Catchment", 7) +
                                      "The Rainfile (monthly percentages of M.A.P.) for this runoff module was not "
                                      "read.\rEdit the module and check."),
        okBox("Input File Error",
              heading("Upper Catchment", 7) + "There were errors in the input file.\rEdit the module and check."),
    });
}

// A rainfile named relative to the data folder whose whole name does not
// fit the 100 characters a file name is kept in: refused with its limit,
// not cut and then looked for under the cut name.
TEST_F(RunoffReaderTest, ARainfileNameOverItsWidthIsRefusedNotCut) {
    // The length is worked out from the folder so that the whole name is too long on any machine.
    // If the folder part has 40 characters, 61 letters and ".RAN" make a relative name of 65,
    // which would fit by itself, but 105 with the folder.
    const std::string relative = std::string(101 - at("").size(), 'R') + ".RAN";
    std::string text = readPath(fs::path(QAVO_TEST_DATA) / "modules" / "runoff" / "reader" / "NOSUCHRAIN.DAT");
    // The 10 covers the eight characters of NONE.RAN and its two apostrophes. If the text were not
    // in the file, find would give npos and replace would throw, ending the test instead of
    // letting it pass on the wrong input.
    text.replace(text.find("'NONE.RAN'"), 10, "'" + relative + "'");
    const std::string name = writeFile("LONGRAIN.DAT", text);
    // Three boxes and no dialog for a missing file: the name is refused before the file is looked
    // for.
    oks(3);
    EXPECT_EQ(ru.RU_Read(7, name), 1);
    EXPECT_EQ(ru.recordFor(7)->rainfile, 0);
    EXPECT_EQ(ru.recordFor(7)->valid, 0);
    expectBoxes({
        okBox("Input Error", "The file name " + at(relative) + " is too long (at most 100 characters)."),
        okBox("Input File Error", heading("Upper Catchment", 7) +
                                      "The Rainfile (monthly percentages of M.A.P.) for this runoff module was not "
                                      "read.\rEdit the module and check."),
        okBox("Input File Error",
              heading("Upper Catchment", 7) + "There were errors in the input file.\rEdit the module and check."),
    });
}

// The number given to RU_Read wins over the one in the file, so no module 12 turns up. Since the
// record now differs from its file, it is marked as changed and the user will be asked to save it.
TEST_F(RunoffReaderTest, AFileNumberedOtherwiseGivesTheRequestedModule) {
    oks(1);
    EXPECT_EQ(ru.RU_Read(7, input("CONFLICT.DAT")), 1);
    EXPECT_EQ(ru.Find(12), 0);
    EXPECT_EQ(ru.recordFor(7)->changed, 1);
    EXPECT_EQ(ru.RU_IsChanged(7), 1);
    kit.clearTranscript();
}

// Texts in these files stand between apostrophes, as the rainfile name 'NONE.RAN' does, so one
// inside a name could be taken for its end. A valid module shows that the items after the name
// were still read correctly.
TEST_F(RunoffReaderTest, NamesWithApostrophesReadAsOne) {
    EXPECT_EQ(ru.RU_Read(7, input("APOSTROPHE.DAT")), 1);
    EXPECT_EQ(ru.recordFor(7)->name.trimmed(), "O'Brien's Creek");
    EXPECT_EQ(ru.recordFor(7)->valid, 1);
    expectSilent();
}

// In these two cases RU_Read returns 0, because no module is added: the file is missing, or the
// number is in use.
TEST_F(RunoffReaderTest, MissingFilesAndNumbersThatExist) {
    oks(1);
    EXPECT_EQ(ru.RU_Read(7, at("NONE.DAT")), 0);
    EXPECT_EQ(ru.RU_GetCount(), 0);
    // "Ready" is set after a refusal as well, so the status line does not go on claiming that data
    // is being read.
    expectTranscript({
        status("Reading Runoff data"),
        okBox("Input Error", "The Runoff Module (*RU*.DAT) file\r" + at("NONE.DAT") + "\rcould not be found."),
        status("Ready"),
    });
    // An empty file name is not a missing file: it makes a module with default data and leaves its
    // file name blank.
    ASSERT_EQ(ru.RU_Read(7, "", 0), 1);
    EXPECT_TRUE(ru.recordFor(7)->fileName.blank());
    kit.clearTranscript();
    oks(1);
    EXPECT_EQ(ru.RU_Read(7, input("GOOD.DAT")), 0);
    // No status about a rainfile or route appears, so the refusal comes before anything named in
    // the file is brought into the network.
    expectTranscript({
        status("Reading Runoff data"),
        okBox("Input Error",
              "Error in the Runoff Module\rModule number: 7\r"
              "already exists in the Network and can not be added again."),
        status("Ready"),
    });
    // The module that was there first stays, and no second one is counted.
    EXPECT_EQ(ru.RU_GetCount(), 1);
}

}  // namespace
}  // namespace qavo::moduletest
