// The channel module file: the golden file read, written back and printed
// byte for byte, the reader's refusals with their messages, the writer's
// evaporation repair and the save questions.

#include "channel_fixture.h"
#include "resources/ids/services_dialogs.h"

namespace qavo {
namespace {

using namespace channeltest;

// Golden files are copied into a scratch data folder, read through the channel family, written
// back and compared as bytes, while each status line, dialog and message box is checked against a
// recorded transcript. Answers to dialogs and boxes have to be queued before the call that raises
// them. Later tests build a small module text and replace single lines of it, so that each damaged
// input leads to one known refusal. A read can return 1 and still leave an invalid record, so the
// return value, the record's valid flag and the transcript are checked separately.
const std::string kRoute = kReadingRoute;

// Every occurrence of the data folder replaced by <DATA>/.
std::string withoutFolder(std::string text, const std::string& folder) {
    // The search resumes where the replacement was put, so several paths in one text are all
    // rewritten. The replacement brings its own slash: a folder passed without its trailing
    // separator would leave two slashes in a row.
    for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at)) {
        text.replace(at, folder.size(), "<DATA>/");
    }
    return text;
}

// Adds two helpers to the shared channel fixture. copyGolden overwrites files already present, so
// a test can restore a golden file; routeRead appends the pair of status lines that reading one
// route leaves in the transcript.
class ChannelFileTest : public ChannelTest {
protected:
    void copyGolden(std::initializer_list<std::string_view> names) {
        for (std::string_view n : names) {
            fs::copy_file(dataDir() / "golden" / std::string(n), dir / std::string(n),
                          fs::copy_options::overwrite_existing);
        }
    }
    // The statuses of one route read.
    static void routeRead(std::vector<std::string>& lines) {
        lines.push_back(kRoute);
        lines.push_back(kReady);
    }
};

TEST_F(ChannelFileTest, GoldenModuleFileIsReadWrittenBackAndPrinted) {
    copyGolden({"ABCCR12.DAT", "INFLOW.FLO", "DEMAND.FLO", "RAIN1.RAN"});
    EXPECT_EQ(cr.CR_Read(12, ""), 1);
    std::vector<std::string> expected{kReading};
    // Five route reads are the two inflow routes plus the three outflow routes checked below. The
    // rainfile is read after all of them; of the two closing Ready lines one ends the rainfile and
    // the other the module.
    for (int k = 0; k < 5; ++k) routeRead(expected);
    expected.insert(expected.end(), {kReadingRainfile, kReady, kReady});
    expectTranscript(expected);

    const ChannelRecord& r = rec(12);
    EXPECT_EQ(r.fileName.trimmed(), at("ABCCR12.DAT"));
    EXPECT_EQ(r.name.trimmed(), "O'Neil Reach");
    EXPECT_EQ(r.valid, 1);
    EXPECT_EQ(r.changed, 0);
    EXPECT_EQ(r.rainfileFlag, 1);
    EXPECT_FLOAT_EQ(r.MAP, 650.0f);
    EXPECT_FLOAT_EQ(r.bedLoss, 0.5f);
    EXPECT_FLOAT_EQ(r.wetlandStorage, 2.0f);
    EXPECT_FLOAT_EQ(r.wetlandArea, 4.0f);
    EXPECT_FLOAT_EQ(r.recharge, 0.5f);
    EXPECT_FLOAT_EQ(r.evaporation[0], 130.0f);
    EXPECT_FLOAT_EQ(r.evaporation[11], 140.0f);
    EXPECT_FLOAT_EQ(r.panFactors[2], 0.85f);
    EXPECT_EQ(r.primary, 4);
    EXPECT_EQ(r.inCount, 2);
    // The route arrays have five fixed slots filled from the front. Slots past the count hold 0,
    // so inCount 2 goes with {1, 5, 0, 0, 0}.
    EXPECT_EQ(r.inflows, (std::array<int, 5>{1, 5, 0, 0, 0}));
    EXPECT_EQ(r.outCount, 3);
    EXPECT_EQ(r.outflows, (std::array<int, 5>{2, 3, 4, 0, 0}));
    ASSERT_GE(r.rainfile, 1);
    EXPECT_EQ(net.rg.RG_GetFileName(r.rainfile).trimmed(), at("RAIN1.RAN"));
    EXPECT_FLOAT_EQ(net.rg.RG_GetCheckMAP(r.rainfile), 650.0f);
    // Reading also links the routes to the module: CR12 stands as the NDN of inflow routes 1 and 5
    // and as the NUP of outflow route 2.
    EXPECT_EQ(net.rt.RT_GetNDNString(1).trimmed(), "CR12");
    EXPECT_EQ(net.rt.RT_GetNDNString(5).trimmed(), "CR12");
    EXPECT_EQ(net.rt.RT_GetNUPString(2).trimmed(), "CR12");
    EXPECT_EQ(net.rt.RT_GetFileName(1).trimmed(), at("INFLOW.FLO"));
    EXPECT_EQ(net.rt.RT_HasDefFlows(2), 3);
    EXPECT_FLOAT_EQ(net.rt.RT_GetValue(2, 13, 2), 2.5f);
    EXPECT_EQ(cr.CR_IsChanged(12), 0);

    // Written back: the same bytes.
    fs::remove(at("ABCCR12.DAT"));
    // The old file was removed first because writing over an existing one brings up the output
    // check. With it gone the write is silent, which the empty transcript confirms.
    EXPECT_EQ(cr.CR_Write(12), 1);
    expectTranscript({});
    EXPECT_EQ(readFile("ABCCR12.DAT"), readPath(dataDir() / "golden" / "ABCCR12.DAT"));

    // Printed with a module without wetlands, whose evaporation is not shown.
    ASSERT_EQ(cr.CR_Read(13, "", 0), 1);
    rec(13).name.assign("Dry Reach");
    rec(13).evaporation.fill(55.0f);
    // The dialog answer is queued before CR_PrintAll, which opens the print dialog itself. The
    // transcript is cleared after the setup so that only the printing is compared.
    kit.push(kit::Step::printDialog(true));
    kit.clearTranscript();
    EXPECT_EQ(cr.CR_PrintAll(), 1);
    expectTranscript({"print-dialog -> ok", "print " + quote(at("QAVO2000.prt")) + " width=80"});
    // The data folder differs from machine to machine and appears in the printed text, so it is
    // replaced by a fixed mark before the comparison with the golden print.
    EXPECT_EQ(withoutFolder(readFile("QAVO2000.prt"), folder()), readPath(dataDir() / "golden" / "QAVO2000.prt"));
    EXPECT_EQ(sv.sg.flags().overwriteAll, 0);
}

