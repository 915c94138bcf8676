// The irrigation module file: the reader RR_Read with its refusals, the
// writer RR_Write, and the save question.

#include <string>

#include "irrigation_fixture.h"
#include "resources/ids/services_dialogs.h"

namespace qavo {
namespace {

using namespace irrigationtest;

TEST_F(IrrigationTest, GoldenFileReadsAndWritesBackByteForByte) {
    fixture("RAIN.RAN");
    // The copy gets another name than the standard one, so that RR_Write below creates ABCRR5.DAT
    // as a new file and the comparison is between its output and the untouched original.
    fs::copy_file(dataDir() / "ABCRR5.DAT", dir / "golden.dat");

    ASSERT_EQ(rr.RR_Read(5, at("golden.dat")), 1);
    // The status lines nest: the rainfile and the two routes are read inside the module's own
    // read, each closing with its own ready line, and the last ready line belongs to the module.
    expectTranscript({kReading, kReadingRainfile, kReady, kReadingRoute, kReady, kReadingRoute, kReady, kReady});

    const IrrigationRecord& r = rec(5);
    EXPECT_EQ(r.valid, 1);
    EXPECT_EQ(r.changed, 0);
    EXPECT_EQ(r.name.trimmed(), "Vaal Irrigation");
    EXPECT_EQ(r.fileName.trimmed(), at("golden.dat"));
    EXPECT_FLOAT_EQ(r.MAP, 650.0f);
    // Position 0 stands for no rainfile, so the test stops here instead of asking for the file
    // name and check M.A.P. of a rainfile that was not loaded.
    ASSERT_GE(r.rainfile, 1);
    EXPECT_EQ(net.rg.RG_GetFileName(r.rainfile).trimmed(), at("RAIN.RAN"));
    EXPECT_FLOAT_EQ(net.rg.RG_GetCheckMAP(r.rainfile), 650.0f);
    ASSERT_EQ(r.pairCount, 3);
    EXPECT_EQ(r.pairs[0].year, 1990);
    EXPECT_EQ(r.pairs[1].year, 1995);
    EXPECT_EQ(r.pairs[2].year, 2005);
    EXPECT_FLOAT_EQ(r.pairs[1].value, 12.5f);
    EXPECT_FLOAT_EQ(r.pIndex[3], 0.8f);
    EXPECT_FLOAT_EQ(r.evaporation[2], 180.25f);
    EXPECT_FLOAT_EQ(r.panFactors[2], 0.85f);
    EXPECT_FLOAT_EQ(r.maxAllocation, 900.0f);
    EXPECT_FLOAT_EQ(r.effRainFactors[4], 0.8f);
    EXPECT_EQ(r.abstractionRoute, 3);
    EXPECT_EQ(r.returnRoute, 4);
    EXPECT_FLOAT_EQ(r.returnPercent, 25.0f);

    // The module is the downstream end of its abstraction route and the
    // upstream end of its return flow route.
    EXPECT_EQ(routeRec(3).dnCode, ModuleCode::RR);
    EXPECT_EQ(routeRec(3).dnNumber, 5);
    EXPECT_EQ(routeRec(3).irrigation, 1);
    EXPECT_EQ(routeRec(4).upCode, ModuleCode::RR);
    EXPECT_EQ(routeRec(4).upNumber, 5);

    ASSERT_EQ(rr.RR_Write(5), 1);
    // This covers the write alone, which shows nothing; the lines of the read were already taken
    // by the check above.
    expectTranscript({});
    EXPECT_EQ(readFile("ABCRR5.DAT"), readPath(dataDir() / "ABCRR5.DAT"));
    // Writing also moves the record over to the standard name. That matters for the next line,
    // because a module whose file has another name counts as changed.
    EXPECT_EQ(rec(5).fileName.trimmed(), at("ABCRR5.DAT"));
    EXPECT_EQ(rr.RR_IsChanged(5), 0);
}

}  // namespace
}  // namespace qavo

