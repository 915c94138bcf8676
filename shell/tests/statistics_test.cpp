// The route statistics through the headless kit: the "Route Statistics"
// dialog driven as a user drives it (route choice, years, Calculate, Save,
// the refusals), the statistics files of one and of every gauged route, and
// the messages of the statistics routines, on a small network made in the
// test: three years (1980-1982) and routes from the zero module whose
// simulated flows are set directly.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <functional>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/transcript.h"
#include "resources/ids/main_window.h"
#include "resources/ids/services_dialogs.h"
#include "resources/ids/statistics_dialogs.h"
#include "services/fortran.h"
#include "shell/application.h"
#include "shell/statistics_commands.h"
#include "testing/services_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace cmd = qavo::cmd;
namespace dlg = qavo::dlg;
namespace sd = qavo::dlg::route_statistics;
using kit::Step;
using kit::transcript::okBox;
using Strings = std::vector<std::string>;
using Year = std::array<float, 12>;
using qavo::test::readPath;

// The unit of the statistics file of one route.
constexpr int kRouteUnit = qavo::unit::kStatisticsOne;

// The simulated period covers 1980, 1981 and 1982, so a route has 12 * (1982 - 1980 + 1) = 36
// monthly flows. The year texts, the period loop and the expected means below all depend on these
// two values.
constexpr int kStart = 1980;
constexpr int kEnd = 1982;

// Observed: all of each year's flow in October, 12, 24 and 36 (MAR 24, S 12,
// seasonal index 91.67). Simulated: 3 every month (MAR 36, no spread, no
// seasonality).
Year october(float flow) {
    // The empty braces set all twelve months to zero, so the one flow assigned next is also the
    // total of the year.
    Year y{};
    y[0] = flow;
    return y;
}
// The mean of the three totals is (12 + 24 + 36) / 3 = 24. The deviation is the square root of
// (144 + 0 + 144) / 2 = 12, so the divisor is the number of years less one; dividing by 3 would
// give about 9.80.
const std::vector<Year> kObserved = {october(12.0f), october(24.0f), october(36.0f)};
// A constant 3 gives 12 * 3 = 36 in each year. That total stays the same whichever years a test
// chooses, so a changed simulated mean cannot come from the choice of years.
float simulated(int /*period*/) { return 3.0f; }

const std::string kProgrammingError = "Programming Error";
const std::string kInputError = "Input Error";

class StatisticsTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the folder and the application can be
    // used. The fixed clock makes the date in a report predictable: 2001/03/05 in the title block.
    StatisticsTest() {
        fs::create_directory(dir / "data");
        fs::create_directory(dir / "results");
        app.services().clock.set({2001, 3, 5, 9, 5, 3});
    }
    // Units are closed while the application and the folder still exist. The members are destroyed
    // after this body in reverse order of declaration: application, kit, path, folder.
    ~StatisticsTest() override { app.services().units.closeAll(); }

    // The closing slash matters, because the expected names are made by plain concatenation, as in
    // results() + "ABCRT1.OUT".
    std::string data() const { return (dir / "data").string() + "/"; }
    std::string results() const { return (dir / "results").string() + "/"; }

    // The program started with the network ABC over 1980-1982.
    void start() {
        ASSERT_TRUE(app.startUp({}));
        qavo::SystemGlobals& sg = app.services().sg;
        ASSERT_EQ(sg.SG_SetNetName("ABC"), 1);
        ASSERT_EQ(sg.SG_SetStartYear(kStart), 1);
        ASSERT_EQ(sg.SG_SetEndYear(kEnd), 1);
        ASSERT_EQ(sg.SG_SetInDir(data()), 1);
        ASSERT_EQ(sg.SG_SetOutDir(results()), 1);
        // Start-up and the settings may leave lines in the transcript. Dropping them lets a test
        // compare the boxes with exactly those its own steps caused.
        kit.clearTranscript();
    }

    // A route from the zero module whose simulated flow of each period is
    // `flow`(period).
    void route(int number, float (*flow)(int) = simulated) {
        qavo::Routes& rt = app.network().rt;
        ASSERT_EQ(rt.RT_Read(number, " "), 1);
        ASSERT_EQ(rt.RT_SetNUP(number, 0, "ZM"), 1);
        // Periods count from 1, not 0: period 1 is the first month of 1980, period 13 the first of
        // 1981 and period 36 the last of 1982. The function is asked once for each.
        for (int p = 1; p <= 12 * (kEnd - kStart + 1); ++p) ASSERT_EQ(rt.RT_SetValue(number, p, flow(p)), 1);
        kit.clearTranscript();
    }

    // A gauging station on the route whose file holds the years from
    // `firstYear` on (flags blank but for an "E" in the second month).
    std::string station(int routeNumber, const std::string& file, const std::vector<Year>& years,
                        int firstYear = kStart) {
        std::string text;
        for (std::size_t y = 0; y < years.size(); ++y) {
            // One line holds one year: four blanks, the year in four characters and a blank, then
            // twelve groups of a seven-character flow with two decimals and one flag character.
            // With firstYear 1980 the third entry of the vector becomes the line of 1982.
            text += "    " + qavo::fortran::I(firstYear + static_cast<int>(y), 4) + " ";
            for (std::size_t m = 0; m < 12; ++m) text += qavo::fortran::F(years[y][m], 7, 2) + (m == 1 ? "E" : " ");
            text += "\n";
        }
        const std::string name = folder_.write("data/" + file, text);
        // An ASSERT macro needs a function returning void, so this helper, which returns the file
        // name, checks with EXPECT. The transcript is added to the failure because a refused
        // station may have explained itself there.
        EXPECT_EQ(app.network().rt.RT_AddStation(routeNumber, name), 1) << kit.transcriptText();
        kit.clearTranscript();
        return name;
    }

    void command(int id) {
        // The dispatcher takes this variable by name as its second argument, but the tests do not
        // look at it afterwards; the check is on the returned value.
        int quit = 0;
        EXPECT_TRUE(app.commands().dispatch(id, quit)) << id;
    }
    // The dialog, run through the steps, every one of which must be used.
    void statisticsDialog(std::vector<Step> steps) {
        // The steps must be queued before the dialog opens, since the call on the next line
        // returns when the dialog has ended. A list therefore finishes with the step that closes
        // the dialog, and a step left over means that an expected box or dialog never came.
        kit.push(std::move(steps));
        qavo::MN_ViewStatistics(app, 1);
        EXPECT_TRUE(kit.scriptDone()) << kit.stepsLeft() << " steps left\n" << kit.transcriptText();
    }

    // What a field of dialog 141 shows.
    std::string field(int id) const {
        // The kit still has the state of the dialog after it was closed, which is why the tests
        // can read fields once statisticsDialog has returned. A missing dialog or control gives a
        // marker text, so a comparison fails with a readable message and no null pointer is
        // followed.
        const kit::DialogModel* d = kit.dialogState(dlg::kRouteStatistics);
        if (d == nullptr) return "<no dialog>";
        const kit::ControlModel* c = d->find(id);
        return c != nullptr ? c->text : "<no control>";
    }
    Strings fields(const std::vector<int>& ids) const {
        Strings out;
        for (int id : ids) out.push_back(field(id));
        return out;
    }
    Strings observedFields() const { return fields({sd::kObserved.begin(), sd::kObserved.end()}); }
    Strings simulatedFields() const { return fields({sd::kSimulated.begin(), sd::kSimulated.end()}); }
    Strings actionRows() const {
        Strings out;
        // Action and parameter controls belong together by index. The blank put between them
        // remains when both are empty, so an empty row reads " " and not "".
        for (std::size_t k = 0; k < sd::kActions.size(); ++k) {
            out.push_back(field(sd::kActions[k]) + " " + field(sd::kParameters[k]));
        }
        return out;
    }
    Strings suggestionLines() const { return fields({sd::kSuggestions.begin(), sd::kSuggestions.end()}); }

    // The message boxes since the last look.
    Strings boxes() {
        Strings out;
        for (const std::string& line : kit.transcript()) {
            if (line.rfind("box ", 0) == 0) out.push_back(line);
        }
        // This clears the whole transcript, not just the boxes. A test that also needs status or
        // print lines has to take a copy before it calls this, and a second call straight after
        // the first returns an empty list.
        kit.clearTranscript();
        return out;
    }
    std::string file(const std::string& name) const { return readPath(dir / "results" / name); }
    Strings fileLines(const std::string& name) const {
        Strings out;
        std::string text = file(name);
        std::size_t at = 0;
        // Each line is cut at its newline, which is left out. Text after the last newline is not
        // returned, and empty lines are kept, so an index in the result is the line's position in
        // the file counted from 0.
        for (std::size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', at)) {
            out.push_back(text.substr(at, nl - at));
            at = nl + 1;
        }
        return out;
    }

    qavo::RouteStatistics& stats() { return app.statistics(); }

    // The order of these members is a requirement: the path is taken from the folder and the
    // application is constructed with the kit, and C++ initialises members in the order they are
    // declared.
    qavo::test::TempFolder folder_;
    const fs::path dir = folder_.path();
    kit::HeadlessKit kit;
    qavo::Application app{kit};
};

// The three blank states differ in form: the five statistics are reset to a formatted zero, the
// six action rows to two empty texts around a blank, and the eight suggestion lines to nothing.
const Strings kZeros(5, "0.00");
const Strings kBlankRows(6, " ");
const Strings kBlankLines(8, "");
// The second and fourth values use logarithms to base 10. The logs of 12, 24 and 36 are 1.079,
// 1.380 and 1.556, with mean 1.34 and deviation 0.24. With the whole flow in one of twelve months
// the seasonal index is 100 * (1 - 1/12) = 91.67.
const Strings kObservedShown = {"24.00", "1.34", "12.00", "0.24", "91.67"};
// Three equal years of 36 have the mean log 1.56 and no deviation, and an even spread over the
// months gives the index 0.00. The values thus differ from the observed ones in all five fields.
const Strings kSimulatedShown = {"36.00", "1.56", "0.00", "0.00", "0.00"};

// A change of the route combo once more, so that what is typed next comes
// after the dialog has shown the route chosen.
Step seen() { return Step::changed(dlg::kRouteStatistics, sd::kRoute); }

