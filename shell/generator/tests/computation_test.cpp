// The generator's arithmetic on plain records: the Section Band Table, the
// places of stations, the averaging over the stations of each year, and the
// two files of the small hand-worked fixture compared byte for byte.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "generator/computation.h"
#include "generator/report.h"
#include "testing/services_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace qavo::rain;

const fs::path kHand = fs::path(QAVO_TEST_DATA) / "rain" / "hand";
constexpr const char* kHeading = " AVERAGE RAINFALL ON CATCHMENT OF CODE";

StationBlock block(int section, int position, int first, int last, float map,
                   std::vector<std::array<float, 12>> years) {
    StationBlock b;
    b.section = section;
    b.position = position;
    b.firstYear = first;
    b.lastYear = last;
    b.map = map;
    b.years = std::move(years);
    return b;
}

std::array<float, 12> monthsOf(std::initializer_list<float> v) {
    std::array<float, 12> a{};
    std::copy(v.begin(), v.end(), a.begin());
    return a;
}

std::array<float, 12> flat(float v) {
    std::array<float, 12> a{};
    a.fill(v);
    return a;
}

// The two stations of the hand-worked fixture (tests/data/rain/hand).
std::vector<StationBlock> handStations() {
    return {
        block(1, 1, 1990, 1991, 1000.0f,
              {monthsOf({120, 120, 120, 120, 120, 120, 60, 60, 60, 60, 120, 120}),
               monthsOf({150, 50, 100, 100, 100, 100, 50, 50, 50, 50, 100, 100})}),
        block(5, 31, 1991, 1992, 2000.0f,
              {monthsOf({400, 200, 200, 200, 200, 200, 100, 100, 100, 100, 100, 100}),
               monthsOf({240, 240, 160, 160, 160, 160, 80, 80, 80, 80, 80, 80})}),
    };
}

std::vector<std::string> stationLinesOf(const std::vector<StationBlock>& blocks) {
    std::vector<std::string> lines;
    for (const StationBlock& b : blocks) lines.push_back(stationLine(b, *placeStation(b.section, b.position)));
    return lines;
}

TEST(SectionBands, EachSectionFindsTheBandItBelongsTo) {
    struct Case { int section; int band; };
    for (const Case c : {Case{1, 1}, {3, 1}, {4, 2}, {5, 2}, {19, 2}, {20, 3}, {777, 25}, {778, 26}, {821, 26},
                         {822, 0}, {0, 0}, {-7, 0}, {99999, 0}}) {
        EXPECT_EQ(bandOf(c.section), c.band) << c.section;
    }
    EXPECT_EQ(sectionBands().size(), 27U);
}

TEST(StationPlaces, SectionAndPositionGiveTheSquareOfOneMinute) {
    // Section 1, position 1: the first minute east and south of 19.0 E, 34.5 S.
    const StationPlace p = *placeStation(1, 1);
    EXPECT_FLOAT_EQ(p.longitude, 19.0f);
    EXPECT_FLOAT_EQ(p.latitude, -34.5f);
    EXPECT_EQ(p.stationLongitude, 19.0f + 1.0f * (1.0f / 60.0f));
    EXPECT_EQ(p.stationLatitude, -34.5f - 1.0f * (1.0f / 60.0f));
    EXPECT_EQ(p.latitudeDegrees, 34);
    EXPECT_EQ(p.latitudeMinutes, 31);
    EXPECT_EQ(p.longitudeDegrees, 19);
    EXPECT_EQ(p.longitudeMinutes, 1);

    // Section 5 lies in band 2, half a degree east of its first section.
    EXPECT_FLOAT_EQ(placeStation(5, 1)->longitude, 18.5f);
    EXPECT_FLOAT_EQ(placeStation(5, 1)->latitude, -34.0f);

    struct Case { int position; int a; int b; };
    for (const Case c : {Case{1, 1, 1}, {30, 1, 30}, {31, 2, 1}, {450, 15, 30}, {900, 30, 30}}) {
        const StationPlace q = *placeStation(100, c.position);
        EXPECT_EQ(q.a, c.a) << c.position;
        EXPECT_EQ(q.b, c.b) << c.position;
    }

    // The minutes are not carried into the degrees.
    const StationPlace south = *placeStation(2, 30);
    EXPECT_EQ(south.latitudeDegrees, 34);
    EXPECT_EQ(south.latitudeMinutes, 60);

    EXPECT_FALSE(placeStation(822, 1));
    EXPECT_FALSE(placeStation(0, 1));
}

