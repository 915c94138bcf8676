// The runoff family (RU_): the Runoff Module Records behind the Runoff
// Module Pointer Array, their module files, outflow routes, model, check,
// print-out and calibration parameters.
//
// A runoff module has up to ten outflow routes and no inflow routes; its
// outflow routes carry no defined flows. The shared operations of the module
// family pattern (modules/family.h) are offered under the RU_ prefix.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "modules/family.h"
#include "network/rainfiles.h"
#include "network/routes.h"
#include "runoff/kernel.h"
#include "runoff/record.h"

namespace qavo {

class Runoff : public TypedFamily<RunoffRecord> {
public:
    Runoff(Services& svc, NetworkModel& net);

    static const FamilyTraits& Traits();

    // ------------------------------------------------------------ records (pattern)
    int RU_INIT(int position);
    int RU_New() { return New(); }
    int RU_Find(int module) const { return Find(module); }
    int RU_GetCount() const { return GetCount(); }
    int RU_NextNumber() const { return NextNumber(); }
    void RU_GetName(int module, FixedText& name) const { GetName(module, name); }
    FixedText RU_GetName(int module) const { return GetName(module); }
    void RU_GetMenuString(FixedText& text, int k) const { GetMenuString(text, k); }
    FixedText RU_GetMenuString(int k) const { return GetMenuString(k); }
    int RU_MsgModule(int position) { return MsgModule(position); }

    // ------------------------------------------------------------ module file
    // 1 when a record was made (also when its data had errors), 0 otherwise.
    // A new-module flag below 1 makes an empty module for the editor.
    int RU_Read(int module, std::string_view fileName, std::optional<int> newModule = std::nullopt);
    // 1 when the file was written.
    int RU_Write(int module);
    // The result of RU_Write, 1 when the user declined, 0 when nothing was done.
    int RU_Save(int module, int ask) { return Save(module, ask); }
    int RU_IsChanged(int module) { return IsChanged(module); }
    int RU_CanDelete(int module) { return CanDelete(module); }

    // ------------------------------------------------------------ outflow routes and deletion
    int RU_AddOutflow(int module, int route, std::string_view fileName);
    int RU_DelOutflow(int module, int route);
    int RU_Delete(int module) { return Delete(module); }
    int RU_DeleteAll() { return DeleteAll(); }

    // ------------------------------------------------------------ model (model.cpp, on runoff/kernel.h)
    int RU_Reset();
    // The whole simulation period of the module into its outflow routes; 1
    // also when negative runoffs were found (told in a box), 0 when no
    // runoff module has the number.
    int RU_Calculate(int module);
    // The same, telling the percentage of the periods done (a whole number,
    // each value once, 100 at the last period); an empty function tells
    // nothing.
    int RU_Calculate(int module, const std::function<void(int percent)>& progress);
    // The same, driving the runoff bar (field 1094) of the run's progress
    // dialog 129; nullptr shows nothing.
    int RU_Calculate(int module, kit::Dialog* progress);

    // RU_Calculate in three steps, so that many modules can be computed at
    // once: what it reads gathered (prepareApart, on the program's thread),
    // the whole period computed into the module's own outflow routes
    // (computeApart, on any thread, beside other modules: it touches
    // nothing else), and what it tells and keeps afterwards (finishApart, on
    // the program's thread, in module order). A module whose computation
    // would tell something (an interpolation error, a missing rain value),
    // or that sends water into a route it is not the upstream end of, is
    // left to the plain RU_Calculate, which finishApart then runs.
    struct Apart {
        int module = 0;
        RunoffRecord* record = nullptr;
        int startYear = 0;
        int periods = 0;
        Rainfiles::Series rain;
        std::vector<RouteSeries> routes;  // the outflow routes, in order
        int routeCount = 0;
        bool plain = false;     // to be computed the plain way
        bool computed = false;  // computeApart wrote the routes
        runoff::SoilState state;
        int negatives = 0;
    };
    // Nothing when no runoff module has the number.
    std::optional<Apart> prepareApart(int module);
    // True when the routes were written; false (nothing changed) when the
    // module must be computed the plain way.
    bool computeApart(Apart& apart) const;
    // RU_Calculate's result.
    int finishApart(Apart& apart, const std::function<void(int percent)>& progress);