TEST_F(ChannelFileTest, ModuleWithoutRainfileIsWrittenWithMapZero) {
    ASSERT_EQ(cr.CR_Read(3, "", 0), 1);
    ChannelRecord& r = rec(3);
    r.name.assign("Plain");
    r.MAP = 400.0f;  // no rainfile: written as 0 and a blank name
    r.evaporation.fill(0.5f);
    // Route 12 is not among the outflow routes, for there are none. The writer puts the number out
    // unchecked; it is the reader that rejects a primary route missing from the outflow routes.
    r.primary = 12;
    kit.clearTranscript();
    // Without a rainfile the evaporation still gets the wetland repair, as
    // the M.A.P. is set.
    expectBoxes({okBox("Data change during save",
                       heading("Plain", 3) + "There were 12 unlikely evaporation values in this module.\r"
                                             "They were set to (equally unlikely) 1.01.")},
                [&] { EXPECT_EQ(cr.CR_Write(3), 1); });
    EXPECT_EQ(r.fileName.trimmed(), at("ABCCR3.DAT"));
    EXPECT_FLOAT_EQ(r.evaporation[7], 1.01f);
    std::string evap, pans;
    for (int k = 0; k < 12; ++k) {
        evap += "   1.01 ";
        pans += " 1.0000 ";
    }
    // The lines are number and name, M.A.P. and rainfile, the four bed and wetland values,
    // evaporation, pan factors, primary route, inflow count and outflow count. The pan factors
    // were never set here, so 1.0000 is what a newly created record holds.
    EXPECT_EQ(readFile("ABCCR3.DAT"), "3 'Plain'\n     0. ' '\n   0.00    0.00    0.00    0.00 \n" + evap + "\n" + pans +
                                          "\n12   \n0    \n0    \n");
    EXPECT_EQ(r.changed, 0);  // the write leaves the changed flag as it was

    // No M.A.P.: no repair.
    r.MAP = 0.0f;
    // The first write changed the record itself, not just its output, so the low values have to be
    // put back before the case without repair.
    r.evaporation.fill(0.5f);
    fs::remove(at("ABCCR3.DAT"));
    EXPECT_EQ(cr.CR_Write(3), 1);
    expectTranscript({});
    EXPECT_FLOAT_EQ(r.evaporation[7], 0.5f);
    EXPECT_EQ(cr.CR_Write(4), 0);
}

