// The rainfile dialog on the headless kit, as the user works it: the checks
// of Calculate in their order, adding and deleting files, a generation with
// its success message, the station plots on the screen and the printer, and
// the windows of those plots while the dialog holds the program.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "generator/station_plots.h"
#include "kit/transcript.h"
#include "resources/ids/main_window.h"
#include "resources/ids/rainfile_dialogs.h"
#include "resources/ids/services_dialogs.h"
#include "testing/services_fixture.h"

namespace {

namespace fs = std::filesystem;
using kit::Step;
using kit::transcript::okBox;
using qavo::RainfileGenerator;
using qavo::StationPlotRequest;

// Holds the gauge files TINYP.MP and TINYQ.MP and the expected TINY.RAN and TINY.OUT. The tests
// copy the first two out and compare the last two, so nothing is written here.
const fs::path kHand = fs::path(QAVO_TEST_DATA) / "rain" / "hand";

constexpr int kDialog = qavo::dlg::kCreateRainfile;
namespace ctl = qavo::dlg::create_rainfile;

// The graph side as a test sees it: screen plots open child windows of the
// kit and keep their type under the window's handle; each drawing reads the
// generator's read-outs as the graphs do.
class RecordingPlotter : public qavo::StationPlotter {
public:
    // Both references are only stored, so the kit and the generator must live as long as the
    // plotter.
    RecordingPlotter(kit::Kit& kit, RainfileGenerator& generator) : kit_(kit), generator_(generator) {}

    // Writes the new window's handle back into the caller's request, which is how the generator
    // learns it. A printer plot is drawn at once and neither stored nor given a handle, and
    // another output value does nothing.
    void plotGraph(StationPlotRequest& request) override {
        if (request.output == qavo::kPlotScreen) {
            const int handle = kit_.openChildWindow("Graphics Window");
            // Without a window the request keeps its old handle, nothing is stored and the log
            // gets no line.
            if (handle <= 0) return;
            // Set before the copy and the drawing, so that the stored request and the log line
            // both carry the new handle.
            request.handle = handle;
            stored_[handle] = request;
            draw("screen", request);
        } else if (request.output == qavo::kPlotPrinter) {
            draw("printer", request);
        }
    }
    // Gives 0 for a handle that is not stored. The two plot types appear in the logs as 9 and 10,
    // so 0 cannot be taken for either of them.
    int storedGraphType(int handle) const override {
        const auto it = stored_.find(handle);
        return it == stored_.end() ? 0 : it->second.graphType;
    }
    void closeGraph(int handle) override {
        // A handle that is not stored ends here without a log line, so each "close" in an expected
        // log stands for a stored plot that was really removed.
        if (stored_.erase(handle) == 0) return;
        log.push_back("close " + std::to_string(handle));
        kit_.closeChildWindow(handle);
    }
    // Redraws from the stored copy of the request but reads the generator's data anew. Exposing
    // window 1 with a geographic plot logs "redraw type 9 window 1 stations 2".
    void refreshGraph(int handle) override {
        const auto it = stored_.find(handle);
        if (it != stored_.end()) draw("redraw", it->second);
    }
    int findGraphType(int graphType) const override {
        int found = 0;
        // The map runs by rising handle and the loop does not stop at a match, so the highest
        // handle of that type is returned, or 0 if there is none.
        for (const auto& [handle, request] : stored_) {
            if (request.graphType == graphType) found = handle;
        }
        return found;
    }
    // A window closed by another part of the program: its handle is free again.
    void closeElsewhere(int handle) {
        // Does the work of closeGraph without the log line, so that a test can tell this closing
        // from one the generator asked for.
        stored_.erase(handle);
        kit_.closeChildWindow(handle);
    }

