/*
 * Tracks the handles of the open graph windows, so that closing and redrawing can tell them from
 * other child windows. Only handles above 0 are stored, and opening is refused once kMaxWindows
 * are held. The forget_ and redraw_ callbacks are optional and are tested before use.
 */
#include "shell/graph_windows.h"

#include <algorithm>

#include "services/fixed_text.h"

namespace qavo {

int GraphWindows::MN_OpenGraphWindow() {
    if (count() >= kMaxWindows) {
        std::string text = "Maximum of child windows created.";
        text += kLineBreak;
        text += "Please close one and try again.";
        svc_.kit.messageBox(kit::Buttons::Ok, kit::Icon::Stop, kit::kOk, text, "Window Error");
        return 0;
    }
    const FixedText title(80, "Graphics Window");
    const int handle = svc_.kit.openChildWindow(title.trimmed());
    if (handle <= 0) return 0;
    handles_.push_back(handle);
    return handle;
}

void GraphWindows::MN_CloseGraphWindow(int handle) {
    const auto it = std::find(handles_.begin(), handles_.end(), handle);
    if (it != handles_.end()) {
        // The handle leaves the list before forget_ runs, so the callback no longer finds the
        // window listed.
        handles_.erase(it);
        if (forget_) forget_(handle);
    }
    svc_.kit.closeChildWindow(handle);
}

void GraphWindows::MN_RedrawGraph(const kit::Event& event) {
    if (event.win <= 0) return;
    // Only graph windows: other child windows (the text viewer) draw themselves.
    if (std::find(handles_.begin(), handles_.end(), event.win) == handles_.end()) return;
    if (redraw_) redraw_(event.win);
}

void GraphWindows::closeAll() {
    while (!handles_.empty()) {
        const int handle = handles_.back();
        handles_.pop_back();
        svc_.kit.closeChildWindow(handle);
    }
}

}  // namespace qavo
