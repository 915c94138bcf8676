// A module family for the tests of the pattern: a record with up to five
// inflow and five outflow routes, a value beside each outflow route, a
// rainfile and one real; the texts of the reservoir family; an editor dialog
// of the tests' own (901 with one page 902).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/ids.h"
#include "kit/resources.h"
#include "modules/family.h"
#include "network/network.h"
#include "resources/ids/module_dialogs.h"
#include "resources/resources.h"
#include "services/services.h"

namespace qavo::moduletest {

// The tests' own editor dialog and its page, with the controls of the editor
// frame.
inline constexpr int kTestEditor = 901;
// The page is tied to the editor by number in two places: generalPage in testTraits and the [Tabs]
// text built in testResources. Both take it from this constant.
inline constexpr int kTestPage = 902;
inline constexpr int kTestName = 1150;    // the name field on the page
inline constexpr int kTestBrowse = 1019;  // a button of the page, left to the family

// A count says how many leading entries of its array are in use; entries from the count on carry
// no meaning. With inCount 2, in[0] and in[1] are the inflow routes. A count must stay within
// 0..5, because the route lists below are cut from the arrays without a check.
struct TestRecord : ModuleRecord {
    int inCount = 0;
    int outCount = 0;
    std::array<int, 5> in{};
    std::array<int, 5> out{};
    // outValue[i] belongs to out[i], so the two arrays must keep the same order. routeAppended and
    // routeRemoved see to that when the outflow list changes.
    std::array<float, 5> outValue{};  // kept beside each outflow route
    int rainfile = 0;
    float value = 0.0f;
};

// The members are filled by position, so a text put in or left out shifts the ones after it.
// Phrase::Num::Route and Phrase::Num::Module stand where a route or module number belongs in the
// sentence.
inline const RouteTexts kOutflowTexts{
    "Error adding outflow route.",
    "Add Reservoir OutFlow",
    "Undefined Reservoir Module.",
    "No more outflow routes can be added.",
    "The maximum number allowed is",
    {"Route could not be created."},
    {"Attempted redefinition of route", Phrase::Num::Route, "."},
    {"Route", Phrase::Num::Route, "is already defined as an inflow route."},
    "Error deleting outflow route.",
    "Delete Reservoir Outflow",
    {"Undefined Reservoir Module.", Phrase::Num::Module, "."},
    {"The Route", Phrase::Num::Route, "does not exist."},
    {"The Route", Phrase::Num::Route, "is not an outflow route from Reservoir Module", Phrase::Num::Module, "."},
    {"RT_SetNUP reported an error deleting outflow route", Phrase::Num::Route, "from Reservoir Module",
     Phrase::Num::Module, "."},
};

// Same member order as kOutflowTexts. The wording differs in more than the direction: the
// redefinition text, for one, has no closing full stop here.
inline const RouteTexts kInflowTexts{
    "Error adding inflow route.",
    "Add Reservoir InFlow",
    "Undefined Reservoir Module.",
    "No more inflow routes can be added.",
    "The maximum number allowed is",
    {"The Route", Phrase::Num::Route, "could not be created."},
    {"Attempted redefinition of route", Phrase::Num::Route},
    {"The Route", Phrase::Num::Route, "is already an outflow route of this module."},
    "Error deleting inflow route.",
    "Delete Reservoir Inflow",
    {"Undefined Reservoir Module.", Phrase::Num::Module, "."},
    {"The Route", Phrase::Num::Route, "does not exist."},
    {"The Route", Phrase::Num::Route, "is not an inflow route to Reservoir Module", Phrase::Num::Module, "."},
    {"RT_SetNDN reported an error deleting inflow route", Phrase::Num::Route, "to Reservoir Module",
     Phrase::Num::Module, "."},
};

// Built once, on the first call, and shared by every TestFamily after that, so a test cannot vary
// the traits for itself.
inline const FamilyTraits& testTraits() {
    static const FamilyTraits traits = [] {
        FamilyTraits t;
        t.code = ModuleCode::RV;
        t.readUnit = 50;
        t.writeUnit = 51;
        t.printAllUnit = 32;
        t.printOneUnit = 33;
        // Both limits equal the length of the route arrays in TestRecord; a higher limit here
        // would need longer arrays there, and a longer outValue.
        t.maxInflows = 5;
        t.maxOutflows = 5;
        t.routeMarks = true;
        t.arrayNameId = txt::kReservoirPointerArray;
        t.recordNameId = txt::kReservoirRecord;
        t.initFailedId = txt::kReservoirInitFailed;
        t.label = "Reservoir module:";
        t.outOfRangeLabel = "Reservoir module:";
        t.unnamed = txt::kReservoirUnnamed;
        t.readingStatus = txt::kReadingReservoir;
        t.existsLabel = txt::kReservoirModuleLabel;
        t.saveChanged = txt::kReservoirSaveChanged;
        t.saveUnchanged = txt::kReservoirSaveUnchanged;
        t.deleteRainfile = "The Associated Rainfile was not removed.";
        t.deleteTitle = "Delete Reservoir";
        t.deleteError = "Error Deleting Reservoir Module";
        t.inflowWord = "Inflow Route";
        t.outflowWord = "Outflow Route";
        t.notRemoved = "was NOT removed.";
        t.deleteAllText = "Not all Reservoirs were deleted successfully.";
        t.deleteAllTitle = "Delete All Reservoirs";
        t.listDialog = dlg::kReservoirList;
        t.listGrid = dlg::module_list::kReservoirGrid;
        t.listAttention = txt::kReservoirListAttention;
        t.listAllValid = txt::kReservoirAllValid;
        t.editorDialog = kTestEditor;
        t.editorTab = dlg::module_editor::kReservoirTab;
        t.generalPage = kTestPage;
        t.nameField = kTestName;
        t.editorEmpty = txt::kNoReservoirModules;
        t.editorEmptyTitle = txt::kEditReservoirModulesTitle;
        t.editorListName = txt::kReservoirModuleArray;
        t.printLabel = "The Reservoir Module File:";
        t.editGsCodeText = txt::kReservoirEditGsCode;
        t.editGsTitle = txt::kReservoirEditGsTitle;
        // Pointers, not copies: the texts have to outlive the traits, which holds because both are
        // constants at namespace level.
        t.inflowTexts = &kInflowTexts;
        t.outflowTexts = &kOutflowTexts;
        return t;
    }();
    return traits;
}

// The program's resources and the editor dialog of the tests.
inline const kit::Resources& testResources() {
    // The dialogs are added to a copy, made on the first call, so the program's own resources stay
    // without 901 and 902.
    static const kit::Resources all = [] {
        kit::Resources r = qavo::qavoResources();
        // Sets kind, number and text; whatever else a control has keeps its default.
        auto control = [](kit::ControlKind kind, int id, std::string text) {
            kit::Control c;
            c.kind = kind;
            c.id = id;
            c.text = std::move(text);
            return c;
        };
        kit::DialogResource editor;
        editor.id = kTestEditor;
        editor.caption = "Test Module Parameters";
        // Apart from the label, the controls carry the numbers of dlg::module_editor, the same
        // source from which the traits take editorTab.
        editor.controls = {
            control(kit::ControlKind::Label, 0, "Module Number"),
            control(kit::ControlKind::ComboBox, dlg::module_editor::kNumbers, ""),
            control(kit::ControlKind::PushButton, dlg::module_editor::kPrevious, "<<"),
            control(kit::ControlKind::PushButton, dlg::module_editor::kNext, ">>"),
            control(kit::ControlKind::Tab, dlg::module_editor::kReservoirTab, ""),
            control(kit::ControlKind::DefaultButton, dlg::module_editor::kOk, "OK"),
            control(kit::ControlKind::PushButton, dlg::module_editor::kApply, "Apply"),
            control(kit::ControlKind::PushButton, dlg::module_editor::kCheck, "Check"),
            control(kit::ControlKind::PushButton, dlg::module_editor::kCancel, "Cancel"),
        };
        const std::string page = std::to_string(kTestPage);
        // The [Tabs] section gets two lines: the tab control's number followed by " 1 902", then
        // "902 General". The other sections are present but empty, and each line ends in a
        // carriage return and line feed.
        editor.extra = "[Checks]\r\n[Menus]\r\n[Tabs]\r\n" + std::to_string(dlg::module_editor::kReservoirTab) + " 1 " +
                       page + "\r\n" + page +
                       " General\r\n[Ranges]\r\n[Trackbars]\r\n[Grids]\r\n[Colours]\r\n[Lengths]\r\n";
        kit::DialogResource pageDialog;
        pageDialog.id = kTestPage;
        pageDialog.caption = "General";
        pageDialog.controls = {
            control(kit::ControlKind::TextField, kTestName, ""),
            control(kit::ControlKind::PushButton, kTestBrowse, "..."),
        };
        pageDialog.extra = qavo::resources::emptyExtraData();
        // Stored under the same numbers that the dialogs carry as their id; an entry already there
        // under 901 or 902 would be replaced.
        r.dialogs[kTestEditor] = editor;
        r.dialogs[kTestPage] = pageDialog;
        return r;
    }();
    return all;
}

// A family whose overrides both do the work on a TestRecord and leave a trace of the call. Tests
// set the public switches beforehand to force a failure or a change, and read the vectors
// afterwards; nothing in this class clears them, so entries add up over the life of the object.
class TestFamily : public TypedFamily<TestRecord> {
public:
    TestFamily(Services& svc, NetworkModel& net) : TypedFamily<TestRecord>(svc, net, testTraits()) {}

