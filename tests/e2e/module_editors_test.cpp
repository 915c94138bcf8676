// The channel, irrigation and reservoir editors and the network editor from
// end to end on the example network BAR: opened from the Edit menu, a field
// changed on their pages, the flags after the edits and after a cancel, the
// network saved (module files and network file compared with golden files
// in tests/data/e2e/module_editors/), closed, opened again and found as it
// was left; then a run in the new module order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "example_fixture.h"
#include "kit/headless.h"
#include "resources/ids/channel_dialogs.h"
#include "resources/ids/irrigation_dialogs.h"
#include "resources/ids/main_window.h"
#include "resources/ids/module_dialogs.h"
#include "resources/ids/network_dialogs.h"
#include "resources/ids/reservoir_dialogs.h"
#include "resources/ids/services_dialogs.h"

namespace {

using namespace e2e;
namespace cmd = qavo::cmd;
namespace dlg = qavo::dlg;
namespace me = qavo::dlg::module_editor;

class ModuleEditorsEndToEnd : public ExampleNetwork {
protected:
    // Chooses module `index` of an editor's number list and lets the editor
    // show it before the next steps type into its pages.
    static std::vector<Step> choose(int dialog, int index, std::vector<Step> then) {
        std::vector<Step> steps = {Step::select(dialog, me::kNumbers, index), Step::changed(dialog, me::kNumbers)};
        for (Step& s : then) steps.push_back(std::move(s));
        return steps;
    }

    fs::path golden() const { return fs::path(QAVO_TEST_DATA) / "e2e" / "module_editors" / GetParam().folder; }

    void open() {
        command(cmd::kOpenNetwork, {Step::file((dataDir() / (net() + ".NET")).string()),
                                    Step::push(dlg::kNetworkHeader, dlg::network_header::kOk)});
    }
    qavo::SystemGlobals::Flags& flags() { return app_.services().sg.flags(); }
    void setFlags() { flags().results = flags().moduleCheck = flags().connectivityCheck = 1; }
    bool flagsClear() { return flags().results == 0 && flags().moduleCheck == 0 && flags().connectivityCheck == 0; }
    bool flagsSet() { return flags().results == 1 && flags().moduleCheck == 1 && flags().connectivityCheck == 1; }

    // File > Save > Network: the network file and every module replaced.
    void save() {
        std::vector<Step> steps = {Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite)};
        for (int k = 0; k < kModules; ++k) {
            steps.push_back(Step::yes());
            steps.push_back(Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite));
        }
        command(cmd::kSaveNetwork, steps);
    }

    std::vector<std::string> modules() {
        std::vector<std::string> out;
        const qavo::ModuleList& list = app_.network().list;
        for (int i = 1; i <= list.moduleCount(); ++i) out.push_back(list.SY_GetModString(i).trimmed());
        return out;
    }
    std::vector<std::string> elements() {
        std::vector<std::string> out;
        const qavo::ModuleList& list = app_.network().list;
        for (int i = 1; i <= list.summaryCount(); ++i) out.push_back(list.SY_GetSEString(i).trimmed());
        return out;
    }
};

