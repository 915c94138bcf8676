// The gauging station list (dialog 138) and editor (dialog 140 with page
// 134), driven by headless scripts; a new station without a file opens the
// editor, and a station the editor did not give a file is not kept; the
// delete list (dialog 125).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "resources/ids/element_dialogs.h"
#include "resources/ids/station_dialogs.h"
#include "stations_test_support.h"

namespace qavo {
namespace {

using kit::Step;
using kit::transcript::infoBox;
using kit::transcript::okBox;
using kit::transcript::quote;
// Two of these lines end an added station whose file was read: one closes the read, the other
// closes the adding. A cancelled editor reads nothing and leaves one.
const std::string kReady = kit::transcript::status(2, "Ready");
// The file selection of the editor.
constexpr const char* kFilter = "Gauging Station files|*.OBS|All files|*.*|";
constexpr const char* kOpenTitle = "Open a Gauging Station File";
// The \r parts belong to the text as the box shows it, so the comparison is exact to the
// character.
const std::string kDeleteQuestion =
    "A zero length file name will DELETE this Gauging Station\rwhen the dialog closes.\rIs that what you want to do?";
// The answer is the number of the button pressed: the tests expect 1 after Step::yes() and 2 after
// Step::no(). The third argument, kNo, stays the same whichever button the script presses.
std::string deleteQuestion(int answer) {
    return kit::transcript::question("Delete the Gauging Station", kDeleteQuestion, kit::kNo, answer);
}

// Transcript lines of the editor.
std::string ed(std::string_view rest) { return "dialog 140 " + std::string(rest); }
// The line belongs to dialog 140 although the control sits on page 134: the editor is the first
// argument and the page comes last.
std::string pageText(int control, std::string_view value) {
    return kit::transcript::setText(dlg::kStationEditor, control, value, dlg::kStationPage);
}
// Builds the line by hand, since the value is an integer and not a text.
// pageInt(dlg::station_page::kNumber, 2) gives: dialog 140 set 134/1077 int "2". A control of the
// dialog itself has 0 in place of 134.
std::string pageInt(int control, int value) {
    return ed("set 134/" + std::to_string(control) + " int \"" + std::to_string(value) + "\"");
}
// These two state lines follow the number and the route whenever the tests spell out the opening
// of the page, also when no station is chosen and both values are 0.
const std::string kReadOnlyNumber = ed("state 134/1077 readonly");
const std::string kReadOnlyRoute = ed("state 134/1080 readonly");

// Adds to the shared fixture what the dialog tests need: stations on given routes and the expected
// start of an editor transcript. A script must be queued before the call under test, because the
// dialog runs to its end inside that call.
class StationDialogsTest : public stationtest::StationsFixture {
protected:
    // The base fixture is complete before the members of this class, so sv can already be asked
    // for the input folder here.
    StationDialogsTest() : folder(sv.sg.SG_GetInDir().trimmed()) {}

    // Stations on the routes given, read from good.OBS.
    void stations(const std::vector<int>& routes) {
        // Stations are numbered in the order of the routes: {5, 6} gives station 1 on route 5 and
        // station 2 on route 6. The tests rely on this when they name a station by number. The
        // route has to be made before a station can be put on it.
        for (int r : routes) {
            route(r);
            // ASSERT needs a function returning void, and on failure it leaves only this helper,
            // not the test that called it.
            ASSERT_EQ(net.rt.RT_AddStation(r, at("good.OBS")), 1);
        }
        // The reads above write status lines. Without this the transcripts compared later would
        // start with them.
        kit.clearTranscript();
    }

