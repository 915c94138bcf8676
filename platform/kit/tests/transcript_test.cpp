// The transcript helpers speak the words the headless backend records.

#include <gtest/gtest.h>

#include "kit/headless.h"
#include "kit/transcript.h"

namespace kit {
namespace {

TEST(Transcript, BoxLinesAreWhatTheBackendRecords) {
    HeadlessKit k({Step::ok(), Step::no()});
    k.messageBox(Buttons::Ok, Icon::Exclamation, kOk, "Line one\rline \"two\"", "Input Error");
    k.messageBox(Buttons::YesNo, Icon::Question, kNo, "Save?", "Warning");
    ASSERT_EQ(k.transcript().size(), 2u);
    EXPECT_EQ(k.transcript()[0], transcript::okBox("Input Error", "Line one\rline \"two\""));
    EXPECT_EQ(k.transcript()[1], transcript::question("Warning", "Save?", kNo, kNo));
}

TEST(Transcript, QuoteEscapesControlCharacters) {
    EXPECT_EQ(transcript::quote("a\rb\\c\x01"), "\"a\\rb\\\\c\\x01\"");
}

}  // namespace
}  // namespace kit
