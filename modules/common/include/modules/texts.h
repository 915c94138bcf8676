// Texts of the module families and the builder of their messages.
//
// A family text is a catalogue text (by named id) or one the program holds
// itself. Msg is the program's Message builder (services/message.h, with its
// blank rule) with what the families add: their texts, the identification
// block of a module as a heading, and the phrases of their route messages.
#pragma once

#include <string>
#include <string_view>

#include "services/message.h"

namespace qavo {

struct Services;
class ModuleFamily;

struct FamilyText {
    int id = 0;             // a catalogue text, when not 0
    std::string_view text;  // else the program's own text

    constexpr FamilyText() = default;
    constexpr FamilyText(int catalogueId) : id(catalogueId) {}  // NOLINT: ids stand for texts
    constexpr FamilyText(const char* own) : text(own) {}        // NOLINT: so do the own texts
    constexpr bool empty() const { return id == 0 && text.empty(); }
};

// A message line with up to two numbers: a, n1, b, n2, c (empty pieces and
// numbers of kind None are left out).
struct Phrase {
    enum class Num { None, Route, Module };
    FamilyText a;
    Num n1 = Num::None;
    FamilyText b;
    Num n2 = Num::None;
    FamilyText c;

    constexpr Phrase() = default;
    constexpr Phrase(FamilyText first) : a(first) {}  // NOLINT: a text alone is a phrase
    constexpr Phrase(FamilyText first, Num number1, FamilyText second = {}, Num number2 = Num::None,
                     FamilyText third = {})
        : a(first), n1(number1), b(second), n2(number2), c(third) {}
};

class Msg {
public:
    Msg(Services& svc, ModuleFamily& family);

    // Clears the ErrorString.
    Msg& clear();
    // Clears the ErrorString and writes the family's identification block of
    // the record at a position (MsgModule); the next piece starts a line.
    Msg& heading(int position);
    Msg& text(const FamilyText& t);
    Msg& str(std::string_view s);
    Msg& number(int value);
    // A real in Fw.d, its leading blanks dropped.
    Msg& real(float value, int width, int decimals);
    Msg& brk();
    // The next piece follows without a blank.
    Msg& glue();
    Msg& phrase(const Phrase& p, int route, int module);

    // An OK box with the exclamation icon.
    void show(const FamilyText& title);
    // An OK box with the information icon.
    void inform(const FamilyText& title);
    // A Yes/No question with Yes as the default; true for Yes.
    bool askYes(const FamilyText& title);

private:
    std::string resolve(const FamilyText& t) const;

    Services& svc_;
    ModuleFamily& family_;
    Message message_;
};

}  // namespace qavo
