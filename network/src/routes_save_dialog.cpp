// The "Save Route Flows" dialog (dialog 130): the routes by number, the ends
// of the chosen route, the kinds of flows it offers and the file name; OK
// writes the file (RT_Write) and the dialog stays for another route.

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "catalogue/ids.h"
#include "network/network.h"
#include "resources/ids/route_dialogs.h"
#include "services/text.h"

namespace qavo {

namespace ctl = dlg::route_flows;

// The dialog while it is open: what it shows is refreshed from the chosen
// route before every wait.
class RouteFlowsDialog {
public:
    RouteFlowsDialog(Routes& routes, kit::Dialog& dialog) : rt_(routes), svc_(routes.svc_), d_(dialog) {}

    // The route numbers in ascending order, as 5-character texts.
    static std::vector<std::string> routeList(Routes& rt);

    void start(const std::vector<std::string>& numbers);
    // Runs until OK without a route or Cancel.
    void run(std::vector<std::string>& numbers);

private:
    // The kind chosen by the radio buttons: 1 supplied flows, 2 demands,
    // 3 shortages, 0 none.
    int chosenKind() const;
    // Shows the chosen route's ends and the kinds it offers; its number, 0
    // when none is chosen.
    int showChosenRoute();
    void offerKinds(int route);
    // The file name of a route and kind where the file field shows another
    // route or kind than before; a name the user typed for them stays.
    void offerName(int route, int kind);
    // After a file was written: the list anew, nothing chosen.
    void startAgain(std::vector<std::string>& numbers);

    // Field changes only where the value changes, so that what the user
    // typed stays unless the program has something else to show.
    void putText(int control, const std::string& value) {
        if (d_.getText(control) != value) d_.setText(control, value);
    }
    void putState(int control, kit::FieldState state) {
        if (d_.getState(control) != state) d_.setState(control, state);
    }
    void unselect(int control) {
        if (d_.getRadio(ctl::kSimulated) == control) d_.setRadio(ctl::kSimulated, 0);
    }

