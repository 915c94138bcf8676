// The reservoir family (RV_): the Reservoir Module Records behind the
// Reservoir Module Pointer Array, their module files, inflow and outflow
// routes, the monthly reservoir model with its supply failures, the storages
// with their files and summary lines, the check, the reset and the
// print-out.
//
// A reservoir module stores the water of up to five inflow routes, loses or
// gains water on its surface by evaporation and rainfall, supplies up to
// five outflow routes and spills what it cannot hold into its spillage
// route. Its full supply capacity and area change over the years along a
// year/area/capacity curve; before the first year of the curve the
// reservoir does not exist yet (capacity and area 0). The shared operations
// of the module family pattern (modules/family.h) are offered under the RV_
// prefix.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "modules/family.h"
#include "network/rainfiles.h"
#include "network/routes.h"
#include "reservoir/kernel.h"
#include "reservoir/record.h"

namespace qavo {

class Reservoir : public TypedFamily<ReservoirRecord> {
public:
    Reservoir(Services& svc, NetworkModel& net);

    static const FamilyTraits& Traits();

    // The value of a storage or draft query that has no value.
    static constexpr float kNoValue = -999.99f;

    // The irrigation family's return-flow adjustment (RR_AdjustReturnFlow:
    // irrigation module number, factor 0..1, time period -> 1 done, 0 error),
    // which the reservoir calls for every outflow route that feeds an
    // irrigation module when it could not meet its calculated demands in
    // full. The application wires it to the irrigation family.
    using ReturnFlowAdjuster = std::function<int(int module, float factor, int period)>;
    void attachIrrigation(ReturnFlowAdjuster adjust) { adjustReturnFlow_ = std::move(adjust); }

    // ------------------------------------------------------------ records (pattern)
    int RV_INIT(int position);
    int RV_New() { return New(); }
    int RV_Find(int module) const { return Find(module); }
    int RV_GetCount() const { return GetCount(); }
    int RV_NextNumber() const { return NextNumber(); }
    void RV_GetName(int module, FixedText& name) const { GetName(module, name); }
    FixedText RV_GetName(int module) const { return GetName(module); }
    void RV_GetMenuString(FixedText& text, int k) const { GetMenuString(text, k); }
    FixedText RV_GetMenuString(int k) const { return GetMenuString(k); }
    int RV_MsgModule(int position) { return MsgModule(position); }
    // 1 when the module exists.
    int RV_Exists(int module) const { return Find(module) > 0 && module != -1 ? 1 : 0; }

    // ------------------------------------------------------------ module file (read.cpp, write.cpp)
    // 1 when a record was made (also when its data had errors), 0 otherwise.
    // A blank name reads the standard Module File Name; a create-only value
    // below 1 makes an empty module (blank file name) for the editor.
    int RV_Read(int module, std::string_view fileName, std::optional<int> createOnly = std::nullopt);
    // 1 when the file was written; 0 when the module does not exist, the
    // output file was refused, or a route's node-changed mark failed to clear.
    int RV_Write(int module);
    // The result of RV_Write, 1 when the user declined, 0 when nothing was done.
    int RV_Save(int module, int ask) { return Save(module, ask); }
    int RV_IsChanged(int module) { return IsChanged(module); }
    int RV_CanDelete(int module) { return CanDelete(module); }

    // ------------------------------------------------------------ routes and deletion
    int RV_AddInflow(int module, int route, std::string_view fileName) { return AddInflow(module, route, fileName); }
    int RV_DelInflow(int module, int route) { return DelInflow(module, route); }
    int RV_AddOutflow(int module, int route, std::string_view fileName) { return AddOutflow(module, route, fileName); }
    int RV_DelOutflow(int module, int route) { return DelOutflow(module, route); }
    int RV_Delete(int module) { return Delete(module); }
    int RV_DeleteAll() { return DeleteAll(); }

    // ------------------------------------------------------------ model (model.cpp)
    // One month of one module; 0 when the run must stop.
    int RV_Calculate(int module, int period);