namespace qavo {
namespace {

using namespace irrigationtest;

// Gives the tests a data folder that already holds RAIN.RAN, the rainfile a default ModuleFile
// refers to. Without it a plain read would end in the search for a missing rainfile. Tests then
// alter single fields of a ModuleFile and read the result as module 5.
class IrrigationFileTest : public IrrigationTest {
protected:
    IrrigationFileTest() { rainfile("RAIN.RAN", 8.0f); }

    // Reads module 5 from a file of that content; the boxes it showed.
    std::vector<std::string> readModule(const ModuleFile& file, const std::vector<std::string>& answers = {}) {
        writeFile("m5.dat", file.text());
        // The answers must be waiting before the read starts, since the boxes come up inside
        // RR_Read.
        script(answers);
        // RR_Read returns 1 even when the content is faulty; such faults show in the boxes and in
        // valid being 0. EXPECT is used because the ASSERT macros of GoogleTest work only in
        // functions that return void.
        EXPECT_EQ(rr.RR_Read(5, at("m5.dat")), 1);
        return boxes();
    }
    std::string name() const { return at("m5.dat"); }
    // Deletes a module read from another name than the standard one: the
    // save question is declined.
    void forget(int module) {
        // The answer is queued ahead of the call that asks for it. Clearing the transcript
        // afterwards keeps the question out of the boxes that the next read returns.
        kit.push(kit::Step::no());
        ASSERT_EQ(rr.RR_Delete(module), 1);
        kit.clearTranscript();
    }
};

TEST_F(IrrigationFileTest, NoPairsWriteTwoEmptyLinesAndReadBack) {
    ModuleFile file;
    file.count = "   0";
    file.years = "";
    file.areas = "";
    EXPECT_EQ(readModule(file), std::vector<std::string>{});
    EXPECT_EQ(rec(5).pairCount, 0);
    EXPECT_FLOAT_EQ(rec(5).pIndex[0], 0.5f);
    ASSERT_EQ(rr.RR_Write(5), 1);
    const std::string written = readFile("ABCRR5.DAT");
    // Traced through the text: the count line "   0", then the empty year line and the empty area
    // line, then the P-Index line starting with 0.50. The two empty lines must stay, because the
    // reader takes a year and an area line even for a count of 0.
    EXPECT_NE(written.find("\n   0\n\n\n   0.50 "), std::string::npos) << written;

    // The module has to go before number 5 can be read again, as a number already in the network
    // is refused. No answer is queued here: the write has just left the module unchanged under its
    // standard name.
    ASSERT_EQ(rr.RR_Delete(5), 1);
    kit.clearTranscript();
    ASSERT_EQ(rr.RR_Read(5, ""), 1);
    EXPECT_EQ(boxes(), std::vector<std::string>{});
    const IrrigationRecord& r = rec(5);
    EXPECT_EQ(r.valid, 1);
    EXPECT_EQ(r.pairCount, 0);
    EXPECT_FLOAT_EQ(r.pIndex[11], 0.5f);
    EXPECT_FLOAT_EQ(r.evaporation[0], 150.0f);
    EXPECT_FLOAT_EQ(r.maxAllocation, 900.0f);
    EXPECT_EQ(r.abstractionRoute, 3);
    EXPECT_EQ(r.returnRoute, 4);
}

// A module named with apostrophes whose rainfile lies in a sub-folder of the
// data folder, named in mixed case with an apostrophe: saved, the module file
// holds the name with its apostrophes doubled and the rainfile as the part
// after the data folder in capitals; read back, that name finds the file (the
// case of each part of a name does not count) and the module writes the same
// bytes again.
TEST_F(IrrigationFileTest, ApostrophesAndAMixedCaseRainfileFolderSurviveASave) {
    fs::create_directory(dir / "Rain Data");
    rainfile("Rain Data/Wet'Year.Ran", 8.0f);
    ModuleFile file;
    file.name = "O''Hara''s Farm";
    file.rainfile = "Rain Data/Wet''Year.Ran";
    EXPECT_EQ(readModule(file), std::vector<std::string>{});
    ASSERT_EQ(rec(5).valid, 1);
    EXPECT_EQ(rec(5).name.trimmed(), "O'Hara's Farm");
    // Straight after the read the name keeps the case written in the module file; the capitals
    // appear only through the save.
    EXPECT_EQ(net.rg.RG_GetFileName(rec(5).rainfile).trimmed(), at("Rain Data/Wet'Year.Ran"));
    ASSERT_EQ(rr.RR_Save(5, 0), 1);  // read from another name: saved under the standard one
    const std::string written = readFile("ABCRR5.DAT");
    EXPECT_EQ(written.substr(0, written.find('\n', written.find('\n') + 1) + 1),
              "5 'O''Hara''s Farm'\n   650. 'RAIN DATA/WET''YEAR.RAN'\n");

    // A second network and family start without modules or rainfiles. In the first one number 5
    // would be refused, and the rainfile is already loaded there, so the name in capitals would
    // not have to be found on disk.
    NetworkModel n(sv);
    Irrigation family(sv, n);
    ASSERT_EQ(family.RR_Read(5, ""), 1);
    EXPECT_EQ(boxes(), std::vector<std::string>{});
    const IrrigationRecord& back = *family.recordFor(5);
    EXPECT_EQ(back.valid, 1);
    EXPECT_EQ(back.name.trimmed(), "O'Hara's Farm");
    ASSERT_GE(back.rainfile, 1);
    EXPECT_EQ(n.rg.RG_GetFileName(back.rainfile).trimmed(), at("RAIN DATA/WET'YEAR.RAN"));
    EXPECT_EQ(back.abstractionRoute, 3);
    EXPECT_EQ(back.returnRoute, 4);
    // Removing the first file makes sure that the bytes compared below come from the second write
    // and are not left over.
    fs::remove(at("ABCRR5.DAT"));
    ASSERT_EQ(family.RR_Write(5), 1);
    EXPECT_EQ(readFile("ABCRR5.DAT"), written);
}

// These two refusals return 0 and add no module, unlike errors inside a file, which return 1 and
// leave an invalid module behind. The ready line is still shown after either refusal.
TEST_F(IrrigationFileTest, MissingFileAndExistingNumberAreRefused) {
    script({okBox("", "")});
    EXPECT_EQ(rr.RR_Read(5, at("none.dat")), 0);
    expectTranscript({
        kReading,
        // The missing module file is reported as of kind 3, whatever the family.
        okBox("Input Error", "The Irrigation Module (*RR*.DAT) file\r" + at("none.dat") + "\rcould not be found."),
        kReady,
    });
    EXPECT_EQ(rr.RR_GetCount(), 0);

    writeFile("m5.dat", ModuleFile{}.text());
    ASSERT_EQ(rr.RR_Read(5, at("m5.dat")), 1);
    kit.clearTranscript();
    script({okBox("", "")});
    EXPECT_EQ(rr.RR_Read(5, at("m5.dat")), 0);
    expectTranscript({
        kReading,
        okBox("Input Error",
              "Error in Irrigation Module\rModule number: 5\ralready exists in the Network and can not be added "
              "again."),
        kReady,
    });
    EXPECT_EQ(rr.RR_GetCount(), 1);
}

TEST_F(IrrigationFileTest, ReadFlagMakesAnEmptyModule) {
    // The third argument 0 leaves out the file: no rainfile or route is read, and the record keeps
    // its defaults, such as pan factors of 1 and valid 0. The result is still 1.
    EXPECT_EQ(rr.RR_Read(8, "", 0), 1);
    expectTranscript({kReading, kReady});
    const IrrigationRecord& r = rec(8);
    EXPECT_TRUE(r.fileName.blank());
    EXPECT_EQ(r.valid, 0);
    EXPECT_EQ(r.pairCount, 0);
    EXPECT_FLOAT_EQ(r.panFactors[5], 1.0f);
    EXPECT_EQ(rr.RR_IsChanged(8), 1);  // no file yet
}

TEST_F(IrrigationFileTest, ReadErrorsNameTheLastLineRead) {
    struct Case {
        const char* what;
        ModuleFile file;
        int lines;
    };
    ModuleFile letters;
    letters.evaporation = "150 150 150 abc 150 150 150 150 150 150 150 150";
    ModuleFile shortFile;
    shortFile.returnLine = "";
    shortFile.abstraction = "";
    ModuleFile badCount;
    badCount.count = "two";
    const Case cases[] = {
        {"letters among the evaporation", letters, 6},
        {"the file ends before the routes", shortFile, 9},
        {"a pair count that is no number", badCount, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto shown = readModule(c.file, {okBox("", "")});
        // A read error ends the reading with this single box. The closing message about errors in
        // the input file, which follows refused values in other tests, does not appear.
        EXPECT_EQ(shown, std::vector<std::string>{okBox(
                             "Input File Error", heading("Vaal Irrigation", 5) + "Error reading file " + name() +
                                                     "\rThe last line read was line " + std::to_string(c.lines))});
        EXPECT_EQ(rec(5).valid, 0);
        // The invalid module stays in the network after the error, so it must be deleted before
        // the next case can read number 5.
        forget(5);
    }
}

TEST_F(IrrigationFileTest, NumberConflictMarksTheModuleChanged) {
    ModuleFile file;
    // The file says 7 while the caller asks for 5. The caller's number wins, and the conflict
    // makes the module changed but not invalid, so no closing message follows.
    file.number = 7;
    const std::vector<std::string> expected{okBox(
        "Module number conflict",
        heading("Vaal Irrigation", 5) +
            "There is a conflict between the module number and the module number in the input file.\rThe module "
            "has been marked as 'changed'. You will be reminded to save this module!")};
    EXPECT_EQ(readModule(file, expected), expected);
    EXPECT_EQ(rec(5).number, 5);
    EXPECT_EQ(rec(5).changed, 1);
    EXPECT_EQ(rec(5).valid, 1);
}

TEST_F(IrrigationFileTest, RainfileRefusals) {
    const std::string closing = "There were errors in the input file.\rEdit the module and check.";
    // A blank name: M.A.P. is not taken.
    ModuleFile noName;
    noName.rainfile = " ";
    std::vector<std::string> expected{
        okBox("Input File Error", heading("Vaal Irrigation", 5) + "An Irrigation Module must have a Rainfile"),
        okBox("Input File Error", heading("Vaal Irrigation", 5) + closing),
    };
    EXPECT_EQ(readModule(noName, expected), expected);
    EXPECT_EQ(rec(5).valid, 0);
    // The file does give 650, but a module without a rainfile name keeps the default 0. In the
    // second half of the test a name is present and 650 is kept although the rainfile could not be
    // loaded.
    EXPECT_EQ(rec(5).MAP, 0.0f);
    EXPECT_EQ(rec(5).rainfile, 0);
    forget(5);

    // A rainfile that is not there, and the user cancels the search.
    ModuleFile missing;
    missing.rainfile = "GONE.RAN";
    writeFile("m5.dat", missing.text());
    // The search dialog comes up before the two message boxes, so its step is queued first.
    kit.push(kit::Step::push(dlg::kMissingInput, dlg::missing_input::kCancel));
    script({okBox("", ""), okBox("", "")});
    EXPECT_EQ(rr.RR_Read(5, at("m5.dat")), 1);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into further macro arguments.
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           okBox("Input File Error",
                                 heading("Vaal Irrigation", 5) +
                                     "The Rainfile (monthly percentages of M.A.P.) for this Irrigation Module was not "
                                     "read\rEdit the module and check."),
                           okBox("Input File Error", heading("Vaal Irrigation", 5) + closing),
                       }));
    EXPECT_EQ(rec(5).valid, 0);
    EXPECT_FLOAT_EQ(rec(5).MAP, 650.0f);
    EXPECT_EQ(rec(5).rainfile, 0);
}

