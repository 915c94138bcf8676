// The module family pattern: what the runoff, channel, irrigation and
// reservoir families share.
//
// Each family keeps its records behind a Module Pointer Array, a record
// store (services/record_store.h): positions 1..n hold the family's modules,
// positions n+1..m spare records (number -1), allocated and initialised in
// advance. The array grows by three slots at a time, three spare records
// being made at each growth and taken before it grows again. Find answers
// the LAST position holding a number (spare records included), so Find(-1)
// gives the last spare record; the store's number index, kept in step with
// every change of a record's number, answers it without a search.
//
// ModuleFamily holds the records and the operations whose frame every family
// shares: New, Find, GetCount, NextNumber, GetName, GetMenuString, MsgModule,
// the reading frame, IsChanged, Save, CanDelete, Delete, DeleteAll, the route
// operations of the channel and reservoir kind, CheckAll, PrintAll, Print, the
// list dialog (ShowAll) and the editor frame (Edit). A family derives from it
// (through TypedFamily), describes itself in its FamilyTraits and supplies
// what is its own: INIT, Write, Check, PrintM, Edit_GS, its route lists and
// its rainfile. The family class offers these under its own prefix (RU_Find,
// CR_Save, ...).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"
#include "modules/editor_fields.h"
#include "modules/module_file.h"
#include "modules/record.h"
#include "modules/texts.h"
#include "services/fixed_text.h"
#include "services/module_code.h"
#include "services/record_store.h"

namespace qavo {

struct Services;
struct NetworkModel;

// The width in which the readers take the file names of a module file: more
// than the 100 characters a file name is kept in, so that a name that does
// not fit is seen whole and refused rather than cut.
inline constexpr std::size_t kNameReadWidth = 256;

// The texts of the route operations of one direction (inflow or outflow) of
// a family whose routes work as the reservoir's do.
struct RouteTexts {
    FamilyText addFirstLine;     // "Error adding outflow route."
    FamilyText addTitle;         // "Add Reservoir OutFlow"
    FamilyText undefinedModule;  // "Undefined Reservoir Module."
    FamilyText noMore;           // "No more outflow routes can be added."
    FamilyText maxAllowed;       // "The maximum number allowed is"
    Phrase creationFailed;       // "Route could not be created."
    Phrase redefinition;         // "Attempted redefinition of route" r "."
    Phrase otherSide;            // "Route" r "is already defined as an inflow route."
    FamilyText delFirstLine;     // "Error deleting outflow route."
    FamilyText delTitle;         // "Delete Reservoir Outflow"
    Phrase delUndefinedModule;   // "Undefined Reservoir Module." k "."
    Phrase routeMissing;         // "The Route" r "does not exist."
    Phrase notOneOf;             // "The Route" r "is not an outflow route from Reservoir Module" k "."
    Phrase endNotCleared;        // "RT_SetNUP reported an error deleting outflow route" r "from Reservoir Module" k "."
};

// What tells the families apart in the shared operations.
struct FamilyTraits {
    ModuleCode code = ModuleCode::None;  // one of the four module kinds
    int readUnit = 0;
    int writeUnit = 0;
    int printAllUnit = 0;
    int printOneUnit = 0;
    int maxInflows = 0;
    int maxOutflows = 0;
    bool routeMarks = false;  // the node-changed marks of its routes take part in IsChanged and Save

    int arrayNameId = 0;   // "Runoff Module Pointer Array"
    int recordNameId = 0;  // "Runoff Module Record"
    int initFailedId = 0;  // "The function RU_INIT failed. ..."

    FamilyText label;            // MsgModule: "Runoff Module:"
    FamilyText outOfRangeLabel;  // MsgModule of a position outside 1..n
    FamilyText unnamed;          // "Unnamed or Error"
    FamilyText readingStatus;    // "Reading Runoff data"
    FamilyText existsLabel;      // "Error in the Runoff Module"
    FamilyText saveChanged;      // "This Runoff Module was changed - do you want to save it?"
    FamilyText saveUnchanged;    // "This Runoff Module was not changed - do you want to save it anyway?"