    // A module looked up for the months of a run: its record, its position
    // and its routes and rainfile, each looked up once. Valid while the
    // network does not change (within one run).
    struct Dam {
        ReservoirRecord* record = nullptr;
        int position = 0;
        std::size_t inCount = 0;
        std::size_t outCount = 0;
        std::array<RouteSeries, ReservoirRecord::kMaxRoutes> inflows{};
        std::array<RouteSeries, ReservoirRecord::kMaxRoutes> outflows{};
        RouteSeries spill;
        Rainfiles::Series rain;
        // The irrigation module each outflow route feeds (0 none), found
        // when a shortage first needs it (-1 until then).
        std::array<int, ReservoirRecord::kMaxRoutes> fed{-1, -1, -1, -1, -1};
    };
    // The module with that number, looked up; nothing when there is none.
    std::optional<Dam> dam(int module);
    // One month of a module looked up, as RV_Calculate computes it.
    int calculate(Dam& dam, int period);

    // ------------------------------------------------------------ storages and failures (storages.cpp)
    // The storage at the end of period p; -999.99 after a message when the
    // module does not exist or p lies outside 1..1800.
    float RV_GetValue(int module, int period);
    // The outflows of period p (the spillage route counting its demand);
    // -999.99 after a message as for RV_GetValue.
    float RV_GetDraft(int module, int period);
    // The largest full supply capacity over the simulation years; 0.0 after
    // a message when the module does not exist.
    float RV_GetMaxCap(int module);
    // The year of the first curve point with a capacity above 1.0E-5; 0 when
    // there is none, or after a message when the module does not exist.
    int RV_GetYearBuilt(int module);
    // The reservoir line of the Summary File for the year ending in period p;
    // 0 when the unit is below 1, else 1.
    int RV_WriteSE(int unit, int module, int period);
    // The Supply Failure Summary into the Simulation Error Report; 0 when
    // the report is not open.
    int RV_WriteSErr();
    // The Save Reservoir Storages dialog (161); 0.
    int RV_SaveStorages();
    // The reservoir storages file of a module; 0.
    int RV_WriteStor(int module, std::string_view fileName);

    // ------------------------------------------------------------ check, reset and print-out (check.cpp, print.cpp)
    int RV_Check(int module, std::optional<std::string_view> report = std::nullopt);
    int RV_CheckAll(std::optional<std::string_view> report = std::nullopt) { return CheckAll(report); }
    // Prepares every reservoir module for a run and settles its starting
    // storage; 1.
    int RV_Reset();
    int RV_PrintM(int module, int unit);
    int RV_PrintAll() { return PrintAll(); }
    int RV_Print(int module) { return Print(module); }

    // ------------------------------------------------------------ list and editor
    int RV_ShowAll() { return ShowAll(); }
    // 1 when the editor changed a module, else 0.
    int RV_Edit(std::optional<int> module = std::nullopt) { return Edit(module); }
    // Code 0 clears the editor's pages, 1 fills them from the record at the
    // position, 2 takes them into it; 0 when a value was refused (a number
    // the module file cannot hold, a rainfile that cannot be read).
    int RV_Edit_GS(int position, int code);

    // ------------------------------------------------------------ record changes of the editor's pages
    // These act on the record at once, as the editor's page events do, and
    // mark the module changed when they change it.
    // The exponent of the area-storage relation.
    void setPower(int module, float power);
    // Adds a point to the year/area/capacity curve, or replaces the point of
    // that year; false (nothing changed) when the curve is full.
    bool setCurvePoint(int module, int year, float area, float capacity);
    // Removes the curve point at index 0..count-1.
    bool removeCurvePoint(int module, int index);
    // Sets or clears the default initial storage flag.
    void setDefaultStorage(int module, bool on);