TEST_F(IrrigationFileTest, ASharedRainfileIsAskedOnlyBeyondTenMillimetres) {
    writeFile("m5.dat", ModuleFile{}.text());  // M.A.P. 650 sets the rainfile's check M.A.P.
    ASSERT_EQ(rr.RR_Read(5, at("m5.dat")), 1);
    ASSERT_FLOAT_EQ(net.rg.RG_GetCheckMAP(rec(5).rainfile), 650.0f);

    // 655 lies 5 mm from the check value 650, so module 6 shares the rainfile without a question.
    // Module 7 with 670 is 20 mm away and is asked about. The routes 13, 14, 23 and 24 keep the
    // three modules from competing for routes 3 and 4.
    ModuleFile near;
    near.number = 6;
    near.map = "655.";
    near.abstraction = "13";
    near.returnLine = "14 25.00";
    writeFile("m6.dat", near.text());
    kit.clearTranscript();
    ASSERT_EQ(rr.RR_Read(6, at("m6.dat")), 1);
    EXPECT_EQ(boxes(), std::vector<std::string>{});
    EXPECT_FLOAT_EQ(net.rg.RG_GetCheckMAP(rec(6).rainfile), 650.0f);

    ModuleFile far = near;
    far.number = 7;
    far.map = "670.";
    far.abstraction = "23";
    far.returnLine = "24 25.00";
    writeFile("m7.dat", far.text());
    // Answering no keeps the check value at 650 for the shared rainfile, and module 7 is still
    // valid. The No button is also the preset one, as the check for default=2 shows.
    kit.push(kit::Step::no());
    ASSERT_EQ(rr.RR_Read(7, at("m7.dat")), 1);
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("icon=question buttons=yesno default=2"), std::string::npos) << shown[0];
    EXPECT_FLOAT_EQ(net.rg.RG_GetCheckMAP(rec(7).rainfile), 650.0f);
    EXPECT_EQ(rec(7).valid, 1);
}

