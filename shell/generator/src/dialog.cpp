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
#include "services/services.h"
#include "services/text.h"
#include "texts.h"

namespace qavo {

namespace {

// Dialog 180 and its controls.
namespace nmdlg {
constexpr int kDialog = 180;
constexpr int kCode = 1214;
constexpr int kStartYear = 1136;
constexpr int kEndYear = 1137;
constexpr int kRainfile = 1030;
constexpr int kChooseRainfile = 1221;
constexpr int kReport = 1216;
constexpr int kChooseReport = 1215;
constexpr int kPrint = 1218;
constexpr int kGauge = 1217;
constexpr int kChooseGauge = 1220;
constexpr int kAdd = 1219;
constexpr int kList = 1212;
constexpr int kNoPlot = 1222;
constexpr int kGeographic = 1223;
constexpr int kTemporal = 1224;
constexpr int kScreen = 1200;
constexpr int kPrinter = 1198;
constexpr int kDelete = 1213;
constexpr int kCalculate = 1;
constexpr int kClose = 2;
}  // namespace nmdlg

constexpr int kFirstYear = 1920;
constexpr int kLastYear = 1980;
// The rows the grid of the list has room for; further files stay listed.
constexpr int kGridRows = 12;
constexpr const char* kBlankRow = "       ";

}  // namespace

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

int RainfileGenerator::NM_Dialog() {
    kit::Kit& kit = svc_.kit;
    openingReset();
    if (svc_.sg.flags().systemOk == 0) {
        kit.takeError();
        return 0;
    }

    kit.setFieldChangeEvents(true);
    std::unique_ptr<kit::Dialog> dialog = kit.loadDialog(nmdlg::kDialog);
    if (!dialog) {
        kit.takeError();
        return 0;
    }
    dialog->show(kit::DialogMode::Modeless);
    dialog_ = dialog.get();

    bool first = true;
    bool close = false;
    while (!close) {
        NM_Dialog_GS(first ? 0 : 1);
        first = false;
        const kit::Event e = kit.waitEvent();
        windowEvent(e);
        if (e.dialog != nmdlg::kDialog) continue;
        if (e.type == kit::EventType::FieldChanged) {
            fieldChanged(e);
        } else if (e.type == kit::EventType::PushButton) {
            if (e.value1 == nmdlg::kClose) {
                close = true;
            } else {
                buttonPressed(*dialog, e.value1);
            }
        }
    }

    NM_DeleteAll();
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
            if (geographic_.handle == e.win) geographic_.handle = 0;
            if (temporal_.handle == e.win) temporal_.handle = 0;
        }
        break;
    default:
        break;
    }
}

void RainfileGenerator::fieldChanged(const kit::Event& e) {
    if (e.value1 == nmdlg::kList && e.value2 == 0 && e.y > 0) selectedRow_ = e.y;
    NM_Dialog_GS(2);
}

int RainfileGenerator::NM_Dialog_GS(int code) {
    if (svc_.sg.flags().systemOk == 0) return 1;
    Messages& es = svc_.es;
    if (code < 0 || code > 2) {
        es.ES_Clear();
        es.ES_AddText(nmtext::kProgrammingError, 0);
        es.ES_AddBreak();
        es.ES_AddText(nmtext::kGsCode, 0);
        es.ES_Show(svc_.lg.text(nmtext::kGsTitle));
        es.ES_Clear();
        return 1;
    }
    if (dialog_ == nullptr) return 1;
    kit::Dialog& d = *dialog_;
    const auto buttons = [&](bool on) {
        const kit::FieldState s = on ? kit::FieldState::Enabled : kit::FieldState::Greyed;
        d.setState(nmdlg::kScreen, s);
        d.setState(nmdlg::kPrinter, s);
        d.setState(nmdlg::kPrint, s);
    };

    switch (code) {
    case 0:
        d.setText(nmdlg::kCode, "");
        d.setInt(nmdlg::kStartYear, kFirstYear);
        d.setInt(nmdlg::kEndYear, kLastYear);
        d.setText(nmdlg::kRainfile, svc_.lg.text(nmtext::kRainfilePrompt));
        d.setText(nmdlg::kReport, svc_.lg.text(nmtext::kReportPrompt));
        d.setText(nmdlg::kGauge, svc_.lg.text(nmtext::kGaugePrompt));
        d.setGridRows(nmdlg::kList, 1);
        d.setCell(nmdlg::kList, 1, 1, kBlankRow);
        d.setState(nmdlg::kList, kit::FieldState::ReadOnly);
        buttons(false);
        break;
    case 1:
        d.setText(nmdlg::kCode, state_.code.trimmed());
        d.setInt(nmdlg::kStartYear, state_.startYear);
        d.setInt(nmdlg::kEndYear, state_.endYear);
        d.setText(nmdlg::kRainfile, state_.rainfileName.trimmed());
        d.setText(nmdlg::kReport, state_.reportName.trimmed());
        if (n_ > 0) {
            const int rows = std::min(n_, kGridRows);
            d.setGridRows(nmdlg::kList, rows);
            for (int i = 1; i <= rows; ++i) d.setCell(nmdlg::kList, 1, i, at(i)->fileName.trimmed());
        } else {
            d.setGridRows(nmdlg::kList, 1);
            d.setCell(nmdlg::kList, 1, 1, kBlankRow);
        }
        d.setState(nmdlg::kList, kit::FieldState::ReadOnly);
        buttons(state_.generated != 0);
        break;
    case 2: {
        state_.code.assign(d.getText(nmdlg::kCode));
        state_.startYear = d.getInt(nmdlg::kStartYear);
        state_.endYear = d.getInt(nmdlg::kEndYear);
        // The prompts the dialog opens with count as no name.
        const std::string rainfile = d.getText(nmdlg::kRainfile);
        state_.rainfileName.assign(COMPARE(rainfile, svc_.lg.text(nmtext::kRainfilePrompt), 0) == 1 ? "" : rainfile);
        const std::string report = d.getText(nmdlg::kReport);
        state_.reportName.assign(COMPARE(report, svc_.lg.text(nmtext::kReportPrompt), 0) == 1 ? "" : report);
        break;
    }
    default:
        break;
    }
    es.ES_Clear();
    svc_.kit.takeError();
    return 1;
}