    FamilyText deleteRainfile;  // "The associated Rainfile was not removed."
    FamilyText deleteTitle;     // "Delete Runoff"
    FamilyText deleteError;     // "Error Deleting Runoff module"
    FamilyText inflowWord;      // "Inflow Route"
    FamilyText outflowWord;     // "Outflow Route"
    FamilyText notRemoved;      // "was NOT removed."
    FamilyText deleteAllText;   // "Not all Runoff modules were deleted successfully."
    FamilyText deleteAllTitle;  // "Delete All Runoff Modules"

    int listDialog = 0;        // 133
    int listGrid = 0;          // 1148
    FamilyText listAttention;  // "Runoff modules without tick marks need attention!"
    FamilyText listAllValid;   // "All Runoff modules are valid."

    int editorDialog = 0;         // 143
    int editorTab = 0;            // 1149
    int generalPage = 0;          // 155
    int nameField = 0;            // 1150
    FamilyText editorEmpty;       // "There are currently no Runoff Modules in the network"
    FamilyText editorEmptyTitle;  // "Edit Runoff Modules"
    FamilyText editorListName;    // "Runoff module array"

    FamilyText printLabel;  // "The Runoff Module File:"

    // Edit_GS called with a code other than 0, 1 or 2; empty: the program's own texts.
    FamilyText editGsCodeText;  // "The function should be called with a code of 0, 1 or 2."
    FamilyText editGsTitle;     // "Function RV_EDIT_GS:"

    // Route operations of the channel and reservoir kind; null for a family
    // that has its own.
    const RouteTexts* inflowTexts = nullptr;
    const RouteTexts* outflowTexts = nullptr;
};

// A real cut to a whole number towards zero, held within the integers (0 for
// a NaN), as the print-outs show M.A.P. and evaporation.
int cutToInt(float value);

// A place for routes in a record: up to `capacity` route numbers and their count.
struct RouteSlots {
    std::span<int> routes;
    int* count = nullptr;
    int capacity() const { return static_cast<int>(routes.size()); }
};

// The first `count` routes of a record's route array, the count kept within
// the array.
template <std::size_t N>
std::span<const int> firstRoutes(const std::array<int, N>& routes, int count) {
    return std::span<const int>(routes).first(static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(N))));
}
// The same as a list of its own.
template <std::size_t N>
std::vector<int> firstRoutesList(const std::array<int, N>& routes, int count) {
    const std::span<const int> first = firstRoutes(routes, count);
    return {first.begin(), first.end()};
}

class ModuleFamily {
public:
    ModuleFamily(Services& svc, NetworkModel& net, const FamilyTraits& traits);
    virtual ~ModuleFamily();
    ModuleFamily(const ModuleFamily&) = delete;
    ModuleFamily& operator=(const ModuleFamily&) = delete;

    const FamilyTraits& traits() const { return traits_; }

    // ------------------------------------------------------------ the family's own

    // Sets the record at a position 1..m to its defaults; 1 ok, 0 outside the array.
    virtual int INIT(int position) = 0;
    // Writes the module file; 1 written.
    virtual int Write(int module) = 0;
    // Checks one module and sets its valid flag; 1 valid.
    virtual int Check(int module, std::optional<std::string_view> report) = 0;
    // Writes the print-out of one module to an open channel; 1 written.
    virtual int PrintM(int module, int unit) = 0;
    // Moves the data between the record at a position and the editor's pages:
    // code 0 blanks them, 1 fills them, 2 takes them over; 0 when code 2
    // refused a value. Any other code is a programming error ("Function
    // XX_EDIT_GS:"), which this frame reports; a family without pages yet
    // answers 1 for the codes 0 to 2.
    virtual int Edit_GS(int position, int code);

    // ------------------------------------------------------------ records

    // The position of a record ready for use; 0 on failure.
    int New();
    // The LAST position 1..m whose record has the number; 0 when none.
    int Find(int module) const;
    // n, the modules in use.
    int GetCount() const { return store_.inUse(); }
    // m, the records allocated (spare records included).
    int allocated() const { return store_.held(); }
    // The number to give a new module.
    int NextNumber() const;
    // The module's name (20 characters), blank when there is no such module.
    void GetName(int module, FixedText& name) const;
    FixedText GetName(int module) const;
    // The text (48 characters) of the k-th module in number order; blank when
    // there is none.
    void GetMenuString(FixedText& text, int k) const;
    FixedText GetMenuString(int k) const;
    // The module's identification block at the start of the ErrorString.
    int MsgModule(int position);