TEST_F(ChannelFileTest, SaveAsksAsTheModuleStands) {
    copyGolden({"ABCCR12.DAT", "INFLOW.FLO", "DEMAND.FLO", "RAIN1.RAN"});
    ASSERT_EQ(cr.CR_Read(12, ""), 1);
    kit.clearTranscript();
    const std::string h = heading("O'Neil Reach", 12);

    // Unchanged: asked only when asking, and a No writes nothing.
    EXPECT_EQ(cr.CR_Save(12, 0), 0);
    expectBoxes({askYes("Save?", h + "This Channel Module was not changed - save it anyway?", 2)},
                [&] { EXPECT_EQ(cr.CR_Save(12, 1), 1); });

    // A route attached marks it changed: the question for a changed module;
    // Yes writes it (the file exists: Overwrite All answers the output check).
    ASSERT_EQ(cr.CR_AddOutflow(12, 6, " "), 1);
    EXPECT_EQ(cr.CR_IsChanged(12), 1);
    kit.clearTranscript();
    sv.sg.flags().overwriteAll = 1;
    expectBoxes({askYes("Save?", h + "This Channel Module was changed - do you want to save it?", 1)},
                [&] { EXPECT_EQ(cr.CR_Save(12, 1), 1); });
    EXPECT_EQ(rec(12).changed, 0);
    // The leading 4 is the outflow count, three golden routes plus the new route 6. The primary
    // route is also 4, but its line is followed by the inflow count and not by these routes.
    EXPECT_NE(readFile("ABCCR12.DAT").find("4    \n2 'DEMAND.FLO'\n3 ' '\n4 ' '\n6 ' '\n"), std::string::npos);

    // A changed node mark of a route makes it changed too; saving clears it.
    ASSERT_EQ(net.rt.setNodeChanged(1, 1), 1);
    // The record's own flag was cleared by the save above, so this 1 comes from the route's mark
    // alone. The next save needs no answers: it does not ask, and overwriteAll is still set from
    // before.
    EXPECT_EQ(cr.CR_IsChanged(12), 1);
    EXPECT_EQ(cr.CR_Save(12, 0), 1);
    EXPECT_EQ(net.rt.RT_FNChanged(1, 1), 0);
    EXPECT_EQ(cr.CR_IsChanged(12), 0);
    expectTranscript({});
}

// A rainfile in a sub-folder of the data folder named in mixed case and a
// flows file, both with an apostrophe in their names: saved, the module file
// holds the part after the data folder in capitals with the apostrophe
// doubled; read back, those names find the files (the case of each part of a
// name does not count) and the module writes the same bytes again.
TEST_F(ChannelFileTest, FileNamesWithApostrophesAndMixedCaseFoldersReadBack) {
    copyGolden({"DEMAND.FLO"});
    fs::create_directory(dir / "Rain Data");
    fs::copy_file(dataDir() / "golden" / "RAIN1.RAN", at("Rain Data/Wet'Year.Ran"));
    fs::copy_file(dataDir() / "golden" / "INFLOW.FLO", at("O'Neil's.flo"));
    std::string given = readPath(dataDir() / "golden" / "ABCCR12.DAT");
    // The replaced lengths count the quotes: 'RAIN1.RAN' is 9 + 2 = 11 characters and 'INFLOW.FLO'
    // is 10 + 2 = 12. Inside the quotes an apostrophe is written twice. If the golden file lost
    // either name, find would return npos and replace would throw.
    given.replace(given.find("'RAIN1.RAN'"), 11, "'Rain Data/Wet''Year.Ran'");
    given.replace(given.find("'INFLOW.FLO'"), 12, "'O''Neil''s.flo'");
    writeFile("ABCCR12.DAT", given);
    ASSERT_EQ(cr.CR_Read(12, ""), 1);
    ASSERT_EQ(rec(12).valid, 1) << kit.transcriptText();
    // Reading leaves the module unchanged, and a save without asking would then return 0 and write
    // nothing. The flag forces the write, and overwriteAll covers the module file that already
    // exists.
    rec(12).changed = 1;
    sv.sg.flags().overwriteAll = 1;
    ASSERT_EQ(cr.CR_Save(12, 0), 1);
    const std::string written = readFile("ABCCR12.DAT");
    EXPECT_NE(written.find("\n   650. 'RAIN DATA/WET''YEAR.RAN'\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\n2    \n1 'O''NEIL''S.FLO'\n5 ' '\n"), std::string::npos) << written;

    // A second, empty network is needed because module 12 is already in the first one and reading
    // it again there would be refused. Both share the same services object.
    NetworkModel n(sv);
    Channel family(sv, n);
    kit.clearTranscript();
    ASSERT_EQ(family.CR_Read(12, ""), 1);
    EXPECT_EQ(linesOf("box "), std::vector<std::string>{});
    const ChannelRecord& back = *family.recordFor(12);
    EXPECT_EQ(back.valid, 1);
    EXPECT_EQ(back.name.trimmed(), "O'Neil Reach");
    ASSERT_GE(back.rainfile, 1);
    EXPECT_EQ(n.rg.RG_GetFileName(back.rainfile).trimmed(), at("RAIN DATA/WET'YEAR.RAN"));
    EXPECT_EQ(n.rt.RT_GetFileName(1).trimmed(), at("O'NEIL'S.FLO"));
    EXPECT_EQ(n.rt.RT_HasDefFlows(1), 3);
    fs::remove(at("ABCCR12.DAT"));
    ASSERT_EQ(family.CR_Write(12), 1);
    EXPECT_EQ(readFile("ABCCR12.DAT"), written);
}

