// The headless backend: a script of steps answers every wait, a transcript
// records everything shown (see kit/headless.h).
#include "kit/headless.h"
#include "kit/transcript.h"

#include "hardcopy_device.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

namespace kit {

// ---------------------------------------------------------------- steps

Step Step::command(int id) {
    Step s;
    s.event.type = EventType::Command;
    s.event.value1 = id;
    return s;
}

Step Step::push(int dialog, int button) {
    Step s;
    s.event.type = EventType::PushButton;
    s.event.value1 = button;
    s.event.dialog = dialog;
    return s;
}

// The control goes into value1 and the page into value2, while the text form puts the page first:
// changed(100, 5, 110) is printed as dialog=100 control=110/5.
Step Step::changed(int dialog, int control, int page) {
    Step s;
    s.event.type = EventType::FieldChanged;
    s.event.value1 = control;
    s.event.value2 = page;
    s.event.dialog = dialog;
    return s;
}

Step Step::close(int window) {
    Step s;
    s.event.type = EventType::CloseRequest;
    s.event.win = window;
    return s;
}

Step Step::resize(int window, int width, int height) {
    Step s;
    s.event.type = EventType::Resize;
    s.event.win = window;
    s.event.width = width;
    s.event.height = height;
    return s;
}

Step Step::expose(int window) {
    Step s;
    s.event.type = EventType::Expose;
    s.event.win = window;
    return s;
}

// Steps that are not events set kind and leave s.event alone. The waiting call compares kind
// before it reads the fields that go with it.
Step Step::answer(int button) {
    Step s;
    s.kind = Kind::Box;
    s.button = button;
    return s;
}

Step Step::file(std::string name) {
    Step s;
    s.kind = Kind::File;
    s.text = std::move(name);
    return s;
}

// Shares Kind::File with file(); selectFile() looks at cancel first, so the text of such a step is
// not used.
Step Step::cancelFile() {
    Step s;
    s.kind = Kind::File;
    s.cancel = true;
    return s;
}

Step Step::modal(int dialog, int button) {
    Step s;
    s.kind = Kind::Modal;
    s.dialog = dialog;
    s.button = button;
    return s;
}

// The base of the input steps below, which add fields to it. applyType() tells them apart in a
// fixed order: click, then a column or row other than 0, then an index of 0 or more, then plain
// text.
Step Step::type(int dialog, int control, std::string value, int page) {
    Step s;
    s.kind = Kind::Type;
    s.dialog = dialog;
    s.control = control;
    s.page = page;
    s.text = std::move(value);
    return s;
}

Step Step::typeCell(int dialog, int control, int column, int row, std::string value, int page) {
    Step s = type(dialog, control, std::move(value), page);
    s.column = column;
    s.row = row;
    return s;
}

// A column or row other than 0 would win over the index in applyType(), so neither is set here.
Step Step::select(int dialog, int control, int index, int page) {
    Step s = type(dialog, control, {}, page);
    s.index = index;
    return s;
}

// A check box takes its state as typed text: check(100, 7, true) types "1" into control 7 of
// dialog 100.
Step Step::check(int dialog, int control, bool on, int page) {
    return type(dialog, control, on ? "1" : "0", page);
}

// The click flag is needed, because the same column and row without it would mean typing an empty
// text into the cell.
Step Step::clickCell(int dialog, int grid, int column, int row, int page) {
    Step s = type(dialog, grid, {}, page);
    s.column = column;
    s.row = row;
    s.click = true;
    return s;
}

// A tab takes the dialog id of the wanted page as typed text: selectPage(100, 7, 110) types "110"
// into control 7.
Step Step::selectPage(int dialog, int tab, int pageDialog) { return type(dialog, tab, std::to_string(pageDialog)); }

Step Step::printDialog(bool confirm) {
    Step s;
    s.kind = Kind::PrintDialog;
    s.cancel = !confirm;
    return s;
}

Step Step::closeViewer() {
    Step s;
    s.kind = Kind::ViewerClose;
    return s;
}

// ---------------------------------------------------------------- texts

namespace {

std::string esc(std::string_view text) { return transcript::quote(text); }

// Page first, then control: Ctl(110, 5) gives "110/5", and a control on the dialog itself, with
// page 0, gives "0/5".
std::string addr(Ctl c) { return std::to_string(c.page) + "/" + std::to_string(c.id); }

const char* kindWord(DialogChange::Kind k) {
    switch (k) {
    case DialogChange::Kind::Text: return "text";
    case DialogChange::Kind::Int: return "int";
    case DialogChange::Kind::Real: return "real";
    }
    return "text";
}

// One text per event, used for the transcript line as well as inside failure messages, so a
// failing step reads the same as it would have in the transcript.
std::string eventText(const Event& e) {
    switch (e.type) {
    case EventType::Command:
        return "event command " + std::to_string(e.value1);
    case EventType::PushButton:
        return transcript::push(e.dialog, e.value1, e.value2);
    case EventType::FieldChanged: {
        std::string s = "event changed dialog=" + std::to_string(e.dialog) + " control=" +
                        std::to_string(e.value2) + "/" + std::to_string(e.value1);
        // x and y hold the column and row of a grid cell. For a plain control both are 0, and then
        // value3 is not looked at.
        if (e.x != 0 || e.y != 0) {
            s += " cell=" + std::to_string(e.x) + "," + std::to_string(e.y);
            if (e.value3 == kCellClicked) s += " clicked";
        }
        return s;
    }
    case EventType::CloseRequest:
        return "event close win=" + std::to_string(e.win);
    case EventType::Resize:
        return "event resize win=" + std::to_string(e.win) + " width=" + std::to_string(e.width) +
               " height=" + std::to_string(e.height);
    case EventType::Expose:
        return "event expose win=" + std::to_string(e.win);
    case EventType::None:
        return "event none";
    }
    // Reached only by a type value outside the cases above; the raw numbers still let a reader
    // tell which event it was.
    return "event type=" + std::to_string(static_cast<int>(e.type)) + " values=" + std::to_string(e.value1) + "," +
           std::to_string(e.value2) + "," + std::to_string(e.value3) + " dialog=" + std::to_string(e.dialog) +
           " win=" + std::to_string(e.win);
}

// Names the step that stood next on the script when a wait expected another kind.
std::string stepText(const Step& s) {
    switch (s.kind) {
    case Step::Kind::Event: return "the event step \"" + eventText(s.event) + "\"";
    case Step::Kind::Box: return "a box answer " + std::to_string(s.button);
    case Step::Kind::File: return s.cancel ? std::string("a file selection cancel") : "a file selection " + esc(s.text);
    case Step::Kind::Modal:
        return "the modal close of dialog " + std::to_string(s.dialog) + " by " + std::to_string(s.button);
    case Step::Kind::Type:
        return "a Type step into dialog " + std::to_string(s.dialog) + " control " + std::to_string(s.page) + "/" +
               std::to_string(s.control);
    case Step::Kind::PrintDialog: return s.cancel ? "a print-dialog cancel" : "a print-dialog confirm";
    case Step::Kind::ViewerClose: return "a viewer close";
    }
    return "a step";
}

// An empty result means the file could not be opened or a read failed. A file without content
// gives an empty string instead, which callers accept as readable. Binary mode keeps the line ends
// as they are in the file.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace

// ---------------------------------------------------------------- state

class HeadlessDialog;

// Everything the kit remembers. The kit and each loaded dialog share it, so a dialog that outlives
// the kit object can still record its unloading. As GraphicsHost it receives the callbacks of
// graphics, which is built on a reference to this very object, so a State has to stay where it was
// made.
struct HeadlessKit::State : GraphicsHost {
    HeadlessOptions options;
    std::deque<Step> script;
    std::vector<std::string> transcript;
    const Resources* resources = nullptr;
    // The first error code since the last takeError(); later codes do not replace it.
    int pendingError = kErrNone;
    std::deque<Event> queued;  // field-changed events of typing, answered first
    bool fieldChangeEvents = false;

