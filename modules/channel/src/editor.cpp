// The channel module editor (dialog 112): what its four pages show, what
// Apply, Check and OK take into the record (CR_Edit_GS), and the events of
// its pages: the wetlands box, which only shows, and the rainfile chooser.
//
// Every number is shown with at least the precision with which it is
// compared when taken back, so that taking over an untouched page changes
// nothing. The numbers typed are all checked before any of them is taken:
// one that is no number, or that the module file cannot hold, is refused
// with a message and nothing of the pages is stored.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/ids.h"
#include "channel/channel.h"
#include "network/network.h"
#include "resources/ids/channel_dialogs.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

namespace cp = dlg::channel_page;
namespace rg = dlg::route_grid;
using editor::fixed;
using editor::putCell;
using editor::putCellInt;
using editor::putCellReal;
using editor::putCheck;
using editor::putInt;
using editor::putOptions;
using editor::putReal;
using editor::putRows;
using editor::putState;
using editor::putText;
using editor::differs;
using editor::kNotNegative;
using namespace editor::climate;
using kit::Ctl;
using kit::FieldState;

constexpr Ctl kName(dlg::kChannelGeneral, cp::kName);
constexpr Ctl kFile(dlg::kChannelGeneral, cp::kFile);
constexpr Ctl kInflowCount(dlg::kChannelGeneral, cp::kInflowCount);
constexpr Ctl kOutflowCount(dlg::kChannelGeneral, cp::kOutflowCount);
constexpr Ctl kWetlands(dlg::kChannelGeneral, cp::kWetlands);
constexpr Ctl kInflows(dlg::kInflowPage, rg::kInflows);
constexpr Ctl kOutflows(dlg::kChannelOutflows, rg::kOutflows);
constexpr Ctl kPrimary(dlg::kChannelOutflows, cp::kPrimary);
constexpr Ctl kRainfile(dlg::kChannelWetlands, cp::kRainfile);
constexpr Ctl kMonths(dlg::kChannelWetlands, cp::kMonths);

// Given-flows kinds of a route (RT_HasDefFlows).
constexpr int kNoGivenFlows = 0;
constexpr int kFlowsFile = 3;

// The route grids of a cleared page.
constexpr int kBlankRouteRows = 5;

// Tolerances of the values taken back, and the decimals they are shown with.
constexpr float kWetlandTolerance = 0.01f;  // M.A.P., bed loss, storage, area, recharge
constexpr int kWetlandDecimals = 2;
constexpr int kRechargeDecimals = 4;
constexpr int kBlankDecimals = 1;

// The wetlands box: a rainfile and an M.A.P. of more than 1 mm.
constexpr float kWetlandMap = 1.001f;
// Above this M.A.P. a module with a rainfile counts as having one.
constexpr float kRainfileMap = 1.0f;

// The fields of the module file (CR_Write) that the editor's numbers go to.
constexpr editor::FileField kWetlandField = fixed(7, 2);

// The reals of the wetlands page, in the order they are taken.
struct WetlandValue {
    int control;
    const char* field;  // as the refusal names it
    float ChannelRecord::*value;
    int decimals;
    editor::FileField file;
    bool notNegative;
};
const std::array<WetlandValue, 5> kWetlandValues = {{
    {cp::kMap, "M.A.P.", &ChannelRecord::MAP, kMapDecimals, kMapField, false},
    {cp::kBedLoss, "bed loss", &ChannelRecord::bedLoss, kWetlandDecimals, kWetlandField, true},
    {cp::kStorage, "wetland storage", &ChannelRecord::wetlandStorage, kWetlandDecimals, kWetlandField, true},
    {cp::kArea, "wetland area", &ChannelRecord::wetlandArea, kWetlandDecimals, kWetlandField, true},
    {cp::kRecharge, "recharge coefficient", &ChannelRecord::recharge, kRechargeDecimals, kWetlandField, true},
}};

bool hasWetlands(const ChannelRecord& r) { return r.rainfile >= 1 && r.MAP > kWetlandMap; }

// A route number as a 5-character option text.
std::string routeOption(int route) {
    std::string s = std::to_string(route);
    if (s.size() < 5) s.resize(5, ' ');
    return s;
}

}  // namespace

// ---------------------------------------------------------------- showing

std::vector<int> Channel::primaryChoices(const ChannelRecord& r) {
    std::vector<int> choices;
    for (int route : outflowRoutes(r)) {
        if (net_.rt.RT_HasDefFlows(route) == kNoGivenFlows) choices.push_back(route);
    }
    return choices;
}