    // ------------------------------------------------------------ the pattern's hooks
    int INIT(int position) override { return RV_INIT(position); }
    int Write(int module) override { return RV_Write(module); }
    int Check(int module, std::optional<std::string_view> report) override { return RV_Check(module, report); }
    int PrintM(int module, int unit) override { return RV_PrintM(module, unit); }
    int Edit_GS(int position, int code) override { return RV_Edit_GS(position, code); }

protected:
    std::vector<int> inflowRoutes(const ModuleRecord& record) const override;
    std::vector<int> outflowRoutes(const ModuleRecord& record) const override;
    RouteSlots inflowSlots(ModuleRecord& record) override;
    RouteSlots outflowSlots(ModuleRecord& record) override;
    void routeAppended(ModuleRecord& record, bool inflow, int index) override;
    void routeRemoved(ModuleRecord& record, bool inflow, int index) override;
    int rainfileOf(const ModuleRecord& record) const override;
    void editorEvent(kit::Dialog& dialog, const kit::Event& event, int position) override;

private:
    // The editor's pages (editor.cpp). The curve's Add and Delete and the
    // default-storage box act on the record at once and mark it changed.
    void blankPages(kit::Dialog& d);
    void showPages(kit::Dialog& d, const ReservoirRecord& r);
    int takePages(kit::Dialog& d, ReservoirRecord& r);
    // The outflow routes that are no irrigation abstraction routes: the
    // choices of the spillage route, and the combo box that offers them.
    std::vector<int> spillageChoices(const ReservoirRecord& r);
    void showSpillage(kit::Dialog& d, const ReservoirRecord& r, const std::vector<int>& choices);
    void showStarting(kit::Dialog& d, const ReservoirRecord& r);
    void showCurve(kit::Dialog& d, const ReservoirRecord& r);
    void showPoint(kit::Dialog& d, const ReservoirRecord& r);
    void addPoint(kit::Dialog& d, ReservoirRecord& r);
    void deletePoint(kit::Dialog& d, ReservoirRecord& r);

    // The full supply capacity and area of a year: 0 before the first year
    // of the curve (the reservoir does not exist yet) and without a curve,
    // else interpolated linearly.
    float capacityAt(const ReservoirRecord& r, int year);
    float areaAt(const ReservoirRecord& r, int year);

    void readBody(ReservoirRecord& r, ModuleFileReader& in);
    void readRainfile(ReservoirRecord& r, FixedText& name);
    bool readRoutes(ReservoirRecord& r, ModuleFileReader& in, bool inflow);
    bool takeRoute(ReservoirRecord& r, bool inflow, int route, FixedText& name);
    void askRestriction(ReservoirRecord& r, int route, float factor);
    void resetModule(ReservoirRecord& r);
    // The run state of RV_Reset's first pass, for one record.
    void clearRunState(ReservoirRecord& r);
    // The reset after a module file was read into the record: RV_Reset, or
    // only this record while a network file's modules are being read.
    void resetRead(ReservoirRecord& r);
    float curveValue(const ReservoirRecord& r, const std::array<YearValue, ReservoirRecord::kMaxPoints>& table,
                     int year);
    // The outflows of a month, in the order of the record's outflow routes.
    struct Outflows {
        std::array<reservoir::Outflow, ReservoirRecord::kMaxRoutes> routes{};
        std::size_t count = 0;
        std::span<const reservoir::Outflow> demands() const { return {routes.data(), count}; }
    };
    // The steps of a month (model.cpp): the inflow and the demands, each
    // false (after its message) when the month cannot be computed; the
    // report of a shortage; the flows of the outflow routes and the
    // return-flow adjustments, each false when a route or an adjustment
    // failed.
    bool gatherInflow(const Dam& dam, int p, float& inflow);
    bool gatherDemands(const Dam& dam, int p, std::size_t m, Outflows& outflows);
    // The message of an inflow or outflow route that stops the run: missing,
    // or (inflow) not computed yet; (outflow) neither given nor computed yet.
    [[gnu::cold]] [[gnu::noinline]] void inflowRefused(const Dam& dam, const RouteSeries& route);
    [[gnu::cold]] [[gnu::noinline]] void outflowRefused(const Dam& dam, const RouteSeries& route);
    void reportShortage(const ReservoirRecord& r, int p, const reservoir::Shortage& shortage);
    bool supplyOutflows(const Dam& dam, int p, const Outflows& outflows, const reservoir::Month& month);
    bool adjustReturnFlows(Dam& dam, int p, const Outflows& outflows, float factor);
    // The query message of RV_GetValue and RV_GetDraft.
    void queryError(int functionId, int errorId, int module, int period, bool exists);

    ReturnFlowAdjuster adjustReturnFlow_;
    int curveRow_ = 0;  // the row of the curve grid current in the editor, 1..count, 0 none
};

}  // namespace qavo
