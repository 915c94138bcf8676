// The state that the Qt kit shares with the dialogs it loads: the event
// queue, the pending error, the answers waiting for the test hooks, the log
// of what was shown, and the application object, which lives as long as the
// last of them.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/qt.h"
#include "kit/resources.h"

namespace kit::qtk {

struct Core {
    ~Core();

    std::unique_ptr<QApplication> app;  // when the kit started the toolkit
    bool offscreen = false;             // on the offscreen platform no user can answer a window
    int idleLimitMs = 30000;            // offscreen: the longest wait for an event
    const Resources* resources = nullptr;
    QPointer<QWidget> mainWindow;

    std::deque<Event> events;
    int pendingError = kErrNone;
    bool fieldChangeEvents = false;

    // The dialogs shown through Dialog::show, last shown last, for the wait
    // that nothing ends on the offscreen platform: it closes the top one as
    // its close box would, and ends the program when that did not close it.
    struct ShownDialog {
        QPointer<QDialog> window;
        int id = 0;
    };
    std::vector<ShownDialog> shownDialogs;
    QPointer<QDialog> closedWhileIdle;  // the dialog the last such wait closed
    void dialogShown(QDialog* window, int id);

    std::deque<AutoAnswer> answers;
    std::vector<std::string> log;

    // Queues an event; an event equal to the last one queued (a repeated
    // field change, expose or resize of the same window) replaces it.
    void post(const Event& event);
    // Drops the queued events of a child window.
    void dropWindowEvents(int window);
    void raise(int code);

    // The answer waiting for a window of this kind (for a modal dialog, of
    // this dialog or of any); std::nullopt when the next answer is for
    // something else, or none waits.
    std::optional<AutoAnswer> takeAnswer(AutoAnswer::Kind kind, int dialog = 0);
    // True when the window must be answered by default: nothing waits for it
    // and no user can see it. Records the line as unanswered.
    bool answerByDefault(const std::string& line);
    void record(std::string line);
};

// A resource image as a Qt image.
QImage imageOf(const Image& image);

}  // namespace kit::qtk
