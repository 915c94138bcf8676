// Fixed-length text operations.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/headless.h"
#include "kit/transcript.h"
#include "services/messages.h"
#include "services/text.h"

namespace qavo {
namespace {

using kit::Step;
using kit::transcript::okBox;
using kit::transcript::question;

// The text operations report through the message boxes of the program.
class TextTest : public ::testing::Test {
protected:
    // Declared before ui because members are built in declaration order and ui is constructed from
    // the kit; swapping the two would hand Messages a kit that does not exist yet.
    kit::HeadlessKit kit;
    Messages ui{kit};

    // Compares the whole record, order included, so an empty list asserts that no box was shown.
    // The second check fails when a scripted answer was left over, which catches a box that should
    // have appeared but did not.
    void expectTranscript(const std::vector<std::string>& lines) {
        EXPECT_EQ(kit.transcript(), lines);
        EXPECT_TRUE(kit.scriptDone());
    }
};

// Sends the expected text through FixedText itself, so it is blank-filled or cut just as a field
// would be. The result is copied into a string because the temporary field, and the view into it,
// end with this expression.
std::string padded(std::string_view s, std::size_t width) { return std::string(FixedText(width, s).view()); }

// Only the blank is passed over from the end: a tab or carriage return counts as content, so "a\r
// " has length 2. Blanks in front of the last character are counted too, as in " a " with length
// 2.
TEST_F(TextTest, TrimmedLengthCountsUpToTheLastNonBlank) {
    struct Case {
        std::string text;
        int length;
    } cases[] = {
        {"", 0}, {"     ", 0}, {"abc  ", 3}, {" a ", 2}, {"\t", 1}, {"a\tb  ", 3}, {"a\r ", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(TRIMLEN(c.text), c.length) << '"' << c.text << '"';
    // Every place of the last character in fields of every width up to
    // three words of eight, the blanks after it passed over a word at a time.
    for (std::size_t width = 0; width <= 24; ++width) {
        EXPECT_EQ(TRIMLEN(std::string(width, ' ')), 0) << width;
        EXPECT_EQ(FixedText(width).trimmedLength(), 0u) << width;
        for (std::size_t last = 0; last < width; ++last) {
            std::string text(width, ' ');
            text[last] = 'x';
            // A second character at the front leaves a run of blanks in the middle, which must not
            // end the count early. With width 10 and last 8 the field is y, seven blanks, x and
            // one blank, and the answer is 9.
            if (last > 0) text[0] = 'y';
            EXPECT_EQ(TRIMLEN(text), static_cast<int>(last + 1)) << width << " " << last;
            EXPECT_EQ(FixedText(width, text).trimmedLength(), last + 1) << width << " " << last;
        }
    }
}

// A field keeps its width whether it is blank or not: blank fields of every
// width (the narrow ones share their blanks, the wide ones hold their own)
// read, compare and take characters alike.
TEST_F(TextTest, BlankFieldsOfEveryWidth) {
    for (std::size_t width : {std::size_t{0}, std::size_t{1}, std::size_t{20}, std::size_t{100}, std::size_t{256},
                              std::size_t{257}, std::size_t{1000}}) {
        FixedText f(width);
        EXPECT_EQ(f.width(), width);
        EXPECT_EQ(f.view(), std::string(width, ' ')) << width;
        EXPECT_TRUE(f.blank());
        // A field of width 0 has no last place: width - 1 below would wrap round to a huge
        // unsigned index.
        if (width == 0) continue;
        f.assign("abc");
        // The text is cut at the field's end, so width 1 keeps just "a"; substr gives the same cut
        // for the expected value.
        EXPECT_EQ(f.trimmed(), std::string("abc").substr(0, width)) << width;
        EXPECT_EQ(f.view().size(), width);
        f.assign("   ");
        EXPECT_EQ(f.view(), std::string(width, ' ')) << width;
        EXPECT_EQ(f, FixedText(width));
        f[width - 1] = 'z';
        EXPECT_EQ(f.trimmedLength(), width) << width;
        EXPECT_EQ(f.view()[width - 1], 'z');
        // Compared with a newly made blank field on purpose: had the 'z' been written into blanks
        // that both share, the two would still be equal.
        EXPECT_FALSE(f == FixedText(width));
        f.clear();
        EXPECT_EQ(f, FixedText(width));
        // as_const selects the read-only subscript, so reading a blank field is tried apart from
        // the writable access used above.
        EXPECT_EQ(std::as_const(f)[0], ' ');
        // The copy must hold its own characters: filling it may not show in the field it came
        // from.
        FixedText copy = f;
        copy.assign("q");
        EXPECT_TRUE(f.blank());
        EXPECT_EQ(copy.trimmed(), "q");
    }
}

// A negative number is written as 0 without a message, as -12 shows. A number that fills the field
// exactly, such as 1000 in four places, is still accepted.
TEST_F(TextTest, NtoaWritesDigitsLeftAligned) {
    struct Case {
        int value;
        std::size_t width;
        std::string field;
    } cases[] = {
        {7, 3, "7  "},     {1000, 4, "1000"}, {-12, 5, "0    "}, {0, 3, "0  "},
        {10, 2, "10"},     {99, 3, "99 "},    {2147483647, 11, "2147483647 "},
    };
    for (const auto& c : cases) {
        // Filled with x first, so a place that NTOA failed to blank after the digits would show up
        // in the comparison.
        FixedText f(c.width, "xxxxxxxxxxxx");
        NTOA(ui, c.value, f);
        EXPECT_EQ(f.view(), c.field) << c.value;
    }
    expectTranscript({});
}

// 1000 needs four places and the field has three. The old "abc" does not survive: the field holds
// 0 after the message. The answer to the box is queued before the call that shows it.
TEST_F(TextTest, NtoaReportsAFieldTooShort) {
    kit.push(Step::ok());
    FixedText f(3, "abc");
    NTOA(ui, 1000, f);
    EXPECT_EQ(f.view(), "0  ");
    expectTranscript({okBox("Subroutine: NTOA", "The result string is too short to accomodate the number.")});
}

// The result starts after the target's last non-blank, then come the blanks, then the text: 3 + 1
// + 3 fills width 7 exactly. A negative count of blanks acts as none. An empty text raises no
// question even where the blanks alone would overrun, as with 2 + 3 in width 4.
TEST_F(TextTest, ConcatAppendsAfterTheLastNonBlank) {
    struct Case {
        std::string target;
        std::size_t width;
        std::string text;
        int blanks;
        std::string result;
    } cases[] = {
        {"ABC", 7, "DEF", 1, "ABC DEF"},
        {"ABC", 7, "DEF   ", 1, "ABC DEF"},  // trailing blanks of the text are not written
        {"ABC", 7, " DE", 0, "ABC DE "},     // leading blanks are
        {"", 5, "xy", 2, "  xy "},
        {"AB", 4, "", 3, "AB  "},
        {"ABC", 7, "D", -2, "ABCD   "},
    };
    for (const auto& c : cases) {
        FixedText target(c.width, c.target);
        CONCAT(ui, target, c.text, c.blanks);
        EXPECT_EQ(target.view(), c.result) << c.target << " + " << c.text;
    }
    expectTranscript({});
}

const std::string kConcatQuestion =
    "Error in subroutine CONCAT:\rThe result string that was passed was too short.\rDo you want to see the string?";

// 3 + 1 + 3 makes 7 characters for a field of 6, so the F is lost, but what fits is still written
// whatever the answer. The last number in the expected question follows the scripted answer: 2 for
// no here, 1 for yes in the next test.
TEST_F(TextTest, ConcatAsksWhenTheTargetIsTooShort) {
    kit.push(Step::no());
    FixedText target(6, "ABC");
    CONCAT(ui, target, "DEF", 1);
    EXPECT_EQ(target.view(), "ABC DE");
    expectTranscript({question("Programming error", kConcatQuestion, 2, 2)});
}

// Yes leads to a second box with the string as cut, so two answers are queued, in the order the
// boxes appear.
TEST_F(TextTest, ConcatShowsTheCutStringOnYes) {
    kit.push({Step::yes(), Step::ok()});
    FixedText target(6, "ABC");
    CONCAT(ui, target, "DEF", 1);
    EXPECT_EQ(target.view(), "ABC DE");
    expectTranscript({question("Programming error", kConcatQuestion, 2, 1), okBox("Failed CONCAT String:", "ABC DE")});
}

// 3 + 1 + 1 makes 5 for a field of 4. The blank takes the last place and the D is dropped, so the
// field looks unchanged and only the question tells of the loss.
TEST_F(TextTest, ConcatCountsBlanksBeyondTheField) {
    kit.push(Step::no());
    FixedText target(4, "ABC");
    CONCAT(ui, target, "D", 1);
    EXPECT_EQ(target.view(), "ABC ");
    expectTranscript({question("Programming error", kConcatQuestion, 2, 2)});
}

// Leading blanks move to the end while the one inside "ab c" stays. A full field and an entirely
// blank one come back unchanged.
TEST_F(TextTest, LeftAdjustAndUpperCase) {
    FixedText a(6, "  ab c");
    LEFTADJ(a);
    EXPECT_EQ(a.view(), "ab c  ");
    FixedText b(4, "abcd");
    LEFTADJ(b);
    EXPECT_EQ(b.view(), "abcd");
    FixedText blank(3);
    LEFTADJ(blank);
    EXPECT_EQ(blank.view(), "   ");

    // The literal is split after \xE9 because a hex escape takes in as many hex digits as follow,
    // and would swallow the 1.
    FixedText u(10, "abc \xE9" "1z-q");  // e acute is not an ASCII letter
    UPCASE(u);
    EXPECT_EQ(u.view(), "ABC \xE9" "1Z-Q ");
}

// An empty or blank text passes as digits and converts to 0 with ok set. The two routines part on
// large numbers: 2147483648 consists of digits, so ISDIGITS gives 1, yet ATON gives value 0 and ok
// 0.
TEST_F(TextTest, DigitTestsAndConversion) {
    struct Case {
        std::string text;
        int digits;  // ISDIGITS
        int value;
        int ok;
    } cases[] = {
        {"123", 1, 123, 1},  {"12a", 0, 0, 0}, {"-5", 0, 0, 0}, {" 12", 0, 0, 0}, {"", 1, 0, 1},
        {"    ", 1, 0, 1},   {"007  ", 1, 7, 1}, {"1 2", 0, 0, 0}, {"12\t", 0, 0, 0},
        {"2147483647", 1, 2147483647, 1},
        {"2147483648", 1, 0, 0},  // more than a 32-bit integer holds
        {"99999999999999999999", 1, 0, 0},
    };
    for (const auto& c : cases) {
        // Neither start value is an expected result, so the checks also prove that ATON sets both
        // outputs when it fails.
        int value = -1;
        int ok = -1;
        ATON(c.text, value, ok);
        EXPECT_EQ(ISDIGITS(c.text), c.digits) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
    }
}

// Of the values tried for exact, only 1 makes case matter; -1 ignores it just as 0 does. Trailing
// blanks are ignored even in an exact comparison, but a leading blank makes the texts differ.
TEST_F(TextTest, Compare) {
    struct Case {
        std::string a, b;
        int exact;
        int result;
    } cases[] = {
        {"abc", "ABC", 0, 1},   {"abc", "ABC", 1, 0},     {"abc", "ABC", -1, 1}, {" a", "a", 0, 0},
        {"abc  ", "abc", 1, 1}, {"ab", "abc", 0, 0},      {"", "   ", 1, 1},     {"a b", "A B", 0, 1},
        {"\xE9", "\xC9", 0, 0},  // only ASCII letters have a case
    };
    for (const auto& c : cases) EXPECT_EQ(COMPARE(c.a, c.b, c.exact), c.result) << c.a << " / " << c.b << ' ' << c.exact;
}

// A blank search text counts as found.
TEST_F(TextTest, WithinSearchesWithoutRegardToCase) {
    struct Case {
        std::string reference, search;
        int result;
    } cases[] = {
        {"/home/catchments/X.NET", ".net", 1},
        {"RU", "ru", 1},
        {"RU", "ru    ", 1},  // only the trimmed search text must fit
        {"abc", "", 1},
        {"abc", "   ", 1},
        {"abc", "d", 0},
        {"abc", "bc", 1},
        {"abc", "ca", 0},
    };
    // WITHIN has no message boxes to report through and warns on standard output, so the output is
    // captured to show that these cases print nothing.
    testing::internal::CaptureStdout();
    for (const auto& c : cases) EXPECT_EQ(WITHIN(c.reference, c.search), c.result) << c.reference << " / " << c.search;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// Lengths are compared after trimming: "RU  " counts as 2 against 1. The call still answers 0, and
// the warning prints the search text without its blanks.
TEST_F(TextTest, WithinWarnsOfAReferenceShorterThanTheSearch) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(WITHIN("R", "RU  "), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "  Programming error calling function WITHIN:\n"
              "  The reference string: R\n"
              "  Is shorter than the search string: RU\n");
}

// The result keeps the width of the text and stops at the first match, so "a.b.c" gives "a". No
// match returns the whole text, while a blank search or a match at the start returns a blank
// field. Trailing blanks that make the search longer than the text cause no warning.
TEST_F(TextTest, BeforeKeepsTheCaseOfTheText) {
    struct Case {
        std::string text, search, result;
    } cases[] = {
        {"abc.def", ".", "abc    "},
        {"ABC.Def", "d", "ABC.   "},
        {"abc.def", "x", "abc.def"},
        {"abc.def", "   ", "       "},
        {"abc.def", "ABC", "       "},
        {"ab", "ab   ", "  "},
        {"a.b.c", ".", "a    "},
    };
    testing::internal::CaptureStdout();
    for (const auto& c : cases) EXPECT_EQ(BEFORE(c.text, c.search).view(), c.result) << c.text << " / " << c.search;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// After the warning the text comes back whole rather than blank.
TEST_F(TextTest, BeforeWarnsOfATextShorterThanTheSearch) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(BEFORE("ab", "abc").view(), "ab");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING FROM FUNCTION \"BEFORE\"\n"
              "Search string can not be longer than the\n"
              "string to be split.\n");
}

// The text is upper-cased even when nothing matches. A blank search returns it whole, where BEFORE
// returns a blank field. As "name " is trimmed to "name", the blank after Name stays at the front
// of the result; character 234 survives the trimming and matches that blank, so the result starts
// at SMITH.
TEST_F(TextTest, AfterAnswersInUpperCase) {
    struct Case {
        std::string text, search, result;
    } cases[] = {
        {"abc.def", ".", "DEF    "},
        {"abc", "x", "ABC"},
        {"abc", " ", "ABC"},
        {"a.b.c", ".", "B.C  "},
        {"Name Smith", "name ", " SMITH    "},     // the trailing blank is trimmed away
        {"Name Smith", "name\xEA", "SMITH     "},  // character 234 stands for a blank
        {"abc", "ABC", "   "},
    };
    for (const auto& c : cases) EXPECT_EQ(AFTER(ui, c.text, c.search).view(), c.result) << c.text << " / " << c.search;
    expectTranscript({});
}

// "a  " is three wide against a text of two, so it is refused although its trimmed text would fit.
// The refused text keeps its lower case. Each call shows one box, hence two answers.
TEST_F(TextTest, AfterRefusesASearchFieldLongerThanTheText) {
    kit.push({Step::ok(), Step::ok()});
    EXPECT_EQ(AFTER(ui, "ab", "abc").view(), "ab");
    EXPECT_EQ(AFTER(ui, "ab", "a  ").view(), "ab");  // the field counts, not its trimmed text
    const std::string box =
        okBox("Error in Function After", "Search string can not be longer than the string to be split.");
    expectTranscript({box, box});
}

// Names are upper-cased and cut to 20 places, which drops the last letter and the extension of the
// long name. A path of a single character comes back as it is: "x" stays lower case and "/" is
// kept, whereas a longer path ending in a slash gives a blank name.
TEST_F(TextTest, FilePartTakesTheNameAfterTheLastSlash) {
    struct Case {
        std::string path, result;
    } cases[] = {
        {"/home/user/data/network1.net", "NETWORK1.NET"},
        {"x", "x"},
        {"", ""},
        {"/", "/"},
        {"ab", "AB"},
        {"network.net", "NETWORK.NET"},
        {"/data/", ""},
        {"data/sub/", ""},
        {"/d/averyveryverylongname.net", "AVERYVERYVERYLONGNAM"},
        {"rel/My File.dat", "MY FILE.DAT"},
    };
    for (const auto& c : cases) {
        const FixedText path(100, c.path);
        const FixedText part = FILEPART(ui, path);
        EXPECT_EQ(part.width(), 20u);
        EXPECT_EQ(part.view(), padded(c.result, 20)) << c.path;
    }
    expectTranscript({});
}

// Names come from DOS and Windows: a '\' splits a path as a '/' does.
TEST_F(TextTest, NameSplitsTakeABackslashAsASlash) {
    // The last separator of either kind decides, as in a path that mixes both. FILEPART answers
    // with an upper-cased field of 20, namePart with the name in its own case and without padding.
    struct Case {
        std::string path, filePart, namePart;
    } cases[] = {
        {"\\data\\network1.net", "NETWORK1.NET", "network1.net"},
        {"/home/user\\data\\Net.net", "NET.NET", "Net.net"},
        {"data\\sub/x.dat", "X.DAT", "x.dat"},
        {"data\\", "", ""},
        {"x", "x", "x"},
    };
    for (const auto& c : cases) {
        const FixedText path(100, c.path);
        EXPECT_EQ(FILEPART(ui, path).view(), padded(c.filePart, 20)) << c.path;
        EXPECT_EQ(namePart(c.path), c.namePart) << c.path;
    }
    expectTranscript({});
}

// The slash goes after the last non-blank, so an empty folder becomes "/" and a leading blank is
// kept. One already there is not doubled, and a full field such as "abcd" in width 4 stays as it
// is because there is no place left.
TEST_F(TextTest, AddSlashClosesAFolder) {
    struct Case {
        std::string folder;
        std::size_t width;
        std::string result;
    } cases[] = {
        {"/my data", 87, "/my data/"}, {"/data/", 87, "/data/"}, {"", 87, "/"},
        {"abcd", 4, "abcd"},           {"ab", 3, "ab/"},         {" a", 5, " a/  "},
    };
    for (const auto& c : cases) {
        FixedText f(c.width, c.folder);
        ADDSLASH(f);
        EXPECT_EQ(f.view(), padded(c.result, c.width)) << c.folder;
    }
}

}  // namespace
}  // namespace qavo
