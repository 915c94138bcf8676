// The lines of the headless kit's transcript, as functions, so that tests
// state what they expect in the same words the backend records.
#pragma once

#include <string>
#include <string_view>

#include "kit/kit.h"

namespace kit::transcript {

// A text between double quotes, with \r, \n, \t, \" and \\ escaped and other
// control characters written as \xHH.
std::string quote(std::string_view text);
const char* iconName(Icon icon);
// box "<title>" icon=<icon> buttons=<ok|yesno> default=<n> text="<text>" -> <answer>
std::string box(std::string_view title, Icon icon, Buttons buttons, int defaultButton, std::string_view text,
                int answer);
// The box of an OK message with the exclamation icon, answered OK.
std::string okBox(std::string_view title, std::string_view text);
// A Yes/No question with the question icon.
std::string question(std::string_view title, std::string_view text, int defaultButton, int answer);

}  // namespace kit::transcript