    // One line for each drawing and each effective close, in the order they happen. The tests
    // compare the whole vector, so an extra or a misplaced call fails them too.
    std::vector<std::string> log;

private:
    // Composes the log line from the request and from what the generator holds at this moment. A
    // temporal plot of 1990 to 1992 in window 2 gives "screen type 10 window 2 years 1990-1992: 1
    // 2 1", one count for each year.
    void draw(const std::string& how, const StationPlotRequest& r) {
        std::string line = how + " type " + std::to_string(r.graphType) + " window " + std::to_string(r.handle);
        if (r.graphType == qavo::kGeographicStationPlot) {
            const qavo::StationMap map = qavo::stationPoints(generator_);
            line += " stations " + std::to_string(map.stations.size());
        } else {
            const std::vector<float> counts = qavo::stationCounts(generator_, r.startYear, r.endYear);
            line += " years " + std::to_string(r.startYear) + "-" + std::to_string(r.endYear) + ":";
            // The cast makes a count print as "2"; std::to_string of the float itself would give
            // "2.000000".
            for (float c : counts) line += " " + std::to_string(static_cast<int>(c));
        }
        log.push_back(line);
    }

    kit::Kit& kit_;
    RainfileGenerator& generator_;
    // The open screen plots by window handle. The entry goes when the window closes, because the
    // kit gives a free handle out again.
    std::map<int, StationPlotRequest> stored_;
};

// A field-changed event of the list: the user clicked a row.
Step clickRow(int row) {
    Step s = Step::changed(kDialog, ctl::kList);
    // x is the column and y the row, both counted from 1, matching the column 1 that rows() reads.
    // clickRow(2) therefore selects the second file.
    s.event.x = 1;
    s.event.y = row;
    return s;
}

// Gives each test its own generator, plotter and pair of gauge files. A test queues all the user's
// steps first, then runs NM_Dialog, which works through them until Close, and afterwards looks at
// the boxes, the plot log and the state left behind.
class DialogTest : public qavo::test::ServicesFixture {
protected:
    DialogTest() : ServicesFixture({.resources = true}) {
        // The plotter member is already built when this body runs, so its address can be handed
        // over here. A test that needs another plotter sets its own before opening the dialog.
        gen.setPlotter(&plotter);
        // By default copy_file throws when the target exists, so the directory must not hold these
        // files yet.
        fs::copy_file(kHand / "TINYP.MP", dir / "TINYP.MP");
        fs::copy_file(kHand / "TINYQ.MP", dir / "TINYQ.MP");
    }

    // The steps that name everything and add both gauge files of the
    // hand-worked fixture, for the period 1990-1992.
    std::vector<Step> fillIn() const {
        // The order matters: each Add takes the name typed just before it, so TINYP.MP becomes row
        // 1 and TINYQ.MP row 2. The caller gets its own vector and appends the steps of its case.
        return {
            Step::type(kDialog, ctl::kCode, "TINY"),          Step::type(kDialog, ctl::kStartYear, "1990"),
            Step::type(kDialog, ctl::kEndYear, "1992"),       Step::type(kDialog, ctl::kRainfile, at("TINY.RAN")),
            Step::type(kDialog, ctl::kReport, at("TINY.OUT")), Step::type(kDialog, ctl::kGauge, at("TINYP.MP")),
            Step::push(kDialog, ctl::kAdd),                   Step::type(kDialog, ctl::kGauge, at("TINYQ.MP")),
            Step::push(kDialog, ctl::kAdd),
        };
    }
    std::string success() const {
        // The box names the rainfile first and the report second, with \r as its line break. The
        // text must match to the character, since whole boxes are compared.
        return okBox("Success", "The files\r  " + at("TINY.RAN") + "\r    and\r  " + at("TINY.OUT") +
                                    "\rwere created successfully.");
    }
    // The state can still be read after NM_Dialog has returned, and that is when the tests look at
    // it. It needs the dialog to have been opened before.
    const kit::DialogModel& shown() const { return *kit.dialogState(kDialog); }
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        // Grid rows count from 1. An empty list still shows one row, of seven blanks, so the tests
        // expect that row and not an empty vector.
        for (int r = 1; r <= shown().getGridRows(ctl::kList); ++r) out.push_back(shown().getCell(ctl::kList, 1, r));
        return out;
    }
    std::vector<std::string> windowLines() const {
        std::vector<std::string> out;
        for (const std::string& line : kit.transcript()) {
            if (line.rfind("window ", 0) == 0) out.push_back(line);
        }
        return out;
    }

    // Declared before the plotter, which takes a reference to it; members are built in the order
    // of their declaration.
    RainfileGenerator gen{sv};
    RecordingPlotter plotter{kit, gen};
};