    Routes& rt_;
    Services& svc_;
    kit::Dialog& d_;
    int shownRoute_ = 0;  // the route whose file name the file field was given
    int shownKind_ = 0;
    int lastSelected_ = 0;
};

std::vector<std::string> RouteFlowsDialog::routeList(Routes& rt) {
    std::vector<std::string> numbers;
    numbers.reserve(static_cast<std::size_t>(rt.count()));
    for (int k = 1; k <= rt.count(); ++k) {
        FixedText field(5);
        NTOA(rt.svc_.es, rt.RT_GetSortedNr(k), field);
        numbers.push_back(std::string(field.view()));
    }
    return numbers;
}

void RouteFlowsDialog::start(const std::vector<std::string>& numbers) {
    d_.setOptions(ctl::kRoute, numbers);
    d_.setRadio(ctl::kSimulated, 0);
    for (int c : {ctl::kSimulated, ctl::kDemands, ctl::kShortages}) d_.setState(c, kit::FieldState::Greyed);
    d_.show(kit::DialogMode::Modeless);
}

int RouteFlowsDialog::chosenKind() const {
    const int chosen = d_.getRadio(ctl::kSimulated);
    return chosen == ctl::kSimulated   ? 1
           : chosen == ctl::kDemands   ? 2
           : chosen == ctl::kShortages ? 3
                                       : 0;
}

int RouteFlowsDialog::showChosenRoute() {
    const int selection = d_.getSelection(ctl::kRoute);
    const int position = selection >= 1 ? rt_.RT_GetSortedRI(selection) : 0;
    if (position <= 0) {
        putText(ctl::kFrom, "");
        putText(ctl::kTo, "");
        if (d_.getRadio(ctl::kSimulated) != 0) d_.setRadio(ctl::kSimulated, 0);
        for (int c : {ctl::kSimulated, ctl::kDemands, ctl::kShortages}) putState(c, kit::FieldState::Greyed);
        return 0;
    }
    const int route = rt_.at(position).number;
    putText(ctl::kFrom, rt_.RT_GetNUPString(route).trimmed());
    putText(ctl::kTo, rt_.RT_GetNDNString(route).trimmed());
    offerKinds(route);
    return route;
}

void RouteFlowsDialog::offerKinds(int route) {
    const int given = rt_.RT_HasDefFlows(route);
    if (svc_.sg.flags().results == 0) {
        // Before a run only the defined flows of a file can be saved.
        putState(ctl::kSimulated, kit::FieldState::Greyed);
        putState(ctl::kShortages, kit::FieldState::Greyed);
        unselect(ctl::kSimulated);
        unselect(ctl::kShortages);
        if (given == 3) {
            putState(ctl::kDemands, kit::FieldState::Enabled);
            if (d_.getRadio(ctl::kSimulated) == 0) d_.setRadio(ctl::kSimulated, ctl::kDemands);
        } else {
            unselect(ctl::kDemands);
            putState(ctl::kDemands, kit::FieldState::Greyed);
        }
        return;
    }
    putState(ctl::kSimulated, kit::FieldState::Enabled);
    if (d_.getRadio(ctl::kSimulated) == 0) d_.setRadio(ctl::kSimulated, ctl::kSimulated);
    const kit::FieldState more = given >= 1 ? kit::FieldState::Enabled : kit::FieldState::Greyed;
    putState(ctl::kDemands, more);
    putState(ctl::kShortages, more);
}

void RouteFlowsDialog::offerName(int route, int kind) {
    if (route == shownRoute_ && kind == shownKind_) return;
    std::string name;
    if (route != 0 && kind != 0) {
        static constexpr const char* kSuffix[] = {"", ".ANS", ".DEM", ".SHO"};
        FixedText mfn(100);
        svc_.files.MakeMFN(mfn, svc_.sg.SG_GetNetName().trimmed(), ModuleCode::RQ, route, kSuffix[kind]);
        svc_.files.MakePath(mfn, svc_.sg.SG_GetOutDir().view());
        name = mfn.trimmed();
    }
    putText(ctl::kFile, name);
    shownRoute_ = route;
    shownKind_ = kind;
}

void RouteFlowsDialog::startAgain(std::vector<std::string>& numbers) {
    numbers = routeList(rt_);
    d_.setOptions(ctl::kRoute, numbers);
    d_.setSelection(ctl::kRoute, 0);
    putText(ctl::kFrom, "");
    putText(ctl::kTo, "");
    putText(ctl::kFile, "");
    d_.setRadio(ctl::kSimulated, 0);
    shownRoute_ = 0;
    shownKind_ = 0;
    lastSelected_ = 0;
}

void RouteFlowsDialog::run(std::vector<std::string>& numbers) {
    for (;;) {
        const int route = showChosenRoute();
        const int kind = chosenKind();
        offerName(route, kind);

        const kit::Event e = svc_.kit.waitEvent();
        if (e.dialog != dlg::kSaveRouteFlows) continue;
        if (e.type == kit::EventType::PushButton) {
            if (e.value1 == ctl::kCancel) return;
            if (e.value1 != ctl::kOk) continue;
            if (route == 0) return;
            const std::string name = trimmedText(d_.getText(ctl::kFile));
            if (name.empty() || kind == 0) continue;
            rt_.RT_Write(route, kind, name);
            startAgain(numbers);
        } else if (e.type == kit::EventType::FieldChanged && e.value1 == ctl::kRoute) {
            // Another route: its own defaults apply.
            const int now = d_.getSelection(ctl::kRoute);
            if (now != lastSelected_ && d_.getRadio(ctl::kSimulated) != 0) d_.setRadio(ctl::kSimulated, 0);
            lastSelected_ = now;
        }
    }
}

void Routes::RT_SaveRouteFlows() {
    std::vector<std::string> numbers;
    try {
        numbers = RouteFlowsDialog::routeList(*this);
    } catch (const std::bad_alloc&) {
        svc_.es.ES_OutOfMem(text(txt::kRouteMenuArray), 1);
        svc_.sg.flags().systemOk = 0;
        return;
    }

    svc_.kit.setFieldChangeEvents(true);
    std::unique_ptr<kit::Dialog> dialog = svc_.kit.loadDialog(dlg::kSaveRouteFlows);
    if (!dialog) {
        svc_.es.ES_TakeKitError("Function RT_SaveRouteFlows");
        return;
    }
    RouteFlowsDialog flows(*this, *dialog);
    flows.start(numbers);
    flows.run(numbers);
    dialog.reset();
    svc_.es.ES_TakeKitError("Function RT_SaveRouteFlows");
}

}  // namespace qavo
