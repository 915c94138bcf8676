#include "kit/transcript.h"

#include <cstdio>

namespace kit::transcript {

std::string quote(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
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
    return "none";
}

std::string box(std::string_view title, Icon icon, Buttons buttons, int defaultButton, std::string_view text,
                int answer) {
    return "box " + quote(title) + " icon=" + iconName(icon) + " buttons=" + (buttons == Buttons::Ok ? "ok" : "yesno") +
           " default=" + std::to_string(defaultButton) + " text=" + quote(text) + " -> " + std::to_string(answer);
}

std::string okBox(std::string_view title, std::string_view text) {
    return box(title, Icon::Exclamation, Buttons::Ok, kOk, text, kOk);
}

std::string question(std::string_view title, std::string_view text, int defaultButton, int answer) {
    return box(title, Icon::Question, Buttons::YesNo, defaultButton, text, answer);
}

}  // namespace kit::transcript