    // The first lines of the editor: its list, the station chosen on the page.
    std::vector<std::string> opening(const std::vector<int>& numbers, int selected) {
        // For numbers {1, 2} the line holds the count 2 and then two entries, "1" and "2", each
        // filled with blanks to five characters. A new station must be in the numbers given, since
        // the editor lists it before it has a file.
        std::string options = ed("set 0/1049 options " + std::to_string(numbers.size()));
        for (int n : numbers) {
            std::string t = std::to_string(n);
            // The blanks are part of the list entry, so leaving them out would make the expected
            // line differ.
            t.resize(5, ' ');
            options += " " + quote(t);
        }
        std::vector<std::string> lines = {ed("load"), ed("show modeless"), options};
        // With selected 0 no selection line is expected, which is the case of OB_Edit() called
        // without a station. The selection is a place in the list; it equals the station number
        // only while the numbers run from 1 without gaps.
        if (selected > 0) lines.push_back(ed("set 0/1049 selection " + std::to_string(selected)));
        return lines;
    }

    // Initialised once from the settings and constant after that, so a test that moved the input
    // folder later would compare against the old one.
    const std::string folder;  // the data folder, as the file selection starts in it
};

// ---------------------------------------------------------------- resources

TEST_F(StationDialogsTest, TheEditorCarriesItsPageWithLimits) {
    std::unique_ptr<kit::Dialog> dialog = kit.loadDialog(dlg::kStationEditor);
    ASSERT_NE(dialog, nullptr);
    // The reference m looks at the state the kit holds for the dialog, and it is used only while
    // the dialog object is still there.
    const kit::DialogModel& m = *kit.dialogState(dlg::kStationEditor);
    EXPECT_EQ(m.caption(), "Gauging Station Parameters");
    const kit::ControlModel* tab = m.find(kit::Ctl(dlg::station_editor::kTab));
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->tab.has_value());
    // The count is asserted, not merely expected, because pages[0] is read next and an empty list
    // of pages must end the test first.
    ASSERT_EQ(tab->tab->pages.size(), 1u);
    EXPECT_EQ(tab->tab->pages[0].dialog, dlg::kStationPage);
    EXPECT_EQ(tab->tab->pages[0].label, "General");
    // Twenty is also the width of the name field in the station record, so a name typed here is
    // never cut on its way into it.
    EXPECT_EQ(m.find(kit::Ctl(dlg::kStationPage, dlg::station_page::kName))->maxLength, 20);
    EXPECT_EQ(m.find(kit::Ctl(dlg::kStationPage, dlg::station_page::kFile))->maxLength, 256);
    ASSERT_TRUE(m.find(kit::Ctl(dlg::kStationPage, dlg::station_page::kRoute))->range.has_value());
    // Both ends of the range occur in these tests: 0 is shown while no station is chosen, and 9999
    // is the long route of the delete list.
    EXPECT_EQ(m.find(kit::Ctl(dlg::kStationPage, dlg::station_page::kRoute))->range->minimum, 0);
    EXPECT_EQ(m.find(kit::Ctl(dlg::kStationPage, dlg::station_page::kRoute))->range->maximum, 9999);
    EXPECT_EQ(m.find(kit::Ctl(dlg::kStationPage, dlg::station_page::kRouteLabel))->text, "Associated with route");
    // Ctl with one argument finds a control of the dialog itself; with two it finds one on the
    // page. These seven belong to the dialog and stay in reach whatever the page shows.
    for (int id : {dlg::station_editor::kNumbers, dlg::station_editor::kPrevious, dlg::station_editor::kNext,
                   dlg::station_editor::kOk, dlg::station_editor::kApply, dlg::station_editor::kCheck,
                   dlg::station_editor::kCancel})
        EXPECT_NE(m.find(kit::Ctl(id)), nullptr) << id;
    EXPECT_NE(m.find(kit::Ctl(dlg::kStationPage, dlg::station_page::kBrowse)), nullptr);
    EXPECT_NE(m.find(kit::Ctl(dlg::kStationPage, dlg::station_page::kNumber)), nullptr);
    // The dialog is released before the transcript is cleared, so that lines written on its
    // release are dropped as well.
    dialog.reset();
    kit.clearTranscript();
}

// ---------------------------------------------------------------- the list

TEST_F(StationDialogsTest, TheListShowsOneRowPerStation) {
    // Station 1 is on route 5 and station 2 on route 9. Only station 2 is given a name, so one row
    // shows a blank name and the other a filled one.
    stations({5, 9});
    ASSERT_EQ(ob.OB_SetName(2, "Upper Vaal  "), 1);
    kit.push(Step::modal(dlg::kStationList, dlg::station_list::kOk));
    EXPECT_EQ(ob.OB_ShowAll(), 1);
    // A cell is written as column, row: 3,2 is the third column of the second row, the route 9 of
    // station 2. The rows are counted before the cells are filled, and the name has lost its
    // trailing blanks.
    expectTranscript({
        "dialog 138 load",
        "dialog 138 set 0/1088 rows 2",
        "dialog 138 set 0/1088 cell 1,1 int \"1\"",
        "dialog 138 set 0/1088 cell 2,1 text \"\"",
        "dialog 138 set 0/1088 cell 3,1 int \"5\"",
        "dialog 138 set 0/1088 cell 1,2 int \"2\"",
        "dialog 138 set 0/1088 cell 2,2 text \"Upper Vaal\"",
        "dialog 138 set 0/1088 cell 3,2 int \"9\"",
        "dialog 138 show modal",
        "dialog 138 modal -> 1",
        "dialog 138 unload",
    });
    // The model can still be looked at after the unload line, which lets the headings be checked
    // once the modal call has returned.
    const kit::DialogModel* list = kit.dialogState(dlg::kStationList);
    ASSERT_NE(list, nullptr);
    const kit::ControlModel* grid = list->find(kit::Ctl(dlg::station_list::kGrid));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->grid.has_value());
    ASSERT_EQ(grid->grid->columnCount(), 3);
    EXPECT_EQ(grid->grid->columns[0].heading, "Number");
    EXPECT_EQ(grid->grid->columns[1].heading, "Station Name");
    EXPECT_EQ(grid->grid->columns[2].heading, "On Route");
    // The capacity is the room of the grid and not its rows, of which this test fills 2.
    EXPECT_EQ(grid->grid->capacity, 3000);
}