// Each round fills in just the field the last box asked for, so the next box shows which check
// follows. The end year is never typed and stays at the dialog's 1980: a start of 1981 is refused,
// while 1980 to 1980 is allowed.
TEST_F(DialogTest, CalculateChecksTheFieldsInTheirOrder) {
    kit.push({
        // Right after opening the untouched prompts count as blank names.
        Step::push(kDialog, ctl::kCalculate), Step::ok(),
        Step::type(kDialog, ctl::kCode, "TINY"), Step::push(kDialog, ctl::kCalculate), Step::ok(),
        Step::type(kDialog, ctl::kRainfile, at("TINY.RAN")), Step::push(kDialog, ctl::kCalculate), Step::ok(),
        Step::type(kDialog, ctl::kReport, at("TINY.OUT")), Step::type(kDialog, ctl::kStartYear, "1981"),
        Step::push(kDialog, ctl::kCalculate), Step::ok(),
        // A one-year period passes; the generation itself then finds no files.
        Step::type(kDialog, ctl::kStartYear, "1980"), Step::push(kDialog, ctl::kCalculate), Step::ok(),
        Step::push(kDialog, ctl::kClose),
    });
    // No generation succeeded, so the result is 0.
    EXPECT_EQ(gen.NM_Dialog(), 0);
    expectBoxes({
        okBox("Input Error", "Please specify a catchment Rainfile code."),
        okBox("Input Error", "Please specify the rainfall file (.ran) to create."),
        okBox("Input Error", "Please specify a report (.out) file."),
        okBox("Input Error", "The year to start is greater than the year to end."),
        okBox("Input Error", "There are no files in your \"Raingauge Files to Use\" block!\rFirst type or select the "
                             "file to use, then press the button\rmarked with a ---->> to transfer it there."),
    });
}

TEST_F(DialogTest, TheDialogOpensWithItsPromptsAndGreyedPlotButtons) {
    kit.push({Step::push(kDialog, ctl::kClose)});
    // Leftovers of an earlier use, set by hand: opening the dialog must clear both the code and
    // the generated mark, as checked further down.
    gen.state().code.assign("OLD");
    gen.state().generated = 1;
    EXPECT_EQ(gen.NM_Dialog(), 0);
    const kit::DialogModel& d = shown();
    EXPECT_EQ(d.getText(ctl::kCode), "");
    EXPECT_EQ(d.getInt(ctl::kStartYear), 1920);
    EXPECT_EQ(d.getInt(ctl::kEndYear), 1980);
    EXPECT_EQ(d.getText(ctl::kRainfile), "The QAVO2000 Rainfile to create.");
    EXPECT_EQ(d.getText(ctl::kReport), "The report file with statistics");
    EXPECT_EQ(d.getText(ctl::kGauge), "Weather bureau rainfall file.");
    EXPECT_EQ(rows(), (std::vector<std::string>{"       "}));
    EXPECT_EQ(d.getState(ctl::kList), kit::FieldState::ReadOnly);
    // The streamed value names the button that failed, since the three checks share one line.
    for (int b : {ctl::kScreen, ctl::kPrinter, ctl::kPrint}) EXPECT_EQ(d.getState(b), kit::FieldState::Greyed) << b;
    EXPECT_EQ(gen.state().generated, 0);
    EXPECT_TRUE(gen.state().code.blank());
    EXPECT_TRUE(kit.fieldChangeEvents());
    // One load and one unload show that the dialog was set up once and released again on Close.
    EXPECT_EQ(linesOf("dialog " + std::to_string(kDialog) + " load").size(), 1U);
    EXPECT_EQ(linesOf("dialog " + std::to_string(kDialog) + " unload").size(), 1U);
}

