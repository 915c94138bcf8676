// The reservoir check, the reset before a run, the print-out, the record
// changes of the editor's pages and the reservoir's route operations.

#include <cmath>
#include <functional>

#include "reservoir_fixture.h"

namespace qavo {
namespace {

using namespace reservoirtest;

// The tests start mostly from the module makeValid builds and change one thing in it. That module
// must therefore pass the check by itself, or a refusal would no longer point to the change under
// test.
class ReservoirCheckTest : public ReservoirTest {
protected:
    // A valid reservoir RV1 "MAIN DAM": inflow route 1, outflow (and
    // spillage) route 2, a rainfile, evaporation and a curve 1980-2000.
    void makeValid() {
        rainfile("RAIN.RAN", 8.0f);
        // The record exists only after this call, which makes a new module because no file name is
        // given; the reference below depends on it.
        ASSERT_EQ(rv.RV_Read(1, "", 0), 1);
        ReservoirRecord& r = rec(1);
        r.name.assign("MAIN DAM");
        r.MAP = 650.0f;
        r.rainfile = net.rg.RG_Read(at("RAIN.RAN"));
        r.evaporation.fill(100.0f);
        r.curveCount = 2;
        // The curve must reach the end of the simulation. The cases below accept a curve ending in
        // 1991 and refuse one ending in 1990, so 2000 leaves room.
        r.capacity[0] = {1980, 100.0f};
        r.capacity[1] = {2000, 100.0f};
        r.area[0] = {1980, 10.0f};
        r.area[1] = {2000, 10.0f};
        ASSERT_EQ(rv.RV_AddInflow(1, 1, " "), 1);
        ASSERT_EQ(rv.RV_AddOutflow(1, 2, " "), 1);
        // The spillage route has to be one of the outflow routes, so route 2 is added before it is
        // named here.
        r.spillRoute = 2;
        // Messages from the setup would otherwise count in the transcript that a test compares.
        kit.clearTranscript();
    }
};

TEST_F(ReservoirCheckTest, TheCheckReportsTheFirstProblemOfAModule) {
    const std::string head = heading("MAIN DAM", 1);
    const auto input = [&](const std::string& text) { return okBox("Input Error", head + text); };
    struct Case {
        const char* what;
        // Applied to the fresh record just before the check, so a case describes only its
        // difference from the valid module.
        std::function<void(ReservoirRecord&)> change;
        std::string box;  // empty: the module passes
    };
    // Several cases come in pairs on both sides of a limit: an M.A.P. of 0.5 is refused and 0.51
    // passes, an evaporation of 1.00 is suspect and 1.001 is not.
    const std::vector<Case> cases = {
        {"valid", [](ReservoirRecord&) {}, ""},
        {"no inflow route", [&](ReservoirRecord&) { ASSERT_EQ(rv.RV_DelInflow(1, 1), 1); },
         input("This module has no inflow route(s) and can therefore not be processed.")},
        {"no outflow route", [&](ReservoirRecord&) { ASSERT_EQ(rv.RV_DelOutflow(1, 2), 1); },
         input("This module has no outflow route(s) and can therefore not be processed.")},
        {"a spillage route that is no outflow route", [](ReservoirRecord& r) { r.spillRoute = 1; },
         input("Illegal spillage route.")},
        {"no spillage route", [](ReservoirRecord& r) { r.spillRoute = 0; }, input("Illegal spillage route.")},
        {"M.A.P. 0.5", [](ReservoirRecord& r) { r.MAP = 0.5f; },
         input("Reservoir modules must have a Mean Anual Precipitation.")},
        {"M.A.P. 0.51", [](ReservoirRecord& r) { r.MAP = 0.51f; }, ""},
        {"no rainfile", [](ReservoirRecord& r) { r.rainfile = 0; },
         input("M.A.P. was set but no Rainfile data is present.")},
        {"one evaporation of 1.00", [](ReservoirRecord& r) { r.evaporation[4] = 1.0f; },
         input("One of the evaporation values is suspect - less than 1.00 mm.")},
        {"evaporation of 1.001", [](ReservoirRecord& r) { r.evaporation[4] = 1.001f; }, ""},
        {"three evaporations below 1.001",
         [](ReservoirRecord& r) {
             // The values 0, 0.5 and 1.0 are all counted, in the first, a middle and the last
             // month, which gives the 3 in the text. A single suspect value has a wording of its
             // own.
             r.evaporation[0] = 0.0f;
             r.evaporation[5] = 0.5f;
             r.evaporation[11] = 1.0f;
         },
         input("Found 3 suspect evaporation values of less than 1.00 mm.")},
        {"one curve point", [](ReservoirRecord& r) { r.curveCount = 1; },
         input("This reservoir has only 1 year/area/volume curve point.\rReservoir modules must have 2 or more "
               "year/volume/area curve points.")},
        {"a curve ending before the end of the simulation", [](ReservoirRecord& r) { r.capacity[1].year = 1990; },
         input("The year/area/volume curve may START after\rthe simulation start year, but it MUST\rend ON or "
               "AFTER the end of the simulation.")},
        {"a curve ending in the last year", [](ReservoirRecord& r) { r.capacity[1].year = 1991; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeValid();
        c.change(rec(1));
        // The flag is set to the opposite of the expected result, so the comparison after the
        // check proves that RV_Check wrote it in both directions.
        rec(1).valid = c.box.empty() ? 0 : 1;
        const std::vector<std::string> expected = c.box.empty() ? std::vector<std::string>{}
                                                                : std::vector<std::string>{c.box};
        // The same list serves twice: it scripts the answers to the boxes and is then compared
        // with what was shown. An empty list means that the check must stay silent.
        script(expected);
        EXPECT_EQ(rv.RV_Check(1), c.box.empty() ? 1 : 0);
        expectTranscript(expected);
        EXPECT_EQ(rec(1).valid, c.box.empty() ? 1 : 0);
        // The script has no answer left for a question about saving, so the record is marked
        // unchanged before it is deleted. Modules and routes both go, because the next case builds
        // module 1 and its routes anew.
        rec(1).changed = 0;
        rec(1).fileName.assign(at("ABCRV1.DAT"));
        ASSERT_EQ(rv.RV_DeleteAll(), 1);
        ASSERT_EQ(net.rt.RT_DeleteAll(), 1);
        kit.clearTranscript();
    }
}

TEST_F(ReservoirCheckTest, ASpillageRouteThatIsAnIrrigationAbstractionRouteIsIllegal) {
    makeValid();
    // The reservoir's record stays as it was and route 2 is still its outflow route; only the
    // module at the route's other end makes it unfit for spillage.
    downstream(2, "RR", 7);
    const std::vector<std::string> expected = {okBox("Input Error", heading("MAIN DAM", 1) + "Illegal spillage route.")};
    script(expected);
    EXPECT_EQ(rv.RV_Check(1), 0);
    expectTranscript(expected);
}

TEST_F(ReservoirCheckTest, TheCheckNamesNumbersWithoutAModuleAndReportsAValidOne) {
    makeValid();
    const std::string none = heading("Unnamed or Error", 0);
    const std::vector<std::string> expected = {
        okBox("Reservoir Module Check", none + "Invalid module number 0"),
        okBox("Reservoir Module Check", none + "Invalid module number 10000"),
        okBox("Reservoir Module Check", none + "Invalid module number 5\rThis module does not exist."),
        okBox("Reservoir Module Check", heading("MAIN DAM", 1) +
                                            "The module appears VALID.\rThere may still be connectivity or sequencing "
                                            "errors."),
    };
    script(expected);
    // Numbers 0 and 10000 are outside the permitted range. Number 5 is within it but has no
    // module, which adds the second line to its text.
    EXPECT_EQ(rv.RV_Check(0), 0);
    EXPECT_EQ(rv.RV_Check(10000), 0);
    EXPECT_EQ(rv.RV_Check(5), 0);
    // With "Y" a valid module is reported too; without it, as in the test of the cases, success
    // shows no box.
    EXPECT_EQ(rv.RV_Check(1, "Y"), 1);
    expectTranscript(expected);
    EXPECT_EQ(rv.RV_CheckAll(), 1);
    rec(1).MAP = 0.0f;
    // The M.A.P. of 0 makes the check show a box, and this step answers it.
    kit.push(kit::Step::ok());
    EXPECT_EQ(rv.RV_CheckAll(), 0);
}

// ---------------------------------------------------------------- reset

TEST_F(ReservoirCheckTest, TheDefaultStorageIsHalfTheCapacityOfTheStartYear) {
    makeValid();
    // Power, pan factor and failure counts get values other than those of a plain module, so the
    // results below show that the reset used or cleared them.
    rec(1).power = 1.5f;
    rec(1).panFactors[2] = 0.8f;
    rec(1).failures = {1, 2, 3, 4};
    EXPECT_EQ(rv.RV_Reset(), 1);
    expectTranscript({});
    const ReservoirRecord& r = rec(1);
    // Half of the capacity of 100 in the start year.
    EXPECT_FLOAT_EQ(r.startingStorage, 50.0f);
    EXPECT_FLOAT_EQ(r.currentStorage, 50.0f);
    // The area follows the storage by the power: 10 * (50 / 100)^1.5 = 3.5355.
    EXPECT_NEAR(r.currentArea, 3.5355339f, 1e-5);
    EXPECT_FLOAT_EQ(r.fullCapacity, 0.0f);
    // Evaporation times pan factor: 100 * 0.8 = 80.
    EXPECT_FLOAT_EQ(r.potentialEvap[2], 80.0f);
    EXPECT_EQ(r.failures, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
}

TEST_F(ReservoirCheckTest, AGivenStorageAboveTheCapacityIsCappedWithAWarning) {
    makeValid();
    // A default storage of 0 means that the number in startingStorage is taken as given; here 120
    // against a capacity of 100.
    rec(1).defaultStorage = 0;
    rec(1).startingStorage = 120.0f;
    const std::vector<std::string> expected = {
        okBox("Warning", heading("MAIN DAM", 1) +
                             "The initial storage read from the file was greater than the F.S.V.\rThe initial storage "
                             "was set to the Full Supply Volume.")};
    script(expected);
    EXPECT_EQ(rv.RV_Reset(), 1);
    expectTranscript(expected);
    // The cap is written back to the starting storage as well as to the current one, which is why
    // a second reset finds nothing to warn about.
    EXPECT_FLOAT_EQ(rec(1).startingStorage, 100.0f);
    EXPECT_FLOAT_EQ(rec(1).currentStorage, 100.0f);
    EXPECT_FLOAT_EQ(rec(1).currentArea, 10.0f);
    EXPECT_FLOAT_EQ(rec(1).fullCapacity, 100.0f);
    // Settled: the next reset says nothing.
    EXPECT_EQ(rv.RV_Reset(), 1);
    expectTranscript({});
}

TEST_F(ReservoirCheckTest, ADamBuiltAfterTheStartStartsEmpty) {
    makeValid();
    // The simulation now starts ten years before the dam has a capacity and ends after it has one.
    ASSERT_EQ(sv.sg.SG_SetStartYear(1970), 1);
    ASSERT_EQ(sv.sg.SG_SetEndYear(1985), 1);
    ReservoirRecord& r = rec(1);
    // First filled in 1980; capacity 0 before.
    r.curveCount = 4;
    r.capacity = {};
    r.area = {};
    // The curve covers 1970 with a capacity of 0, so the year is known and the dam is simply not
    // there yet.
    r.capacity[0] = {1960, 0.0f};
    r.capacity[1] = {1979, 0.0f};
    r.capacity[2] = {1980, 100.0f};
    r.capacity[3] = {2000, 100.0f};
    // Each area point takes its year from the capacity point of the same index, since the two
    // arrays describe one curve.
    for (int i = 0; i < 4; ++i) r.area[i] = {r.capacity[i].year, i < 2 ? 0.0f : 10.0f};
    r.defaultStorage = 0;
    r.startingStorage = 60.0f;
    EXPECT_EQ(rv.RV_Reset(), 1);
    expectTranscript({});
    EXPECT_FLOAT_EQ(r.currentStorage, 0.0f);
    EXPECT_FLOAT_EQ(r.currentArea, 0.0f);
    EXPECT_FLOAT_EQ(r.fullCapacity, 100.0f);
    // The given 60 is more than the capacity of 0 in 1970, yet it is neither cut nor warned about;
    // only the current storage is 0.
    EXPECT_FLOAT_EQ(r.startingStorage, 60.0f);

    // A curve that starts only in 1980: before it the reservoir does not
    // exist, without an interpolation message.
    r.curveCount = 2;
    r.capacity[0] = {1980, 100.0f};
    r.capacity[1] = {2000, 100.0f};
    r.area[0] = {1980, 10.0f};
    r.area[1] = {2000, 10.0f};
    EXPECT_EQ(rv.RV_Reset(), 1);
    expectTranscript({});
    EXPECT_FLOAT_EQ(r.currentStorage, 0.0f);
    EXPECT_FLOAT_EQ(r.fullCapacity, 100.0f);
    r.defaultStorage = 1;
    EXPECT_EQ(rv.RV_Reset(), 1);
    expectTranscript({});
    // The default storage is half of the start year's capacity, and half of 0 is 0.
    EXPECT_FLOAT_EQ(r.startingStorage, 0.0f);
    EXPECT_FLOAT_EQ(r.currentArea, 0.0f);
    // The largest capacity is sought over all simulated years, so the curve's 100 from 1980 counts
    // although 1970 has none.
    EXPECT_FLOAT_EQ(rv.RV_GetMaxCap(1), 100.0f);
}

// ---------------------------------------------------------------- print-out

TEST_F(ReservoirCheckTest, ThePrintOutMatchesTheGoldenFile) {
    // These are the files that RES12.DAT refers to, so they must be there before the module is
    // read.
    rainfile("rain.ran", 8.0f);
    flowsFile("inflow.flo", 10.0f);
    flowsFile("def.flo", 2.0f);
    fixture("RES12.DAT");
    ASSERT_EQ(rv.RV_Read(12, at("RES12.DAT")), 1);
    ASSERT_EQ(rv.RV_AddOutflow(12, 5, " "), 1);
    // Route 5 leads to an irrigation module, which gives the print-out a further kind of outflow
    // route.
    downstream(5, "RR", 7);
    kit.clearTranscript();

    // RV_PrintM writes to a unit that is already open, so the test opens it, and closes it again
    // before reading the file back.
    ASSERT_TRUE(sv.units.create(unit::kModulePrintOne, at("QAVO2000.prt")));
    EXPECT_EQ(rv.RV_PrintM(12, unit::kModulePrintOne), 1);
    ASSERT_TRUE(sv.units.close(unit::kModulePrintOne));
    expectTranscript({});
    std::string printed = readFile("QAVO2000.prt");
    // The data folder differs from run to run, so each occurrence is replaced by a fixed mark
    // before the comparison. The loop ends because the mark does not contain the folder.
    for (std::size_t i; (i = printed.find(folder())) != std::string::npos;) printed.replace(i, folder().size(), "<data>/");
    EXPECT_EQ(printed, golden("PRINT12.txt"));

    const std::vector<std::string> notOpen = {infoBox("Programming Error", "RV_PrintM: File not open.")};
    script(notOpen);
    EXPECT_EQ(rv.RV_PrintM(12, unit::kModulePrintOne), 0);
    // Module 13 does not exist and returns 0 without a box, so the two calls leave only one
    // message.
    EXPECT_EQ(rv.RV_PrintM(13, unit::kModulePrintOne), 0);
    expectTranscript(notOpen);
}

TEST_F(ReservoirCheckTest, PrintAllPutsAFormFeedBetweenModules) {
    makeValid();
    ASSERT_EQ(rv.RV_Read(2, "", 0), 1);
    rec(2).name.assign("SECOND");
    kit.push(kit::Step::printDialog(true));
    EXPECT_EQ(rv.RV_PrintAll(), 1) << kit.transcriptText();
    const std::string printed = readFile("QAVO2000.prt");
    // Searching backwards from position 0 can match only at the start, so this tests that nothing,
    // not even a form feed, precedes the first module.
    EXPECT_EQ(printed.rfind("                    Reservoir Module 1\n", 0), 0u);
    EXPECT_NE(printed.find("\n\f\n                    Reservoir Module 2\n"), std::string::npos);
    // The byte B3 is the raised 3 in the single-byte Windows character set, so the file is
    // compared in that encoding and not in UTF-8.
    EXPECT_NE(printed.find("The initial storage at start of the simulation: (50% of F.S.V.:) 0.000 Mm\xB3\n"),
              std::string::npos);
}

// ---------------------------------------------------------------- the editor's record changes

TEST_F(ReservoirCheckTest, PowerCurveAndDefaultStorageMarkTheModuleChanged) {
    makeValid();
    ReservoirRecord& r = rec(1);
    r.changed = 0;
    // A new module already has a power of 1, so setting it again is no change.
    rv.setPower(1, 1.0f);
    EXPECT_EQ(r.changed, 0);
    rv.setPower(1, 1.2f);
    EXPECT_EQ(r.changed, 1);
    EXPECT_FLOAT_EQ(r.power, 1.2f);

    // A new point is sorted in; the curve now ends after the simulation,
    // so the reset settles the default storage at once.
    r.changed = 0;
    // The arguments are year, area and volume. The default storage of 30 is half of the new volume
    // 60, because the simulation starts in 1990.
    EXPECT_TRUE(rv.setCurvePoint(1, 1990, 8.0f, 60.0f));
    EXPECT_EQ(r.changed, 1);
    ASSERT_EQ(r.curveCount, 3);
    EXPECT_EQ(r.capacity[1].year, 1990);
    EXPECT_EQ(r.area[1].year, 1990);
    EXPECT_FLOAT_EQ(r.startingStorage, 30.0f);
    // The same point again changes nothing; another value for its year
    // replaces it.
    r.changed = 0;
    EXPECT_TRUE(rv.setCurvePoint(1, 1990, 8.0f, 60.0f));
    EXPECT_EQ(r.changed, 0);
    // The point for 1990 is replaced and the count stays 3, while the default storage follows the
    // new volume: 70 / 2 = 35.
    EXPECT_TRUE(rv.setCurvePoint(1, 1990, 8.0f, 70.0f));
    EXPECT_EQ(r.changed, 1);
    EXPECT_EQ(r.curveCount, 3);
    EXPECT_FLOAT_EQ(r.startingStorage, 35.0f);

    r.changed = 0;
    // The index counts from 0, so this removes 1980 and leaves two points. Index 2 is then past
    // the end and is refused.
    EXPECT_TRUE(rv.removeCurvePoint(1, 0));
    EXPECT_EQ(r.changed, 1);
    EXPECT_EQ(r.curveCount, 2);
    EXPECT_EQ(r.capacity[0].year, 1990);
    EXPECT_FALSE(rv.removeCurvePoint(1, 2));

    // Ten points at most.
    for (int year = 2001; year <= 2008; ++year) EXPECT_TRUE(rv.setCurvePoint(1, year, 1.0f, 100.0f));
    EXPECT_EQ(r.curveCount, 10);
    EXPECT_FALSE(rv.setCurvePoint(1, 2009, 1.0f, 100.0f));
    EXPECT_EQ(r.curveCount, 10);

    r.changed = 0;
    r.startingStorage = 12.5f;
    // Turning the default off keeps the number already there; turning it on again replaces 12.5 by
    // half of the 70 of 1990.
    rv.setDefaultStorage(1, false);
    EXPECT_EQ(r.changed, 1);
    EXPECT_EQ(r.defaultStorage, 0);
    EXPECT_FLOAT_EQ(r.startingStorage, 12.5f);
    r.changed = 0;
    rv.setDefaultStorage(1, true);
    EXPECT_EQ(r.changed, 1);
    EXPECT_FLOAT_EQ(r.startingStorage, 35.0f);
    expectTranscript({});
}

// ---------------------------------------------------------------- routes and saving

TEST_F(ReservoirCheckTest, RouteOperationsUseTheReservoirTexts) {
    makeValid();
    const std::string head = heading("MAIN DAM", 1);
    // Together with route 2 these four make five outflow routes, the most a reservoir takes.
    for (int route = 3; route <= 6; ++route) ASSERT_EQ(rv.RV_AddOutflow(1, route, " "), 1);
    kit.clearTranscript();
    const std::vector<std::string> expected = {
        okBox("Add Reservoir OutFlow", head + "Error adding outflow route.\rNo more outflow routes can be added.\rThe "
                                              "maximum number allowed is 5"),
        okBox("Add Reservoir OutFlow", head + "Error adding outflow route.\rRoute 1 is already defined as an inflow "
                                              "route."),
        okBox("Add Reservoir InFlow", head + "Error adding inflow route.\rThe Route 2 is already an outflow route of "
                                             "this module."),
        okBox("Delete Reservoir Outflow", head + "The Route 1 is not an outflow route from Reservoir Module 1."),
        okBox("Delete Reservoir Inflow", head + "The Route 2 is not an inflow route to Reservoir Module 1."),
        okBox("Programming Error", heading("Unnamed or Error", 0) +
                                       "Error deleting inflow route.\rUndefined Reservoir Module. 9."),
    };
    script(expected);
    EXPECT_EQ(rv.RV_AddOutflow(1, 7, " "), 0);
    // The list is full here as well, but the box names the clash with the inflow route, so that
    // test comes before the one for the limit.
    EXPECT_EQ(rv.RV_AddOutflow(1, 1, " "), 0);
    EXPECT_EQ(rv.RV_AddInflow(1, 2, " "), 0);
    EXPECT_EQ(rv.RV_DelOutflow(1, 1), 0);
    EXPECT_EQ(rv.RV_DelInflow(1, 2), 0);
    // Module 9 does not exist, so its box has the heading without a module name.
    EXPECT_EQ(rv.RV_DelInflow(9, 1), 0);
    expectTranscript(expected);

    // The restriction of an outflow route moves with it.
    ReservoirRecord& r = rec(1);
    // Index 2 belongs to route 4, as the outflow routes are 2, 3, 4, 5 and 6. Deleting route 3
    // moves route 4 and its two values to index 1.
    r.minStorages[2] = 30.0f;
    r.restrictions[2] = 0.5f;
    EXPECT_EQ(rv.RV_DelOutflow(1, 3), 1);
    EXPECT_EQ(r.outflowCount, 4);
    EXPECT_EQ(r.outflows[1], 4);
    EXPECT_FLOAT_EQ(r.minStorages[1], 30.0f);
    EXPECT_FLOAT_EQ(r.restrictions[1], 0.5f);
    EXPECT_EQ(rv.RV_AddOutflow(1, 8, " "), 1);
    // The new route takes the freed fifth place and starts with a factor of 1, meaning no
    // restriction.
    EXPECT_FLOAT_EQ(r.restrictions[4], 1.0f);
    // Adding the outflow route also told route 8 that reservoir 1 is the module upstream of it.
    EXPECT_EQ(net.rt.RT_GetNUPString(8).trimmed(), "RV1");
}

TEST_F(ReservoirCheckTest, SaveAsksWithTheReservoirQuestion) {
    makeValid();
    const std::vector<std::string> expected = {
        question("Save?", heading("MAIN DAM", 1) + "This Reservoir module was changed - do you want to save it?", 1, 1),
        question("Save?", heading("MAIN DAM", 1) + "This Reservoir module was not changed - save it anyway?", 1, 2),
    };
    script(expected);
    // The setup left the module changed, so the first question says so. Saving clears the mark,
    // and the second call therefore asks the other question.
    EXPECT_EQ(rv.RV_Save(1, 1), 1);
    EXPECT_EQ(rv.RV_IsChanged(1), 0);
    EXPECT_TRUE(fs::exists(at("ABCRV1.DAT")));
    EXPECT_EQ(rv.RV_Save(1, 1), 1);
    // With 0 as the second argument nothing is asked: an unchanged module is left alone and the
    // result is 0, so only two questions are expected.
    EXPECT_EQ(rv.RV_Save(1, 0), 0);
    expectTranscript(expected);
}

}  // namespace
}  // namespace qavo
