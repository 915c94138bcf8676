// The transcript helpers speak the words the headless backend records.

#include <gtest/gtest.h>

#include "fixtures.h"
#include "kit/headless.h"
#include "kit/transcript.h"

namespace kit {
namespace {

// Scripted steps drive the headless backend, and the lines it records are compared with those the
// transcript helpers build from the same values. A drift in wording or quoting on either side
// therefore fails a test. Some lines are also spelled out in full, which catches a change made to
// both sides at once.
TEST(Transcript, BoxLinesAreWhatTheBackendRecords) {
    HeadlessKit k({Step::ok(), Step::no()});
    k.messageBox(Buttons::Ok, Icon::Exclamation, kOk, "Line one\rline \"two\"", "Input Error");
    k.messageBox(Buttons::YesNo, Icon::Question, kNo, "Save?", "Warning");
    ASSERT_EQ(k.transcript().size(), 2u);
    EXPECT_EQ(k.transcript()[0], transcript::okBox("Input Error", "Line one\rline \"two\""));
    EXPECT_EQ(k.transcript()[1], transcript::question("Warning", "Save?", kNo, kNo));
}

TEST(Transcript, StatusDialogAndFileLinesAreWhatTheBackendRecords) {
    Resources resources = test::testResources();
    // The steps stand in the order in which the calls below use them up.
    HeadlessKit k({Step::type(105, 1017, "/data/A \"B\".DAT"), Step::push(105, 1), Step::ok(),
                   Step::file("/data/B.NET")});
    k.setResources(&resources);
    k.setStatusParts(3);
    k.setStatusText(2, "Ready");
    auto d = k.loadDialog(105);
    d->setText(1017, "old");
    d->show(DialogMode::Modeless);
    k.waitEvent();
    k.messageBox(Buttons::Ok, Icon::Information, kOk, "Noted.", "Info");
    // The expected line must show this starting name as well as the chosen file.
    std::string name = "/data/";
    k.selectOpenFile("Networks|*.NET|", name, "Open a Network");
    // The typed text and the push both fall between showing the dialog and the message box, where
    // waitEvent is called once.
    const std::vector<std::string> expected = {
        "status-parts 3",
        transcript::status(2, "Ready"),
        "dialog 105 load",
        transcript::setText(105, 1017, "old"),
        "dialog 105 show modeless",
        transcript::typed(105, 1017, "/data/A \"B\".DAT"),
        transcript::push(105, 1),
        transcript::infoBox("Info", "Noted."),
        transcript::openFile("Networks|*.NET|", "/data/", "Open a Network", "/data/B.NET"),
    };
    EXPECT_EQ(k.transcript(), expected) << k.transcriptText();
    // With a page given, push adds it at the end, while setText puts it before the control's
    // number.
    EXPECT_EQ(transcript::push(128, 1019, 136), "event push dialog=128 button=1019 page=136");
    EXPECT_EQ(transcript::openFile("*.NET", "/data/", "Open", std::nullopt),
              "open-file filter=\"*.NET\" name=\"/data/\" title=\"Open\" -> cancel");
    EXPECT_EQ(transcript::setText(140, 1090, "x", 134), "dialog 140 set 134/1090 text \"x\"");
}

TEST(Transcript, QuoteEscapesControlCharacters) {
    // A carriage return becomes \r, a backslash is doubled and the byte 1 becomes \x01.
    EXPECT_EQ(transcript::quote("a\rb\\c\x01"), "\"a\\rb\\\\c\\x01\"");
}

}  // namespace
}  // namespace kit
