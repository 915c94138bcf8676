// The state of a loaded dialog, shared by the backends of the kit: the values
// of its fields by page and control id, list options and selections, grid
// cells, radio groups, field states, the focus, progress bars and the
// caption, set up from the dialog resource and its extra data.
//
// The program changes the model through the operations of kit::Dialog (each
// checked: a fault reports a kit error to the error sink and changes
// nothing); a backend takes the user's changes through the user* operations,
// which answer why the user could not have made a change (an empty text when
// it was taken). A listener hears every change the program makes, so that a
// backend can keep its widgets, or its transcript, in step.
//
// Loading:
// - The controls of the dialog come from its resource, with the resource text
//   as their first text (labels, captions, and the initial text of fields).
// - [Checks] tick check boxes and radio buttons; [Menus] give list and combo
//   boxes their options and initial selection; [Tabs] load each page as a
//   dialog of its own, whose controls are addressed as (page id, control id);
//   [Ranges] and [Lengths] limit fields; [Colours] are kept for the backend;
//   [Grids] give a grid its columns (from its template dialog), its rows and
//   its row labels. Pages load their own extra data the same way.
// - The columns of a grid: the grid control's own `columns` when it has
//   them; else the `columns` of the controls of its template dialog; else one
//   column per control of the template dialog (check box, integer, real and
//   combo controls give columns of that kind, the others text columns; the
//   control text is the heading). The column count of the [Grids] entry
//   wins: missing columns are text columns, extra ones are dropped.
// - A grid has as many rows as its [Grids] entry gives, which is also the
//   most rows it can take (no limit without an entry).
// - Radio groups: a radio button that starts a group (or follows a control
//   that is no radio button) and the radio buttons right after it, on one
//   page; setRadioGroup replaces them.
// - An entry of [Checks], [Menus], [Tabs] or [Grids] for a control that the
//   dialog lacks, or whose kind does not fit, makes the load fail
//   (kErrBadExtraData), as do malformed extra data and a page or a template
//   dialog that the resources lack (kErrNoResource). Entries of the other
//   sections for missing controls are ignored.
//
// Values:
// - Text, integer, real and spin fields hold the text they show; setInt and
//   setReal write the number, getInt and getReal read it back. A field that
//   holds no number answers 0 with kErrNotANumber; a blank field answers 0
//   without an error; a number outside the field's [Ranges] entry is
//   answered with kErrOutOfRange.
// - setOptions keeps the selection when it is still an option, else clears it.
// - getText of a list or combo box answers the selected option ("" for none);
//   setText selects the option of that text.
// - Grid cells hold texts; a check-box column holds "1" or "0".
// - A grid has a current cell (0, 0 at the start): setCurrentCell makes a
//   cell inside the grid current (0, 0 clears it); typing into a cell or
//   clicking it makes it current; fewer rows move it to the last row.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"
#include "kit/resources.h"

namespace kit {

// Numbers as fields show them and read them back.
// Integer: optional blanks, an optional sign and digits, optional blanks.
std::optional<int> parseIntField(std::string_view text);
// Real: a decimal number with an optional exponent ("2.5", "-.5", "3.",
// "1.5E+03"), blanks around it allowed.
std::optional<float> parseRealField(std::string_view text);
// Fixed-point with `decimals` digits after the point (none for 0 or less);
// a negative zero is written without its sign.
std::string formatRealField(float value, int width, int decimals);

struct GridModel {
    std::vector<GridColumn> columns;
    std::vector<FieldState> columnStates;  // one per column; ReadOnly for read-only columns
    int capacity = 0;                      // the most rows, 0 for no limit
    int rowLabelWidth = 0;
    std::vector<std::string> rowLabels;    // by row, may be fewer than the rows
    std::vector<std::vector<std::string>> cells;  // cells[row - 1][column - 1]
    Cell current;                          // the current cell, 0, 0 for none