// Without stations the list still opens and the call answers 1, unlike the editor, which shows a
// message and answers 0.
TEST_F(StationDialogsTest, AnEmptyListHasNoRows) {
    kit.push(Step::modal(dlg::kStationList, dlg::station_list::kOk));
    EXPECT_EQ(ob.OB_ShowAll(), 1);
    expectTranscript({"dialog 138 load", "dialog 138 set 0/1088 rows 0", "dialog 138 show modal",
                      "dialog 138 modal -> 1", "dialog 138 unload"});
}

// ---------------------------------------------------------------- a new station without a file

TEST_F(StationDialogsTest, ANewStationWithoutAFileIsNamedInTheEditor) {
    // Station 1 exists already, so the station made for route 4 gets number 2.
    stations({5});
    route(4);
    // The last Step::ok() does not belong to the editor. It answers the warning about negative
    // values, which comes up when the file is read after the editor has closed.
    kit.push({Step::type(dlg::kStationPage, dlg::station_page::kName, "Upper Vaal"),
              Step::push(dlg::kStationPage, dlg::station_page::kBrowse), Step::file(at("flags.OBS")),
              Step::push(dlg::kStationEditor, dlg::station_editor::kOk), Step::ok()});
    EXPECT_EQ(net.rt.RT_AddStation(4, ""), 1);
    // The new station is in the list and chosen from the start. No file line comes before its
    // number, as there would be for a station that has a file.
    std::vector<std::string> expected = opening({1, 2}, 2);
    // The order shows when the file is read: the browse only puts the name on the page, OK unloads
    // the editor, and only then does the status line about reading station 2 appear.
    for (const std::string& line : {
             pageInt(dlg::station_page::kNumber, 2),
             pageInt(dlg::station_page::kRoute, 4),
             kReadOnlyNumber,
             kReadOnlyRoute,
             ed("set 0/1089 page 134"),
             ed("134/1090 typed \"Upper Vaal\""),
             std::string("event changed dialog=140 control=134/1090"),
             kit::transcript::push(dlg::kStationEditor, dlg::station_page::kBrowse, dlg::kStationPage),
             kit::transcript::openFile(kFilter, folder, kOpenTitle, at("flags.OBS")),
             pageText(dlg::station_page::kFile, at("flags.OBS")),
             kit::transcript::push(dlg::kStationEditor, dlg::station_editor::kOk),
             ed("unload"),
             kit::transcript::status(2, "Reading Gauging Station 2"),
             okBox("Warning", "There were 2 negative values in the Gauging Station flows file\r" + at("flags.OBS") +
                                  " Expect problems!"),
             kReady,
             kReady,
         }) {
        expected.push_back(line);
    }
    expectTranscript(expected);
    EXPECT_EQ(net.rt.RT_GetStation(4), 2);
    EXPECT_EQ(ob.OB_GetName(2).trimmed(), "Upper Vaal");
    EXPECT_EQ(ob.OB_GetFileName(2).trimmed(), at("flags.OBS"));
    EXPECT_EQ(ob.OB_GetStartYear(2), 1921);
    EXPECT_EQ(ob.OB_GetEndYear(2), 1923);
    // The mark comes from the editor: a station added straight from a file does not set it, as the
    // cancelled case below shows with 0.
    EXPECT_EQ(ob.OB_AnyChanged(), 1);
    // The flows just read are in the buffer under route 4, so they need not be read again.
    EXPECT_EQ(net.od.OD_HasRoute(4), 1);
}