std::string upper(std::string text) {
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF, which a plain char may hold. The reports show the observations file in
    // capitals, so expected names pass through here.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string routeWritten(int route, const std::string& file) {
    // Lines inside a message box are parted by a carriage return, not a newline, and the file name
    // stands on its own line without a closing full stop.
    return okBox("Operation Completed",
                 "The statistics for route " + std::to_string(route) + " were written to the file\r" + file);
}

TEST_F(StatisticsTest, CalculatesAndAdvisesForTheGaugedRoute) {
    start();
    route(1);
    route(2);
    // Just one of the two routes gets a station, so the route list has to contain gauged and
    // ungauged routes alike.
    station(1, "GAUGE.OBS", kObserved);

    statisticsDialog({
        Step::select(dlg::kRouteStatistics, sd::kRoute, 1),
        Step::push(dlg::kRouteStatistics, sd::kCalculate),
        Step::push(dlg::kRouteStatistics, sd::kClose),
    });
    EXPECT_EQ(boxes(), Strings{});
    // The route list in ascending order; the station and its years.
    const kit::DialogModel* d = kit.dialogState(dlg::kRouteStatistics);
    // This has to be fatal, because the pointer is followed in the next lines.
    ASSERT_NE(d, nullptr);
    // Entries of the combo are padded with blanks to five characters, so a comparison with a bare
    // "1" would fail.
    EXPECT_EQ(d->find(sd::kRoute)->options, (Strings{"1    ", "2    "}));
    EXPECT_EQ(field(sd::kStation), "1");
    EXPECT_EQ(field(sd::kYearStart), "1980");
    EXPECT_EQ(field(sd::kYearEnd), "1982");
    EXPECT_EQ(d->find(sd::kStation)->state, kit::FieldState::ReadOnly);
    EXPECT_EQ(d->find(sd::kObserved[0])->state, kit::FieldState::ReadOnly);

    EXPECT_EQ(observedFields(), kObservedShown);
    // The rows come in pairs, an increase and then a decrease. ZMIN stands in all three increase
    // rows and FT in all three decrease rows, and both reach the suggestions below. ST and ZMAX
    // are asked for in both directions, and neither is suggested.
    EXPECT_EQ(simulatedFields(), kSimulatedShown);
    // Simulated higher; log deviation and seasonal index lower.
    EXPECT_EQ(actionRows(), (Strings{"Increase ST,ZMIN,ZMAX", "Decrease FT", "Increase ZMIN", "Decrease ST,FT,ZMAX",
                                     "Increase POW,ZMIN", "Decrease FT,ST,TL,ZMAX,GL"}));
    // Too much flow, too little spread and seasonality: POW and ZMIN up, FT down.
    EXPECT_EQ(suggestionLines(),
              (Strings{"Increase POW", "Decrease FT", "Increase ZMIN", "", "", "", "", ""}));
    EXPECT_EQ(app.services().sg.flags().overwriteAll, 0);

    // The store holds both series of route 1 over the three years.
    const qavo::RouteStatisticsStore& s = stats().store();
    // Both series are asked for with the same route and range. STATX refuses to work when this
    // basic part is absent or belongs to another range, as the programming error cases further
    // down show.
    EXPECT_TRUE(s.observed.basicFor(1, 1, 3));
    EXPECT_TRUE(s.simulated.basicFor(1, 1, 3));
}

TEST_F(StatisticsTest, AnotherRouteResetsTheResultsAndAnUngaugedRouteShowsOnlySimulated) {
    start();
    route(1);
    route(2);
    station(1, "GAUGE.OBS", kObserved, kStart);
    statisticsDialog({
        Step::select(dlg::kRouteStatistics, sd::kRoute, 1),
        Step::push(dlg::kRouteStatistics, sd::kCalculate),
        // ">>": route 2, without a station: 0 and the simulation's years.
        Step::push(dlg::kRouteStatistics, sd::kNext),
        Step::push(dlg::kRouteStatistics, sd::kClose),
    });
    // A route without a station shows "0" as its station number, and the year fields fall back on
    // the whole simulation so that Calculate can be used at once.
    EXPECT_EQ(field(sd::kStation), "0");
    EXPECT_EQ(field(sd::kYearStart), "1980");
    EXPECT_EQ(field(sd::kYearEnd), "1982");
    EXPECT_EQ(observedFields(), kZeros);
    // The simulated fields would read the same for both routes after a calculation. Zeros prove
    // that the move to route 2 cleared the values of route 1 and did not compute new ones.
    EXPECT_EQ(simulatedFields(), kZeros);
    EXPECT_EQ(actionRows(), kBlankRows);
    EXPECT_EQ(suggestionLines(), kBlankLines);

    statisticsDialog({
        Step::select(dlg::kRouteStatistics, sd::kRoute, 2),
        Step::push(dlg::kRouteStatistics, sd::kCalculate),
        Step::push(dlg::kRouteStatistics, sd::kClose),
    });
    EXPECT_EQ(boxes(), Strings{});
    EXPECT_EQ(observedFields(), kZeros);
    EXPECT_EQ(simulatedFields(), kSimulatedShown);
    // Advice comes from comparing simulated with observed values. Without observations there is
    // nothing to compare, so the rows stay blank although the simulated statistics are shown.
    EXPECT_EQ(actionRows(), kBlankRows);
    EXPECT_EQ(suggestionLines(), kBlankLines);
}

