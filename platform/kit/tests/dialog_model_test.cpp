// The dialog model: loading from resources and extra data, values, checks.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "kit/dialog_model.h"

namespace kit {
namespace {

// Drives the dialog model through its public calls, from the number parsers up to whole dialogs
// loaded out of the shared test resources. ModelTest::load builds a model, checks that loading
// succeeded, and then attaches an error sink and a change listener that append to the fixture's
// errors and changes vectors. A test sets values, reads them back and looks at those vectors to
// see what was refused or announced. Calls made for the user, such as userType and userCanPush,
// instead answer with a text that is empty when the action is accepted.
TEST(FieldNumbers, ParseAndFormat) {
    struct IntCase { const char* text; std::optional<int> value; };
    // The whole text has to be a number once the blanks around it are dropped, so "12a" and "1.0"
    // give no value instead of 12 and 1. The last pair brackets the largest 32-bit int: one more
    // yields no value and does not wrap.
    const IntCase ints[] = {{"12", 12}, {"  -7 ", -7}, {"+3", 3}, {"", std::nullopt}, {"1.0", std::nullopt},
                            {"abc", std::nullopt}, {"12a", std::nullopt}, {"-", std::nullopt},
                            {"2147483647", 2147483647}, {"2147483648", std::nullopt}};
    for (const auto& c : ints) EXPECT_EQ(parseIntField(c.text), c.value) << c.text;

    struct RealCase { const char* text; std::optional<float> value; };
    // Digits on one side of the point are enough ("-.5", "3."), but a point alone, an exponent
    // without digits or a decimal comma gives no value.
    const RealCase reals[] = {{"2.5", 2.5f}, {" -.5", -0.5f}, {"3.", 3.0f}, {"1.5E+03", 1500.0f}, {"7", 7.0f},
                              {"1e", std::nullopt}, {".", std::nullopt}, {"1.2.3", std::nullopt},
                              {"abc", std::nullopt}, {"1,5", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : reals) EXPECT_EQ(parseRealField(c.text), c.value) << c.text;

    // The arguments are value, width and decimals, and width 0 means as wide as needed. A value
    // that rounds to zero loses its minus sign. -1.25 is exact in binary, so the tie goes to the
    // even digit and gives -1.2. With width 5, "99.99" just fits, while "100.00" needs six
    // characters and turns into five asterisks.
    EXPECT_EQ(formatRealField(2.5f, 0, 2), "2.50");
    EXPECT_EQ(formatRealField(650.0f, 0, 0), "650");
    EXPECT_EQ(formatRealField(-0.001f, 0, 2), "0.00");
    EXPECT_EQ(formatRealField(-1.25f, 0, 1), "-1.2");
    EXPECT_EQ(formatRealField(0.1234f, 0, 3), "0.123");
    EXPECT_EQ(formatRealField(99.99f, 5, 2), "99.99");
    EXPECT_EQ(formatRealField(100.0f, 5, 2), "*****");
}

struct ModelTest : ::testing::Test {
    // gtest makes a new fixture object for each test, so a test may add or replace dialogs here
    // without affecting the others.
    Resources resources = test::testResources();
    std::vector<std::pair<int, std::string>> errors;
    std::vector<DialogChange> changes;

    std::unique_ptr<DialogModel> load(int id) {
        // Starts at a value other than the expected one, so a load that never writes the code is
        // noticed.
        int code = -1;
        std::string reason;
        auto m = DialogModel::load(resources, id, &code, &reason);
        EXPECT_NE(m, nullptr) << reason;
        EXPECT_EQ(code, kErrNone);
        // The hooks are attached after loading, so both vectors hold what the test itself caused.
        // The lambdas capture this; the model is a local of the test body and is destroyed before
        // the fixture.
        if (m) {
            m->setErrorSink([this](int c, const std::string& what) { errors.emplace_back(c, what); });
            m->setListener([this](const DialogChange& ch) { changes.push_back(ch); });
        }
        return m;
    }
    // Gives 0 when nothing was recorded. A code stays the last one until another error arrives or
    // the test clears errors.
    int lastError() const { return errors.empty() ? 0 : errors.back().first; }
};

TEST_F(ModelTest, ChecksAndRadioGroupsFromTheResource) {
    auto m = load(174);
    EXPECT_TRUE(m->getCheck(1190));
    EXPECT_TRUE(m->getCheck(1202));
    // The dialog's [Checks] section does not name 1203, so it starts unchecked.
    EXPECT_FALSE(m->getCheck(1203));

    auto o = load(150);
    // A button flagged as group start opens a new group, and the label between 1312 and 1330 joins
    // neither. A group is addressed by its first member, and getRadio answers 0 while none of its
    // buttons is on.
    ASSERT_EQ(o->radioGroups().size(), 2u);
    EXPECT_EQ(o->radioGroups()[0].members, (std::vector<int>{1310, 1311, 1312}));
    EXPECT_EQ(o->radioGroups()[1].members, (std::vector<int>{1330, 1331}));
    EXPECT_EQ(o->getRadio(1310), 1311);  // [Checks] 1311 1
    EXPECT_EQ(o->getRadio(1330), 0);
    o->setRadio(1310, 1312);
    EXPECT_EQ(o->getRadio(1310), 1312);
    // Choosing 1312 has switched off 1311, which was on from the resource.
    EXPECT_FALSE(o->getCheck(1311));
    o->setCheck(1331, true);
    EXPECT_EQ(o->getRadio(1330), 1331);
    EXPECT_EQ(o->getRadio(1310), 1312);  // the other group is untouched
    o->setRadio(1310, 1331);             // not a member
    EXPECT_EQ(lastError(), kErrBadIndex);
    // Redefines group 1310 to take in the buttons of the second group, so the choice of 1331 that
    // was refused above is now accepted.
    o->setRadioGroup(1310, {1310, 1311, 1312, 1330, 1331});
    o->setRadio(1310, 1331);
    EXPECT_EQ(o->getRadio(1310), 1331);
    EXPECT_FALSE(o->getCheck(1312));
    // Id 0 stands for no button and clears the group.
    o->setRadio(1310, 0);
    EXPECT_EQ(o->getRadio(1310), 0);
}

TEST_F(ModelTest, MenusGiveOptionsAndTheInitialSelection) {
    auto m = load(150);
    // The blank fifth option comes from the count of 5 in the menu entry. Selections count from 1,
    // and 0 means none.
    EXPECT_EQ(m->getOptions(1300), (std::vector<std::string>{"First", "Second", "Third", "Fourth", ""}));
    EXPECT_EQ(m->getSelection(1300), 2);
    EXPECT_EQ(m->getText(1300), "Second");
    m->setOptions(1300, {"a", "b", "c"});
    EXPECT_EQ(m->getSelection(1300), 2);  // still an option
    m->setOptions(1300, {"a"});
    // Option 2 no longer exists in a list of one, so the selection drops to none.
    EXPECT_EQ(m->getSelection(1300), 0);
    m->setSelection(1300, 2);
    EXPECT_EQ(lastError(), kErrBadIndex);
    // Setting a text equal to an option selects that option.
    m->setText(1300, "a");
    EXPECT_EQ(m->getSelection(1300), 1);
}

TEST_F(ModelTest, TabPagesAreLoadedAsDialogsOfTheirOwn) {
    auto m = load(123);
    // Pages keep the order of the tab entry, not the order of their ids.
    EXPECT_EQ(m->pages(), (std::vector<int>{122, 120, 131}));
    const ControlModel* tab = m->find(1060);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->tab);
    EXPECT_EQ(tab->tab->current, 122);
    EXPECT_EQ(tab->tab->pages[1].label, "Module Sequence");
    // Ctl(page, id) addresses a control on a page; a bare id looks on the dialog itself. That is
    // why setInt with the bare 1100 below ends in kErrNoControl.
    ASSERT_NE(m->find(Ctl(122, 1100)), nullptr);
    EXPECT_EQ(m->find(1100), nullptr);  // not on the dialog itself
    EXPECT_EQ(m->tabOf(120).id, 1060);
    const ControlModel* coloured = m->find(Ctl(120, 1057));
    ASSERT_NE(coloured, nullptr);
    ASSERT_TRUE(coloured->colour);
    EXPECT_EQ(coloured->colour->bg[0], 255);

    m->setInt(Ctl(122, 1100), 1920);
    EXPECT_EQ(m->getInt(Ctl(122, 1100)), 1920);
    m->setInt(1100, 1920);
    EXPECT_EQ(lastError(), kErrNoControl);
    m->selectPage(1060, 131);
    EXPECT_EQ(m->find(1060)->tab->current, 131);
    m->selectPage(1060, 999);
    EXPECT_EQ(lastError(), kErrBadIndex);
    // Greying the page makes its controls unreachable though their own state was not touched. Page
    // 122 stays reachable even though 131 was the page selected last, so being in front is not a
    // condition.
    m->setPageState(1060, 120, FieldState::Greyed);
    EXPECT_FALSE(m->reachable(Ctl(120, 1058)));
    EXPECT_TRUE(m->reachable(Ctl(122, 1100)));
}

TEST_F(ModelTest, GridTakesItsColumnsFromTheTemplateAndItsRowLabels) {
    auto m = load(115);
    // The reference points into the model and holds as long as m lives. The headings come from the
    // grid in template dialog 119; dialog 115 itself gives the counts, the label width and the row
    // labels.
    const GridModel& g = *m->find(1031)->grid;
    ASSERT_EQ(g.columnCount(), 12);
    EXPECT_EQ(g.columns[0].heading, "Oct.");
    EXPECT_EQ(g.columns[11].heading, "Sept.");
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.rowLabelWidth, 75);
    EXPECT_EQ(g.rowLabels, (std::vector<std::string>{"Evaporation (mm)", "Pan Factor"}));