void Channel::showPrimary(kit::Dialog& d, const ChannelRecord& r, const std::vector<int>& choices) {
    std::vector<std::string> options;
    int selected = 0;
    for (int route : choices) {
        options.push_back(routeOption(route));
        if (route == r.primary) selected = static_cast<int>(options.size());
    }
    if (r.outCount <= 0) options = {""};
    putOptions(d, kPrimary, options, selected);
}

void Channel::blankPages(kit::Dialog& d) {
    putText(d, kName, "");
    putText(d, kFile, "");
    putState(d, kFile, FieldState::ReadOnly);
    putInt(d, kInflowCount, 0);
    putInt(d, kOutflowCount, 0);
    putState(d, kInflowCount, FieldState::ReadOnly);
    putState(d, kOutflowCount, FieldState::ReadOnly);
    putCheck(d, kWetlands, false);

    for (Ctl grid : {kInflows, kOutflows}) {
        putRows(d, grid, kBlankRouteRows);
        for (int row = 1; row <= kBlankRouteRows; ++row) {
            putCellInt(d, grid, rg::kRoute, row, 0);
            putCell(d, grid, rg::kDefined, row, "");
            putCell(d, grid, rg::kFile, row, "");
        }
    }
    putOptions(d, kPrimary, {""}, 0);

    putText(d, kRainfile, "");
    for (const WetlandValue& v : kWetlandValues) putReal(d, Ctl(dlg::kChannelWetlands, v.control), 0.0f, kBlankDecimals);
    for (int m = 1; m <= 12; ++m) {
        putCellReal(d, kMonths, m, 1, 0.0f, 0, kEvaporationDecimals);
        putCellReal(d, kMonths, m, 2, 1.0f, 0, kPanDecimals);
    }
}

void Channel::showPages(kit::Dialog& d, const ChannelRecord& r) {
    Routes& rt = net_.rt;
    putText(d, kName, r.name.trimmed());
    FixedText file(20);
    svc_.files.MakeMFN(file, svc_.sg.SG_GetNetName().trimmed(), ModuleCode::CR, r.number, ".DAT");
    putText(d, kFile, file.trimmed());
    putState(d, kFile, FieldState::ReadOnly);
    putInt(d, kInflowCount, r.inCount);
    putInt(d, kOutflowCount, r.outCount);
    putState(d, kInflowCount, FieldState::ReadOnly);
    putState(d, kOutflowCount, FieldState::ReadOnly);
    putCheck(d, kWetlands, hasWetlands(r));

    // The routes: number, the letter of their given flows, the file.
    const auto showRoutes = [&](Ctl grid, const std::vector<int>& routes, bool inflow) {
        putRows(d, grid, std::max<int>(static_cast<int>(routes.size()), 1));
        if (routes.empty()) {
            putCell(d, grid, rg::kRoute, 1, "");
            putCell(d, grid, rg::kDefined, 1, "");
            putCell(d, grid, rg::kFile, 1, "");
        }
        for (std::size_t i = 0; i < routes.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            const int kind = rt.RT_HasDefFlows(routes[i]);
            const char* letter = kind == kFlowsFile ? "F" : inflow ? "N" : kind == 2 ? "M" : kind == 1 ? "I" : "N";
            putCellInt(d, grid, rg::kRoute, row, routes[i]);
            putCell(d, grid, rg::kDefined, row, letter);
            putCell(d, grid, rg::kFile, row, kind == kFlowsFile ? rt.RT_GetFileName(routes[i]).trimmed() : "");
        }
    };
    showRoutes(kInflows, inflowRoutes(r), true);
    showRoutes(kOutflows, outflowRoutes(r), false);
    showPrimary(d, r, primaryChoices(r));

    putText(d, kRainfile, r.rainfile >= 1 ? net_.rg.RG_GetFileName(r.rainfile).trimmed() : std::string());
    for (const WetlandValue& v : kWetlandValues) putReal(d, Ctl(dlg::kChannelWetlands, v.control), r.*v.value, v.decimals);
    for (int m = 1; m <= 12; ++m) {
        const auto k = static_cast<std::size_t>(m - 1);
        putCellReal(d, kMonths, m, 1, r.evaporation[k], 0, kEvaporationDecimals);
        putCellReal(d, kMonths, m, 2, r.panFactors[k], 0, kPanDecimals);
    }
}

// ---------------------------------------------------------------- taking over

