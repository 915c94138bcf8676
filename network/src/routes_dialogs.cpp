// The route list (dialog 110) and the route editor (dialog 128 with its
// pages General 127, Defined Flows 136 and Gauging Station 134).

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "catalogue/ids.h"
#include "kit/dialog_model.h"
#include "network/network.h"
#include "resources/ids/route_dialogs.h"
#include "resources/ids/station_dialogs.h"
#include "services/message.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

namespace re = dlg::route_editor;
namespace rg = dlg::route_general;
namespace rd = dlg::route_defined;
namespace sp = dlg::station_page;
using kit::Ctl;
using kit::FieldState;

constexpr int kAllocationFailed = 1;
// Monthly abstractions: shown with the precision they are compared with.
constexpr float kAbstractionTolerance = 0.001f;
// takePages refuses a cell above this value.
constexpr float kMaximumAbstraction = 99.9f;
constexpr int kAbstractionDecimals = 3;

// Each of these pairs a page with a field on it, so the fields of all pages can be reached through
// the editor's one dialog object.
constexpr Ctl kUpstream(dlg::kRouteGeneral, rg::kUpstream);
constexpr Ctl kDownstream(dlg::kRouteGeneral, rg::kDownstream);
constexpr Ctl kMonthlyBox(dlg::kRouteGeneral, rg::kMonthly);
constexpr Ctl kFileBox(dlg::kRouteGeneral, rg::kFileFlows);
constexpr Ctl kIrrigationBox(dlg::kRouteGeneral, rg::kIrrigation);
constexpr Ctl kStationBox(dlg::kRouteGeneral, rg::kStation);
constexpr Ctl kFlowsFile(dlg::kRouteDefined, rd::kFile);
constexpr Ctl kIrrigationModule(dlg::kRouteDefined, rd::kIrrigation);
constexpr Ctl kAbstractions(dlg::kRouteDefined, rd::kAbstractions);
constexpr Ctl kStationName(dlg::kRouteStation, sp::kName);
constexpr Ctl kStationFile(dlg::kRouteStation, sp::kFile);
constexpr Ctl kStationNumber(dlg::kRouteStation, sp::kNumber);
constexpr Ctl kStationBrowse(dlg::kRouteStation, sp::kBrowse);
constexpr Ctl kStationRoute(dlg::kRouteStation, sp::kRoute);
constexpr Ctl kStationRouteLabel(dlg::kRouteStation, sp::kRouteLabel);

// This helper and the ones below write when the value differs, so showing the pages again leaves
// unchanged fields alone.
void putText(kit::Dialog& d, Ctl c, const std::string& value) {
    if (d.getText(c) != value) d.setText(c, value);
}
// Compared as text: a field that reads 007 is written again as 7.
void putInt(kit::Dialog& d, Ctl c, int value) {
    if (d.getText(c) != std::to_string(value)) d.setInt(c, value);
}
void putCheck(kit::Dialog& d, Ctl c, bool on) {
    if (d.getCheck(c) != on) d.setCheck(c, on);
}
void putState(kit::Dialog& d, Ctl c, FieldState state) {
    if (d.getState(c) != state) d.setState(c, state);
}
// Compared as the text the cell would show with three decimals, so differences too small to be
// seen cause no writing.
void putCell(kit::Dialog& d, int month, float value) {
    if (d.getCell(kAbstractions, month, 1) != kit::formatRealField(value, 0, kAbstractionDecimals)) {
        d.setCellReal(kAbstractions, month, 1, value, 0, kAbstractionDecimals);
    }
}

// Page 134 as a route without a station shows it, or with the station's
// values; its chooser and the route field are no part of the route editor.
void stationPage(kit::Dialog& d, const std::string& name, const std::string& file, int number) {
    putText(d, kStationName, name);
    putText(d, kStationFile, file);
    putInt(d, kStationNumber, number);
    putState(d, kStationName, FieldState::ReadOnly);
    putState(d, kStationFile, FieldState::ReadOnly);
    putState(d, kStationNumber, FieldState::ReadOnly);
    putState(d, kStationBrowse, FieldState::Hidden);
    putState(d, kStationRoute, FieldState::Hidden);
    putText(d, kStationRouteLabel, "");
}

}  // namespace

// ---------------------------------------------------------------- the list