    // The record at a position 1..m; nullptr outside.
    ModuleRecord* recordAt(int position);
    const ModuleRecord* recordAt(int position) const;
    // The record of a module number (the last match); nullptr when none.
    ModuleRecord* recordOf(int module);
    const ModuleRecord* recordOf(int module) const;

    // ------------------------------------------------------------ saving and deleting

    // 1 when the module must be saved; 0 for -1 and numbers without a module.
    int IsChanged(int module);
    // Asks (ask > 0) or not before writing; 1 saved or declined, 0 failed or nothing done.
    int Save(int module, int ask);
    // 1 when the module may go (not changed, or saved, or the save declined).
    int CanDelete(int module);
    // 1 deleted, 0 not.
    int Delete(int module);
    // Deletes every record, spare records too; 1 when all went.
    int DeleteAll();

    // ------------------------------------------------------------ routes (channel and reservoir kind)

    int AddOutflow(int module, int route, std::string_view fileName);
    int AddInflow(int module, int route, std::string_view fileName);
    int DelOutflow(int module, int route);
    int DelInflow(int module, int route);

    // ------------------------------------------------------------ checks and print-outs

    // Check for every module 1..n; 1 when every one is valid.
    int CheckAll(std::optional<std::string_view> report = std::nullopt);
    // Every module into the print file, then printed; 1 printed.
    int PrintAll();
    // One module into the print file, then printed; 1 printed.
    int Print(int module);

    // ------------------------------------------------------------ dialogs

    // The list dialog; 1, or 0 when the numbers ran past 9999 before all
    // modules were found.
    int ShowAll();
    // The editor with its own event loop, on the module given or none; a
    // page letter opens it on that page where the family has one. 1 when the
    // editor changed a module (a value taken over by Apply, Check or OK, or
    // a page action that acts on the record at once), else 0.
    int Edit(std::optional<int> module = std::nullopt, std::optional<char> page = std::nullopt);

protected:
    // ------------------------------------------------------------ what the family supplies

    // A new record of the family's kind.
    virtual std::unique_ptr<ModuleRecord> makeRecord() const = 0;
    // The routes of a record (route numbers).
    virtual std::vector<int> inflowRoutes(const ModuleRecord&) const { return {}; }
    virtual std::vector<int> outflowRoutes(const ModuleRecord&) const { return {}; }
    // The places for routes, for the route operations of the pattern.
    virtual RouteSlots inflowSlots(ModuleRecord&) { return {}; }
    virtual RouteSlots outflowSlots(ModuleRecord&) { return {}; }
    // Keeps the family's values kept beside its routes in step: the route at
    // `index` (0-based) was appended or removed.
    virtual void routeAppended(ModuleRecord&, bool /*inflow*/, int /*index*/) {}
    virtual void routeRemoved(ModuleRecord&, bool /*inflow*/, int /*index*/) {}
    // The Rainfile Record the module uses; < 1 none.
    virtual int rainfileOf(const ModuleRecord&) const { return 0; }

    // The editor: the first pass after opening on a module (select a page and
    // give a field the focus; by default the general page and the name;
    // `page` the letter the editor was opened with); events of the editor
    // that the frame does not handle (tab pages). A page event that changes
    // the record sets its changed flag; the frame counts it as an edit.
    virtual void editorFirstPass(kit::Dialog& dialog, int position, std::optional<char> page);
    virtual void editorEvent(kit::Dialog& dialog, const kit::Event& event, int position);

    // ------------------------------------------------------------ for the family's operations

    // The reading frame. `body` reads the lines of the open file into the
    // record; the frame does the rest (status texts, a missing file, a
    // number that exists already, the record, the create-only value, the
    // opening, the number conflict, the read error, the closing message).
    // `body` gets the number read from the file's first line through
    // ModuleFileReader::numberRead() once it called it.
    int ReadFrame(int module, std::string_view fileName, std::optional<int> createOnly,
                  const std::function<void(ModuleRecord&, ModuleFileReader&)>& body);
    // DelOutflow (DelInflow with `inflow`) with the texts given, for a
    // family that has route operations of its own and deletes its routes as
    // the pattern does (only the texts of deleting are used).
    int DeleteRoute(bool inflow, int module, int route, const RouteTexts& texts);

