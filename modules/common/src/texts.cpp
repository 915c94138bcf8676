// The message builder of the module families: the program's Message builder
// with the families' texts, headings and phrases.

#include "modules/texts.h"

#include "modules/family.h"
#include "services/services.h"

namespace qavo {

Msg::Msg(Services& svc, ModuleFamily& family) : svc_(svc), family_(family), message_(svc.es) {}

// An id other than 0 wins over the text carried in t, which is used for id 0 alone.
std::string Msg::resolve(const FamilyText& t) const {
    if (t.id != 0) return svc_.lg.text(t.id);
    return std::string(t.text);
}

Msg& Msg::clear() {
    message_.clear();
    return *this;
}

// The family puts out the heading itself and its answer is not used; startLine then readies
// message_ for the text that follows.
Msg& Msg::heading(int position) {
    family_.MsgModule(position);
    message_.startLine();
    return *this;
}

Msg& Msg::text(const FamilyText& t) {
    message_.str(resolve(t));
    return *this;
}

Msg& Msg::str(std::string_view s) {
    message_.str(s);
    return *this;
}

Msg& Msg::number(int value) {
    message_.number(value);
    return *this;
}

Msg& Msg::real(float value, int width, int decimals) {
    message_.real(value, width, decimals);
    return *this;
}

Msg& Msg::brk() {
    message_.brk();
    return *this;
}

Msg& Msg::glue() {
    message_.glue();
    return *this;
}

// The order is a, n1, b, n2, c. Empty texts are skipped, and a Num that is neither Route nor
// Module adds nothing. With Route as n1 and Module as n2, route 12 and module 3 can give "The
// Route 12 is not an outflow route from Reservoir Module 3."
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

void Msg::show(const FamilyText& title) { message_.show(resolve(title)); }

void Msg::inform(const FamilyText& title) { message_.inform(resolve(title)); }

// Only the answer 1 counts as yes; every other result is false.
bool Msg::askYes(const FamilyText& title) { return message_.ask(resolve(title), "Y") == 1; }

}  // namespace qavo