    // ------------------------------------------------------------ check and print-out (check*.cpp, print*.cpp)
    // RU_CheckAll and RU_PrintAll may use the pattern's CheckAll and PrintAll
    // frames; RU_Print is the pattern's Print.
    int RU_Check(int module, std::optional<std::string_view> report = std::nullopt);
    int RU_CheckAll(std::optional<std::string_view> report = std::nullopt);
    int RU_PrintAll();
    int RU_Print(int module) { return Print(module); }
    int RU_PrintM(int module, int unit);

    // ------------------------------------------------------------ calibration parameters (params*.cpp)
    int RU_WriteParams(int unit);

    // ------------------------------------------------------------ list and editor (editor.cpp)
    int RU_ShowAll() { return ShowAll(); }
    // The editor (dialog 143) on the module given, or with none chosen. The
    // page letter "C" opens the Calibration page with the focus on POW, "G"
    // the General page with the focus on the name, "O" the Outflow page; an
    // editor opened on a module without a letter gives the name the focus.
    // 1 when the editor changed a module, else 0.
    int RU_Edit(std::optional<int> module = std::nullopt, std::optional<char> page = std::nullopt) {
        return Edit(module, page);
    }
    // Code 0 blanks the pages, 1 fills them from the record at the position,
    // 2 takes them into it; 0 when code 2 refused a value (or the system-ok
    // flag is clear), else 1.
    int RU_Edit_GS(int position, int code);

    // ------------------------------------------------------------ the pattern's hooks
    int INIT(int position) override { return RU_INIT(position); }
    int Write(int module) override { return RU_Write(module); }
    int Check(int module, std::optional<std::string_view> report) override { return RU_Check(module, report); }
    int PrintM(int module, int unit) override { return RU_PrintM(module, unit); }
    int Edit_GS(int position, int code) override { return RU_Edit_GS(position, code); }

protected:
    void editorFirstPass(kit::Dialog& dialog, int position, std::optional<char> page) override;
    void editorEvent(kit::Dialog& dialog, const kit::Event& event, int position) override;
    std::vector<int> outflowRoutes(const ModuleRecord& record) const override;
    // For the pattern's deletion of a route (RU_DelOutflow).
    RouteSlots outflowSlots(ModuleRecord& record) override;
    void routeRemoved(ModuleRecord& record, bool inflow, int index) override;
    int rainfileOf(const ModuleRecord& record) const override;

private:
    // The box telling of negative runoffs.
    void negativeRunoffs(int count);
    void readBody(RunoffRecord& r, ModuleFileReader& in);
    void readRainfile(RunoffRecord& r, FixedText& rainfileName);
    void readTable(RunoffRecord& r, ModuleFileReader& in, RunoffYearTable& table, const FamilyText& tooMany);
    void takeRoutes(RunoffRecord& r);
    void tooMany(RunoffRecord& r, const FamilyText& what);

    // The editor's pages.
    void blankPages(kit::Dialog& d);
    void showPages(kit::Dialog& d, RunoffRecord& r);
    int takePages(kit::Dialog& d, RunoffRecord& r);
    void showTable(kit::Dialog& d, bool paved, const RunoffYearTable& table);
    void addPair(kit::Dialog& d, RunoffRecord& r, bool paved);
    void deletePair(kit::Dialog& d, RunoffRecord& r, bool paved);
    void pairClicked(kit::Dialog& d, RunoffRecord& r, bool paved);
    bool takeTable(const RunoffRecord& r, bool paved, RunoffYearTable& into);
    // The row of each year table whose pair the fields show (0 none).
    int pairShown_[2] = {0, 0};
};

}  // namespace qavo