    // The last two arguments are width and decimals: 0.85 with 3 decimals reads back as "0.850",
    // without blanks to fill the width of 8.
    m->setCellReal(1031, 1, 2, 0.85f, 8, 3);
    EXPECT_EQ(m->getCell(1031, 1, 2), "0.850");
    EXPECT_FLOAT_EQ(m->getCellReal(1031, 1, 2), 0.85f);
    m->setGridRows(1031, 3);  // room for 2 only
    EXPECT_EQ(lastError(), kErrBadIndex);
    EXPECT_EQ(m->getGridRows(1031), 2);
    // Cells are addressed by column and then row, both from 1. Column 13 lies past the 12 columns,
    // and row 3 below lies past the 2 rows.
    m->setCell(1031, 13, 1, "x");
    EXPECT_EQ(lastError(), kErrBadIndex);
    m->setCell(1031, 1, 3, "x");
    EXPECT_EQ(lastError(), kErrBadIndex);
    m->setCell(1030, 1, 1, "x");
    EXPECT_EQ(lastError(), kErrWrongKind);

    // A template of plain fields gives one column per field.
    auto list = load(106);
    const GridModel& l = *list->find(1020)->grid;
    // Template 107 holds a check box, an integer field and a text field; they become columns in
    // that order, each headed by its control's text.
    ASSERT_EQ(l.columnCount(), 3);
    EXPECT_EQ(l.columns[0].kind, GridColumnKind::CheckBox);
    EXPECT_EQ(l.columns[1].kind, GridColumnKind::Integer);
    EXPECT_EQ(l.columns[1].heading, "Number");
    EXPECT_EQ(l.capacity, 1000);
    list->setGridRows(1020, 2);
    // A check box column keeps a state, not a number, so 7 reads back as "1".
    list->setCellInt(1020, 1, 1, 7);
    EXPECT_EQ(list->getCell(1020, 1, 1), "1");
    list->setCellInt(1020, 2, 2, 12);
    EXPECT_EQ(list->getCellInt(1020, 2, 2), 12);
}

TEST_F(ModelTest, NumbersInFields) {
    auto m = load(115);
    // The result is not padded to its width: "650.0" has 5 characters although 8 were allowed.
    m->setReal(1043, 650.0f, 8, 1);
    EXPECT_EQ(m->getText(1043), "650.0");
    EXPECT_FLOAT_EQ(m->getReal(1043), 650.0f);
    // Too wide for its width: asterisks, as in the files.
    m->setReal(1043, 123456.0f, 6, 2);
    EXPECT_EQ(m->getText(1043), "******");
    m->setReal(1043, 0.125f, 0, 3);
    EXPECT_EQ(m->getText(1043), "0.125");
    EXPECT_TRUE(errors.empty());
    // An unreadable text reads as 0 and records an error. A blank field also reads as 0 but
    // records nothing, which is why errors is cleared in between.
    m->setText(1043, "abc");
    EXPECT_EQ(m->getReal(1043), 0.0f);
    EXPECT_EQ(lastError(), kErrNotANumber);
    errors.clear();
    m->setText(1043, "  ");
    EXPECT_EQ(m->getReal(1043), 0.0f);
    EXPECT_TRUE(errors.empty());
    m->setText(1044, "-1");
    EXPECT_EQ(m->getReal(1044), -1.0f);  // answered, but outside 0 .. 3.4E38
    EXPECT_EQ(lastError(), kErrOutOfRange);
    m->setCheck(1043, true);
    EXPECT_EQ(lastError(), kErrWrongKind);
}

TEST_F(ModelTest, ListenerHearsProgramChangesOnly) {
    auto m = load(180);
    m->setText(1214, "ABCDEFGH");  // the program may set more than the user can type
    EXPECT_EQ(m->getText(1214), "ABCDEFGH");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].aspect, DialogChange::Aspect::Text);
    EXPECT_EQ(changes[0].ctl.id, 1214);
    // The limit of 6 characters binds the user, not the program. Typing 8 is accepted, shown by
    // the empty answer, but cut to the first 6, and the listener is not told, so the count stays
    // at 1.
    EXPECT_EQ(m->userType(1214, "ABCDEFGH"), "");
    EXPECT_EQ(m->getText(1214), "ABCDEF");  // [Lengths] 1214 6
    EXPECT_EQ(changes.size(), 1u);
    // The state change is the second one heard; the typing it causes to be refused adds none.
    m->setState(1214, FieldState::ReadOnly);
    EXPECT_NE(m->userType(1214, "X"), "");
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ModelTest, FaultyResourcesDoNotLoad) {
    struct Case {
        const char* name;
        DialogResource dialog;
        int code;
    };
    using K = ControlKind;
    // The entry has an id but no state, so the extra data does not even parse. The next ones parse
    // but do not fit the dialogs: a check state for a push button, then a page and a template that
    // are not in the resources.
    test::Extra badText;
    badText.checks = "1190";
    test::Extra checkOnButton;
    checkOnButton.checks = "1 1";
    test::Extra missingPage;
    missingPage.tabs = "1060 1 999\r\n999 Nowhere";
    test::Extra missingTemplate;
    missingTemplate.grids = "1031 2 2 998";
    // A menu for an absent control stops the load, whereas a length for an absent control is
    // passed over.
    test::Extra menuMissing;
    menuMissing.menus = "4444 1 0\r\nx";
    test::Extra lengthMissing;  // ignored
    lengthMissing.lengths = "4444 5";
    const Case cases[] = {
        {"malformed", test::dialog(900, "", {test::ctl(K::CheckBox, 1190)}, badText), kErrBadExtraData},
        {"check on a button", test::dialog(900, "", {test::ctl(K::PushButton, 1)}, checkOnButton), kErrBadExtraData},
        {"missing page", test::dialog(900, "", {test::ctl(K::Tab, 1060)}, missingPage), kErrNoResource},
        {"missing template", test::dialog(900, "", {test::ctl(K::Grid, 1031)}, missingTemplate), kErrNoResource},
        {"menu for a missing control", test::dialog(900, "", {test::ctl(K::ComboBox, 1)}, menuMissing),
         kErrBadExtraData},
        {"twice the same id", test::dialog(900, "", {test::ctl(K::Label, 5), test::ctl(K::Label, 5)}), kErrBadExtraData},
        {"length for a missing control", test::dialog(900, "", {test::ctl(K::TextField, 1)}, lengthMissing), kErrNone},
    };
    for (const auto& c : cases) {
        // Dialog 900 is replaced on each turn, so a case meets only its own faults.
        resources.dialogs[900] = c.dialog;
        int code = -1;
        std::string reason;
        auto m = DialogModel::load(resources, 900, &code, &reason);
        EXPECT_EQ(code, c.code) << c.name << ": " << reason;
        // The model is null exactly when the code reports an error.
        EXPECT_EQ(m == nullptr, c.code != kErrNone) << c.name;
        if (c.code != kErrNone) {
            EXPECT_FALSE(reason.empty()) << c.name;
        }
    }
    int code = 0;
    // The reason argument may be left out.
    EXPECT_EQ(DialogModel::load(resources, 4242, &code), nullptr);
    EXPECT_EQ(code, kErrNoResource);
}