TEST_F(StatisticsTest, EditRunoffOpensTheRunoffEditorAndTheDialogGoesOn) {
    start();
    route(1);
    // Without runoff modules the editor only says so.
    statisticsDialog({
        Step::push(dlg::kRouteStatistics, sd::kEditRunoff),
        Step::ok(),
        Step::select(dlg::kRouteStatistics, sd::kRoute, 1),
        Step::push(dlg::kRouteStatistics, sd::kCalculate),
        Step::push(dlg::kRouteStatistics, sd::kClose),
    });
    // Only the number of boxes is checked, not the wording. The single box belongs to the editor;
    // the calculation that follows in the same dialog adds none.
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(simulatedFields(), kSimulatedShown);
}

TEST_F(StatisticsTest, RefusesAMissingRouteAndIllegalYears) {
    start();
    route(1);
    station(1, "GAUGE.OBS", kObserved);
    const std::string illegal = okBox(kInputError, "Illegal time range - try again.");
    const std::string noRoute = okBox(kInputError, "Please select a ROUTE first.");
    // Each refusal puts the years 1980 and 1982 back, so the later steps type only what they
    // change. After the refusal of 1983 the fields are legal again, then 1982 to 1981 is reversed,
    // 1979 to 1982 starts too early, and "letters" is no year. Every refusal needs its own step to
    // answer the box.
    statisticsDialog({
        Step::push(dlg::kRouteStatistics, sd::kCalculate),
        Step::ok(),
        Step::push(dlg::kRouteStatistics, sd::kSave),
        Step::ok(),
        Step::select(dlg::kRouteStatistics, sd::kRoute, 1),
        seen(),
        // After the simulation's end; start after end; before its start.
        Step::type(dlg::kRouteStatistics, sd::kYearEnd, "1983"),
        Step::push(dlg::kRouteStatistics, sd::kCalculate),
        Step::ok(),
        Step::type(dlg::kRouteStatistics, sd::kYearStart, "1982"),
        Step::type(dlg::kRouteStatistics, sd::kYearEnd, "1981"),
        Step::push(dlg::kRouteStatistics, sd::kSave),
        Step::ok(),
        Step::type(dlg::kRouteStatistics, sd::kYearStart, "1979"),
        Step::push(dlg::kRouteStatistics, sd::kCalculate),
        Step::ok(),
        Step::type(dlg::kRouteStatistics, sd::kYearStart, "letters"),
        Step::push(dlg::kRouteStatistics, sd::kCalculate),
        Step::ok(),
        Step::push(dlg::kRouteStatistics, sd::kClose),
    });
    // The first two come from Calculate and Save without a route, the other four from the illegal
    // years. Three of those four were raised by Calculate and one by Save, so both buttons make
    // the check.
    EXPECT_EQ(boxes(), (Strings{noRoute, noRoute, illegal, illegal, illegal, illegal}));
    // Each refusal showed the station's years again; nothing was computed or written.
    EXPECT_EQ(field(sd::kYearStart), "1980");
    EXPECT_EQ(field(sd::kYearEnd), "1982");
    EXPECT_EQ(simulatedFields(), kZeros);
    // Two things are checked apart from the empty fields: the store was never filled, and the
    // refused Save did not create its file.
    EXPECT_FALSE(stats().store().simulated.basicComputed);
    EXPECT_FALSE(fs::exists(dir / "results" / "ABCRT1.OUT"));
}

TEST_F(StatisticsTest, YearsBeyondTheObservationsShowOnlySimulated) {
    start();
    route(1);
    // The station ends one year before the simulation does. The end year 1982 is therefore legal
    // for the route but not covered by the observations, which gives a warning where the test
    // above gets a refusal.
    station(1, "GAUGE.OBS", {kObserved[0], kObserved[1]});  // 1980-1981
    statisticsDialog({
        Step::select(dlg::kRouteStatistics, sd::kRoute, 1),
        seen(),
        Step::type(dlg::kRouteStatistics, sd::kYearEnd, "1982"),
        Step::push(dlg::kRouteStatistics, sd::kCalculate),
        Step::ok(),
        Step::push(dlg::kRouteStatistics, sd::kClose),
    });
    EXPECT_EQ(boxes(), (Strings{okBox("Warning", "The dates requested ( 1980 to 1982 ) fall (in part)\r"
                                                 "OUTSIDE the observed range. Observed statistics will NOT be "
                                                 "displayed.")}));
    EXPECT_EQ(observedFields(), kZeros);
    // The calculation goes on after the warning, over all three years: 36.00 is shown for the
    // simulated mean while the observed fields keep their zeros.
    EXPECT_EQ(simulatedFields(), kSimulatedShown);
    EXPECT_EQ(actionRows(), kBlankRows);
}