// Covers a missing file, a duplicate and four deletes. With both files listed, the first Delete
// removes nothing, the second takes row 2, the third takes the remaining row, and the last finds
// the list empty and passes without a box.
TEST_F(DialogTest, AddAndDeleteFollowTheirRules) {
    const std::string p = at("TINYP.MP");
    const std::string q = at("TINYQ.MP");
    std::string pOtherCase = p;
    // "TINYP.MP" is 8 characters long, so only the file name changes its case and the directory
    // stays as it is. The duplicate check must ignore case, and its box shows the name as it
    // stands in the list, not as typed.
    pOtherCase.replace(pOtherCase.size() - 8, 8, "tinyp.mp");
    kit.push({
        Step::type(kDialog, ctl::kGauge, at("NONE.MP")), Step::push(kDialog, ctl::kAdd), Step::ok(),
        Step::type(kDialog, ctl::kGauge, p), Step::push(kDialog, ctl::kAdd),
        Step::type(kDialog, ctl::kGauge, pOtherCase), Step::push(kDialog, ctl::kAdd), Step::ok(),
        Step::type(kDialog, ctl::kGauge, q), Step::push(kDialog, ctl::kAdd),
        // Nothing selected yet: the first Delete only selects row 1.
        Step::push(kDialog, ctl::kDelete),
        // The user clicks row 2 and deletes it; the selection moves up.
        clickRow(2), Step::push(kDialog, ctl::kDelete),
        Step::push(kDialog, ctl::kDelete),
        Step::push(kDialog, ctl::kDelete),
        Step::push(kDialog, ctl::kClose),
    });
    EXPECT_EQ(gen.NM_Dialog(), 0);
    expectBoxes({
        okBox("Input Error", "The file:\r" + at("NONE.MP") +
                                 "\rdoes not exist.\rSuggestion: Use the button next to the input field."),
        okBox("Input Error", "The file: " + p + "\ris already in the list."),
    });
    EXPECT_EQ(rows(), (std::vector<std::string>{"       "}));
    // The selection ends on row 1 even though the list is empty.
    EXPECT_EQ(gen.selectedRow(), 1);
    EXPECT_EQ(gen.NM_GetCount(), 0);
    EXPECT_EQ(gen.allocated(), 0);
}

TEST_F(DialogTest, TheListShowsWhatIsAddedAndClearsTheGaugeField) {
    std::vector<Step> steps = fillIn();
    // A click selects row 1, so this Delete removes TINYP.MP at once, and TINYQ.MP moves up into
    // its place.
    steps.push_back(clickRow(1));
    steps.push_back(Step::push(kDialog, ctl::kDelete));
    steps.push_back(Step::push(kDialog, ctl::kClose));
    kit.push(steps);
    gen.NM_Dialog();
    // The shown grid after the delete of row 1 holds the second file.
    EXPECT_EQ(rows(), (std::vector<std::string>{at("TINYQ.MP")}));
    // Nothing in the steps empties this field, so the blank comes from Add, which clears it after
    // taking the name.
    EXPECT_EQ(shown().getText(ctl::kGauge), "");
    EXPECT_EQ(gen.selectedRow(), 1);
    // Closing the dialog empties the list.
    EXPECT_EQ(gen.NM_GetCount(), 0);
}

