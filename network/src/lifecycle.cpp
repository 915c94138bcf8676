// The life cycle of a network: start-up reset, close with its question,
// the tests of what is unsaved, and the creation of a module from its file.

#include "network/lifecycle.h"

#include <string>

#include "catalogue/ids.h"
#include "network/network.h"
#include "services/message.h"
#include "services/module_code.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

// The families in the order the close deletes their modules.
constexpr ModuleCode kDeleteOrder[] = {ModuleCode::CR, ModuleCode::RU, ModuleCode::RR, ModuleCode::RV};

bool isModuleCode(std::string_view code) {
    const std::optional<ModuleCode> c = parseModuleCode(code);
    return c && isModuleKind(*c);
}

}  // namespace

int NetworkLifecycle::SY_Init() {
    net_.state.reset();
    return svc_.sg.SG_Init();
}

int NetworkLifecycle::SY_Close() {
    Messages& es = svc_.es;
    if (SY_CanDelete(1) == 0) {
        Message(es)
            .clear()
            .text(txt::kWasChanged)
            .brk()
            .text(txt::kNotSaved)
            .brk()
            .text(txt::kLoseChanges)
            .brk()
            .text(txt::kWhatYouWant);
        const int answer = es.ES_AskYN(svc_.lg.text(txt::kCloseTitle), "N");
        es.ES_Clear();
        if (answer != 1) {
            es.ES_TakeKitError("Function SY_Close:");
            return 0;
        }
    }
    closeWithoutAsking();
    es.ES_TakeKitError("Function SY_Close:");
    return 1;
}

void NetworkLifecycle::closeWithoutAsking() {
    // The routes the modules leave without ends go together at the end.
    struct Hold {
        Routes& rt;
        explicit Hold(Routes& r) : rt(r) { rt.holdEndlessRoutes(true); }
        ~Hold() { rt.holdEndlessRoutes(false); }
    } hold(net_.rt);
    net_.list.SY_DeleteAll();
    for (ModuleCode code : kDeleteOrder) {
        if (ModuleFamilyOps* f = net_.family(code)) f->DeleteAll();
    }
    net_.rg.RG_DeleteAll();
    const int routes = net_.rt.RT_DeleteAll();
    // Stations no route holds any more (their route went before them) are
    // freed as well: nothing of a closed network stays behind.
    while (net_.ob.allocated() > 0) {
        const StationRecord* s = net_.ob.at(net_.ob.allocated());
        if (s == nullptr || net_.ob.OB_Delete(s->number) != 1) break;
    }
    if (routes == 1) SY_Init();
}

int NetworkLifecycle::SY_CanDelete(int askModules) {
    if (svc_.sg.SG_GetNetName().blank()) return 1;
    if (SY_IsChanged() != 0) return 0;
    int answer = 1;
    if (askModules >= 1) {
        for (int i = 1; i <= net_.list.moduleCount() && answer == 1; ++i) {
            const NetworkRecord* r = net_.list.module(i);
            if (r == nullptr) continue;
            if (!isModuleCode(r->code)) {
                Messages& es = svc_.es;
                Message(es)
                    .clear()
                    .text(txt::kProgrammingError)
                    .brk()
                    .text(txt::kUnknownCode)
                    .value(r->code)
                    .show(txt::kCanDeleteTitle)
                    .clear();
                continue;
            }
            if (ModuleFamilyOps* f = net_.family(r->code)) answer = f->CanDelete(r->number) >= 1 ? 1 : 0;
        }
    }
    return answer;
}

int NetworkLifecycle::SY_IsChanged() {
    const NetworkState& st = net_.state;
    if (st.changed != 0) return 1;
    if (st.fileName.blank()) return 1;
    if (WITHIN(st.fileName.view(), svc_.sg.SG_GetInDir().view()) == 0) return 1;
    if (WITHIN(st.fileName.view(), ".NET") == 0) return 1;
    if (net_.ob.OB_AnyChanged() != 0) return 1;
    return 0;
}

int NetworkLifecycle::SY_LoadModule(std::string_view code, int number, std::string_view fileName) {
    if (svc_.sg.flags().systemOk == 0) return 0;
    if (!isModuleCode(code)) return 0;
    ModuleFamilyOps* f = net_.family(code);
    if (f == nullptr) return 0;
    if (f->Read(number, fileName) < 1) return 0;
    return net_.list.SY_AddMR(code, number) >= 1 ? 1 : 0;
}

}  // namespace qavo
