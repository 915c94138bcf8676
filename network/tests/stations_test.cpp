// The Gauging Station Records: the pointer array, numbers, lookup, the
// station fields, creating a station from its file through its route, and
// loading its observed flows.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "stations_test_support.h"

namespace qavo {
namespace {

using kit::Step;
using kit::transcript::infoBox;
using kit::transcript::okBox;
const std::string kReady = kit::transcript::status(2, "Ready");
// This line appears only once a record has been made and its file is about to be read; a file that
// is not found gives none.
std::string reading(int index) {
    return kit::transcript::status(2, "Reading Gauging Station " + std::to_string(index));
}

class StationsTest : public stationtest::StationsFixture {
protected:
    StationsTest() {
        // A constructor cannot use ASSERT, so a refused folder is reported by an exception, which
        // ends the test before it runs on wrong settings.
        if (sv.sg.SG_SetOutDir(dir.string()) != 1) throw std::runtime_error("the network settings were refused");
    }

    // A station read from a good file through its route.
    int station(int routeNumber, std::string_view file = "good.OBS") {
        // Returns the number the route holds afterwards, or 0 if the adding failed. EXPECT is used
        // because ASSERT cannot stand in a function that returns a value. If reading the file
        // brings up a message, its answer must be queued before the call.
        route(routeNumber);
        EXPECT_EQ(net.rt.RT_AddStation(routeNumber, at(file)), 1);
        kit.clearTranscript();
        return net.rt.RT_GetStation(routeNumber);
    }
};

// ---------------------------------------------------------------- records

TEST_F(StationsTest, RecordsGrowByThreeAndDeletionClosesTheGap) {
    // Records held after each of four stations: the first makes room for three, and the fourth
    // finds them full and raises them to six.
    const int expectedHeld[] = {3, 3, 3, 6};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(station(k), k);
        EXPECT_EQ(ob.OB_GetCount(), k);
        EXPECT_EQ(ob.allocated(), expectedHeld[k - 1]);
    }
    // The last match wins: -1 finds the last free record.
    EXPECT_EQ(ob.OB_Find(-1), 6);
    EXPECT_EQ(ob.OB_Find(3), 3);

