// The rainfile dialog (dialog 180, NM_Dialog) with its own event loop, the
// exchange of its fields (NM_Dialog_GS), its buttons and the requests of the
// station plots.
//
// The dialog is modeless but holds the program in its loop until Close:
// graph windows opened from it can be resized, redrawn and closed, menu
// commands are not carried out. The list of rain-gauge files exists only
// while the dialog is open.

#include <algorithm>

#include "generator/generator.h"
#include "resources/ids/rainfile_dialogs.h"
#include "services/message.h"
#include "services/services.h"
#include "services/text.h"
#include "catalogue/ids.h"

namespace qavo {

namespace {

// The controls of dialog 180.
namespace ctl = dlg::create_rainfile;

constexpr int kFirstYear = 1920;
constexpr int kLastYear = 1980;
// The rows the grid of the list has room for; further files stay listed.
constexpr int kGridRows = 12;
constexpr const char* kBlankRow = "       ";

}  // namespace

// Called first by NM_Dialog, so that names and results of an earlier opening do not show up again.
// With generated back at 0 the read-outs for the plots refuse to answer until a new calculation
// succeeds.
void RainfileGenerator::openingReset() {
    state_.code.clear();
    state_.startYear = kFirstYear;
    state_.endYear = kLastYear;
    state_.rainfileName.clear();
    state_.reportName.clear();
    state_.generated = 0;
    geographic_ = StationPlotRequest{};
    temporal_ = StationPlotRequest{};
    plotShown_ = 0;
}

// Returns 1 if a screen plot was asked of the plotter during this opening and 0 otherwise, also
// when the system is not ready or the dialog cannot be loaded. Once the dialog is shown, control
// stays here until Close is pressed, and the file list is then emptied.
int RainfileGenerator::NM_Dialog() {
    kit::Kit& kit = svc_.kit;
    openingReset();
    if (svc_.sg.flags().systemOk == 0) {
        kit.takeError();
        return 0;
    }

    kit.setFieldChangeEvents(true);
    std::unique_ptr<kit::Dialog> dialog = kit.loadDialog(dlg::kCreateRainfile);
    if (!dialog) {
        kit.takeError();
        return 0;
    }
    dialog->show(kit::DialogMode::Modeless);
    dialog_ = dialog.get();

    bool first = true;
    bool close = false;
    while (!close) {
        // The first pass writes the opening prompts, each later one writes state_ back into the
        // fields. Whatever handles an event must therefore have stored its change in state_ by the
        // end of the pass, or the next pass overwrites it on screen.
        NM_Dialog_GS(first ? 0 : 1);
        first = false;
        const kit::Event e = kit.waitEvent();
        // Graph windows raise events that do not belong to the dialog, so they are served before
        // the test below drops everything from elsewhere.
        windowEvent(e);
        if (e.dialog != dlg::kCreateRainfile) continue;
        if (e.type == kit::EventType::FieldChanged) {
            fieldChanged(e);
        } else if (e.type == kit::EventType::PushButton) {
            if (e.value1 == ctl::kClose) {
                close = true;
            } else {
                buttonPressed(*dialog, e.value1);
            }
        }
    }

    NM_DeleteAll();
    // NM_Dialog_GS takes a null dialog_ as no dialog, so the borrowed pointer is cleared before
    // its owner destroys the object.
    dialog_ = nullptr;
    dialog.reset();
    kit.takeError();
    return plotShown_;
}

void RainfileGenerator::windowEvent(const kit::Event& e) {
    switch (e.type) {
    case kit::EventType::Resize:
    case kit::EventType::Expose:
        if (plotter_ != nullptr && e.win > 0 && plotter_->storedGraphType(e.win) != 0) plotter_->refreshGraph(e.win);
        break;
    case kit::EventType::CloseRequest:
        // Close requests of other windows, the main window among them, wait
        // until the dialog is closed.
        if (plotter_ != nullptr && e.win > 0 && plotter_->storedGraphType(e.win) != 0) {
            plotter_->closeGraph(e.win);
            // The handle is forgotten with its window, because a later window may get the same
            // number.
            if (geographic_.handle == e.win) geographic_.handle = 0;
            if (temporal_.handle == e.win) temporal_.handle = 0;
        }
        break;
    default:
        break;
    }
}

// The form is read into state_ on each change; otherwise the next pass of NM_Dialog's loop would
// put the old values back over what was typed. The chosen row is kept apart in selectedRow_ for
// deleteSelected.
void RainfileGenerator::fieldChanged(const kit::Event& e) {
    if (e.value1 == ctl::kList && e.value2 == 0 && e.y > 0) selectedRow_ = e.y;
    NM_Dialog_GS(2);
}

// Moves values between the fields and state_: code 0 writes the opening texts, 1 writes state_ to
// the fields, 2 reads the fields into state_. The result is 1 on every path, even for a wrong code
// or without a dialog, so it tells a caller nothing about success.
int RainfileGenerator::NM_Dialog_GS(int code) {
    if (svc_.sg.flags().systemOk == 0) return 1;
    if (code < 0 || code > 2) {
        Message(svc_.es)
            .clear()
            .text(txt::kProgrammingError)
            .brk()
            .text(txt::kGenGsCode)
            .show(txt::kGenGsTitle)
            .clear();
        return 1;
    }
    if (dialog_ == nullptr) return 1;
    kit::Dialog& d = *dialog_;
    const auto buttons = [&](bool on) {
        const kit::FieldState s = on ? kit::FieldState::Enabled : kit::FieldState::Greyed;
        d.setState(ctl::kScreen, s);
        d.setState(ctl::kPrinter, s);
        d.setState(ctl::kPrint, s);
    };

    switch (code) {
    case 0:
        d.setText(ctl::kCode, "");
        d.setInt(ctl::kStartYear, kFirstYear);
        d.setInt(ctl::kEndYear, kLastYear);
        d.setText(ctl::kRainfile, svc_.lg.text(txt::kGenRainfilePrompt));
        d.setText(ctl::kReport, svc_.lg.text(txt::kGenReportPrompt));
        d.setText(ctl::kGauge, svc_.lg.text(txt::kGenGaugePrompt));
        d.setGridRows(ctl::kList, 1);
        d.setCell(ctl::kList, 1, 1, kBlankRow);
        d.setState(ctl::kList, kit::FieldState::ReadOnly);
        buttons(false);
        break;
    case 1:
        // The gauge field has no place in state_ and is not written here, so a name entered there
        // survives the refresh that follows each event.
        d.setText(ctl::kCode, state_.code.trimmed());
        d.setInt(ctl::kStartYear, state_.startYear);
        d.setInt(ctl::kEndYear, state_.endYear);
        d.setText(ctl::kRainfile, state_.rainfileName.trimmed());
        d.setText(ctl::kReport, state_.reportName.trimmed());
        if (NM_GetCount() > 0) {
            // With 15 files the grid shows positions 1 to 12. Row numbers equal list positions,
            // which deleteSelected relies on.
            const int rows = std::min(NM_GetCount(), kGridRows);
            d.setGridRows(ctl::kList, rows);
            for (int i = 1; i <= rows; ++i) d.setCell(ctl::kList, 1, i, at(i)->fileName.trimmed());
        } else {
            d.setGridRows(ctl::kList, 1);
            d.setCell(ctl::kList, 1, 1, kBlankRow);
        }
        d.setState(ctl::kList, kit::FieldState::ReadOnly);
        buttons(state_.generated != 0);
        break;
    case 2: {
        state_.code.assign(d.getText(ctl::kCode));
        state_.startYear = d.getInt(ctl::kStartYear);
        state_.endYear = d.getInt(ctl::kEndYear);
        // The prompts the dialog opens with count as no name.
        const std::string rainfile = d.getText(ctl::kRainfile);
        // COMPARE gives 1 for equal texts, so an untouched prompt is stored as an empty name and
        // Calculate reports it as missing.
        state_.rainfileName.assign(COMPARE(rainfile, svc_.lg.text(txt::kGenRainfilePrompt), 0) == 1 ? "" : rainfile);
        const std::string report = d.getText(ctl::kReport);
        state_.reportName.assign(COMPARE(report, svc_.lg.text(txt::kGenReportPrompt), 0) == 1 ? "" : report);
        break;
    }
    default:
        break;
    }
    svc_.es.ES_Clear();
    svc_.kit.takeError();
    return 1;
}

void RainfileGenerator::buttonPressed(kit::Dialog& dialog, int button) {
    switch (button) {
    case ctl::kAdd:
        if (NM_AddFile(dialog.getText(ctl::kGauge)) == 1) {
            // This refresh still sees the old generated flag; clearGenerated resets it below, and
            // the next pass of the loop greys the buttons.
            NM_Dialog_GS(1);
            dialog.setText(ctl::kGauge, "");
            dialog.setFocus(ctl::kGauge);
            clearGenerated();
        }
        break;
    case ctl::kChooseRainfile:
        chooseOutput(dialog, ctl::kRainfile, txt::kGenRainfileFilter, txt::kGenRainfileTitle, state_.rainfileName);
        break;
    case ctl::kChooseReport:
        chooseOutput(dialog, ctl::kReport, txt::kGenReportFilter, txt::kGenReportTitle, state_.reportName);
        break;
    case ctl::kChooseGauge: {
        std::string name;
        if (svc_.kit.selectOpenFile(svc_.lg.text(txt::kGenGaugeFilter), name, svc_.lg.text(txt::kGenGaugeTitle))) {
            dialog.setText(ctl::kGauge, FixedText(100, name).trimmed());
            clearGenerated();
        }
        break;
    }
    case ctl::kCalculate: {
        // Read first, so that the checks judge what the fields show now. Only the first fault is
        // reported, in the order code, rainfile, report, years; equal start and end years are
        // accepted as a period of one year.
        NM_Dialog_GS(2);
        int fault = 0;
        if (state_.code.blank()) {
            fault = txt::kGenNoCode;
        } else if (state_.rainfileName.blank()) {
            fault = txt::kGenNoRainfile;
        } else if (state_.reportName.blank()) {
            fault = txt::kGenNoReport;
        } else if (state_.startYear > state_.endYear) {
            fault = txt::kGenStartAfterEnd;
        }
        if (fault != 0) {
            Message(svc_.es).clear().text(fault).show(txt::kInputError).clear();
            break;
        }
        if (NM_Calculate() == 1) {
            Message(svc_.es)
                .clear()
                .text(txt::kGenTheFiles)
                .brk()
                .gap(2)
                .value(state_.rainfileName.trimmed())
                .brk()
                .gap(4)
                .text(txt::kGenAnd)
                .brk()
                .gap(2)
                .value(state_.reportName.trimmed())
                .brk()
                .text(txt::kGenCreated)
                .show(txt::kGenSuccess)
                .clear();
            // Set only after success, and before the refresh, since NM_Dialog_GS(1) reads it to
            // enable the plot and print buttons.
            state_.generated = 1;
            NM_Dialog_GS(1);
        }
        break;
    }
    case ctl::kPrint:
        svc_.printing.MN_PrintTextFile(state_.reportName.trimmed());
        break;
    case ctl::kScreen:
        plotButton(dialog, kPlotScreen);
        break;
    case ctl::kPrinter:
        plotButton(dialog, kPlotPrinter);
        break;
    case ctl::kDelete:
        deleteSelected();
        break;
    default:
        break;
    }
}

void RainfileGenerator::chooseOutput(kit::Dialog& dialog, int field, int filterId, int titleId, FixedText& target) {
    // A cancelled selection changes nothing.
    std::string name;
    if (!svc_.kit.selectSaveFile(svc_.lg.text(filterId), name, svc_.lg.text(titleId))) return;
    // The name goes to the state as well as to the field, because the next refresh writes the
    // field from the state.
    target.assign(name);
    dialog.setText(field, target.trimmed());
    clearGenerated();
}

void RainfileGenerator::plotButton(kit::Dialog& dialog, int output) {
    const int chosen = dialog.getRadio(ctl::kNoPlot);
    if (chosen == ctl::kNoPlot) {
        Message(svc_.es).clear().text(txt::kGenNoPlotType).show(txt::kInputError).clear();
        return;
    }
    StationPlotRequest* request = nullptr;
    if (chosen == ctl::kGeographic) {
        request = &geographic_;
        request->graphType = kGeographicStationPlot;
    } else if (chosen == ctl::kTemporal) {
        request = &temporal_;
        request->graphType = kTemporalStationPlot;
        request->startYear = state_.startYear;
        request->endYear = state_.endYear;
    } else {
        return;
    }
    request->output = output;
    if (plotter_ == nullptr) return;
    if (output == kPlotScreen) {
        // The earlier window of this plot goes first, so that repeated presses do not pile up
        // windows.
        closeStationPlot(*request);
        plotter_->plotGraph(*request);
        plotShown_ = 1;
    } else {
        // A printed plot belongs to no window; the screen plot's stays.
        StationPlotRequest printed = *request;
        printed.handle = 0;
        plotter_->plotGraph(printed);
    }
}

void RainfileGenerator::closeStationPlot(StationPlotRequest& request) {
    // Only a window that still shows this plot is closed: its handle may
    // have gone to another window since.
    if (request.handle > 0 && plotter_ != nullptr && plotter_->storedGraphType(request.handle) == request.graphType) {
        plotter_->closeGraph(request.handle);
    }
    request.handle = 0;
}

// Called when a button changes the file list or a file name: the results and the plots on screen
// may no longer match. Files already written are not touched, and a repeated call changes nothing
// more.
void RainfileGenerator::clearGenerated() {
    state_.generated = 0;
    closeStationPlot(geographic_);
    closeStationPlot(temporal_);
}

// Deleting row 3 makes row 2 the selection, so after removing the last of three files it still
// lies on a listed one. Deleting row 1 gives 0, which the final line raises to 1, even when the
// list is now empty.
void RainfileGenerator::deleteSelected() {
    if (selectedRow_ > 0 && NM_GetCount() > 0) {
        if (NM_Delete(NM_GetHandle(selectedRow_)) == 1) {
            clearGenerated();
            NM_Dialog_GS(1);
            --selectedRow_;
        }
    }
    if (selectedRow_ <= 0) selectedRow_ = 1;
}

}  // namespace qavo