TEST_F(StatisticsTest, SaveWritesTheRouteAndYearsChosen) {
    start();
    route(1);
    route(2);
    station(1, "GAUGE.OBS", kObserved);
    const std::string first = results() + "ABCRT1.OUT";
    const std::string second = results() + "ABCRT2.OUT";
    statisticsDialog({
        Step::select(dlg::kRouteStatistics, sd::kRoute, 1),
        Step::push(dlg::kRouteStatistics, sd::kCalculate),
        // Other years: Save computes them first.
        Step::type(dlg::kRouteStatistics, sd::kYearEnd, "1981"),
        Step::push(dlg::kRouteStatistics, sd::kSave),
        Step::ok(),
        // Another route, without Calculate: Save computes and shows it.
        Step::select(dlg::kRouteStatistics, sd::kRoute, 2),
        Step::push(dlg::kRouteStatistics, sd::kSave),
        Step::ok(),
        Step::push(dlg::kRouteStatistics, sd::kClose),
    });
    // Each Save reports the file of the route chosen at that moment. No output check comes
    // between, because neither file exists yet.
    EXPECT_EQ(boxes(), (Strings{routeWritten(1, first), routeWritten(2, second)}));
    EXPECT_EQ(simulatedFields(), kSimulatedShown);
    // The fields now belong to route 2, which has no station, hence the observed zeros next to
    // computed simulated values.
    EXPECT_EQ(observedFields(), kZeros);

    // The file of route 1 holds 1980-1981 only; it starts with a form feed
    // and has no parameter table.
    const Strings one = fileLines("ABCRT1.OUT");
    ASSERT_GT(one.size(), 10u);
    // The form feed stands alone on its line. The file for all gauged routes differs in this: it
    // begins directly with the title block.
    EXPECT_EQ(one[0], "\f");
    EXPECT_EQ(one[2], std::string(25, ' ') + "QAVO 2000 : Results for System ABC");
    // The date is that of the fixture's clock, not of the machine running the test.
    EXPECT_EQ(one[4], std::string(98, ' ') + "DATE: 2001/03/05");
    EXPECT_EQ(one[9], "     Observations file:" + upper(data() + "GAUGE.OBS"));
    // MAR of 12 and 24: 18.
    EXPECT_EQ(one[17], "     |  MEAN ANNUAL RUNOFF   |  M**3*10**6  |       18.00  |       36.00  |");
    std::size_t years = 0;
    // Calling rfind with position 0 tests whether the line begins with the text. Lines of 1980,
    // 1981 and 1982 would all match, so a count of two means that the third year was left out.
    for (const std::string& line : one) years += line.rfind("    198", 0) == 0 ? 1 : 0;
    EXPECT_EQ(years, 2u);
    EXPECT_EQ(file("ABCRT1.OUT").find("Calibration Parameters"), std::string::npos);

    // Route 2 has no station: blank observed cells and no observed lines.
    const std::string two = file("ABCRT2.OUT");
    // An ungauged route leaves twelve blanks in the observed column instead of a zero, so a reader
    // cannot mistake missing observations for a dry river.
    EXPECT_NE(two.find("     |  MEAN ANNUAL RUNOFF   |  M**3*10**6  |" + std::string(12, ' ') + "  |       36.00  |"),
              std::string::npos);
    EXPECT_EQ(two.find("(OBS. ="), std::string::npos);
    // The heading is kept without a station, and the name after it is filled with 100 blanks.
    EXPECT_NE(two.find("     Observations file:" + std::string(100, ' ') + "\n"), std::string::npos);

    // Saving again asks before the file is replaced; Quit keeps it.
    const std::string before = file("ABCRT2.OUT");
    // The flows have not changed, so a file saved on the same date could equal the old one. Moving
    // the clock to 2002 makes the replacement visible in the date line.
    app.services().clock.set({2002, 4, 6, 9, 5, 3});
    // Quit in the output check returns to the open dialog, so Save can be pushed a second time
    // there. The step answering the completion box follows the second Save alone.
    statisticsDialog({
        Step::select(dlg::kRouteStatistics, sd::kRoute, 2),
        Step::push(dlg::kRouteStatistics, sd::kSave),
        Step::push(dlg::kOutputCheck, dlg::output_check::kQuit),
        Step::push(dlg::kRouteStatistics, sd::kSave),
        Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite),
        Step::ok(),
        Step::push(dlg::kRouteStatistics, sd::kClose),
    });
    // Two pushes of Save lead to one message: the one that ended with Quit reports nothing.
    EXPECT_EQ(boxes(), (Strings{routeWritten(2, second)}));
    EXPECT_NE(file("ABCRT2.OUT"), before);
    EXPECT_NE(file("ABCRT2.OUT").find("DATE: 2002/04/06"), std::string::npos);
}