TEST_F(IrrigationFileTest, TooManyPairsKeepTheFirstTen) {
    ModuleFile file;
    file.count = "12";
    file.years = " 1990 1991 1992 1993 1994 1995 1996 1997 1998 1999 2000 2001";
    file.areas = " 1 2 3 4 5 6 7 8 9 10 11 12";
    const std::vector<std::string> expected{
        okBox("Input File Error",
              heading("Vaal Irrigation", 5) +
                  "Too many irrigation area growth points specified. The maximum is 10\rEdit the module and check."),
        okBox("Input File Error",
              heading("Vaal Irrigation", 5) + "There were errors in the input file.\rEdit the module and check."),
    };
    EXPECT_EQ(readModule(file, expected), expected);
    const IrrigationRecord& r = rec(5);
    // Too many points make the module invalid, yet reading goes on to the routes. Of the twelve
    // points the first ten stay, so index 9 holds year 1999 with value 10, and 2000 and 2001 are
    // dropped.
    EXPECT_EQ(r.valid, 0);
    ASSERT_EQ(r.pairCount, 10);
    EXPECT_EQ(r.pairs[9].year, 1999);
    EXPECT_FLOAT_EQ(r.pairs[9].value, 10.0f);
    EXPECT_FLOAT_EQ(r.pIndex[0], 0.5f);  // the next line is read as the P-Index
    EXPECT_EQ(r.abstractionRoute, 3);
}