int Routes::RT_ShowAll() {
    std::unique_ptr<kit::Dialog> dialog = svc_.kit.loadDialog(dlg::kRouteList);
    if (dialog) {
        kit::Dialog& d = *dialog;
        const int grid = dlg::route_list::kGrid;
        // The grid keeps one row even when there are no routes.
        d.setGridRows(grid, std::max(count(), 1));
        for (int k = 1; k <= count(); ++k) {
            // Row k shows the route of rank k, so the list stands in number order and not in the
            // order of the array.
            const int position = RT_GetSortedRI(k);
            if (position < 1) break;
            const RouteRecord& r = at(position);
            // The given flows: the last kind that applies wins.
            std::string defined = "N";
            if (r.fileFlows == 1) defined = "F";
            if (r.irrigation == 1) defined = "I";
            if (r.monthly == 1) defined = "M";
            d.setCellInt(grid, 1, k, r.number);
            d.setCell(grid, 2, k, RT_GetNUPString(r.number).trimmed());
            d.setCell(grid, 3, k, RT_GetNDNString(r.number).trimmed());
            d.setCell(grid, 4, k, defined);
            d.setCell(grid, 5, k, r.station > 0 ? "Y" : "N");
        }
        d.showModal();
        dialog.reset();
    }
    // Also reached when the dialog could not be loaded, so that a failure of the kit is reported
    // here. The result is 1 in either case.
    svc_.es.ES_TakeKitError("Function RT_ShowAll:");
    return 1;
}

// ---------------------------------------------------------------- the pages

void Routes::clearPages(kit::Dialog& d) {
    // The state of the pages when no route is chosen: texts empty, boxes off, abstractions zero
    // and the station page blank. No route record is touched.
    putText(d, kUpstream, "");
    putText(d, kDownstream, "");
    putState(d, kUpstream, FieldState::ReadOnly);
    putState(d, kDownstream, FieldState::ReadOnly);
    for (Ctl box : {kMonthlyBox, kFileBox, kIrrigationBox, kStationBox}) putCheck(d, box, false);
    putText(d, kFlowsFile, "");
    putText(d, kIrrigationModule, "");
    if (d.getGridRows(kAbstractions) != 1) d.setGridRows(kAbstractions, 1);
    for (int m = 1; m <= 12; ++m) putCell(d, m, 0.0f);
    stationPage(d, "", "", 0);
}

// Copies one record to the pages and stores nothing. The position must be valid; RT_EDIT_GS tests
// it before calling.
void Routes::showRoute(kit::Dialog& d, int position) {
    const RouteRecord& r = at(position);
    // General: the ends and the flags, for reading only.
    putText(d, kUpstream, RT_GetNUPString(r.number).trimmed());
    putText(d, kDownstream, RT_GetNDNString(r.number).trimmed());
    putState(d, kUpstream, FieldState::ReadOnly);
    putState(d, kDownstream, FieldState::ReadOnly);
    putCheck(d, kMonthlyBox, r.monthly == 1);
    putCheck(d, kFileBox, r.fileFlows == 1);
    putCheck(d, kIrrigationBox, r.irrigation == 1);
    putCheck(d, kStationBox, r.station > 0);

    // Defined Flows.
    putText(d, kFlowsFile, r.fileName.trimmed());
    // The module of the downstream end appears here for an irrigation route and the field stays
    // empty for others.
    putText(d, kIrrigationModule, r.irrigation == 1 ? RT_GetNDNString(r.number).trimmed() : std::string());
    if (d.getGridRows(kAbstractions) != 1) d.setGridRows(kAbstractions, 1);
    // A record keeps its abstractions after its monthly flag is taken off. They are shown as zero
    // then, so old values do not look as if they were in use.
    for (int m = 1; m <= 12; ++m) putCell(d, m, r.monthly == 1 ? r.abstractions[static_cast<std::size_t>(m - 1)] : 0.0f);
    // The states, rule after rule.
    FieldState grid = FieldState::ReadOnly;
    FieldState file = FieldState::Enabled;
    FieldState irrigation = FieldState::ReadOnly;
    // The rules run in order, and a later one overrides an earlier one. A route from an RV module
    // with neither file nor abstractions gets both fields open. Once a file is named the cells are
    // locked.
    if (r.upCode == ModuleCode::RV) {
        if (r.monthly != 1) {
            grid = FieldState::Enabled;
            file = FieldState::Enabled;
        }
        if (!r.fileName.blank()) grid = FieldState::ReadOnly;
    }
    if (r.irrigation == 1) {
        file = FieldState::ReadOnly;
        irrigation = FieldState::ReadOnly;
        grid = FieldState::ReadOnly;
    }
    // The monthly flag comes last and so wins over irrigation: the cells can be edited and the
    // file name is locked until the abstractions are gone.
    if (r.monthly == 1) {
        file = FieldState::ReadOnly;
        irrigation = FieldState::ReadOnly;
        grid = FieldState::Enabled;
    }
    // The states are set after all rules have run, so no field passes through a state that a later
    // rule takes back.
    putState(d, kAbstractions, grid);
    putState(d, kFlowsFile, file);
    putState(d, kIrrigationModule, irrigation);

    // Gauging Station.
    if (r.station > 0) {
        stationPage(d, net_.ob.OB_GetName(r.station).trimmed(), net_.ob.OB_GetFileName(r.station).trimmed(), r.station);
    } else {
        stationPage(d, "", "", 0);
    }
}

