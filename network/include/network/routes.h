// Routes (RT_): the Route Records with their ends, stations, values, flows
// files and checks.
//
// Routes live in the Route Pointer Array, a record store
// (services/record_store.h): positions 1..C hold the routes in use,
// positions C+1..S free records (number -1) kept for later use; the array
// grows by three records at a time. Other families keep route numbers, never
// positions. The store's number index answers RT_Find (the LAST position
// holding the number) and the ascending order of the route numbers without
// scanning.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/fixed_text.h"
#include "services/globals.h"
#include "services/module_code.h"
#include "services/record_memory.h"
#include "services/record_store.h"

namespace kit {
class Dialog;
}

namespace qavo {

struct Services;
struct NetworkModel;

// One route, from an upstream to a downstream module.
//
// Its supplied flows and its processed mark (a value was stored since the
// last reset) are kept by Routes beside those of every other route (see
// RouteSeries); its demands, which only routes with given flows or
// irrigation abstractions have, in the record, made when first needed.
struct RouteRecord : MadeSideBySide {
    using Periods = std::array<float, kMaxPeriods>;

    RecordNumber number{-1};          // 1..9999; -1 a free record
    FixedText fileName{100};          // the defined-flows file last read; blank when none
    int upNumber = -1;                // -1 no upstream end; 0 with ZM the zero module
    ModuleCode upCode = ModuleCode::None;  // CR, RR, RU, RV, ZM or None
    int upChanged = 0;                // node-changed mark of the upstream end
    int dnNumber = -1;
    ModuleCode dnCode = ModuleCode::None;
    int dnChanged = 0;
    int fileFlows = 0;                // defined flows read from a file
    int irrigation = 0;               // irrigation-abstraction route
    int station = 0;                  // gauging station number, 0 none
    int monthly = 0;                  // the monthly defined abstractions apply
    std::array<float, 12> abstractions{};  // 1 = October ... 12 = September
    // By Time Period, also the defined flows; none (all 0) until a demand is stored.
    std::unique_ptr<Periods> demands;

    float demand(int period) const { return demands ? (*demands)[static_cast<std::size_t>(period - 1)] : 0.0f; }
    // The demands, made (all 0) when the route has none yet.
    Periods& demandsMade() {
        if (!demands) demands = std::make_unique<Periods>();
        return *demands;
    }
};

// A route looked up once, for the months of a run or a whole file of its
// values: its record and its supplied flows, which the month-by-month
// models then read and write directly. Valid while the route exists and no
// route is made or deleted (within one run, one file).
struct RouteSeries {
    int route = 0;                      // the route number looked up
    int kind = 0;                       // the kind of given flows it carries (RT_HasDefFlows)
    RouteRecord* record = nullptr;      // nullptr: the route does not exist
    float* supplied = nullptr;          // by Time Period, index period - 1
    std::uint8_t* processed = nullptr;  // the processed mark

    bool exists() const { return record != nullptr; }
};

class Routes {
public:
    Routes(Services& svc, NetworkModel& net);
    Routes(const Routes&) = delete;
    Routes& operator=(const Routes&) = delete;

    // The value of a missing route value (the real32 nearest -999.99).
    static constexpr float kMissing = -999.99f;
    // The largest route number.
    static constexpr int kMaxRouteNumber = 9999;