    int rows() const { return static_cast<int>(cells.size()); }
    int columnCount() const { return static_cast<int>(columns.size()); }
};

struct TabModel {
    std::vector<ExtraData::TabPage> pages;  // in tab order
    std::vector<FieldState> pageStates;     // one per page
    int current = 0;                        // the page dialog in front, 0 when there are no pages
};

struct ControlModel {
    Control resource;        // kind, id, resource text, placement
    int page = 0;            // page dialog id, 0 for the dialog itself
    std::string text;        // the text shown by labels, buttons and fields
    bool checked = false;    // check boxes and radio buttons
    std::vector<std::string> options;  // list and combo boxes
    int selection = 0;       // 1-based, 0 for none
    FieldState state = FieldState::Enabled;
    std::optional<ExtraData::Range> range;
    int maxLength = 0;       // the most characters the user can type, 0 for no limit
    std::optional<ExtraData::Colour> colour;
    std::optional<GridModel> grid;  // grids
    std::optional<TabModel> tab;    // tab controls
    int progressMin = 0, progressMax = 100, progress = 0;
    int radioGroup = -1;     // index into DialogModel::radioGroups(), -1 for none

    ControlKind kind() const { return resource.kind; }
    int id() const { return resource.id; }
    Ctl ctl() const { return Ctl(page, resource.id); }
};

struct RadioGroup {
    int page = 0;
    std::vector<int> members;  // control ids, in order
};

// What changed, for the listener.
struct DialogChange {
    enum class Aspect {
        Caption,
        Text,          // text, integer or real value (kind tells which call)
        Check,
        Radio,         // the chosen member of the group of `ctl` (value = chosen id, 0 none)
        Options,
        Selection,
        Rows,          // grid rows
        Cell,          // grid cell at column, row
        ColumnState,   // grid column state at column
        CurrentCell,   // the current cell of grid `ctl` (column, row; 0, 0 none)
        State,
        Focus,
        PageState,     // page `value` of tab `ctl`
        Page,          // page `value` brought to the front of tab `ctl`
        ProgressRange,
        Progress,
    };
    enum class Kind { Text, Int, Real };  // for Text and Cell changes: which call set the value
    Aspect aspect = Aspect::Text;
    Ctl ctl = Ctl(0);
    Kind kind = Kind::Text;
    int column = 0, row = 0;
    int value = 0;
};

class DialogModel {
public:
    using ErrorSink = std::function<void(int code, const std::string& what)>;
    using Listener = std::function<void(const DialogChange&)>;

    // Builds the model of dialog `id`. Answers nullptr, with the error code
    // and its reason, when the resources lack the dialog or it is faulty.
    static std::unique_ptr<DialogModel> load(const Resources& resources, int id, int* errorCode = nullptr,
                                             std::string* reason = nullptr);

    struct Key {
        explicit Key() = default;
    };
    explicit DialogModel(Key) {}
    DialogModel(const DialogModel&) = default;
    DialogModel& operator=(const DialogModel&) = default;

    // A copy without error sink and listener (a snapshot of the values).
    std::unique_ptr<DialogModel> snapshot() const;

    void setErrorSink(ErrorSink sink) { sink_ = std::move(sink); }
    void setListener(Listener listener) { listener_ = std::move(listener); }

