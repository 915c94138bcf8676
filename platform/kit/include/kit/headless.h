// The headless backend of the kit: it plays a script of events and answers
// and records a transcript of everything shown. Tests drive the program
// through it.
//
// Every call of the program that waits for the user (a message box, a file
// or folder selection, a modal dialog, waitEvent, the print dialog, the text
// viewer) takes the next step of the script. A step of another kind, or an
// empty script, is a failure: the backend records it, prints the transcript
// to standard error and throws ScriptError, so that no box is ever answered
// silently. pollEvent takes the next step only when it is an event (or a run
// of Type steps followed by an event); otherwise it answers EventType::None.
//
// Type steps are taken before the next wait: each changes a field of a shown
// dialog as the user would. Typing into a dialog that is not loaded or not
// shown, into a control it lacks, or into one the user cannot reach (greyed,
// read-only or hidden, on a page that is not enabled, a read-only grid
// column, a label) is a failure. Integer and real fields keep any text typed,
// so that reading letters back answers 0 with the kit error kErrNotANumber.
// With field-change events on, each Type step of a dialog outside showModal
// queues its FieldChanged event, which the next waitEvent or pollEvent
// answers before taking further steps.
//
// The text viewer is modal: Command event steps that stand before its
// ViewerClose step are dropped (the transcript says so), as the commands a
// user chooses while it is open.
//
// Events are checked when taken: a command whose menu item or toolbar button
// is greyed, a push of a button that the dialog lacks or that is not enabled
// (or of a dialog not shown), and events of child windows that are not open
// are failures. A modal dialog closes only through a Modal step for it; its
// button must exist and be enabled (2, Cancel, always closes).
//
// Menu items, popups and toolbar buttons start as the menu resource gives
// them (its greyed flags); ids that only a toolbar strip has start enabled.
// Without resources any id is taken. The status bar takes any part from 1
// until setStatusParts lays it out, then parts 1 to n.
//
// Transcript lines (texts in code page 1252; a carriage return is shown as
// \r, a line feed as \n, a tab as \t, a double quote as \", a backslash as
// \\, other control characters as \xNN):
//   main-window open "<title>" | main-window close
//   status-parts <n>
//   status <part> "<text>"
//   toolbar <strip>
//   menu <id> <enabled|greyed>          (only when the state changes)
//   menu <id> <checked|unchecked>       (only when the state changes)
//   window open <handle> "<title>" | window close <handle>
//   window title <handle> "<title>"
//   graphics <output> <element>          (each element drawn, as kit::describe
//                                        writes it; its further lines of points
//                                        follow as "graphics <output>   (x,y) ...")
//   box "<title>" icon=<exclamation|question|information|stop|none> buttons=<ok|yesno> default=<n> text="<text>" -> <n>
//   open-file filter="<f>" name="<n>" title="<t>" -> "<answer>" | cancel
//   save-file filter="<f>" name="<n>" title="<t>" -> "<answer>" | cancel
//   folder name="<n>" title="<t>" -> "<answer>" | cancel
//   dialog <id> load | load failed: <reason> | unload
//   dialog <id> show <modal|modeless|semimodeless> | hide
//   dialog <id> modal -> <button>       (the modal dialog closes)
//   dialog <id> caption "<c>"
//   dialog <id> set <page>/<ctl> <text|int|real> "<value>"
//   dialog <id> set <page>/<ctl> check <on|off>
//   dialog <id> set <page>/<ctl> radio <chosen id, 0 none>
//   dialog <id> set <page>/<ctl> options <n> "<option>" "<option>" ...
//   dialog <id> set <page>/<ctl> selection <n>
//   dialog <id> set <page>/<ctl> rows <n>
//   dialog <id> set <page>/<ctl> cell <column>,<row> <text|int|real> "<value>"
//   dialog <id> set <page>/<ctl> column <column> <enabled|greyed|readonly|hidden>
//   dialog <id> set <page>/<ctl> current-cell <column>,<row>
//   dialog <id> set <page>/<ctl> page-state <page> <enabled|greyed|readonly|hidden>
//   dialog <id> set <page>/<ctl> page <page>                 (brought to the front)
//   dialog <id> set <page>/<ctl> progress-range <min> <max> | progress <n>
//   dialog <id> state <page>/<ctl> <enabled|greyed|readonly|hidden>
//   dialog <id> focus <page>/<ctl>
//   dialog <id> <page>/<ctl> typed "<value>"                 (the script changing a field)
//   dialog <id> <page>/<ctl> cell <column>,<row> typed "<value>"
//   dialog <id> <page>/<ctl> cell <column>,<row> clicked
//   dialog <id> <page>/<ctl> selected <n>
//   event command <id>
//   event push dialog=<d> button=<id> [page=<page>]
//   event changed dialog=<d> control=<page>/<ctl> [cell=<column>,<row> [clicked]]
//   event close win=<w> | event resize win=<w> width=<w> height=<h> | event expose win=<w>
//   event type=<n> values=<v1>,<v2>,<v3> dialog=<d> win=<w>     (any other event)
//   view <handle> "<path>" mode=<m> flags=<f>,<o2>,<o3> <read|edit filter="<f>">
//   view <handle> closed
//   print-dialog -> <ok|cancel>
//   print "<path>" width=<w> [failed: <reason>]
//   hardcopy begin driver=<n> file="<file>"
//   hardcopy end driver=<n> -> "<file, printer or clipboard>" | nothing drawn | cancelled | failed: <why>
//   hardcopy options <n> set             (the options dialog confirmed)
//   hardcopy options save|load "<path>" [driver=<n>] [-> failed: <why>]
//                                        (the elements of a hardcopy plot are
//                                        recorded as "graphics 100 ...")
//   error <code>: <what>                (a kit error raised by a faulty call)
//   script error: <what>                (the failure that ends the test)
// Page 0 is the dialog itself; a control on a tab page is addressed by the
// page dialog id.
#pragma once

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/dialog_model.h"
#include "kit/kit.h"

