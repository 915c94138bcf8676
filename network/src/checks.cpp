// The connectivity check, the module check and the reset before a run.

#include "network/checks.h"

#include <string>

#include "network/network.h"
#include "services/module_code.h"

namespace qavo {

namespace {

// "N" only when exactly "N" is passed.
std::string_view reportFlag(std::optional<std::string_view> report) {
    return report && *report == "N" ? std::string_view("N") : std::string_view("Y");
}

// The order in which the families prepare their modules for a run.
constexpr ModuleCode kResetOrder[] = {ModuleCode::RU, ModuleCode::CR, ModuleCode::RR, ModuleCode::RV};

}  // namespace

int NetworkChecks::SY_CheckRoutes(std::optional<std::string_view> report) {
    return net_.rt.RT_CheckAll(reportFlag(report));
}

int NetworkChecks::SY_CheckModules(std::optional<std::string_view> report) {
    // Made once: the optional made afresh for every call would be written
    // and read back at once, which the processor cannot do without a wait.
    const std::optional<std::string_view> flag = reportFlag(report);
    int tested = 0;
    int passed = 0;
    const int n = net_.list.moduleCount();
    for (int i = 1; i <= n; ++i) {
        const NetworkRecord* r = net_.list.module(i);
        if (r == nullptr || r->flag != "Y") continue;
        ++tested;
        // A record of another code, or of a family that is absent, counts as
        // failed without a message.
        if (ModuleFamilyOps* family = net_.family(r->code)) passed += family->Check(r->number, flag);
    }
    return passed == tested ? 1 : 0;
}

int NetworkChecks::SY_Reset() {
    if (net_.list.moduleCount() == 0) return 0;
    for (ModuleCode code : kResetOrder) {
        if (ModuleFamilyOps* family = net_.family(code)) family->Reset();
    }
    return net_.rt.RT_Reset();
}

}  // namespace qavo
