// The channel module check and the print-out of one module.

#include "channel_fixture.h"

namespace qavo {
namespace {

using namespace channeltest;

// Each test starts with makeModule, which builds a module that CR_Check accepts without a warning,
// and then spoils or fills in single fields of the live record through rec(5).
class ChannelCheckTest : public ChannelTest {
protected:
    // Module 5 "Reach" with inflow route 1 and outflow routes 2 (primary) and 3.
    void makeModule() {
        ASSERT_EQ(cr.CR_Read(5, "", 0), 1);
        rec(5).name.assign("Reach");
        // The blank file name gives the route no defined flows; the print-out test relies on this
        // when it expects "Simulated flows."
        ASSERT_EQ(cr.CR_AddInflow(5, 1, " "), 1);
        ASSERT_EQ(cr.CR_AddOutflow(5, 2, " "), 1);
        ASSERT_EQ(cr.CR_AddOutflow(5, 3, " "), 1);
        // The primary route must be one of the outflow routes: the check refuses both 0 and inflow
        // route 1.
        rec(5).primary = 2;
        // 120 lies well above the 1.00 mm below which the check calls an evaporation value
        // suspect.
        rec(5).evaporation.fill(120.0f);
        kit.clearTranscript();
    }
};

TEST_F(ChannelCheckTest, ModulesThatCannotTakePart) {
    makeModule();
    const std::string h = heading("Reach", 5);
    const auto input = [&](std::string_view text) { return okBox("Input Error", h + std::string(text)); };
    struct Case {
        const char* what;
        std::function<void(ChannelRecord&)> change;
        std::string box;
    } cases[] = {
        {"no inflow route", [](ChannelRecord& r) { r.inCount = 0; },
         input("This module has no inflow route(s) and can therefore not be processed.")},
        {"no outflow route", [](ChannelRecord& r) { r.outCount = 0; },
         input("This module has no outflow route(s) and can therefore not be processed.")},
        {"a primary outflow route that is not an outflow route", [](ChannelRecord& r) { r.primary = 1; },
         input("This module has an illegal primary outflow route.")},
        {"no primary outflow route", [](ChannelRecord& r) { r.primary = 0; },
         input("This module has an illegal primary outflow route.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A full copy, put back at the end of the round, so that each case starts from the same
        // valid module and shows only its own box.
        ChannelRecord saved = rec(5);
        c.change(rec(5));
        // Set beforehand so that the 0 expected below can only come from the check itself.
        rec(5).valid = 1;
        expectBoxes({c.box}, [&] { EXPECT_EQ(cr.CR_Check(5, "Y"), 0); });
        EXPECT_EQ(rec(5).valid, 0);
        rec(5) = saved;
    }

    // A primary outflow route with monthly defined abstractions.
    std::array<float, 12> months{};
    // Route 2 stays an outflow route of the module, yet its monthly demands rule it out as the
    // primary one. They are not taken back, so this case comes after the table, whose rounds need
    // route 2 to be usable.
    months.fill(1.0f);
    ASSERT_EQ(net.rt.RT_SetDemands(2, months), 1);
    expectBoxes({input("This module has an illegal primary outflow route.")}, [&] { EXPECT_EQ(cr.CR_Check(5), 0); });

    // Numbers that name no module.
    expectBoxes({okBox("Channel Module Check",
                       "Channel Module: Unnamed or Error\rModule number: 0\r\rInvalid module number 10000\r")},
                [&] { EXPECT_EQ(cr.CR_Check(10000), 0); });
    // 10000 is refused for the number alone, while 6 could be a module number and so gets the
    // extra line that no such module exists. Both headings show number 0 because no record was
    // found.
    expectBoxes({okBox("Channel Module Check", "Channel Module: Unnamed or Error\rModule number: 0\r\r"
                                               "Invalid module number 6\rThis module does not exist.")},
                [&] { EXPECT_EQ(cr.CR_Check(6), 0); });
}

TEST_F(ChannelCheckTest, ValidModulesAndTheirWarnings) {
    makeModule();
    const std::string h = heading("Reach", 5);
    const std::string valid = okBox("Channel Module Check", h + "The module appears VALID.\r"
                                                                "There may still be connectivity or sequencing errors.");
    // This reference is still used after module 6 has been read, so reading another module must
    // not move the record.
    ChannelRecord& r = rec(5);

    // Quiet without the report flag; the report flag tells.
    EXPECT_EQ(cr.CR_Check(5), 1);
    // The module is valid from here on: the warnings below raise boxes but leave the answer at 1.
    EXPECT_EQ(r.valid, 1);
    expectTranscript({});
    expectBoxes({valid}, [&] { EXPECT_EQ(cr.CR_Check(5, "Y"), 1); });

    // M.A.P. 0.3 without a rainfile: the run leaves the wetland out, and
    // the check says so.
    r.MAP = 0.3f;
    expectBoxes({okBox("Input Error", h + "MAP was set but no Rainfile is present.")},
                [&] { EXPECT_EQ(cr.CR_Check(5), 1); });
    // An M.A.P. this small counts as none: 0.3 raises the box about the missing rainfile, 0.001
    // does not.
    r.MAP = 0.001f;
    EXPECT_EQ(cr.CR_Check(5), 1);
    expectTranscript({});

    // A wetland without a rainfile, two suspect evaporation values: warnings.
    r.MAP = 650.0f;
    // Two values below 1.00 mm bring the text with a count; with one left, the box has a wording
    // of its own.
    r.evaporation[3] = 0.8f;
    r.evaporation[4] = 0.8f;
    expectBoxes({okBox("Input Error", h + "MAP was set but no Rainfile is present."),
                 okBox("Input Error", h + "Found 2 suspect evaporation values of less than 1.00 mm."), valid},
                [&] { EXPECT_EQ(cr.CR_Check(5, "Y"), 1); });
    // 1.001 is just above the limit, so only month index 3 stays suspect. This check runs without
    // "Y": the warnings still appear, but the VALID box does not.
    r.evaporation[4] = 1.001f;
    expectBoxes({okBox("Input Error", h + "MAP was set but no Rainfile is present."),
                 okBox("Input Error", h + "One of the evaporation values is suspect - it is less than 1.00 mm.")},
                [&] { EXPECT_EQ(cr.CR_Check(5), 1); });
    EXPECT_EQ(r.valid, 1);

    // CheckAll: every module, each with the flag.
    ASSERT_EQ(cr.CR_Read(6, "", 0), 1);
    rec(6).name.assign("Empty");
    kit.clearTranscript();
    // evaporation[3] is still 0.8, but with M.A.P. at 0 neither the rainfile nor the evaporation
    // warning is expected, only the VALID box of module 5.
    r.MAP = 0.0f;
    expectBoxes({valid, okBox("Input Error", heading("Empty", 6) +
                                                 "This module has no inflow route(s) and can therefore not be processed.")},
                [&] { EXPECT_EQ(cr.CR_CheckAll("Y"), 0); });
    ChannelRecord& six = rec(6);
    // Copies the routes and all values of module 5, and its number as well. The number must be set
    // back to 6, or two records would both answer to 5. CR_CheckAll gave 0 while one module failed
    // and gives 1 now that both pass.
    six = r;
    six.number = 6;
    EXPECT_EQ(cr.CR_CheckAll(), 1);
}

TEST_F(ChannelCheckTest, PrintOfOneModule) {
    makeModule();
    rainfile("RAIN1.RAN", 8.0f);
    ChannelRecord& r = rec(5);
    r.rainfile = net.rg.RG_Read(at("RAIN1.RAN"));
    // Printed as 650: like the evaporation values, M.A.P. is cut to a whole number.
    r.MAP = 650.7f;
    // The three months cover two digits, three digits and one digit: 99.9 prints as 99, 100.2 as
    // 100 and 5.0 as 5.
    r.evaporation[0] = 99.9f;
    r.evaporation[1] = 100.2f;
    r.evaporation[2] = 5.0f;
    r.panFactors[0] = 0.854f;
    // Bed loss is rounded to two decimals, so 12.345 appears as 12.35.
    r.bedLoss = 12.345f;
    kit.clearTranscript();

    // No file open on the channel.
    expectBoxes({okBox("Programming Error", "CR_PrintM: File not open.")}, [&] { EXPECT_EQ(cr.CR_PrintM(5, 33), 0); });

    ASSERT_TRUE(sv.units.replace(33, at("ONE.PRT")));
    EXPECT_EQ(cr.CR_PrintM(4, 33), 0);  // no such module: nothing written
    EXPECT_EQ(cr.CR_PrintM(5, 33), 1);
    // The unit is closed before the file is read, so that the whole text is on disk.
    ASSERT_TRUE(sv.units.close(33));
    expectTranscript({});
    const std::string out = readFile("ONE.PRT");
    // Compares from the first character of the file, which also proves that the call for module 4
    // wrote nothing.
    EXPECT_EQ(out.substr(0, out.find("    Evaporation")),
              "                    Channel Module 5\n\nChannel Module number: 5\nChannel Module name: Reach\n"
              "The Channel Module has wetlands.\n    Mean Annual Precipitation: 650 mm\n    Rainfile: " +
                  at("RAIN1.RAN") + "\n");
    EXPECT_NE(out.find("        Oct   99      0.85\n        Nov  100      1.00\n        Dec   5      1.00\n"),
              std::string::npos);
    EXPECT_NE(out.find("    Bed loss            : 12.35 Mm\xB3\n"), std::string::npos);
    EXPECT_NE(out.find("The channel module has 1 inflow routes.\n    Route 1 Simulated flows.\n\n"
                       "The channel module has 2 outflow routes.\nThe primary outflow route is route 2.\n"
                       "    Route 2 Simulated flows.\n    Route 3 Simulated flows.\n"),
              std::string::npos);

    // Print: one module into QAVO2000.prt, then printed.
    kit.push(kit::Step::printDialog(false));
    // Cancelling the print dialog makes the answer 0; after OK the file goes to the printer and
    // the answer is 1.
    EXPECT_EQ(cr.CR_Print(5), 0);
    expectTranscript({"print-dialog -> cancel"});
    kit.push(kit::Step::printDialog(true));
    EXPECT_EQ(cr.CR_Print(5), 1);
    expectTranscript({"print-dialog -> ok", "print " + quote(at("QAVO2000.prt")) + " width=80"});
    // CR_Print must write the same text as CR_PrintM did on unit 33.
    EXPECT_EQ(readFile("QAVO2000.prt"), out);
    // No dialog step is scripted here: a module that does not exist must be turned down before the
    // print dialog.
    EXPECT_EQ(cr.CR_Print(4), 0);
}

}  // namespace
}  // namespace qavo