void RainfileGenerator::buttonPressed(kit::Dialog& dialog, int button) {
    Messages& es = svc_.es;
    switch (button) {
    case nmdlg::kAdd:
        if (NM_AddFile(dialog.getText(nmdlg::kGauge)) == 1) {
            NM_Dialog_GS(1);
            dialog.setText(nmdlg::kGauge, "");
            dialog.setFocus(nmdlg::kGauge);
            clearGenerated();
        }
        break;
    case nmdlg::kChooseRainfile:
        chooseOutput(dialog, nmdlg::kRainfile, nmtext::kRainfileFilter, nmtext::kRainfileTitle, state_.rainfileName);
        break;
    case nmdlg::kChooseReport:
        chooseOutput(dialog, nmdlg::kReport, nmtext::kReportFilter, nmtext::kReportTitle, state_.reportName);
        break;
    case nmdlg::kChooseGauge: {
        std::string name;
        if (svc_.kit.selectOpenFile(svc_.lg.text(nmtext::kGaugeFilter), name, svc_.lg.text(nmtext::kGaugeTitle))) {
            dialog.setText(nmdlg::kGauge, FixedText(100, name).trimmed());
            clearGenerated();
        }
        break;
    }
    case nmdlg::kCalculate: {
        NM_Dialog_GS(2);
        int fault = 0;
        if (state_.code.blank()) {
            fault = nmtext::kNoCode;
        } else if (state_.rainfileName.blank()) {
            fault = nmtext::kNoRainfile;
        } else if (state_.reportName.blank()) {
            fault = nmtext::kNoReport;
        } else if (state_.startYear > state_.endYear) {
            fault = nmtext::kStartAfterEnd;
        }
        if (fault != 0) {
            es.ES_Clear();
            es.ES_AddText(fault, 0);
            es.ES_Show(svc_.lg.text(nmtext::kInputError));
            es.ES_Clear();
            break;
        }
        if (NM_Calculate() == 1) {
            es.ES_Clear();
            es.ES_AddText(nmtext::kTheFiles, 0);
            es.ES_AddBreak();
            es.ES_AddString(state_.rainfileName.trimmed(), 2);
            es.ES_AddBreak();
            es.ES_AddText(nmtext::kAnd, 4);
            es.ES_AddBreak();
            es.ES_AddString(state_.reportName.trimmed(), 2);
            es.ES_AddBreak();
            es.ES_AddText(nmtext::kCreated, 0);
            es.ES_Show(svc_.lg.text(nmtext::kSuccess));
            es.ES_Clear();
            state_.generated = 1;
            NM_Dialog_GS(1);
        }
        break;
    }
    case nmdlg::kPrint:
        svc_.printing.MN_PrintTextFile(state_.reportName.trimmed());
        break;
    case nmdlg::kScreen:
        plotButton(dialog, kPlotScreen);
        break;
    case nmdlg::kPrinter:
        plotButton(dialog, kPlotPrinter);
        break;
    case nmdlg::kDelete:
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
    target.assign(name);
    dialog.setText(field, target.trimmed());
    clearGenerated();
}

void RainfileGenerator::plotButton(kit::Dialog& dialog, int output) {
    const int chosen = dialog.getRadio(nmdlg::kNoPlot);
    if (chosen == nmdlg::kNoPlot) {
        Messages& es = svc_.es;
        es.ES_Clear();
        es.ES_AddText(nmtext::kNoPlotType, 0);
        es.ES_Show(svc_.lg.text(nmtext::kInputError));
        es.ES_Clear();
        return;
    }
    StationPlotRequest* request = nullptr;
    if (chosen == nmdlg::kGeographic) {
        request = &geographic_;
        request->graphType = kGeographicStationPlot;
    } else if (chosen == nmdlg::kTemporal) {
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

void RainfileGenerator::clearGenerated() {
    state_.generated = 0;
    closeStationPlot(geographic_);
    closeStationPlot(temporal_);
}

void RainfileGenerator::deleteSelected() {
    if (selectedRow_ > 0 && n_ > 0) {
        if (NM_Delete(NM_GetHandle(selectedRow_)) == 1) {
            clearGenerated();
            NM_Dialog_GS(1);
            --selectedRow_;
        }
    }
    if (selectedRow_ <= 0) selectedRow_ = 1;
}

}  // namespace qavo
