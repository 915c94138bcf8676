// Small builders for the dialog tables of the resource files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/resources.h"

namespace qavo::resources {

// The id of a control the program never addresses (labels, group boxes).
inline constexpr int kStatic = 0;

kit::Control control(kit::ControlKind kind, int id, std::string text = {}, bool groupStart = false);

// The control placed at (x, y) with its size, in dialog units.
kit::Control placed(kit::Control c, int x, int y, int width, int height);

// A field of a row template dialog with the grid column it stands for.
kit::Control column(kit::ControlKind kind, int id, std::string heading, kit::GridColumnKind columnKind, int width,
                    bool readOnly = true);

// The entries of the extra data sections; each holds whole lines ended by
// CR LF. Sections without entries keep only their header.
struct ExtraSections {
    std::string checks{};
    std::string menus{};
    std::string tabs{};
    std::string ranges{};
    std::string grids{};
    std::string colours{};
    std::string lengths{};
};
std::string extraData(const ExtraSections& sections);

// Entries of the sections, each one line: a check "control value", a range
// "control minimum maximum", a length "control characters", a grid "grid
// columns rows row-template", a tab control "tab count initial-page" followed
// by one "page label" line per page.
std::string checkEntry(int control, int value);
std::string rangeEntry(int control, int minimum, int maximum);
// A range of a real field, its bounds as the extra data writes them
// ("0.34028E+039").
std::string realRangeEntry(int control, std::string_view minimum, std::string_view maximum);
// The upper bound of a real field that takes any value of 0 or more.
inline constexpr std::string_view kLargestReal = "0.34028E+039";
std::string lengthEntry(int control, int length);
std::string gridEntry(int grid, int columns, int rows, int rowTemplate);
struct TabPage {
    int dialog;
    std::string label;
};
std::string tabEntry(int tab, int initialPage, const std::vector<TabPage>& pages);
// A grid entry with a row-label column of `labelWidth` dialog units and a
// label for each row.
std::string gridEntry(int grid, int columns, int rows, int rowTemplate, int labelWidth,
                      const std::vector<std::string>& rowLabels);
// A list or combo box entry: its options and the one selected at load (0 none).
std::string menuEntry(int control, int initial, const std::vector<std::string>& options);

// The frame of a module editor: the text "Module Number" beside the number
// combo box 1049 (one placeholder option), "<<" 1057 and ">>" 1058, the tab
// control with its pages, and OK 1, Apply 1050, Check 1069 and Cancel 2
// along the bottom.
kit::DialogResource moduleEditor(int id, std::string caption, int tab, const std::vector<TabPage>& pages,
                                 int width = 0, int height = 0);
// A row template of twelve month columns "Oct." to "Sept.", real, editable.
kit::DialogResource monthRow(int id);

kit::DialogResource dialog(int id, std::string caption, std::vector<kit::Control> controls,
                           std::string extra = extraData({}));
void addDialogs(kit::Resources& r, std::vector<kit::DialogResource> dialogs);

}  // namespace qavo::resources