// Stores what was typed and gives 0 at the first refusal. A flows file read in the first step
// stays in force even if a cell is refused afterwards. Each change stored sets edited_, which
// becomes the result of RT_Edit.
int Routes::takePages(kit::Dialog& d, int position) {
    Messages& es = svc_.es;
    int result = 1;
    // The number is kept because reading a file may change the array, and the position is looked
    // up from it again.
    const int route = at(position).number;

    // 1. The flows file.
    bool fileFailed = false;
    const std::string typed = trimmedText(d.getText(kFlowsFile));
    // The step is for a name that differs from the stored one, so an unchanged file is not read
    // again.
    if (COMPARE(typed, at(position).fileName.view(), 0) == 0) {
        // A change of the file marks both ends, while a changed abstraction further down marks the
        // upstream end alone.
        setNodeChanged(route, 0);
        setNodeChanged(route, 1);
        if (typed.empty()) {
            // An emptied field is passed on as a blank name. The stored name is cleared when that
            // call succeeded.
            if (RT_Read(route, " ", true) == 1) {
                clearFileName(route);
                edited_ = true;
            } else {
                fileFailed = true;
            }
        } else {
            FixedText name(100, typed);
            // The name goes through MakePath with the input folder first, so the existence test
            // and the reading use the same path.
            svc_.files.MakePath(name, svc_.sg.SG_GetInDir().view());
            if (svc_.files.EXISTS(name.trimmed()) == 0) {
                RT_MsgRouteNr(position);
                Message(es)
                    .text(txt::kRouteTheFile)
                    .value(name.trimmed())
                    .text(txt::kRouteCouldNotBeFound)
                    .show(txt::kDefinedFlowsFileTitle)
                    .clear();
                fileFailed = true;
            } else if (RT_Read(route, name.trimmed(), true) == 1) {
                edited_ = true;
            } else {
                fileFailed = true;
            }
        }
    }
    // A refused file stops everything here, before the abstractions are looked at.
    if (fileFailed) return 0;
    position = RT_Find(route);
    if (position < 1) return 0;

    // 2. The monthly abstractions, October first; the first refused cell
    // ends the reading.
    std::array<float, 12> cells{};
    for (int m = 1; m <= 12; ++m) {
        // Takes away an error left from earlier calls, so the test after the reading tells of this
        // cell alone.
        svc_.kit.takeError();
        float v = d.getCellReal(kAbstractions, m, 1);
        if (svc_.kit.takeError() == kit::kErrNotANumber) {
            Message(es)
                .clear()
                .str("The abstraction of")
                .text(txt::kOctober + m - 1)
                .str("does not hold a number.")
                .show(txt::kInputError)
                .clear();
            return 0;
        }
        // Values within 0.001 of zero become exactly 0, on both sides: 0.0005 and -0.0005 are
        // taken as no abstraction. What remains below zero is refused next.
        if (v <= kAbstractionTolerance && v >= -kAbstractionTolerance) v = 0.0f;
        if (v < -kAbstractionTolerance) {
            Message(es).clear().text(txt::kMonthlyAbstractionMinimum).show(txt::kInputError).clear();
            return 0;
        }
        if (v > kMaximumAbstraction) {
            Message(es).clear().text(txt::kMonthlyAbstractionMaximum).show(txt::kInputError).clear();
            return 0;
        }
        // Collected here and not in the record, so a refused cell leaves all stored abstractions
        // as they were.
        cells[static_cast<std::size_t>(m - 1)] = v;
    }
    const RouteRecord& r = at(position);
    // One month above the tolerance is enough to make this a route with monthly abstractions.
    const bool any = std::any_of(cells.begin(), cells.end(), [](float v) { return v > kAbstractionTolerance; });
    if (!any) {
        // 3. No abstraction: the flag goes, the values stay.
        if (r.monthly != 0) {
            setMonthlyFlag(route, 0);
            edited_ = true;
        }
        return result;
    }
    // Abstractions are accepted on a route without a flows file. The name tested is the one left
    // by the first step, so clearing the file and typing abstractions can be done together.
    if (r.fileName.blank()) {
        // 4. The abstractions, each one that differs.
        for (int m = 1; m <= 12; ++m) {
            const float v = cells[static_cast<std::size_t>(m - 1)];
            // Cells show three decimals, so a stored value with more would seem changed without
            // the tolerance, and the upstream end would be marked for nothing.
            if (std::fabs(r.abstractions[static_cast<std::size_t>(m - 1)] - v) > kAbstractionTolerance) {
                setAbstraction(route, m, std::max(v, 0.0f));
                setNodeChanged(route, 0);
                edited_ = true;
            }
        }
        if (r.monthly != 1) {
            setMonthlyFlag(route, 1);
            edited_ = true;
        }
        return result;
    }
    // A route cannot have both.
    Message(es)
        .clear()
        .text(txt::kFlowsFileAnd)
        .brk()
        .text(txt::kMonthlyAbstractionsToo)
        .show(txt::kInputError)
        .clear();
    // With both given, the file stays and the monthly flag goes. The typed abstractions are not
    // stored, and the 0 below keeps the editor open on OK.
    if (r.monthly != 0) {
        setMonthlyFlag(route, 0);
        edited_ = true;
    }
    return 0;
}

