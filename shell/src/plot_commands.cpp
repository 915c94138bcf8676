// Plot > Plot: the Plot dialog with its own event loop, and the four plot
// devices through the kit's hardcopy output.

#include "shell/plot_commands.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>

#include "catalogue/ids.h"
#include "kit/dialog_model.h"
#include "resources/ids/plot_dialogs.h"
#include "services/fixed_text.h"
#include "services/message.h"
#include "services/text.h"
#include "shell/application.h"
#include "shell/status_bar.h"

namespace qavo {

namespace {

// The results folder is first put into this width and then into kPlotFileWidth, the width of the
// chosen name it is compared with.
constexpr std::size_t kFolderWidth = 87;
constexpr std::size_t kPlotFileWidth = 100;
constexpr std::size_t kFilterWidth = 64;

namespace plot = dlg::plot;

// The radio buttons in the order of their positions.
constexpr std::array<int, 8> kGraphTypeButtons = {plot::kMonthlyHydrograph, plot::kYearlyHydrograph,
                                                  plot::kMeanMonthlyFlows,  plot::kGrossYield,
                                                  plot::kScatterDiagram,    plot::kHistogram,
                                                  plot::kCumulativeFrequency, plot::kReservoirPlot};
// The order fixes the stored line style, which is the position less one: kDashedLine is third and
// gives 2.
constexpr std::array<int, 7> kLineStyleButtons = {plot::kSolidLine,      plot::kDottedLine,      plot::kDashedLine,
                                                  plot::kDotDashLine,    plot::kDotDotDashLine,  plot::kLongShortDashes,
                                                  plot::kShortDashes};
// Compared with a button position, so it has to equal the place of the reservoir button in
// kGraphTypeButtons, the eighth. It also serves as the list mode for reservoirs; 1 is the mode for
// routes.
constexpr int kReservoirPlot = graphs::typeNumber(graphs::GraphType::ReservoirPlot);

constexpr int kScreenDevice = graphs::deviceNumber(graphs::PlotDevice::Screen);
constexpr int kHardcopyDevice = graphs::deviceNumber(graphs::PlotDevice::Hardcopy);
constexpr int kFileDevice = graphs::deviceNumber(graphs::PlotDevice::File);
constexpr int kClipboardDevice = graphs::deviceNumber(graphs::PlotDevice::Clipboard);

// The 1-based position of the chosen member; 0 for none.
template <std::size_t N>
int position(const kit::Dialog& d, const std::array<int, N>& members) {
    // The group is addressed through its first member, and the answer is the identifier of the
    // chosen button.
    const int chosen = d.getRadio(members.front());
    for (std::size_t i = 0; i < N; ++i) {
        if (members[i] == chosen) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace

int PlotCommands::graphType() const {
    const int p = position(*dialog_, kGraphTypeButtons);
    // Without a chosen button the first type, the monthly hydrograph, is taken, so callers never
    // see 0.
    return p == 0 ? 1 : p;
}

int PlotCommands::chosenNumber(int list) const {
    const std::string text = dialog_->getText(list);
    if (text.empty()) return 0;
    // The number is read from the first five characters of the list entry, and the description
    // after them is ignored. No selection and an unreadable number both give 0, which plot()
    // refuses.
    const auto n = kit::parseIntField(text.substr(0, 5));
    return n ? *n : 0;
}

// Runs before every wait for an event, so it must do nothing while the choice is unchanged.
// listMode_ and lastNumber_ remember what was handled last; without them each event would
// overwrite years the user has typed.
void PlotCommands::fillYears(int type) {
    SystemGlobals& sg = app_.services().sg;
    kit::Dialog& d = *dialog_;
    // Only the list of the graph type can be chosen from: the other one is
    // greyed without a selection.
    const int mode = type == kReservoirPlot ? kReservoirPlot : 1;
    if (mode != listMode_) {
        const int unused = mode == kReservoirPlot ? plot::kRoutes : plot::kReservoirs;
        const int used = mode == kReservoirPlot ? plot::kReservoirs : plot::kRoutes;
        // Setting the options again and then selection 0 leaves the greyed list filled but with
        // nothing chosen.
        d.setOptions(unused, mode == kReservoirPlot ? lists_.routes : lists_.reservoirs);
        d.setSelection(unused, 0);
        d.setState(unused, kit::FieldState::Greyed);
        d.setState(used, kit::FieldState::Enabled);
        listMode_ = mode;
    }
    const int number = chosenNumber(mode == kReservoirPlot ? plot::kReservoirs : plot::kRoutes);
    if (number <= 0 || number == lastNumber_) return;
    int start = sg.SG_GetStartYear();
    int end = sg.SG_GetEndYear();
    if (mode == kReservoirPlot) {
        // A reservoir plot cannot start before the reservoir was built: a run from 1950 with a
        // reservoir built in 1970 proposes 1970. The end year stays that of the run.
        start = std::max(start, app_.families().rv.RV_GetYearBuilt(number));
    } else {
        NetworkModel& net = app_.network();
        const int station = net.rt.RT_GetStation(number);
        // A route with an existing station proposes the years common to run and observations: 1950
        // to 2000 against 1962 to 1990 gives 1962 to 1990. Without a station the whole run is
        // proposed. If the two do not overlap, the start lands after the end, and plot() refuses
        // that pair.
        if (station > 0 && net.ob.OB_Exists(station) != 0) {
            start = std::max(start, net.ob.OB_GetStartYear(station));
            end = std::min(end, net.ob.OB_GetEndYear(station));
        }
    }
    d.setInt(plot::kStartYear, start);
    d.setInt(plot::kEndYear, end);
    lastNumber_ = number;
}

int PlotCommands::year(int control) const {
    // A blank year reads as -999, and fails the first check.
    const std::string text = dialog_->getText(control);
    if (FixedText(text.size(), text).blank()) return -999;
    const auto n = kit::parseIntField(text);
    // Text that is not a number reads as 0, unlike a blank field.
    return n ? *n : 0;
}

void PlotCommands::inputError(int textId) { Message(app_.services().es).clear().text(textId).show(txt::kInputError); }

// Does not return until the dialog is cancelled or a command asks to quit. Meanwhile the loop
// below takes the place of the main one, so it has to serve commands, redraws and closing of graph
// windows itself. quit is written only when the program is to end.
void PlotCommands::MN_PlotDialog(int& quit) {
    // The dialog is modeless: Plot > Plot chosen while it is open finds it
    // open and opens no second one inside it.
    if (open_) return;
    Services& svc = app_.services();
    SystemGlobals& sg = svc.sg;
    // The request is a member and keeps the values of the previous dialog, so it is cleared first.
    // The line style is not cleared here because plot() sets it each time.
    request_.output = 0;
    request_.graphType = 0;
    request_.proportional = 0;
    request_.number = 0;
    request_.startYear = 0;
    request_.endYear = 0;

    // 1. The route and reservoir lists.
    Lists lists;
    const int routes = app_.network().rt.RT_GetCount();
    const int reservoirs = app_.families().rv.RV_GetCount();
    // Both lists are built before the dialog is loaded. A memory failure clears systemOk, which
    // skips the second list and then returns with no dialog to clean up.
    if (routes > 0 && sg.flags().systemOk != 0) {
        try {
            lists.routes.reserve(static_cast<std::size_t>(routes));
            for (int k = 1; k <= routes; ++k) lists.routes.push_back(app_.network().rt.RT_GetFromToString(k).trimmed());
        } catch (const std::bad_alloc&) {
            svc.es.ES_OutOfMem("Graph route Array", 1);
            sg.flags().systemOk = 0;
        }
    }
    if (reservoirs > 0 && sg.flags().systemOk != 0) {
        try {
            lists.reservoirs.reserve(static_cast<std::size_t>(reservoirs));
            for (int k = 1; k <= reservoirs; ++k) {
                lists.reservoirs.push_back(app_.families().rv.RV_GetMenuString(k).trimmed());
            }
        } catch (const std::bad_alloc&) {
            svc.es.ES_OutOfMem("Dialog Array4", 1);
            sg.flags().systemOk = 0;
        }
    }
    if (sg.flags().systemOk == 0) return;

    // 2. The dialog, modeless.
    kit::Kit& kit = app_.kit();
    // A new choice in a list has no case in the switch below, but its event ends the wait, and the
    // next round of the loop lets fillYears read it.
    kit.setFieldChangeEvents(true);
    std::unique_ptr<kit::Dialog> dialog = kit.loadDialog(dlg::kPlot);
    // open_ is still false here, so the command can be tried again after a failed load.
    if (!dialog) {
        svc.es.ES_TakeKitError("Function MN_PlotDialog");
        return;
    }
    dialog->show(kit::DialogMode::Modeless);
    // The member only borrows the dialog; the local pointer owns it. It is valid until the cleanup
    // at the end of this method.
    dialog_ = dialog.get();
    lists_ = std::move(lists);
    // Has to be set before the loop, since a command handled there can be Plot > Plot again.
    open_ = true;

    // 3. The lists, none chosen; the first graph type and line style.
    dialog->setOptions(plot::kRoutes, lists_.routes);
    dialog->setSelection(plot::kRoutes, 0);
    dialog->setOptions(plot::kReservoirs, lists_.reservoirs);
    dialog->setSelection(plot::kReservoirs, 0);
    dialog->setRadio(plot::kMonthlyHydrograph, 0);
    dialog->setRadio(plot::kSolidLine, 0);
    dialog->setRadio(plot::kMonthlyHydrograph, plot::kMonthlyHydrograph);
    dialog->setRadio(plot::kSolidLine, plot::kSolidLine);
    dialog->setCheck(plot::kProportional, request_.proportional != 0);
    dialog->setState(plot::kReservoirs, kit::FieldState::Greyed);
    dialog->setState(plot::kRoutes, kit::FieldState::Enabled);
    // This matches the field states just set, so fillYears has no list to switch for a route
    // graph. The -1 equals no valid number, so the first choice always fills in the years.
    listMode_ = 1;
    lastNumber_ = -1;

    int ownQuit = 0;
    bool done = false;
    while (!done) {
        fillYears(graphType());
        const kit::Event e = kit.waitEvent();
        switch (e.type) {
        case kit::EventType::Command:
            // Every menu and toolbar command works while the dialog is open.
            app_.MN_DoCommand(e.value1, ownQuit);
            break;
        case kit::EventType::Resize:
        case kit::EventType::Expose:
            // Windows without a graph record are passed over, since there is nothing stored to
            // draw them from.
            if (app_.graphs().records().GR_Exists(e.win) != 0) app_.graphs().MN_RedrawGraph(e);
            break;
        case kit::EventType::CloseRequest:
            // Only graph windows close while the dialog is open.
            if (e.win > 0 && app_.graphs().records().GR_Exists(e.win) != 0) app_.graphs().MN_CloseGraph(e.win);
            break;
        case kit::EventType::PushButton:
            if (e.dialog != dlg::kPlot || e.value2 != 0) break;
            switch (e.value1) {
            // The four device buttons leave the dialog open, so several graphs can be plotted in a
            // row; of the buttons only Cancel ends the loop.
            case plot::kScreen: plot(kScreenDevice); break;
            case plot::kHardcopy: plot(kHardcopyDevice); break;
            case plot::kFile: plot(kFileDevice); break;
            case plot::kClipboard: plot(kClipboardDevice); break;
            case plot::kCancel:
                request_.output = 0;
                done = true;
                break;
            default: break;
            }
            break;
        default: break;
        }
        // File > Exit that closed the network ends the dialog and the program.
        if (ownQuit != 0) {
            quit = ownQuit;
            done = true;
        }
    }

    // 6. The lists go, the dialog is unloaded.
    lists_ = Lists{};
    // The borrowed pointer is dropped before the dialog is destroyed, so no member is left
    // pointing to it.
    dialog_ = nullptr;
    open_ = false;
    dialog.reset();
    svc.es.ES_Clear();
}

// Reads the whole dialog into request_, checks it and plots. The first failed check shows its
// message and returns, with the dialog still open for correction.
void PlotCommands::plot(int output) {
    kit::Dialog& d = *dialog_;
    SystemGlobals& sg = app_.services().sg;
    const int style = position(d, kLineStyleButtons);
    // Positions count from 1 and line styles from 0. With no button chosen the position is taken
    // as 1, giving style 0, the solid line.
    request_.lineStyle = (style == 0 ? 1 : style) - 1;
    request_.proportional = d.getCheck(plot::kProportional) ? 1 : 0;
    request_.output = output;
    request_.graphType = graphType();
    const int number = chosenNumber(request_.graphType == kReservoirPlot ? plot::kReservoirs : plot::kRoutes);
    request_.number = number > 0 ? number : 0;
    request_.startYear = year(plot::kStartYear);
    if (request_.startYear < sg.SG_GetStartYear()) return inputError(txt::kGraphStartsEarly);
    request_.endYear = year(plot::kEndYear);
    // A blank end year is -999 and passes this check; the next one catches it, because it lies
    // before the start year.
    if (request_.endYear > sg.SG_GetEndYear()) return inputError(txt::kGraphEndsLate);
    // Equal years are refused too: 1980 to 1980 fails, 1980 to 1981 is accepted.
    if (request_.endYear <= request_.startYear) return inputError(txt::kStartNotBeforeEnd);
    if (request_.number <= 0) return inputError(txt::kNoRouteOrReservoir);

    if (output == kScreenDevice) {
        // The window comes first because its handle is the key of the record. The graph is drawn
        // only once GR_Add has stored the request.
        const int handle = app_.graphWindows().MN_OpenGraphWindow();
        if (handle <= 0) return;
        request_.handle = handle;
        if (app_.graphs().records().GR_Add(request_) >= 1) MN_PlotToDevice(kScreenDevice, request_);
        return;
    }
    // Output to the other devices has no window and stores no record, so the handle is 0.
    request_.handle = 0;
    MN_PlotToDevice(output, request_);
}

void PlotCommands::MN_PlotToDevice(int device, const graphs::GraphRecord& request) {
    Services& svc = app_.services();
    kit::Kit& kit = app_.kit();
    kit::Hardcopy& hardcopy = kit.hardcopy();
    // 1. The driver selected now.
    const int remembered = hardcopy.driver();

    if (device == kScreenDevice) {
        // The graph goes into its window: the status text, the graph, "Ready".
        if (request.handle > 0) app_.graphs().plotOnScreen(request);
        return;
    }
    // A printer without printer writes its PDF beside the results.
    hardcopy.setDefaultFolder(svc.sg.SG_GetOutDir().trimmed());
    // Stays false when no valid driver or no file was chosen; the drawing step is then skipped,
    // and only the status text and messages are reset.
    bool drawing = false;
    switch (device) {
    case kHardcopyDevice:
        if (hardcopy.driver() != kit::kDriverPrinter) hardcopy.selectDriver(kit::kDriverPrinter);
        hardcopy.begin("");
        drawing = true;
        break;
    case kFileDevice: {
        const FixedText folder(kPlotFileWidth, FixedText(kFolderWidth, svc.sg.SG_GetOutDir().view()).view());
        const int driver = hardcopy.driver();
        // A plot file is written with the driver already selected, so the printer and clipboard
        // drivers are turned down here instead of being replaced.
        if (driver == kit::kDriverPrinter || driver == kit::kDriverClipboard) {
            Message(svc.es)
                .clear()
                .text(txt::kNoValidDriver)
                .brk()
                .text(txt::kNoPlotFile)
                .brk()
                .text(txt::kNowUsing)
                .text(driver == kit::kDriverPrinter ? txt::kPrintManagerDriver : txt::kMetafileDriver)
                .show(txt::kSorry);
            break;
        }
        // Apart from HPGL/2, the filter entries follow the driver numbers: driver 1 uses
        // kHpglFilter itself and driver 3 the entry two further on. The catalogue has to keep that
        // order.
        const int filterId = driver == kit::kDriverHpgl2 ? txt::kHpgl2Filter : txt::kHpglFilter + driver - 1;
        const FixedText filter(kFilterWidth, svc.lg.text(filterId));
        // The file dialog starts from the folder, so an unchanged name can be recognised
        // afterwards as no choice.
        std::string name = folder.trimmed();
        kit.selectSaveFile(filter.trimmed(), name, svc.lg.text(txt::kPlotFileTitle));
        const FixedText chosen(kPlotFileWidth, name);
        // The folder itself, or hardly a name: the user chose no file.
        if (COMPARE(chosen.trimmed(), folder.trimmed(), 0) == 1 || chosen.trimmedLength() < 2) break;
        hardcopy.begin(chosen.trimmed());
        drawing = true;
        break;
    }
    case kClipboardDevice:
        if (hardcopy.driver() != kit::kDriverClipboard) hardcopy.selectDriver(kit::kDriverClipboard);
        hardcopy.begin("");
        drawing = true;
        break;
    default: break;
    }

    if (drawing) {
        // Asked again because the printer and clipboard cases may have changed the driver since it
        // was first read.
        const int driver = hardcopy.driver();
        const int where = driver == kit::kDriverClipboard ? txt::kPlottingToClipboard
                          : driver == kit::kDriverPrinter ? txt::kPlottingToPrinter
                                                          : txt::kPlottingToFile;
        kit.setStatusText(status::kMessage, svc.lg.text(where));
        app_.graphs().GR_Plot(request);
        // 7. The hardcopy ends, the graphics go back to the screen, and the
        // driver the user chose is selected again after the printer or
        // the clipboard.
        hardcopy.end();
        // The file case never selects a driver, so there is nothing to restore after it.
        if (device == kHardcopyDevice || device == kClipboardDevice) {
            hardcopy.selectDriver(remembered);
        }
        hardcopy.end();
    }
    kit.setStatusText(status::kMessage, svc.lg.text(txt::kReady));
    svc.es.ES_Clear();
}

void PlotCommands::connect(Application& app) {
    // The command table and the graphs share this one object, so both use the same request and the
    // same open state. It holds on to the application, which must outlive it.
    auto commands = std::make_shared<PlotCommands>(app);
    app.commands().connect(Handler::PlotDialog,
                           [commands](const Command&, int& quit) { commands->MN_PlotDialog(quit); });
    // Graphs plotted elsewhere (the rainfile generator's station plots) go
    // to the printer through the same device.
    app.graphs().setDevicePlotter(
        [commands](int device, const graphs::GraphRecord& request) { commands->MN_PlotToDevice(device, request); });
}

}  // namespace qavo
