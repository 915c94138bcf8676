// The Qt kit with a hand that acts before each wait for an event, as the
// user would while the program waits, for the offscreen tests of the
// program on the Qt backend.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/kit.h"

namespace qttest {

// A wait with nothing left to do ends the test: the program would wait for
// ever.
class UserHand : public kit::Kit {
public:
    explicit UserHand(kit::Kit& qt) : qt_(qt) {}

    void then(std::function<void()> action) { actions_.push_back({nullptr, std::move(action)}); }
    // An action taken at the first wait at which `ready` holds (the waits
    // before it pass the events on untouched).
    void thenWhen(std::function<bool()> ready, std::function<void()> action) {
        actions_.push_back({std::move(ready), std::move(action)});
    }
    // The dialog of that id loaded last (one loaded before it may be gone).
    kit::Dialog* loaded(int id) const {
        for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it)
            if (it->first == id) return it->second;
        return nullptr;
    }

    kit::Event waitEvent() override {
        if (actions_.empty()) {
            std::fprintf(stderr, "the program waits for an event and the test has nothing more to do\n");
            std::abort();
        }
        if (actions_.front().ready && !actions_.front().ready()) return qt_.waitEvent();
        auto action = std::move(actions_.front().action);
        actions_.pop_front();
        action();
        return qt_.waitEvent();
    }

    std::unique_ptr<kit::Dialog> loadDialog(int id) override {
        auto d = qt_.loadDialog(id);
        if (d) loaded_.emplace_back(id, d.get());
        return d;
    }

    void setResources(const kit::Resources* r) override { qt_.setResources(r); }
    void openMainWindow(std::string_view title) override { qt_.openMainWindow(title); }
    void closeMainWindow() override { qt_.closeMainWindow(); }
    void setStatusParts(int parts) override { qt_.setStatusParts(parts); }
    void setStatusText(int part, std::string_view text) override { qt_.setStatusText(part, text); }
    void showToolbar(int stripId) override { qt_.showToolbar(stripId); }
    void setMenuEnabled(int id, bool enabled) override { qt_.setMenuEnabled(id, enabled); }
    bool menuEnabled(int id) const override { return qt_.menuEnabled(id); }
    void setMenuChecked(int id, bool checked) override { qt_.setMenuChecked(id, checked); }
    bool menuChecked(int id) const override { return qt_.menuChecked(id); }
    int openChildWindow(std::string_view title) override { return qt_.openChildWindow(title); }
    void closeChildWindow(int handle) override { qt_.closeChildWindow(handle); }
    std::vector<int> childWindows() const override { return qt_.childWindows(); }
    void setChildWindowTitle(int h, std::string_view title) override { qt_.setChildWindowTitle(h, title); }
    kit::Graphics& graphics() override { return qt_.graphics(); }
    kit::Hardcopy& hardcopy() override { return qt_.hardcopy(); }
    kit::Event pollEvent() override { return qt_.pollEvent(); }
    void setFieldChangeEvents(bool on) override { qt_.setFieldChangeEvents(on); }
    int messageBox(kit::Buttons b, kit::Icon i, int d, std::string_view text, std::string_view title) override {
        return qt_.messageBox(b, i, d, text, title);
    }
    bool selectOpenFile(std::string_view f, std::string& n, std::string_view t) override {
        return qt_.selectOpenFile(f, n, t);
    }
    bool selectSaveFile(std::string_view f, std::string& n, std::string_view t) override {
        return qt_.selectSaveFile(f, n, t);
    }
    bool selectFolder(std::string& folder, std::string_view t) override { return qt_.selectFolder(folder, t); }
    void viewTextFile(int w, const std::string& p, const kit::ViewerOptions& o) override { qt_.viewTextFile(w, p, o); }
    bool textPrintDialog() override { return qt_.textPrintDialog(); }
    bool printTextFile(const std::string& p, int w) override { return qt_.printTextFile(p, w); }
    int takeError() override { return qt_.takeError(); }

private:
    kit::Kit& qt_;
    struct Action {
        std::function<bool()> ready;
        std::function<void()> action;
    };
    std::deque<Action> actions_;
    std::vector<std::pair<int, kit::Dialog*>> loaded_;
};

}  // namespace qttest
