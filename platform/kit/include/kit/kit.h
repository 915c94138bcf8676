// The GUI kit: the one interface through which the program reaches windows,
// menus, the toolbar, the status bar, events, dialogs, message boxes, file
// selection, the text viewer, text printing, the graphics of child
// windows (kit/graphics.h) and their hardcopy output (kit/hardcopy.h).
//
// Two backends implement it: the headless backend (kit/headless.h), which
// plays a script and records a transcript, and the Qt backend (kit/qt.h).
// No header of this folder includes Qt.
//
// Texts cross this interface as code page 1252 bytes. A carriage return
// (code 13) inside a message is a line break.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/graphics.h"
#include "kit/hardcopy.h"
#include "kit/resources.h"

namespace kit {

// ---------------------------------------------------------------- events

enum class EventType : int {
    None = 0,          // poll: nothing waiting
    Command = 2,       // menu or toolbar command: value1 = command id
    PushButton = 3,    // dialog button: value1 = button id, dialog = dialog id, value2 = page
                       // dialog id of a button on a tab page (0 otherwise)
    Resize = 7,        // child or main window resized: win, x, y, width, height
    Expose = 8,        // window needs redrawing: win
    CloseRequest = 9,  // close box of a window: win (0 = main window)
    FieldChanged = 10, // dialog field changed (event option 10 on): value1 = control id,
                       // value2 = page dialog id (0 for the dialog itself), dialog = dialog id;
                       // for a grid cell x = column and y = row (both 0 otherwise), and
                       // value3 = kCellClicked when the user only made that cell the
                       // current one (kCellTyped when he changed its value); for a tab
                       // control the user brought another page to the front
};

// value3 of a FieldChanged event of a grid.
constexpr int kCellTyped = 0;
constexpr int kCellClicked = 1;

// The record of 12 words that comes with every event.
struct Event {
    EventType type = EventType::None;
    int value1 = 0;
    int value2 = 0;
    int value3 = 0;
    int dialog = 0;   // the dialog the event belongs to, 0 for none
    int win = 0;      // window handle: 0 main window, 1-20 child windows
    int x = 0, y = 0, width = 0, height = 0;
    int button = 0;   // mouse button, where one is involved
    int key = 0;      // key code, where one is involved
    int more = 0;
};

// ---------------------------------------------------------------- errors

// Codes of the kit's pending error (Kit::takeError). An operation that fails
// sets the pending error and changes nothing; the first error stays pending
// until it is taken.
enum KitError : int {
    kErrNone = 0,
    kErrNoResource = 1,   // no dialog (or page or grid template) of that id, no such toolbar strip
    kErrBadExtraData = 2, // the extra data of a dialog is malformed or names unfit controls
    kErrNoControl = 3,    // no control of that id on that page of the dialog
    kErrWrongKind = 4,    // the operation does not fit the kind of the control
    kErrNotANumber = 5,   // an integer or real field (or cell) holds no number: the value read is 0
    kErrOutOfRange = 6,   // a number read lies outside the field's range: it is answered all the same
    kErrBadIndex = 7,     // an option, page, column, row or radio member that is not there
    kErrNoWindow = 8,     // no child window free, or no child window of that handle
    kErrFile = 9,         // a file to view or print cannot be read
    kErrNoMenuItem = 10,  // no menu item or toolbar button of that id
    kErrStatusPart = 11,  // a status-bar part outside the parts laid out
};

// ---------------------------------------------------------------- boxes

enum class Buttons { Ok, YesNo };
enum class Icon { None, Exclamation, Question, Information, Stop };

// Buttons are numbered 1 (OK or Yes) and 2 (No).
constexpr int kYes = 1;
constexpr int kNo = 2;
constexpr int kOk = 1;

// ---------------------------------------------------------------- dialogs

enum class DialogMode { Modal, Modeless, SemiModeless };
enum class FieldState { Enabled, Greyed, ReadOnly, Hidden };

// A control address: its id, and the page dialog it sits on when the dialog
// has tab pages (0 = the dialog itself).
struct Ctl {
    int id = 0;
    int page = 0;
    constexpr Ctl(int controlId) : id(controlId) {}  // NOLINT: ids are used bare throughout
    constexpr Ctl(int pageId, int controlId) : id(controlId), page(pageId) {}
};

// A grid cell by 1-based column and row; 0, 0 for none.
struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

// A loaded dialog. Destroying it unloads the dialog. A call that does not fit
// the dialog (no such control, a kind the call does not fit, a cell outside
// the grid, a field holding no number) sets the kit's pending error; the
// values and their checks are those of kit/dialog_model.h.
class Dialog {
public:
    virtual ~Dialog() = default;
    virtual int id() const = 0;