    // ------------------------------------------------------------ records
    int RT_Init(int position);
    int RT_New();
    // Position 1..S of the LAST record with that number, or 0.
    int RT_Find(int route) const;
    int RT_Exists(int route) const;
    int RT_GetCount() const;
    int RT_NextNumber() const;
    // Sets an end; the code as text (as a network file gives it, checked
    // here) or as a ModuleCode. A blank code with module -1 clears the end.
    int RT_SetNUP(int route, int module, std::string_view code);
    int RT_SetNDN(int route, int module, std::string_view code);
    int RT_SetNUP(int route, int module, ModuleCode code) { return RT_SetNUP(route, module, codeText(code)); }
    int RT_SetNDN(int route, int module, ModuleCode code) { return RT_SetNDN(route, module, codeText(code)); }
    // The end as module text (8 characters): code and number, e.g. "RU3".
    FixedText RT_GetNUPString(int route);
    FixedText RT_GetNDNString(int route);
    // The selection-list line (48 characters) of the k-th route in number order.
    FixedText RT_GetFromToString(int k);
    int RT_GetSortedRI(int k) const;
    int RT_GetSortedNr(int k) const;
    int RT_GetSEN(int position) const;
    int RT_AddStation(int route, std::string_view fileName);
    int RT_DelStation(int route);
    int RT_GetStation(int route) const;
    FixedText RT_GetFileName(int route) const;  // 100 characters
    int RT_FNChanged(int route, int end);
    int RT_FNSaved(int route, int end);
    int RT_CanDelete(int route);
    int RT_Delete(int route);
    int RT_DeleteAll();
    // While a whole network is taken down: a route left without ends stays
    // until RT_DeleteAll takes every route, from the last position down, so
    // that no route leaves from the middle and moves every one above it.
    void holdEndlessRoutes(bool hold) { holdEndless_ = hold; }
    void RT_MsgRouteNr(int position);

    // ------------------------------------------------------------ values
    float RT_GetValue(int route, int period, int kind = 1);
    int RT_SetValue(int route, int period, float value);
    int RT_SetDemandValue(int route, int period, float value);
    // The same on a route looked up once (series()): what the functions by
    // route number do, messages included, without looking the route up.
    RouteSeries series(int route);
    float value(const RouteSeries& s, int period, int kind = 1) {
        if (s.record != nullptr && validPeriod(period)) {
            if (kind == 1) return s.supplied[period - 1];
            if (kind == 2 || kind == 3) {
                const float demand = demandOf(*s.record, period);
                return kind == 2 ? demand : demand - s.supplied[period - 1];
            }
        }
        return RT_GetValue(s.route, period, kind);
    }
    int setValue(const RouteSeries& s, int period, float value) {
        if (s.record == nullptr || !validPeriod(period)) return RT_SetValue(s.route, period, value);
        s.supplied[period - 1] = value;
        *s.processed = 1;
        return 1;
    }
    int setDemandValue(const RouteSeries& s, int period, float value) {
        if (s.record == nullptr || !validPeriod(period) || s.record->dnCode != ModuleCode::RR)
            return RT_SetDemandValue(s.route, period, value);
        s.record->demandsMade()[static_cast<std::size_t>(period - 1)] = value;
        s.supplied[period - 1] = value;
        *s.processed = 1;
        return 1;
    }
    int isProcessed(const RouteSeries& s) const { return s.record != nullptr && *s.processed == 1 ? 1 : 0; }
    int hasDefFlows(const RouteSeries& s) {
        if (s.record == nullptr) return RT_HasDefFlows(s.route);
        return s.kind;
    }
    int RT_SetDemands(int route, const std::array<float, 12>& values);
    int RT_GetDemands(int route, std::array<float, 12>& values);
    int RT_IsProcessed(int route) const;
    int RT_HasDefFlows(int route);
    int RT_Reset();

    // ------------------------------------------------------------ flow files
    int RT_Read(int route, std::string_view fileName, bool force = false);
    void RT_Write(int route, int kind, std::string_view fileName);
    void RT_SaveRouteFlows();
    int RT_WriteSE(int unit, int route, int period);

    // ------------------------------------------------------------ checks
    int RT_Check(int route, std::string_view report = "N");
    int RT_CheckAll(std::string_view report = "N");

    // ------------------------------------------------------------ list and editor (routes_dialogs.cpp)
    // The route list (dialog 110), routes in number order; 1.
    int RT_ShowAll();
    // The route editor (dialog 128) until OK or Cancel, on the route given
    // or with none chosen. 1 when it changed a route (its defined flows, its
    // flows file or its monthly defined abstractions), else 0.
    int RT_Edit(std::optional<int> route = std::nullopt);
    // The pages of the open editor and the route at a position 1..C: code 0
    // clears them, 1 shows the route, 2 takes the pages into it. 1 done; 0
    // when the system-ok flag is clear, when code 2 refused something, or
    // for codes 1 and 2 with a position outside 1..C.
    int RT_EDIT_GS(int position, int code);