// Code 0 clears the pages, 1 shows the route at the position and 2 stores what was typed. It works
// on the dialog that RT_Edit has open and gives 0 without one. For codes 1 and 2 a position
// outside 1 to count() also gives 0 and leaves the pages alone.
int Routes::RT_EDIT_GS(int position, int code) {
    if (svc_.sg.flags().systemOk == 0 || editor_ == nullptr) return 0;
    kit::Dialog& d = *editor_;
    int result = 0;
    switch (code) {
    case 0:
        clearPages(d);
        result = 1;
        break;
    case 1:
        if (position >= 1 && position <= count()) {
            showRoute(d, position);
            result = 1;
        }
        break;
    case 2:
        if (position >= 1 && position <= count()) result = takePages(d, position);
        break;
    default:
        break;
    }
    return result;
}

// ---------------------------------------------------------------- the editor

int Routes::RT_Edit(std::optional<int> route) {
    Messages& es = svc_.es;
    kit::Kit& kit = svc_.kit;
    if (count() == 0) {
        Message(es).clear().text(txt::kNoRoutes).inform(txt::kEditRoutesTitle).clear();
        return 0;
    }
    std::vector<std::string> numbers;
    try {
        // Reserving first puts the allocation of the whole list inside this try block. The loop
        // below then adds its entries without the vector growing.
        numbers.reserve(static_cast<std::size_t>(count()));
    } catch (const std::bad_alloc&) {
        es.ES_OutOfMem(text(txt::kRouteEditorList), kAllocationFailed);
        svc_.sg.flags().systemOk = 0;
        return 0;
    }
    // Entry k is the route of rank k, so the selected line of the list can be used as a rank in
    // RT_GetSortedRI. The list is built once, before the dialog opens.
    for (int k = 1; k <= count(); ++k) {
        FixedText field(5);
        NTOA(es, RT_GetSortedNr(k), field);
        numbers.push_back(std::string(field.view()));
    }

    // The current route: a position in the Route Pointer Array, 0 none.
    int current = 0;
    // An unknown route is not an error: the editor opens with no current route.
    if (route) {
        const int p = RT_Find(*route);
        if (p >= 1 && p <= count()) current = p;
    }
    // Choosing a route in the list arrives in the loop below as a field change, so these events
    // must be on.
    kit.setFieldChangeEvents(true);
    std::unique_ptr<kit::Dialog> dialog = kit.loadDialog(dlg::kRouteEditor);
    if (!dialog) {
        es.ES_TakeKitError("Function RT_Edit:");
        return 0;
    }
    kit::Dialog& d = *dialog;
    // RT_EDIT_GS reaches the pages through this pointer while the dialog exists.
    editor_ = &d;
    edited_ = false;
    // Modeless, because the loop below waits for the events and handles them itself.
    d.show(kit::DialogMode::Modeless);

    int shown = -1;  // the position shown on the pages; 0 cleared; -1 none yet
    // When the caller names a route, the editor opens on the Defined Flows page. That happens
    // once, after the pages are filled.
    bool firstPass = route.has_value();
    // Each pass brings the list and the pages into line with the current route, then waits for one
    // event and acts on it.
    for (bool open = true; open;) {
        if (d.getOptions(re::kRoutes) != numbers) d.setOptions(re::kRoutes, numbers);
        // Without a current route the selection in the list decides. With one it is the other way
        // round: the list follows the current route.
        if (current == 0) {
            const int selected = d.getSelection(re::kRoutes);
            if (selected >= 1 && selected <= count()) current = RT_GetSortedRI(selected);
        } else {
            // The current route is a position and the list counts ranks, so it has to be
            // converted.
            const int k = RT_GetSEN(current);
            if (d.getSelection(re::kRoutes) != k) d.setSelection(re::kRoutes, k);
        }
        if (current == 0) {
            d.setPageState(re::kTab, dlg::kRouteStation, FieldState::Greyed);
            if (shown != 0) RT_EDIT_GS(0, 0);
            shown = 0;
        } else {
            // The station page can be opened just for a route that has a station.
            d.setPageState(re::kTab, dlg::kRouteStation,
                           at(current).station > 0 ? FieldState::Enabled : FieldState::Greyed);
            // The pages are filled when the route changes. Filling them in each pass would wipe
            // out what the user is typing.
            if (current != shown) {
                RT_EDIT_GS(current, 1);
                shown = current;
            }
        }
        if (firstPass) {
            d.selectPage(re::kTab, dlg::kRouteDefined);
            firstPass = false;
        }

        const kit::Event e = kit.waitEvent();
        if (e.dialog != dlg::kRouteEditor) continue;
        if (e.type == kit::EventType::FieldChanged) {
            // value1 is the field and value2 the page it is on; 0 stands for the editor itself,
            // outside its pages.
            if (e.value1 == re::kRoutes && e.value2 == 0) {
                const int selected = d.getSelection(re::kRoutes);
                current = selected >= 1 && selected <= count() ? RT_GetSortedRI(selected) : 0;
            } else if (e.value2 == dlg::kRouteGeneral && current > 0) {
                // The check boxes only show the route's flags.
                RT_EDIT_GS(current, 1);
            }
            continue;
        }
        if (e.type != kit::EventType::PushButton) continue;
        if (e.value2 == dlg::kRouteDefined) {
            if (e.value1 == rd::kBrowse) {
                const std::string folder = svc_.sg.SG_GetInDir().trimmed();
                std::string name = folder;
                kit.selectOpenFile(text(txt::kDefinedFlowsFilter), name, text(txt::kDefinedFlowsOpenTitle));
                // If the name is still the folder, nothing was chosen and the field keeps its
                // text. A chosen file just fills the field; it is read when the pages are taken.
                if (trimmedText(name) != folder) d.setText(kFlowsFile, name);
            }
            continue;
        }
        if (e.value2 != 0) continue;
        switch (e.value1) {
        case re::kApply:
            // After success the focus moves to the check button. The pages are shown again in
            // either case, so refused entries give way to the stored values.
            if (RT_EDIT_GS(current, 2) == 1) d.setFocus(re::kCheck);
            RT_EDIT_GS(current, 1);
            break;
        case re::kCheck:
            // The pages are stored first, so the check sees what was typed. Without a current
            // route all routes are checked. The check can set an end to the zero module, hence the
            // new showing afterwards.
            RT_EDIT_GS(current, 2);
            if (current > 0) {
                RT_Check(at(current).number, "Y");
            } else {
                RT_CheckAll("Y");
            }
            RT_EDIT_GS(current, 1);
            break;
        case re::kOk:
            if (RT_EDIT_GS(current, 2) == 1) open = false;
            break;
        case re::kCancel:
            // Leaves out the last storing step. What Apply or Check stored before stays, and still
            // counts in the result.
            open = false;
            break;
        case re::kPrevious: {
            // Steps by rank and not by position: from rank 3 to rank 2. At rank 1 the route stays
            // the same and the pages are not filled again. Without a current route it goes to the
            // first. Entries not yet applied are replaced when another route is shown.
            const int k = current == 0 ? 1 : std::max(1, RT_GetSEN(current) - 1);
            current = RT_GetSortedRI(k);
            break;
        }
        case re::kNext: {
            // The counterpart stops at the last rank, and goes there when no route is current.
            const int k = current == 0 ? count() : std::min(count(), RT_GetSEN(current) + 1);
            current = RT_GetSortedRI(k);
            break;
        }
        default:
            break;
        }
    }

    // The pointer is cleared before the dialog is destroyed, so a later RT_EDIT_GS finds no editor
    // instead of a dead one.
    editor_ = nullptr;
    dialog.reset();
    es.ES_TakeKitError("Function RT_Edit:");
    // Tells the caller whether something was stored since the editor opened, however it was
    // closed.
    return edited_ ? 1 : 0;
}

}  // namespace qavo