    // Modal: blocks until a push button that closes the dialog (OK 1,
    // Cancel 2, or any button of a modal dialog) is pressed and answers its id.
    virtual int showModal() = 0;
    // Modeless and semi-modeless: shows the dialog and returns; its buttons and
    // field changes arrive as events through Kit::waitEvent / Kit::pollEvent.
    virtual void show(DialogMode mode) = 0;
    virtual void hide() = 0;

    virtual void setCaption(std::string_view caption) = 0;

    virtual void setText(Ctl c, std::string_view text) = 0;
    virtual std::string getText(Ctl c) const = 0;
    virtual void setInt(Ctl c, int value) = 0;
    virtual int getInt(Ctl c) const = 0;
    // A real field shows the value in `width` characters with `decimals`
    // decimals (Fw.d): asterisks when it does not fit; width 0 takes as many
    // characters as the value needs.
    virtual void setReal(Ctl c, float value, int width, int decimals) = 0;
    virtual float getReal(Ctl c) const = 0;
    virtual void setCheck(Ctl c, bool on) = 0;
    virtual bool getCheck(Ctl c) const = 0;

    // A radio group: the members in their order; the chosen member by id
    // (0 clears the group). getRadio answers the id of the chosen member, 0 none.
    virtual void setRadioGroup(Ctl first, const std::vector<int>& members) = 0;
    virtual void setRadio(Ctl first, int chosenId) = 0;
    virtual int getRadio(Ctl first) const = 0;

    // List and combo boxes: options, and the 1-based selection (0 = none).
    virtual void setOptions(Ctl c, const std::vector<std::string>& options) = 0;
    virtual std::vector<std::string> getOptions(Ctl c) const = 0;
    virtual void setSelection(Ctl c, int index) = 0;
    virtual int getSelection(Ctl c) const = 0;

    // Grids, by 1-based column and row.
    virtual void setGridRows(Ctl c, int rows) = 0;
    virtual int getGridRows(Ctl c) const = 0;
    virtual void setCell(Ctl c, int column, int row, std::string_view text) = 0;
    virtual void setCellInt(Ctl c, int column, int row, int value) = 0;
    virtual void setCellReal(Ctl c, int column, int row, float value, int width, int decimals) = 0;
    virtual std::string getCell(Ctl c, int column, int row) const = 0;
    virtual int getCellInt(Ctl c, int column, int row) const = 0;
    virtual float getCellReal(Ctl c, int column, int row) const = 0;
    virtual void setColumnState(Ctl c, int column, FieldState state) = 0;
    // The current cell of a grid: the one the user last clicked or typed
    // into, or the one the program made current (0, 0 for none, the start).
    // Fewer rows keep it within the grid.
    virtual void setCurrentCell(Ctl c, int column, int row) = 0;
    virtual Cell getCurrentCell(Ctl c) const = 0;

    virtual void setState(Ctl c, FieldState state) = 0;
    virtual FieldState getState(Ctl c) const = 0;
    virtual void setFocus(Ctl c) = 0;

    // Tab controls: enable a page, bring a page to the front.
    virtual void setPageState(Ctl tab, int pageDialog, FieldState state) = 0;
    virtual void selectPage(Ctl tab, int pageDialog) = 0;

