/*
 * Builds a message piece by piece through es_ and shows it in a box. The calls that add a piece
 * ask for blanks according to place_ and then reset it through placed(), so a glue() or gap()
 * counts for the next piece only. Most calls return *this for chaining; ask() ends the chain with
 * the answer.
 */
#include "services/message.h"

#include "services/catalogue.h"
#include "services/messages.h"

namespace qavo {

// A gap set by gap() wins over everything, even at a line start or after glue(). Texts that are
// empty or begin with a full stop or a blank join directly, but values do not: the text ".5" gets
// no blank, the value ".5" gets one.
int Message::blanksBefore(const Place& place, std::string_view piece, bool text) {
    if (place.gap) return *place.gap;
    if (place.lineStart || place.glued) return 0;
    if (text && (piece.empty() || piece.front() == '.' || piece.front() == ' ')) return 0;
    return 1;
}

void Message::placed() { place_ = Place{.lineStart = false, .glued = false, .gap = std::nullopt}; }

std::string Message::catalogueText(int id) const { return es_.catalogue().text(id); }

Message& Message::clear() {
    es_.ES_Clear();
    place_ = Place{};
    return *this;
}

Message& Message::startLine() {
    place_ = Place{};
    return *this;
}

Message& Message::continued() {
    place_ = Place{.lineStart = false, .glued = false, .gap = std::nullopt};
    return *this;
}

Message& Message::text(int id) { return str(catalogueText(id)); }

Message& Message::str(std::string_view text) {
    es_.ES_AddString(text, blanks(text, true));
    placed();
    return *this;
}

Message& Message::value(std::string_view value) {
    es_.ES_AddString(value, blanks(value, false));
    placed();
    return *this;
}

Message& Message::number(int value) {
    es_.ES_AddInteger(value, blanks({}, false));
    placed();
    return *this;
}

Message& Message::real(float value, int width, int decimals) {
    es_.RTOA(value, width, decimals, blanks({}, false));
    placed();
    return *this;
}

Message& Message::brk() {
    es_.ES_AddBreak();
    place_ = Place{};
    return *this;
}

Message& Message::glue() {
    place_.glued = true;
    return *this;
}

Message& Message::gap(int blanks) {
    place_.gap = blanks;
    return *this;
}

Message& Message::show(int titleId) { return show(catalogueText(titleId)); }

// The message stays as it is, so clear() has to come before an unrelated one.
Message& Message::show(std::string_view title) {
    es_.ES_Show(title);
    return *this;
}

Message& Message::inform(int titleId) { return inform(catalogueText(titleId)); }

Message& Message::inform(std::string_view title) {
    es_.showInformation(title);
    return *this;
}

int Message::ask(int titleId, std::string_view defaultAnswer) { return ask(catalogueText(titleId), defaultAnswer); }

int Message::ask(std::string_view title, std::string_view defaultAnswer) { return es_.ES_AskYN(title, defaultAnswer); }

}  // namespace qavo