// A cancelled editor leaves no station: none is counted, listed or written.
TEST_F(StationDialogsTest, CancellingTheEditorOfANewStationLeavesNoStation) {
    stations({5});
    route(4);
    // No answer is queued after Cancel, because it closes the editor without asking about the
    // blank file.
    kit.push(Step::push(dlg::kStationEditor, dlg::station_editor::kCancel));
    EXPECT_EQ(net.rt.RT_AddStation(4, ""), 0);
    std::vector<std::string> expected = opening({1, 2}, 2);
    // No reading line is expected here, hence the single Ready at the end.
    for (const std::string& line :
         {pageInt(dlg::station_page::kNumber, 2), pageInt(dlg::station_page::kRoute, 4), kReadOnlyNumber,
          kReadOnlyRoute, ed("set 0/1089 page 134"),
          kit::transcript::push(dlg::kStationEditor, dlg::station_editor::kCancel), ed("unload"), kReady}) {
        expected.push_back(line);
    }
    expectTranscript(expected);
    EXPECT_EQ(net.rt.RT_GetStation(4), 0);
    EXPECT_EQ(ob.OB_GetCount(), 1);
    EXPECT_EQ(ob.OB_Exists(2), 0);
    EXPECT_EQ(ob.OB_AnyChanged(), 0);
    // Number 2 is free again. A record left behind by the cancelled editor would push the next
    // number to 3.
    EXPECT_EQ(ob.OB_NextNumber(), 2);
}

TEST_F(StationDialogsTest, ANewStationWhoseFileCannotBeReadIsNotKept) {
    route(4);
    // OK accepts this file because it exists; that it holds no usable years shows only when it is
    // read. Two messages follow, one from the reading and one from the adding, so two answers are
    // queued.
    kit.push({Step::type(dlg::kStationPage, dlg::station_page::kFile, at("outside.OBS")),
              Step::push(dlg::kStationEditor, dlg::station_editor::kOk), Step::ok(), Step::ok()});
    EXPECT_EQ(net.rt.RT_AddStation(4, ""), 0);
    // Only the message boxes are compared here. The lines of the editor itself are covered by the
    // tests that compare a whole transcript.
    EXPECT_EQ(linesOf("box "),
              (std::vector<std::string>{
                  okBox("Gauging Station Error", "There were no valid values in the Gauging Station file\r" +
                                                     at("outside.OBS") + "\rLast year read was:1915"),
                  infoBox("Input Error", "The Gauging Station file was not read successfully."),
              }));
    kit.clearTranscript();
    EXPECT_EQ(ob.OB_GetCount(), 0);
    EXPECT_EQ(net.rt.RT_GetStation(4), 0);
}

