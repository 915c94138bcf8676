// The lines of the headless kit's transcript, as functions, so that tests
// state what they expect in the same words the backend records.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/kit.h"

namespace kit::transcript {

// A text between double quotes, with \r, \n, \t, \" and \\ escaped and other
// control characters written as \xHH.
std::string quote(std::string_view text);
const char* iconName(Icon icon);
// The line of a box before its answer:
// box "<title>" icon=<icon> buttons=<ok|yesno> default=<n> text="<text>"
std::string boxShown(std::string_view title, Icon icon, Buttons buttons, int defaultButton, std::string_view text);
// box "<title>" icon=<icon> buttons=<ok|yesno> default=<n> text="<text>" -> <answer>
std::string box(std::string_view title, Icon icon, Buttons buttons, int defaultButton, std::string_view text,
                int answer);
// The box of an OK message with the exclamation icon, answered OK.
std::string okBox(std::string_view title, std::string_view text);
// The box of an OK message with the information icon, answered OK.
std::string infoBox(std::string_view title, std::string_view text);
// A Yes/No question with the question icon.
std::string question(std::string_view title, std::string_view text, int defaultButton, int answer);

// status <part> "<text>"
std::string status(int part, std::string_view text);
// dialog <id> set <page>/<ctl> text "<value>"
std::string setText(int dialog, int control, std::string_view value, int page = 0);
// dialog <id> <page>/<ctl> typed "<value>"
std::string typed(int dialog, int control, std::string_view value, int page = 0);
// event push dialog=<d> button=<id> [page=<page>]
std::string push(int dialog, int button, int page = 0);
// The file selection before its answer: open-file filter="<f>" name="<n>" title="<t>"
std::string openFileShown(std::string_view filter, std::string_view name, std::string_view title);
// The file selection answered with the name chosen, or "-> cancel" without one.
std::string openFile(std::string_view filter, std::string_view name, std::string_view title,
                     std::optional<std::string_view> chosen);

}  // namespace kit::transcript