int Channel::takePages(kit::Dialog& d, ChannelRecord& r) {
    // The numbers first, each checked; nothing is stored after a refusal.
    std::array<float, kWetlandValues.size()> wetland{};
    for (std::size_t i = 0; i < kWetlandValues.size(); ++i) {
        const WetlandValue& v = kWetlandValues[i];
        const std::optional<float> typed = typedReal(d, Ctl(dlg::kChannelWetlands, v.control), v.field);
        if (!typed) return 0;
        if (differs(*typed, r.*v.value, kWetlandTolerance) &&
            !fitsModuleFile(v.field, *typed, v.file, v.notNegative ? std::optional(kNotNegative) : std::nullopt)) {
            return 0;
        }
        wetland[i] = *typed;
    }
    std::array<float, 12> evaporation{};
    std::array<float, 12> pan{};
    for (int m = 1; m <= 12; ++m) {
        const auto k = static_cast<std::size_t>(m - 1);
        const std::string month = text(txt::kOctober + m - 1);
        const std::string evapField = "evaporation of " + month;
        const std::optional<float> e = typedCellReal(d, kMonths, m, 1, evapField);
        if (!e) return 0;
        if (differs(*e, r.evaporation[k], kEvaporationTolerance) && !fitsModuleFile(evapField, *e, kEvaporationField)) {
            return 0;
        }
        const std::string panField = "pan factor of " + month;
        const std::optional<float> p = typedCellReal(d, kMonths, m, 2, panField);
        if (!p) return 0;
        if (differs(*p, r.panFactors[k], kPanTolerance) && !fitsModuleFile(panField, *p, kPanField)) return 0;
        evaporation[k] = *e;
        pan[k] = *p;
    }

    int result = 1;
    const auto changed = [&] { r.changed = 1; };

    // The name.
    const std::string name = d.getText(kName);
    if (COMPARE(name, r.name.view(), 1) == 0) {
        r.name.assign(name);
        changed();
    }

    // The primary outflow route: the route chosen, when it is still among
    // the choices as they stand now; no choice clears it. A primary route
    // that is no choice (it carries given flows) was not shown, so an
    // untouched combo box keeps it for the check to report.
    const std::string chosen = trimmedText(d.getText(kPrimary));
    const std::vector<int> choices = primaryChoices(r);
    int primary = 0;
    bool shown = false;
    for (int route : choices) {
        if (!chosen.empty() && chosen == std::to_string(route)) primary = route;
        if (route == r.primary) shown = true;
    }
    if (chosen.empty() && !shown) primary = r.primary;
    if (primary != r.primary) {
        r.primary = primary;
        changed();
    }

    // The rainfile.
    if (takeRainfileField(d, kRainfile, r, r.rainfile, txt::kChannelRainfileRemoveError) == RainfileRead::Failed) {
        result = 0;
    }

    // The wetlands, the evaporation and the pan factors.
    for (std::size_t i = 0; i < kWetlandValues.size(); ++i) {
        float& stored = r.*kWetlandValues[i].value;
        if (differs(wetland[i], stored, kWetlandTolerance)) {
            stored = wetland[i];
            changed();
        }
    }
    if (r.MAP > kRainfileMap && r.rainfile >= 1) r.rainfileFlag = 1;
    for (std::size_t k = 0; k < 12; ++k) {
        if (differs(evaporation[k], r.evaporation[k], kEvaporationTolerance)) {
            r.evaporation[k] = evaporation[k];
            changed();
        }
        if (differs(pan[k], r.panFactors[k], kPanTolerance)) {
            r.panFactors[k] = pan[k];
            changed();
        }
    }
    putCheck(d, kWetlands, hasWetlands(r));
    showPrimary(d, r, choices);
    return result;
}

int Channel::CR_Edit_GS(int position, int code) {
    return editPages(position, code, "Function CR_Edit_GS:", &Channel::blankPages, &Channel::showPages,
                     &Channel::takePages);
}

// ---------------------------------------------------------------- page events

void Channel::editorEvent(kit::Dialog& d, const kit::Event& e, int position) {
    // The wetlands box shows what the record holds; a click does not change it.
    if (e.type == kit::EventType::FieldChanged && e.value2 == dlg::kChannelGeneral && e.value1 == cp::kWetlands) {
        const ChannelRecord* r = position >= 1 && position <= GetCount() ? record(position) : nullptr;
        putCheck(d, kWetlands, r != nullptr && hasWetlands(*r));
        return;
    }
    if (e.type == kit::EventType::PushButton && e.value2 == dlg::kChannelWetlands && e.value1 == cp::kBrowse) {
        const std::string folder = svc_.sg.SG_GetInDir().trimmed();
        std::string name = folder;
        if (svc_.kit.selectOpenFile(text(txt::kChannelRainfileFilter), name, text(txt::kChannelRainfileOpenTitle)) &&
            trimmedText(name) != folder) {
            d.setText(kRainfile, name);
        }
    }
}

}  // namespace qavo