    // Five records stay, one fewer than before. Stations 3 and 4 keep their numbers but move to
    // places 2 and 3: OB_Find answers a place, not a number.
    EXPECT_EQ(net.rt.RT_DelStation(2), 1);
    EXPECT_EQ(ob.OB_GetCount(), 3);
    EXPECT_EQ(ob.allocated(), 5);
    EXPECT_EQ(ob.OB_Find(3), 2);
    EXPECT_EQ(ob.OB_Find(4), 3);
    EXPECT_EQ(ob.OB_Exists(2), 0);
    EXPECT_EQ(ob.OB_Delete(2), 0);
    // A free record counts only in m.
    EXPECT_EQ(ob.OB_Delete(-1), 1);
    EXPECT_EQ(ob.OB_GetCount(), 3);
    EXPECT_EQ(ob.allocated(), 4);
    expectTranscript({});
}

TEST_F(StationsTest, NextNumber) {
    EXPECT_EQ(ob.OB_NextNumber(), 1);
    for (int k = 1; k <= 5; ++k) station(k);
    ASSERT_EQ(net.rt.RT_DelStation(3), 1);
    ASSERT_EQ(net.rt.RT_DelStation(4), 1);
    // The next number is one above the highest in use. The gap at 3 and 4 is not filled, and the
    // count of three stations plays no part, as 4 would then be the answer.
    EXPECT_EQ(ob.OB_NextNumber(), 6);  // stations 1, 2 and 5
    EXPECT_EQ(station(6), 6);
}

TEST_F(StationsTest, NoRecordWhileTheSystemIsNotSoundAndDeletionMakesItSoundAgain) {
    station(1);
    // The flag is cleared by hand to stand for a failed system. OB_New then refuses, while
    // OB_Delete still works and sets the flag again; one of the three records goes with it.
    sv.sg.flags().systemOk = 0;
    EXPECT_EQ(ob.OB_New(), 0);
    EXPECT_EQ(ob.OB_GetCount(), 1);
    EXPECT_EQ(ob.OB_Delete(1), 1);
    EXPECT_EQ(sv.sg.flags().systemOk, 1);
    EXPECT_EQ(ob.allocated(), 2);
}

TEST_F(StationsTest, FieldsOfStationsThatDoNotExist) {
    // A missing station gives neutral values and no message: route 0, blanks in the full width of
    // the field, and fixed years. A caller that must know whether the station exists has to ask
    // OB_Exists.
    EXPECT_EQ(ob.OB_GetRoute(4), 0);
    EXPECT_EQ(ob.OB_GetName(4).view(), std::string(20, ' '));
    EXPECT_EQ(ob.OB_GetFileName(4).view(), std::string(100, ' '));
    EXPECT_EQ(ob.OB_SetName(4, "X"), 0);
    EXPECT_EQ(ob.OB_ClearChanged(4), 0);
    EXPECT_EQ(ob.OB_GetStartYear(4), 1920);
    EXPECT_EQ(ob.OB_GetEndYear(4), 1924);
    EXPECT_EQ(ob.OB_AnyChanged(), 0);
    expectTranscript({});
}

TEST_F(StationsTest, NamesKeepTwentyCharactersWithoutMarkingTheStation) {
    const int s = station(8);
    EXPECT_EQ(ob.OB_SetName(s, "Vaal River at Bridge Crossing"), 1);
    // The name is cut after exactly twenty characters, at the end of the word Bridge.
    EXPECT_EQ(ob.OB_GetName(s).view(), "Vaal River at Bridge");
    EXPECT_EQ(ob.OB_AnyChanged(), 0);
    EXPECT_EQ(ob.OB_GetRoute(s), 8);
    EXPECT_EQ(ob.OB_GetFileName(s).trimmed(), at("good.OBS"));
}

// ---------------------------------------------------------------- reading

TEST_F(StationsTest, ReadingAStationTakesTheYearsOfItsFile) {
    route(12);
    kit.push(Step::ok());  // the negative values
    EXPECT_EQ(net.rt.RT_AddStation(12, at("flags.OBS")), 1);
    expectTranscript({
        reading(1),
        okBox("Warning", "There were 2 negative values in the Gauging Station flows file\r" + at("flags.OBS") +
                             " Expect problems!"),
        kReady,
        kReady,
    });
    EXPECT_EQ(net.rt.RT_GetStation(12), 1);
    // The years come from the file and replace the 1920 and 1924 that a missing station answers.
    EXPECT_EQ(ob.OB_GetStartYear(1), 1921);
    EXPECT_EQ(ob.OB_GetEndYear(1), 1923);
    EXPECT_EQ(net.od.OD_HasRoute(12), 1);
    EXPECT_EQ(ob.OB_GetName(1).blank(), true);
}

TEST_F(StationsTest, AMissingFileMakesNoStation) {
    route(3);
    kit.push(Step::ok());
    // OB_Read is called directly, without the route's own step, so a single Ready follows.
    EXPECT_EQ(ob.OB_Read(3, at("NOSUCH.OBS")), 0);
    expectTranscript({
        okBox("Input Error", "The Flows (*.INP, *.OBS, *.FLO or *.ANS) file\r" + at("NOSUCH.OBS") +
                                 "\rcould not be found."),
        kReady,
    });
    EXPECT_EQ(ob.OB_GetCount(), 0);
    // The file is looked for before any record is made, so not even the first three are held.
    EXPECT_EQ(ob.allocated(), 0);
}

// A file that cannot be read leaves no station behind: none is counted,
// listed or written, and the route has none.
TEST_F(StationsTest, AFailedReadLeavesNoStation) {
    station(1);
    route(2);
    kit.push({Step::ok(), Step::ok()});
    EXPECT_EQ(net.rt.RT_AddStation(2, at("outside.OBS")), 0);
    expectTranscript({
        reading(2),
        okBox("Gauging Station Error", "There were no valid values in the Gauging Station file\r" + at("outside.OBS") +
                                           "\rLast year read was:1915"),
        kReady,
        infoBox("Input Error", "The Gauging Station file was not read successfully."),
        kReady,
    });
    EXPECT_EQ(net.rt.RT_GetStation(2), 0);
    EXPECT_EQ(ob.OB_GetCount(), 1);
    EXPECT_EQ(ob.OB_Exists(2), 0);
    // The failed station had been given number 2, as the reading line shows, and has to give it
    // back.
    EXPECT_EQ(ob.OB_NextNumber(), 2);
    EXPECT_EQ(net.od.OD_HasRoute(2), 0);
    // The next station takes the number again.
    EXPECT_EQ(station(3), 2);
}

// ---------------------------------------------------------------- transfer

TEST_F(StationsTest, TransferLoadsTheStationsFile) {
    kit.push(Step::ok());  // the negative values of flags.OBS
    const int s1 = station(5, "flags.OBS");
    const int s2 = station(6, "good.OBS");
    ASSERT_EQ(net.od.OD_HasRoute(6), 1);
    // Station 2 was read last, so the transfer of station 1 reads its file afresh and the warning
    // returns.
    kit.push(Step::ok());  // the negative values again
    EXPECT_EQ(ob.OB_Transfer(s1), 1);
    kit.clearTranscript();
    EXPECT_EQ(net.od.OD_HasRoute(5), 1);
    EXPECT_EQ(net.od.OD_GetValue(14), 2.5f);
    EXPECT_EQ(ob.OB_Transfer(s2), 1);
    EXPECT_EQ(net.od.OD_HasRoute(6), 1);

    kit.push({Step::ok(), Step::ok()});
    EXPECT_EQ(ob.OB_Transfer(9), 0);
    // With two stations in three records the third is free and carries -1, so a search by number
    // alone would find it.
    EXPECT_EQ(ob.OB_Transfer(-1), 0);  // a free record is no station
    expectBoxes({
        okBox("Programming Error", "Error in OB_Transfer.\rGauging Station 9 does not exist."),
        okBox("Programming Error", "Error in OB_Transfer.\rGauging Station 0 does not exist."),
    });
}

TEST_F(StationsTest, InitialisingTheFirstRecordEmptiesTheBuffer) {
    station(5);
    ASSERT_EQ(net.od.OD_HasRoute(5), 1);
    // Deleting the only station lets the next one start with a new array.
    ASSERT_EQ(ob.OB_Delete(1), 1);
    station(6);  // a new array: its first record is initialised
    ASSERT_EQ(net.od.OD_HasRoute(6), 1);
    // OB_Init takes a place from 1 to the number of records held, here 3, so 0 and 4 are refused
    // below. Place 1 also clears the flow buffer, whichever route it holds.
    EXPECT_EQ(ob.OB_Init(1), 1);
    EXPECT_EQ(net.od.OD_HasRoute(6), 0);
    EXPECT_EQ(net.od.OD_GetValue(1), 0.0f);
    EXPECT_EQ(ob.OB_Init(0), 0);
    EXPECT_EQ(ob.OB_Init(4), 0);
}

}  // namespace
}  // namespace qavo