    int id() const { return id_; }
    const std::string& caption() const { return caption_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Every control: the dialog's own in resource order, then the controls
    // of each page, page after page in tab order.
    const std::vector<ControlModel>& controls() const { return controls_; }
    const ControlModel* find(Ctl c) const;
    // The page dialogs, in tab order, and the tab control each belongs to.
    const std::vector<int>& pages() const { return pages_; }
    bool isPage(int page) const;
    Ctl tabOf(int page) const;  // Ctl(0) when `page` is no page
    const std::vector<RadioGroup>& radioGroups() const { return radioGroups_; }
    // The control with the focus; std::nullopt when the program set none.
    std::optional<Ctl> focus() const { return focus_; }

    // True when the user can reach the control: it, its page, its tab
    // control and so on up to the dialog are enabled.
    bool reachable(Ctl c) const;

    // ---- the program's operations (those of kit::Dialog)
    void setCaption(std::string_view caption);
    void setText(Ctl c, std::string_view text);
    std::string getText(Ctl c) const;
    void setInt(Ctl c, int value);
    int getInt(Ctl c) const;
    void setReal(Ctl c, float value, int width, int decimals);
    float getReal(Ctl c) const;
    void setCheck(Ctl c, bool on);
    bool getCheck(Ctl c) const;
    void setRadioGroup(Ctl first, const std::vector<int>& members);
    void setRadio(Ctl first, int chosenId);
    int getRadio(Ctl first) const;
    void setOptions(Ctl c, const std::vector<std::string>& options);
    std::vector<std::string> getOptions(Ctl c) const;
    void setSelection(Ctl c, int index);
    int getSelection(Ctl c) const;
    void setGridRows(Ctl c, int rows);
    int getGridRows(Ctl c) const;
    void setCell(Ctl c, int column, int row, std::string_view text);
    void setCellInt(Ctl c, int column, int row, int value);
    void setCellReal(Ctl c, int column, int row, float value, int width, int decimals);
    std::string getCell(Ctl c, int column, int row) const;
    int getCellInt(Ctl c, int column, int row) const;
    float getCellReal(Ctl c, int column, int row) const;
    void setColumnState(Ctl c, int column, FieldState state);
    void setCurrentCell(Ctl c, int column, int row);
    Cell getCurrentCell(Ctl c) const;
    void setState(Ctl c, FieldState state);
    FieldState getState(Ctl c) const;
    void setFocus(Ctl c);
    void setPageState(Ctl tab, int pageDialog, FieldState state);
    void selectPage(Ctl tab, int pageDialog);
    void setProgressRange(Ctl c, int minimum, int maximum);
    void setProgress(Ctl c, int value);

    // ---- the user's changes. Each answers "" when taken, else the reason.
    // Types a text: into a text, integer, real or spin field (cut to the
    // field's length); "1" or "0" into a check box; "1" into a radio button
    // (choosing it); an option's text into a list or combo box (blanks at
    // either end need not match); a page dialog id into a tab control.
    std::string userType(Ctl c, std::string_view text);
    std::string userCheck(Ctl c, bool on);
    std::string userSelect(Ctl c, int index);  // 1-based option, 0 clears
    // Typing into a cell also makes it the current cell.
    std::string userTypeCell(Ctl c, int column, int row, std::string_view text);
    // A click on a cell makes it current; read-only cells and grids take
    // clicks too.
    std::string userClickCell(Ctl c, int column, int row);
    std::string userSelectPage(Ctl tab, int pageDialog);
    // May the user press this button? ("" when yes.)
    std::string userCanPush(Ctl c) const;

    // The page a control id sits on: 0 for the dialog itself, a page dialog
    // id, or -1 when the dialog has no control of that id anywhere.
    int pageOf(int controlId) const;

private:
    struct Loader;

    ControlModel* findMutable(Ctl c);
    // Finds the control for an operation; reports kErrNoControl when absent.
    const ControlModel* need(Ctl c, const char* operation) const;
    ControlModel* needMutable(Ctl c, const char* operation);
    const GridModel* needGrid(Ctl c, const char* operation) const;
    void error(int code, const std::string& what) const;
    void notify(const DialogChange& change) const;
    std::string where(Ctl c) const;
    std::string missing(Ctl c) const;  // "... does not exist", with the page it is on, if any
    std::string userReach(const ControlModel& c) const;
    void choose(ControlModel& member);  // ticks a radio member, clears its group
    const ControlModel* numberField(Ctl c, const char* operation) const;

    int id_ = 0;
    std::string caption_;
    int width_ = 0, height_ = 0;
    std::vector<ControlModel> controls_;
    std::vector<int> pages_;
    std::vector<Ctl> pageTabs_;  // the tab control of each page, by the index in pages_
    std::vector<RadioGroup> radioGroups_;
    std::optional<Ctl> focus_;
    ErrorSink sink_;
    Listener listener_;
};

// A kit::Dialog whose values live in a DialogModel. A backend derives from it
// and adds showing and hiding; it hooks the model's listener and error sink.
class ModelDialog : public Dialog {
public:
    explicit ModelDialog(std::unique_ptr<DialogModel> model) : model_(std::move(model)) {}