// ---------------------------------------------------------------- the reader's refusals

// A module file of module 7 without wetlands; `lines` replace lines of it
// by number (1 = first).
std::string plainFile(const std::vector<std::pair<int, std::string>>& replaced = {}) {
    std::vector<std::string> lines{
        "7 'Plain'",
        "     0. ' '",
        "   0.10    0.00    0.00    0.00 ",
        "  10.00   10.00   10.00   10.00   10.00   10.00   10.00   10.00   10.00   10.00   10.00   10.00 ",
        " 1.0000  1.0000  1.0000  1.0000  1.0000  1.0000  1.0000  1.0000  1.0000  1.0000  1.0000  1.0000 ",
        "3    ",
        "1    ",
        "1 ' '",
        "1    ",
        "3 ' '",
    };
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        bool gone = false;
        // Numbers refer to the unmodified list, so dropping a line with "<gone>" does not shift
        // the others. A replacement may contain line breaks and then stands for several lines,
        // which is how more routes are added.
        for (const auto& [n, text] : replaced) {
            if (n == static_cast<int>(i) + 1) {
                if (text == "<gone>") gone = true;
                line = text;
            }
        }
        if (!gone) out += line + "\n";
    }
    return out;
}

TEST_F(ChannelFileTest, ReaderRefusalsAndTheirMessages) {
    rainfile("RAIN1.RAN", 8.0f);
    const std::string h = heading("Plain", 7);
    const std::string closing = okBox("Input File Error", h + "There were errors in the input file.\rEdit the module and check.");
    const auto readError = [&](int line) {
        return okBox("Input File Error",
                     h + "Error reading file " + at("ABCCR7.DAT") + "\rThe last line read was line " + std::to_string(line));
    };
    struct Case {
        const char* what;
        std::string content;
        int valid;
        std::vector<std::string> transcript;  // between "Reading Channel data" and the last "Ready"
    };
    std::vector<std::string> twoRoutes;
    routeRead(twoRoutes);
    routeRead(twoRoutes);
    const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Refusals come in two kinds. A line that cannot be read, or a wetland evaporation of 1.0,
    // stops the read at once with the line number and no route is read. A fault in the module's
    // make-up, such as a wrong primary route, lets the routes be read first and ends with the
    // closing message.
    const Case cases[] = {
        {"a clean file", plainFile(), 1, twoRoutes},
        {"M.A.P. 650 without a rainfile", plainFile({{2, "   650. ' '"}}), 0,
         join(join({okBox("Input Error", h + "With wetlands (M.A.P. greater than 0) a Channel Module must have a Rainfile.")},
                   twoRoutes),
              {okBox("Input File Error",
                     h + "The Rainfile (monthly percentage of M.A.P.) for this Channel Module was not read.\r"
                         "Edit the module and check."),
               closing})},
        {"a wetland evaporation of 1.0", plainFile({{2, "   650. 'RAIN1.RAN'"}, {4, "1.0 10 10 10 10 10 10 10 10 10 10 10"}}), 0,
         {okBox("Input File Error", h + "Error in the input file on line type 3 or line type 4. Edit the module!"),
          readError(3)}},
        {"a file that ends after the pan factors", plainFile({{6, "<gone>"}, {7, "<gone>"}, {8, "<gone>"}, {9, "<gone>"}, {10, "<gone>"}}),
         0, {readError(5)}},
        {"letters in a number field", plainFile({{3, "   0.10    abc    0.00    0.00 "}}), 0, {readError(2)}},
        {"an empty file", "", 0, {okBox("Input File Error", heading("", 7) +
                                                                "Error reading file " + at("ABCCR7.DAT") +
                                                                "\rThe last line read was line 0")}},
        {"a primary outflow route that is not an outflow route", plainFile({{6, "9"}}), 0, join(twoRoutes, {closing})},
        {"no outflow route", plainFile({{9, "0"}, {10, "<gone>"}}), 0,
         {kRoute, kReady, closing}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("ABCCR7.DAT", c.content);
        script(c.transcript);
        // The read returns 1 in every case, even for the empty file, because the record is created
        // regardless. Only its valid flag tells a usable module from a refused one.
        EXPECT_EQ(cr.CR_Read(7, ""), 1);
        std::vector<std::string> expected{kReading};
        expected.insert(expected.end(), c.transcript.begin(), c.transcript.end());
        expected.push_back(kReady);
        expectTranscript(expected);
        ASSERT_EQ(cr.CR_Find(7), 1);
        EXPECT_EQ(rec(7).valid, c.valid);
        EXPECT_EQ(rec(7).changed, 0);
        // The record gets a file name and so counts as saved when it is deleted. The deletion must
        // also take the routes and the rainfile along, since the next case reads module 7 into the
        // same network and would be refused if it were still there.
        rec(7).fileName.assign(at("ABCCR7.DAT"));
        ASSERT_EQ(cr.CR_Delete(7), 1);
        ASSERT_EQ(net.rt.RT_GetCount(), 0);
        ASSERT_EQ(net.rg.count(), 0);
        kit.clearTranscript();
    }
}

TEST_F(ChannelFileTest, SixInflowRoutesKeepFiveAndSkipTheSixth) {
    writeFile("ABCCR7.DAT", plainFile({{7, "6"}, {8, "1 ' '\n2 ' '\n5 ' '\n6 ' '\n8 ' '\n9 ' '"}}));
    const std::string h = heading("Plain", 7);
    std::vector<std::string> expected{
        kReading,
        okBox("Input File Error", h + "Too many inflow routes specified. The maximum is 5\rEdit the module and check.")};
    // The excess is reported once, before any route is read, and then all six route lines are
    // still consumed. Stopping after five would leave "9 ' '" to be taken as the outflow count.
    for (int k = 0; k < 6; ++k) {
        expected.push_back(kRoute);
        expected.push_back(kReady);
    }
    expected.push_back(okBox("Input File Error", h + "There were errors in the input file.\rEdit the module and check."));
    expected.push_back(kReady);
    script(expected);
    EXPECT_EQ(cr.CR_Read(7, ""), 1);
    expectTranscript(expected);
    const ChannelRecord& r = rec(7);
    EXPECT_EQ(r.valid, 0);
    EXPECT_EQ(r.inCount, 5);
    EXPECT_EQ(r.inflows, (std::array<int, 5>{1, 2, 5, 6, 8}));
    EXPECT_EQ(net.rt.RT_Exists(9), 0);
    EXPECT_EQ(r.outCount, 1);  // the line after the sixth route line is the outflow count
    EXPECT_EQ(r.outflows[0], 3);
}

TEST_F(ChannelFileTest, NumberConflictMarksTheModuleChanged) {
    writeFile("ABCCR7.DAT", plainFile({{1, "8 'Plain'"}}));
    const std::vector<std::string> expected{
        kReading,
        okBox("Module number conflict",
              heading("Plain", 7) + "There is a conflict between the module number and the module number in the input "
                                    "file.\rThe module has been marked as 'changed'. You will be reminded to save this "
                                    "module!"),
        kRoute, kReady, kRoute, kReady, kReady};
    script(expected);
    EXPECT_EQ(cr.CR_Read(7, ""), 1);
    expectTranscript(expected);
    // The number asked for wins over the 8 in the file. The module stays valid, but its file no
    // longer agrees with it, hence the changed flag.
    EXPECT_EQ(rec(7).number, 7);
    EXPECT_EQ(rec(7).valid, 1);
    EXPECT_EQ(rec(7).changed, 1);
    EXPECT_EQ(cr.CR_IsChanged(7), 1);
}

TEST_F(ChannelFileTest, ReadsThatMakeNoRecord) {
    writeFile("ABCCR7.DAT", plainFile());
    // A named file that does not exist.
    expectBoxes({kReading, okBox("Input Error", "The Channel Module (*CR*.DAT) file\r" + at("NONE.DAT") + "\rcould not be found."),
                 kReady},
                [&] { EXPECT_EQ(cr.CR_Read(7, at("NONE.DAT")), 0); });
    EXPECT_EQ(cr.CR_GetCount(), 0);

    // A module that exists already.
    ASSERT_EQ(cr.CR_Read(7, ""), 1);
    kit.clearTranscript();
    expectBoxes({kReading,
                 okBox("Input Error",
                       "Channel Module:\rModule number: 7\ralready exists in the Network and can not be added again."),
                 kReady},
                [&] { EXPECT_EQ(cr.CR_Read(7, at("ABCCR7.DAT")), 0); });
    EXPECT_EQ(cr.CR_GetCount(), 1);

    // The create-only read of the Add New command reads no file.
    EXPECT_EQ(cr.CR_Read(8, "", 0), 1);
    expectTranscript({kReading, kReady});
    EXPECT_TRUE(rec(8).fileName.blank());
    EXPECT_EQ(rec(8).valid, 0);
    EXPECT_EQ(cr.CR_IsChanged(8), 1);
}

TEST_F(ChannelFileTest, MissingFlowsFileOfAnInflowRouteCancelled) {
    writeFile("ABCCR7.DAT", plainFile({{8, "1 'GONE.FLO'"}, {10, "3 'LOST.FLO'"}}));
    // The steps are queued in the order they are used: cancel for the inflow file, the answer to
    // the message about it, then cancel for the outflow file, which raises no message.
    kit.push(kit::Step::push(dlg::kMissingInput, dlg::missing_input::kCancel));
    kit.push(kit::Step::answer(1));
    kit.push(kit::Step::push(dlg::kMissingInput, dlg::missing_input::kCancel));
    EXPECT_EQ(cr.CR_Read(7, ""), 1);
    const auto fileFix = [&](std::string_view name) {
        return std::vector<std::string>{
            "dialog 105 load",
            "dialog 105 set 0/1018 text \"The Flows (*.INP, *.OBS, *.FLO or *.ANS) file\"",
            "dialog 105 show modeless",
            "dialog 105 set 0/1017 text " + quote(at(name)),
            "event push dialog=105 button=2",
            "dialog 105 unload",
        };
    };
    std::vector<std::string> expected{kReading};
    for (const auto& l : fileFix("GONE.FLO")) expected.push_back(l);
    // The inflow route is reported; the route is still taken, without flows.
    expected.push_back(okBox("Input File Error", heading("Plain", 7) +
                                                     "The defined flows for the inflow route 1 could not be read.\r"
                                                     "Edit the module and check."));
    expected.insert(expected.end(), {kRoute, kReady});
    // The outflow route's name is blanked without a message.
    for (const auto& l : fileFix("LOST.FLO")) expected.push_back(l);
    expected.insert(expected.end(), {kRoute, kReady, kReady});
    expectTranscript(expected);
    const ChannelRecord& r = rec(7);
    // A cancelled flows file does not refuse the module, unlike a sixth inflow route. Both routes
    // are kept, and RT_HasDefFlows gives 0 where a route whose file was read gives 3.
    EXPECT_EQ(r.valid, 1);
    EXPECT_EQ(r.inCount, 1);
    EXPECT_EQ(r.outCount, 1);
    EXPECT_EQ(net.rt.RT_HasDefFlows(1), 0);
    EXPECT_EQ(net.rt.RT_HasDefFlows(3), 0);
}

}  // namespace
}  // namespace qavo
