// The Qt 6 Widgets backend of the kit: real windows for everything of
// kit/kit.h. The backend owns the application object of the toolkit; no Qt
// type appears in this header.
//
// How the backend maps the kit:
// - The main window carries the menu (popup ids from the popup id table), one
//   toolbar strip at a time, a status bar of equal parts and a workspace for
//   the child windows (handles 1-20).
// - Its close box queues CloseRequest win 0 and leaves the window open: the
//   program decides. The close box of a child window queues CloseRequest with
//   its handle, in the text viewer it ends the viewer.
// - Dialogs are laid out automatically from their resource: a label and the
//   field after it share a row, small buttons ("...", "<<") go beside the
//   field, these rows make forms that go on in a second column when long;
//   group boxes that follow one another stand side by side as the width
//   allows; grids and tab controls take the room left over (a grid shows
//   all its rows when it has room for at most 12, else 8); other buttons
//   form the row at the foot. A dialog grows when the texts put into it
//   need more room. The close box
//   and Escape of a dialog press its button 2 (Cancel); a modal dialog then
//   answers 2 also when it has no such button.
// - A PushButton event carries the page dialog of the button in value2 (0 for
//   the dialog itself).
// - Field changes (event option 10) are reported when the user changes a
//   field: edit fields when they lose the focus or Enter is pressed, the
//   others at once. Changes made by the program are never reported.
// - Text printing goes to the printer chosen in the print dialog. Without a
//   printer the text goes to a PDF file beside the printed file (NAME.pdf,
//   NAME-2.pdf, ... so that earlier print-outs stay), and the last part of
//   the status bar names it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"
#include "kit/resources.h"

namespace kit {

// Starts the toolkit (unless the process already did) and answers the kit.
// argc and argv must stay valid as long as the kit lives.
std::unique_ptr<Kit> makeQtKit(int& argc, char** argv);

// ---------------------------------------------------------------- text at the boundary

// Code page 1252 to UTF-8 and back. Every byte value has a character (the
// five unassigned bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D stand for the
// control characters of the same value), so every byte string comes back
// unchanged; a character that the code page lacks becomes '?'.
std::string cp1252ToUtf8(std::string_view text);
std::string utf8ToCp1252(std::string_view text);

// A "text|pattern|" filter as the name filters of the file dialogs, in UTF-8,
// joined by ";;": "Flows|*.INP;*.OBS|All files|*.*|" gives
// "Flows (*.INP *.OBS);;All files (*)". "*.*" becomes "*" so that names
// without a suffix are offered too.
std::string qtFileFilters(std::string_view filter);

// ---------------------------------------------------------------- test hooks
//
// For the tests of the backend and the program's own offscreen tests. Each
// answers false, empty or 0 for a kit or dialog of another backend.

// A picture of the main window with its children.
bool saveMainWindowPng(Kit& kit, const std::string& path);
// A picture of the client area of child window `handle` as the screen shows it.
bool saveChildWindowPng(Kit& kit, int handle, const std::string& path);
// A plot drawn by the kit's renderer on an image of width x height pixels,
// as on the screen, or with `paper` as on paper and in files (white
// background, white drawn as black), saved as PNG.
bool savePlotPng(const Plot& plot, int width, int height, bool paper, const std::string& path);

struct MenuNode {
    MenuItem::Kind kind = MenuItem::Kind::Item;
    int id = 0;
    std::string text;  // code page 1252, with its '&'
    bool enabled = true;
    bool checked = false;
    std::vector<MenuNode> children;
};
// The menu bar of the open main window as it stands.
std::vector<MenuNode> menuTree(const Kit& kit);

struct ToolbarButton {
    int id = 0;  // 0 for a separator
    bool enabled = true;
    std::string tooltip;  // code page 1252, "" when the button has none
};
// The buttons of the toolbar strip shown, and that strip's id (0 none).
std::vector<ToolbarButton> toolbarButtons(const Kit& kit);
int toolbarShown(const Kit& kit);

int statusParts(const Kit& kit);
std::string statusText(const Kit& kit, int part);  // 1-based, code page 1252

std::vector<std::string> childWindowTitles(const Kit& kit);  // in opening order

// The user picks a menu item (or presses a toolbar button) of that command
// id: false when there is none the user could reach (greyed, or in a greyed
// popup). The Command event is queued as the click would queue it.
bool userCommand(Kit& kit, int id);
// The user presses the button of that command id on the toolbar strip shown:
// false when the strip has no such button or it is greyed.
bool userToolbarButton(Kit& kit, int id);
// The user presses the close box of the main window (0) or a child window.
bool userCloseWindow(Kit& kit, int window);

// Answers for the next box, modal dialog, file or folder selection, print
// dialog or text viewer, taken in order when one of them opens (each is
// answered through its real window). On the offscreen platform a window
// with no answer waiting is not left open (it could never be answered): it
// is answered at once with its default (a box its default button, a modal
// dialog 2, a selection cancel, the print dialog cancel, the viewer closed),
// and the log records it as "unanswered".
//
// On the offscreen platform a wait for an event that nothing ends (no event
// queued for the idle limit, 30 s unless set) answers CloseRequest win 0,
// logged as "wait -> close request 0 (unanswered)", so that a test that
// forgot a step ends instead of hanging.
void setOffscreenIdleLimit(Kit& kit, int milliseconds);

struct AutoAnswer {
    enum class Kind { Box, Modal, File, PrintDialog, Viewer };
    struct Typing {
        int page = 0, control = 0;
        int column = 0, row = 0;  // a grid cell; both 0 for a plain field
        std::string text;         // code page 1252, as for userType
    };
    Kind kind = Kind::Box;
    int button = 0;          // Box: kYes/kOk or kNo; Modal: the button pressed;
                             // Viewer: 1 saves an edited text, 2 drops the changes, 0 leaves
                             // the viewer open for the test to close (userCloseWindow)
    int dialog = 0;          // Modal: the dialog expected, 0 any
    bool cancel = false;     // File, PrintDialog
    std::string text;        // File: the name chosen; Viewer: the new text of an editable viewer ("" keeps it)
    std::vector<Typing> typing;  // Modal: typed before the button is pressed