TEST_F(StatisticsTest, SaveStatisticsWritesEveryGaugedRoute) {
    start();
    route(1);
    route(2);
    route(3);
    // The station of route 3 is added before that of route 1 on purpose. A report that followed
    // the order of the stations would fail the comparison of positions below.
    station(3, "THREE.OBS", kObserved);
    station(1, "GAUGE.OBS", kObserved);
    const std::string all = results() + "ABCALL.OUT";
    kit.push(Step::ok());
    command(cmd::kSaveStatistics);
    EXPECT_EQ(boxes(), (Strings{okBox("Operation Completed",
                                      "The statistics for all routes with Gauging Stations\rwere written to the "
                                      "file\r" + all)}));
    EXPECT_TRUE(kit.scriptDone());
    // The parameter table once, before the first route; routes 1 and 3 in
    // number order, each over its station's years.
    const std::string text = file("ABCALL.OUT");
    // The positions of these headings in the text stand for the order of the sections. The search
    // from table + 1 further down looks for a second table anywhere after the first.
    const std::size_t table = text.find("Calibration Parameters");
    const std::size_t one = text.find("FLOW STATISTICS : ROUTE NO.  1");
    const std::size_t three = text.find("FLOW STATISTICS : ROUTE NO.  3");
    ASSERT_NE(table, std::string::npos);
    ASSERT_NE(one, std::string::npos);
    ASSERT_NE(three, std::string::npos);
    EXPECT_LT(table, one);
    EXPECT_LT(one, three);
    EXPECT_EQ(text.find("Calibration Parameters", table + 1), std::string::npos);
    EXPECT_EQ(text.find("FLOW STATISTICS : ROUTE NO.  2"), std::string::npos);
    EXPECT_EQ(text.rfind("\f\n", 0), std::string::npos);  // the file starts with the title block

    // Quit in the output check: nothing written, nothing said, the file kept.
    kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kQuit));
    // The file now exists from the first command, so this run meets the output check that the
    // first did not.
    command(cmd::kSaveStatistics);
    EXPECT_EQ(boxes(), Strings{});
    EXPECT_EQ(file("ABCALL.OUT"), text);
    EXPECT_TRUE(kit.scriptDone());
}

TEST_F(StatisticsTest, PrintStatisticsPrintsOnlyAFileWritten) {
    start();
    route(1);
    station(1, "GAUGE.OBS", kObserved);
    // An old print file is replaced without a question and printed.
    folder_.write("results/QAVO2000.prt", "old print-out\n");
    // The one step answers the print dialog. No step for a completion box follows, because
    // printing ends without one.
    kit.push(Step::printDialog(true));
    command(cmd::kPrintStatistics);
    EXPECT_TRUE(kit.scriptDone());
    // The copy has to be taken before boxes() empties the transcript; the print and status lines
    // are looked up in it afterwards.
    const Strings all = kit.transcript();
    EXPECT_EQ(boxes(), Strings{});
    const std::string printed = file("QAVO2000.prt");
    EXPECT_NE(printed.find("Calibration Parameters"), std::string::npos);
    EXPECT_NE(printed.find("FLOW STATISTICS : ROUTE NO.  1"), std::string::npos);
    EXPECT_NE(std::find(all.begin(), all.end(), "print \"" + results() + "QAVO2000.prt\" width=124"), all.end());
    // The old print file was replaced without asking, yet the flag is 0 afterwards, so the next
    // ordinary save still asks before it overwrites.
    EXPECT_EQ(app.services().sg.flags().overwriteAll, 0);
    EXPECT_NE(std::find(all.begin(), all.end(), kit::transcript::status(2, "Printing Statistics")), all.end());
    EXPECT_EQ(kit.statusText(2), "Ready");

    // The result folder gone: the print file cannot be made under its
    // name, the output check offers another; the user quits, nothing is
    // printed.
    fs::remove_all(dir / "results");
    kit.clearTranscript();
    kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kQuit));
    command(cmd::kPrintStatistics);
    EXPECT_TRUE(kit.scriptDone());
    // This loop reads the transcript before boxes() clears it. In the other order it would have no
    // lines to look at and could not fail.
    for (const std::string& line : kit.transcript()) EXPECT_NE(line.rfind("print ", 0), 0u) << line;
    EXPECT_EQ(boxes(), Strings{});
    // The output check must not create the missing folder on its own.
    EXPECT_FALSE(fs::exists(dir / "results"));
    EXPECT_EQ(app.services().sg.flags().overwriteAll, 0);
}

TEST_F(StatisticsTest, NoGaugedRouteGivesAnEmptyAllRoutesFile) {
    start();
    route(1);
    kit.push(Step::ok());
    // The result is 0 although the file is made and the completion box appears. A failed write
    // also returns 0, as a later test shows, so a caller cannot tell the two apart by the value
    // alone.
    EXPECT_EQ(stats().ST_AllRoutes(), 0);
    EXPECT_EQ(boxes(), (Strings{okBox("Operation Completed",
                                      "The statistics for all routes with Gauging Stations\rwere written to the "
                                      "file\r" + results() + "ABCALL.OUT")}));
    // The file must exist and be empty: not even the title block or the parameter table is written
    // when no route is gauged.
    EXPECT_TRUE(fs::exists(dir / "results" / "ABCALL.OUT"));
    EXPECT_EQ(file("ABCALL.OUT"), "");
}