namespace kit {

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One step of a script.
struct Step {
    enum class Kind {
        Event,      // an event for waitEvent / pollEvent
        Box,        // answer to a message box: button 1 or 2
        File,       // answer to a file or folder selection: a name, or cancel
        Modal,      // a modal dialog closes with a button
        Type,       // the user types into a field of a loaded dialog (taken before the next wait)
        PrintDialog,// answer to the text-print options dialog
        ViewerClose,// the user closes the text viewer
    };
    Kind kind = Kind::Event;
    Event event;              // Event
    int button = 0;           // Box, Modal
    bool cancel = false;      // File, PrintDialog
    std::string text;         // File: the chosen name; Type: the value typed
    int dialog = 0;           // Type, Modal: the dialog id (Type: or a page dialog id)
    int page = 0;             // Type
    int control = 0;          // Type
    int column = 0, row = 0;  // Type into a grid cell (both 0 for a plain field)
    int index = -1;           // Type into a list or combo box by option number (0 none); -1 by text
    bool click = false;       // Type: a click on the grid cell (column, row) instead of typing

    // Builders.
    static Step command(int id);
    // A push button event; `dialog` is the dialog, or the page dialog of a
    // button on a tab page (a button on a page is also found by the dialog's
    // id). The program sees the dialog's id with the page in value2.
    static Step push(int dialog, int button);
    static Step changed(int dialog, int control, int page = 0);  // field-changed event
    static Step close(int window);                       // close request
    static Step resize(int window, int width, int height);
    static Step expose(int window);
    static Step answer(int button);                      // message box
    static Step yes() { return answer(kYes); }
    static Step no() { return answer(kNo); }
    static Step ok() { return answer(kOk); }
    static Step file(std::string name);                  // file or folder selection
    static Step cancelFile();
    static Step modal(int dialog, int button);           // closes a modal dialog
    // Typing sets the value and, when field-change events are on, queues the
    // field-changed event right after it.
    static Step type(int dialog, int control, std::string value, int page = 0);
    static Step typeCell(int dialog, int control, int column, int row, std::string value, int page = 0);
    // Chooses option `index` (1-based, 0 none) of a list or combo box.
    static Step select(int dialog, int control, int index, int page = 0);
    // Ticks or clears a check box (or chooses a radio button).
    static Step check(int dialog, int control, bool on, int page = 0);
    // Clicks a grid cell, making it the current cell; with field-change
    // events on it queues a FieldChanged event with value3 = kCellClicked.
    static Step clickCell(int dialog, int grid, int column, int row, int page = 0);
    // Brings page `pageDialog` of tab control `tab` to the front, as a click
    // on its tab does (a FieldChanged event of the tab control follows when
    // field-change events are on).
    static Step selectPage(int dialog, int tab, int pageDialog);
    static Step printDialog(bool confirm);
    static Step closeViewer();
};

struct HeadlessOptions {
    // Also write each transcript line to standard error as it is recorded
    // (used by tests whose process ends inside the program).
    bool echo = false;
    // Folder for the text printed through printTextFile: each print job is
    // appended to <spool>/print.txt, a form feed before each job that does
    // not start the file. Plots printed through the hardcopy output go there
    // as PostScript files plot-1.eps, plot-2.eps, ... Empty: print jobs are
    // only recorded.
    std::string spoolDir;
    // Keep the transcript. Off for long measured runs, whose tens of
    // thousands of status texts would only weigh on the memory measured;
    // the echo still works without it.
    bool keepTranscript = true;
};

class HeadlessKit : public Kit {
public:
    explicit HeadlessKit(std::vector<Step> script = {}, HeadlessOptions options = {});
    ~HeadlessKit() override;