    bool mainOpen = false;
    // Stays 0 until setStatusParts() succeeds, and while it is 0 setStatusText() accepts any part
    // from 1 up.
    int statusParts = 0;
    std::map<int, std::string> status;
    int toolbar = 0;

    struct MenuState {
        bool enabled = true;
        bool checked = false;
    };
    std::map<int, MenuState> menu;  // every id the resources know, or any id used without resources

    // Indexed directly by window handle, 1 to 20; entry 0 is left unused.
    std::array<std::string, 21> windowTitles;
    std::vector<int> windows;  // open child windows, in opening order
    Graphics graphics{*this};
    // Members are destroyed in reverse order, so hardcopy goes first, then the device, then the
    // graphics it was built from. Keep these three declarations in this order.
    std::unique_ptr<HeadlessHardcopyDevice> hardcopyDevice;
    std::unique_ptr<Hardcopy> hardcopy;  // made at first use

    // The callers own the dialogs. Each dialog enters its own pointer in its constructor and
    // removes it in its destructor.
    std::vector<HeadlessDialog*> dialogs;  // loaded, in loading order
    // The last state of each unloaded dialog by id, for dialogState(); unloading the same id again
    // replaces the entry.
    std::map<int, std::unique_ptr<DialogModel>> unloaded;
    std::vector<int> modal;  // the dialogs inside showModal, innermost last

    // The echo comes first because the line is moved into the transcript afterwards.
    void record(std::string line) {
        if (options.echo) std::cerr << line << '\n';
        if (options.keepTranscript) transcript.push_back(std::move(line));
    }

    // Stops the script by throwing ScriptError, after printing the transcript so far. Callers rely
    // on it not returning: right after a check they use the dialog pointer or the front of the
    // script without testing again.
    [[noreturn]] void fail(const std::string& why) {
        record("script error: " + why);
        // With both options off, record() has dropped the line, so the reason is printed here.
        // With either one on it reaches cerr through the echo or the dump below.
        if (!options.keepTranscript && !options.echo) std::cerr << "script error: " << why << '\n';
        std::cerr << "----- headless kit transcript -----\n";
        for (const auto& line : transcript) std::cerr << line << '\n';
        std::cerr << "-----------------------------------\n";
        throw ScriptError(why);
    }

    // For errors after which the calling program goes on. Each one is recorded, but only the first
    // code is held until takeError() fetches it: after raising 7 and then 9, takeError() gives 7.
    void raise(int code, const std::string& what) {
        record("error " + std::to_string(code) + ": " + what);
        if (pendingError == kErrNone) pendingError = code;
    }

    // Callers index windowTitles once this returns true, so the handle must be within 1 to 20 as
    // well as listed as open.
    bool windowOpen(int handle) const {
        return handle >= 1 && handle <= 20 && std::find(windows.begin(), windows.end(), handle) != windows.end();
    }

    // GraphicsHost
    bool graphicsWindowOpen(int handle) const override { return windowOpen(handle); }
    void graphicsError(int code, const std::string& what) override { raise(code, what); }
    void graphicsAdded(int output, const Element& element) override {
        const std::string prefix = "graphics " + std::to_string(output) + " ";
        for (const auto& line : describe(element)) record(prefix + line);
    }

    HeadlessDialog* loaded(int id) const;
    // The loaded dialog that holds `id` as itself or as one of its pages; the
    // page is 0 or the page dialog id.
    HeadlessDialog* holder(int id, int* page) const;

    void applyTypes();
    void applyType(const Step& s);
    // Checks an event of the script and answers it as the program sees it:
    // a push or field change on a tab page carries the dialog's id and the page.
    Event checkEvent(Event e);
    Step take(Step::Kind kind, const std::string& call);
};

// A loaded dialog. It stays listed in State for its whole life, so that script steps can find it
// by id, and it turns the changes its model reports into transcript lines. The user's input does
// not come through this class: State::applyType() gives it to the model directly.
class HeadlessDialog : public ModelDialog {
public:
    HeadlessDialog(std::shared_ptr<HeadlessKit::State> state, std::unique_ptr<DialogModel> model)
        : ModelDialog(std::move(model)), st_(std::move(state)) {
        // The newest dialog goes last and loaded() searches from the end, so of two dialogs with
        // the same id the later one is found.
        st_->dialogs.push_back(this);
        model_->setErrorSink([this](int code, const std::string& what) { st_->raise(code, what); });
        model_->setListener([this](const DialogChange& change) { recordChange(change); });
    }

