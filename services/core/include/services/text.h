// Operations on fixed-length texts: trimmed length, joining, number
// conversion, adjustment, case, digit tests, searching and splitting,
// comparison, the file part of a path and the closing slash of a folder.
//
// The few operations that can meet a programming error report it through the
// Prompter they are given (a message box in the program); BEFORE and WITHIN
// write their warnings to standard output.
#pragma once

#include <string>
#include <string_view>

#include "services/fixed_text.h"

namespace qavo {

// What the text operations need to report a programming error.
class Prompter {
public:
    virtual ~Prompter() = default;
    // An OK box with the exclamation icon.
    virtual void Tell(std::string_view text, std::string_view title) = 0;
    // A Yes/No question; answers "Y" or "N".
    virtual std::string GetYN(std::string_view defaultAnswer, std::string_view text, std::string_view title) = 0;
};

constexpr char kLineBreak = '\r';

int TRIMLEN(std::string_view text);
// The text up to its last non-blank character (its first TRIMLEN characters),
// as a view into it and as a copy.
std::string_view trimmedView(std::string_view text);
std::string trimmedText(std::string_view text);
void CONCAT(Prompter& ui, FixedText& target, std::string_view text, int blanks);
void NTOA(Prompter& ui, int value, FixedText& field);
void LEFTADJ(FixedText& text);
void UPCASE(FixedText& text);
int ISDIGITS(std::string_view text);
void ATON(std::string_view text, int& value, int& ok);
int COMPARE(std::string_view a, std::string_view b, int exact);
int WITHIN(std::string_view reference, std::string_view search);
FixedText BEFORE(std::string_view text, std::string_view search);
FixedText AFTER(Prompter& ui, std::string_view text, std::string_view search);
// The file-name part of a path, upper-cased, in 20 characters; a '\' counts
// as '/'.
FixedText FILEPART(Prompter& ui, std::string_view path);
// What follows the last '/' (or '\') of a path, in its own case.
std::string_view namePart(std::string_view path);
void ADDSLASH(FixedText& folder);

}  // namespace qavo
