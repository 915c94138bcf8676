// The Qt kit: the main window with menu, toolbar strips, status bar and the
// workspace of child windows, the event queue, boxes, file selection, the
// text viewer and text printing.
#pragma once

#include <QPointer>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core.h"

// One object answers four callers: the program through the Kit overrides, the graphics through
// GraphicsHost, the tests through their hooks, and its own windows, which report closing, resizing
// and exposure by child handle. Menu and status values are kept by item id or part number beside
// the Qt objects that display them. Most of those objects are watched through QPointer rather than
// owned, and the order of the data members fixes the order of teardown.
class QAction;
class QEventLoop;
class QLabel;
class QMdiArea;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QToolBar;
class QWidget;

namespace kit::qtk {

class MainWindow;
class ChildWindow;

// The unique_ptr members rule out copying and the declared destructor leaves no implicit move, so
// the address given to graphics_ stays right for the object's whole life.
class QtKit : public Kit, public GraphicsHost {
public:
    explicit QtKit(std::shared_ptr<Core> core);
    // Defined out of line because MainWindow and QPrinter are only forward declared here, and
    // unique_ptr needs the complete type to delete them.
    ~QtKit() override;

    void setResources(const Resources* resources) override;
    void openMainWindow(std::string_view title) override;
    void closeMainWindow() override;
    void setStatusParts(int parts) override;
    void setStatusText(int part, std::string_view text) override;
    void showToolbar(int stripId) override;
    void setMenuEnabled(int id, bool enabled) override;
    bool menuEnabled(int id) const override;
    void setMenuChecked(int id, bool checked) override;
    bool menuChecked(int id) const override;
    int openChildWindow(std::string_view title) override;
    void closeChildWindow(int handle) override;
    std::vector<int> childWindows() const override;
    void setChildWindowTitle(int handle, std::string_view title) override;
    Graphics& graphics() override { return graphics_; }
    Hardcopy& hardcopy() override;  // hardcopy_qt.cpp
    Event waitEvent() override;
    Event pollEvent() override;
    void setFieldChangeEvents(bool on) override;
    int messageBox(Buttons buttons, Icon icon, int defaultButton, std::string_view text,
                   std::string_view title) override;
    bool selectOpenFile(std::string_view filter, std::string& name, std::string_view title) override;
    bool selectSaveFile(std::string_view filter, std::string& name, std::string_view title) override;
    bool selectFolder(std::string& folder, std::string_view title) override;
    std::unique_ptr<Dialog> loadDialog(int id) override;
    void viewTextFile(int childWindow, const std::string& path, const ViewerOptions& options) override;
    bool textPrintDialog() override;
    bool printTextFile(const std::string& path, int lineWidth) override;
    int takeError() override;

    // The test hooks of kit/qt.h.
    Core& core() { return *core_; }
    const Core& core() const { return *core_; }
    bool savePng(const std::string& path);
    std::vector<MenuNode> menuTree() const;
    std::vector<ToolbarButton> toolbarButtons() const;
    int toolbarShown() const { return stripShown_; }
    int statusParts() const { return statusParts_; }
    std::string statusText(int part) const;
    std::vector<std::string> childTitles() const;
    bool userCommand(int id);
    bool userToolbarButton(int id);
    bool userCloseWindow(int window);
    bool saveChildPng(int handle, const std::string& path);

    // GraphicsHost
    bool graphicsWindowOpen(int handle) const override;
    void graphicsError(int code, const std::string& what) override;
    void graphicsAdded(int output, const Element& element) override;

    // From the windows.
    void mainCloseRequested();
    void childCloseRequested(int handle);
    void childResized(int handle);
    void childExposed(int handle);

private:
    friend class QtHardcopyDevice;

    // The defaults matter: an id first reached through operator[] of states_ starts enabled and
    // unchecked.
    struct ItemState {
        bool enabled = true;
        bool checked = false;
    };
    // Both pointers turn null by themselves when Qt deletes the bar or an action, so test them
    // before use.
    struct Strip {
        int id = 0;
        QPointer<QToolBar> bar;
        // A vector keeps the order of the buttons and lets several separators share id 0, which a
        // map could not.
        std::vector<std::pair<int, QPointer<QAction>>> buttons;  // 0 for a separator
    };
    struct Child {
        int handle = 0;
        std::string title;
        QPointer<ChildWindow> window;
    };
    // There is a single viewer_, so one set of viewer state at a time. Unlike the QPointers
    // elsewhere, loop and edit are plain pointers that do not become null when their object dies.
    struct Viewer {
        int handle = 0;
        QEventLoop* loop = nullptr;
        QPlainTextEdit* edit = nullptr;
        std::string path;
        std::string saveFilter;
        bool editable = false;
        bool saved = false;
    };
    enum class Selection { Open, Save, Folder };

    void buildMenu();
    // With no body here, the template can be instantiated only where its definition is visible.
    template <typename Target>
    void addMenuItems(Target* target, const std::vector<MenuItem>& items);
    void buildToolbars();
    void buildStatusBar();
    void applyState(int id);
    void triggered(int id);
    // Entries sit by value in children_, so a pointer to one goes stale once the vector grows or
    // loses an entry; keep the handle and look it up again.
    Child* child(int handle);
    const Child* child(int handle) const;
    bool select(Selection kind, std::string_view filter, std::string& name, std::string_view title);
    void fitViewer(Child& ch, QPlainTextEdit* edit, const std::string& text);
    bool closeViewer(int button);  // 0: ask the user when the text was changed
    bool saveViewer(const std::string& path);
    QWidget* parentWidget() const;
    void setLastStatus(const std::string& text);

    std::shared_ptr<Core> core_;  // first: it outlives the widgets
    std::unique_ptr<MainWindow> main_;
    // Does not own the area; it reads null once the area is destroyed.
    QPointer<QMdiArea> mdi_;
    Menu menu_;  // with the popup ids of the popup id table
    std::map<int, ItemState> states_;
    // One id may stand for several actions, so a change of state has to reach every entry in its
    // list.
    std::map<int, std::vector<QPointer<QAction>>> menuActions_;
    std::vector<Strip> strips_;
    int stripShown_ = 0;
    int statusParts_ = 0;
    // Texts are stored apart from the labels, so a part's text does not depend on its label being
    // alive.
    std::map<int, std::string> statusTexts_;
    std::vector<QPointer<QLabel>> statusLabels_;
    std::vector<Child> children_;  // in opening order
    Viewer viewer_;
    std::unique_ptr<QPrinter> printer_;
    bool pdfOnly_ = false;  // no printer: the print goes to a PDF file
    // Receives this object while it is still being constructed: the members above are ready by
    // then, those below are not.
    Graphics graphics_{*this};
    // Keep it ahead of hardcopy_: members are destroyed in reverse order, so the device is still
    // there while hardcopy_ goes.
    std::unique_ptr<HardcopyDevice> hardcopyDevice_;
    std::unique_ptr<Hardcopy> hardcopy_;  // made at first use
};

}  // namespace kit::qtk
