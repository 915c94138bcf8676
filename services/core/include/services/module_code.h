// The codes of the module kinds, of the zero module and of the route files.
//
// The program holds a code as a ModuleCode; its two letters ("RU", "CR",
// "RR", "RV", "ZM", "RT", "RQ") are written and read only where a code meets
// text: the network file, the module file names, list strings and messages.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qavo {

enum class ModuleCode {
    None,  // no module: two blanks in a record's code field
    RU,    // runoff module
    CR,    // channel reach module
    RR,    // irrigation module
    RV,    // reservoir module
    ZM,    // the zero module, the end of a route that leaves or enters the network
    RT,    // route flows (a Summary File element, a route file name)
    RQ,    // the flows files of a route
};

// The four module kinds, in the order of their family numbers (2 to 5).
inline constexpr std::array<ModuleCode, 4> kModuleKinds{ModuleCode::RU, ModuleCode::CR, ModuleCode::RR, ModuleCode::RV};

// The two letters of a code; two blanks for None.
std::string_view codeText(ModuleCode code);

namespace detail {

struct CodeText {
    ModuleCode code;
    std::string_view text;  // two letters
};

// Every code with its two letters.
inline constexpr std::array<CodeText, 8> kCodeTexts{{
    {ModuleCode::None, "  "},
    {ModuleCode::RU, "RU"},
    {ModuleCode::CR, "CR"},
    {ModuleCode::RR, "RR"},
    {ModuleCode::RV, "RV"},
    {ModuleCode::ZM, "ZM"},
    {ModuleCode::RT, "RT"},
    {ModuleCode::RQ, "RQ"},
}};

}  // namespace detail

// The code these two letters write (capitals, as codeText gives them); None
// for two blanks; nothing for any other text. Inline, so that the answer
// stays in registers: the checks ask it for every module.
constexpr std::optional<ModuleCode> parseModuleCode(std::string_view text) {
    if (text.size() != 2) return std::nullopt;
    for (const detail::CodeText& e : detail::kCodeTexts)
        if (text[0] == e.text[0] && text[1] == e.text[1]) return e.code;
    return std::nullopt;
}

// Whether the code is one of the four module kinds.
bool isModuleKind(ModuleCode code);

}  // namespace qavo
