// The builder of the program's messages: pieces (catalogue texts by named id,
// the program's own texts, values, whole numbers and reals in Fw.d) and line
// breaks appended to the ErrorString, then shown in one of the boxes.
//
// The blank rule: a piece goes on without a blank when it starts the message
// or a line, when it follows glue(), or when it is a text that starts with a
// full stop or a blank of its own; every other piece gets one blank before
// it. A value (a name, a file name, a code: data rather than text) is placed
// by the first part of the rule only. gap(n) puts exactly n blanks before the
// next piece, whatever the rule says (the print-outs lay out columns so).
//
//   Message(svc.es).clear().text(txt::kTheRoute).number(7).text(txt::kRouteDoesNotExist)
//       .show(txt::kProgrammingError);
//
// A builder made for a message already begun continues it: startLine() when
// the ErrorString ends at the start of a line (after a heading written by
// others), continued() when it ends within one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qavo {

class Messages;

class Message {
public:
    // Where the next piece stands and what was asked of it.
    struct Place {
        bool lineStart = true;   // at the start of the message or of a line
        bool glued = false;      // glue() was called
        std::optional<int> gap;  // gap(n) was called
    };
    // The blanks before a piece: `text` pieces look at their first character,
    // values and numbers do not.
    static int blanksBefore(const Place& place, std::string_view piece, bool text);

    explicit Message(Messages& es) : es_(es) {}

    // Clears the ErrorString; the next piece starts the message.
    Message& clear();
    // The next piece starts a line / continues one.
    Message& startLine();
    Message& continued();

    // Catalogue text `id`.
    Message& text(int id);
    // The program's own text.
    Message& str(std::string_view text);
    // Data: a name, a file name, a code.
    Message& value(std::string_view value);
    Message& number(int value);
    // A real in Fw.d, its leading blanks dropped.
    Message& real(float value, int width, int decimals);
    Message& brk();
    // The next piece follows without a blank.
    Message& glue();
    // Exactly `blanks` blanks before the next piece.
    Message& gap(int blanks);

    // An OK box with the exclamation icon, titled with catalogue text `titleId`
    // or the text given.
    Message& show(int titleId);
    Message& show(std::string_view title);
    // An OK box with the information icon.
    Message& inform(int titleId);
    Message& inform(std::string_view title);
    // A Yes/No question; 1 for Yes, 2 for No. The default answer is Yes for
    // "Y" or "y", No for anything else.
    int ask(int titleId, std::string_view defaultAnswer);
    int ask(std::string_view title, std::string_view defaultAnswer);

    const Place& place() const { return place_; }

private:
    int blanks(std::string_view piece, bool text) const { return blanksBefore(place_, piece, text); }
    void placed();
    std::string catalogueText(int id) const;

    Messages& es_;
    Place place_;
};

}  // namespace qavo
