/*
 * Turns what a user interface shows and receives into text records: message boxes, status texts,
 * dialog controls, button pushes and file choices. Free text passes through quote, which escapes
 * line ends, so a record stays on one line. The box helpers build on box, which adds the answer to
 * the text of boxShown; openFile extends openFileShown in the same way. The functions keep no
 * state and only return strings, leaving it to the caller to store or compare them.
 */
#include "kit/transcript.h"

#include <cstdio>

namespace kit::transcript {

// Escaping the quote and the backslash keeps the closing quote unambiguous.
std::string quote(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be taken
        // for control characters below 0x20. As it is, they pass through unchanged.
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char buffer[8];
                // Two upper-case hex digits, so byte 0x1B becomes \x1B; four characters and the
                // end mark fit the buffer.
                std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(c));
                out += buffer;
            } else {
                out.push_back(ch);
            }
        }
    }
    out += "\"";
    return out;
}

const char* iconName(Icon icon) {
    switch (icon) {
    case Icon::None: return "none";
    case Icon::Exclamation: return "exclamation";
    case Icon::Question: return "question";
    case Icon::Information: return "information";
    case Icon::Stop: return "stop";
    }
    // Reached only by a value outside the listed icons.
    return "none";
}

std::string boxShown(std::string_view title, Icon icon, Buttons buttons, int defaultButton, std::string_view text) {
    // Each value but Buttons::Ok is written as yesno.
    return "box " + quote(title) + " icon=" + iconName(icon) + " buttons=" + (buttons == Buttons::Ok ? "ok" : "yesno") +
           " default=" + std::to_string(defaultButton) + " text=" + quote(text);
}

std::string box(std::string_view title, Icon icon, Buttons buttons, int defaultButton, std::string_view text,
                int answer) {
    return boxShown(title, icon, buttons, defaultButton, text) + " -> " + std::to_string(answer);
}

std::string okBox(std::string_view title, std::string_view text) {
    // With a single button the answer is fixed, so kOk is both default and answer.
    return box(title, Icon::Exclamation, Buttons::Ok, kOk, text, kOk);
}

std::string infoBox(std::string_view title, std::string_view text) {
    return box(title, Icon::Information, Buttons::Ok, kOk, text, kOk);
}

std::string question(std::string_view title, std::string_view text, int defaultButton, int answer) {
    return box(title, Icon::Question, Buttons::YesNo, defaultButton, text, answer);
}

namespace {

// "dialog <id> " and the control address <page>/<ctl>.
std::string dialogPrefix(int dialog) { return "dialog " + std::to_string(dialog) + " "; }
std::string address(int page, int control) { return std::to_string(page) + "/" + std::to_string(control); }

}  // namespace

std::string status(int part, std::string_view text) { return "status " + std::to_string(part) + " " + quote(text); }

std::string setText(int dialog, int control, std::string_view value, int page) {
    return dialogPrefix(dialog) + "set " + address(page, control) + " text " + quote(value);
}

std::string typed(int dialog, int control, std::string_view value, int page) {
    return dialogPrefix(dialog) + address(page, control) + " typed " + quote(value);
}

std::string push(int dialog, int button, int page) {
    // Page 0 is left out of the record, while address() writes it, as in 0/5.
    return "event push dialog=" + std::to_string(dialog) + " button=" + std::to_string(button) +
           (page != 0 ? " page=" + std::to_string(page) : std::string());
}

std::string openFileShown(std::string_view filter, std::string_view name, std::string_view title) {
    return "open-file filter=" + quote(filter) + " name=" + quote(name) + " title=" + quote(title);
}

std::string openFile(std::string_view filter, std::string_view name, std::string_view title,
                     std::optional<std::string_view> chosen) {
    // A cancelled choice is the bare word cancel; a chosen file of that name stands in quotes, so
    // the two stay distinct.
    return openFileShown(filter, name, title) + " -> " + (chosen ? quote(*chosen) : std::string("cancel"));
}

}  // namespace kit::transcript
