#include "services/module_code.h"

#include <algorithm>

namespace qavo {

namespace {

struct Entry {
    ModuleCode code;
    std::string_view text;  // two letters
};

constexpr std::array<Entry, 8> kTexts{{
    {ModuleCode::None, "  "},
    {ModuleCode::RU, "RU"},
    {ModuleCode::CR, "CR"},
    {ModuleCode::RR, "RR"},
    {ModuleCode::RV, "RV"},
    {ModuleCode::ZM, "ZM"},
    {ModuleCode::RT, "RT"},
    {ModuleCode::RQ, "RQ"},
}};

}  // namespace

std::string_view codeText(ModuleCode code) {
    for (const Entry& e : kTexts)
        if (e.code == code) return e.text;
    return "  ";
}

bool isModuleKind(ModuleCode code) {
    return std::find(kModuleKinds.begin(), kModuleKinds.end(), code) != kModuleKinds.end();
}

}  // namespace qavo