TEST_P(ModuleEditorsEndToEnd, EditsOfEveryEditorAreSavedAndFoundAgain) {
    install();
    ASSERT_TRUE(app_.startUp({}));
    open();
    ASSERT_EQ(modules(), (std::vector<std::string>{"RU1", "RV1", "RR1", "CR1", "CR2"}));

    // Looking and Apply on untouched pages, Cancel: nothing changes.
    setFlags();
    command(cmd::kEditChannel, choose(dlg::kChannelEditor, 2, {Step::push(dlg::kChannelEditor, me::kApply),
                                                                Step::push(dlg::kChannelEditor, me::kCancel)}));
    command(cmd::kEditIrrigation, choose(dlg::kIrrigationEditor, 1, {Step::push(dlg::kIrrigationEditor, me::kApply),
                                                                      Step::push(dlg::kIrrigationEditor, me::kOk)}));
    command(cmd::kEditReservoir, choose(dlg::kReservoirEditor, 1, {Step::push(dlg::kReservoirEditor, me::kApply),
                                                                    Step::push(dlg::kReservoirEditor, me::kCancel)}));
    command(cmd::kEditNetwork, {Step::push(dlg::kNetworkEditor, dlg::network_editor::kOk)});
    EXPECT_TRUE(flagsSet());
    for (qavo::ModuleCode code : {qavo::ModuleCode::CR, qavo::ModuleCode::RR, qavo::ModuleCode::RV}) {
        qavo::ModuleFamilyOps* f = app_.network().family(code);
        for (int m : {1, 2}) EXPECT_EQ(f->Find(m) > 0 ? f->IsChanged(m) : 0, 0) << qavo::codeText(code) << m;
    }
    EXPECT_EQ(app_.network().state.changed, 0);

    // The channel reach CR1: its name and bed loss.
    namespace cp = dlg::channel_page;
    command(cmd::kEditChannel,
            choose(dlg::kChannelEditor, 1,
                   {Step::type(dlg::kChannelEditor, cp::kName, "Upper Reach edited", dlg::kChannelGeneral),
                    Step::type(dlg::kChannelEditor, cp::kBedLoss, "0.2", dlg::kChannelWetlands),
                    Step::push(dlg::kChannelEditor, me::kOk)}));
    EXPECT_TRUE(flagsClear());

    // The irrigation module: its return flow and a year of its area.
    namespace ip = dlg::irrigation_page;
    setFlags();
    command(cmd::kEditIrrigation,
            choose(dlg::kIrrigationEditor, 1,
                   {Step::type(dlg::kIrrigationEditor, ip::kPercentage, "25", dlg::kIrrigationGeneral),
                    Step::type(dlg::kIrrigationEditor, ip::kYear, "1990", dlg::kIrrigationArea),
                    Step::type(dlg::kIrrigationEditor, ip::kArea, "20", dlg::kIrrigationArea),
                    Step::push(dlg::kIrrigationArea, ip::kAdd), Step::push(dlg::kIrrigationEditor, me::kOk)}));
    EXPECT_TRUE(flagsClear());

    // The reservoir: the power of its curve and a point of it, added on
    // the page and then cancelled: the point stays, so the edit counts.
    namespace vp = dlg::reservoir_page;
    setFlags();
    command(cmd::kEditReservoir,
            choose(dlg::kReservoirEditor, 1,
                   {Step::type(dlg::kReservoirEditor, vp::kPower, "0.8", dlg::kReservoirStorage),
                    Step::push(dlg::kReservoirEditor, me::kApply),
                    Step::type(dlg::kReservoirEditor, vp::kYear, "1980", dlg::kReservoirStorage),
                    Step::type(dlg::kReservoirEditor, vp::kArea, "12", dlg::kReservoirStorage),
                    Step::type(dlg::kReservoirEditor, vp::kVolume, "110", dlg::kReservoirStorage),
                    Step::push(dlg::kReservoirStorage, vp::kAdd), Step::push(dlg::kReservoirEditor, me::kCancel)}));
    EXPECT_TRUE(flagsClear());

    // The network: CR2 before CR1, route 5 and a blank line in the summary.
    namespace sq = dlg::sequence_page;
    namespace sp = dlg::summary_page;
    setFlags();
    command(cmd::kEditNetwork,
            {Step::clickCell(dlg::kNetworkEditor, sq::kGrid, 1, 5, dlg::kSequencePage),
             Step::push(dlg::kSequencePage, sq::kUp),
             Step::select(dlg::kNetworkEditor, sp::kRoutes, 5, dlg::kSummaryPage),
             Step::push(dlg::kSummaryPage, sp::kAddRoute), Step::push(dlg::kSummaryPage, sp::kBlankLine),
             Step::push(dlg::kNetworkEditor, dlg::network_editor::kOk)});
    EXPECT_TRUE(flagsClear());
    EXPECT_EQ(app_.network().state.changed, 1);
    EXPECT_EQ(modules(), (std::vector<std::string>{"RU1", "RV1", "RR1", "CR2", "CR1"}));

    save();
    for (const char* name : {"CR1.DAT", "RR1.DAT", "RV1.DAT", ".NET"}) {
        const std::string file = net() + name;
        std::string text = readFile(dataDir() / file);
        if (std::string(name) == ".NET") text = text.substr(text.find('\n', text.find('\n', text.find('\n') + 1) + 1) + 1);
        expectGoldenIn(golden(), file, text);
    }
    command(cmd::kCloseNetwork, {});
    ASSERT_TRUE(app_.services().sg.SG_GetNetName().blank());

    // Opened again, the network holds every change.
    open();
    EXPECT_EQ(modules(), (std::vector<std::string>{"RU1", "RV1", "RR1", "CR2", "CR1"}));
    EXPECT_EQ(elements(), (std::vector<std::string>{"RT1", "RV1", "RT2", "RT3", "BL1", "RT6", "RT5", "BL2"}));
    const qavo::ChannelRecord& cr = *app_.families().cr.recordFor(1);
    EXPECT_EQ(cr.name.trimmed(), "Upper Reach edited");
    EXPECT_FLOAT_EQ(cr.bedLoss, 0.2f);
    const qavo::IrrigationRecord& rr = *app_.families().rr.recordFor(1);
    EXPECT_FLOAT_EQ(rr.returnPercent, 25.0f);
    EXPECT_EQ(rr.pairCount, 3);
    EXPECT_EQ(rr.pairs[1].year, 1990);
    const qavo::ReservoirRecord& rv = *app_.families().rv.recordFor(1);
    EXPECT_FLOAT_EQ(rv.power, 0.8f);
    EXPECT_EQ(rv.curveCount, 3);
    EXPECT_EQ(rv.capacity[1].year, 1980);

    // A run computes the modules in the new order: CR2 now stands before
    // CR1, whose outflow it takes, and stops the run.
    kit_.clearTranscript();
    command(cmd::kRunSimulation, {Step::ok(), Step::ok()});
    EXPECT_EQ(flags().results, 0);
    const std::string shown = boxes();
    EXPECT_NE(shown.find("box \"Sequence error.\" icon=exclamation buttons=ok default=1 text=\"Channel Module: Lower "
                         "Reach\\rModule number: 2\\r\\rInflow route 5 has not been processed."),
              std::string::npos)
        << shown;
    // CR2 moved back after CR1: the run goes through.
    command(cmd::kEditNetwork, {Step::clickCell(dlg::kNetworkEditor, sq::kGrid, 1, 4, dlg::kSequencePage),
                                Step::push(dlg::kSequencePage, sq::kDown),
                                Step::push(dlg::kNetworkEditor, dlg::network_editor::kOk)});
    EXPECT_EQ(modules(), (std::vector<std::string>{"RU1", "RV1", "RR1", "CR1", "CR2"}));
    // The files of the first run are replaced.
    command(cmd::kRunSimulation, {Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite),
                                  Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite), Step::ok()});
    EXPECT_EQ(flags().results, 1);
}

