// The irrigation module check and the print-out.

#include <string>

#include "irrigation_fixture.h"

namespace qavo {
namespace {

using namespace irrigationtest;

// Tests the module check and the print-out from two starting points: a module 5 built up in memory
// that passes the check, and a module 5 read from a file. The check tests spoil parts of the valid
// module, script the boxes they expect before the call, and compare the result, the record's valid
// flag and the boxes that came. The print tests compare the written file with a golden text or
// search it for certain lines.
class IrrigationCheckTest : public IrrigationTest {
protected:
    // Module 5 that passes the check: abstraction route 3 from channel 2,
    // return flow route 4 into channel 7, M.A.P. and rainfile, pairs from
    // 1990 to 1995 (the run ends in 1991).
    IrrigationCheckTest() {
        rainfile("RAIN.RAN", 8.0f);
        // The module has to be there before the two add calls below, which refuse an unknown
        // number.
        IrrigationRecord& r = blank(5, "Vaal Irrigation");
        r.MAP = 650.0f;
        r.rainfile = net.rg.RG_Read(at("RAIN.RAN"));
        r.evaporation.fill(120.0f);
        r.pairCount = 2;
        r.pairs[0] = {1990, 10.0f};
        r.pairs[1] = {1995, 20.0f};
        r.returnPercent = 25.0f;
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_EQ(rr.RR_AddInflow(5, 3, " "), 1);
        EXPECT_EQ(rr.RR_AddOutflow(5, 4, " "), 1);
        // The far ends lie at different channels, 2 and 7; the circular tests below move one of
        // them.
        upstream(3, "CR", 2);
        downstream(4, "CR", 7);
        // Drops whatever the set-up recorded, so that the boxes seen later come from the test
        // itself.
        kit.clearTranscript();
    }
    IrrigationRecord& r() { return rec(5); }
    std::string h() const { return heading("Vaal Irrigation", 5); }
    // Checks module 5 and expects exactly the boxes (answered with OK).
    void expectCheck(int result, const std::vector<std::string>& shown) {
        script(shown);
        EXPECT_EQ(rr.RR_Check(5), result);
        // RR_Check has to leave its result in the record as well as return it.
        EXPECT_EQ(r().valid, result);
        EXPECT_EQ(boxes(), shown);
        // Catches a scripted box that never came.
        EXPECT_TRUE(kit.scriptDone());
    }
};

TEST_F(IrrigationCheckTest, AValidModuleSaysSoWhenAskedTo) {
    expectCheck(1, {});
    const std::vector<std::string> expected{okBox(
        "Irrigation Module Check", h() + "The module appears VALID.\rThere may still be connectivity or sequencing errors.")};
    script(expected);
    // With "Y" a valid module is confirmed in a box; the calls without it stay silent.
    EXPECT_EQ(rr.RR_Check(5, "Y"), 1);
    expectTranscript(expected);
    EXPECT_EQ(rr.RR_CheckAll(), 1);
    expectTranscript({});
}

TEST_F(IrrigationCheckTest, NumbersWithoutAModule) {
    // 0 and 10000 are refused as numbers, while 9 is a possible number that has no module and so
    // gets the longer text.
    const std::vector<std::string> expected{
        okBox("Irrigation Module Check", noHeading() + "Invalid module number 0\r"),
        okBox("Irrigation Module Check", noHeading() + "Invalid module number 10000\r"),
        okBox("Irrigation Module Check", noHeading() + "Invalid module number 9\rThis module does not exist."),
    };
    script(expected);
    EXPECT_EQ(rr.RR_Check(0), 0);
    EXPECT_EQ(rr.RR_Check(10000), 0);
    EXPECT_EQ(rr.RR_Check(9), 0);
    expectTranscript(expected);
}

TEST_F(IrrigationCheckTest, EachFindingMakesTheModuleInvalid) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas of the table cannot capture anything.
        void (*change)(IrrigationRecord&);
        std::string text;
        std::string title = "Input Error";
    };
    const Case cases[] = {
        {"no abstraction route", [](IrrigationRecord& m) { m.abstractionRoute = 0; }, "No abstraction route specified."},
        {"no rainfile", [](IrrigationRecord& m) { m.rainfile = 0; }, "M.A.P. was set but no Rainfile data is present."},
        {"one suspect evaporation", [](IrrigationRecord& m) { m.evaporation[4] = 0.8f; },
         "One of the evaporation values is suspect - less than 1.00 mm."},
        {"two suspect evaporations",
         [](IrrigationRecord& m) {
             m.evaporation[4] = 0.8f;
             // Exactly 1.0 counts as suspect too, which makes two together with the 0.8.
             m.evaporation[7] = 1.0f;
         },
         "Found 2 suspect evaporation values of less than 1.00 mm."},
        {"no M.A.P.", [](IrrigationRecord& m) { m.MAP = 0.5f; },
         "Irrigation Modules must have a Mean Anual Precipitation."},
        {"one pair", [](IrrigationRecord& m) { m.pairCount = 1; },
         "This Irrigation Module has only 1 year/area curve point.\rIrrigation Modules must have 2 or more year/area "
         "curve points."},
        {"pairs ending before the run",
         [](IrrigationRecord& m) {
             m.pairs[0].year = 1985;
             // The curve now stops in 1990, one year short of the end of the run in 1991.
             m.pairs[1].year = 1990;
         },
         "The year/area curve may START after\rthe simulation start year, but it MUST\rend ON or AFTER the end of the "
         "simulation."},
        {"a percentage above 100", [](IrrigationRecord& m) { m.returnPercent = 100.01f; },
         "The return flow percentage may only be between\r0.00 and 100.00 percent.\rThe module has 100.010 percent."},
        {"a percentage below 0", [](IrrigationRecord& m) { m.returnPercent = -1.0f; },
         "The return flow percentage may only be between\r0.00 and 100.00 percent.\rThe module has -1.000 percent."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the valid module: the copy is put back afterwards, and the second
        // check proves that the change alone caused the finding.
        const IrrigationRecord saved = r();
        c.change(r());
        expectCheck(0, {okBox(c.title, h() + c.text)});
        static_cast<IrrigationRecord&>(r()) = saved;
        expectCheck(1, {});
    }
}

TEST_F(IrrigationCheckTest, LaterFindingsWaitForTheEarlierOnes) {
    // Three findings are set up at once, but the missing abstraction route is the one reported. In
    // the second half the missing rainfile likewise hides the suspect evaporation and the pair
    // count, which is still 0.
    r().abstractionRoute = 0;
    r().MAP = 0.0f;
    r().pairCount = 0;
    expectCheck(0, {okBox("Input Error", h() + "No abstraction route specified.")});
    r().abstractionRoute = 3;
    r().rainfile = 0;
    r().MAP = 650.0f;
    r().evaporation[0] = 0.5f;
    expectCheck(0, {okBox("Input Error", h() + "M.A.P. was set but no Rainfile data is present.")});
}

TEST_F(IrrigationCheckTest, TheAreaCurveMustReachTheEndOfTheRun) {
    // Moving the end of the run to 2000 makes a curve that stops in 1995 too short. A last pair in
    // 2000 itself is enough.
    ASSERT_EQ(sv.sg.SG_SetEndYear(2000), 1);
    r().pairs[0].year = 1990;
    r().pairs[1].year = 1995;
    expectCheck(0, {okBox("Input Error", h() +
                                              "The year/area curve may START after\rthe simulation start year, but it "
                                              "MUST\rend ON or AFTER the end of the simulation.")});
    r().pairs[0].year = 1993;  // starting after the start year is accepted
    r().pairs[1].year = 2000;
    expectCheck(1, {});
}

TEST_F(IrrigationCheckTest, PercentagesWithinTheirSlackPass) {
    // Half a thousandth outside the range passes at either end, while the 100.01 of the table
    // above fails.
    r().returnPercent = 100.0005f;
    expectCheck(1, {});
    r().returnPercent = -0.0005f;
    expectCheck(1, {});
    // Without a return flow route the percentage is not checked.
    ASSERT_EQ(rr.RR_DelOutflow(5, 4), 1);
    // Zero, because any larger percentage without a route could bring the warning tested next.
    r().returnPercent = 0.0f;
    expectCheck(1, {});
}

TEST_F(IrrigationCheckTest, APercentageWithoutARouteIsOnlyAWarning) {
    ASSERT_EQ(rr.RR_DelOutflow(5, 4), 1);
    r().returnPercent = 30.0f;
    // The box appears but the module stays valid, unlike with the findings above.
    expectCheck(1, {okBox("Warning",
                          h() + "You have specified a return flow percentage, but no return flow Route.")});
}

TEST_F(IrrigationCheckTest, AReturnFlowIntoTheSupplierIsCircular) {
    // Frees the downstream end from channel 7 before channel 2 is set. Route 3 starts at channel 2
    // as well, so the water would return to where it was taken.
    ASSERT_EQ(net.rt.RT_SetNDN(4, -1, "  "), 1);
    downstream(4, "CR", 2);
    kit.clearTranscript();
    expectCheck(0, {okBox("Connectivity error",
                          h() + "The return flow route empties in the same module from\rwhere the Irrigation Module "
                                "abstracts the water.\rThis will lead to a circular argument error.")});
    // The same code with another number, or another code, is no circle.
    ASSERT_EQ(net.rt.RT_SetNDN(4, -1, "  "), 1);
    // The number 2 is the same but the code is not, so this is another module.
    downstream(4, "RV", 2);
    expectCheck(1, {});
}

// Ends not attached yet, or the open boundary at both, make no circle.
TEST_F(IrrigationCheckTest, OpenEndsAreNoCircle) {
    ASSERT_EQ(net.rt.RT_SetNUP(3, -1, "  "), 1);
    ASSERT_EQ(net.rt.RT_SetNDN(4, -1, "  "), 1);
    expectCheck(1, {});
    // Both ends now carry the same code and number. For a channel that would be a circle; for the
    // open boundary it is not.
    upstream(3, "ZM", 0);
    downstream(4, "ZM", 0);
    expectCheck(1, {});
}

TEST_F(IrrigationCheckTest, CheckAllCountsTheValidModules) {
    // An answer for one box whose text is not compared; the number of boxes is what counts here.
    script({okBox("", "")});
    EXPECT_EQ(rr.RR_CheckAll("Y"), 1);
    EXPECT_EQ(boxes().size(), 1u);
    blank(6, "Second");
    script({okBox("", "")});
    // Module 5 is valid and yet the result is 0, so the answer is not a count of valid modules.
    // One invalid module is enough for 0, and the valid flags tell which it was.
    EXPECT_EQ(rr.RR_CheckAll(), 0);  // module 6 has no abstraction route
    EXPECT_EQ(boxes(), std::vector<std::string>{
                           okBox("Input Error", heading("Second", 6) + "No abstraction route specified.")});
    EXPECT_EQ(rec(5).valid, 1);
    EXPECT_EQ(rec(6).valid, 0);
}

// ---------------------------------------------------------------- print-out

class IrrigationPrintTest : public IrrigationTest {
protected:
    IrrigationPrintTest() {
        // The rainfile is put in place before the module file that names it is read.
        fixture("RAIN.RAN");
        fixture("ABCRR5.DAT");
        EXPECT_EQ(rr.RR_Read(5, ""), 1);
        sv.sg.flags().printerChosen = 1;
        kit.clearTranscript();
    }
    // The golden print-out, with the data folder of the test in place of
    // the @DATA@ that stands for it.
    std::string golden() const {
        std::string text = readPath(dataDir() / "ABCRR5.prt");
        const std::string mark = "@DATA@";
        // The search starts again from the beginning after a replacement, so the loop ends because
        // the folder name does not contain the mark itself.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
            text.replace(at, mark.size(), folder());
        }
        return text;
    }
};