TEST_F(IrrigationFileTest, ReturnFlowPercentages) {
    struct Case {
        const char* percent;
        float stored;
        int valid;
        const char* first;  // the message's first line, or none
        const char* shown;
    };
    // Values a hair outside 0 to 100 are pulled to the limit and accepted: 100.0005 and 100.001
    // become 100, and -0.0005 becomes 0. Values further out, such as 101 or -5.5, stay in the
    // record as read and make the module invalid.
    const Case cases[] = {
        {"100.0005", 100.0f, 1, nullptr, nullptr},
        {"-0.0005", 0.0f, 1, nullptr, nullptr},
        {"100.001", 100.0f, 1, nullptr, nullptr},
        {"101", 101.0f, 0, "The return flow percentage may only be between", "101.000"},
        {"-5.5", -5.5f, 0, "The return flow percentage may only be between", "-5.500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        ModuleFile file;
        file.returnLine = std::string("4 ") + c.percent;
        std::vector<std::string> expected;
        if (c.first != nullptr) {
            expected = {
                okBox("Input Error", heading("Vaal Irrigation", 5) + c.first +
                                         "\r0.00 and 100.00 percent.\rThe file specified " + c.shown + " percent."),
                okBox("Input File Error", heading("Vaal Irrigation", 5) +
                                              "There were errors in the input file.\rEdit the module and check."),
            };
        }
        EXPECT_EQ(readModule(file, expected), expected);
        // EXPECT_FLOAT_EQ allows four float steps, about 0.00003 near 100, so an unadjusted
        // 100.0005 would fail here.
        EXPECT_FLOAT_EQ(rec(5).returnPercent, c.stored);
        EXPECT_EQ(rec(5).valid, c.valid);
        EXPECT_EQ(rec(5).returnRoute, 4);
        // Deleting the module also frees its routes, which lets the next case take route 4 again
        // without a refusal.
        forget(5);
    }
}

TEST_F(IrrigationFileTest, RoutesWithDefinedFlowsAreRefused) {
    // Route 3 carries defined flows from a file; route 4 monthly defined
    // abstractions.
    flowsFile("FLOWS.DAT", 2.0f);
    route(3, at("FLOWS.DAT"));
    upstream(3, "ZM", 0);
    route(4);
    downstream(4, "CR", 9);
    std::array<float, 12> months{};
    months.fill(1.0f);
    // The flows and demands have to be on the routes before the module is read, because the check
    // is made when the module tries to connect to them.
    ASSERT_EQ(net.rt.RT_SetDemands(4, months), 1);
    kit.clearTranscript();

    const std::string closing = "There were errors in the input file.\rEdit the module and check.";
    const std::vector<std::string> expected{
        okBox("Input Error", heading("Vaal Irrigation", 5) +
                                 "Invalid route specified. The abstraction route for this module has defined\rmonthly "
                                 "flows or defined flows from a file.\rThis is not allowed."),
        okBox("Input Error", heading("Vaal Irrigation", 5) +
                                 "Invalid route specified. The return flow route for this module has defined\rmonthly "
                                 "flows or defined flows from a file.\rThis is not allowed."),
        okBox("Input File Error", heading("Vaal Irrigation", 5) + closing),
    };
    // Both routes are tried: a refused abstraction route does not keep the return flow route from
    // being checked. The closing message comes once, after both refusals.
    EXPECT_EQ(readModule(ModuleFile{}, expected), expected);
    EXPECT_EQ(rec(5).abstractionRoute, 0);
    EXPECT_EQ(rec(5).returnRoute, 0);
    EXPECT_EQ(rec(5).valid, 0);
    // The refusal leaves no half-made link: the record names no route, and neither route names
    // module 5 at its end.
    EXPECT_EQ(routeRec(3).dnNumber, -1);
    EXPECT_EQ(routeRec(4).upNumber, -1);
    forget(5);

    // Only the return flow route is refused: the abstraction route stays.
    ModuleFile file;
    file.abstraction = "8";
    // Route 4 still has its demands after the module was deleted, so it is refused again. The two
    // boxes are that refusal and the closing message.
    EXPECT_EQ(readModule(file, {okBox("", ""), okBox("", "")}).size(), 2u);
    EXPECT_EQ(rec(5).abstractionRoute, 8);
    EXPECT_EQ(rec(5).returnRoute, 0);
    EXPECT_EQ(routeRec(8).dnCode, ModuleCode::RR);
}

TEST_F(IrrigationFileTest, AnAbstractionRouteTakenByAnotherModuleIsDropped) {
    route(3);
    upstream(3, "CR", 2);
    // Module 9 already holds the downstream end of route 3, which is the end module 5 needs for
    // its abstraction.
    downstream(3, "RR", 9);
    kit.clearTranscript();
    script({okBox("", ""), okBox("", "")});
    writeFile("m5.dat", ModuleFile{}.text());
    ASSERT_EQ(rr.RR_Read(5, at("m5.dat")), 1);
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 2u);  // the route's own refusal, then the closing message
    EXPECT_EQ(shown[1], okBox("Input File Error", heading("Vaal Irrigation", 5) +
                                                      "There were errors in the input file.\rEdit the module and check."));
    EXPECT_EQ(rec(5).abstractionRoute, 0);
    // The earlier connection survives the refusal; the newcomer does not take the route over.
    EXPECT_EQ(routeRec(3).dnNumber, 9);
}

