// The ErrorString, the one message line of the program into which texts and
// numbers are appended before they are shown, asked or written to the
// Simulation Error Report, and the standard message boxes. Messages are built
// with the Message builder (services/message.h), which appends its pieces here.
#pragma once

#include <string>
#include <string_view>

#include "kit/kit.h"
#include "services/fixed_text.h"
#include "services/text.h"

namespace qavo {

class Catalogue;

class Messages : public Prompter {
public:
    static constexpr std::size_t kWidth = 256;

    explicit Messages(kit::Kit& kit);
    void attach(Catalogue& catalogue) { catalogue_ = &catalogue; }
    // The catalogue attached; a programming error when there is none.
    Catalogue& catalogue() const;

    const FixedText& errorString() const { return es_; }

    int ES_Clear();
    int ES_AddString(std::string_view text, int blanks);
    // Appends catalogue text `id`.
    int ES_AddText(int id, int blanks);
    int ES_AddInteger(int value, int blanks);
    int RTOA(float value, int width, int decimals, int blanks);
    // Appends a line break.
    int ES_AddBreak() { return ES_AddString("\r", 0); }

    void ES_Show(std::string_view title);
    // The ErrorString in an OK box with the information icon.
    void showInformation(std::string_view title);
    int ES_AskYN(std::string_view title, std::string_view defaultAnswer);
    void ES_Ask(std::string_view title, std::string_view defaultAnswer);
    // The button that answered the last ES_Ask (1 Yes).
    int lastButton() const { return lastButton_; }

    std::string GetYN(std::string_view defaultAnswer, std::string_view text, std::string_view title) override;
    void Tell(std::string_view text, std::string_view title) override;

    void ES_OutOfMem(std::string_view name, int status);
    // Without a name the report says "array or record" (as for a blank name).
    void ES_OutOfMem(int status) { ES_OutOfMem(std::string_view{}, status); }
    void ES_TakeKitError(std::string_view operation);

    kit::Kit& kit() { return kit_; }

private:
    kit::Kit& kit_;
    Catalogue* catalogue_ = nullptr;
    FixedText es_{kWidth};
    int lastButton_ = 0;
};

}  // namespace qavo