// Walks through a whole session after a successful Calculate. Type 9 is the geographic plot and
// type 10 the temporal one. The second geographic plot gets handle 1 again because window 1 was
// closed first; the temporal plot leaves that window alone and opens as window 2.
TEST_F(DialogTest, AGenerationEnablesThePlotsAndTheReport) {
    std::vector<Step> steps = fillIn();
    steps.insert(steps.end(), {
                                  Step::push(kDialog, ctl::kCalculate), Step::ok(),
                                  // Screen and Printer with "No Plot" chosen.
                                  Step::push(kDialog, ctl::kScreen), Step::ok(),
                                  Step::check(kDialog, ctl::kGeographic, true), Step::push(kDialog, ctl::kScreen),
                                  // The same kind twice: the first window closes before the second opens.
                                  Step::push(kDialog, ctl::kScreen),
                                  Step::push(kDialog, ctl::kPrinter),
                                  Step::check(kDialog, ctl::kTemporal, true), Step::push(kDialog, ctl::kScreen),
                                  Step::resize(2, 400, 300), Step::expose(1),
                                  // Menu commands and the main window's close wait for the dialog.
                                  Step::command(qavo::cmd::kNewNetwork), Step::close(0),
                                  Step::push(kDialog, ctl::kPrint), Step::printDialog(true), Step::push(kDialog, ctl::kClose),
                              });
    kit.push(steps);
    // The result is 1 once a generation has succeeded.
    EXPECT_EQ(gen.NM_Dialog(), 1);
    // Every queued step was used up, so the main window's close did not end the dialog before the
    // Print and Close buttons were pushed.
    EXPECT_TRUE(kit.scriptDone());
    EXPECT_EQ(boxes(), (std::vector<std::string>{success(), okBox("Input Error", "Please select a graph type to plot.")}));
    // Both output files must equal the hand-worked ones exactly, so any change in their layout
    // shows here as well as a change in the figures.
    EXPECT_EQ(readFile("TINY.OUT"), readPath(kHand / "TINY.OUT"));
    EXPECT_EQ(readFile("TINY.RAN"), readPath(kHand / "TINY.RAN"));
    // The last two lines answer the resize of window 2 and the expose of window 1, in that order.
    // The printer plot shows window 0, as it has no window of its own.
    EXPECT_EQ(plotter.log, (std::vector<std::string>{
                               "screen type 9 window 1 stations 2",
                               "close 1",
                               "screen type 9 window 1 stations 2",
                               "printer type 9 window 0 stations 2",
                               "screen type 10 window 2 years 1990-1992: 1 2 1",
                               "redraw type 10 window 2 years 1990-1992: 1 2 1",
                               "redraw type 9 window 1 stations 2",
                           }));
    EXPECT_EQ(linesOf("print ").size(), 1U);
    EXPECT_NE(linesOf("print ")[0].find("TINY.OUT"), std::string::npos);
    // The plot windows stay for the command to close.
    EXPECT_EQ(kit.childWindows(), (std::vector<int>{1, 2}));
    // The menu command is recorded as an event once, though its work waits for the dialog.
    EXPECT_TRUE(linesOf("event command").size() == 1U);
}

// When the user closes window 1, the temporal plot gets the free handle 1. Opening the geographic
// plot again must not close that window: a second "close 1" in the log would mean that the old
// handle was still in use.
TEST_F(DialogTest, ClosingAPlotWindowMakesTheRequestForgetIt) {
    std::vector<Step> steps = fillIn();
    steps.insert(steps.end(), {
                                  Step::push(kDialog, ctl::kCalculate), Step::ok(),
                                  Step::check(kDialog, ctl::kGeographic, true), Step::push(kDialog, ctl::kScreen),
                                  Step::close(1),
                                  Step::check(kDialog, ctl::kTemporal, true), Step::push(kDialog, ctl::kScreen),
                                  // The temporal plot has window 1 now: the geographic
                                  // plot opens beside it.
                                  Step::check(kDialog, ctl::kGeographic, true), Step::push(kDialog, ctl::kScreen),
                                  Step::push(kDialog, ctl::kClose),
                              });
    kit.push(steps);
    EXPECT_EQ(gen.NM_Dialog(), 1);
    // The only close is the user's own. The last plot opens as window 2 because handle 1 belongs
    // to the temporal plot.
    EXPECT_EQ(plotter.log, (std::vector<std::string>{
                               "screen type 9 window 1 stations 2",
                               "close 1",
                               "screen type 10 window 1 years 1990-1992: 1 2 1",
                               "screen type 9 window 2 stations 2",
                           }));
    EXPECT_EQ(kit.childWindows(), (std::vector<int>{1, 2}));
}

// A graph side on which another part of the program closes the first
// geographic plot's window just before the temporal plot opens, so that the
// temporal plot takes its handle.
class ClosingElsewhere : public qavo::StationPlotter {
public:
    explicit ClosingElsewhere(RecordingPlotter& inner) : inner_(inner) {}
    void plotGraph(StationPlotRequest& r) override {
        // Happens once, and before the inner plotter opens its window. That order frees handle 1
        // just in time for the temporal plot to receive it.
        if (r.graphType == qavo::kTemporalStationPlot && !done_) {
            inner_.closeElsewhere(1);
            done_ = true;
        }
        inner_.plotGraph(r);
    }
    // The other calls go straight to the inner plotter, so there is one store of handles and one
    // log for both.
    int storedGraphType(int h) const override { return inner_.storedGraphType(h); }
    void closeGraph(int h) override { inner_.closeGraph(h); }
    void refreshGraph(int h) override { inner_.refreshGraph(h); }
    int findGraphType(int t) const override { return inner_.findGraphType(t); }

private:
    RecordingPlotter& inner_;
    bool done_ = false;
};