TEST(StationPlaces, TheExtentTakesWholeSections) {
    Extent e;
    e.add(*placeStation(1, 1));
    e.add(*placeStation(5, 31));
    EXPECT_FLOAT_EQ(e.minLongitude, 18.5f);
    EXPECT_FLOAT_EQ(e.maxLongitude, 19.5f);
    EXPECT_FLOAT_EQ(e.minLatitude, -35.0f);
    EXPECT_FLOAT_EQ(e.maxLatitude, -34.0f);
}

TEST(StationPlaces, TheReportShowsTheMapInWholeMillimetres) {
    EXPECT_EQ(mapMillimetres(6504.0f), 650);
    EXPECT_EQ(mapMillimetres(6505.0f), 651);
    EXPECT_EQ(mapMillimetres(1000.0f), 100);
}

TEST(Averaging, PercentagesAreAveragedOverTheStationsOfEachYear) {
    // One station with M.A.P. 500 and 50 in October gives 10 percent; a
    // second with 20 percent in the same month makes it 15 with 2 stations.
    std::vector<StationBlock> blocks = {block(1, 1, 1990, 1990, 500.0f, {monthsOf({50})})};
    Averaging one = averageStations(blocks, 1990, 1990);
    ASSERT_EQ(one.rows.size(), 1U);
    EXPECT_FLOAT_EQ(one.rows[0].percent[0], 10.0f);
    EXPECT_EQ(one.rows[0].stations, 1);

    blocks.push_back(block(1, 2, 1990, 1990, 1000.0f, {monthsOf({200})}));
    Averaging two = averageStations(blocks, 1990, 1990);
    EXPECT_FLOAT_EQ(two.rows[0].percent[0], 15.0f);
    EXPECT_EQ(two.rows[0].stations, 2);
}

TEST(Averaging, OnlyTheYearsOfThePeriodCount) {
    // A record of 1900 to 1999 in a period of 1920 to 1980 gives 61 years;
    // the lines before and after are passed over.
    std::vector<std::array<float, 12>> years;
    for (int y = 1900; y <= 1999; ++y) years.push_back(flat(static_cast<float>(y - 1899)));
    const std::vector<StationBlock> blocks = {block(1, 1, 1900, 1999, 100.0f, years)};
    const Averaging a = averageStations(blocks, 1920, 1980);
    ASSERT_EQ(a.rows.size(), 61U);
    EXPECT_FLOAT_EQ(a.rows.front().percent[0], 21.0f);  // the 21st line is 1920
    EXPECT_FLOAT_EQ(a.rows.back().percent[0], 81.0f);
    ASSERT_EQ(a.stationCounts.size(), 61U);
    for (float c : a.stationCounts) EXPECT_EQ(c, 1.0f);
    EXPECT_TRUE(a.summary);
}

TEST(Averaging, AYearWithoutStationsEndsTheTable) {
    const std::vector<StationBlock> blocks = handStations();
    const Averaging a = averageStations(blocks, 1990, 1994);
    EXPECT_EQ(a.rows.size(), 3U);
    ASSERT_TRUE(a.yearWithoutStations);
    EXPECT_EQ(*a.yearWithoutStations, 1993);
    EXPECT_FALSE(a.summary);
    EXPECT_EQ(a.stationCounts, (std::vector<float>{1, 2, 1, 0, 0}));

    const Averaging before = averageStations(blocks, 1989, 1991);
    EXPECT_TRUE(before.rows.empty());
    EXPECT_EQ(*before.yearWithoutStations, 1989);
}

