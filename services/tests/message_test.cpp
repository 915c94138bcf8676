// The message builder: its blank rule, and messages built piece by piece.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "catalogue/ids.h"
#include "services/message.h"
#include "testing/services_fixture.h"

namespace qavo {
namespace {

using kit::transcript::infoBox;
using kit::transcript::okBox;

// A gap is looked at first, then the line start and the glue, and the piece itself last. The
// content matters just for texts: a full stop, a leading blank or an empty text takes no blank,
// while the same content as a value still takes one.
TEST(MessageBlankRule, BlanksBeforeAPiece) {
    using Place = Message::Place;
    // The default Place stands for the start of a message or line, where neither a text nor a
    // value gets a blank.
    const Place start{};
    // Neither at a line start nor glued, and without a gap, so here the piece decides. The gap is
    // an optional because a gap of 0 differs from no gap: the value "x" gets 0 blanks with the one
    // and 1 with the other.
    const Place within{.lineStart = false, .glued = false, .gap = std::nullopt};
    const Place glued{.lineStart = false, .glued = true, .gap = std::nullopt};
    const struct {
        const char* what;
        Place place;
        std::string piece;
        bool text;
        int blanks;
    } cases[] = {
        {"a text starting the message or a line", start, "Route", true, 0},
        {"a value starting a line", start, "RU12", false, 0},
        {"a text within a line", within, "Route", true, 1},
        {"a value within a line", within, "RU12", false, 1},
        {"a text with its full stop", within, ".", true, 0},
        {"a text with a blank of its own", within, " either", true, 0},
        {"an empty text", within, "", true, 0},
        {"a value is data: a full stop does not join it", within, ".NET", false, 1},
        {"a value is data: nor does a leading blank", within, " x", false, 1},
        {"an empty value", within, "", false, 1},
        {"glued", glued, "Route", true, 0},
        {"glued value", glued, "RU12", false, 0},
        {"a gap wins within a line", {.lineStart = false, .glued = false, .gap = 4}, "x", true, 4},
        {"a gap wins at the start", {.lineStart = true, .glued = false, .gap = 2}, ".", true, 2},
        {"a gap of none wins over the rule", {.lineStart = false, .glued = false, .gap = 0}, "x", false, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Message::blanksBefore(c.place, c.piece, c.text), c.blanks) << c.what;
}

class MessageTest : public test::ServicesFixture {
protected:
    // The ErrorString has a fixed width and is filled up with blanks, so these are cut off before
    // comparing.
    std::string message() const { return sv.es.errorString().trimmed(); }
};

// The value " x" shows the rule adding its blank to the one the value brings, which makes two. The
// real 12.345f is held as slightly more than 12.345, so it rounds up to 12.35.
TEST_F(MessageTest, PiecesLineBreaksAndTheRule) {
    const struct {
        const char* what;
        std::function<void(Message&)> build;
        std::string message;
    } cases[] = {
        {"texts, numbers and a full stop",
         [](Message& m) { m.text(txt::kCanNotRunFrom).number(1990).text(txt::kPeriodTo).number(1980).str("."); },
         "A Simulation can not run from 1990 to 1980."},
        {"a line break starts a line", [](Message& m) { m.str("first").brk().str("second").number(2); },
         "first\rsecond 2"},
        {"a real in Fw.d without its leading blanks", [](Message& m) { m.str("sum").real(12.345f, 8, 2).str("%"); },
         "sum 12.35 %"},
        {"glue joins", [](Message& m) { m.str("RU").glue().number(12).glue().str(":"); }, "RU12:"},
        {"values keep their place", [](Message& m) { m.str("file").value(".NET").value(" x"); }, "file .NET  x"},
        {"gaps lay out columns", [](Message& m) { m.str("Oct").gap(4).number(12).gap(0).str("|"); }, "Oct    12|"},
        {"a builder continuing a message", [](Message& m) { m.continued().str("more"); }, "begun more"},
        {"a builder after a heading", [](Message& m) { m.startLine().str("line"); }, "begun\rline"},
    };
    for (const auto& c : cases) {
        sv.es.ES_Clear();
        // The label of a case also selects its setup: "builder" puts "begun" into the string
        // first, and "heading" adds a line break after it. Rewording a label can therefore change
        // what the case tests.
        if (std::string(c.what).find("builder") != std::string::npos) {
            sv.es.ES_AddString("begun", 0);
            if (std::string(c.what).find("heading") != std::string::npos) sv.es.ES_AddBreak();
        }
        // Creating a Message does not clear the string, so "begun" is still there for continued()
        // and startLine() to build on.
        Message m(sv.es);
        c.build(m);
        EXPECT_EQ(message(), c.message) << c.what;
    }
    expectTranscript({});
}

TEST_F(MessageTest, ClearStartsAfreshAndTheBoxesShowTheMessage) {
    // One answer for each of the three boxes below: two from show and one from inform.
    kit.push({kit::Step::ok(), kit::Step::ok(), kit::Step::ok()});
    sv.es.ES_AddString("old", 0);
    // The text stays after show, so inform can present it again under another title. The clear at
    // the front removes "old", which would otherwise lead both boxes.
    Message(sv.es).clear().text(txt::kBlankNetName).show(txt::kInputError).inform("Note");
    Message(sv.es).clear().value("abc").show("Title").clear();
    EXPECT_TRUE(sv.es.errorString().blank());
    expectTranscript({okBox("Input Error", "Illegal blank Network name."),
                      infoBox("Note", "Illegal blank Network name."), okBox("Title", "abc")});
}

TEST_F(MessageTest, AQuestionAnswersOneForYes) {
    kit.push({kit::Step::yes(), kit::Step::no()});
    // The default is the opposite of the button pressed in both questions, so the 1 for yes and 2
    // for no must come from the answer and not from the default.
    EXPECT_EQ(Message(sv.es).clear().str("Go?").ask(txt::kWarning, "N"), 1);
    EXPECT_EQ(Message(sv.es).clear().str("Go?").ask("Title", "Y"), 2);
}

}  // namespace
}  // namespace qavo