    DialogModel& model() { return *model_; }
    const DialogModel& model() const { return *model_; }

    int id() const override { return model_->id(); }
    void setCaption(std::string_view caption) override { model_->setCaption(caption); }
    void setText(Ctl c, std::string_view text) override { model_->setText(c, text); }
    std::string getText(Ctl c) const override { return model_->getText(c); }
    void setInt(Ctl c, int value) override { model_->setInt(c, value); }
    int getInt(Ctl c) const override { return model_->getInt(c); }
    void setReal(Ctl c, float value, int width, int decimals) override { model_->setReal(c, value, width, decimals); }
    float getReal(Ctl c) const override { return model_->getReal(c); }
    void setCheck(Ctl c, bool on) override { model_->setCheck(c, on); }
    bool getCheck(Ctl c) const override { return model_->getCheck(c); }
    void setRadioGroup(Ctl first, const std::vector<int>& members) override { model_->setRadioGroup(first, members); }
    void setRadio(Ctl first, int chosenId) override { model_->setRadio(first, chosenId); }
    int getRadio(Ctl first) const override { return model_->getRadio(first); }
    void setOptions(Ctl c, const std::vector<std::string>& options) override { model_->setOptions(c, options); }
    std::vector<std::string> getOptions(Ctl c) const override { return model_->getOptions(c); }
    void setSelection(Ctl c, int index) override { model_->setSelection(c, index); }
    int getSelection(Ctl c) const override { return model_->getSelection(c); }
    void setGridRows(Ctl c, int rows) override { model_->setGridRows(c, rows); }
    int getGridRows(Ctl c) const override { return model_->getGridRows(c); }
    void setCell(Ctl c, int column, int row, std::string_view text) override { model_->setCell(c, column, row, text); }
    void setCellInt(Ctl c, int column, int row, int value) override { model_->setCellInt(c, column, row, value); }
    void setCellReal(Ctl c, int column, int row, float value, int width, int decimals) override {
        model_->setCellReal(c, column, row, value, width, decimals);
    }
    std::string getCell(Ctl c, int column, int row) const override { return model_->getCell(c, column, row); }
    int getCellInt(Ctl c, int column, int row) const override { return model_->getCellInt(c, column, row); }
    float getCellReal(Ctl c, int column, int row) const override { return model_->getCellReal(c, column, row); }
    void setColumnState(Ctl c, int column, FieldState state) override { model_->setColumnState(c, column, state); }
    void setCurrentCell(Ctl c, int column, int row) override { model_->setCurrentCell(c, column, row); }
    Cell getCurrentCell(Ctl c) const override { return model_->getCurrentCell(c); }
    void setState(Ctl c, FieldState state) override { model_->setState(c, state); }
    FieldState getState(Ctl c) const override { return model_->getState(c); }
    void setFocus(Ctl c) override { model_->setFocus(c); }
    void setPageState(Ctl tab, int pageDialog, FieldState state) override {
        model_->setPageState(tab, pageDialog, state);
    }
    void selectPage(Ctl tab, int pageDialog) override { model_->selectPage(tab, pageDialog); }
    void setProgressRange(Ctl c, int minimum, int maximum) override { model_->setProgressRange(c, minimum, maximum); }
    void setProgress(Ctl c, int value) override { model_->setProgress(c, value); }

protected:
    std::unique_ptr<DialogModel> model_;
};

// Names for transcripts and messages.
const char* controlKindName(ControlKind kind);
const char* fieldStateName(FieldState state);

}  // namespace kit
