// The dialogs of the shared services: the missing input file (105) and the
// output file check (135).

#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;

kit::DialogResource missingInputFile() {
    return dialog(105, "Input Error",
                  {
                      control(ControlKind::Label, 1018),
                      control(ControlKind::TextField, 1017),
                      control(ControlKind::Label, 1005, "could not be found"),
                      control(ControlKind::PushButton, 1019, "..."),
                      control(ControlKind::DefaultButton, 1, "OK"),
                      control(ControlKind::PushButton, 2, "Cancel"),
                  });
}

kit::DialogResource outputFileCheck() {
    return dialog(135, "Output File Check",
                  {
                      control(ControlKind::Label, 1105, "The proposed output file:"),
                      control(ControlKind::TextField, 1082),
                      control(ControlKind::Label, 1005, "already exists. What do you want to do?"),
                      control(ControlKind::GroupBox, 0, "Note"),
                      control(ControlKind::Label, 0, "To change the file name, first change the name"),
                      control(ControlKind::Label, 0, "in the field above and then press the 'Change' button."),
                      control(ControlKind::PushButton, 2, "Quit"),
                      control(ControlKind::PushButton, 1085, "Change"),
                      control(ControlKind::DefaultButton, 1, "Overwrite"),
                      control(ControlKind::PushButton, 1086, "Overwrite All"),
                  });
}

}  // namespace

void addServicesDialogs(kit::Resources& r) { addDialogs(r, {missingInputFile(), outputFileCheck()}); }

}  // namespace qavo::resources
