/*
 * Does the bookkeeping behind the shared state: events join the back of a queue with repeats
 * folded together, scripted answers leave a second queue strictly from the front, and shown lines
 * are appended to the log. An answer that does not fit stays in place and holds back those behind
 * it until a fitting window asks.
 */
#include "core.h"

#include <iostream>

namespace kit::qtk {

Core::~Core() = default;

void Core::post(const Event& event) {
    if (!events.empty()) {
        Event& last = events.back();
        bool same = last.type == event.type && last.win == event.win && last.dialog == event.dialog &&
                    last.value1 == event.value1 && last.value2 == event.value2 && last.x == event.x &&
                    last.y == event.y;
        // Two resizes of window 3 in a row leave just the later one, whatever else they carry.
        // Only the last queued event is compared, so any event between them keeps both.
        bool merge = (event.type == EventType::Resize && last.type == event.type && last.win == event.win) ||
                     (same && (event.type == EventType::Expose || event.type == EventType::FieldChanged));
        if (merge) {
            last = event;
            return;
        }
    }
    events.push_back(event);
}

void Core::dropWindowEvents(int window) {
    std::erase_if(events, [window](const Event& e) {
        return e.win == window && (e.type == EventType::Resize || e.type == EventType::Expose ||
                                   e.type == EventType::CloseRequest);
    });
}

void Core::dialogShown(QDialog* window, int id) {
    // A dialog shown again moves to the end instead of being listed twice; entries whose window
    // was destroyed go too.
    std::erase_if(shownDialogs, [window](const ShownDialog& d) { return d.window.isNull() || d.window == window; });
    shownDialogs.push_back({window, id});
    if (closedWhileIdle == window) closedWhileIdle = nullptr;
}

void Core::raise(int code) {
    // The first error stays until pendingError is back at kErrNone; later codes are dropped.
    if (pendingError == kErrNone) pendingError = code;
}

std::optional<AutoAnswer> Core::takeAnswer(AutoAnswer::Kind kind, int dialog) {
    if (answers.empty() || answers.front().kind != kind) return std::nullopt;
    if (kind == AutoAnswer::Kind::Modal && answers.front().dialog != 0 && answers.front().dialog != dialog) {
        return std::nullopt;
    }
    AutoAnswer a = answers.front();
    answers.pop_front();
    return a;
}

bool Core::answerByDefault(const std::string& line) {
    if (!offscreen) return false;
    record(line + " (unanswered)");
    std::cerr << "kit: " << line << " (unanswered)\n";
    return true;
}

void Core::record(std::string line) { log.push_back(std::move(line)); }

QImage imageOf(const Image& image) {
    // Too few pixels give a null image, not a read past the end.
    if (image.width <= 0 || image.height <= 0 ||
        image.argb.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        return {};
    }
    QImage out(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.width; ++x) {
            line[x] = image.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                 static_cast<std::size_t>(x)];
        }
    }
    return out;
}

}  // namespace kit::qtk