TEST_F(StatisticsTest, AStationWhoseFlowsCannotBeLoadedIsReportedWithoutObservations) {
    start();
    route(1);
    route(2);
    station(1, "GAUGE.OBS", kObserved);
    // These flows differ from those of route 1, and the name is kept so that the file can be
    // removed once the station has been accepted. The flows must then be missing when the
    // statistics want to load them.
    const std::string lost = station(2, "LOST.OBS", {october(50.0f), october(60.0f), october(70.0f)});
    fs::remove(lost);
    // Route 1 fills the buffer and the store; the file of route 2 is gone.
    kit.push({Step::ok(), Step::ok()});
    EXPECT_EQ(stats().ST_AllRoutes(), 1);
    const Strings shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("LOST.OBS"), std::string::npos) << shown[0];
    const std::string text = file("ABCALL.OUT");
    // The section of route 2 is still written, and the text from its heading to the end of the
    // file is examined on its own, so that the observed values of route 1 cannot satisfy or spoil
    // the checks.
    const std::size_t two = text.find("FLOW STATISTICS : ROUTE NO.  2");
    ASSERT_NE(two, std::string::npos);
    const std::string second = text.substr(two);
    // Not route 1's observed statistics: blank cells and no observed lines.
    const std::string blankObserved =
        "     |  MEAN ANNUAL RUNOFF   |  M**3*10**6  |" + std::string(12, ' ') + "  |       36.00  |";
    EXPECT_NE(second.find(blankObserved), std::string::npos);
    EXPECT_EQ(second.find("(OBS. ="), std::string::npos);
    EXPECT_NE(second.find("Observations file:" + upper(lost)), std::string::npos);
    // The section of route 1 does contain the observed lines. This shows that the searched text
    // occurs in such a report, so its absence for route 2 means something.
    EXPECT_NE(text.substr(0, two).find("(OBS. ="), std::string::npos);

    // The dialog shows no observed values for route 2 either.
    kit.push({Step::select(dlg::kRouteStatistics, sd::kRoute, 2), Step::push(dlg::kRouteStatistics, sd::kCalculate),
              Step::ok(), Step::push(dlg::kRouteStatistics, sd::kClose)});
    qavo::MN_ViewStatistics(app, 1);
    EXPECT_TRUE(kit.scriptDone());
    EXPECT_EQ(observedFields(), kZeros);
    EXPECT_EQ(simulatedFields(), kSimulatedShown);
}

TEST_F(StatisticsTest, AFailedWriteLeavesTheOldFile) {
    start();
    route(1);
    station(1, "GAUGE.OBS", kObserved);
    const std::string old = "the statistics of an earlier run\n";
    folder_.write("results/ABCALL.OUT", old);

    // Files may not grow beyond 2000 bytes: the report is longer.
    struct rlimit saved {};
    // The limit applies to the whole process, so the present value is kept to be put back.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default a write beyond the limit raises SIGXFSZ, which ends the process. With the signal
    // ignored the write fails with the error "File too large", the text expected in the box. It
    // has to be ignored before the limit is lowered.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again without special rights.
    small.rlim_cur = 2000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    kit.push({Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite), Step::ok()});
    // The result is stored and checked later, so that the limit and the signal handler are
    // restored before anything else is written.
    const int result = stats().ST_AllRoutes();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(result, 0);
    EXPECT_TRUE(kit.scriptDone());
    EXPECT_EQ(boxes(), (Strings{okBox("Output File Error", "The Statistics Output File " + results() +
                                                               "ABCALL.OUT\rcould not be written: File too large."
                                                               "\rThe old file was kept.")}));
    EXPECT_EQ(file("ABCALL.OUT"), old);
    // Listing the folder shows more than the content of the old file: a partial or temporary file
    // left by the failed write would appear as a second name.
    Strings left;
    for (const auto& e : fs::directory_iterator(dir / "results")) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, Strings{"ABCALL.OUT"});
}

// A file replaced keeps what the user gave the old one: its permission bits,
// also for the file of one route saved from the dialog.
TEST_F(StatisticsTest, AReplacedFileKeepsItsPermissions) {
    start();
    route(1);
    station(1, "GAUGE.OBS", kObserved);
    const auto mode = [&](const char* name) {
        // The mask keeps the permission bits and drops the other values that the type can hold, so
        // the comparison below is between plain modes.
        return fs::status(dir / "results" / name).permissions() & fs::perms::mask;
    };
    // Read and write for the owner alone is narrower than what a new file gets under a common
    // umask, so a replacement that took the default permissions would be noticed.
    const fs::perms kept = fs::perms::owner_read | fs::perms::owner_write;
    for (const char* name : {"ABCALL.OUT", "ABCRT1.OUT"}) {
        folder_.write(std::string("results/") + name, "old\n");
        fs::permissions(dir / "results" / name, kept);
    }
    kit.push({Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite), Step::ok()});
    // This call writes the first of the two files, the dialog after it the second. Both meet an
    // existing file and need the overwrite answer.
    EXPECT_EQ(stats().ST_AllRoutes(), 1);
    statisticsDialog({
        Step::select(dlg::kRouteStatistics, sd::kRoute, 1),
        Step::push(dlg::kRouteStatistics, sd::kSave),
        Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite),
        Step::ok(),
        Step::push(dlg::kRouteStatistics, sd::kClose),
    });
    // The content is checked together with the mode. An old file left untouched would have the
    // right permissions as well, but not the heading of route 1.
    for (const char* name : {"ABCALL.OUT", "ABCRT1.OUT"}) {
        EXPECT_NE(file(name).find("FLOW STATISTICS : ROUTE NO.  1"), std::string::npos) << name;
        EXPECT_EQ(mode(name), kept) << name;
    }
    Strings left;
    for (const auto& e : fs::directory_iterator(dir / "results")) left.push_back(e.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (Strings{"ABCALL.OUT", "ABCRT1.OUT"}));
}