// Here no close step tells the generator that window 1 went away. storedGraphType(1) now answers
// 10 instead of 9, so the handle no longer stands for the geographic plot, and a new one must open
// without closing it.
TEST_F(DialogTest, AHandleReusedByAnotherWindowIsLeftAlone) {
    ClosingElsewhere elsewhere(plotter);
    gen.setPlotter(&elsewhere);
    std::vector<Step> steps = fillIn();
    steps.insert(steps.end(), {
                                  Step::push(kDialog, ctl::kCalculate), Step::ok(),
                                  Step::check(kDialog, ctl::kGeographic, true), Step::push(kDialog, ctl::kScreen),
                                  Step::check(kDialog, ctl::kTemporal, true), Step::push(kDialog, ctl::kScreen),
                                  Step::check(kDialog, ctl::kGeographic, true), Step::push(kDialog, ctl::kScreen),
                                  Step::push(kDialog, ctl::kClose),
                              });
    kit.push(steps);
    EXPECT_EQ(gen.NM_Dialog(), 1);
    // There is no "close 1" at all: closeElsewhere writes no line, and the generator must not ask
    // for a close.
    EXPECT_EQ(plotter.log, (std::vector<std::string>{
                               "screen type 9 window 1 stations 2",
                               "screen type 10 window 1 years 1990-1992: 1 2 1",
                               "screen type 9 window 2 stations 2",
                           }));
    EXPECT_EQ(kit.childWindows(), (std::vector<int>{1, 2}));
}

// Plots show the result of a generation, so a change of the file list closes them. Deleting row 2
// closes windows 1 and 2; the next Calculate works with one file, hence "stations 1"; the final
// Add closes the new plot again.
TEST_F(DialogTest, AddOrDeleteAfterAGenerationClosesThePlots) {
    std::vector<Step> steps = fillIn();
    steps.insert(steps.end(), {
                                  Step::push(kDialog, ctl::kCalculate), Step::ok(),
                                  Step::check(kDialog, ctl::kGeographic, true), Step::push(kDialog, ctl::kScreen),
                                  Step::check(kDialog, ctl::kTemporal, true), Step::push(kDialog, ctl::kScreen),
                                  clickRow(2), Step::push(kDialog, ctl::kDelete),
                                  // Both files exist now: the user lets them be replaced.
                                  Step::type(kDialog, ctl::kEndYear, "1991"), Step::push(kDialog, ctl::kCalculate), Step::push(qavo::dlg::kOutputCheck, qavo::dlg::output_check::kOverwrite), Step::push(qavo::dlg::kOutputCheck, qavo::dlg::output_check::kOverwrite), Step::ok(),
                                  Step::check(kDialog, ctl::kGeographic, true), Step::push(kDialog, ctl::kScreen),
                                  Step::type(kDialog, ctl::kGauge, at("TINYQ.MP")), Step::push(kDialog, ctl::kAdd),
                                  Step::push(kDialog, ctl::kClose),
                              });
    kit.push(steps);
    // Still 1, although the Add after the second generation has made its plots out of date.
    EXPECT_EQ(gen.NM_Dialog(), 1);
    EXPECT_EQ(plotter.log, (std::vector<std::string>{
                               "screen type 9 window 1 stations 2",
                               "screen type 10 window 2 years 1990-1992: 1 2 1",
                               "close 1",
                               "close 2",
                               "screen type 9 window 1 stations 1",
                               "close 1",
                           }));
    EXPECT_TRUE(kit.childWindows().empty());
    // The buttons of the plots are greyed again.
    EXPECT_EQ(shown().getState(ctl::kScreen), kit::FieldState::Greyed);
}