TEST_P(ModuleEditorsEndToEnd, ClosingAfterAPageEditAsksToSave) {
    install();
    ASSERT_TRUE(app_.startUp({}));
    open();
    // A curve point added and the editor cancelled: the point stays, and
    // closing the network asks about the module.
    namespace vp = dlg::reservoir_page;
    command(cmd::kEditReservoir,
            choose(dlg::kReservoirEditor, 1,
                   {Step::type(dlg::kReservoirEditor, vp::kYear, "1980", dlg::kReservoirStorage),
                    Step::type(dlg::kReservoirEditor, vp::kVolume, "100", dlg::kReservoirStorage),
                    Step::push(dlg::kReservoirStorage, vp::kAdd), Step::push(dlg::kReservoirEditor, me::kCancel)}));
    kit_.clearTranscript();
    command(cmd::kCloseNetwork, {Step::no()});
    const std::string shown = boxes();
    EXPECT_NE(shown.find("This Reservoir module was changed - do you want to save it?"), std::string::npos) << shown;
    EXPECT_EQ(readFile(dataDir() / (net() + "RV1.DAT")), readFile(exampleDir() / (net() + "RV1.DAT")));
}

INSTANTIATE_TEST_SUITE_P(Examples, ModuleEditorsEndToEnd, ::testing::Values(kExamples[0]), describe);

}  // namespace