    // Reports a number conflict (the first line of the file names another
    // module) and marks the module changed.
    void numberConflict(ModuleRecord& record);

    // Writes the lines of the module file of the record at `position` under
    // its Module File Name, on the family's write channel as a safe output
    // file (services/output_file.h): the name is settled through CHECKO with
    // the Overwrite All word, and the new content takes the old file's place
    // only once it was written whole; a failed write is told and leaves the
    // old file as it was. A refused value is reported and nothing is
    // written. 1 written: the record then holds the name written. A write
    // that did not happen leaves the record's file name as it was, so that a
    // module saved nowhere still counts as changed.
    int WriteModuleFile(int position, const ModuleFileWriter& writer);

    // The message builder (ErrorString) and the shared services.
    Msg msg() { return Msg(svc_, *this); }
    // The texts of a route a module's month refuses: one that does not
    // exist (a programming error), and one whose values are not there yet.
    struct RefusedRouteTexts {
        int missingLabel, missing;
        int label, notReady, calculateFirst, sequenceTitle;
    };
    [[gnu::cold]] [[gnu::noinline]] void routeRefused(int position, int route, bool exists,
                                                      const RefusedRouteTexts& t);
    std::string text(const FamilyText& t) const;
    std::string text(int id) const;
    void setStatus(const FamilyText& t);
    void infoBox(const FamilyText& title);

    // The Module File Name of a module with the data folder in front.
    FixedText standardFileName(int module);

    // The head of a module's print-out on an open channel: the title with
    // 20 blanks before it and the module number, an empty line, the number
    // label and the number, the name label and the name; 0 when its first
    // line could not be written.
    int printHead(int unit, const ModuleRecord& record, int titleId, int numberLabelId, int nameLabelId);
    // The M.A.P. line (label, the whole millimetres, "mm") and the rainfile
    // line (label, the rainfile's file name) of a print-out, both labels
    // with `indent` blanks before them.
    void printMapAndRainfile(int unit, int indent, int mapLabelId, float map, int rainfileLabelId, int rainfile);

    // A file name as a module file holds it, without its apostrophes: a
    // name of at most one character as its first character (a blank for an
    // empty name); any other the part after the data folder in upper case,
    // as AFTER gives it (the whole name when it does not hold the folder),
    // without trailing blanks.
    std::string fileField(std::string_view name) const;
    // A file named in a module file, made ready for reading: the data folder
    // goes in front of a relative name (MakePath), and when no such file
    // exists DFileFix lets the user retype the name or browse for it (a
    // dialog of the file kind). The name as it then stands, without trailing
    // blanks; nothing when the user cancelled or when the name with its
    // folder does not fit 100 characters (told).
    std::optional<std::string> inputFile(FixedText& name, int kind);

    // The editor dialog while it is open (nullptr otherwise).
    kit::Dialog* editor() { return editor_; }
    // The editor dialog while it is open and the system is ready for its
    // pages to be filled or taken over (nullptr otherwise).
    kit::Dialog* editorPages();
    // A fault the kit reported, told under the label (ES_TakeKitError).
    void takeKitError(std::string_view label);

    // What taking over a rainfile field of the editor did about a new rainfile.
    enum class RainfileRead { None, Read, Failed };
    // The rainfile named in an editor field taken over into a record's
    // `rainfile`: a blank field, or one naming the rainfile held, gives that
    // rainfile back (a release that fails is told with the message
    // `removeErrorId` and keeps it); then a name where no rainfile is held
    // is read (readTypedRainfile). Every change sets the record's changed flag.
    RainfileRead takeRainfileField(kit::Dialog& d, kit::Ctl field, ModuleRecord& record, int& rainfile,
                                   int removeErrorId);
    // The rainfile named `typed` (trimmed) read for a record that holds none
    // (`rainfile` below 1), the input folder in front of a relative name; a
    // rainfile read is held in `rainfile` and sets the record's changed
    // flag. None when the name is blank or a rainfile is held.
    RainfileRead readTypedRainfile(std::string_view typed, ModuleRecord& record, int& rainfile);
    // The check M.A.P. of a rainfile (< 1 none) after a module using it was
    // read, its M.A.P. changed or the rainfile was new to it: set to the
    // M.A.P. when it was unset (and the M.A.P. is not), or when it lies too
    // far from it.
    void offerCheckMap(int rainfile, float map);