// Each button opens a file selection whose answer is the next step. The two outputs use the save
// form and the gauge file the open form.
TEST_F(DialogTest, TheFileButtonsFillTheFields) {
    kit.push({
        Step::push(kDialog, ctl::kChooseRainfile), Step::file(at("A.RAN")),
        Step::push(kDialog, ctl::kChooseReport), Step::file(at("A.OUT")),
        Step::push(kDialog, ctl::kChooseGauge), Step::file(at("TINYP.MP")),
        // A cancelled selection keeps what the field holds.
        Step::push(kDialog, ctl::kChooseReport), Step::cancelFile(),
        Step::push(kDialog, ctl::kClose),
    });
    gen.NM_Dialog();
    // The index follows the order of the pushes: 0 is the rainfile and 1 the first choice of a
    // report. The filter lists pairs of a description and a pattern, divided by bars.
    EXPECT_EQ(linesOf("save-file")[0],
              "save-file filter=\"QAVO 2000 Rainfiles (*.ran)|*.RAN|All files|*.*|\" name=\"\" "
              "title=\"Select or specify the QAVO2000 Rainfile (*.ran)\" -> \"" + at("A.RAN") + "\"");
    EXPECT_EQ(linesOf("save-file")[1],
              "save-file filter=\"QAVO 2000 statistics files (*.out)|*.OUT|All files|*.*|\" name=\"\" "
              "title=\"Select or specify the QAVO2000 Results (.out) File\" -> \"" + at("A.OUT") + "\"");
    EXPECT_EQ(linesOf("open-file")[0],
              "open-file filter=\"Weather bureau rainfall files (*.mp)|*.MP|All files|*.*|\" name=\"\" "
              "title=\"Open a Weather Bureau Rainfall File\" -> \"" + at("TINYP.MP") + "\"");
    EXPECT_EQ(shown().getText(ctl::kRainfile), at("A.RAN"));
    EXPECT_EQ(shown().getText(ctl::kReport), at("A.OUT"));
    // The chosen gauge file waits in its field, not yet in the list.
    EXPECT_EQ(shown().getText(ctl::kGauge), at("TINYP.MP"));
    // The chosen name reaches the generator's own state too, not just the field on the screen, and
    // outlasts the closing of the dialog.
    EXPECT_EQ(gen.state().reportName.trimmed(), at("A.OUT"));
}

// Opens the dialog twice on one generator. The fields and the list must start anew, while results
// that other code may read after the dialog are kept.
TEST_F(DialogTest, NextOpeningStartsAfresh) {
    std::vector<Step> steps = fillIn();
    steps.insert(steps.end(), {Step::push(kDialog, ctl::kCalculate), Step::ok(), Step::push(kDialog, ctl::kClose)});
    kit.push(steps);
    gen.NM_Dialog();
    kit.clearTranscript();
    kit.push({Step::push(kDialog, ctl::kClose)});
    gen.NM_Dialog();
    EXPECT_EQ(rows(), (std::vector<std::string>{"       "}));
    EXPECT_EQ(shown().getText(ctl::kCode), "");
    EXPECT_EQ(shown().getInt(ctl::kStartYear), 1920);
    // The extent and the table of the last generation stay.
    EXPECT_EQ(gen.state().frequency[1], 2.0f);
    EXPECT_FLOAT_EQ(gen.state().extent.minLongitude, 18.5f);
}

TEST_F(DialogTest, AClearedSystemFlagKeepsTheDialogShut) {
    // With this flag at 0 NM_Dialog returns 0 before any dialog line reaches the transcript. The
    // flag is set back at the end of the test.
    sv.sg.flags().systemOk = 0;
    EXPECT_EQ(gen.NM_Dialog(), 0);
    // The blank after the number keeps out a longer dialog number that starts with the same
    // digits.
    EXPECT_TRUE(linesOf("dialog " + std::to_string(kDialog) + " ").empty());
    sv.sg.flags().systemOk = 1;
}

TEST_F(DialogTest, AnExchangeCodeOutside0To2IsAProgrammingError) {
    const std::vector<std::string> expected = {
        okBox("Function NM_Dialog_GS:", "Programming Error\rThe function should be called with a code of 0, 1 or 2.")};
    script(expected);
    // Code 3 shows the box and returns 1. The call with code 1 below also returns 1 but shows
    // nothing, so only one box is expected for both.
    EXPECT_EQ(gen.NM_Dialog_GS(3), 1);
    // Outside the dialog the codes 0 to 2 have nothing to exchange.
    EXPECT_EQ(gen.NM_Dialog_GS(1), 1);
    expectBoxes(expected);
}

}  // namespace
