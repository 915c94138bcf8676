// Small builders for the dialog tables of the resource files.
#pragma once

#include <string>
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
std::string lengthEntry(int control, int length);
std::string gridEntry(int grid, int columns, int rows, int rowTemplate);
struct TabPage {
    int dialog;
    std::string label;
};
std::string tabEntry(int tab, int initialPage, const std::vector<TabPage>& pages);

kit::DialogResource dialog(int id, std::string caption, std::vector<kit::Control> controls,
                           std::string extra = extraData({}));
void addDialogs(kit::Resources& r, std::vector<kit::DialogResource> dialogs);

}  // namespace qavo::resources
