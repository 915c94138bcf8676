// The dialogs of the shared services: the missing input file (105) and the
// output file check (135).

#include "resources/ids/services_dialogs.h"
#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;

// The first label has an id but no text, so the kind of file that is missing can be filled in
// before the name. The name is an editable field with a browse button beside it, which lets the
// user give another file and go on with "OK".
kit::DialogResource missingInputFile() {
    return dialog(dlg::kMissingInput, "Input Error",
                  {
                      control(ControlKind::Label, dlg::missing_input::kLabel),
                      control(ControlKind::TextField, dlg::missing_input::kName),
                      control(ControlKind::Label, dlg::missing_input::kNotFound, "could not be found"),
                      control(ControlKind::PushButton, dlg::missing_input::kBrowse, "..."),
                      control(ControlKind::DefaultButton, dlg::missing_input::kOk, "OK"),
                      control(ControlKind::PushButton, dlg::missing_input::kCancel, "Cancel"),
                  });
}

// The name field serves two purposes: it shows the proposed file and takes a new name, which
// counts once "Change" is pressed, as the note tells the user. "Overwrite" is the default button,
// so Enter means replacing the existing file; making another button the default changes what a
// hasty Enter does.
kit::DialogResource outputFileCheck() {
    return dialog(
        dlg::kOutputCheck, "Output File Check",
        {
            control(ControlKind::Label, dlg::output_check::kProposed, "The proposed output file:"),
            control(ControlKind::TextField, dlg::output_check::kName),
            control(ControlKind::Label, dlg::output_check::kExists, "already exists. What do you want to do?"),
            control(ControlKind::GroupBox, kStatic, "Note"),
            control(ControlKind::Label, kStatic, "To change the file name, first change the name"),
            control(ControlKind::Label, kStatic, "in the field above and then press the 'Change' button."),
            control(ControlKind::PushButton, dlg::output_check::kQuit, "Quit"),
            control(ControlKind::PushButton, dlg::output_check::kChange, "Change"),
            control(ControlKind::DefaultButton, dlg::output_check::kOverwrite, "Overwrite"),
            control(ControlKind::PushButton, dlg::output_check::kOverwriteAll, "Overwrite All"),
        });
}

}  // namespace

void addServicesDialogs(kit::Resources& r) { addDialogs(r, {missingInputFile(), outputFileCheck()}); }

}  // namespace qavo::resources
