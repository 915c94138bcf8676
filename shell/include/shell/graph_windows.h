// The graphics window table: the handles of the open child graphics windows
// in opening order, at most 20. The graph records keep their graphs under
// these handles; they join through the two hooks, which redraw the graph of a
// window and forget it when the window closes.
#pragma once

#include <functional>
#include <vector>

#include "services/services.h"

namespace qavo {

class GraphWindows {
public:
    static constexpr int kMaxWindows = 20;

    explicit GraphWindows(Services& services) : svc_(services) {}

    // Opens a child graphics window and answers its handle; 0 when 20 are open
    // (after the "Window Error" box) or the kit has no window free.
    int MN_OpenGraphWindow();
    // Closes a child graphics window and forgets its graph.
    void MN_CloseGraphWindow(int handle);
    // Redraws the graph of the window of a resize or expose event; the main
    // window (id 0 or less) and child windows that are not graph windows are
    // left alone.
    void MN_RedrawGraph(const kit::Event& event);
    // Closes every window, the last opened first, without forgetting graphs.
    void closeAll();

    const std::vector<int>& handles() const { return handles_; }
    int count() const { return static_cast<int>(handles_.size()); }

    void setRedraw(std::function<void(int handle)> redraw) { redraw_ = std::move(redraw); }
    void setForget(std::function<void(int handle)> forget) { forget_ = std::move(forget); }

private:
    Services& svc_;
    std::vector<int> handles_;
    std::function<void(int)> redraw_;
    std::function<void(int)> forget_;
};

}  // namespace qavo
