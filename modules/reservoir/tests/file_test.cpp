// The reservoir module file: reading it (RV_Read with its messages),
// writing it (RV_Write, golden file), and the round trip.

#include <cmath>

#include "reservoir_fixture.h"
#include "resources/ids/services_dialogs.h"

namespace qavo {
namespace {

using namespace reservoirtest;

class ReservoirFileTest : public ReservoirTest {
protected:
    ReservoirFileTest() {
        rainfile("rain.ran", 8.0f);
        flowsFile("inflow.flo", 10.0f);
        flowsFile("def.flo", 2.0f);
    }

    // The lines of RES12.DAT with some of them replaced (0-based line
    // number, new text; an empty text drops the line).
    std::string variant(const std::vector<std::pair<int, std::string>>& changes) const {
        std::vector<std::string> lines;
        std::string all = golden("RES12.DAT");
        std::size_t start = 0;
        while (start < all.size()) {
            const std::size_t end = all.find('\n', start);
            lines.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
            if (it->second.empty()) {
                lines.erase(lines.begin() + it->first);
            } else {
                lines[static_cast<std::size_t>(it->first)] = it->second;
            }
        }
        std::string out;
        for (const std::string& l : lines) out += l + "\n";
        return out;
    }
};

TEST_F(ReservoirFileTest, AModuleFileIsReadIntoTheRecord) {
    fixture("RES12.DAT");
    EXPECT_EQ(rv.RV_Read(12, at("RES12.DAT")), 1);
    EXPECT_TRUE(boxes().empty()) << kit.transcriptText();
    kit.clearTranscript();

    const ReservoirRecord& r = rec(12);
    EXPECT_EQ(r.valid, 1);
    EXPECT_EQ(r.changed, 0);
    EXPECT_EQ(r.name.trimmed(), "Main Dam");
    EXPECT_EQ(r.fileName.trimmed(), at("RES12.DAT"));
    EXPECT_FLOAT_EQ(r.MAP, 650.0f);
    EXPECT_EQ(net.rg.RG_GetFileName(r.rainfile).trimmed(), folder() + "rain.ran");
    EXPECT_FLOAT_EQ(net.rg.RG_GetCheckMAP(r.rainfile), 650.0f);
    EXPECT_FLOAT_EQ(r.power, 1.25f);
    ASSERT_EQ(r.curveCount, 3);
    EXPECT_EQ(r.capacity[2].year, 2000);
    EXPECT_EQ(r.area[2].year, 2000);
    EXPECT_FLOAT_EQ(r.capacity[1].value, 80.5f);
    EXPECT_FLOAT_EQ(r.area[2].value, 12.25f);
    EXPECT_FLOAT_EQ(r.evaporation[11], 125.0f);
    EXPECT_FLOAT_EQ(r.panFactors[9], 0.9f);
    EXPECT_EQ(r.spillRoute, 4);
    EXPECT_EQ(r.inflowCount, 1);
    EXPECT_EQ(r.inflows[0], 1);
    EXPECT_EQ(r.outflowCount, 3);
    EXPECT_EQ((std::array<int, 3>{r.outflows[0], r.outflows[1], r.outflows[2]}), (std::array<int, 3>{2, 3, 4}));
    EXPECT_FLOAT_EQ(r.minStorages[1], 40.0f);
    EXPECT_FLOAT_EQ(r.restrictions[1], 0.6f);
    EXPECT_FLOAT_EQ(r.restrictions[0], 1.0f);
    EXPECT_EQ(r.defaultStorage, 0);
    EXPECT_FLOAT_EQ(r.startingStorage, 45.5f);

    // The routes have this module at the matching end; route 3 carries the
    // monthly defined abstractions of the file.
    EXPECT_EQ(net.rt.RT_GetNDNString(1).trimmed(), "RV12");
    EXPECT_EQ(net.rt.RT_GetNUPString(3).trimmed(), "RV12");
    EXPECT_EQ(net.rt.RT_HasDefFlows(2), 3);
    EXPECT_EQ(net.rt.RT_HasDefFlows(3), 2);
    EXPECT_EQ(net.rt.RT_HasDefFlows(4), 0);
    std::array<float, 12> demands{};
    net.rt.RT_GetDemands(3, demands);
    EXPECT_FLOAT_EQ(demands[3], 2.0f);
    EXPECT_FLOAT_EQ(demands[11], 1.0f);

    // The reset ran: the run starts from the given storage at the capacity
    // of 1990 (80.5), with the area 9.5 x (45.5 / 80.5)^1.25.
    EXPECT_FLOAT_EQ(r.currentStorage, 45.5f);
    EXPECT_FLOAT_EQ(r.fullCapacity, 80.5f);
    EXPECT_NEAR(r.currentArea, 9.5f * std::pow(45.5f / 80.5f, 1.25f), 1e-5);
    EXPECT_FLOAT_EQ(r.potentialEvap[9], 105.0f * 0.9f);
}

TEST_F(ReservoirFileTest, TheWrittenFileMatchesTheGoldenFileAndReadsBack) {
    fixture("RES12.DAT");
    ASSERT_EQ(rv.RV_Read(12, at("RES12.DAT")), 1);
    kit.clearTranscript();
    ASSERT_EQ(net.rt.setNodeChanged(1, 1), 1);
    ASSERT_EQ(net.rt.setNodeChanged(3, 0), 1);

    EXPECT_EQ(rv.RV_Write(12), 1);
    expectTranscript({});
    EXPECT_EQ(readFile("ABCRV12.DAT"), golden("ABCRV12.DAT"));
    EXPECT_EQ(rec(12).fileName.trimmed(), at("ABCRV12.DAT"));
    // Writing clears the routes' node-changed marks, not the changed flag.
    EXPECT_EQ(net.rt.RT_FNChanged(1, 1), 0);
    EXPECT_EQ(net.rt.RT_FNChanged(3, 0), 0);
    EXPECT_EQ(rv.RV_IsChanged(12), 0);

    // Read again under another number: the same record, file names with
    // the data folder in front again.
    const ReservoirRecord before = rec(12);
    ASSERT_EQ(rv.RV_Delete(12), 1);
    EXPECT_EQ(net.rt.RT_Exists(1), 0);
    ASSERT_EQ(rv.RV_Read(12, ""), 1);
    EXPECT_TRUE(boxes().empty()) << kit.transcriptText();
    const ReservoirRecord& after = rec(12);
    EXPECT_EQ(after.valid, 1);
    EXPECT_EQ(after.name, before.name);
    EXPECT_EQ(after.MAP, before.MAP);
    EXPECT_EQ(after.power, before.power);
    EXPECT_EQ(after.curveCount, before.curveCount);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(after.capacity[i].year, before.capacity[i].year);
        EXPECT_EQ(after.capacity[i].value, before.capacity[i].value);
        EXPECT_EQ(after.area[i].value, before.area[i].value);
    }
    EXPECT_EQ(after.evaporation, before.evaporation);
    EXPECT_EQ(after.panFactors, before.panFactors);
    EXPECT_EQ(after.inflows, before.inflows);
    EXPECT_EQ(after.outflows, before.outflows);
    EXPECT_EQ(after.minStorages, before.minStorages);
    EXPECT_EQ(after.restrictions, before.restrictions);
    EXPECT_EQ(after.startingStorage, before.startingStorage);
    EXPECT_EQ(after.defaultStorage, 0);
    EXPECT_EQ(COMPARE(net.rt.RT_GetFileName(2).view(), folder() + "DEF.FLO", 0), 1);
    EXPECT_EQ(COMPARE(net.rg.RG_GetFileName(after.rainfile).view(), folder() + "RAIN.RAN", 0), 1);
}

// A module named with apostrophes whose rainfile lies in a sub-folder of the
// data folder named in mixed case, the rainfile and an inflow route's flows
// file with an apostrophe in their names: saved, the module file holds the
// name with its apostrophes doubled and the file names as the part after the
// data folder in capitals; read back, those names find the files (the case of
// each part of a name does not count) and the module writes the same bytes
// again.
TEST_F(ReservoirFileTest, ApostrophesAndAMixedCaseRainfileFolderSurviveASave) {
    fs::create_directory(dir / "Rain Data");
    rainfile("Rain Data/Wet'Year.Ran", 8.0f);
    flowsFile("O'Neil's.flo", 10.0f);
    std::string given = golden("RES12.DAT");
    given.replace(given.find("'Main Dam'"), 10, "'O''Hara''s Dam'");
    given.replace(given.find("'rain.ran'"), 10, "'Rain Data/Wet''Year.Ran'");
    given.replace(given.find("'inflow.flo'"), 12, "'O''Neil''s.flo'");
    writeFile("RES12.DAT", given);
    ASSERT_EQ(rv.RV_Read(12, at("RES12.DAT")), 1);
    EXPECT_TRUE(boxes().empty()) << kit.transcriptText();
    ASSERT_EQ(rec(12).valid, 1);
    EXPECT_EQ(rec(12).name.trimmed(), "O'Hara's Dam");
    ASSERT_EQ(rv.RV_Save(12, 0), 1);  // read from another name: saved under the standard one
    const std::string written = readFile("ABCRV12.DAT");
    EXPECT_EQ(written.substr(0, written.find('\n') + 1), "12 'O''Hara''s Dam'\n");
    EXPECT_NE(written.find("\n   650. 'RAIN DATA/WET''YEAR.RAN'  1.2500\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\n1    \n1 'O''NEIL''S.FLO'\n"), std::string::npos) << written;
    kit.clearTranscript();

    NetworkModel n(sv);
    Reservoir family(sv, n);
    ASSERT_EQ(family.RV_Read(12, ""), 1);
    EXPECT_TRUE(boxes().empty()) << kit.transcriptText();
    const ReservoirRecord& back = *family.recordFor(12);
    EXPECT_EQ(back.valid, 1);
    EXPECT_EQ(back.name.trimmed(), "O'Hara's Dam");
    ASSERT_GE(back.rainfile, 1);
    EXPECT_EQ(n.rg.RG_GetFileName(back.rainfile).trimmed(), at("RAIN DATA/WET'YEAR.RAN"));
    EXPECT_EQ(n.rt.RT_GetFileName(1).trimmed(), at("O'NEIL'S.FLO"));
    EXPECT_EQ(n.rt.RT_HasDefFlows(1), 3);
    fs::remove(at("ABCRV12.DAT"));
    ASSERT_EQ(family.RV_Write(12), 1);
    EXPECT_EQ(readFile("ABCRV12.DAT"), written);
}

TEST_F(ReservoirFileTest, AModuleWithoutCurveOrRainfileAndTheDefaultStorage) {
    ASSERT_EQ(rv.RV_Read(5, "", 0), 1);
    expectTranscript({kReading, kReady});
    EXPECT_TRUE(rec(5).fileName.blank());
    rec(5).name.assign("Empty");
    EXPECT_EQ(rv.RV_Write(5), 1);
    EXPECT_EQ(readFile("ABCRV5.DAT"),
              "5 'Empty'\n"
              "     0. ' '  1.0000\n"
              "   0\n\n\n\n"
              "   0.00    0.00    0.00    0.00    0.00    0.00    0.00    0.00    0.00    0.00    0.00    0.00 \n"
              " 1.0000  1.0000  1.0000  1.0000  1.0000  1.0000  1.0000  1.0000  1.0000  1.0000  1.0000  1.0000 \n"
              "0    \n0    \n0    \n");
    ASSERT_EQ(rv.RV_Delete(5), 1);
    kit.clearTranscript();

    // Read back: no curve, no routes and no rainfile, each reported; the
    // run would start from the default storage.
    const std::vector<std::string> expected = {
        okBox("Input File Error", heading("Empty", 5) + "A Reservoir Module must have a Rainfile"),
        okBox("Input File Error", heading("Empty", 5) +
                                      "The Rainfile (monthly percentages of M.A.P.) for this Reservoir Module was not "
                                      "read\rEdit the module and check."),
        okBox("Input File Error", heading("Empty", 5) + "There were errors in the input file.\rEdit the module and check."),
    };
    expectBoxes(expected, [&] { EXPECT_EQ(rv.RV_Read(5, ""), 1); });
    EXPECT_EQ(rec(5).curveCount, 0);
    EXPECT_EQ(rec(5).valid, 0);
    EXPECT_EQ(rec(5).defaultStorage, 1);
    EXPECT_FLOAT_EQ(rec(5).startingStorage, 0.0f);
}

// What the reader refuses, with its messages.
TEST_F(ReservoirFileTest, TheReaderReportsEachProblemOfTheFile) {
    const std::string head = heading("Main Dam", 12);
    const std::string closing = okBox("Input File Error", head + "There were errors in the input file.\rEdit the module and check.");
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> changes;
        std::vector<std::string> boxes;
        int valid;
        bool changed = false;  // marked changed: deleting it asks to save
    };
    const std::vector<Case> cases = {
        {"a blank rainfile name", {{1, "650 ' ' 1.25"}},
         {okBox("Input File Error", head + "A Reservoir Module must have a Rainfile"),
          okBox("Input File Error", head +
                                        "The Rainfile (monthly percentages of M.A.P.) for this Reservoir Module was "
                                        "not read\rEdit the module and check."),
          closing},
         0},
        {"twelve curve points", {{2, "12"}, {3, "1980 1982 1984 1986 1988 1990 1992 1994 1996 2000 2002 2004"},
                                 {4, "100 100 100 100 100 100 100 100 100 100 110 120"}, {5, "1 2 3 4 5 6 7 8 9 10 11 12"}},
         {okBox("Input File Error", head + "Too many volume/area points specified. The maximum is 10\rEdit the module and check."),
          closing},
         0},
        {"six inflow routes", {{9, "6"}, {10, "1 'inflow.flo'\n5 ' '\n6 ' '\n7 ' '\n8 ' '\n9 ' '"}},
         {okBox("Input File Error", head + "Too many inflow routes specified. The maximum is 5\rEdit the module and check."),
          closing},
         0},
        {"six outflow routes", {{11, "6"}, {15, "4 ' '\n5 ' '\n6 ' '\n7 ' '"}},
         {okBox("Input File Error", head + "Too many outflow routes specified. Maximum allowed is 5\rEdit the module and check."),
          closing},
         0},
        {"no inflow route", {{9, "0"}, {10, ""}}, {closing}, 0},
        {"a restriction factor above 1, not confirmed", {{14, "1 1 1 2 2 2 3 3 3 2 2 1 40 1.5"}},
         {question("Abstraction factor",
                   "The monthly defined abstractions from Main Dam\rReservoir number 12\rVia abstraction route 3\rwill "
                   "be INCREASED to 1.50\rtimes the specified when the dam is Failing.\rAre you SURE that you want to do "
                   "this?",
                   2, 2),
          closing},
         0},
        {"a restriction factor above 1, confirmed", {{14, "1 1 1 2 2 2 3 3 3 2 2 1 40 1.5"}},
         {question("Abstraction factor",
                   "The monthly defined abstractions from Main Dam\rReservoir number 12\rVia abstraction route 3\rwill "
                   "be INCREASED to 1.50\rtimes the specified when the dam is Failing.\rAre you SURE that you want to do "
                   "this?",
                   2, 1)},
         1},
        {"another number in the file", {{0, "13 'Main Dam'"}},
         {okBox("Module number conflict",
                head + "There is a conflict between the module number and the module number in the input "
                       "file.\rThe module has been marked as 'changed'. You will be reminded to save this module!")},
         1, true},
        // Records 1, 2, the years, the capacities and the areas were read;
        // the curve point count does not count.
        {"letters among the evaporation values", {{6, "120 110 95 80 70 six 65 75 90 105 115 125"}},
         {okBox("Input File Error", head + "Error reading file " + "<file>" + "\rThe last line read was line 5")}, 0},
        // The route count and the records before it: 1, 2, 3 to 5, 6, 7, 8,
        // 9 and the inflow route; the 14 values after '*' do not count.
        {"a file that ends inside the outflow routes", {{15, ""}, {15, ""}},
         {okBox("Input File Error", head + "Error reading file " + "<file>" + "\rThe last line read was line 13")}, 0},
        {"a starting storage above the capacity", {{16, "120"}},
         {okBox("Warning", head + "The initial storage read from the file was greater than the F.S.V.\rThe initial "
                                  "storage was set to the Full Supply Volume.")},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Under its standard name, so that the module can go without a
        // question unless reading marked it changed.
        writeFile("ABCRV12.DAT", variant(c.changes));
        std::vector<std::string> expected = c.boxes;
        for (std::string& b : expected) {
            const std::size_t at_ = b.find("<file>");
            if (at_ != std::string::npos) b.replace(at_, 6, at("ABCRV12.DAT"));
        }
        expectBoxes(expected, [&] { EXPECT_EQ(rv.RV_Read(12, ""), 1); });
        EXPECT_EQ(rec(12).valid, c.valid);
        EXPECT_EQ(rec(12).changed, c.changed ? 1 : 0);
        if (c.changed) kit.push(kit::Step::no());
        EXPECT_EQ(rv.RV_DeleteAll(), 1);
        EXPECT_EQ(net.rt.RT_DeleteAll(), 1);
        kit.clearTranscript();
    }
}

TEST_F(ReservoirFileTest, ABlankRainfileNameGivesItsMessagesInTheirPlace) {
    writeFile("ABCRV12.DAT", variant({{1, "650 ' ' 1.25"}}));
    const std::string head = heading("Main Dam", 12);
    const std::vector<std::string> expected = {
        kReading,
        okBox("Input File Error", head + "A Reservoir Module must have a Rainfile"),
        okBox("Input File Error", head +
                                      "The Rainfile (monthly percentages of M.A.P.) for this Reservoir Module was not "
                                      "read\rEdit the module and check."),
        kReadingRoute,
        kReady,
        kReadingRoute,
        kReady,
        kReadingRoute,
        kReady,
        kReadingRoute,
        kReady,
        okBox("Input File Error", head + "There were errors in the input file.\rEdit the module and check."),
        kReady,
    };
    script(expected);
    EXPECT_EQ(rv.RV_Read(12, ""), 1);
    expectTranscript(expected);
    EXPECT_FLOAT_EQ(rec(12).MAP, 0.0f);
    EXPECT_EQ(rec(12).rainfile, 0);
    EXPECT_EQ(rec(12).outflowCount, 3);
}

TEST_F(ReservoirFileTest, TheReaderKeepsWhatTheMessagesSay) {
    // Twelve curve points: the first ten; the rest of each line is ignored.
    writeFile("ABCRV12.DAT", variant({{2, "12"}, {3, "1980 1982 1984 1986 1988 1990 1992 1994 1996 2000 2002 2004"},
                                    {4, "100 100 100 100 100 100 100 100 100 100 110 120"}, {5, "1 2 3 4 5 6 7 8 9 10 11 12"}}));
    kit.push(kit::Step::ok());
    kit.push(kit::Step::ok());
    ASSERT_EQ(rv.RV_Read(12, ""), 1);
    EXPECT_EQ(rec(12).curveCount, 10);
    EXPECT_EQ(rec(12).capacity[9].year, 2000);
    EXPECT_FLOAT_EQ(rec(12).area[9].value, 10.0f);
    EXPECT_EQ(rec(12).spillRoute, 4);
    ASSERT_EQ(rv.RV_DeleteAll(), 1);

    // Six inflow routes: five kept, the sixth line read and ignored.
    writeFile("ABCRV12.DAT", variant({{9, "6"}, {10, "1 'inflow.flo'\n5 ' '\n6 ' '\n7 ' '\n8 ' '\n9 ' '"}}));
    kit.push(kit::Step::ok());
    kit.push(kit::Step::ok());
    ASSERT_EQ(rv.RV_Read(12, ""), 1);
    EXPECT_EQ(rec(12).inflowCount, 5);
    EXPECT_EQ(rec(12).inflows[4], 8);
    EXPECT_EQ(net.rt.RT_Exists(9), 0);
    EXPECT_EQ(rec(12).outflowCount, 3);
    ASSERT_EQ(rv.RV_DeleteAll(), 1);

    // Without the last line the run starts from the default storage: half
    // the capacity of the start year.
    writeFile("ABCRV12.DAT", variant({{16, ""}}));
    ASSERT_EQ(rv.RV_Read(12, ""), 1);
    EXPECT_EQ(rec(12).defaultStorage, 1);
    EXPECT_FLOAT_EQ(rec(12).startingStorage, 40.25f);
    EXPECT_EQ(rec(12).valid, 1);
    EXPECT_TRUE(kit.scriptDone());
}

// Reading a module settles every reservoir for a run (their storages back
// to where a run starts); while a network file's modules are read one after
// another only the module read is settled, which leaves every reservoir as
// that full reset does.
TEST_F(ReservoirFileTest, AReadSettlesTheReservoirsAsAFullResetDoes) {
    fixture("RES12.DAT");
    auto another = [&](int number, int firstRoute, std::string_view storage) {
        auto route = [&](int k) { return std::to_string(firstRoute + k); };
        writeFile("RES" + std::to_string(number) + ".DAT",
                  variant({{0, std::to_string(number) + " 'Dam " + std::to_string(number) + "'"},
                           {8, route(3)},
                           {10, route(0) + " 'inflow.flo'"},
                           {12, route(1) + " 'def.flo'"},
                           {13, route(2) + " '*'"},
                           {15, route(3) + " ' '"},
                           {16, std::string(storage)}}));
    };
    another(13, 5, "30");
    another(14, 9, "20");
    struct State {
        float starting, current, area, capacity;
        std::array<float, 12> evap;
        bool operator==(const State&) const = default;
    };
    auto state = [&](int module) {
        const ReservoirRecord& r = rec(module);
        return State{r.startingStorage, r.currentStorage, r.currentArea, r.fullCapacity, r.potentialEvap};
    };

    net.state.loadingModules = true;
    ASSERT_EQ(rv.RV_Read(12, at("RES12.DAT")), 1);
    ASSERT_EQ(rv.RV_Read(13, at("RES13.DAT")), 1);
    net.state.loadingModules = false;
    const State read12 = state(12), read13 = state(13);
    ASSERT_EQ(rv.RV_Reset(), 1);
    EXPECT_EQ(read12, state(12));
    EXPECT_EQ(read13, state(13));
    EXPECT_FLOAT_EQ(read12.current, 45.5f);
    EXPECT_FLOAT_EQ(read13.current, 30.0f);

    // Outside a network file a read settles the others too.
    rec(12).currentStorage = 99.0f;
    ASSERT_EQ(rv.RV_Read(14, at("RES14.DAT")), 1);
    EXPECT_FLOAT_EQ(rec(12).currentStorage, 45.5f);
    EXPECT_FLOAT_EQ(rec(14).currentStorage, 20.0f);
    EXPECT_TRUE(boxes().empty()) << kit.transcriptText();
}

TEST_F(ReservoirFileTest, AMissingFileOrAModuleThatExistsIsNotRead) {
    const std::vector<std::string> missing = {
        kReading,
        okBox("Input Error", "The Reservoir Module (*RV*.DAT) file\r" + at("NONE.DAT") + "\rcould not be found."),
        kReady,
    };
    script(missing);
    EXPECT_EQ(rv.RV_Read(12, at("NONE.DAT")), 0);
    expectTranscript(missing);
    EXPECT_EQ(rv.RV_GetCount(), 0);

    fixture("RES12.DAT");
    ASSERT_EQ(rv.RV_Read(12, at("RES12.DAT")), 1);
    kit.clearTranscript();
    const std::vector<std::string> exists = {
        kReading,
        okBox("Input Error",
              "Reservoir Module:\rModule number: 12\ralready exists in the Network and can not be added again."),
        kReady,
    };
    script(exists);
    EXPECT_EQ(rv.RV_Read(12, at("RES12.DAT")), 0);
    expectTranscript(exists);
    EXPECT_EQ(rv.RV_GetCount(), 1);
}

TEST_F(ReservoirFileTest, AFlowsFileTheUserDoesNotSupplyIsBlanked) {
    writeFile("RES12.DAT", variant({{10, "1 'gone.flo'"}}));
    kit.push(kit::Step::push(dlg::kMissingInput, dlg::missing_input::kCancel));  // the missing-file dialog: Cancel
    kit.push(kit::Step::ok());
    ASSERT_EQ(rv.RV_Read(12, at("RES12.DAT")), 1);
    EXPECT_EQ(boxes(), (std::vector<std::string>{okBox(
                           "Input File Error", heading("Main Dam", 12) +
                                                   "The defined flows for the inflow route 1 could not be "
                                                   "read.\rEdit the module and check.")}))
        << kit.transcriptText();
    EXPECT_TRUE(kit.scriptDone());
    // The route is kept without defined flows.
    EXPECT_EQ(rec(12).inflowCount, 1);
    EXPECT_EQ(net.rt.RT_HasDefFlows(1), 0);
    EXPECT_EQ(rec(12).valid, 1);
}

}  // namespace
}  // namespace qavo
