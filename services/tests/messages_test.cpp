// The ErrorString and the standard message boxes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/ids.h"
#include "testing/services_fixture.h"

namespace qavo {
namespace {

using kit::Step;
using kit::transcript::okBox;
using kit::transcript::question;

// The box shown when a piece does not fit into the ErrorString.
const std::string kOverflowBox = okBox("Programming Error", "ErrorString too short!");

class MessagesTest : public test::ServicesFixture {
protected:
    Messages& es = sv.es;

    // Cuts the filling at the end but keeps leading blanks, which the tests below rely on to check
    // the blanks asked for.
    std::string message() const { return es.errorString().trimmed(); }
};

// A piece is set after the last character that is not blank. That is why "  b  " with one blank
// gives three blanks before the b, and why a piece of blanks leaves no trace: the next one starts
// again from "A". A negative number of blanks counts as 0.
TEST_F(MessagesTest, AppendsWithTheGivenBlanks) {
    struct Piece {
        std::string text;
        int blanks;
    };
    struct Case {
        std::vector<Piece> pieces;
        std::string message;
    } cases[] = {
        {{{"abc", 3}}, "   abc"},
        {{{"Error", 0}, {"x", 0}}, "Errorx"},
        {{{"Error", 0}, {"x", -5}}, "Errorx"},
        {{{"A", 0}, {"  b  ", 1}}, "A   b"},  // leading blanks of a piece stay, trailing ones go
        {{{"A", 0}, {"    ", 2}, {"b", 1}}, "A b"},
        {{{"Line", 0}, {"\r", 0}, {"next", 0}}, "Line\rnext"},
    };
    for (const auto& c : cases) {
        es.ES_Clear();
        for (const auto& p : c.pieces) EXPECT_EQ(es.ES_AddString(p.text, p.blanks), 1);
        EXPECT_EQ(message(), c.message);
    }
    // The width stays at 256 whatever was appended; the rest is blanks.
    EXPECT_EQ(es.errorString().width(), 256u);
    expectTranscript({});
}

TEST_F(MessagesTest, ClearBlanksTheWholeString) {
    es.ES_AddString("something", 4);
    EXPECT_EQ(es.ES_Clear(), 1);
    EXPECT_TRUE(es.errorString().blank());
    EXPECT_EQ(es.errorString().width(), 256u);
}

// A piece goes in whole or not at all, and the return value is 1 or 0 accordingly. The string
// holds 256 characters, and both the piece and the blanks before it count against them.
TEST_F(MessagesTest, APieceThatDoesNotFitIsDroppedWithItsBox) {
    const std::string used(250, 'a');
    ASSERT_EQ(es.ES_AddString(used, 0), 1);

    kit.push(Step::ok());
    EXPECT_EQ(es.ES_AddString("1234567", 1), 0);  // 250 + 1 + 7 = 258
    EXPECT_EQ(message(), used);

    EXPECT_EQ(es.ES_AddString("12345", 1), 1);  // 256 exactly
    EXPECT_EQ(message(), used + " 12345");

    kit.push(Step::ok());
    // The string is full, so one blank with an empty piece would make 257 and is refused. The same
    // piece without a blank needs no room and succeeds.
    EXPECT_EQ(es.ES_AddString("", 1), 0);  // blanks count too
    EXPECT_EQ(es.ES_AddString("", 0), 1);
    EXPECT_EQ(message(), used + " 12345");
    // Two boxes for the two refusals; the pieces that fitted showed none.
    expectTranscript({kOverflowBox, kOverflowBox});
}

TEST_F(MessagesTest, AppendsCatalogueTexts) {
    es.ES_AddText(txt::kInputError, 0);
    es.ES_AddText(txt::kInputFileError, 1);
    EXPECT_EQ(message(), "Input Error Input File Error");
}

// A negative number is written as 0, and the largest int appears with all its ten digits.
TEST_F(MessagesTest, AppendsIntegers) {
    struct Case {
        int value;
        int blanks;
        std::string message;
    } cases[] = {
        {-3, 1, " 0"}, {0, 0, "0"}, {1234, 1, " 1234"}, {2147483647, 2, "  2147483647"},
    };
    for (const auto& c : cases) {
        es.ES_Clear();
        EXPECT_EQ(es.ES_AddInteger(c.value, c.blanks), 1);
        EXPECT_EQ(message(), c.message) << c.value;
    }
    expectTranscript({});
}

// The number is set in a field of the given width, whose leading blanks are then dropped before
// the blanks asked for are added. 123456 with two decimals does not fit into 6 and gives stars,
// and -0.5 in a field of 4 gives up its leading zero. 99.96f rounds up to 100.0, whereas 99.95f is
// held as slightly less than 99.95 and gives 99.9.
TEST_F(MessagesTest, AppendsRealsInFixedPoint) {
    struct Case {
        float value;
        int width, decimals, blanks;
        std::string message;
    } cases[] = {
        {123456.0f, 6, 2, 0, "******"}, {3.14159f, 6, 2, 1, " 3.14"}, {-0.5f, 4, 2, 0, "-.50"},
        {650.0f, 7, 0, 0, "650."},      {0.0f, 8, 4, 1, " 0.0000"},   {-12.26f, 8, 1, 0, "-12.3"},
        {99.96f, 5, 1, 0, "100.0"}, {99.95f, 5, 1, 0, "99.9"},
    };
    for (const auto& c : cases) {
        es.ES_Clear();
        // Returns 1 for the stars too: a number too wide for its field is still appended and shows
        // no box.
        EXPECT_EQ(es.RTOA(c.value, c.width, c.decimals, c.blanks), 1);
        EXPECT_EQ(message(), c.message) << c.value;
    }
    expectTranscript({});
}

// Showing does not clear the string. A caller that starts a new message must call ES_Clear first,
// or the new pieces follow the old ones.
TEST_F(MessagesTest, ShowLeavesTheMessageInPlace) {
    es.ES_AddString("Line one", 0);
    es.ES_AddBreak();
    es.ES_AddString("Line two", 0);
    kit.push(Step::ok());
    es.ES_Show("Some Title");
    EXPECT_EQ(message(), "Line one\rLine two");
    expectTranscript({okBox("Some Title", "Line one\rLine two")});
}

// Just a single Y, in either case, makes yes the default button. Other answers, among them an
// empty one and "Yes", make it no.
TEST_F(MessagesTest, QuestionsTakeTheirDefaultFromTheAnswerGiven) {
    struct Case {
        std::string defaultAnswer;
        int defaultButton;
    } cases[] = {{"Y", 1}, {"y", 1}, {"N", 2}, {"n", 2}, {"x", 2}, {"", 2}, {"Yes", 2}};
    es.ES_AddString("Replace it?", 0);
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        // Each default is tried with both buttons, which shows that the result, 1 for yes and 2
        // for no, does not depend on the default.
        kit.push({Step::yes(), Step::no()});
        EXPECT_EQ(es.ES_AskYN("Question", c.defaultAnswer), 1);
        EXPECT_EQ(es.ES_AskYN("Question", c.defaultAnswer), 2);
        expected.push_back(question("Question", "Replace it?", c.defaultButton, 1));
        expected.push_back(question("Question", "Replace it?", c.defaultButton, 2));
    }
    EXPECT_EQ(message(), "Replace it?");
    expectTranscript(expected);
}

// The button pressed is read from lastButton afterwards, and the next question replaces it, so it
// must be read before asking again.
TEST_F(MessagesTest, AskLeavesTheAnswerToTheCaller) {
    es.ES_AddString("Go on?", 0);
    kit.push({Step::no(), Step::yes()});
    es.ES_Ask("Q", "Y");
    EXPECT_EQ(es.lastButton(), kit::kNo);
    es.ES_Ask("Q", "N");
    EXPECT_EQ(es.lastButton(), kit::kYes);
    expectTranscript({question("Q", "Go on?", 1, 2), question("Q", "Go on?", 2, 1)});
}

// These take their text as an argument and leave the ErrorString alone. GetYN answers with a
// letter, where ES_AskYN gives a number.
TEST_F(MessagesTest, GetYNAndTellShowTheirOwnText) {
    es.ES_AddString("not this", 0);
    kit.push({Step::yes(), Step::no(), Step::ok()});
    EXPECT_EQ(es.GetYN("N", "Keep\rit?", "Title 1"), "Y");
    EXPECT_EQ(es.GetYN("y", "Keep it?", "Title 2"), "N");
    es.Tell("Just so\ryou know", "Title 3");
    EXPECT_EQ(message(), "not this");
    expectTranscript({question("Title 1", "Keep\rit?", 2, 1), question("Title 2", "Keep it?", 1, 2),
                      okBox("Title 3", "Just so\ryou know")});
}

// A blank name is replaced by "array or record", and a status of -1 appears as 0, as negative
// numbers do in ES_AddInteger.
TEST_F(MessagesTest, ReportsAFailedAllocation) {
    struct Case {
        std::string name;
        int status;
        std::string firstLine;
        std::string statusText;
    } cases[] = {
        {"", 12, "Allocation of a new array or record failed.", "12"},
        {"Route Pointer Array", 3, "Allocation of a new Route Pointer Array failed.", "3"},
        {"  ", -1, "Allocation of a new array or record failed.", "0"},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        kit.push(Step::ok());
        // Must not appear in the box: ES_OutOfMem clears the string before it builds its own
        // message.
        es.ES_AddString("left over", 0);
        es.ES_OutOfMem(c.name, c.status);
        const std::string text = c.firstLine + "\rThe allocation routine returned " + c.statusText +
                                 "\rYour system is probably out of free contiguous memory.";
        EXPECT_EQ(message(), text);  // left filled
        expected.push_back(okBox("Memory Error", text));
    }
    kit.push(Step::ok());
    // The form without a name gives the same text as a blank name.
    es.ES_OutOfMem(7);
    expected.push_back(okBox("Memory Error",
                             "Allocation of a new array or record failed.\rThe allocation routine returned 7"
                             "\rYour system is probably out of free contiguous memory."));
    expectTranscript(expected);
}

// The error is taken from the kit without a box, so takeError then finds 0, meaning none pending.
TEST_F(MessagesTest, TakeKitErrorDropsThePendingError) {
    kit.raiseError(17);
    es.ES_TakeKitError("Function Test");
    EXPECT_EQ(kit.takeError(), 0);
    es.ES_TakeKitError("Function Test");  // nothing pending: nothing happens
    expectTranscript({});
}

TEST_F(MessagesTest, TextOperationsReportThroughTheBoxes) {
    kit.push(Step::ok());
    // Room for two characters, one less than 123 needs. NTOA reports this through the Messages
    // object passed to it.
    FixedText f(2);
    NTOA(es, 123, f);
    expectTranscript({okBox("Subroutine: NTOA", "The result string is too short to accomodate the number.")});
}

}  // namespace
}  // namespace qavo