TEST_F(IrrigationPrintTest, GoldenPrintOut) {
    ASSERT_EQ(rr.RR_Print(5), 1);
    // The print request is the whole transcript, which also shows that no message box came up.
    expectTranscript({"print \"" + at("QAVO2000.prt") + "\" width=80"});
    EXPECT_EQ(readFile("QAVO2000.prt"), golden());
}

TEST_F(IrrigationPrintTest, AModuleWithoutReturnFlowRoute) {
    ASSERT_EQ(rr.RR_DelOutflow(5, 4), 1);
    rec(5).pairCount = 0;
    ASSERT_EQ(rr.RR_Print(5), 1);
    const std::string printed = readFile("QAVO2000.prt");
    // \xB2 is the superscript two as a single Latin-1 byte, not UTF-8. The line with the count is
    // printed even when no pairs follow.
    EXPECT_NE(printed.find("The Irrigation Module has 0 year/area under irrigation (in km\xB2) pairs.\n\n"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("The abstraction route is route 3 .\n\nThe return flow route is not defined.\n"),
              std::string::npos)
        << printed;
    // The percentage line belongs to the return flow route and must go with it.
    EXPECT_EQ(printed.find("percentage"), std::string::npos) << printed;
}

TEST_F(IrrigationPrintTest, EveryModuleBehindAFormFeed) {
    ModuleFile second;
    second.number = 6;
    second.name = "Second";
    // Routes 13 and 14 keep clear of routes 3 and 4, which belong to module 5.
    second.abstraction = "13";
    second.returnLine = "14 25.00";
    writeFile("m6.dat", second.text());
    ASSERT_EQ(rr.RR_Read(6, at("m6.dat")), 1);
    kit.clearTranscript();
    ASSERT_EQ(rr.RR_PrintAll(), 1);
    const std::string printed = readFile("QAVO2000.prt");
    const std::string one = golden();
    // Fatal on purpose: if the file were shorter than the golden text, the substr below would
    // throw.
    ASSERT_EQ(printed.substr(0, one.size()), one);
    // 43 is the length of the expected text: form feed and line feed, 20 blanks, 20 characters of
    // title and a line feed.
    EXPECT_EQ(printed.substr(one.size(), 43), "\f\n                    Irrigation Module: 6\n");
}

TEST_F(IrrigationPrintTest, AClosedChannelIsAProgrammingError) {
    const std::vector<std::string> expected{okBox("Programming Error", "RR_PrintM: File not open.")};
    script(expected);
    // Calls RR_PrintM directly with a unit that has no open file. Module 5 exists, so the 0 comes
    // from the file test and not from the lookup.
    EXPECT_EQ(rr.RR_PrintM(5, 33), 0);
    expectTranscript(expected);
}

}  // namespace
}  // namespace qavo