// One row of the table below: a name printed when the case fails, the call to make, and the full
// text of the box it must raise.
struct ProgrammingErrorCase {
    const char* name;
    std::function<int(qavo::RouteStatistics&)> call;
    std::string text;
};

TEST_F(StatisticsTest, ProgrammingErrorsAreReportedAndComputeNothing) {
    start();
    route(1);
    route(2);
    station(1, "GAUGE.OBS", kObserved);
    // The order of the rows matters, because they share one store. Up to "further first" no
    // calculation may succeed, or STATX would find basic statistics and not refuse. The codes are
    // 1 for the observed and 2 for the simulated series, so 0 and 3 test either side of the range.
    const std::vector<ProgrammingErrorCase> cases = {
        {"no route", [](auto& s) { return s.Stats(7, 1980, 1982); },
         "Error in Subroutine Stats:\rThe specified route 7 does not exist."},
        {"years reversed", [](auto& s) { return s.Stats(1, 1982, 1981); },
         "Error in Subroutine Stats:\rThe years specified: 1982 to 1981 are wrong or out of range."},
        {"years outside", [](auto& s) { return s.Stats(1, 1979, 1982); },
         "Error in Subroutine Stats:\rThe years specified: 1979 to 1982 are wrong or out of range."},
        {"series code", [](auto& s) { return s.STCALC(1, 1, 3, 3); },
         "Error calling subroutine STCALC - icode NOT 1 or 2"},
        {"observed without data", [](auto& s) { return s.STCALC(2, 1, 3, 1); },
         "Error calling subroutine STCALC\rGauging Station data not loaded.\rSubroutine should not be called with "
         "icode of 1."},
        {"further series code", [](auto& s) { return s.STATX(1, 1, 3, 0); },
         "Error calling subroutine STATX - icode NOT 1 or 2"},
        {"further observed without data", [](auto& s) { return s.STATX(2, 1, 3, 1); },
         "Error calling subroutine STATX\rGauging Station data not loaded.\rSubroutine should not be called with "
         "icode of 1."},
        {"further first", [](auto& s) { return s.STATX(1, 1, 3, 2); },
         "The subroutine STCALC should be run before STATX"},
        {"further observed first",
         [](auto& s) {
             // This call succeeds and raises no box; it fills the simulated part alone. STATX with
             // code 1 must still refuse, since each series needs its own basic statistics.
             s.STCALC(1, 1, 3, 2);
             return s.STATX(1, 1, 3, 1);
         },
         "The subroutine STCALC should be run before STATX\ralso for observed values."},
        {"further of other years",
         [](auto& s) {
             // The store now matches 1 and 3, while STATX asks for 13 and 2. Route and series are
             // the same, so the refusal is due to the range.
             s.STCALC(1, 1, 3, 2);
             return s.STATX(1, 13, 2, 2);
         },
         "The subroutine STCALC should be run before STATX"},
        {"report not open", [](auto& s) { return s.Result(kRouteUnit, 1980, 1982, 1); },
         "Subroutine Result\rThe output file was not openend."},
    };
    for (const ProgrammingErrorCase& c : cases) {
        kit.push(Step::ok());
        // Each refused call returns 0 and raises exactly one box. A second box would find no step
        // waiting and would also break the comparison in the next line.
        EXPECT_EQ(c.call(stats()), 0) << c.name;
        EXPECT_EQ(boxes(), (Strings{okBox(kProgrammingError, c.text)})) << c.name;
    }

    // The report refuses what it cannot write, on an open file.
    ASSERT_TRUE(app.services().units.create(kRouteUnit, results() + "REPORT.OUT"));
    const std::vector<std::pair<std::function<int()>, std::string>> refusals = {
        {[&] { return stats().Result(kRouteUnit, 1982, 1981, 1); }, "The sequence of the years is wrong."},
        {[&] { return stats().Result(kRouteUnit, 1979, 1982, 1); }, "At least one of the years is out of range."},
        {[&] { return stats().Result(kRouteUnit, 1980, 1982, 9); }, "The route does not exist."},
    };
    for (const auto& [call, reason] : refusals) {
        kit.push(Step::ok());
        EXPECT_EQ(call(), 0) << reason;
        EXPECT_EQ(boxes(), (Strings{okBox(kProgrammingError, "Subroutine Result\r" + reason)}));
    }
    // Another route's observed flows in the buffer.
    app.network().od.OD_Read(2, data() + "GAUGE.OBS");
    kit.clearTranscript();
    kit.push(Step::ok());
    EXPECT_EQ(stats().Result(kRouteUnit, 1980, 1982, 1), 0);
    EXPECT_EQ(boxes(), (Strings{okBox(kProgrammingError,
                                      "Subroutine Result\rThe wrong data is loaded in the observed data array.")}));
    // The unit is closed before the file is read, so that output still held back would have
    // reached it. An empty file then proves that all four refusals came before the first line was
    // written.
    app.services().units.close(kRouteUnit);
    EXPECT_EQ(file("REPORT.OUT"), "");
}

}  // namespace
