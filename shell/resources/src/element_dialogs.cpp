// The dialogs of the network element commands: a new module (124), a new
// route with its FROM and TO lists (126), deleting modules, routes and
// gauging stations (125), a new gauging station (101) and the print-out of
// one module or all modules of a kind (178). Their lists and count lines are
// filled at run time.

#include "resources/ids/element_dialogs.h"
#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;

// The dialog made wide enough for the entries of its lists, in dialog units.
kit::DialogResource wide(kit::DialogResource d, int width) {
    // The dialog comes in by value, so the result of a builder can be passed straight in and
    // handed back. Only the width is changed; the height and the controls stay as dialog() made
    // them.
    d.width = width;
    return d;
}

// The count line has an id of its own, unlike the caption below it, so that its text can be
// replaced; the wording given here is the one for an empty network. The spin field's first value,
// 1, is also the lower bound of its range entry, 1 to 9999, and has to stay within it.
kit::DialogResource addModule() {
    namespace c = dlg::add_module;
    return dialog(dlg::kAddModule, "Add a new one",
                  {
                      control(ControlKind::Label, c::kCount, "There are currently no modules in the network."),
                      control(ControlKind::Label, kStatic, "Suggested Module number:"),
                      control(ControlKind::SpinField, c::kNumber, "1"),
                      control(ControlKind::DefaultButton, c::kOk, "OK"),
                      control(ControlKind::PushButton, c::kCancel, "Cancel"),
                  },
                  extraData({.ranges = rangeEntry(c::kNumber, 1, 9999)}));
}

// The number field follows the same rule as in addModule(): start at 1, range 1 to 9999. The FROM
// and TO lists each need a length entry, and the two are joined into the one lengths string. An
// entry text of more than 32 characters needs both the limit here and the width given in
// addElementDialogs() looked at again.
kit::DialogResource addRoute() {
    namespace c = dlg::add_route;
    return dialog(dlg::kAddRoute, "Add new Route(s)",
                  {
                      control(ControlKind::Label, kStatic, "Route number"),
                      control(ControlKind::SpinField, c::kNumber, "1"),
                      control(ControlKind::Label, kStatic, "FROM"),
                      control(ControlKind::ComboBox, c::kFrom),
                      control(ControlKind::Label, kStatic, "TO"),
                      control(ControlKind::ComboBox, c::kTo),
                      control(ControlKind::DefaultButton, c::kOk, "OK"),
                      control(ControlKind::PushButton, c::kCancel, "Cancel"),
                  },
                  extraData({.ranges = rangeEntry(c::kNumber, 1, 9999),
                             .lengths = lengthEntry(c::kFrom, 32) + lengthEntry(c::kTo, 32)}));
}

// One dialog serves modules, routes and gauging stations, so the caption over the list says only
// "one", while the count line, which names the kind, can be reached through its id. The list's
// limit is 48, against 32 in addRoute().
kit::DialogResource deleteModule() {
    namespace c = dlg::delete_module;
    return dialog(dlg::kDeleteModule, "Delete Module(s)",
                  {
                      control(ControlKind::Label, c::kCount, "There are currently no modules in the network."),
                      control(ControlKind::Label, kStatic, "Select one to delete"),
                      control(ControlKind::ComboBox, c::kList),
                      control(ControlKind::DefaultButton, c::kOk, "OK"),
                      control(ControlKind::PushButton, c::kCancel, "Cancel"),
                  },
                  extraData({.lengths = lengthEntry(c::kList, 48)}));
}

// The list offers routes, not stations: a new station is placed on the route chosen here. The OK
// button is the default one, as in the other dialogs of this group, so Enter accepts the choice.
kit::DialogResource addStation() {
    namespace c = dlg::add_station;
    return dialog(dlg::kAddStation, "Add new gauging station(s)",
                  {
                      control(ControlKind::Label, c::kCount, "There are currently no Gauging Stations in the network."),
                      control(ControlKind::Label, kStatic, "Route"),
                      control(ControlKind::ComboBox, c::kRoutes),
                      control(ControlKind::DefaultButton, c::kOk, "OK"),
                      control(ControlKind::PushButton, c::kCancel, "Cancel"),
                  },
                  extraData({.lengths = lengthEntry(c::kRoutes, 48)}));
}

// The caption above the list and the text of the check box form one sentence, "Select a module to
// print ... or check this box to print them all", so the order of the controls matters. The
// members given to extraData() by name must keep the order of their declaration, which puts checks
// before lengths.
kit::DialogResource printModules() {
    namespace c = dlg::print_modules;
    return dialog(dlg::kPrintModules, "Print Module(s)",
                  {
                      control(ControlKind::Label, c::kCount, "There are currently no modules in the network."),
                      control(ControlKind::Label, kStatic, "Select a module to print"),
                      control(ControlKind::ComboBox, c::kList),
                      control(ControlKind::CheckBox, c::kAll, "or check this box to print them all"),
                      control(ControlKind::DefaultButton, c::kOk, "OK"),
                      control(ControlKind::PushButton, c::kCancel, "Cancel"),
                  },
                  extraData({.checks = checkEntry(c::kAll, 0), .lengths = lengthEntry(c::kList, 48)}));
}

}  // namespace

// A horizontal dialog unit is a quarter of an average character's width, so 48 characters take
// about 192 units and 32 about 128; the widths 280 and 250 leave room beyond that for the rest of
// the dialog. addModule() has no list and keeps the width that dialog() gives it.
void addElementDialogs(kit::Resources& r) {
    // The lists hold entries of up to 32 (FROM, TO) and 48 characters.
    addDialogs(r, {wide(addStation(), 280), addModule(), wide(deleteModule(), 280), wide(addRoute(), 250),
                   wide(printModules(), 280)});
}

}  // namespace qavo::resources