TEST_F(StationDialogsTest, ABlankFileConfirmedDeletesTheNewStationAndNoKeepsTheEditorOpen) {
    route(4);
    // OK with no file: the question; No keeps the editor, Yes deletes.
    kit.push({Step::push(dlg::kStationEditor, dlg::station_editor::kOk), Step::no(),
              Step::push(dlg::kStationEditor, dlg::station_editor::kOk), Step::yes()});
    EXPECT_EQ(net.rt.RT_AddStation(4, ""), 0);
    // The two questions differ only in the answer recorded, 2 for No and then 1 for Yes.
    EXPECT_EQ(linesOf("box "), (std::vector<std::string>{deleteQuestion(2), deleteQuestion(1)}));
    // One unload for two presses of OK shows that the first press left the editor open.
    EXPECT_EQ(linesOf("dialog 140 unload").size(), 1u);
    EXPECT_TRUE(kit.scriptDone());
    kit.clearTranscript();
    EXPECT_EQ(ob.OB_GetCount(), 0);
    EXPECT_EQ(net.rt.RT_GetStation(4), 0);
}

// The editor of a new station can reach the other stations; a deletion
// confirmed there goes through the station's route.
TEST_F(StationDialogsTest, DeletingAnotherStationFromTheEditorOfANewOne) {
    // Stations 1 and 2 are on routes 5 and 6, and the new one on route 4 is station 3. Previous
    // therefore leads from 3 to 2, and the blank file name is typed for station 2.
    stations({5, 6});
    route(4);
    kit.push({Step::push(dlg::kStationEditor, dlg::station_editor::kPrevious),
              Step::type(dlg::kStationPage, dlg::station_page::kFile, ""),
              Step::push(dlg::kStationEditor, dlg::station_editor::kOk), Step::yes()});
    // The answer is 0 although OK closed the editor: the new station was left without a file when
    // the script moved on to station 2.
    EXPECT_EQ(net.rt.RT_AddStation(4, ""), 0);
    kit.clearTranscript();
    // Of the three stations two are gone: 2 because its deletion was confirmed, 3 because it never
    // got a file. Only station 1 remains.
    EXPECT_EQ(ob.OB_GetCount(), 1);
    EXPECT_EQ(ob.OB_Exists(1), 1);
    EXPECT_EQ(ob.OB_Exists(2), 0);
    EXPECT_EQ(ob.OB_Exists(3), 0);
    // Deleting the record alone would leave route 6 pointing at a station that no longer exists.
    EXPECT_EQ(net.rt.RT_GetStation(6), 0);
    EXPECT_EQ(net.rt.RT_GetStation(5), 1);
    EXPECT_EQ(net.rt.RT_GetStation(4), 0);
}

// ---------------------------------------------------------------- the editor

TEST_F(StationDialogsTest, NoStationsToEdit) {
    kit.push(Step::ok());
    EXPECT_EQ(ob.OB_Edit(), 0);
    expectTranscript({infoBox("Edit Gauging Stations", "There are currently no Gauging Stations in the network")});
}

