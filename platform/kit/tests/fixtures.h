// Resources for the kit tests: dialogs laid out as the program's, with their
// extra data, and a main menu with its popup id table.
#pragma once

#include <string>
#include <vector>

#include "kit/resources.h"

namespace kit::test {

// Builds in memory the resources that the kit tests load: dialogs with their extra data, a menu
// with its popup table, and a toolbar. ctl and dialog make the parts, Extra writes the section
// text, and testResources puts them together under their ids. Tests refer to these ids, counts and
// texts literally, so a change here has to be followed there. The ids in an extra data text also
// have to match the controls, pages and templates defined beside it, or the dialog does not load.
inline Control ctl(ControlKind kind, int id, std::string text = {}, bool groupStart = false) {
    Control c;
    c.kind = kind;
    c.id = id;
    c.text = std::move(text);
    c.groupStart = groupStart;
    return c;
}

// The eight headers with the given entries under them, CR LF line ends.
struct Extra {
    // Each body is given without its final line end, because text() adds one. A body that does end
    // in CR LF therefore gains a blank line.
    std::string checks, menus, tabs, ranges, trackbars, grids, colours, lengths;
    std::string text() const {
        auto section = [](const char* name, const std::string& body) {
            std::string s = std::string(name) + "\r\n";
            // An empty body adds nothing, so an unused section is a bare header with no blank line
            // under it.
            if (!body.empty()) s += body + "\r\n";
            return s;
        };
        return section("[Checks]", checks) + section("[Menus]", menus) + section("[Tabs]", tabs) +
               section("[Ranges]", ranges) + section("[Trackbars]", trackbars) + section("[Grids]", grids) +
               section("[Colours]", colours) + section("[Lengths]", lengths);
    }
};

// The extra data is never empty: with the default argument the dialog still gets all eight
// headers.
inline DialogResource dialog(int id, std::string caption, std::vector<Control> controls, const Extra& extra = {}) {
    DialogResource d;
    d.id = id;
    d.caption = std::move(caption);
    d.controls = std::move(controls);
    d.extra = extra.text();
    return d;
}

// The months run from October to September; the grid test relies on "Oct." first and "Sept." last.
inline std::vector<GridColumn> monthColumns() {
    std::vector<GridColumn> cols;
    for (const char* m : {"Oct.", "Nov.", "Dec", "Jan.", "Feb.", "Mar.", "Apr.", "May", "Jun.", "Jul.", "Aug.", "Sept."}) {
        cols.push_back({m, GridColumnKind::Real, 6, false});
    }
    return cols;
}

// Returns a newly built set on each call, so a caller can change its copy freely.
inline Resources testResources() {
    using K = ControlKind;
    Resources r;

    // A page of check boxes as in the runoff editor.
    {
        Extra e;
        // 1203 is left out on purpose of the entries, to have a box that starts unchecked.
        e.checks = "1190 1\r\n1202 1";
        r.dialogs[174] = dialog(174, "Checks", {ctl(K::CheckBox, 1190, "A"), ctl(K::CheckBox, 1202, "B"),
                                                ctl(K::CheckBox, 1203, "C")}, e);
    }
    // The network editor with its three pages.
    {
        Extra e;
        // The three page ids are dialogs of their own, added below. Tab control 1060 starts on
        // page 122.
        e.tabs = "1060 3 122\r\n122 Global\r\n120 Module Sequence\r\n131 Summary";
        r.dialogs[123] = dialog(123, "Edit Network", {ctl(K::Tab, 1060), ctl(K::DefaultButton, 1, "OK"),
                                                      ctl(K::PushButton, 2, "Cancel")}, e);
        r.dialogs[122] = dialog(122, "Global", {ctl(K::IntegerField, 1100, "Start year")});
        Extra colours;
        // The colours belong to list box 1057 on page 120. Extra data is kept per dialog, so the
        // entry stands with the page and not with the dialog that holds the tab.
        colours.colours = "1057 256 256 256 255 255 255";
        r.dialogs[120] = dialog(120, "Module Sequence", {ctl(K::ListBox, 1057), ctl(K::PushButton, 1058, "Up")}, colours);
        r.dialogs[131] = dialog(131, "Summary", {ctl(K::ListBox, 1061)});
    }
    // The wetlands page with its month grid of two labelled rows.
    {
        Extra e;
        // Only 1044 gets a range. 1043 has none, so tests can put any number into it without a
        // range error.
        e.ranges = "1044 0 0.34028E+039";
        // 12 columns and 2 rows with the columns of template 119, then a label width of 75 and one
        // label for each row.
        e.grids = "1031 12 2 119\r\n75\r\nEvaporation (mm)\r\nPan Factor";
        r.dialogs[115] = dialog(115, "Wetlands", {ctl(K::TextField, 1030, "Rainfile:"), ctl(K::RealField, 1043),
                                                  ctl(K::RealField, 1044), ctl(K::Grid, 1031)}, e);
        // A template dialog holds a single grid control, and its columns are what the grid in
        // dialog 115 takes over.
        Control months = ctl(K::Grid, 1);
        months.columns = monthColumns();
        r.dialogs[119] = dialog(119, "", {months});
    }
    // The rainfile generator's name field of at most 6 characters.
    {
        Extra e;
        e.lengths = "1214 6";
        e.ranges = "1136 1800 2100";
        r.dialogs[180] = dialog(180, "Create a QAVO 2000 Rainfile",
                                {ctl(K::TextField, 1214), ctl(K::SpinField, 1136), ctl(K::DefaultButton, 1, "OK"),
                                 ctl(K::PushButton, 2, "Cancel")}, e);
    }
    // A list of 5 options whose last is blank, with radio buttons.
    {
        Extra e;
        // The body ends in CR LF and text() adds another, which makes the blank fifth option that
        // the count of 5 asks for. The blanks after "Second" are there to be dropped by the
        // parser.
        e.menus = "1300 5 2\r\nFirst\r\nSecond  \r\nThird\r\nFourth\r\n";
        e.checks = "1311 1";
        // The two group start flags split the five radio buttons into 1310 to 1312 and 1330 to
        // 1331.
        r.dialogs[150] = dialog(150, "Options", {ctl(K::ComboBox, 1300), ctl(K::RadioButton, 1310, "a", true),
                                                 ctl(K::RadioButton, 1311, "b"), ctl(K::RadioButton, 1312, "c"),
                                                 ctl(K::Label, 1320, "note"), ctl(K::RadioButton, 1330, "x", true),
                                                 ctl(K::RadioButton, 1331, "y"), ctl(K::DefaultButton, 1, "OK")}, e);
    }
    // The missing-file dialog.
    r.dialogs[105] = dialog(105, "Input Error", {ctl(K::Label, 1018), ctl(K::TextField, 1017),
                                                 ctl(K::Label, 1005, "could not be found"),
                                                 ctl(K::PushButton, 1019, "..."), ctl(K::DefaultButton, 1, "OK"),
                                                 ctl(K::PushButton, 2, "Cancel")});
    // The route editor with its pages.
    {
        Extra e;
        // One option with an initial selection of 0, so nothing is selected at first.
        e.menus = "1076 1 0\r\nxxxxx";
        // Tab 1087 starts on page 127; pages 127, 136 and 134 follow below.
        e.tabs = "1087 3 127\r\n127 General\r\n136 Defined Flows\r\n134 Gauging Station";
        r.dialogs[128] = dialog(128, "Route Parameters",
                                {ctl(K::ComboBox, 1076), ctl(K::PushButton, 1057, "<<"), ctl(K::PushButton, 1058, ">>"),
                                 ctl(K::Tab, 1087), ctl(K::DefaultButton, 1, "OK"), ctl(K::PushButton, 1050, "Apply"),
                                 ctl(K::PushButton, 1069, "Check"), ctl(K::PushButton, 2, "Cancel")}, e);
        r.dialogs[127] = dialog(127, "General", {ctl(K::TextField, 1073), ctl(K::TextField, 1074),
                                                 ctl(K::CheckBox, 1072, "Monthly defined abstractions"),
                                                 ctl(K::CheckBox, 1070, "File Defined Flows")});
        Extra d;
        // A grid of 12 columns but one row, with its own template 137 and a label 60 wide.
        d.grids = "1078 12 1 137\r\n60\r\nAbstractions";
        // The limit leaves room for the 11 characters of "ROUTE12.FLO" that a test types here.
        d.lengths = "1084 20";
        r.dialogs[136] = dialog(136, "Defined Flows", {ctl(K::TextField, 1084), ctl(K::PushButton, 1019, "..."),
                                                       ctl(K::TextField, 1079), ctl(K::Grid, 1078)}, d);
        Control months = ctl(K::Grid, 1);
        months.columns = monthColumns();
        r.dialogs[137] = dialog(137, "", {months});
        Extra g;
        g.ranges = "1080 0 9999";
        r.dialogs[134] = dialog(134, "Gauging Station", {ctl(K::TextField, 1090), ctl(K::TextField, 1083),
                                                         ctl(K::IntegerField, 1077), ctl(K::IntegerField, 1080)}, g);
    }
    // A list dialog whose row template is made of fields.
    {
        Extra e;
        // 3 columns and room for 1000 rows, with no label lines, so the label width stays 0.
        e.grids = "1020 3 1000 107";
        r.dialogs[106] = dialog(106, "Channel Reach Modules", {ctl(K::Grid, 1020), ctl(K::TextField, 1062),
                                                               ctl(K::DefaultButton, 1, "OK")}, e);
        // There is no grid control in this template: the three fields become the three columns, in
        // this order. The check box has no text, so its column has no heading.
        r.dialogs[107] = dialog(107, "", {ctl(K::CheckBox, 1021), ctl(K::IntegerField, 1022, "Number"),
                                          ctl(K::TextField, 1023, "Name")});
    }
    // A progress dialog with a Stop button.
    r.dialogs[160] = dialog(160, "Running", {ctl(K::ProgressBar, 1200), ctl(K::PushButton, 2, "Stop")});

    // Menu: File (New, Open, sep, Add New >, Import >, sep, Create Rainfile,
    // sep, Delete >, sep, Save >, Close, sep, Print >, Exit), Edit, Plot.
    r.menu.id = 30001;
    using M = MenuItem;
    // The order of entries matters, separators included, because the popup table below finds
    // popups by position.
    r.menu.bar = {
        M::popup("&File", {M::item(40002, "&New Network"), M::item(40003, "&Open Network"), M::separator(),
                           M::popup("&Add New", {M::item(40013, "&Runoff Module")}, true),
                           M::popup("&Import", {M::item(40015, "&Runoff Module")}, true), M::separator(),
                           M::item(40083, "C&reate Rainfile"), M::separator(),
                           M::popup("&Delete", {M::item(40044, "&Runoff Module")}, true), M::separator(),
                           M::popup("&Save", {M::item(40061, "&Network")}, true),
                           M::item(40020, "&Close Network", true), M::separator(),
                           M::popup("&Print", {M::item(40086, "&Network", true), M::separator(),
                                               M::item(40070, "&Any file")}),
                           M::item(40007, "E&xit QAVO2000")}),
        M::popup("&Edit", {M::item(40016, "&Network", true), M::separator(), M::item(40095, "&Any File")}),
        M::popup("&Plot", {M::popup("&Hardcopy Options",
                                    {M::item(40081, "&Save Plot Options"), M::item(40079, "&Load Plot Options"),
                                     M::item(40084, "D&evices"), M::popup("&Drivers", {M::item(42001, "&HP-GL")}),
                                     M::item(40073, "Driver &Options"),
                                     M::popup("&Units", {M::item(41000, "&Points")})}),
                           M::item(40071, "&Plot")}),
    };
    // Pairs a popup's id with its path of positions, counted from 1 with separators included. {1,
    // 4} is File and then its fourth entry, Add New, after New, Open and a separator; {3, 1, 6} is
    // Plot, Hardcopy Options, Units. An entry inserted into the menu shifts the paths of the
    // popups behind it.
    r.popupTable = encodePopupTable({{40001, {1}}, {40005, {1, 4}}, {40026, {1, 5}}, {40043, {1, 9}},
                                     {40004, {1, 11}}, {40006, {1, 14}}, {40010, {2}}, {40012, {3}},
                                     {40066, {3, 1}}, {40082, {3, 1, 4}}, {40077, {3, 1, 6}}});
    ToolbarStrip strip;
    strip.id = 30101;
    // 40007, 40002, 40003 and 40020 are also menu items, and 40004 is the id the popup table gives
    // to the Save popup.
    strip.buttons = {40007, 40002, 40003, 40004, 40020, 0, 40060, 40014, 40019, 40045, 40018, 40028, 40059};
    r.toolbars.push_back(strip);
    return r;
}

}  // namespace kit::test