    // What the tests look at.
    std::vector<std::pair<int, int>> editCalls;  // (position, code) of Edit_GS
    std::vector<std::string> checks;             // "Check k Y" / "Check k -"
    std::vector<std::string> pageEvents;         // editor events the frame left to the family
    int editGsResult = 1;                        // the answer of Edit_GS code 2
    bool editGsChanges = false;                  // Edit_GS code 2 changes the record
    bool pageEventChanges = false;               // a page event changes the record at once
    // Holds a module number, not a flag or a count: with 3, PrintM answers 0 for module 3 and 1
    // for the others that have a file to print to.
    int printFails = 0;                          // PrintM of this module fails
    // Counts down: with 2, the next two INIT calls that find a record answer 0 and the third
    // answers 1.
    int initFails = 0;                           // INIT answers 0 for the records made while > 0

    int INIT(int position) override {
        TestRecord* r = record(position);
        if (r == nullptr) return 0;
        *r = TestRecord{};
        // Must follow the assignment above, which resets the inherited fields too and would wipe
        // the number.
        setNumber(*r, -1);
        // Tested after the record has been blanked, so a forced failure still leaves an empty
        // record numbered -1. A position without a record has returned earlier and uses up no
        // failure.
        if (initFails > 0) {
            --initFails;
            return 0;
        }
        return 1;
    }

