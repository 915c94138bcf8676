// The "Route Statistics" dialog (141): route and years, Calculate, Save,
// Edit Runoff, and the calibration advice.

#include <new>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "network/network.h"
#include "resources/ids/statistics_dialogs.h"
#include "services/message.h"
#include "services/services.h"
#include "services/text.h"
#include "shell/route_statistics.h"
#include "statistics/suggestions.h"
#include "catalogue/ids.h"

namespace qavo {

namespace {

namespace sd = dlg::route_statistics;
using statistics::Action;
using statistics::Advice;

// The value fields show 2 decimals in 12 columns.
constexpr int kValueWidth = 12;
constexpr int kValueDecimals = 2;
constexpr std::size_t kRouteTextWidth = 5;
// The meanings of the parameters begin in column 7, after the name.
constexpr std::size_t kMeaningIndent = 6;
// The route list could not be had.
constexpr int kAllocationFailed = 1;

// The order must match that of the field ids in sd::kObserved and sd::kSimulated, because
// setValues pairs values and ids by position alone.
std::array<float, 5> shownValues(const statistics::BasicStatistics& s) {
    return {s.mar, s.meanLog, s.stdDev, s.stdDevLog, s.seasonalIndex};
}

void setValues(kit::Dialog& d, const std::array<int, 5>& ids, const std::array<float, 5>& values) {
    for (std::size_t k = 0; k < ids.size(); ++k) d.setReal(ids[k], values[k], kValueWidth, kValueDecimals);
}

}  // namespace

// Puts the result fields back to their empty state: zeros in the value fields, blanks in the
// advice. It does its work only while displayed_ is set, so calling it again before new results
// are shown changes nothing.
void RouteStatistics::ST_ShowValues(kit::Dialog& d) {
    if (!displayed_) return;
    d.setState(sd::kStation, kit::FieldState::ReadOnly);
    for (const auto* ids : {&sd::kObserved, &sd::kSimulated}) {
        for (int id : *ids) d.setState(id, kit::FieldState::ReadOnly);
        // The empty braces make an array of five zeros, so the fields show zeros rather than
        // blanks.
        setValues(d, *ids, {});
    }
    for (const auto* ids : {&sd::kActions, &sd::kParameters}) {
        for (int id : *ids) {
            d.setState(id, kit::FieldState::ReadOnly);
            d.setText(id, "");
        }
    }
    for (int id : sd::kSuggestions) {
        d.setState(id, kit::FieldState::ReadOnly);
        d.setText(id, "");
    }
    displayed_ = false;
}

// Shows what store_ holds, so Stats must have run for the same route and years first. Figures
// stored for another route or period are not shown as this one's: basicFor guards the simulated
// side and observedFor the observed side.
void RouteStatistics::ST_ShowResults(kit::Dialog& d, int route, int firstYear, int lastYear) {
    std::array<std::string, sd::kSuggestions.size()> lines{};
    // Years become periods counted from the start of the run: with a run from 1920, the years 1925
    // to 1927 are three years that begin 60 months in.
    const statistics::PeriodRange range = statistics::periodsOf(svc_.sg.SG_GetStartYear(), firstYear, lastYear);

    // Observed figures can still be withdrawn by the next check: when this route's flows are
    // loaded but the years asked for reach outside them, a warning is shown and the observed side
    // is treated as absent. With flows for 1930 to 1980, asking for 1925 to 1950 does this.
    bool observed = observedFor(route, range.firstPeriod, range.years);
    if (net_.rt.RT_GetStation(route) > 0 && net_.od.OD_HasRoute(route) == 1 &&
        (firstYear < net_.od.OD_GetStartYear() || lastYear > net_.od.OD_GetEndYear())) {
        observed = false;
        Message(svc_.es)
            .clear()
            .text(txt::kDatesRequested)
            .number(firstYear)
            .text(txt::kDatesTo)
            .number(lastYear)
            .text(txt::kFallInPart)
            .brk()
            .text(txt::kOutsideObserved)
            .text(txt::kObservedNotShown)
            .show(txt::kWarningTitle)
            .clear();
    }

    const SeriesStatistics& sim = store_.simulated;
    const bool simulated = sim.basicFor(route, range.firstPeriod, range.years);
    setValues(d, sd::kSimulated, simulated ? shownValues(sim.basic) : std::array<float, 5>{});
    // The advice compares both series, so without observed figures every advice field is blanked
    // too; otherwise the advice of an earlier calculation would stay beside the new values.
    if (!observed) {
        setValues(d, sd::kObserved, {});
        for (int id : sd::kActions) d.setText(id, "");
        for (int id : sd::kParameters) d.setText(id, "");
        for (int id : sd::kSuggestions) d.setText(id, "");
        return;
    }
    setValues(d, sd::kObserved, shownValues(store_.observed.basic));

    // memory_ carries the largest and smallest differences over from earlier calculations, so the
    // advice can depend on what was calculated before, not only on these two series.
    const Advice advice = statistics::advise(store_.observed.basic, sim.basic, memory_);
    const auto word = [&](Action a) { return svc_.lg.text(a == Action::Increase ? txt::kIncrease : txt::kDecrease); };
    // The six rows fill kActions and kParameters by position, two rows for each of the three
    // statistics.
    for (std::size_t k = 0; k < advice.rows.size(); ++k) {
        d.setText(sd::kActions[k], word(advice.rows[k].action));
        d.setText(sd::kParameters[k], std::string(statistics::parameterList(advice.rows[k].list)));
    }
    switch (advice.outcome) {
    case Advice::Outcome::StrangeObservations:
        lines[0] = svc_.lg.text(txt::kStrangeObservations);
        lines[1] = svc_.lg.text(txt::kNoSuggestions);
        break;
    case Advice::Outcome::NoFurther:
        lines[0] = svc_.lg.text(txt::kNoFurtherSuggestions);
        break;
    case Advice::Outcome::Suggestions:
        // Suggestions beyond the number of fields are dropped.
        for (std::size_t k = 0; k < advice.suggestions.size() && k < lines.size(); ++k) {
            const statistics::Suggestion& s = advice.suggestions[k];
            lines[k] = word(s.action) + " " + std::string(statistics::parameterName(s.parameter));
        }
        break;
    }
    // All lines are written, the empty ones too, so that a short list wipes what a longer one left
    // behind.
    for (std::size_t k = 0; k < lines.size(); ++k) d.setText(sd::kSuggestions[k], lines[k]);
}

// Reads the years from the fields and tells the user what is wrong with the choice. When the years
// and the route are both at fault only the years are reported. yearsRefused is handed back
// separately because the caller refills the year fields for refused years, but leaves them alone
// when just the route is missing.
bool RouteStatistics::takeChoice(kit::Dialog& d, int route, int& firstYear, int& lastYear, bool& yearsRefused) {
    firstYear = d.getInt(sd::kYearStart);
    lastYear = d.getInt(sd::kYearEnd);
    svc_.kit.takeError();  // letters read as 0, refused below
    const SystemGlobals& sg = svc_.sg;
    // Both ends are inclusive and a single year is accepted. In a run from 1920 to 1990, letters
    // in the first field read as 0 and fail the test against 1920.
    yearsRefused = firstYear > lastYear || firstYear < sg.SG_GetStartYear() || lastYear > sg.SG_GetEndYear();
    if (!yearsRefused && route != 0) return true;
    Message(svc_.es)
        .clear()
        .text(yearsRefused ? txt::kIllegalTimeRange : txt::kSelectRouteFirst)
        .show(txt::kInputError)
        .clear();
    return false;
}

// Proposes the years to calculate: the observation record's for a gauged route, the whole run's
// for the others. The record's years are filled in as they stand, so a record that reaches outside
// the run is refused by takeChoice until the user narrows it.
void RouteStatistics::showRoute(kit::Dialog& d, int route) {
    const int station = net_.rt.RT_GetStation(route);
    if (station > 0) {
        d.setInt(sd::kStation, station);
        d.setInt(sd::kYearStart, net_.ob.OB_GetStartYear(station));
        d.setInt(sd::kYearEnd, net_.ob.OB_GetEndYear(station));
    } else {
        d.setInt(sd::kStation, 0);
        d.setInt(sd::kYearStart, svc_.sg.SG_GetStartYear());
        d.setInt(sd::kYearEnd, svc_.sg.SG_GetEndYear());
    }
}

void RouteStatistics::showMeanings(kit::Dialog& d) {
    std::vector<std::string> meanings;
    const auto& names = statistics::calibrationParameterNames();
    for (std::size_t k = 0; k < names.size(); ++k) {
        std::string name(names[k]);
        name.resize(kMeaningIndent, ' ');
        // The legend texts are numbered consecutively in the order of the parameter names: POW
        // takes the first, SL the next. A change in the order of the names needs the same change
        // in the texts.
        meanings.push_back(name + svc_.lg.text(txt::kFirstParameterLegend + static_cast<int>(k)));
    }
    d.setOptions(sd::kMeanings, meanings);
}

// Runs the dialog from loading to closing in its own event loop, so it returns only when the user
// closes it. The result is 1 after a normal close and 0 when the system flag is down, the route
// list could not be had or the dialog did not load.
int RouteStatistics::ST_Route() {
    SystemGlobals::Flags& flags = svc_.sg.flags();
    if (flags.systemOk == 0) return 0;
    Messages& es = svc_.es;
    kit::Kit& kit = svc_.kit;

    // The route numbers in ascending order and their texts in the combo.
    const int count = net_.rt.RT_GetCount();
    std::vector<int> numbers;
    std::vector<std::string> texts;
    try {
        // Reserving the full count here means the push_backs below do not have to grow the
        // vectors, so a lack of memory for them shows up inside this try block.
        numbers.reserve(static_cast<std::size_t>(count));
        texts.reserve(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        es.ES_OutOfMem(svc_.lg.text(txt::kStatsRouteArray), kAllocationFailed);
        es.ES_Clear();
        // With the flag down, later calls of ST_Route return at once.
        flags.systemOk = 0;
        return 0;
    }
    for (int k = 1; k <= count; ++k) {
        FixedText text(kRouteTextWidth);
        numbers.push_back(net_.rt.RT_GetSortedNr(k));
        NTOA(es, numbers.back(), text);
        texts.emplace_back(text.view());
    }
    // List entries count from 1 and the vector from 0, so entry 3 is numbers[2]. Entry 0, or one
    // past the end, gives route 0, which stands for no route throughout the loop.
    const auto routeAt = [&](int index) {
        return index >= 1 && index <= count ? numbers[static_cast<std::size_t>(index - 1)] : 0;
    };

    // The loop learns of a new choice in the route list through FieldChanged events.
    kit.setFieldChangeEvents(true);
    std::unique_ptr<kit::Dialog> dialog = kit.loadDialog(dlg::kRouteStatistics);
    if (!dialog) {
        es.ES_TakeKitError("Function ST_Route:");
        return 0;
    }
    kit::Dialog& d = *dialog;
    // The flag outlives the dialog, so it is raised here to make ST_ShowValues prepare the fields
    // of the newly loaded one.
    displayed_ = true;
    ST_ShowValues(d);
    showMeanings(d);
    d.setOptions(sd::kRoute, texts);
    d.show(kit::DialogMode::Modeless);

    int current = 0;  // the list entry chosen, 0 none
    // It starts at a value other than the 0 of no route, so the first pass through the loop fills
    // the station and years.
    int shown = -1;   // the route whose station and years the fields show
    // The route and years of the statistics last calculated.
    int calculated = 0;
    int calculatedFirst = 0;
    int calculatedLast = 0;
    const auto calculate = [&](int route, int firstYear, int lastYear) {
        // Stats comes first because ST_ShowResults reads what it leaves in store_. Its return
        // value is not needed, since ST_ShowResults checks for itself which series are there.
        Stats(route, firstYear, lastYear);
        ST_ShowResults(d, route, firstYear, lastYear);
        displayed_ = true;
        calculated = route;
        calculatedFirst = firstYear;
        calculatedLast = lastYear;
    };

    // Each pass first brings the route list, station and years into line with current, then waits
    // for one event. The handlers therefore only change current or shown and leave the refilling
    // to the next pass.
    for (bool open = true; open;) {
        if (current == 0) {
            d.setOptions(sd::kRoute, texts);
            current = d.getSelection(sd::kRoute);
        } else if (d.getSelection(sd::kRoute) != current) {
            d.setSelection(sd::kRoute, current);
        }
        const int route = routeAt(current);
        // Refilling only on a change of route keeps the years the user typed through Calculate and
        // Save.
        if (route != shown) {
            showRoute(d, route);
            shown = route;
        }

        const kit::Event e = kit.waitEvent();
        if (e.dialog != dlg::kRouteStatistics) continue;
        if (e.type == kit::EventType::FieldChanged && e.value1 == sd::kRoute) {
            // No route: the fields are reset and the route forgotten; another
            // route: the fields are reset.
            const int chosen = d.getSelection(sd::kRoute);
            // Choosing the same route again keeps the results and the typed years.
            if (chosen == 0 || routeAt(chosen) != route) {
                ST_ShowValues(d);
                current = chosen;
            }
            continue;
        }
        if (e.type != kit::EventType::PushButton) continue;

        int firstYear = 0;
        int lastYear = 0;
        bool yearsRefused = false;
        switch (e.value1) {
        case sd::kCalculate:
            if (takeChoice(d, route, firstYear, lastYear, yearsRefused)) calculate(route, firstYear, lastYear);
            break;
        case sd::kSave:
            if (takeChoice(d, route, firstYear, lastYear, yearsRefused)) {
                // The file holds the statistics of the route and years asked for.
                if (route != calculated || firstYear != calculatedFirst || lastYear != calculatedLast) {
                    // Saving 1930 to 1940 after calculating 1920 to 1940 comes through here, so
                    // the fields are brought to the years being saved.
                    calculate(route, firstYear, lastYear);
                }
                saveRoute(route, firstYear, lastYear);
            }
            break;
        case sd::kEditRunoff:
            // An edit undoes the results and the checks, as the Edit menu's does.
            if (ModuleFamilyOps* runoff = net_.family(ModuleCode::RU); runoff != nullptr && runoff->Edit() >= 1) {
                flags.clearCheckFlags();
            }
            break;
        case sd::kPrevious:
            // With no entry chosen this goes to the first: max(1, 0 - 1) is 1. An empty list stays
            // at 0.
            current = count == 0 ? 0 : std::max(1, current - 1);
            ST_ShowValues(d);
            break;
        case sd::kNext:
            // With no entry chosen this goes to the last. At the last entry it stays there, though
            // the results are still cleared.
            current = current == 0 ? count : std::min(count, current + 1);
            ST_ShowValues(d);
            break;
        case sd::kClose:
        case sd::kCloseBox:
            open = false;
            break;
        default:
            break;
        }
        // Refused years: the fields show the route's years again.
        if (yearsRefused) shown = -1;
    }

    // The dialog is destroyed before the kit's error is taken, so that an error raised while
    // closing it is collected as well.
    dialog.reset();
    es.ES_TakeKitError("Function ST_Route:");
    return 1;
}

}  // namespace qavo