    ~HeadlessDialog() override {
        st_->record(prefix() + "unload");
        // Removed from the list before the lookup below, which can then find only another dialog
        // with the same id. If there is one, the queued events of that id are kept for it.
        std::erase(st_->dialogs, this);
        // Field changes of an unloaded dialog are no longer reported.
        if (st_->loaded(id()) == nullptr) {
            std::erase_if(st_->queued, [this](const Event& e) { return e.dialog == id(); });
        }
        // The live model goes away with this object, so dialogState() answers from this snapshot
        // afterwards.
        st_->unloaded[id()] = model_->snapshot();
    }

    // State::dialogs and the two callbacks of the model hold the address of this object, so it
    // cannot be copied.
    HeadlessDialog(const HeadlessDialog&) = delete;
    HeadlessDialog& operator=(const HeadlessDialog&) = delete;

    bool shown() const { return shown_; }

    // Runs the whole modal life of the dialog in one call: Type steps at the front of the script
    // are applied first, then a Modal step must close it. The result is the button that step
    // names.
    int showModal() override {
        shown_ = true;
        st_->record(prefix() + "show modal");
        // Both this entry and shown_ must be set before take(), which applies the Type steps:
        // applyType() refuses a dialog that is not shown, and it queues no field changes for one
        // on this list.
        st_->modal.push_back(id());
        // A guard object, so that the entry is removed and the dialog counts as hidden on a normal
        // return as well as when fail() throws.
        struct PopModal {
            HeadlessKit::State& st;
            HeadlessDialog& d;
            ~PopModal() {
                st.modal.pop_back();
                d.shown_ = false;
            }
        } pop{*st_, *this};
        Step s = st_->take(Step::Kind::Modal, "the modal dialog " + std::to_string(id()));
        if (s.dialog != id()) {
            st_->fail("the modal dialog " + std::to_string(id()) + " is shown, but the script closes dialog " +
                      std::to_string(s.dialog));
        }
        // Button 2 closes the dialog without being looked up. Another number must be a button the
        // user could press now, with the Type steps already applied, since they may have changed
        // what can be pressed.
        if (s.button != 2) {
            std::string why = closingButton(s.button);
            if (!why.empty()) st_->fail("the modal dialog " + std::to_string(id()) + " cannot close by " +
                                        std::to_string(s.button) + ": " + why);
        }
        // take() leaves the step on the script, and it is removed only after the checks, so a
        // failed close still counts in stepsLeft().
        st_->script.pop_front();
        st_->record(prefix() + "modal -> " + std::to_string(s.button));
        return s.button;
    }

    // Returns at once and takes no step. Even with DialogMode::Modal the id does not enter
    // st_->modal, so typing into this dialog can still queue field changes, unlike in showModal().
    void show(DialogMode mode) override {
        shown_ = true;
        const char* name = mode == DialogMode::Modal       ? "modal"
                           : mode == DialogMode::Modeless ? "modeless"
                                                          : "semimodeless";
        st_->record(prefix() + "show " + name);
    }

    void hide() override {
        shown_ = false;
        st_->record(prefix() + "hide");
    }

    // Why the user cannot press button `id` of this dialog, "" when he can.
    std::string closingButton(int button) const {
        // A button of the dialog itself wins over one on a page. If button 5 exists only on page
        // 110, Ctl(110, 5) is asked; otherwise it is Ctl(0, 5), and the model gives the reason if
        // that cannot be pushed.
        int page = model_->pageOf(button);
        return model_->userCanPush(Ctl(page > 0 && model_->find(Ctl(button)) == nullptr ? page : 0, button));
    }

private:
    std::string prefix() const { return "dialog " + std::to_string(id()) + " "; }

    // Writes one line for a change, taking most values from the model rather than from the change,
    // so the line shows what the model holds at the moment it reports.
    void recordChange(const DialogChange& ch) {
        const DialogModel& m = *model_;
        // A caption change concerns the dialog and not a control, so its case must not use c. The
        // cases that find all they need in ch do without it too.
        const ControlModel* c = m.find(ch.ctl);
        std::string set = prefix() + "set " + addr(ch.ctl) + " ";
        switch (ch.aspect) {
        case DialogChange::Aspect::Caption:
            st_->record(prefix() + "caption " + esc(m.caption()));
            return;
        case DialogChange::Aspect::Text:
            st_->record(set + kindWord(ch.kind) + " " + esc(c->text));
            return;
        case DialogChange::Aspect::Check:
            st_->record(set + "check " + (c->checked ? "on" : "off"));
            return;
        case DialogChange::Aspect::Radio:
            st_->record(set + "radio " + std::to_string(ch.value));
            return;
        case DialogChange::Aspect::Options: {
            std::string line = set + "options " + std::to_string(c->options.size());
            for (const auto& o : c->options) line += " " + esc(o);
            st_->record(line);
            return;
        }
        case DialogChange::Aspect::Selection:
            st_->record(set + "selection " + std::to_string(c->selection));
            return;
        case DialogChange::Aspect::Rows:
            st_->record(set + "rows " + std::to_string(c->grid->rows()));
            return;
        case DialogChange::Aspect::Cell:
            // Columns and rows count from 1 but the vectors from 0, and the row comes first:
            // column 2, row 3 is read from cells[2][1].
            st_->record(set + "cell " + std::to_string(ch.column) + "," + std::to_string(ch.row) + " " +
                        kindWord(ch.kind) + " " +
                        esc(c->grid->cells[static_cast<std::size_t>(ch.row - 1)]
                                          [static_cast<std::size_t>(ch.column - 1)]));
            return;
        case DialogChange::Aspect::ColumnState:
            st_->record(set + "column " + std::to_string(ch.column) + " " +
                        fieldStateName(c->grid->columnStates[static_cast<std::size_t>(ch.column - 1)]));
            return;
        case DialogChange::Aspect::CurrentCell:
            st_->record(set + "current-cell " + std::to_string(ch.column) + "," + std::to_string(ch.row));
            return;
        case DialogChange::Aspect::State:
            st_->record(prefix() + "state " + addr(ch.ctl) + " " + fieldStateName(c->state));
            return;
        case DialogChange::Aspect::Focus:
            st_->record(prefix() + "focus " + addr(ch.ctl));
            return;
        case DialogChange::Aspect::PageState: {
            // The change names the page by its dialog id, while pageStates is ordered like pages,
            // so the position is searched first. Without a match the line says enabled.
            FieldState s = FieldState::Enabled;
            for (std::size_t i = 0; i < c->tab->pages.size(); ++i) {
                if (c->tab->pages[i].dialog == ch.value) s = c->tab->pageStates[i];
            }
            st_->record(set + "page-state " + std::to_string(ch.value) + " " + fieldStateName(s));
            return;
        }
        case DialogChange::Aspect::Page:
            st_->record(set + "page " + std::to_string(ch.value));
            return;
        case DialogChange::Aspect::ProgressRange:
            st_->record(set + "progress-range " + std::to_string(c->progressMin) + " " +
                        std::to_string(c->progressMax));
            return;
        case DialogChange::Aspect::Progress:
            st_->record(set + "progress " + std::to_string(c->progress));
            return;
        }
    }

