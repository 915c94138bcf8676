// The message builder of the module families.

#include "modules/texts.h"

#include "modules/family.h"
#include "services/services.h"

namespace qavo {

Msg::Msg(Services& svc, ModuleFamily& family) : svc_(svc), family_(family) {}

std::string Msg::resolve(const FamilyText& t) const {
    if (t.id != 0) return svc_.lg.text(t.id);
    return std::string(t.text);
}

void Msg::piece(std::string_view s) {
    const bool tight = lineStart_ || glue_ || s.empty() || s.front() == '.' || s.front() == ' ';
    svc_.es.ES_AddString(s, tight ? 0 : 1);
    lineStart_ = false;
    glue_ = false;
}

Msg& Msg::clear() {
    svc_.es.ES_Clear();
    lineStart_ = true;
    glue_ = false;
    return *this;
}

Msg& Msg::heading(int position) {
    family_.MsgModule(position);
    lineStart_ = true;
    glue_ = false;
    return *this;
}

Msg& Msg::text(const FamilyText& t) {
    piece(resolve(t));
    return *this;
}

Msg& Msg::str(std::string_view s) {
    piece(s);
    return *this;
}

Msg& Msg::number(int value) {
    const bool tight = lineStart_ || glue_;
    svc_.es.ES_AddInteger(value, tight ? 0 : 1);
    lineStart_ = false;
    glue_ = false;
    return *this;
}

Msg& Msg::real(float value, int width, int decimals) {
    const bool tight = lineStart_ || glue_;
    svc_.es.RTOA(value, width, decimals, tight ? 0 : 1);
    lineStart_ = false;
    glue_ = false;
    return *this;
}

Msg& Msg::brk() {
    svc_.es.ES_AddBreak();
    lineStart_ = true;
    glue_ = false;
    return *this;
}

Msg& Msg::glue() {
    glue_ = true;
    return *this;
}

Msg& Msg::phrase(const Phrase& p, int route, int module) {
    auto num = [&](Phrase::Num n) {
        if (n == Phrase::Num::Route) number(route);
        if (n == Phrase::Num::Module) number(module);
    };
    if (!p.a.empty()) text(p.a);
    num(p.n1);
    if (!p.b.empty()) text(p.b);
    num(p.n2);
    if (!p.c.empty()) text(p.c);
    return *this;
}

void Msg::show(const FamilyText& title) { svc_.es.ES_Show(resolve(title)); }

void Msg::inform(const FamilyText& title) { svc_.es.showInformation(resolve(title)); }

bool Msg::askYes(const FamilyText& title) { return svc_.es.ES_AskYN(resolve(title), "Y") == 1; }

}  // namespace qavo