    // A number typed into the editor that the module file holds in a field
    // written Fw.d (or cut to a whole number in Iw): true when the field
    // takes it and it lies within `limits` when given; otherwise the message
    // names the field and the range it takes (title "Input Error") and the
    // answer is false, so that nothing is stored that the file could not
    // hold or its reader would refuse.
    bool fitsModuleFile(std::string_view field, float value, editor::FileField format,
                        std::optional<editor::ValueRange> limits = std::nullopt);
    // A number typed into a field (or grid cell) of the editor; nothing,
    // after a message naming the field (title "Input Error"), when the field
    // holds something that is no number. A blank field reads as 0.
    std::optional<float> typedReal(kit::Dialog& d, kit::Ctl c, std::string_view field);
    std::optional<float> typedCellReal(kit::Dialog& d, kit::Ctl grid, int column, int row, std::string_view field);
    std::optional<int> typedInt(kit::Dialog& d, kit::Ctl c, std::string_view field);

    Services& svc_;
    NetworkModel& net_;

private:
    friend class Msg;
    int addRoute(bool inflow, int module, int route, std::string_view fileName);
    int delRoute(bool inflow, int module, int route);
    // Takes the route at `index` out of the places, the later ones moving up.
    void removeSlot(ModuleRecord& record, RouteSlots& slots, bool inflow, int index);
    int findSlot(const RouteSlots& slots, int route) const;
    // Edit_GS code 2 (or a page event) on the record at a position, noting
    // whether it set the record's changed flag.
    int takeOver(int position);
    void pageEvent(kit::Dialog& dialog, const kit::Event& event, int position);
    int printTo(int unit, const std::vector<int>& modules);
    void giveBack(int position);
    // The numbers 1..9999 held by records, ascending (GetMenuString, ShowAll).
    std::span<const int> sortedNumbers() const;
    // The record at a position 1..m (which must exist).
    ModuleRecord& held(int position) { return *store_.at(position); }
    const ModuleRecord& held(int position) const { return *store_.at(position); }

    const FamilyTraits& traits_;
    RecordStore<ModuleRecord> store_;
    kit::Dialog* editor_ = nullptr;
    bool edited_ = false;  // the open editor changed a record

protected:
    // Sets a record's number (as an assignment of the number does; the
    // finder and the number order follow it).
    void setNumber(ModuleRecord& record, int number) { record.number = number; }
};

// The pattern with the family's own record type.
template <class Record>
class TypedFamily : public ModuleFamily {
public:
    using ModuleFamily::ModuleFamily;

    Record* record(int position) { return static_cast<Record*>(recordAt(position)); }
    const Record* record(int position) const { return static_cast<const Record*>(recordAt(position)); }
    Record* recordFor(int module) { return static_cast<Record*>(recordOf(module)); }
    const Record* recordFor(int module) const { return static_cast<const Record*>(recordOf(module)); }

protected:
    std::unique_ptr<ModuleRecord> makeRecord() const override { return std::make_unique<Record>(); }

    // Edit_GS of a family with editor pages: code 0 blanks the pages, 1
    // shows the record at the position on them, 2 takes them over into it
    // (its answer the result, else 1). Nothing moves when the editor is not
    // open or the system is not ready, nor for codes 1 and 2 without a record
    // at the position; a kit fault is then told under `kitErrorLabel`. Any
    // other code goes to the frame's Edit_GS.
    template <class Family>
    int editPages(int position, int code, std::string_view kitErrorLabel, void (Family::*blank)(kit::Dialog&),
                  void (Family::*show)(kit::Dialog&, const Record&), int (Family::*take)(kit::Dialog&, Record&)) {
        if (code < 0 || code > 2) return ModuleFamily::Edit_GS(position, code);
        Family& family = static_cast<Family&>(*this);
        kit::Dialog* d = editorPages();
        int result = 1;
        if (d != nullptr) {
            Record* r = position >= 1 && position <= GetCount() ? record(position) : nullptr;
            if (code == 0) {
                (family.*blank)(*d);
            } else if (r != nullptr && code == 1) {
                (family.*show)(*d, *r);
            } else if (r != nullptr) {
                result = (family.*take)(*d, *r);
            }
        }
        takeKitError(kitErrorLabel);
        return result;
    }
};

}  // namespace qavo
