// The irrigation family in the module family pattern: record defaults, the
// identification block, menu texts and the deletion texts.

#include <string>

#include "irrigation_fixture.h"

namespace qavo {
namespace {

using namespace irrigationtest;

// One call of RR_New makes three records, at positions 1 to 3, and the loop checks them one by
// one. The number -1 marks a record that holds no module.
TEST_F(IrrigationTest, NewRecordsTakeTheDefaults) {
    ASSERT_EQ(rr.RR_New(), 1);
    EXPECT_EQ(rr.allocated(), 3);
    for (int p = 1; p <= 3; ++p) {
        const IrrigationRecord& r = *rr.record(p);
        EXPECT_EQ(r.number, -1);
        EXPECT_TRUE(r.name.blank());
        EXPECT_TRUE(r.fileName.blank());
        EXPECT_EQ(r.valid, 0);
        EXPECT_EQ(r.changed, 0);
        EXPECT_EQ(r.pairCount, 0);
        EXPECT_EQ(r.MAP, 0.0f);
        EXPECT_EQ(r.rainfile, 0);
        EXPECT_EQ(r.maxAllocation, 0.0f);
        EXPECT_EQ(r.abstractionRoute, 0);
        EXPECT_EQ(r.returnRoute, 0);
        EXPECT_EQ(r.returnPercent, 0.0f);
        for (std::size_t m = 0; m < 12; ++m) {
            EXPECT_EQ(r.panFactors[m], 1.0f);
            EXPECT_EQ(r.evaporation[m], 0.0f);
            EXPECT_EQ(r.pIndex[m], 0.0f);
            EXPECT_EQ(r.effRainFactors[m], 0.0f);
        }
    }
    EXPECT_EQ(rr.RR_INIT(4), 0);
    // All three records still carry -1, so the result 3 shows that among equal numbers the last
    // position is returned.
    EXPECT_EQ(rr.RR_Find(-1), 3);
}

TEST_F(IrrigationTest, IdentificationAndMenuTexts) {
    // Module 12 is made before module 3, so the menu strings below prove an order by number, not
    // by creation. The number is padded to eight columns before the bracket, and position 3, past
    // the two modules, gives a blank text.
    blank(12, "Dam A");
    blank(3, "Orchards");
    rr.RR_MsgModule(rr.RR_Find(12));
    EXPECT_EQ(sv.es.errorString().trimmed(), heading("Dam A", 12));
    rr.RR_MsgModule(0);
    EXPECT_EQ(sv.es.errorString().trimmed(), noHeading(0));
    EXPECT_EQ(rr.RR_GetMenuString(1).trimmed(), "3       ( Orchards )");
    EXPECT_EQ(rr.RR_GetMenuString(2).trimmed(), "12      ( Dam A )");
    EXPECT_TRUE(rr.RR_GetMenuString(3).blank());
    EXPECT_EQ(rr.RR_GetName(3).trimmed(), "Orchards");
    // The next number is one above the highest in use, 12 + 1 = 13; the gap after 3 is not filled.
    EXPECT_EQ(rr.RR_NextNumber(), 13);
    EXPECT_EQ(rr.RR_GetCount(), 2);
}

TEST_F(IrrigationTest, DeletingAModuleWhoseRouteIsGone) {
    IrrigationRecord& r = blank(5, "Vaal Irrigation");
    r.abstractionRoute = 99;
    // A module without a file name counts as changed, which would bring up the save question
    // during the deletion.
    r.fileName.assign(at("ABCRR5.DAT"));
    script({okBox("", ""), okBox("", ""), okBox("", "")});
    // The missing route does not stop the deletion: the result is 1, the last box reports the
    // failure and the module is gone.
    ASSERT_EQ(rr.RR_Delete(5), 1);
    const auto shown = boxes();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), okBox("Delete Irrigation Module", heading("Vaal Irrigation", 5) +
                                                                  "Error Deleting Irrigation module 5\rAbstraction "
                                                                  "Route 99 was NOT removed."));
    EXPECT_EQ(rr.RR_GetCount(), 0);
}

TEST_F(IrrigationTest, DeleteAllReleasesTheRainfiles) {
    rainfile("RAIN.RAN", 8.0f);
    IrrigationRecord& a = blank(5, "A");
    a.rainfile = net.rg.RG_Read(at("RAIN.RAN"));
    a.fileName.assign(at("ABCRR5.DAT"));
    IrrigationRecord& b = blank(6, "B");
    b.rainfile = net.rg.RG_Read(at("RAIN.RAN"));
    b.fileName.assign(at("ABCRR6.DAT"));
    // Two reads of one file give a single entry shared by both modules, so RR_DeleteAll must end
    // both uses before the count reaches 0.
    ASSERT_EQ(net.rg.count(), 1);
    kit.clearTranscript();
    ASSERT_EQ(rr.RR_DeleteAll(), 1);
    EXPECT_EQ(rr.allocated(), 0);
    EXPECT_EQ(net.rg.count(), 0);
    expectTranscript({});
}

TEST_F(IrrigationTest, MovingEditorDataWithAWrongCode) {
    blank(5);
    const std::vector<std::string> expected{
        okBox("Function RR_EDIT_GS:", "Programming Error\rThe function should be called with a code of 0, 1 or 2.")};
    script(expected);
    EXPECT_EQ(rr.Edit_GS(1, 3), 0);
    expectTranscript(expected);
}

}  // namespace
}  // namespace qavo
