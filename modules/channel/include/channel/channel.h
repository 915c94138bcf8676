// The channel reach family (CR_): the Channel Module Records behind the
// Channel Module Pointer Array, their module files, inflow and outflow
// routes, the monthly reach model with its supply failures, the check and
// the print-out.
//
// A channel reach module takes the flows of up to five inflow routes, serves
// the demands of up to five outflow routes, loses water to its bed, may
// exchange water with a wetland beside the channel, and passes what is left
// into its primary outflow route. The shared operations of the module family
// pattern (modules/family.h) are offered under the CR_ prefix.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "channel/kernel.h"
#include "channel/record.h"
#include "modules/family.h"
#include "network/rainfiles.h"
#include "network/routes.h"

namespace qavo {

class Channel : public TypedFamily<ChannelRecord> {
public:
    Channel(Services& svc, NetworkModel& net);

    static const FamilyTraits& Traits();

    // The irrigation family's return-flow adjustment (RR_AdjustReturnFlow:
    // irrigation module number, factor 0..1, time period -> 1 done, 0 error),
    // which the reach calls for every outflow route that feeds an irrigation
    // module when it could not meet its demands in full. The application
    // wires it to the irrigation family.
    using ReturnFlowAdjuster = std::function<int(int module, float factor, int period)>;
    void attachIrrigation(ReturnFlowAdjuster adjust) { adjustReturnFlow_ = std::move(adjust); }

    // ------------------------------------------------------------ records (pattern)
    int CR_INIT(int position);
    int CR_New() { return New(); }
    int CR_Find(int module) const { return Find(module); }
    int CR_GetCount() const { return GetCount(); }
    int CR_NextNumber() const { return NextNumber(); }
    void CR_GetName(int module, FixedText& name) const { GetName(module, name); }
    FixedText CR_GetName(int module) const { return GetName(module); }
    void CR_GetMenuString(FixedText& text, int k) const { GetMenuString(text, k); }
    FixedText CR_GetMenuString(int k) const { return GetMenuString(k); }
    int CR_MsgModule(int position) { return MsgModule(position); }

    // ------------------------------------------------------------ module file (file.cpp)
    // 1 when a record was made (also when its data had errors), 0 otherwise.
    // A blank name reads the standard Module File Name; a read flag below 1
    // makes an empty module (blank file name) for the editor.
    int CR_Read(int module, std::string_view fileName, std::optional<int> readFlag = std::nullopt);
    // 1 when the file was written; 0 when the module does not exist or the
    // output file was refused.
    int CR_Write(int module);
    // The result of CR_Write, 1 when the user declined, 0 when nothing was done.
    int CR_Save(int module, int ask);
    int CR_IsChanged(int module) { return IsChanged(module); }
    int CR_CanDelete(int module) { return CanDelete(module); }

    // ------------------------------------------------------------ routes and deletion
    int CR_AddInflow(int module, int route, std::string_view fileName) { return AddInflow(module, route, fileName); }
    int CR_DelInflow(int module, int route) { return DelInflow(module, route); }
    int CR_AddOutflow(int module, int route, std::string_view fileName) { return AddOutflow(module, route, fileName); }
    int CR_DelOutflow(int module, int route) { return DelOutflow(module, route); }
    int CR_Delete(int module) { return Delete(module); }
    int CR_DeleteAll() { return DeleteAll(); }

    // ------------------------------------------------------------ model (model.cpp, failures.cpp)
    // Clears the failure counters, derives the potential evaporation and
    // empties the wetland of every record (spare records included), so that
    // every run starts from the wetland storage a freshly read module has and
    // two runs of the same network give the same results.
    int CR_Reset();
    // One month of one module; 0 when the run must stop.
    int CR_Calculate(int module, int period);

    // A module looked up for the months of a run: its record, its position
    // and its routes and rainfile, each looked up once. Valid while the
    // network does not change (within one run).
    struct Reach {
        ChannelRecord* record = nullptr;
        int position = 0;
        std::size_t inCount = 0;
        std::size_t outCount = 0;
        std::array<RouteSeries, ChannelRecord::kMaxRoutes> inflows{};
        std::array<RouteSeries, ChannelRecord::kMaxRoutes> outflows{};
        RouteSeries primary;
        Rainfiles::Series rain;
        // The irrigation module each outflow route feeds (0 none), found
        // when a supply failure first needs it (-1 until then).
        std::array<int, ChannelRecord::kMaxRoutes> fed{-1, -1, -1, -1, -1};
    };
    // The module with that number, looked up; nothing when there is none.
    std::optional<Reach> reach(int module);
    // One month of a module looked up, as CR_Calculate computes it.
    int calculate(Reach& reach, int period);
    // The Supply Failure Summary into the Simulation Error Report; 0 when
    // the report is not open.
    int CR_WriteSErr();