    // Progress bars.
    virtual void setProgressRange(Ctl c, int minimum, int maximum) = 0;
    virtual void setProgress(Ctl c, int value) = 0;
};

// ---------------------------------------------------------------- viewer and printing

// The viewer options that the program hands on unchanged.
struct ViewerOptions {
    int mode = 1;
    int flags = 0;
    int option2 = 0;
    int option3 = 0;
    bool editable = false;    // open for editing and saving
    std::string saveFilter;   // "text|pattern|" pairs, for editing
};

// ---------------------------------------------------------------- the kit

class Kit {
public:
    virtual ~Kit() = default;

    // Resources used by openMainWindow, loadDialog and the toolbar.
    virtual void setResources(const Resources* resources) = 0;

    // Main window with menu, toolbar strips (in page order) and a status bar.
    virtual void openMainWindow(std::string_view title) = 0;
    virtual void closeMainWindow() = 0;
    virtual void setStatusParts(int parts) = 0;
    virtual void setStatusText(int part, std::string_view text) = 0;
    // Shows the toolbar strip of the given resource id.
    virtual void showToolbar(int stripId) = 0;
    // Menu items and popups by command id; toolbar buttons follow the menu
    // item of the same id.
    virtual void setMenuEnabled(int id, bool enabled) = 0;
    virtual bool menuEnabled(int id) const = 0;
    virtual void setMenuChecked(int id, bool checked) = 0;
    virtual bool menuChecked(int id) const = 0;

    // Child windows of the main window: handle 1-20, 0 when none is free.
    virtual int openChildWindow(std::string_view title) = 0;
    virtual void closeChildWindow(int handle) = 0;
    virtual std::vector<int> childWindows() const = 0;  // in opening order
    // Sets the title of an open child window (kErrNoWindow for another handle).
    virtual void setChildWindowTitle(int handle, std::string_view title) = 0;

    // The presentation and stroke-character graphics. Their window outputs
    // are the child windows: a plot drawn into one stays with it until a new
    // plot replaces it or the window closes, and is drawn again whenever the
    // window is exposed or resized.
    virtual Graphics& graphics() = 0;
    // The hardcopy output of the graphics: drivers, their options and
    // dialogs, and the options file (kit/hardcopy.h).
    virtual Hardcopy& hardcopy() = 0;

    // Events. waitEvent blocks until one arrives; pollEvent returns at once,
    // with type None when nothing waits.
    virtual Event waitEvent() = 0;
    virtual Event pollEvent() = 0;
    // Event option 10: report field changes of dialogs.
    virtual void setFieldChangeEvents(bool on) = 0;

    // Message box; answers the button pressed (kYes/kOk 1, kNo 2).
    virtual int messageBox(Buttons buttons, Icon icon, int defaultButton, std::string_view text,
                           std::string_view title) = 0;

    // File selection with "text|pattern|" filters. On OK the chosen name
    // replaces `name` and the answer is true; on cancel `name` is untouched.
    virtual bool selectOpenFile(std::string_view filter, std::string& name, std::string_view title) = 0;
    virtual bool selectSaveFile(std::string_view filter, std::string& name, std::string_view title) = 0;
    // Folder selection; the chosen folder replaces `folder`.
    virtual bool selectFolder(std::string& folder, std::string_view title) = 0;

    // Loads a dialog with its extra data, its tab pages and its grid templates.
    // A dialog id that the resources do not hold, or a dialog whose extra data
    // or pages are faulty, answers nullptr and sets the pending error
    // (kErrNoResource, kErrBadExtraData).
    virtual std::unique_ptr<Dialog> loadDialog(int id) = 0;

    // Shows a text file in a child window until the user closes the viewer.
    virtual void viewTextFile(int childWindow, const std::string& path, const ViewerOptions& options) = 0;
    // Text printing: the options dialog (answers true when confirmed), and the
    // print of a file with the given line width (answers true when printed).
    virtual bool textPrintDialog() = 0;
    virtual bool printTextFile(const std::string& path, int lineWidth) = 0;

    // The kit's pending error: answers it and clears it (0 = none).
    virtual int takeError() = 0;
};

}  // namespace kit