TEST_F(StationDialogsTest, SteppingThroughTheStations) {
    // Three stations leave one in the middle, so that the ends of the list can be told from an
    // ordinary step.
    stations({5, 6, 7});
    kit.push({Step::push(dlg::kStationEditor, dlg::station_editor::kNext),
              Step::push(dlg::kStationEditor, dlg::station_editor::kPrevious),
              Step::push(dlg::kStationEditor, dlg::station_editor::kPrevious),
              Step::push(dlg::kStationEditor, dlg::station_editor::kPrevious),
              Step::select(dlg::kStationEditor, dlg::station_editor::kNumbers, 3),
              Step::push(dlg::kStationEditor, dlg::station_editor::kNext),
              Step::push(dlg::kStationEditor, dlg::station_editor::kCancel)});
    EXPECT_EQ(ob.OB_Edit(), 0);
    std::vector<std::string> expected = opening({1, 2, 3}, 0);
    // Nothing chosen: the page is cleared; the tab page is not brought forward.
    for (const std::string& line : {pageInt(dlg::station_page::kNumber, 0), pageInt(dlg::station_page::kRoute, 0),
                                    kReadOnlyNumber, kReadOnlyRoute}) {
        expected.push_back(line);
    }
    // Each number shown on the page leaves one line. The opening and six moves give only five
    // lines, so a move with nowhere to go writes none. The last value is the 3 that was selected;
    // the Next after it does not go round to station 1.
    const std::vector<std::string> shown = linesOf("dialog 140 set 134/1077");
    EXPECT_EQ(shown,
              (std::vector<std::string>{pageInt(dlg::station_page::kNumber, 0), pageInt(dlg::station_page::kNumber, 3),
                                        pageInt(dlg::station_page::kNumber, 2), pageInt(dlg::station_page::kNumber, 1),
                                        pageInt(dlg::station_page::kNumber, 3)}));
    // Only the beginning is compared: three lines from opening and four from the page. The moves
    // that follow are checked through the numbers in shown.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), kit.transcript().begin())) << kit.transcriptText();
    EXPECT_TRUE(linesOf("dialog 140 set 0/1089").empty());
    EXPECT_TRUE(kit.scriptDone());
    kit.clearTranscript();
}

TEST_F(StationDialogsTest, EditingNameAndFile) {
    stations({5, 6});
    // Station 2 was read last, so the buffer holds route 6. This is asserted first, since the 0
    // expected further down would mean nothing if the buffer had never held the route.
    ASSERT_EQ(net.od.OD_HasRoute(6), 1);
    // The steps cover an accepted Apply, a refused OK, a cancelled file selection and an accepted
    // OK in one run of the editor. The Step::ok() in the middle answers the message about the
    // missing file.
    kit.push({
        Step::type(dlg::kStationPage, dlg::station_page::kName, "Lower Vaal"),
        Step::push(dlg::kStationEditor, dlg::station_editor::kApply),  // Apply: the name is taken
        Step::type(dlg::kStationPage, dlg::station_page::kFile, at("NOSUCH.OBS")),
        Step::push(dlg::kStationEditor, dlg::station_editor::kOk),  // OK refused: the file does not exist
        Step::ok(),
        Step::push(dlg::kStationPage, dlg::station_page::kBrowse),
        Step::cancelFile(),                                                        // the typed name stays
        Step::type(dlg::kStationPage, dlg::station_page::kFile, at("flags.obs")),  // the file under another case
        Step::push(dlg::kStationEditor, dlg::station_editor::kOk),
    });
    // No answer is queued for the negative values of this file, because the editor takes the name
    // without reading the flows.
    EXPECT_EQ(ob.OB_Edit(2), 1);
    std::vector<std::string> expected = opening({1, 2}, 2);
    // A successful Apply shows as the focus line; the refused OK gives a message and no unload.
    // After the cancelled selection no file text is set, so the page keeps what was typed.
    for (const std::string& line : {
             pageText(dlg::station_page::kFile, at("good.OBS")),
             pageInt(dlg::station_page::kNumber, 2),
             pageInt(dlg::station_page::kRoute, 6),
             kReadOnlyNumber,
             kReadOnlyRoute,
             ed("set 0/1089 page 134"),
             ed("134/1090 typed \"Lower Vaal\""),
             std::string("event changed dialog=140 control=134/1090"),
             kit::transcript::push(dlg::kStationEditor, dlg::station_editor::kApply),
             ed("focus 0/1069"),
             kit::transcript::typed(dlg::kStationEditor, dlg::station_page::kFile, at("NOSUCH.OBS"), dlg::kStationPage),
             std::string("event changed dialog=140 control=134/1083"),
             kit::transcript::push(dlg::kStationEditor, dlg::station_editor::kOk),
             okBox("Input Error", "The file " + at("NOSUCH.OBS") + " does not exist."),
             kit::transcript::push(dlg::kStationEditor, dlg::station_page::kBrowse, dlg::kStationPage),
             kit::transcript::openFile(kFilter, folder, kOpenTitle, std::nullopt),
             kit::transcript::typed(dlg::kStationEditor, dlg::station_page::kFile, at("flags.obs"), dlg::kStationPage),
             std::string("event changed dialog=140 control=134/1083"),
             kit::transcript::push(dlg::kStationEditor, dlg::station_editor::kOk),
             ed("unload"),
         }) {
        expected.push_back(line);
    }
    expectTranscript(expected);
    EXPECT_EQ(ob.OB_GetName(2).trimmed(), "Lower Vaal");
    // The name is stored as typed, in small letters, although the file is found under its other
    // spelling.
    EXPECT_EQ(ob.OB_GetFileName(2).trimmed(), at("flags.obs"));
    EXPECT_EQ(ob.OB_AnyChanged(), 1);
    // Station 1 was listed in the same editor, and its name must not be touched by the edit of
    // station 2.
    EXPECT_EQ(ob.OB_GetName(1).trimmed(), "");
    // The buffer no longer offers the route: the next user reads the new file.
    EXPECT_EQ(net.od.OD_HasRoute(6), 0);
    // Station 2 was the only one marked, so clearing its mark alone brings OB_AnyChanged back to
    // 0.
    EXPECT_EQ(ob.OB_ClearChanged(2), 1);
    EXPECT_EQ(ob.OB_AnyChanged(), 0);
}