    std::shared_ptr<HeadlessKit::State> st_;
    bool shown_ = false;
};

// Searches from the newest dialog back; null when no dialog with this id is loaded. Pages are not
// considered here, that is what holder() adds.
HeadlessDialog* HeadlessKit::State::loaded(int id) const {
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        if ((*it)->id() == id) return *it;
    }
    return nullptr;
}

// A dialog loaded under the id itself wins over one that has the id as a page. If 110 is a page of
// the loaded dialog 100, holder(110) gives dialog 100 with *page 110. When the result is null,
// *page is left untouched.
HeadlessDialog* HeadlessKit::State::holder(int id, int* page) const {
    if (HeadlessDialog* d = loaded(id)) {
        *page = 0;
        return d;
    }
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        if ((*it)->model().isPage(id)) {
            *page = id;
            return *it;
        }
    }
    return nullptr;
}

// Plays one input of the user: finds the dialog, records the input, lets the model apply it, and
// queues a field change if the program asked for those. Input that the user could not make ends
// the script through fail().
void HeadlessKit::State::applyType(const Step& s) {
    int page = 0;
    HeadlessDialog* d = holder(s.dialog, &page);
    // A page named as the dialog of the step wins over s.page. With 110 a page of dialog 100, a
    // step into dialog 110, control 5, becomes Ctl(110, 5) of dialog 100.
    Ctl c(page != 0 ? page : s.page, s.control);
    std::string line = d == nullptr ? "dialog " + std::to_string(s.dialog) + " " : "dialog " + std::to_string(d->id()) + " ";
    line += addr(c) + " ";
    if (s.click) {
        line += "cell " + std::to_string(s.column) + "," + std::to_string(s.row) + " clicked";
    } else if (s.column != 0 || s.row != 0) {
        line += "cell " + std::to_string(s.column) + "," + std::to_string(s.row) + " typed " + esc(s.text);
    } else if (s.index >= 0) {
        line += "selected " + std::to_string(s.index);
    } else {
        line += "typed " + esc(s.text);
    }
    // Recorded before the checks, so that a failure shows the attempted input just above the
    // script error.
    record(line);
    if (d == nullptr) fail("typing into dialog " + std::to_string(s.dialog) + ", which is not loaded");
    if (!d->shown()) fail("typing into dialog " + std::to_string(d->id()) + ", which is not shown");
    DialogModel& m = d->model();
    std::string why;
    // These tests follow the same order as those that built the line; keep both in step, or the
    // transcript would tell of another input than the one applied.
    if (s.click) {
        why = m.userClickCell(c, s.column, s.row);
    } else if (s.column != 0 || s.row != 0) {
        why = m.userTypeCell(c, s.column, s.row, s.text);
    } else if (s.index >= 0) {
        why = m.userSelect(c, s.index);
    } else {
        why = m.userType(c, s.text);
    }
    if (!why.empty()) fail("the user cannot type there: " + why);
    // While a dialog is inside showModal() the program is waiting in that call, so its field
    // changes are not queued; the program finds the new values in the model afterwards.
    bool insideModal = std::find(modal.begin(), modal.end(), d->id()) != modal.end();
    if (fieldChangeEvents && !insideModal) {
        Event e;
        e.type = EventType::FieldChanged;
        e.value1 = c.id;
        e.value2 = c.page;
        e.dialog = d->id();
        e.x = s.column;
        e.y = s.row;
        // Plain controls get kCellTyped as well. Their x and y are copied from the step's column
        // and row, and with both 0 eventText() prints no cell.
        e.value3 = s.click ? kCellClicked : kCellTyped;
        queued.push_back(e);
    }
}

// Uses up the whole run of Type steps at the front of the script. A step is copied and popped
// before it is applied, so one that fails is already gone from the script when the error is
// thrown.
void HeadlessKit::State::applyTypes() {
    while (!script.empty() && script.front().kind == Step::Kind::Type) {
        Step s = script.front();
        script.pop_front();
        applyType(s);
    }
}

// Applies the Type steps before the next wait, then checks that the step
// after them is of `kind` and answers it (still on the script).
Step HeadlessKit::State::take(Step::Kind kind, const std::string& call) {
    applyTypes();
    if (script.empty()) fail(call + " waits for the user, but the script has no step left");
    const Step& s = script.front();
    if (s.kind != kind) fail(call + " waits for the user, but the next step is " + stepText(s));
    // Returned as a copy, so the caller can pop the step and still use it.
    return s;
}