    // A file of two lines: number and name; the value (refused below 0, an
    // error of the data above 100).
    int Read(int module, std::string_view fileName, std::optional<int> createOnly = std::nullopt) {
        // The lambda deals with the value alone and runs inside ReadFrame, which hands it the
        // record and the open input. A value of -1 is refused; 150 stays in the record, with a
        // message and valid set to 0; 0 and 100 both pass.
        return ReadFrame(module, fileName, createOnly, [this](ModuleRecord& rec, ModuleFileReader& in) {
            auto& r = static_cast<TestRecord&>(rec);
            if (!in.read(r.value)) return;
            if (r.value < 0.0f) {
                in.refuse();
                return;
            }
            if (r.value > 100.0f) {
                // The heading is given the position that Find returns, not the module number.
                msg().heading(Find(r.number)).str("The value is too large.").show(txt::kModuleInputFileError);
                r.valid = 0;
            }
        });
    }

    int Write(int module) override {
        const int position = Find(module);
        TestRecord* r = record(position);
        if (r == nullptr) return 0;
        ModuleFileWriter w;
        w.digits(r->number).blanks(1).quoted(r->name.view()).endLine();
        // One decimal is kept, so a value of 12.34 goes out as 12.3 and comes back from Read as
        // 12.3.
        w.F(r->value, 6, 1, "value").endLine();
        return WriteModuleFile(position, w);
    }

