// A file name that does not fit the 100 characters a route, a gauging
// station or a rainfile keeps it in is refused with its limit, never cut
// (a cut name names another file, which then "could not be found").

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "resources/ids/station_dialogs.h"
#include "stations_test_support.h"

namespace qavo {
namespace {

using kit::Step;
using kit::transcript::okBox;

class LongNamesTest : public stationtest::StationsFixture {
protected:
    // A name of `length` characters in the test's folder.
    std::string nameOf(std::size_t length, std::string_view suffix) const {
        std::string name = dir.string() + "/";
        name += std::string(length - name.size() - suffix.size(), 'x');
        return name + std::string(suffix);
    }
    static std::string tooLong(const std::string& name) {
        return okBox("Input Error", "The file name " + name + " is too long (at most 100 characters).");
    }
};

TEST_F(LongNamesTest, TheReadersRefuseANameOverItsWidth) {
    route(3);
    struct Case {
        const char* what;
        std::function<int(const std::string&)> read;
    } const cases[] = {
        {"defined flows", [&](const std::string& n) { return net.rt.RT_Read(3, n); }},
        {"gauging station", [&](const std::string& n) { return net.rt.RT_AddStation(3, n); }},
        {"rainfile", [&](const std::string& n) { return net.rg.RG_Read(n); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = nameOf(101, ".DAT");
        kit.push(Step::ok());
        EXPECT_EQ(c.read(name), 0);
        expectBoxes({tooLong(name)});
    }
    EXPECT_EQ(net.rt.RT_GetStation(3), 0);
    EXPECT_TRUE(net.rt.RT_GetFileName(3).blank());
    EXPECT_EQ(net.rg.allocated(), 0);
}

// The station editor refuses a typed file name over its width and keeps
// the one the station has.
TEST_F(LongNamesTest, TheStationEditorRefusesAFileNameOverItsWidth) {
    route(5);
    ASSERT_EQ(net.rt.RT_AddStation(5, at("good.OBS")), 1);
    kit.clearTranscript();
    const std::string name = nameOf(120, ".OBS");
    kit.push({
        Step::type(dlg::kStationPage, dlg::station_page::kFile, name),
        Step::push(dlg::kStationEditor, dlg::station_editor::kOk),
        Step::ok(),
        Step::push(dlg::kStationEditor, dlg::station_editor::kCancel),
    });
    ob.OB_Edit(1);
    expectBoxes({tooLong(name)});
    EXPECT_EQ(ob.OB_GetFileName(1).trimmed(), at("good.OBS"));
    EXPECT_EQ(ob.OB_AnyChanged(), 0);
}

}  // namespace
}  // namespace qavo