TEST(Averaging, DegenerateFiguresStayFinite) {
    // The same percentage in every year, and no rain at all: a variance that
    // rounding makes negative is 0 (never NaN), rounding leaves at most a few
    // hundredths otherwise, and the adjusted means of a sum 0 are 0.
    for (float value : {37.3f, 12.1f, 8.7f, 55.55f, 0.3f, 101.9f}) {
        for (int years : {3, 7, 29}) {
            std::vector<std::array<float, 12>> same(static_cast<std::size_t>(years), flat(value));
            const Averaging a = averageStations(
                std::vector<StationBlock>{block(1, 1, 1990, 1990 + years - 1, 447.6f, same)}, 1990, 1990 + years - 1);
            ASSERT_TRUE(a.summary);
            for (float sd : a.summary->stdDev) {
                EXPECT_TRUE(std::isfinite(sd)) << value << " " << years;
                EXPECT_LT(sd, 0.02f) << value << " " << years;
            }
            EXPECT_TRUE(std::isfinite(a.summary->annualStdDev));
        }
    }

    std::vector<std::array<float, 12>> dry(3, flat(0.0f));
    Averaging d = averageStations(std::vector<StationBlock>{block(1, 1, 1990, 1992, 100.0f, dry)}, 1990, 1992);
    ASSERT_TRUE(d.summary);
    EXPECT_EQ(d.summary->annualMean, 0.0f);
    for (float v : d.summary->adjusted) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(d.summary->annualStdDev, 0.0f);
}

TEST(Averaging, FewerYearLinesThanTheHeaderSaysCountOnlyThoseGiven) {
    StationBlock b = block(1, 1, 1990, 1995, 100.0f, {flat(10.0f)});
    const Averaging a = averageStations(std::vector<StationBlock>{b}, 1990, 1990);
    EXPECT_EQ(a.rows.size(), 1U);
    b.map = 0.0f;  // a station without M.A.P. takes no part
    EXPECT_EQ(*averageStations(std::vector<StationBlock>{b}, 1990, 1990).yearWithoutStations, 1990);
}

TEST(GeneratedFiles, TheHandWorkedFixture) {
    const std::vector<StationBlock> blocks = handStations();
    const GeneratedText full = composeFiles(kHeading, "TINY", stationLinesOf(blocks), averageStations(blocks, 1990, 1992));
    EXPECT_EQ(full.report, qavo::test::readPath(kHand / "TINY.OUT"));
    EXPECT_EQ(full.rainfile, qavo::test::readPath(kHand / "TINY.RAN"));

    // A period one year longer ends the report at 1993; the rainfile keeps
    // the years before it.
    const GeneratedText cut = composeFiles(kHeading, "TINY", stationLinesOf(blocks), averageStations(blocks, 1990, 1993));
    EXPECT_EQ(cut.report, qavo::test::readPath(kHand / "TINY93.OUT"));
    EXPECT_EQ(cut.rainfile, qavo::test::readPath(kHand / "TINY.RAN"));
}

TEST(GeneratedFiles, ValuesTooWideForTheirFieldsAreAsterisks) {
    StationBlock b = block(123456, 1234567, 1990, 1990, 1.0e9f, {flat(9.0e8f)});
    StationPlace p = *placeStation(1, 1);
    p.latitudeMinutes = 100;
    p.longitudeMinutes = -1;
    EXPECT_EQ(stationLine(b, p),
              "     *****        *****     *****       1990 TO 1990     34.**       19.**");

    YearRow row;
    row.year = 1990;
    row.percent = flat(12345.0f);
    EXPECT_EQ(rainfileLine("ABCDEFGH", row), "ABCDEF 1990" + std::string(12 * 7, '*'));
}

}  // namespace