TEST_F(ModelTest, UserCannotReachDisabledControls) {
    auto m = load(128);
    EXPECT_EQ(m->userType(Ctl(136, 1084), "ROUTE12.FLO"), "");
    m->setPageState(1087, 136, FieldState::Greyed);
    EXPECT_NE(m->userType(Ctl(136, 1084), "X"), "");
    // The page is enabled again before the tab control is hidden, so the next refusal can come
    // only from the tab control.
    m->setPageState(1087, 136, FieldState::Enabled);
    m->setState(1087, FieldState::Hidden);  // the tab control itself
    EXPECT_NE(m->userType(Ctl(136, 1084), "X"), "");
    m->setState(1087, FieldState::Enabled);
    // The state applies to a single column: column 3 refuses typing while column 2 still takes it.
    m->setColumnState(Ctl(136, 1078), 3, FieldState::ReadOnly);
    EXPECT_NE(m->userTypeCell(Ctl(136, 1078), 3, 1, "1.0"), "");
    EXPECT_EQ(m->userTypeCell(Ctl(136, 1078), 2, 1, "1.0"), "");
    EXPECT_NE(m->userCanPush(1076), "");  // a combo box is no button
    EXPECT_EQ(m->userCanPush(1050), "");
    m->setState(1050, FieldState::Greyed);
    EXPECT_NE(m->userCanPush(1050), "");
}

TEST_F(ModelTest, SnapshotKeepsValuesWithoutHooks) {
    auto m = load(105);
    m->setText(1017, "ABCRU1.DAT");
    auto s = m->snapshot();
    s->setText(1017, "other");
    s->setText(9999, "none");  // no sink: nothing heard
    EXPECT_EQ(m->getText(1017), "ABCRU1.DAT");
    EXPECT_EQ(s->getText(1017), "other");
    // The one change is the setText on m before the snapshot. Writing to the copy reached neither
    // the listener nor the original.
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ModelTest, ProgressBarsClampToTheirRange) {
    auto m = load(160);
    m->setProgressRange(1200, 1, 120);
    // 200 lies above the range 1 to 120 and is stored as 120, whereas a range whose lower end
    // exceeds its upper one is refused below.
    m->setProgress(1200, 200);
    EXPECT_EQ(m->find(1200)->progress, 120);
    m->setProgressRange(1200, 5, 1);
    EXPECT_EQ(lastError(), kErrBadIndex);
    m->setProgress(2, 1);
    EXPECT_EQ(lastError(), kErrWrongKind);
}

}  // namespace
}  // namespace kit
