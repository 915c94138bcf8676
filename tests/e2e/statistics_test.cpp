// The statistics of the example network BAR from end to end, as a user gets
// them: File > Open Network, Run > Simulation, then View > Statistics: the
// gauged route chosen, its station and years shown, Calculate, the
// statistics and the advice read, Save; then File > Save > Statistics writes
// every gauged route and File > Print > Statistics prints them. The files
// written are compared byte for byte with the golden files of
// tests/data/e2e/statistics/baron/ (the temporary folder written as @DIR@).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "example_fixture.h"
#include "kit/headless.h"
#include "resources/ids/main_window.h"
#include "resources/ids/network_dialogs.h"
#include "resources/ids/statistics_dialogs.h"

namespace {

using namespace e2e;
namespace cmd = qavo::cmd;
namespace dlg = qavo::dlg;
namespace sd = qavo::dlg::route_statistics;

// The gauged route of the example and its station.
constexpr int kGaugedRoute = 1;
constexpr int kStation = 1;

class ExampleStatistics : public ExampleNetwork {
protected:
    fs::path statisticsGoldenDir() const { return fs::path(QAVO_TEST_DATA) / "e2e" / "statistics" / GetParam().folder; }

    // A file of the result folder with the temporary folder, as written
    // (upper-cased in the name of the observations file) and as given,
    // replaced by @DIR@.
    std::string result(const std::string& name) const {
        std::string text = readFile(resultDir() / name);
        std::string upper = dir_.string();
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& folder : {dir_.string(), upper}) {
            for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at)) {
                text.replace(at, folder.size(), "@DIR@");
            }
        }
        return text;
    }

    const kit::DialogModel& dialog() const {
        const kit::DialogModel* d = kit_.dialogState(dlg::kRouteStatistics);
        EXPECT_NE(d, nullptr);
        return *d;
    }
    std::string field(int id) const {
        const kit::ControlModel* c = dialog().find(id);
        return c != nullptr ? c->text : "<no control " + std::to_string(id) + ">";
    }
};

TEST_P(ExampleStatistics, DialogAndFilesOfTheGaugedRoute) {
    install();
    ASSERT_TRUE(app_.startUp({}));
    command(cmd::kOpenNetwork, {Step::file((dataDir() / (net() + ".NET")).string()),
                                Step::push(dlg::kNetworkHeader, dlg::network_header::kOk)});
    command(cmd::kRunSimulation, {Step::ok()});
    ASSERT_EQ(app_.services().sg.flags().results, 1);
    ASSERT_TRUE(kit_.menuEnabled(cmd::kViewStatistics));
    ASSERT_TRUE(kit_.menuEnabled(cmd::kSaveStatistics));
    ASSERT_TRUE(kit_.menuEnabled(cmd::kPrintStatistics));
    kit_.clearTranscript();

    // View > Statistics: the gauged route, Calculate, Save, Close.
    const std::string routeFile = net() + "RT1.OUT";
    command(cmd::kViewStatistics, {
                                 Step::select(dlg::kRouteStatistics, sd::kRoute, kGaugedRoute),
                                 Step::push(dlg::kRouteStatistics, sd::kCalculate),
                                 Step::push(dlg::kRouteStatistics, sd::kSave),
                                 Step::ok(),
                                 Step::push(dlg::kRouteStatistics, sd::kClose),
                             });
    // The station and the years of its observed flows.
    EXPECT_EQ(field(sd::kStation), std::to_string(kStation));
    EXPECT_EQ(field(sd::kYearStart), "1972");
    EXPECT_EQ(field(sd::kYearEnd), "2000");
    // The statistics beside each other, the fixed actions and the advice.
    std::vector<std::string> shown;
    for (std::size_t k = 0; k < sd::kObserved.size(); ++k) {
        shown.push_back(field(sd::kObserved[k]) + " | " + field(sd::kSimulated[k]));
    }
    for (std::size_t k = 0; k < sd::kActions.size(); ++k) {
        shown.push_back(field(sd::kActions[k]) + " " + field(sd::kParameters[k]));
    }
    for (int id : sd::kSuggestions) shown.push_back(field(id));
    std::string shownText;
    for (const std::string& line : shown) shownText += line + '\n';
    expectGoldenIn(statisticsGoldenDir(), "dialog.txt", shownText);
    EXPECT_EQ(field(sd::kMeanings), "");  // the meanings are listed, none chosen
    const kit::ControlModel* meanings = dialog().find(sd::kMeanings);
    ASSERT_NE(meanings, nullptr);
    ASSERT_EQ(meanings->options.size(), 11u);
    EXPECT_EQ(meanings->options.front(), "POW   - Power of soil moisture/subsurface flow eqn.");
    EXPECT_EQ(meanings->options.back(), "R     - Coeff. in evaporation/soil moisture eqn.");

    // File > Save > Statistics: every gauged route into one file.
    command(cmd::kSaveStatistics, {Step::ok()});
    // File > Print > Statistics: the same into the print file, printed.
    command(cmd::kPrintStatistics, {Step::printDialog(true)});

    expectGoldenIn(statisticsGoldenDir(), routeFile, result(routeFile));
    expectGoldenIn(statisticsGoldenDir(), net() + "ALL.OUT", result(net() + "ALL.OUT"));
    EXPECT_EQ(readFile(resultDir() / "QAVO2000.prt"), readFile(resultDir() / (net() + "ALL.OUT")));
    expectGoldenIn(statisticsGoldenDir(), "boxes.txt", boxes());
    const std::string shownAll = kit_.transcriptText();
    EXPECT_NE(shownAll.find("print \"" + (resultDir() / "QAVO2000.prt").string() + "\" width=124"), std::string::npos)
        << shownAll;
    // No temporary file is left behind.
    for (const std::string& name : fileNames(resultDir())) EXPECT_EQ(name.find("tmp"), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleStatistics, ::testing::Values(kExamples[0]), describe);

}  // namespace