TEST_F(StationDialogsTest, AFileNameDifferingOnlyInCaseIsNoChange) {
    stations({5});
    std::string upper = at("good.OBS");
    // The cast to unsigned char is needed because toupper is undefined for a negative char, which
    // a path may contain. The folder is turned to capitals too, so the comparison must ignore case
    // over the whole path.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    kit.push({Step::type(dlg::kStationPage, dlg::station_page::kFile, upper),
              Step::push(dlg::kStationEditor, dlg::station_editor::kOk)});
    EXPECT_EQ(ob.OB_Edit(1), 1);
    kit.clearTranscript();
    // The old spelling stays in the record. Had the name counted as new, the station would be
    // marked as changed and the buffer would have given up route 5.
    EXPECT_EQ(ob.OB_GetFileName(1).trimmed(), at("good.OBS"));
    EXPECT_EQ(ob.OB_AnyChanged(), 0);
    EXPECT_EQ(net.od.OD_HasRoute(5), 1);
}

TEST_F(StationDialogsTest, ABlankFileConfirmedAnswersTheNegatedStation) {
    stations({5, 6});
    kit.push({Step::type(dlg::kStationPage, dlg::station_page::kFile, ""),
              Step::push(dlg::kStationEditor, dlg::station_editor::kOk), Step::yes()});
    // A negative answer asks the caller to delete: -2 stands for station 2, while 1 means that
    // edits were taken and 0 that nothing was.
    EXPECT_EQ(ob.OB_Edit(2), -2);
    kit.clearTranscript();
    // The station stays until the Edit command removes it through its route.
    EXPECT_EQ(ob.OB_Exists(2), 1);
    // RT_DelStation wants the route and not the station, here 6 for station 2. The route has to be
    // asked for while the record still exists, since a missing station answers route 0.
    EXPECT_EQ(net.rt.RT_DelStation(ob.OB_GetRoute(2)), 1);
    EXPECT_EQ(ob.OB_Exists(2), 0);
}