Event HeadlessKit::State::checkEvent(Event e) {
    switch (e.type) {
    case EventType::Command: {
        auto it = menu.find(e.value1);
        // An id that is not in the table passes, and without resources even a greyed entry does
        // not stop the command.
        if (resources != nullptr && it != menu.end() && !it->second.enabled) {
            fail("command " + std::to_string(e.value1) + " is greyed");
        }
        return e;
    }
    case EventType::PushButton:
    case EventType::FieldChanged: {
        int page = 0;
        HeadlessDialog* d = holder(e.dialog, &page);
        if (d == nullptr) fail(eventText(e) + ": dialog " + std::to_string(e.dialog) + " is not loaded");
        if (!d->shown()) fail(eventText(e) + ": dialog " + std::to_string(d->id()) + " is not shown");
        const DialogModel& m = d->model();
        if (e.type == EventType::PushButton) {
            // A button on a page: found by the page id or by the dialog's.
            if (page == 0 && m.find(Ctl(e.value1)) == nullptr && m.pageOf(e.value1) > 0) page = m.pageOf(e.value1);
            std::string why = m.userCanPush(Ctl(page, e.value1));
            if (!why.empty()) fail(eventText(e) + ": " + why);
        } else {
            // A page found through the dialog id wins; otherwise the script's own page number is
            // used, where 0 means a control of the dialog itself.
            if (page == 0) page = e.value2;
            if (m.find(Ctl(page, e.value1)) == nullptr) {
                fail(eventText(e) + ": dialog " + std::to_string(d->id()) + " has no control " +
                     std::to_string(page) + "/" + std::to_string(e.value1));
            }
        }
        // Rewrites the event to the form that typing queues. If 110 is a page of dialog 100, a
        // push on dialog 110 comes out with dialog 100 and value2 110.
        e.dialog = d->id();
        e.value2 = page;
        return e;
    }
    case EventType::CloseRequest:
    case EventType::Resize:
    case EventType::Expose:
        // An event with win 0 names no child window and passes without a check.
        if (e.win != 0 && !windowOpen(e.win)) fail(eventText(e) + ": no child window " + std::to_string(e.win) + " is open");
        return e;
    case EventType::None:
        return e;
    }
    return e;
}

// ---------------------------------------------------------------- the kit

HeadlessKit::HeadlessKit(std::vector<Step> script, HeadlessOptions options) : state_(std::make_shared<State>()) {
    state_->options = std::move(options);
    for (auto& s : script) state_->script.push_back(std::move(s));
}

// Dialogs that are still loaded share state_, so the State lives until the last of them is gone.
HeadlessKit::~HeadlessKit() = default;

void HeadlessKit::push(Step step) { state_->script.push_back(std::move(step)); }

void HeadlessKit::push(std::vector<Step> steps) {
    for (auto& s : steps) state_->script.push_back(std::move(s));
}

// Field changes that typing has queued but no wait has fetched also count as open work, although
// stepsLeft() leaves them out.
bool HeadlessKit::scriptDone() const { return state_->script.empty() && state_->queued.empty(); }

std::size_t HeadlessKit::stepsLeft() const { return state_->script.size(); }

const std::vector<std::string>& HeadlessKit::transcript() const { return state_->transcript; }

// Newlines stand only between lines, so the text has none added at its end, and an empty
// transcript gives an empty string.
std::string HeadlessKit::transcriptText() const {
    std::string out;
    for (std::size_t i = 0; i < state_->transcript.size(); ++i) {
        if (i > 0) out += '\n';
        out += state_->transcript[i];
    }
    return out;
}

void HeadlessKit::clearTranscript() { state_->transcript.clear(); }

// Unlike State::raise() this writes no transcript line. A code that is already pending stays.
void HeadlessKit::raiseError(int code) {
    if (state_->pendingError == kErrNone) state_->pendingError = code;
}

// Fetching clears the code, so a second call in a row gives kErrNone and the next error can be
// held again.
int HeadlessKit::takeError() {
    int e = state_->pendingError;
    state_->pendingError = kErrNone;
    return e;
}

// Builds the menu table anew, so enabled and checked states set before are lost. Only the pointer
// is kept, and loadDialog() and showToolbar() read through it later, so the resources must stay
// alive while the kit uses them. Null leaves the table empty and lifts the checks for unknown ids.
void HeadlessKit::setResources(const Resources* resources) {
    State& st = *state_;
    st.resources = resources;
    st.menu.clear();
    if (resources == nullptr) return;
    // Works on a copy, because the popup ids are put into the menu while the resources themselves
    // are const.
    Menu m = resources->menu;
    if (!resources->popupTable.empty() && !applyPopupTable(m, resources->popupTable)) {
        st.raise(kErrNoResource, "the popup id table of menu " + std::to_string(m.id) + " does not fit the menu");
    }
    // Depth first over the menu; popups without an id are left out.
    std::vector<const MenuItem*> todo;
    // Children and bar items are pushed in reverse so that they come off the stack in menu order.
    // The pointers lead into m, which must not change during the walk. If an id occurs twice, the
    // later item decides whether it is greyed.
    for (auto it = m.bar.rbegin(); it != m.bar.rend(); ++it) todo.push_back(&*it);
    while (!todo.empty()) {
        const MenuItem* item = todo.back();
        todo.pop_back();
        if (item->kind != MenuItem::Kind::Separator && item->id != 0) {
            st.menu[item->id].enabled = !item->greyed;
        }
        for (auto it = item->children.rbegin(); it != item->children.rend(); ++it) todo.push_back(&*it);
    }
    for (const auto& strip : resources->toolbars) {
        for (int id : strip.buttons) {
            // try_emplace leaves an entry from the menu as it is, so a greyed command stays greyed
            // on its toolbar button. Ids found only on a toolbar start enabled.
            if (id != 0) st.menu.try_emplace(id);
        }
    }
}

