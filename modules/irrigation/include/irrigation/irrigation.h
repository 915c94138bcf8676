// The irrigation family (RR_): the Irrigation Module Records behind the
// Irrigation Module Pointer Array, their module files, the abstraction and
// return flow routes, the monthly model with the return flow adjustment, the
// check and the print-out.
//
// An irrigation module abstracts water from one route (its abstraction
// route: the module is that route's downstream end) to irrigate an area that
// may change from year to year, and returns a fixed percentage of what it
// received into a second route (its return flow route: the module is that
// route's upstream end). Each month it places its abstraction as a demand on
// the abstraction route, which the channel reach or reservoir upstream then
// serves; a supplier that cannot meet it in full scales the month's return
// flow through RR_AdjustReturnFlow. The shared operations of the module
// family pattern (modules/family.h) are offered under the RR_ prefix.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "irrigation/record.h"
#include "modules/family.h"
#include "network/rainfiles.h"
#include "network/routes.h"

namespace qavo {

class Irrigation : public TypedFamily<IrrigationRecord> {
public:
    Irrigation(Services& svc, NetworkModel& net);

    static const FamilyTraits& Traits();

    // ------------------------------------------------------------ records (pattern)
    int RR_INIT(int position);
    int RR_New() { return New(); }
    int RR_Find(int module) const { return Find(module); }
    int RR_GetCount() const { return GetCount(); }
    int RR_NextNumber() const { return NextNumber(); }
    void RR_GetName(int module, FixedText& name) const { GetName(module, name); }
    FixedText RR_GetName(int module) const { return GetName(module); }
    void RR_GetMenuString(FixedText& text, int k) const { GetMenuString(text, k); }
    FixedText RR_GetMenuString(int k) const { return GetMenuString(k); }
    int RR_MsgModule(int position) { return MsgModule(position); }

    // ------------------------------------------------------------ module file (read.cpp, write.cpp)
    // 1 when a record was made (also when its data had errors), 0 otherwise.
    // A blank name reads the standard Module File Name; a read flag below 1
    // makes an empty module (blank file name) for the editor.
    int RR_Read(int module, std::string_view fileName, std::optional<int> readFlag = std::nullopt);
    // 1 when the file was written; 0 when the module does not exist or the
    // output file was refused. The changed flag is left as it is.
    int RR_Write(int module);
    // The result of RR_Write, 1 when the user declined, 0 when nothing was done.
    int RR_Save(int module, int ask);
    int RR_IsChanged(int module) { return IsChanged(module); }
    int RR_CanDelete(int module) { return CanDelete(module); }

    // ------------------------------------------------------------ routes and deletion (routes.cpp)
    // The abstraction route (the module is its downstream end).
    int RR_AddInflow(int module, int route, std::string_view fileName);
    int RR_DelInflow(int module, int route);
    // The return flow route (the module is its upstream end).
    int RR_AddOutflow(int module, int route, std::string_view fileName);
    int RR_DelOutflow(int module, int route);
    int RR_Delete(int module) { return Delete(module); }
    int RR_DeleteAll() { return DeleteAll(); }

    // ------------------------------------------------------------ model (model.cpp)
    // Derives the potential evaporation of every record (spare records included).
    int RR_Reset();
    // One month (time period) of one module; 0 when the run must stop.
    int RR_Calculate(int module, int period);
    // Scales the return flow of the period by the factor 0..1 with which the
    // supplier met the abstraction; 1 done, 0 on an error.
    int RR_AdjustReturnFlow(int module, float factor, int period);

    // A module looked up for the months of a run: its record and its routes
    // and rainfile, each looked up once. Valid while the network does not
    // change (within one run).
    struct Field {
        IrrigationRecord* record = nullptr;
        RouteSeries abstraction;
        RouteSeries returnFlow;
        Rainfiles::Series rain;
    };
    // The module with that number, looked up; nothing when there is none.
    std::optional<Field> field(int module);
    // One month of a module looked up, as RR_Calculate computes it.
    int calculate(Field& field, int period);

    // ------------------------------------------------------------ check and print-out (check.cpp, print.cpp)
    int RR_Check(int module, std::optional<std::string_view> report = std::nullopt);
    int RR_CheckAll(std::optional<std::string_view> report = std::nullopt) { return CheckAll(report); }
    int RR_PrintM(int module, int unit);
    int RR_PrintAll() { return PrintAll(); }
    int RR_Print(int module) { return Print(module); }

    // ------------------------------------------------------------ list and editor (editor.cpp)
    int RR_ShowAll() { return ShowAll(); }
    // 1 when the editor changed a module, else 0.
    int RR_Edit(std::optional<int> module = std::nullopt) { return Edit(module); }
    // Code 0 clears the editor's pages, 1 fills them from the record at the
    // position, 2 takes them into it; 0 when a value was refused (a number
    // the module file cannot hold, a rainfile that cannot be read).
    int RR_Edit_GS(int position, int code);

    // ------------------------------------------------------------ the pattern's hooks
    int INIT(int position) override { return RR_INIT(position); }
    int Write(int module) override { return RR_Write(module); }
    int Check(int module, std::optional<std::string_view> report) override { return RR_Check(module, report); }
    int PrintM(int module, int unit) override { return RR_PrintM(module, unit); }
    int Edit_GS(int position, int code) override { return RR_Edit_GS(position, code); }

protected:
    std::vector<int> inflowRoutes(const ModuleRecord& record) const override;
    std::vector<int> outflowRoutes(const ModuleRecord& record) const override;
    int rainfileOf(const ModuleRecord& record) const override;
    void editorEvent(kit::Dialog& dialog, const kit::Event& event, int position) override;

private:
    // The editor's pages (editor.cpp). The year/area table's Add and Delete
    // act on the record at once and mark it changed.
    void blankPages(kit::Dialog& d);
    void showPages(kit::Dialog& d, const IrrigationRecord& r);
    int takePages(kit::Dialog& d, IrrigationRecord& r);
    void showPairs(kit::Dialog& d, const IrrigationRecord& r);
    void showPair(kit::Dialog& d, const IrrigationRecord& r);
    void addPair(kit::Dialog& d, IrrigationRecord& r);
    void deletePair(kit::Dialog& d, IrrigationRecord& r);

    void readBody(IrrigationRecord& r, ModuleFileReader& in);
    void readRainfile(IrrigationRecord& r, FixedText& name);
    // The abstraction route (inflow) or return flow route as read: attached
    // to the module, or 0 after a refusal.
    int takeRoute(IrrigationRecord& r, int route, bool abstraction);
    void percentageOutOfRange(IrrigationRecord& r, bool below);
    // RR_DelInflow (the abstraction route) and RR_DelOutflow.
    int detachRoute(bool abstraction, int module, int route);

    int pairSelected_ = 0;  // the pair of the year/area table selected in the editor, 1..count, 0 none
};

}  // namespace qavo