TEST_F(StationDialogsTest, ABlankFileKeptAfterNoHasNoObservationsToTransfer) {
    stations({5});
    // No keeps the station, and the editor stays open until Cancel. The Apply that led to the
    // question does not count as done.
    kit.push({Step::type(dlg::kStationPage, dlg::station_page::kFile, ""),
              Step::push(dlg::kStationEditor, dlg::station_editor::kApply), Step::no(),
              Step::push(dlg::kStationEditor, dlg::station_editor::kCancel)});
    EXPECT_EQ(ob.OB_Edit(1), 0);
    EXPECT_EQ(linesOf("box "), (std::vector<std::string>{deleteQuestion(2)}));
    EXPECT_EQ(linesOf("dialog 140 focus").size(), 0u);  // Apply did not succeed
    kit.clearTranscript();
    // Cancel does not bring good.OBS back: the blank name typed before the question is already in
    // the record.
    EXPECT_TRUE(ob.OB_GetFileName(1).blank());
    kit.push(Step::ok());
    // The station exists but has no file, so this is reported as an input error, whereas an
    // unknown station number is reported as a programming error.
    EXPECT_EQ(ob.OB_Transfer(1), 0);
    expectTranscript(
        {okBox("Input Error", "Error in OB_Transfer.\rGauging Station 1 does not have an observations file.")});
}

TEST_F(StationDialogsTest, OkWithoutAStationChosenKeepsTheEditorOpen) {
    stations({5});
    // With no station chosen there is no file name to judge, so neither OK nor Apply asks the
    // deletion question, and no answer is queued for one.
    kit.push({Step::push(dlg::kStationEditor, dlg::station_editor::kOk),
              Step::push(dlg::kStationEditor, dlg::station_editor::kApply),
              Step::push(dlg::kStationEditor, dlg::station_editor::kCancel)});
    EXPECT_EQ(ob.OB_Edit(), 0);
    // The one unload comes from Cancel, the last step.
    EXPECT_EQ(linesOf("dialog 140 unload").size(), 1u);
    EXPECT_TRUE(linesOf("box ").empty());
    EXPECT_TRUE(kit.scriptDone());
    kit.clearTranscript();
}

// ---------------------------------------------------------------- the delete list

// Its entries are 40 characters: a name of 20 loses its end and the closing
// bracket, never the station's number, which is read back, nor its route.
TEST_F(StationDialogsTest, TheDeleteListKeepsNumberAndRouteOfTheLongestEntries) {
    // The longest route number and names of the full twenty characters make the entries as long as
    // they can be. The names differ only in their last character, which is cut off, so number and
    // route have to tell the entries apart.
    stations({9999, 5});
    ASSERT_EQ(ob.OB_SetName(1, "Twenty characters 01"), 1);
    ASSERT_EQ(ob.OB_SetName(2, "Twenty characters 02"), 1);
    namespace d = dlg::delete_module;
    // After the deletion the dialog stays open with a shorter list, so the script needs Cancel to
    // leave it.
    kit.push({Step::select(dlg::kDeleteModule, d::kList, 2), Step::push(dlg::kDeleteModule, d::kOk),
              Step::push(dlg::kDeleteModule, d::kCancel)});
    EXPECT_EQ(net.elements.SY_DelObsPoint(), 1);
    EXPECT_TRUE(kit.scriptDone()) << kit.transcriptText();
    // Worked out: the number takes 8 characters with its blanks, (On Route 9999) takes 15 and the
    // bracket 1, which leaves 16 of the 20 characters of the name. With route 5 the middle part
    // takes 12, and 19 characters remain.
    const std::string onLongRoute = quote("1       (On Route 9999)(Twenty character");
    const std::string onShortRoute = quote("2       (On Route 5)(Twenty characters 0");
    // The list is filled twice, with two entries at the opening and with the one left after the
    // deletion.
    EXPECT_EQ(linesOf("dialog 125 set 0/1063 options"),
              (std::vector<std::string>{"dialog 125 set 0/1063 options 2 " + onLongRoute + " " + onShortRoute,
                                        "dialog 125 set 0/1063 options 1 " + onLongRoute}));
    EXPECT_EQ(ob.OB_GetCount(), 1);
    // Number 2 was read back from the cut entry and led to the right station: route 5 has lost it
    // and route 9999 keeps station 1.
    EXPECT_EQ(net.rt.RT_GetStation(5), 0);
    EXPECT_EQ(net.rt.RT_GetStation(9999), 1);
}

}  // namespace
}  // namespace qavo