    static AutoAnswer box(int button);
    static AutoAnswer modal(int dialog, int button, std::vector<Typing> typing = {});
    static AutoAnswer file(std::string name);
    static AutoAnswer cancelFile();
    static AutoAnswer printDialog(bool confirm);
    static AutoAnswer viewer(int button = 2, std::string newText = {});
};
void pushAutoAnswer(Kit& kit, AutoAnswer answer);
std::size_t autoAnswersLeft(const Kit& kit);

// What was shown and how it was answered, one line each:
//   box "<title>" icon=<..> buttons=<ok|yesno> default=<n> text="<text>" -> <n>
//   dialog <id> modal -> <button>
//   open-file|save-file|folder title="<t>" -> "<name>" | cancel
//   print-dialog -> ok|cancel        print "<path>" -> "<printer or PDF file>"
//   view "<path>" <read|edit> -> closed [saved]
// with " (unanswered)" after a window answered by default. Texts are code
// page 1252 with a carriage return shown as "\r".
std::vector<std::string> shownLog(const Kit& kit);

// The user works a loaded dialog through its widgets. Each answers false
// when the user could not have done it (no such control, greyed, read-only,
// hidden, on a page that is not enabled, a value the control cannot take).
// userType takes what Dialog::setText would: a text for edit fields, "1" or
// "0" for check boxes, "1" for a radio button, an option's text for lists,
// a page dialog id for tab controls.
bool userType(Dialog& dialog, Ctl c, std::string_view text);
bool userTypeCell(Dialog& dialog, Ctl c, int column, int row, std::string_view text);
// A click on a grid cell (read-only cells take clicks too): it becomes the
// current cell, reported as a FieldChanged event with value3 kCellClicked.
bool userClickCell(Dialog& dialog, Ctl c, int column, int row);
bool userPush(Dialog& dialog, Ctl button);
// What the widgets show: the text of a field, label or button, "1"/"0" for
// a check box or radio button, the selected option of a list, the page in
// front of a tab control (its dialog id), the value of a progress bar.
std::string shownText(const Dialog& dialog, Ctl c);
std::string shownCell(const Dialog& dialog, Ctl c, int column, int row);
FieldState shownState(const Dialog& dialog, Ctl c);
bool dialogShown(const Dialog& dialog);
// What keeps a shown dialog from being read at its size, one line each: a
// control that lies outside the dialog (or outside the group or page that
// holds it), two controls over each other, a text cut (of the caption, a
// label, a button, a check box, a group title, a field's text or a line of
// a list box). Every tab page is looked at in turn. With a prefix, a picture
// of the dialog goes to <prefix>.png and one of each further page to
// <prefix>-<page dialog>.png.
std::vector<std::string> dialogLayoutDefects(Dialog& dialog, const std::string& pngPrefix = {});

}  // namespace kit
