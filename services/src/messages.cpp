// The ErrorString and the standard message boxes.

#include "services/messages.h"

#include <algorithm>
#include <stdexcept>

#include "catalogue/ids.h"
#include "services/catalogue.h"
#include "services/fortran.h"
#include "services/message.h"

namespace qavo {

namespace {

// The default button of a question: Yes for "Y" or "y", No for anything else.
int defaultButtonOf(std::string_view answer) {
    const std::string_view a = trimmedView(answer);
    return (a == "Y" || a == "y") ? kit::kYes : kit::kNo;
}

std::string textOf(Catalogue* catalogue, int id) {
    if (catalogue == nullptr) throw std::logic_error("Messages: no catalogue attached");
    return catalogue->text(id);
}

}  // namespace

// No catalogue is attached yet. Until one is, whatever needs a catalogue text throws logic_error,
// while plain strings that fit can already be added and shown.
Messages::Messages(kit::Kit& kit) : kit_(kit) {}

Catalogue& Messages::catalogue() const {
    if (catalogue_ == nullptr) throw std::logic_error("Messages: no catalogue attached");
    return *catalogue_;
}

int Messages::ES_Clear() {
    es_.clear();
    return 1;
}

// Adds the whole piece or nothing: 1 when it fitted, 0 when it did not. A negative number of
// blanks counts as 0.
int Messages::ES_AddString(std::string_view text, int blanks) {
    const std::size_t b = static_cast<std::size_t>(std::max(blanks, 0));
    const std::string_view t = trimmedView(text);
    // Blanks at the end of the message do not count, so the gap comes from `blanks` alone. With 5
    // characters used, one blank and "abc", the piece fills indexes 6 to 8 and 9 characters are
    // needed.
    const std::size_t used = es_.trimmedLength();
    if (used + t.size() + b > kWidth) {
        // This box goes straight to the kit with its own texts, so the message built so far is
        // neither shown nor changed.
        kit_.messageBox(kit::Buttons::Ok, kit::Icon::Exclamation, kit::kOk,
                        textOf(catalogue_, txt::kErrorStringTooShort), textOf(catalogue_, txt::kProgrammingError));
        return 0;
    }
    // The blanks between the message and the new piece are already there.
    for (std::size_t i = 0; i < t.size(); ++i) es_[used + b + i] = t[i];
    return 1;
}

int Messages::ES_AddText(int id, int blanks) { return ES_AddString(textOf(catalogue_, id), blanks); }

int Messages::ES_AddInteger(int value, int blanks) {
    // 11 characters hold the longest int, -2147483648. LEFTADJ then moves the number to the front
    // of the field, so that padding does not widen the gap before it.
    FixedText field(11);
    NTOA(*this, value, field);
    LEFTADJ(field);
    return ES_AddString(field.view(), blanks);
}

int Messages::RTOA(float value, int width, int decimals, int blanks) {
    // `width` governs the formatting only: padding on the left is removed before the number joins
    // the message.
    FixedText field(20, fortran::F(value, width, decimals));
    LEFTADJ(field);
    return ES_AddString(field.view(), blanks);
}

void Messages::ES_Show(std::string_view title) {
    kit_.messageBox(kit::Buttons::Ok, kit::Icon::Exclamation, kit::kOk, es_.trimmed(), trimmedView(title));
}

void Messages::showInformation(std::string_view title) {
    kit_.messageBox(kit::Buttons::Ok, kit::Icon::Information, kit::kOk, es_.trimmed(), trimmedView(title));
}

// Answers 1 for Yes and 2 for every other button. lastButton_ keeps the button itself, which is
// the only result that ES_Ask() leaves.
int Messages::ES_AskYN(std::string_view title, std::string_view defaultAnswer) {
    const int button = kit_.messageBox(kit::Buttons::YesNo, kit::Icon::Question, defaultButtonOf(defaultAnswer),
                                       es_.trimmed(), trimmedView(title));
    lastButton_ = button;
    return button == kit::kYes ? 1 : 2;
}

void Messages::ES_Ask(std::string_view title, std::string_view defaultAnswer) {
    lastButton_ = kit_.messageBox(kit::Buttons::YesNo, kit::Icon::Question, defaultButtonOf(defaultAnswer),
                                  es_.trimmed(), trimmedView(title));
}

// Works on the caller's text alone: the ErrorString and lastButton_ stay as they were.
std::string Messages::GetYN(std::string_view defaultAnswer, std::string_view text, std::string_view title) {
    const int button = kit_.messageBox(kit::Buttons::YesNo, kit::Icon::Question, defaultButtonOf(defaultAnswer),
                                       trimmedView(text), trimmedView(title));
    return button == kit::kYes ? "Y" : "N";
}

void Messages::Tell(std::string_view text, std::string_view title) {
    kit_.messageBox(kit::Buttons::Ok, kit::Icon::Exclamation, kit::kOk, trimmedView(text), trimmedView(title));
}

// Builds its report in the same ErrorString, so a message under construction is lost and the
// report remains there after the box. A blank name gives way to a general text for an array or
// record.
void Messages::ES_OutOfMem(std::string_view name, int status) {
    Message m(*this);
    m.clear().text(txt::kAllocationOfANew);
    if (trimmedView(name).empty()) {
        m.text(txt::kArrayOrRecord);
    } else {
        m.value(name);
    }
    m.text(txt::kAllocationFailed).brk().text(txt::kAllocationReturned).number(status).brk().text(txt::kOutOfMemory);
    m.show(txt::kMemoryErrorTitle);
}

void Messages::ES_TakeKitError(std::string_view /*operation*/) { kit_.takeError(); }

}  // namespace qavo