    // ------------------------------------------------------------ check and print-out (check.cpp, print.cpp)
    int CR_Check(int module, std::optional<std::string_view> report = std::nullopt);
    int CR_CheckAll(std::optional<std::string_view> report = std::nullopt) { return CheckAll(report); }
    int CR_PrintM(int module, int unit);
    int CR_PrintAll() { return PrintAll(); }
    int CR_Print(int module) { return Print(module); }

    // ------------------------------------------------------------ list and editor (editor.cpp)
    int CR_ShowAll() { return ShowAll(); }
    // 1 when the editor changed a module, else 0.
    int CR_Edit(std::optional<int> module = std::nullopt) { return Edit(module); }
    // Code 0 clears the editor's pages, 1 fills them from the record at the
    // position, 2 takes them into it; 0 when a value was refused (a number
    // the module file cannot hold, a rainfile that cannot be read).
    int CR_Edit_GS(int position, int code);

    // ------------------------------------------------------------ the pattern's hooks
    int INIT(int position) override { return CR_INIT(position); }
    int Write(int module) override { return CR_Write(module); }
    int Check(int module, std::optional<std::string_view> report) override { return CR_Check(module, report); }
    int PrintM(int module, int unit) override { return CR_PrintM(module, unit); }
    int Edit_GS(int position, int code) override { return CR_Edit_GS(position, code); }

protected:
    std::vector<int> inflowRoutes(const ModuleRecord& record) const override;
    std::vector<int> outflowRoutes(const ModuleRecord& record) const override;
    RouteSlots inflowSlots(ModuleRecord& record) override;
    RouteSlots outflowSlots(ModuleRecord& record) override;
    int rainfileOf(const ModuleRecord& record) const override;
    void editorEvent(kit::Dialog& dialog, const kit::Event& event, int position) override;

private:
    // The editor's pages (editor.cpp).
    void blankPages(kit::Dialog& d);
    void showPages(kit::Dialog& d, const ChannelRecord& r);
    int takePages(kit::Dialog& d, ChannelRecord& r);
    // The outflow routes without given flows: the choices of the primary
    // outflow route, and the combo box that offers them.
    std::vector<int> primaryChoices(const ChannelRecord& r);
    void showPrimary(kit::Dialog& d, const ChannelRecord& r, const std::vector<int>& choices);

    struct ReadState;
    void readBody(ChannelRecord& r, ModuleFileReader& in);
    bool readRoutes(ChannelRecord& r, ModuleFileReader& in, bool inflow, ReadState& state);
    void takeRoutes(ChannelRecord& r, bool inflow, ReadState& state);
    void takeRainfile(ChannelRecord& r, ReadState& state);
    // The steps of a month (model.cpp): the inflow and the outflows of the
    // reach, each false (after its message) when the run must stop; the
    // supply failure and the wetland step, false when a route or the
    // return-flow adjustment failed.
    bool gatherInflow(const Reach& reach, int period, float& inflow);
    bool gatherOutflows(const Reach& reach, int period,
                        std::array<channel::Outflow, ChannelRecord::kMaxRoutes>& outflows, std::size_t& count);
    // The message of an inflow or outflow route that stops the run: missing,
    // or (outflow) neither given nor computed yet; (inflow) not computed yet.
    [[gnu::cold]] [[gnu::noinline]] void inflowRefused(const Reach& reach, const RouteSeries& route);
    [[gnu::cold]] [[gnu::noinline]] void outflowRefused(const Reach& reach, const RouteSeries& route);
    bool supplyFailure(Reach& reach, int period, const channel::SupplyFailure& failure,
                       std::span<const channel::Outflow> outflows);
    bool wetlandStep(Reach& reach, int period, const channel::Wetland& wetland);

    ReturnFlowAdjuster adjustReturnFlow_;
};

}  // namespace qavo