    // ------------------------------------------------------------ for the route dialogs,
    // the network file and the print-outs
    // The record of a route, nullptr when it does not exist.
    const RouteRecord* record(int route) const;
    // Sets the node-changed mark of an end (0 upstream, 1 downstream); 1 done.
    int setNodeChanged(int route, int end);
    // Blanks the stored defined-flows file name; 1 done.
    int clearFileName(int route);
    // Sets the monthly-abstractions flag (0 or 1), the stored values kept; 1 done.
    int setMonthlyFlag(int route, int flag);
    // Stores one monthly defined abstraction (month 1 = October); 1 done.
    int setAbstraction(int route, int month, float value);

private:
    static bool validPeriod(int period) { return period >= 1 && period <= kMaxPeriods; }
    static int givenKind(const RouteRecord& r) {
        if (r.fileFlows == 1) return 3;
        if (r.monthly == 1) return 2;
        if (r.irrigation == 1) return 1;
        return 0;
    }
    // The demand of a route in a Time Period 1..1800: its monthly defined
    // abstraction when those apply, else its demand of the period.
    float demandOf(const RouteRecord& r, int period) const {
        return r.monthly == 1 ? r.abstractions[static_cast<std::size_t>((period - 1) % 12)] : r.demand(period);
    }
    // The supplied flows of a route number: its row of the block (made when
    // the first route is); a number outside 1..9999 (a free record) shares
    // the row before them.
    float* suppliedOf(int route);
    // The row of a route number in the block (0 for a number outside 1..9999).
    static std::size_t rowOf(int route) {
        return route >= 1 && route <= kMaxRouteNumber ? static_cast<std::size_t>(route) : 0;
    }
    std::uint8_t& processedOf(int route) { return processed_[rowOf(route)]; }
    // Makes the block when there is none; false when no memory was left.
    bool blockMade();
    void releaseBlock();
    // A route number's values and processed mark back to 0.
    void clearRow(int route);
    // A record takes a route number: its values start at 0.
    void takeNumber(RouteRecord& r, int route);

    RouteRecord& at(int position) { return *store_.at(position); }
    const RouteRecord& at(int position) const { return *store_.at(position); }
    RouteRecord* find(int route);
    int allocated() const { return store_.held(); }  // S
    int count() const { return store_.inUse(); }     // C
    // The route numbers 1..9999, ascending.
    std::span<const int> sortedNumbers() const;

    int setEnd(bool upstream, int route, int module, std::string_view code);
    int setEndAt(bool upstream, int position, int module, const std::string& code);
    FixedText endText(int route, bool upstream, int errorId);

    int readFlows(int position, int route, const std::string& name);

    // The editor's pages.
    void clearPages(kit::Dialog& d);
    void showRoute(kit::Dialog& d, int position);
    int takePages(kit::Dialog& d, int position);
    // Writes the values of a kind as a route flows file through a safe
    // output file; how many values were negative, nothing when the file was
    // not written (refused, or told why).
    std::optional<int> writeFlowsFile(int route, int kind, std::string name);
    friend class RouteFlowsDialog;
    void zeroYear(RouteRecord& r, int year);

    // The ErrorString cleared; catalogue text `id`.
    void clear();
    std::string text(int id) const;

    Services& svc_;
    NetworkModel& net_;
    RecordStore<RouteRecord> store_;
    bool holdEndless_ = false;
    // The supplied flows of every route: a row of kMaxPeriods values for each
    // route number 1..9999 (row 0 for any other number), in one block made
    // when the first route is and released with the last. The memory of a
    // row is taken only once a value is written into it. The block is mapped
    // from the system; `bytes` is the length to give back.
    struct FreeBlock {
        FreeBlock() noexcept : bytes(0) {}
        explicit FreeBlock(std::size_t mapped) noexcept : bytes(mapped) {}
        void operator()(float* p) const;
        std::size_t bytes;
    };
    std::unique_ptr<float, FreeBlock> block_;
    // The processed marks, by row as the block.
    std::vector<std::uint8_t> processed_;
    kit::Dialog* editor_ = nullptr;  // the route editor while it is open
    bool edited_ = false;            // the open editor changed a route
};

}  // namespace qavo
