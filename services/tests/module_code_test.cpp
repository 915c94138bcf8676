// Module codes: their two letters both ways, and the texts that name no code.
#include <gtest/gtest.h>

#include <string>

#include "services/module_code.h"

namespace qavo {
namespace {

// None is written as two blanks, and these parse back to None, so a blank code is a valid result
// and differs from a text that names no code. It is not a module kind, nor are ZM, RT and RQ.
TEST(ModuleCodeTest, EveryCodeHasItsTwoLettersBothWays) {
    const struct {
        ModuleCode code;
        const char* text;
        bool kind;
    } cases[] = {
        {ModuleCode::None, "  ", false}, {ModuleCode::RU, "RU", true},  {ModuleCode::CR, "CR", true},
        {ModuleCode::RR, "RR", true},    {ModuleCode::RV, "RV", true},  {ModuleCode::ZM, "ZM", false},
        {ModuleCode::RT, "RT", false},   {ModuleCode::RQ, "RQ", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codeText(c.code), c.text);
        EXPECT_EQ(parseModuleCode(c.text), c.code) << c.text;
        EXPECT_EQ(isModuleKind(c.code), c.kind) << c.text;
    }
}

TEST(ModuleCodeTest, OnlyTheExactLettersAreACode) {
    // Case and length must match exactly. One blank and three blanks are refused, though two are
    // the code None.
    for (const char* text : {"", " ", "   ", "ru", "Ru", "RU ", " RU", "R", "RUX", "BL", "XX"}) {
        EXPECT_FALSE(parseModuleCode(text).has_value()) << '"' << text << '"';
    }
}

TEST(ModuleCodeTest, TheKindsInFamilyOrder) {
    std::string order;
    for (ModuleCode c : kModuleKinds) order += std::string(codeText(c)) + " ";
    // Each code is followed by a blank, hence the one at the end.
    EXPECT_EQ(order, "RU CR RR RV ");
}

}  // namespace
}  // namespace qavo