void HeadlessKit::openMainWindow(std::string_view title) {
    state_->mainOpen = true;
    state_->record("main-window open " + esc(title));
}

void HeadlessKit::closeMainWindow() {
    state_->mainOpen = false;
    state_->record("main-window close");
}

void HeadlessKit::setStatusParts(int parts) {
    // A refused count leaves the earlier one in force.
    if (parts < 1) {
        state_->raise(kErrStatusPart, "setStatusParts: " + std::to_string(parts) + " parts");
        return;
    }
    state_->statusParts = parts;
    state_->record("status-parts " + std::to_string(parts));
}

void HeadlessKit::setStatusText(int part, std::string_view text) {
    State& st = *state_;
    // The upper limit applies only once a number of parts has been set: after setStatusParts(3),
    // part 4 is an error, before it part 4 is accepted.
    if (part < 1 || (st.statusParts > 0 && part > st.statusParts)) {
        st.raise(kErrStatusPart, "setStatusText: the status bar has no part " + std::to_string(part));
        return;
    }
    st.status[part] = std::string(text);
    st.record(transcript::status(part, text));
}

// With resources the strip must be one of theirs; without them any id is accepted. After an error
// the strip shown before stays.
void HeadlessKit::showToolbar(int stripId) {
    State& st = *state_;
    if (st.resources != nullptr) {
        bool known = false;
        for (const auto& strip : st.resources->toolbars) known = known || strip.id == stripId;
        if (!known) {
            st.raise(kErrNoResource, "showToolbar: no toolbar strip " + std::to_string(stripId));
            return;
        }
    }
    st.toolbar = stripId;
    st.record("toolbar " + std::to_string(stripId));
}

// Only a real change is recorded. Without resources an unknown id gets a fresh entry, which starts
// enabled, so enabling it writes no line and greying it writes one.
void HeadlessKit::setMenuEnabled(int id, bool enabled) {
    State& st = *state_;
    auto it = st.menu.find(id);
    if (it == st.menu.end()) {
        if (st.resources != nullptr) {
            st.raise(kErrNoMenuItem, "setMenuEnabled: no menu item or toolbar button " + std::to_string(id));
            return;
        }
        it = st.menu.try_emplace(id).first;
    }
    if (it->second.enabled == enabled) return;
    it->second.enabled = enabled;
    st.record("menu " + std::to_string(id) + (enabled ? " enabled" : " greyed"));
}

// An unknown id counts as enabled here and as unchecked in menuChecked(), the same values a fresh
// MenuState has.
bool HeadlessKit::menuEnabled(int id) const {
    auto it = state_->menu.find(id);
    return it == state_->menu.end() || it->second.enabled;
}

// Follows setMenuEnabled(): no line without a change, and an unknown id is an error only when
// resources are set.
void HeadlessKit::setMenuChecked(int id, bool checked) {
    State& st = *state_;
    auto it = st.menu.find(id);
    if (it == st.menu.end()) {
        if (st.resources != nullptr) {
            st.raise(kErrNoMenuItem, "setMenuChecked: no menu item " + std::to_string(id));
            return;
        }
        it = st.menu.try_emplace(id).first;
    }
    if (it->second.checked == checked) return;
    it->second.checked = checked;
    st.record("menu " + std::to_string(id) + (checked ? " checked" : " unchecked"));
}

bool HeadlessKit::menuChecked(int id) const {
    auto it = state_->menu.find(id);
    return it != state_->menu.end() && it->second.checked;
}

// Gives out the lowest free handle, or 0 with an error when all are taken. With 1, 2 and 3 open,
// closing 2 makes the next window 2 again, and childWindows() then lists 1, 3, 2.
int HeadlessKit::openChildWindow(std::string_view title) {
    State& st = *state_;
    for (int h = 1; h <= 20; ++h) {
        if (!st.windowOpen(h)) {
            st.windows.push_back(h);
            st.windowTitles[static_cast<std::size_t>(h)] = std::string(title);
            st.record("window open " + std::to_string(h) + " " + esc(title));
            return h;
        }
    }
    st.raise(kErrNoWindow, "openChildWindow " + esc(title) + ": all 20 child windows are open");
    return 0;
}

void HeadlessKit::closeChildWindow(int handle) {
    State& st = *state_;
    if (!st.windowOpen(handle)) {
        st.raise(kErrNoWindow, "closeChildWindow: no child window " + std::to_string(handle) + " is open");
        return;
    }
    std::erase(st.windows, handle);
    st.windowTitles[static_cast<std::size_t>(handle)].clear();
    // The handle can be given out again by the next openChildWindow(), so graphics has to be told
    // that this window is gone.
    st.graphics.forget(handle);
    st.record("window close " + std::to_string(handle));
}

std::vector<int> HeadlessKit::childWindows() const { return state_->windows; }

void HeadlessKit::setChildWindowTitle(int handle, std::string_view title) {
    State& st = *state_;
    if (!st.windowOpen(handle)) {
        st.raise(kErrNoWindow, "setChildWindowTitle: no child window " + std::to_string(handle) + " is open");
        return;
    }
    st.windowTitles[static_cast<std::size_t>(handle)] = std::string(title);
    st.record("window title " + std::to_string(handle) + " " + esc(title));
}

Graphics& HeadlessKit::graphics() { return state_->graphics; }

Hardcopy& HeadlessKit::hardcopy() {
    State& st = *state_;
    // The device is made before the Hardcopy that takes a reference to it. Its callbacks refer to
    // the State that owns the device, and both objects stay for all later calls.
    if (!st.hardcopy) {
        st.hardcopyDevice = std::make_unique<HeadlessHardcopyDevice>(
            st.options.spoolDir, [&st](const std::string& line) { st.record(line); },
            [&st](int code) {
                // Only a code arrives here, without a text, so no error line is written; the first
                // pending code still wins.
                if (st.pendingError == kErrNone) st.pendingError = code;
            });
        st.hardcopy = std::make_unique<Hardcopy>(*this, st.graphics, *st.hardcopyDevice);
    }
    return *st.hardcopy;
}