    int Check(int module, std::optional<std::string_view> report) override {
        // Logged before the record is looked up, so a check of a module that does not exist leaves
        // an entry as well.
        checks.push_back("Check " + std::to_string(module) + " " + std::string(report ? *report : "-"));
        TestRecord* r = recordFor(module);
        if (r == nullptr) return 0;
        // Sets the flag both ways: a record that Read marked invalid becomes valid again once its
        // value is back within 0..100, bounds included.
        r->valid = r->value >= 0.0f && r->value <= 100.0f ? 1 : 0;
        return r->valid;
    }

    int PrintM(int module, int unit) override {
        UnitFile* f = svc_.units.file(unit);
        if (f == nullptr) return 0;
        // Written before the answer is decided, so the line of a module set to fail is in the
        // output too. The module is not looked up: a number without a record prints as well.
        f->writeLine("Module " + std::to_string(module));
        return module == printFails ? 0 : 1;
    }

    int Edit_GS(int position, int code) override {
        editCalls.emplace_back(position, code);
        // Codes other than 0, 1 and 2 go to the pattern's own Edit_GS, after being logged like the
        // rest.
        if (code < 0 || code > 2) return ModuleFamily::Edit_GS(position, code);
        // Independent of editGsResult: with that at 0 the record is still marked changed, which
        // gives a refused edit that has altered something.
        if (code == 2 && editGsChanges && record(position) != nullptr) record(position)->changed = 1;
        return code == 2 ? editGsResult : 1;
    }

    // Exposed for the tests.
    using ModuleFamily::setNumber;
    using ModuleFamily::standardFileName;
    using ModuleFamily::fitsModuleFile;

protected:
    std::vector<int> inflowRoutes(const ModuleRecord& rec) const override {
        const auto& r = static_cast<const TestRecord&>(rec);
        // Copies the used part of the array; with a count of 0 the list is empty.
        return std::vector<int>(r.in.begin(), r.in.begin() + r.inCount);
    }
    std::vector<int> outflowRoutes(const ModuleRecord& rec) const override {
        const auto& r = static_cast<const TestRecord&>(rec);
        return std::vector<int>(r.out.begin(), r.out.begin() + r.outCount);
    }
    RouteSlots inflowSlots(ModuleRecord& rec) override {
        auto& r = static_cast<TestRecord&>(rec);
        // The address of the count lets the caller change it in the record itself, together with
        // the array.
        return {r.in, &r.inCount};
    }
    RouteSlots outflowSlots(ModuleRecord& rec) override {
        auto& r = static_cast<TestRecord&>(rec);
        return {r.out, &r.outCount};
    }
    void routeAppended(ModuleRecord& rec, bool inflow, int index) override {
        // A value other than the default 0 shows that the hook ran for this slot; index counts
        // from 0.
        if (!inflow) static_cast<TestRecord&>(rec).outValue[static_cast<std::size_t>(index)] = 0.5f;
    }
    void routeRemoved(ModuleRecord& rec, bool inflow, int index) override {
        if (inflow) return;
        auto& r = static_cast<TestRecord&>(rec);
        // Closes the gap as the route list does: with 0.5, 1, 2, 0, 0 and index 1 the result is
        // 0.5, 2, 0, 0, 0. The bound keeps i + 1 inside the array, so index 4 moves nothing.
        for (int i = index; i + 1 < 5; ++i)
            r.outValue[static_cast<std::size_t>(i)] = r.outValue[static_cast<std::size_t>(i + 1)];
        // After the shift the last slot still holds its old value, which would be left behind
        // twice if all five were in use.
        r.outValue[4] = 0.0f;
    }
    int rainfileOf(const ModuleRecord& rec) const override { return static_cast<const TestRecord&>(rec).rainfile; }

    void editorEvent(kit::Dialog&, const kit::Event& e, int position) override {
        pageEvents.push_back("event " + std::to_string(static_cast<int>(e.type)) + " " + std::to_string(e.value1) +
                             " page " + std::to_string(e.value2) + " at " + std::to_string(position));
        // The event is logged for any position, but the mark needs a record there.
        if (pageEventChanges && record(position) != nullptr) record(position)->changed = 1;
    }
};

}  // namespace qavo::moduletest
