// Small builders for the dialog tables of the resource files.
#pragma once

#include <string>
#include <vector>

#include "kit/resources.h"

namespace qavo::resources {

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

kit::DialogResource dialog(int id, std::string caption, std::vector<kit::Control> controls,
                           std::string extra = extraData({}));
void addDialogs(kit::Resources& r, std::vector<kit::DialogResource> dialogs);

}  // namespace qavo::resources
