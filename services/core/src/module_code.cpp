/*
 * Looks up the text of a module code in a table, with two blanks for a code not in it.
 */
#include "services/module_code.h"

#include <algorithm>

namespace qavo {

std::string_view codeText(ModuleCode code) {
    for (const detail::CodeText& e : detail::kCodeTexts)
        if (e.code == code) return e.text;
    return "  ";
}

bool isModuleKind(ModuleCode code) {
    return std::find(kModuleKinds.begin(), kModuleKinds.end(), code) != kModuleKinds.end();
}

}  // namespace qavo