// Empty as long as hardcopy() has not been called, since the device does not exist before that.
std::string HeadlessKit::clipboardSvg() const {
    return state_->hardcopyDevice ? state_->hardcopyDevice->clipboardSvg() : std::string();
}

// Type steps are played first, and the field changes they queue are answered before the next event
// of the script. With events switched on, a Type step followed by a command takes two waits: the
// first gives the field change, the second the command.
Event HeadlessKit::waitEvent() {
    State& st = *state_;
    st.applyTypes();
    if (!st.queued.empty()) {
        Event e = st.queued.front();
        st.queued.pop_front();
        st.record(eventText(e));
        return e;
    }
    Step s = st.take(Step::Kind::Event, "waitEvent");
    // Checked while the step is still on the script, and recorded in the form the program
    // receives, with the dialog and page already resolved.
    Event e = st.checkEvent(s.event);
    st.script.pop_front();
    st.record(eventText(e));
    return e;
}

// Never fails for lack of a step: when no event is due it returns an empty Event and writes
// nothing to the transcript. Field changes already queued are answered first, without touching the
// script.
Event HeadlessKit::pollEvent() {
    State& st = *state_;
    if (st.queued.empty()) {
        // The Type steps go with the poll only when an event follows them.
        std::size_t k = 0;
        while (k < st.script.size() && st.script[k].kind == Step::Kind::Type) ++k;
        // If the Type steps lead up to something else, such as a box answer, they stay on the
        // script for that later call, and this poll finds nothing.
        if (k == st.script.size() || st.script[k].kind != Step::Kind::Event) return Event{};
        st.applyTypes();
    }
    if (!st.queued.empty()) {
        Event e = st.queued.front();
        st.queued.pop_front();
        st.record(eventText(e));
        return e;
    }
    // The scan above found an event behind the Type steps, and applyTypes() has removed those, so
    // the front of the script is that event.
    Event e = st.checkEvent(st.script.front().event);
    st.script.pop_front();
    st.record(eventText(e));
    return e;
}

// Affects only typing that is played from now on; field changes already in the queue are still
// delivered.
void HeadlessKit::setFieldChangeEvents(bool on) { state_->fieldChangeEvents = on; }

// Checks the front of the script itself instead of calling take(), so that the box is recorded
// with "-> ?" before a failure and its text can be read in the transcript.
int HeadlessKit::messageBox(Buttons buttons, Icon icon, int defaultButton, std::string_view text,
                            std::string_view title) {
    State& st = *state_;
    const std::string line = transcript::boxShown(title, icon, buttons, defaultButton, text);
    st.applyTypes();
    if (st.script.empty() || st.script.front().kind != Step::Kind::Box) {
        st.record(line + " -> ?");
        st.fail(st.script.empty() ? "the box " + esc(title) + " waits for an answer, but the script has no step left"
                                  : "the box " + esc(title) + " waits for an answer, but the next step is " +
                                        stepText(st.script.front()));
    }
    int button = st.script.front().button;
    // A box with Buttons::Ok accepts only kOk; a box with any other button set accepts only kYes
    // or kNo. The step is still on the script when this check fails.
    bool fits = buttons == Buttons::Ok ? button == kOk : (button == kYes || button == kNo);
    if (!fits) {
        st.record(line + " -> ?");
        st.fail("the box " + esc(title) + " has no button " + std::to_string(button));
    }
    st.script.pop_front();
    st.record(line + " -> " + std::to_string(button));
    return button;
}

namespace {

// The common part of the three selections. On a cancel it returns false and leaves name as the
// caller passed it; otherwise name becomes the text of the step, without a check that such a file
// exists.
bool selectFile(HeadlessKit::State& st, const std::string& line, const std::string& call, std::string& name) {
    st.applyTypes();
    if (st.script.empty() || st.script.front().kind != Step::Kind::File) {
        st.record(line + " -> ?");
        st.fail(st.script.empty() ? call + " waits for the user, but the script has no step left"
                                  : call + " waits for the user, but the next step is " + stepText(st.script.front()));
    }
    Step s = st.script.front();
    st.script.pop_front();
    if (s.cancel) {
        st.record(line + " -> cancel");
        return false;
    }
    st.record(line + " -> " + esc(s.text));
    name = s.text;
    return true;
}

}  // namespace

bool HeadlessKit::selectOpenFile(std::string_view filter, std::string& name, std::string_view title) {
    // Built before the selection, while name still holds the proposal of the caller, because
    // selectFile() overwrites it with the answer.
    const std::string line = transcript::openFileShown(filter, name, title);
    return selectFile(*state_, line, "the open-file selection", name);
}

bool HeadlessKit::selectSaveFile(std::string_view filter, std::string& name, std::string_view title) {
    std::string line = "save-file filter=" + esc(filter) + " name=" + esc(name) + " title=" + esc(title);
    return selectFile(*state_, line, "the save-file selection", name);
}

bool HeadlessKit::selectFolder(std::string& folder, std::string_view title) {
    std::string line = "folder name=" + esc(folder) + " title=" + esc(title);
    return selectFile(*state_, line, "the folder selection", folder);
}

// Returns null on failure, with the reason in the transcript and the code pending. The dialog
// returned belongs to the caller and is not yet shown, so script input into it fails until show()
// or showModal().
std::unique_ptr<Dialog> HeadlessKit::loadDialog(int id) {
    State& st = *state_;
    int code = kErrNone;
    std::string reason;
    std::unique_ptr<DialogModel> model;
    // The hardcopy dialogs come from resources of their own, so they load even when setResources()
    // was never called.
    if (isHardcopyDialog(id)) {
        model = DialogModel::load(hardcopyResources(), id, &code, &reason);
    } else if (st.resources == nullptr) {
        code = kErrNoResource;
        reason = "the kit has no resources";
    } else {
        model = DialogModel::load(*st.resources, id, &code, &reason);
    }
    if (!model) {
        st.record("dialog " + std::to_string(id) + " load failed: " + reason);
        // The load-failed line above already tells the reason, so the code is set directly instead
        // of through raise(), which would add a second line.
        if (st.pendingError == kErrNone) st.pendingError = code;
        return nullptr;
    }
    st.record("dialog " + std::to_string(id) + " load");
    return std::make_unique<HeadlessDialog>(state_, std::move(model));
}