TEST_F(IrrigationFileTest, NoAbstractionRouteMakesTheModuleInvalid) {
    ModuleFile file;
    // Number 0 means no route. It brings up no message of its own, just the closing one, and the
    // return flow route is still connected.
    file.abstraction = "0";
    const std::vector<std::string> expected{okBox(
        "Input File Error", heading("Vaal Irrigation", 5) +
                                "There were errors in the input file.\rEdit the module and check.")};
    EXPECT_EQ(readModule(file, expected), expected);
    EXPECT_EQ(rec(5).abstractionRoute, 0);
    EXPECT_EQ(rec(5).valid, 0);
    EXPECT_EQ(rec(5).returnRoute, 4);
}

TEST_F(IrrigationFileTest, SaveAsksWithTheIrrigationQuestions) {
    writeFile("m5.dat", ModuleFile{}.text());
    ASSERT_EQ(rr.RR_Read(5, at("m5.dat")), 1);
    kit.clearTranscript();
    // Read from another name than the standard one: it must be saved.
    ASSERT_EQ(rr.RR_IsChanged(5), 1);
    const std::string changed = ask("Save?", heading("Vaal Irrigation", 5) +
                                                 "This Irrigation Module was changed - do you want to save it?", 2);
    // The result 1 does not prove that a file was written: here the question came up, RR_Save
    // returned 1, and no file exists afterwards. The module therefore still needs saving, which
    // the next call relies on.
    expectBoxes({changed}, [&] { EXPECT_EQ(rr.RR_Save(5, 1), 1); });
    EXPECT_FALSE(fs::exists(at("ABCRR5.DAT")));

    ASSERT_EQ(rr.RR_Save(5, 0), 1);  // still another name: written without a question
    expectTranscript({});
    EXPECT_TRUE(fs::exists(at("ABCRR5.DAT")));
    EXPECT_EQ(rr.RR_IsChanged(5), 0);
    // With 0 as second argument an unchanged module is neither asked about nor written, and the
    // result is 0.
    EXPECT_EQ(rr.RR_Save(5, 0), 0);

    // A node-changed mark of a route makes the module changed; the save clears it.
    ASSERT_EQ(net.rt.setNodeChanged(4, 0), 1);
    EXPECT_EQ(rr.RR_IsChanged(5), 1);
    // The mark on route 4 alone is enough for the same wording as the first question, although
    // nothing in the module's own data was altered.
    const std::string unchanged = ask(
        "Save?", heading("Vaal Irrigation", 5) + "This Irrigation Module was changed - do you want to save it?", 2);
    expectBoxes({unchanged}, [&] { EXPECT_EQ(rr.RR_Save(5, 1), 1); });
    EXPECT_EQ(net.rt.RT_FNChanged(4, 0), 0);
    // With the mark gone the module counts as unchanged, so the question takes its other wording
    // instead of being left out.
    const std::string anyway =
        ask("Save?",
            heading("Vaal Irrigation", 5) + "This Irrigation Module was not changed - do you want to save it anyway?",
            2);
    expectBoxes({anyway}, [&] { EXPECT_EQ(rr.RR_Save(5, 1), 1); });
}

TEST_F(IrrigationFileTest, TooWideAValueIsNotWritten) {
    writeFile("m5.dat", ModuleFile{}.text());
    ASSERT_EQ(rr.RR_Read(5, at("m5.dat")), 1);
    // The value is set directly in the record, because the limit tested belongs to the column
    // width of the file. Index 1 is reported as Nov, so the twelve monthly values run from October
    // to September.
    rec(5).evaporation[1] = 123456.0f;
    kit.clearTranscript();
    script({okBox("", "")});
    EXPECT_EQ(rr.RR_Write(5), 0);
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("evaporation of Nov"), std::string::npos) << shown[0];
    // The refused write leaves no partial file under the standard name.
    EXPECT_FALSE(fs::exists(at("ABCRR5.DAT")));
}

}  // namespace
}  // namespace qavo