    // Adds steps to the end of the script.
    void push(Step step);
    void push(std::vector<Step> steps);
    // True when every step of the script was used and no field-changed
    // event of typing is still waiting.
    bool scriptDone() const;
    std::size_t stepsLeft() const;

    const std::vector<std::string>& transcript() const;
    std::string transcriptText() const;  // the lines joined with '\n'
    void clearTranscript();

    // A pending error the kit will report through takeError.
    void raiseError(int code);

    // Kit
    void setResources(const Resources* resources) override;
    void openMainWindow(std::string_view title) override;
    void closeMainWindow() override;
    void setStatusParts(int parts) override;
    void setStatusText(int part, std::string_view text) override;
    void showToolbar(int stripId) override;
    void setMenuEnabled(int id, bool enabled) override;
    bool menuEnabled(int id) const override;
    void setMenuChecked(int id, bool checked) override;
    bool menuChecked(int id) const override;
    int openChildWindow(std::string_view title) override;
    void closeChildWindow(int handle) override;
    std::vector<int> childWindows() const override;
    void setChildWindowTitle(int handle, std::string_view title) override;
    Graphics& graphics() override;
    Hardcopy& hardcopy() override;
    Event waitEvent() override;
    Event pollEvent() override;
    void setFieldChangeEvents(bool on) override;
    int messageBox(Buttons buttons, Icon icon, int defaultButton, std::string_view text,
                   std::string_view title) override;
    bool selectOpenFile(std::string_view filter, std::string& name, std::string_view title) override;
    bool selectSaveFile(std::string_view filter, std::string& name, std::string_view title) override;
    bool selectFolder(std::string& folder, std::string_view title) override;
    std::unique_ptr<Dialog> loadDialog(int id) override;
    void viewTextFile(int childWindow, const std::string& path, const ViewerOptions& options) override;
    bool textPrintDialog() override;
    bool printTextFile(const std::string& path, int lineWidth) override;
    int takeError() override;

    // The status-bar texts, the toolbar strip shown, and the main window title.
    std::string statusText(int part) const;
    int toolbarShown() const;
    bool mainWindowOpen() const;
    int statusParts() const;
    std::string childTitle(int handle) const;  // "" when the window is not open
    bool fieldChangeEvents() const;
    // What the hardcopy output last copied to the clipboard, as SVG ("" none).
    std::string clipboardSvg() const;
    // The state of dialog `id`: the most recently loaded one that is still
    // loaded, else a snapshot of the last one unloaded; nullptr when the
    // dialog was never loaded.
    const DialogModel* dialogState(int id) const;

    struct State;  // shared with the dialogs it loads

private:
    std::shared_ptr<State> state_;
};

}  // namespace kit
