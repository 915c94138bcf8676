// The headless backend of the kit: it plays a script of events and answers
// and records a transcript of everything shown. Tests drive the program
// through it.
//
// Every call of the program that waits for the user (a message box, a file
// or folder selection, a modal dialog, waitEvent, the print dialog, the text
// viewer) takes the next step of the script. A step of another kind, or an
// empty script, is a failure: the backend records it, prints the transcript
// to standard error and throws ScriptError, so that no box is ever answered
// silently. pollEvent takes the next step only when it is an event; otherwise
// it answers EventType::None.
//
// Transcript lines (texts in code page 1252, a carriage return shown as "\r"):
//   box "<title>" icon=<exclamation|question|information|stop|none> buttons=<ok|yesno> default=<n> text="<text>" -> <n>
//   open-file filter="<f>" name="<n>" title="<t>" -> "<answer>" | cancel
//   save-file ...  folder ...
//   dialog <id> load | show <modal|modeless|semimodeless> | hide | unload | caption "<c>"
//   dialog <id> set <page>/<ctl> <kind> "<value>"        (field values as set by the program)
//   dialog <id> state <page>/<ctl> <enabled|greyed|readonly|hidden>
//   dialog <id> <page>/<ctl> typed "<value>"              (the script changing a field)
//   event <type> <values...>
//   status <part> "<text>"
//   menu <id> <enabled|greyed> | menu <id> <checked|unchecked>
//   window open <handle> "<title>" | window close <handle>
//   view <handle> "<path>" mode=<m> flags=<f>,<o2>,<o3> <read|edit>
//   print-dialog -> <ok|cancel>
//   print "<path>" width=<w>
#pragma once

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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
    int dialog = 0;           // Type, Modal: the dialog id
    int page = 0;             // Type
    int control = 0;          // Type
    int column = 0, row = 0;  // Type into a grid cell (both 0 for a plain field)

    // Builders.
    static Step command(int id);
    static Step push(int dialog, int button);            // push button event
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
    static Step printDialog(bool confirm);
    static Step closeViewer();
};

struct HeadlessOptions {
    // Also write each transcript line to standard error as it is recorded
    // (used by tests whose process ends inside the program).
    bool echo = false;
    // Folder for the text printed through printTextFile: each print job is
    // appended to <spool>/print.txt, a form feed between pages.
    std::string spoolDir;
};

class HeadlessKit : public Kit {
public:
    explicit HeadlessKit(std::vector<Step> script = {}, HeadlessOptions options = {});
    ~HeadlessKit() override;

    // Adds steps to the end of the script.
    void push(Step step);
    void push(std::vector<Step> steps);
    // True when every step of the script was used.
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

    struct State;  // shared with the dialogs it loads

private:
    std::shared_ptr<State> state_;
};

}  // namespace kit
