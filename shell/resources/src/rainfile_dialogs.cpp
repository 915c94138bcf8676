// The rainfile list: dialog 108 with its grid, and the grid's row template
// dialog 109.

#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;
using kit::GridColumnKind;

kit::DialogResource rainfileList() {
    return dialog(108, "Rainfiles",
                  {
                      control(ControlKind::Grid, 1024),
                      control(ControlKind::DefaultButton, 1, "OK"),
                  },
                  extraData({.grids = "1024 3 3000 109\r\n"}));
}

kit::DialogResource rainfileRow() {
    return dialog(109, "",
                  {
                      column(ControlKind::IntegerField, 1022, "Number", GridColumnKind::Integer, 8),
                      column(ControlKind::TextField, 1023, "Station Name", GridColumnKind::Text, 20),
                      column(ControlKind::IntegerField, 1025, "Times Used", GridColumnKind::Integer, 10),
                  },
                  extraData({.lengths = "1023 20\r\n"}));
}

}  // namespace

void addRainfileDialogs(kit::Resources& r) { addDialogs(r, {rainfileList(), rainfileRow()}); }

}  // namespace qavo::resources