// Plays the viewer from opening to closing in one call. The text itself does not go into the
// transcript, only the path and the options do.
void HeadlessKit::viewTextFile(int childWindow, const std::string& path, const ViewerOptions& options) {
    State& st = *state_;
    std::string line = "view " + std::to_string(childWindow) + " " + esc(path) + " mode=" +
                       std::to_string(options.mode) + " flags=" + std::to_string(options.flags) + "," +
                       std::to_string(options.option2) + "," + std::to_string(options.option3) +
                       (options.editable ? " edit filter=" + esc(options.saveFilter) : std::string(" read"));
    // The window and the file are checked before applyTypes(), so a view that is refused uses up
    // no step of the script.
    if (!st.windowOpen(childWindow)) {
        st.record(line);
        st.raise(kErrNoWindow, "viewTextFile: no child window " + std::to_string(childWindow) + " is open");
        return;
    }
    if (!readFile(path)) {
        st.record(line);
        st.raise(kErrFile, "viewTextFile: cannot read " + esc(path));
        return;
    }
    st.applyTypes();
    st.record(line);
    // The viewer is modal: menu and toolbar commands chosen while it is open
    // are dropped.
    while (!st.script.empty() && st.script.front().kind == Step::Kind::Event &&
           st.script.front().event.type == EventType::Command) {
        st.record("view " + std::to_string(childWindow) + " drops command " +
                  std::to_string(st.script.front().event.value1));
        st.script.pop_front();
        // Type steps may stand between two dropped commands; without this call the loop would stop
        // at them and the close step behind them would not be found.
        st.applyTypes();
    }
    // Only commands are dropped. Another event, such as a resize, ends up here and fails the
    // script.
    if (st.script.empty() || st.script.front().kind != Step::Kind::ViewerClose) {
        st.fail(st.script.empty() ? "the viewer waits to be closed, but the script has no step left"
                                  : "the viewer waits to be closed, but the next step is " +
                                        stepText(st.script.front()));
    }
    st.script.pop_front();
    st.record("view " + std::to_string(childWindow) + " closed");
}

bool HeadlessKit::textPrintDialog() {
    State& st = *state_;
    st.applyTypes();
    if (st.script.empty() || st.script.front().kind != Step::Kind::PrintDialog) {
        st.record("print-dialog -> ?");
        st.fail(st.script.empty() ? "the print dialog waits for the user, but the script has no step left"
                                  : "the print dialog waits for the user, but the next step is " +
                                        stepText(st.script.front()));
    }
    // Read before the pop, which destroys the step.
    bool ok = !st.script.front().cancel;
    st.script.pop_front();
    st.record(std::string("print-dialog -> ") + (ok ? "ok" : "cancel"));
    return ok;
}

// Appends each printed file to print.txt in the spool folder, with a form feed between files.
// Printing "A" and then "B" into an empty spool leaves A, newline, form feed, B, newline.
bool HeadlessKit::printTextFile(const std::string& path, int lineWidth) {
    State& st = *state_;
    std::string line = "print " + esc(path) + " width=" + std::to_string(lineWidth);
    auto text = readFile(path);
    if (!text) {
        st.record(line + " failed: cannot read the file");
        if (st.pendingError == kErrNone) st.pendingError = kErrFile;
        return false;
    }
    // Without a spool folder the print is only recorded, but the file must have been readable all
    // the same.
    if (!st.options.spoolDir.empty()) {
        std::string spool = st.options.spoolDir;
        if (spool.back() != '/') spool += '/';
        spool += "print.txt";
        bool startsFile = true;
        {
            // Opened at its end, so tellg() gives the size. A spool file that is absent or empty
            // needs no form feed in front. The block closes this stream before the file is opened
            // for appending.
            std::ifstream in(spool, std::ios::binary | std::ios::ate);
            if (in && in.tellg() > 0) startsFile = false;
        }
        std::ofstream out(spool, std::ios::binary | std::ios::app);
        if (!startsFile) out << '\f';
        out << *text;
        if (!text->empty() && text->back() != '\n') out << '\n';
        // Flushed before the test, because a write error may show only when the buffered text
        // reaches the file.
        out.flush();
        if (!out) {
            st.record(line + " failed: cannot write " + esc(spool));
            if (st.pendingError == kErrNone) st.pendingError = kErrFile;
            return false;
        }
    }
    st.record(line);
    return true;
}

// Gives the last text set for the part, or an empty string if there was none; a later
// setStatusParts() does not remove texts.
std::string HeadlessKit::statusText(int part) const {
    auto it = state_->status.find(part);
    return it == state_->status.end() ? std::string() : it->second;
}

int HeadlessKit::toolbarShown() const { return state_->toolbar; }

bool HeadlessKit::mainWindowOpen() const { return state_->mainOpen; }

int HeadlessKit::statusParts() const { return state_->statusParts; }

// A handle that is closed or out of range gives an empty string, and the test also keeps the array
// index within bounds.
std::string HeadlessKit::childTitle(int handle) const {
    return state_->windowOpen(handle) ? state_->windowTitles[static_cast<std::size_t>(handle)] : std::string();
}

bool HeadlessKit::fieldChangeEvents() const { return state_->fieldChangeEvents; }

// A loaded dialog comes before the snapshot of an unloaded one; null if the id was never loaded.
// The kit keeps ownership, and the pointer holds only until that dialog is unloaded or, for a
// snapshot, until the same id is unloaded again.
const DialogModel* HeadlessKit::dialogState(int id) const {
    if (HeadlessDialog* d = state_->loaded(id)) return &d->model();
    auto it = state_->unloaded.find(id);
    return it == state_->unloaded.end() ? nullptr : it->second.get();
}

}  // namespace kit
