/*
 * Runs a program's windows on Qt and turns what the user does there into events in core_->events,
 * which the program takes out with waitEvent or pollEvent. A close box as a rule just posts a
 * request; the window goes when the program calls closeMainWindow or closeChildWindow. Menus,
 * toolbars and the status bar are rebuilt from stored state, so texts and ticks set earlier reach
 * new widgets. Boxes, file selection, the viewer and the print dialog run nested event loops and
 * first ask core_ for a prepared answer. Errors are raised in core_ and fetched by takeError.
 */
#include "qt_kit.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "kit/dialog_model.h"
#include "platform/replacing_file.h"
#include "plot_renderer.h"
#include "qt_dialog.h"
#include "text.h"

namespace kit::qtk {

// ---------------------------------------------------------------- windows

class MainWindow : public QMainWindow {
public:
    explicit MainWindow(QtKit* kit) : kit_(kit) {}
    // False while the program runs, so that a close box becomes a request the program may refuse.
    // The kit sets it just before it takes the window down itself.
    bool allowClose = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (allowClose) {
            event->accept();
            return;
        }
        event->ignore();
        kit_->mainCloseRequested();
    }
    void resizeEvent(QResizeEvent* event) override {
        QMainWindow::resizeEvent(event);
        // A resize delivered while the window is hidden, such as the one from the first sizing in
        // openMainWindow, is not reported to the program.
        if (!isVisible()) return;
        Event e;
        e.type = EventType::Resize;
        // The position is that of the window frame, while width and height are those of the area
        // inside the frame.
        e.x = x();
        e.y = y();
        e.width = width();
        e.height = height();
        kit_->core().post(e);
    }

private:
    QtKit* kit_;
};

// The client area of a child window: the kit's black graphics background,
// with the last plot drawn into the window (a text viewer covers it).
class ChildCanvas : public QWidget {
public:
    ChildCanvas(QtKit* kit, int handle) : kit_(kit), handle_(handle) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::black);
        setPalette(pal);
        // The layout starts out empty. viewTextFile puts its box in it, which then covers the
        // whole canvas with no margin left for the plot to show through.
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (isVisible()) kit_->childResized(handle_);
    }
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        // Resizes that came while the canvas was hidden were skipped above, so the size is
        // reported here once it is shown. childResized also posts an Expose, which lets the
        // program draw for the first time.
        kit_->childResized(handle_);
    }
    void paintEvent(QPaintEvent* /*event*/) override {
        // The plot is looked up by handle at each paint and no pointer to it is kept, because
        // graphics_.forget may drop it between two paints. Without a plot just the black
        // background is seen.
        const Plot* plot = kit_->graphics().plotOf(handle_);
        if (plot == nullptr) return;
        QPainter painter(this);
        renderPlot(painter, *plot, QRectF(rect()), RenderOptions{});
    }

private:
    QtKit* kit_;
    int handle_;
};

class ChildWindow : public QMdiSubWindow {
public:
    // Closing must not delete the window: children_ refers to it, and closeChildWindow deletes it
    // explicitly.
    ChildWindow(QtKit* kit, int handle) : kit_(kit), handle_(handle) { setAttribute(Qt::WA_DeleteOnClose, false); }
    bool allowClose = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (allowClose) {
            event->accept();
            return;
        }
        // The window stays open here. childCloseRequested either closes a text viewer that covers
        // this window or posts a request to the program.
        event->ignore();
        kit_->childCloseRequested(handle_);
    }

private:
    QtKit* kit_;
    int handle_;
};

namespace {

// The highest handle openChildWindow gives out; handles run from 1 to this number, and 0 stands
// for failure there and for the main window in events.
constexpr int kMaxChildren = 20;

// These words go into the log line of messageBox. A value outside the enumeration falls through
// the switch and gives "none" as well.
const char* iconName(Icon icon) {
    switch (icon) {
    case Icon::Exclamation: return "exclamation";
    case Icon::Question: return "question";
    case Icon::Information: return "information";
    case Icon::Stop: return "stop";
    case Icon::None: break;
    }
    return "none";
}

bool readBytes(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    // On failure the caller's string is left as it was, since it is cleared further down, after
    // the file was opened and read. An empty file is no failure: it gives an empty text and true.
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out.clear();
    // CR LF is taken as LF.
    const std::string all = s.str();
    out.reserve(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Only a CR directly before an LF is dropped; the LF follows in the next round. A lone CR
        // stays, so "a\r\nb\rc" becomes "a\nb\rc".
        if (all[i] == '\r' && i + 1 < all.size() && all[i + 1] == '\n') continue;
        out += all[i];
    }
    return true;
}

// A stand-in for a toolbar image that the strip's bitmap lacks.
QIcon letterIcon(const QString& tip) {
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setPen(QColor(90, 90, 90));
    // A one pixel pen draws the right and bottom edges at x + width and y + height, so 15 makes
    // the frame fill the 16 by 16 picture exactly.
    p.drawRect(0, 0, 15, 15);
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, tip.isEmpty() ? QStringLiteral("?") : tip.left(1));
    return QIcon(pix);
}

// The PDF file for a print without a printer: beside the printed file, with
// a number when the name is taken, so that earlier print-outs stay.
QString pdfNameFor(const std::string& path) {
    QFileInfo fi(fromCp(path));
    QDir dir = fi.absoluteDir();
    // When the directory of the printed file cannot be written, the PDF goes to the current
    // directory instead.
    if (!QFileInfo(dir.absolutePath()).isWritable()) dir = QDir::current();
    // Only the last suffix is cut: "run.v2.txt" gives the stem "run.v2". A name such as ".txt" has
    // nothing before its suffix and is printed as "print".
    QString stem = fi.completeBaseName().isEmpty() ? QStringLiteral("print") : fi.completeBaseName();
    QString name = dir.filePath(stem + ".pdf");
    // Counting starts at 2, so with run.pdf and run-2.pdf already there the result is run-3.pdf.
    // The name is only found here, not reserved.
    for (int n = 2; QFileInfo::exists(name); ++n) name = dir.filePath(stem + "-" + QString::number(n) + ".pdf");
    return name;
}

}  // namespace

// ---------------------------------------------------------------- the kit

QtKit::QtKit(std::shared_ptr<Core> core) : core_(std::move(core)) {}

QtKit::~QtKit() {
    if (viewer_.loop != nullptr) viewer_.loop->exit(0);
    // The records go before the widgets. An event that a child window sends while it is being
    // destroyed then finds no record in child() and is ignored. The widgets themselves are owned
    // by the workspace and go with the main window.
    children_.clear();
    if (main_) main_->allowClose = true;
    main_.reset();
}

// Null until the main window is opened; boxes and dialogs shown before that have no parent.
QWidget* QtKit::parentWidget() const { return main_.get(); }

// Replaces the menu, the toolbars and their states together. The menu is copied into menu_, but
// core_ keeps just the pointer, so the resources must live until others, or null, are set. Ticks
// and enabled states the program set before are lost.
void QtKit::setResources(const Resources* resources) {
    core_->resources = resources;
    states_.clear();
    menu_ = Menu{};
    if (resources != nullptr) {
        menu_ = resources->menu;
        // A popup table that cannot be applied raises an error but does not stop the loading: the
        // states and widgets are still built from menu_.
        if (!resources->popupTable.empty() && !applyPopupTable(menu_, resources->popupTable)) {
            core_->raise(kErrNoResource);
        }
        // A walk over the whole menu tree with an explicit stack. The pointers lead into menu_, so
        // menu_ must not be changed until the loop is done.
        std::vector<const MenuItem*> todo;
        for (const auto& item : menu_.bar) todo.push_back(&item);
        while (!todo.empty()) {
            const MenuItem* item = todo.back();
            todo.pop_back();
            // Popups get a state too, so that they can be greyed by their id. Separators and
            // entries with id 0 get none. If an id occurs more than once, the entry visited last
            // decides whether it starts enabled.
            if (item->kind != MenuItem::Kind::Separator && item->id != 0) states_[item->id].enabled = !item->greyed;
            for (const auto& c : item->children) todo.push_back(&c);
        }
        for (const auto& strip : resources->toolbars) {
            for (int id : strip.buttons) {
                // try_emplace keeps the state an id already has from the menu; an id found only on
                // a toolbar gets a default state. Without an entry here, setMenuEnabled would
                // refuse the id.
                if (id != 0) states_.try_emplace(id);
            }
        }
    }
    // Without a main window nothing is built yet; openMainWindow does it later from menu_ and the
    // resources.
    if (main_) {
        buildMenu();
        buildToolbars();
    }
}

// ---------------------------------------------------------------- main window

void QtKit::openMainWindow(std::string_view title) {
    // A second call opens no second window, it just changes the title.
    if (main_) {
        main_->setWindowTitle(fromCp(title));
        return;
    }
    main_ = std::make_unique<MainWindow>(this);
    core_->mainWindow = main_.get();
    main_->setWindowTitle(fromCp(title));
    mdi_ = new QMdiArea(main_.get());
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    main_->setCentralWidget(mdi_);
    buildMenu();
    buildToolbars();
    buildStatusBar();
    // 80% of the screen, centred.
    if (QScreen* screen = main_->screen()) {
        // For a free area of 1920 by 1040 at 0,0 the size is 1536 by 832. QRect::center gives
        // 959,519, and less half the size the window stands at 191,103.
        QRect avail = screen->availableGeometry();
        QSize size(avail.width() * 4 / 5, avail.height() * 4 / 5);
        main_->resize(size);
        main_->move(avail.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    main_->show();
    // Serves the events that showing the window caused, so that the workspace is laid out when
    // openChildWindow measures it.
    QCoreApplication::processEvents();
}

void QtKit::closeMainWindow() {
    if (!main_) return;
    if (viewer_.loop != nullptr) viewer_.loop->exit(0);
    // Each child is let go in full: its waiting events and its plot are dropped, since its handle
    // can be given out again after the next openMainWindow.
    for (auto& c : children_) {
        if (c.window) c.window->allowClose = true;
        core_->dropWindowEvents(c.handle);
        graphics_.forget(c.handle);
    }
    children_.clear();
    main_->allowClose = true;
    main_->hide();
    main_.reset();
    menuActions_.clear();
    for (auto& s : strips_) s.buttons.clear();
    strips_.clear();
    statusLabels_.clear();
    // Resize events of the main window make no sense once it is gone. Other events with window 0,
    // such as a close request or a command, stay in the queue.
    std::erase_if(core_->events, [](const Event& e) { return e.win == 0 && e.type == EventType::Resize; });
}

void QtKit::buildMenu() {
    if (!main_) return;
    QMenuBar* bar = main_->menuBar();
    bar->clear();
    menuActions_.clear();
    addMenuItems(bar, menu_.bar);
    // New actions know nothing of what the program set, so the stored states are applied after
    // each build. applyState just reads states_, so the loop over it is not disturbed.
    for (const auto& [id, state] : states_) applyState(id);
}

// One body for the menu bar and for popups: both offer addAction, addMenu and addSeparator under
// the same names. For a popup it calls itself with the new QMenu, to any depth.
template <typename Target>
void QtKit::addMenuItems(Target* target, const std::vector<MenuItem>& items) {
    for (const auto& item : items) {
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            target->addSeparator();
            break;
        case MenuItem::Kind::Item: {
            QAction* a = target->addAction(fromCp(item.text));
            int id = item.id;
            a->setData(id);
            // The action is also the context object, so the connection ends with it when the menu
            // is rebuilt. The id is captured by value because the item reference does not outlive
            // the loop.
            QObject::connect(a, &QAction::triggered, a, [this, id] { triggered(id); });
            // An id may stand in several places of the menu, so each id has a list of actions and
            // applyState changes them all. Entries with id 0 cannot be addressed and are not
            // listed.
            if (id != 0) menuActions_[id].push_back(a);
            break;
        }
        case MenuItem::Kind::Popup: {
            QMenu* m = target->addMenu(fromCp(item.text));
            // The action that stands for the popup in its parent carries the id, which lets
            // setMenuEnabled grey a whole popup and nodesOf read the id back.
            m->menuAction()->setData(item.id);
            addMenuItems(m, item.children);
            if (item.id != 0) menuActions_[item.id].push_back(m->menuAction());
            break;
        }
        }
    }
}

void QtKit::buildToolbars() {
    if (!main_) return;
    // Deleting a bar also removes it from the main window and destroys the actions it made. A bar
    // that is already gone gives null here, which delete accepts.
    for (auto& s : strips_) delete s.bar.data();
    strips_.clear();
    if (core_->resources == nullptr) return;
    for (const auto& strip : core_->resources->toolbars) {
        Strip s;
        s.id = strip.id;
        s.bar = new QToolBar(main_.get());
        s.bar->setObjectName(QStringLiteral("strip%1").arg(strip.id));
        s.bar->setMovable(false);
        s.bar->setFloatable(false);
        s.bar->setIconSize(QSize(16, 16));
        // Without this, a right click would open the main window's own menu, in which the user
        // could hide toolbars behind the back of stripShown_.
        s.bar->setContextMenuPolicy(Qt::PreventContextMenu);
        QImage bitmap = imageOf(strip.bitmap);
        int image = 0;
        for (int id : strip.buttons) {
            if (id == 0) {
                // A separator uses up no image. With the buttons 101, 0, 102 the first takes the
                // columns 0 to 15 of the bitmap and 102 takes 16 to 31.
                s.buttons.emplace_back(0, s.bar->addSeparator());
                continue;
            }
            std::string tip;
            if (auto it = core_->resources->strings.find(id); it != core_->resources->strings.end()) {
                tip = it->second.substr(0, 80);
            }
            QString qtip = fromCp(tip);
            // The image counts only if the bitmap holds it completely: the third button, image 2,
            // needs a width of 48. Otherwise, or with no bitmap at all, a letter from the tooltip
            // stands in.
            QIcon icon = bitmap.width() >= 16 * (image + 1) && bitmap.height() >= 16
                             ? QIcon(QPixmap::fromImage(bitmap.copy(16 * image, 0, 16, 16)))
                             : letterIcon(qtip);
            // Counted for letter icons too, so that each button keeps its place in the bitmap.
            ++image;
            QAction* a = s.bar->addAction(icon, qtip);
            a->setToolTip(qtip);
            a->setData(id);
            QObject::connect(a, &QAction::triggered, a, [this, id] { triggered(id); });
            s.buttons.emplace_back(id, a);
        }
        main_->addToolBar(Qt::TopToolBarArea, s.bar);
        // Every strip is built, but just the chosen one is visible. stripShown_ is kept across a
        // rebuild, so new resources with the same strip id show that strip at once.
        s.bar->setVisible(s.id == stripShown_);
        strips_.push_back(std::move(s));
    }
    for (const auto& [id, state] : states_) applyState(id);
}

void QtKit::buildStatusBar() {
    if (!main_) return;
    QStatusBar* bar = main_->statusBar();
    for (auto& l : statusLabels_) delete l.data();
    statusLabels_.clear();
    int parts = std::max(statusParts_, 1);
    // With a set number of parts that number holds. Without one, the highest part that has a text
    // decides: texts for parts 1 and 3 give three labels, the second of them empty.
    for (const auto& [part, text] : statusTexts_) parts = std::max(parts, statusParts_ > 0 ? statusParts_ : part);
    for (int p = 1; p <= parts; ++p) {
        auto* label = new QLabel(bar);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setTextFormat(Qt::PlainText);
        // An explicit minimum replaces the one a label derives from its text; otherwise a long
        // text would force the main window wider.
        label->setMinimumWidth(1);
        if (auto it = statusTexts_.find(p); it != statusTexts_.end()) label->setText(fromCp(it->second));
        bar->addWidget(label, 1);
        statusLabels_.push_back(label);
    }
}

void QtKit::setStatusParts(int parts) {
    if (parts < 1) {
        core_->raise(kErrStatusPart);
        return;
    }
    statusParts_ = parts;
    // Texts of parts that no longer exist are forgotten, so they do not come back when the number
    // grows again.
    std::erase_if(statusTexts_, [parts](const auto& entry) { return entry.first > parts; });
    buildStatusBar();
}

void QtKit::setStatusText(int part, std::string_view text) {
    // statusParts_ is 0 until setStatusParts is called, and then any part from 1 up is accepted.
    if (part < 1 || (statusParts_ > 0 && part > statusParts_)) {
        core_->raise(kErrStatusPart);
        return;
    }
    statusTexts_[part] = std::string(text);
    // Reached when no number of parts was set and the text needs a new label, or when there is no
    // main window yet. In the second case buildStatusBar returns at once and the stored text
    // appears when the window opens.
    if (part > static_cast<int>(statusLabels_.size())) {
        buildStatusBar();
    } else if (QLabel* label = statusLabels_[static_cast<std::size_t>(part - 1)]) {
        label->setText(fromCp(text));
    }
}

void QtKit::setLastStatus(const std::string& text) {
    // Goes to the last part, or to part 1 while no number of parts was set.
    setStatusText(std::max(statusParts_, 1), text);
}

std::string QtKit::statusText(int part) const {
    auto it = statusTexts_.find(part);
    return it == statusTexts_.end() ? std::string() : it->second;
}

void QtKit::showToolbar(int stripId) {
    if (core_->resources != nullptr) {
        // Strip ids can be checked only against resources. Without them any id is accepted and
        // remembered for the toolbars built later.
        bool known = std::any_of(core_->resources->toolbars.begin(), core_->resources->toolbars.end(),
                                 [stripId](const ToolbarStrip& s) { return s.id == stripId; });
        if (!known) {
            core_->raise(kErrNoResource);
            return;
        }
    }
    stripShown_ = stripId;
    for (auto& s : strips_) {
        if (s.bar) s.bar->setVisible(s.id == stripId);
    }
}

// ---------------------------------------------------------------- menu states

void QtKit::applyState(int id) {
    auto it = states_.find(id);
    if (it == states_.end()) return;
    const ItemState& st = it->second;
    if (auto m = menuActions_.find(id); m != menuActions_.end()) {
        for (auto& a : m->second) {
            if (!a) continue;
            a->setEnabled(st.enabled);
            // An action is made checkable when it is first ticked and stays so afterwards, since
            // it must still be unticked through setChecked. Items that never had a tick remain
            // plain ones, and popups are left out.
            if (a->menu() == nullptr && (st.checked || a->isCheckable())) {
                a->setCheckable(true);
                a->setChecked(st.checked);
            }
        }
    }
    for (auto& s : strips_) {
        for (auto& [bid, a] : s.buttons) {
            if (bid != id || !a) continue;
            a->setEnabled(st.enabled);
            if (st.checked || a->isCheckable()) {
                a->setCheckable(true);
                a->setChecked(st.checked);
            }
        }
    }
}

// Once resources are loaded, an unknown id is an error and changes nothing. Without resources
// there is nothing to check against, so a state is created and kept until setResources clears it.
void QtKit::setMenuEnabled(int id, bool enabled) {
    auto it = states_.find(id);
    if (it == states_.end()) {
        if (core_->resources != nullptr) {
            core_->raise(kErrNoMenuItem);
            return;
        }
        it = states_.try_emplace(id).first;
    }
    it->second.enabled = enabled;
    applyState(id);
}

// An id without a state counts as enabled, while menuChecked takes it as not ticked.
bool QtKit::menuEnabled(int id) const {
    auto it = states_.find(id);
    return it == states_.end() || it->second.enabled;
}

// Treats unknown ids as setMenuEnabled does: an error with resources, a new state without them.
void QtKit::setMenuChecked(int id, bool checked) {
    auto it = states_.find(id);
    if (it == states_.end()) {
        if (core_->resources != nullptr) {
            core_->raise(kErrNoMenuItem);
            return;
        }
        it = states_.try_emplace(id).first;
    }
    it->second.checked = checked;
    applyState(id);
}

bool QtKit::menuChecked(int id) const {
    auto it = states_.find(id);
    return it != states_.end() && it->second.checked;
}

void QtKit::triggered(int id) {
    applyState(id);  // the program sets the ticks, not the click
    // The text viewer is modal: a command chosen while it is open is dropped,
    // not kept for when it closes.
    if (viewer_.loop != nullptr) return;
    Event e;
    e.type = EventType::Command;
    e.value1 = id;
    core_->post(e);
}

// ---------------------------------------------------------------- child windows

QtKit::Child* QtKit::child(int handle) {
    // The result points into children_, so it must not be used after a child was added or removed.
    for (auto& c : children_) {
        if (c.handle == handle) return &c;
    }
    return nullptr;
}

const QtKit::Child* QtKit::child(int handle) const {
    for (const auto& c : children_) {
        if (c.handle == handle) return &c;
    }
    return nullptr;
}

int QtKit::openChildWindow(std::string_view title) {
    if (!main_ || !mdi_) {
        core_->raise(kErrNoWindow);
        return 0;
    }
    int handle = 0;
    // The lowest free handle is taken, so handles are used again: with 1, 2 and 3 open and 2
    // closed, the next window is 2. With all 20 in use the handle stays 0 and an error is raised.
    for (int h = 1; h <= kMaxChildren && handle == 0; ++h) {
        if (child(h) == nullptr) handle = h;
    }
    if (handle == 0) {
        core_->raise(kErrNoWindow);
        return 0;
    }
    auto* sub = new ChildWindow(this, handle);
    sub->setWidget(new ChildCanvas(this, handle));
    sub->setWindowTitle(fromCp(title));
    mdi_->addSubWindow(sub);
    QSize area = mdi_->viewport()->size();
    // Three fifths of the workspace, but at least 320 by 240: a workspace of 1000 by 300 gives 600
    // by 240.
    sub->resize(std::max(320, area.width() * 3 / 5), std::max(240, area.height() * 3 / 5));
    // The record must exist before show, because showing the canvas calls childResized, which
    // looks the handle up. In the other order the first Resize and Expose would be lost.
    children_.push_back({handle, std::string(title), sub});
    sub->show();
    return handle;
}

void QtKit::closeChildWindow(int handle) {
    auto it = std::find_if(children_.begin(), children_.end(), [handle](const Child& c) { return c.handle == handle; });
    if (it == children_.end()) {
        core_->raise(kErrNoWindow);
        return;
    }
    if (viewer_.handle == handle && viewer_.loop != nullptr) viewer_.loop->exit(0);
    if (ChildWindow* w = it->window) {
        w->allowClose = true;
        // removeSubWindow takes the window out of the workspace without deleting it, so the delete
        // below is needed.
        if (mdi_) mdi_->removeSubWindow(w);
        delete w;
    }
    children_.erase(it);
    // The plot and the waiting events must go with the window, since the next window opened may
    // get the same handle. The events are dropped last, so that those posted while the window was
    // being removed are caught as well.
    graphics_.forget(handle);
    core_->dropWindowEvents(handle);
}

void QtKit::setChildWindowTitle(int handle, std::string_view title) {
    Child* c = child(handle);
    if (c == nullptr) {
        core_->raise(kErrNoWindow);
        return;
    }
    c->title = std::string(title);
    if (c->window) c->window->setWindowTitle(fromCp(title));
}

bool QtKit::graphicsWindowOpen(int handle) const { return child(handle) != nullptr; }

void QtKit::graphicsError(int code, const std::string& /*what*/) { core_->raise(code); }

void QtKit::graphicsAdded(int output, const Element& /*element*/) {
    // The window repaints its list when Qt next paints.
    if (Child* c = child(output); c != nullptr && c->window && c->window->widget() != nullptr) {
        // update only marks the canvas for painting, so many elements added in a row lead to one
        // repaint and not to one each.
        c->window->widget()->update();
    }
}

// The picture holds the canvas without the frame and title of the child window. False is returned
// for an unknown handle and also when the file cannot be written.
bool QtKit::saveChildPng(int handle, const std::string& path) {
    Child* c = child(handle);
    if (c == nullptr || !c->window || c->window->widget() == nullptr) return false;
    QCoreApplication::processEvents();
    return c->window->widget()->grab().save(fromCp(path), "PNG");
}

std::vector<int> QtKit::childWindows() const {
    std::vector<int> out;
    for (const auto& c : children_) out.push_back(c.handle);
    return out;
}

std::vector<std::string> QtKit::childTitles() const {
    std::vector<std::string> out;
    for (const auto& c : children_) out.push_back(c.title);
    return out;
}

void QtKit::mainCloseRequested() {
    Event e;
    e.type = EventType::CloseRequest;
    e.win = 0;
    core_->post(e);
}

void QtKit::childCloseRequested(int handle) {
    // While a text viewer covers this window, its close box belongs to the viewer: 0 makes
    // closeViewer ask about unsaved changes, and the program gets no close request.
    if (viewer_.loop != nullptr && viewer_.handle == handle) {
        closeViewer(0);
        return;
    }
    Event e;
    e.type = EventType::CloseRequest;
    e.win = handle;
    core_->post(e);
}

void QtKit::childResized(int handle) {
    Child* c = child(handle);
    if (c == nullptr || !c->window) return;
    QWidget* canvas = c->window->widget();
    Event e;
    e.type = EventType::Resize;
    e.win = handle;
    e.x = c->window->x();
    e.y = c->window->y();
    // The size is that of the canvas, the area a program can draw in, while the position is that
    // of the window in the workspace.
    e.width = canvas != nullptr ? canvas->width() : c->window->width();
    e.height = canvas != nullptr ? canvas->height() : c->window->height();
    core_->post(e);
    // The Expose follows the Resize in the queue, so a program knows the new size before it is
    // asked to draw again.
    childExposed(handle);
}

void QtKit::childExposed(int handle) {
    Event e;
    e.type = EventType::Expose;
    e.win = handle;
    core_->post(e);
}

// ---------------------------------------------------------------- events

Event QtKit::waitEvent() {
    if (core_->events.empty() && core_->offscreen) {
        // No user can act on the offscreen platform: a wait that nothing
        // ends closes the dialog on top as its close box would (the loop of
        // a dialog waits for its buttons), and with no dialog shown it is
        // ended as a close request of the main window. A dialog that its
        // close box did not close would keep the program waiting for ever:
        // the program ends there.
        QTimer tick;
        // The timer has no handler. Its ticks just wake the WaitForMoreEvents call below, which
        // could otherwise sleep for ever and never get to the idle check.
        tick.start(50);
        QElapsedTimer idle;
        idle.start();
        while (core_->events.empty()) {
            if (idle.elapsed() >= core_->idleLimitMs) {
                // Dialogs already destroyed are removed first, because the search below
                // dereferences each window.
                std::erase_if(core_->shownDialogs, [](const Core::ShownDialog& d) { return d.window.isNull(); });
                const Core::ShownDialog* top = nullptr;
                // Searched from the end of the list, so the visible dialog shown last is the one
                // on top; hidden ones are passed over.
                for (auto it = core_->shownDialogs.rbegin(); it != core_->shownDialogs.rend() && top == nullptr; ++it) {
                    if (it->window->isVisible()) top = &*it;
                }
                if (top == nullptr) {
                    core_->answerByDefault("wait -> close request 0");
                    Event e;
                    e.type = EventType::CloseRequest;
                    return e;
                }
                const std::string dialog = "dialog " + std::to_string(top->id);
                // The same dialog is on top again a full idle limit after its close box was used,
                // so closing it had no effect.
                if (core_->closedWhileIdle == top->window) {
                    core_->answerByDefault("wait -> " + dialog + " stays open: the program ends");
                    std::cerr.flush();
                    std::exit(EXIT_FAILURE);
                }
                core_->answerByDefault("wait -> " + dialog + " close box");
                core_->closedWhileIdle = top->window;
                top->window->reject();
                // The program gets another full idle limit to react to the closed dialog before
                // the next step is taken.
                idle.restart();
                continue;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
    }
    // The wait with a user present, who may take any time. After the offscreen loop above the
    // queue is not empty and this loop is passed over.
    while (core_->events.empty()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    Event e = core_->events.front();
    core_->events.pop_front();
    return e;
}

// Serves what Qt has waiting without blocking, then gives the oldest event, or a default Event
// when there is none.
Event QtKit::pollEvent() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (core_->events.empty()) return Event{};
    Event e = core_->events.front();
    core_->events.pop_front();
    return e;
}

void QtKit::setFieldChangeEvents(bool on) { core_->fieldChangeEvents = on; }

// Reading an error also clears it, so a second call in a row returns kErrNone.
int QtKit::takeError() {
    int e = core_->pendingError;
    core_->pendingError = kErrNone;
    return e;
}

// ---------------------------------------------------------------- boxes

int QtKit::messageBox(Buttons buttons, Icon icon, int defaultButton, std::string_view text, std::string_view title) {
    bool yesNo = buttons == Buttons::YesNo;
    // The answer used when no box is shown: No if it is the default button of a yes/no box, Yes
    // for any other default, and OK for a plain box.
    int fallback = yesNo ? (defaultButton == kNo ? kNo : kYes) : kOk;
    std::string line = "box " + quotedForLog(title) + " icon=" + iconName(icon) +
                       " buttons=" + (yesNo ? "yesno" : "ok") + " default=" + std::to_string(defaultButton) +
                       " text=" + quotedForLog(text);
    // A prepared answer comes first and is played through the real box. Only without one may
    // answerByDefault settle the matter, and then no box is built at all.
    auto answer = core_->takeAnswer(AutoAnswer::Kind::Box);
    if (!answer && core_->answerByDefault(line + " -> " + std::to_string(fallback))) return fallback;

    QMessageBox box(parentWidget());
    box.setWindowTitle(fromCp(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(messageText(text));
    switch (icon) {
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Stop: box.setIcon(QMessageBox::Critical); break;
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    if (yesNo) {
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        QPushButton* no = box.addButton(QMessageBox::No);
        box.setDefaultButton(defaultButton == kNo ? no : yes);
        // Escape and the close box count as No, so leaving the box never agrees to anything.
        box.setEscapeButton(no);
    } else {
        QPushButton* ok = box.addButton(QMessageBox::Ok);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
    }
    if (answer) {
        int button = answer->button;
        // exec blocks, so the click is queued beforehand and takes place as soon as the box serves
        // events. With the box as context the timer is void if the box is gone.
        QTimer::singleShot(0, &box, [&box, yesNo, button] {
            QAbstractButton* b = yesNo ? box.button(button == kNo ? QMessageBox::No : QMessageBox::Yes)
                                       : box.button(QMessageBox::Ok);
            if (b != nullptr) b->click();
        });
    }
    box.exec();
    // Read from the button that was clicked. In a yes/no box anything but No counts as Yes, and a
    // box with just OK gives kOk.
    int result = yesNo && box.clickedButton() == box.button(QMessageBox::No) ? kNo : (yesNo ? kYes : kOk);
    core_->record(line + " -> " + std::to_string(result));
    return result;
}

// ---------------------------------------------------------------- file selection

bool QtKit::select(Selection kind, std::string_view filter, std::string& name, std::string_view title) {
    // The shared body of the three file selections. The name is both the proposal and the result;
    // on cancel it is left as the caller passed it and false is returned.
    const char* what = kind == Selection::Open ? "open-file" : kind == Selection::Save ? "save-file" : "folder";
    std::string line = std::string(what) + (kind == Selection::Folder ? "" : " filter=" + quotedForLog(filter)) +
                       " name=" + quotedForLog(name) + " title=" + quotedForLog(title);
    auto answer = core_->takeAnswer(AutoAnswer::Kind::File);
    if (!answer && core_->answerByDefault(line + " -> cancel")) return false;

    QFileDialog dlg(parentWidget(), fromCp(title));
    switch (kind) {
    case Selection::Open:
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        break;
    case Selection::Save:
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setOption(QFileDialog::DontConfirmOverwrite);  // the program asks itself
        break;
    case Selection::Folder:
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (kind != Selection::Folder) {
        QString filters = QString::fromUtf8(qtFileFilters(filter));
        if (!filters.isEmpty()) dlg.setNameFilters(filters.split(QStringLiteral(";;")));
    }
    QString proposed = fromCp(name).trimmed();
    if (!proposed.isEmpty()) {
        QFileInfo fi(proposed);
        // A directory is opened as it is. For a file such as "out/run.txt" the dialog opens in
        // "out", if that exists, and proposes "run.txt".
        if (fi.isDir() || proposed.endsWith('/')) {
            dlg.setDirectory(proposed);
        } else {
            if (fi.absoluteDir().exists()) dlg.setDirectory(fi.absolutePath());
            dlg.selectFile(fi.fileName());
        }
    }
    if (answer) {
        // The prepared answer ends the dialog from code, which needs Qt's own dialog and not the
        // one of the platform.
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        // An empty answer text names no file and is taken as a cancel.
        bool cancel = answer->cancel || answer->text.empty();
        QTimer::singleShot(0, &dlg, [&dlg, cancel] {
            // QFileDialog makes done protected, while QDialog has it public, hence the reference
            // to the base. done is used and not accept, which would first check the selected
            // files; the name comes from the answer anyway.
            QDialog& base = dlg;
            if (cancel) {
                base.reject();
            } else {
                base.done(QDialog::Accepted);
            }
        });
    }
    if (dlg.exec() != QDialog::Accepted) {
        core_->record(line + " -> cancel");
        return false;
    }
    std::string chosen;
    if (answer) {
        chosen = answer->text;
    } else {
        QStringList files = dlg.selectedFiles();
        if (files.isEmpty()) {
            core_->record(line + " -> cancel");
            return false;
        }
        chosen = toCp(QDir::toNativeSeparators(files.first()));
    }
    // A folder is returned with a slash at its end, so that a file name can be appended:
    // "/srv/data" becomes "/srv/data/".
    if (kind == Selection::Folder && !chosen.empty() && chosen.back() != '/') chosen += '/';
    name = chosen;
    core_->record(line + " -> " + quotedForLog(chosen));
    return true;
}

bool QtKit::selectOpenFile(std::string_view filter, std::string& name, std::string_view title) {
    return select(Selection::Open, filter, name, title);
}

bool QtKit::selectSaveFile(std::string_view filter, std::string& name, std::string_view title) {
    return select(Selection::Save, filter, name, title);
}

bool QtKit::selectFolder(std::string& folder, std::string_view title) {
    return select(Selection::Folder, {}, folder, title);
}

// ---------------------------------------------------------------- dialogs

std::unique_ptr<Dialog> QtKit::loadDialog(int id) {
    // The kit's own dialogs come from its own resources.
    const Resources* resources = isHardcopyDialog(id) ? &hardcopyResources() : core_->resources;
    // Reached with null only for the program's dialogs; those of the kit load even when no
    // resources were set.
    if (resources == nullptr) {
        core_->raise(kErrNoResource);
        return nullptr;
    }
    int code = kErrNone;
    std::string reason;
    auto model = DialogModel::load(*resources, id, &code, &reason);
    if (!model) {
        // A load that fails without giving a code is reported as a missing resource, so that the
        // caller never gets null without an error.
        core_->raise(code != kErrNone ? code : kErrNoResource);
        return nullptr;
    }
    return std::make_unique<QtDialog>(core_, std::move(model));
}

// ---------------------------------------------------------------- the text viewer

void QtKit::viewTextFile(int childWindow, const std::string& path, const ViewerOptions& options) {
    Child* ch = child(childWindow);
    // One viewer can be open at a time, in whichever window: viewer_ holds the state of a single
    // one.
    if (ch == nullptr || !ch->window || viewer_.loop != nullptr) {
        core_->raise(kErrNoWindow);
        return;
    }
    std::string text;
    // The file is read before an answer is taken, so an unreadable file does not use up an answer
    // meant for a later viewer.
    if (!readBytes(path, text)) {
        core_->raise(kErrFile);
        return;
    }
    std::string line = "view " + quotedForLog(path) + (options.editable ? " edit" : " read");
    auto answer = core_->takeAnswer(AutoAnswer::Kind::Viewer);
    if (!answer && core_->answerByDefault(line + " -> closed")) return;

    QWidget* canvas = ch->window->widget();
    auto* box = new QWidget(canvas);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QPlainTextEdit(box);
    edit->setReadOnly(!options.editable);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edit->setPlainText(fromCp(text));
    // The text as loaded is the unchanged state; closeViewer asks about changes only when this
    // flag is set again.
    edit->document()->setModified(false);
    if (options.editable) {
        auto* row = new QHBoxLayout;
        auto* save = new QPushButton(QStringLiteral("&Save"), box);
        auto* saveAs = new QPushButton(QStringLiteral("Save &As..."), box);
        row->addWidget(save);
        row->addWidget(saveAs);
        row->addStretch(1);
        layout->addLayout(row);
        // The path is read when the button is pressed, not now, so after a successful Save As this
        // button writes to the new file.
        QObject::connect(save, &QPushButton::clicked, save, [this] { saveViewer(viewer_.path); });
        QObject::connect(saveAs, &QPushButton::clicked, saveAs, [this] {
            std::string name = viewer_.path;
            // The viewer moves to the new name only if one was chosen and the file was written.
            // Otherwise Save keeps writing to the old one.
            if (select(Selection::Save, viewer_.saveFilter, name, "Save As") && saveViewer(name)) viewer_.path = name;
        });
        auto* shortcut = new QAction(edit);
        shortcut->setShortcut(QKeySequence::Save);
        // The shortcut works only while the text has the focus, so it does not take the key from
        // the rest of the main window.
        shortcut->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QAction::triggered, edit, [this] { saveViewer(viewer_.path); });
        edit->addAction(shortcut);
    }
    layout->addWidget(edit);
    canvas->layout()->addWidget(box);
    fitViewer(*ch, edit, text);
    if (mdi_) mdi_->setActiveSubWindow(ch->window);
    edit->setFocus();

    QEventLoop loop;
    // A loop that is not null is the sign of an open viewer for the whole kit: triggered drops
    // commands, childCloseRequested asks the viewer, and a second viewer is refused. It points to
    // a local variable, so viewer_ is reset before this method returns.
    viewer_ = Viewer{childWindow, &loop, edit, path, options.saveFilter, options.editable, false};
    // An answer with button 0 leaves the viewer open. Button 1 closes it with a save, any other
    // without one.
    if (answer && answer->button != 0) {
        QTimer::singleShot(0, edit, [this, edit, a = *answer] {
            if (viewer_.editable && !a.text.empty()) {
                edit->setPlainText(fromCp(a.text));
                // Marked by hand, because closeViewer saves only a text whose document counts as
                // modified.
                edit->document()->setModified(true);
            }
            closeViewer(a.button == 1 ? 1 : 2);
        });
    }
    loop.exec();
    // Has to be read before the next line clears the viewer's state.
    bool saved = viewer_.saved;
    viewer_ = Viewer{};
    delete box;
    core_->record(line + " -> closed" + (saved ? " saved" : ""));
}

// The viewer's window opens wide enough for the longest line of the file in
// the fixed-pitch font, the main window growing for it up to the screen.
void QtKit::fitViewer(Child& ch, QPlainTextEdit* edit, const std::string& text) {
    int longest = 0;
    int column = 0;
    for (char c : text) {
        if (c == '\n' || c == '\f') {
            column = 0;
        } else if (c == '\t') {
            // A tab goes to the next multiple of 8: from column 3 to 8, and from column 8 to 16.
            // So "ab\tc" is 9 columns wide.
            column = (column / 8 + 1) * 8;
        } else if (c != '\r') {
            ++column;
        }
        longest = std::max(longest, column);
    }
    if (!mdi_ || !main_ || !ch.window) return;
    QFontMetrics fm(edit->font());
    QWidget* canvas = ch.window->widget();
    // What the child window needs beside its canvas, that is, the two side borders. Without a
    // canvas it is 0.
    int frame = ch.window->width() - (canvas != nullptr ? canvas->width() : ch.window->width());
    int needed = fm.horizontalAdvance(QString(longest, QLatin1Char('0'))) + 2 * edit->frameWidth() +
                 static_cast<int>(2 * edit->document()->documentMargin()) +
                 edit->verticalScrollBar()->sizeHint().width() + frame + 4;
    int room = mdi_->viewport()->width();
    if (needed > room) {
        // The main window must grow by what the workspace lacks. If 1200 are needed, with a
        // workspace of 1000 and a main window of 1040, that makes 1240. A screen of 1200 limits it
        // to 1200, and the workspace then counts as 1160.
        int widest = main_->width() + needed - room;
        QRect avail = main_->screen() != nullptr ? main_->screen()->availableGeometry() : QRect();
        if (avail.isValid()) widest = std::min(widest, avail.width());
        if (widest > main_->width()) {
            // The workspace grows with the main window; no events are served
            // here, so that nothing meant for the viewer comes before it.
            room += widest - main_->width();
            main_->resize(widest, main_->height());
            // QRect::right is the last column inside the rectangle, so 1 is added to get the edge.
            // A window that would pass it moves left, but not beyond the left edge of the screen.
            if (avail.isValid() && main_->x() + widest > avail.right() + 1) {
                main_->move(std::max(avail.left(), avail.right() + 1 - widest), main_->y());
            }
        }
    }
    int width = std::min(needed, room);
    // The child window only grows here; one that is already wide enough keeps its size. If it
    // would then stick out on the right, it moves left, at most to 0.
    if (width > ch.window->width()) {
        ch.window->resize(width, ch.window->height());
        if (ch.window->x() + width > room) ch.window->move(std::max(0, room - width), ch.window->y());
    }
}

// The button says what becomes of changed text: 0 asks the user, 1 saves, anything else drops the
// changes. False means that no viewer was open or that saving failed; after a failed save the
// viewer stays open with its text.
bool QtKit::closeViewer(int button) {
    if (viewer_.loop == nullptr) return false;
    if (viewer_.editable && viewer_.edit->document()->isModified()) {
        if (button == 0) {
            std::string file = toCp(QFileInfo(fromCp(viewer_.path)).fileName());
            // The user's answer takes the place of the button, so a Yes goes on to the test for 1
            // below and a No drops the changes.
            button = messageBox(Buttons::YesNo, Icon::Question, kYes,
                                "The text of " + file + " was changed.\rSave the changes?", "Text viewer");
        }
        if (button == 1 && !saveViewer(viewer_.path)) return false;
    }
    // This only asks the loop to end. The widgets are removed in viewTextFile after its exec
    // returns.
    viewer_.loop->exit(0);
    return true;
}

bool QtKit::saveViewer(const std::string& path) {
    if (viewer_.edit == nullptr) return false;
    // The text takes the file's place only once it was written whole; a
    // failed write leaves the old file as it was.
    platform::ReplacingFile out;
    bool ok = out.open(path);
    if (ok) {
        out.write(toCp(viewer_.edit->toPlainText()));
        ok = out.commit();
    }
    if (!ok) {
        core_->raise(kErrFile);
        // The message always names a reason, a general one if the file object has none to give.
        const std::string why = out.why().empty() ? std::string("Input/output error") : out.why();
        messageBox(Buttons::Ok, Icon::Exclamation, kOk,
                   "The file " + path + "\rcould not be written: " + why + ".\r" +
                       (out.replacesExisting() ? "The old file was kept." : "No file was made."),
                   "Output File Error");
        return false;
    }
    // Stays set even if the text is changed again and those changes are dropped later: it tells
    // that at least one save succeeded.
    viewer_.saved = true;
    viewer_.edit->document()->setModified(false);
    return true;
}

// ---------------------------------------------------------------- printing

bool QtKit::textPrintDialog() {
    // The printer is made at the first use and then kept, so paper and orientation chosen here
    // hold for printTextFile and are proposed the next time. Whether any printer exists is looked
    // up just this once.
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        pdfOnly_ = QPrinterInfo::availablePrinters().isEmpty();
        if (pdfOnly_) printer_->setOutputFormat(QPrinter::PdfFormat);
    }
    std::string line = "print-dialog";
    auto answer = core_->takeAnswer(AutoAnswer::Kind::PrintDialog);
    if (!answer && core_->answerByDefault(line + " -> cancel")) return false;
    // Without a printer the options are those of the page; the kit names the file.
    std::unique_ptr<QDialog> dlg;
    QComboBox* paper = nullptr;
    QRadioButton* landscape = nullptr;
    if (pdfOnly_) {
        dlg = std::make_unique<QDialog>(parentWidget());
        dlg->setWindowTitle(QStringLiteral("Print Options"));
        auto* layout = new QVBoxLayout(dlg.get());
        auto* note = new QLabel(QStringLiteral("No printer is installed: the text is printed to a PDF file\n"
                                               "beside the printed file, named in the status bar."),
                                dlg.get());
        layout->addWidget(note);
        auto* form = new QFormLayout;
        paper = new QComboBox(dlg.get());
        const std::pair<const char*, QPageSize::PageSizeId> sizes[] = {
            {"A4", QPageSize::A4}, {"A3", QPageSize::A3}, {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal}};
        for (const auto& [label, sizeId] : sizes) {
            paper->addItem(QString::fromLatin1(label), static_cast<int>(sizeId));
            // Proposes the paper the printer is set to. If that is none of the four, the first
            // entry, A4, stays selected.
            if (printer_->pageLayout().pageSize().id() == sizeId) paper->setCurrentIndex(paper->count() - 1);
        }
        form->addRow(QStringLiteral("&Paper:"), paper);
        auto* portrait = new QRadioButton(QStringLiteral("P&ortrait"), dlg.get());
        landscape = new QRadioButton(QStringLiteral("&Landscape"), dlg.get());
        (printer_->pageLayout().orientation() == QPageLayout::Landscape ? landscape : portrait)->setChecked(true);
        auto* orientation = new QHBoxLayout;
        orientation->addWidget(portrait);
        orientation->addWidget(landscape);
        form->addRow(QStringLiteral("Orientation:"), orientation);
        layout->addLayout(form);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlg.get());
        QObject::connect(buttons, &QDialogButtonBox::accepted, dlg.get(), &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, dlg.get(), &QDialog::reject);
        layout->addWidget(buttons);
    } else {
        dlg = std::make_unique<QPrintDialog>(printer_.get(), parentWidget());
    }
    if (answer) {
        QDialog* d = dlg.get();
        bool cancel = answer->cancel;
        QTimer::singleShot(0, d, [d, cancel] {
            if (cancel) {
                d->reject();
            } else {
                d->done(QDialog::Accepted);
            }
        });
    }
    bool ok = dlg->exec() == QDialog::Accepted;
    // A QPrintDialog writes the user's choices into the printer itself; the choices of the small
    // PDF dialog have to be carried over here. After a cancel the printer keeps its settings.
    if (ok && pdfOnly_) {
        printer_->setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(paper->currentData().toInt())));
        printer_->setPageOrientation(landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    core_->record(line + " -> " + (ok ? "ok" : "cancel"));
    return ok;
}

bool QtKit::printTextFile(const std::string& path, int lineWidth) {
    std::string text;
    if (!readBytes(path, text)) {
        core_->raise(kErrFile);
        return false;
    }
    // Printing works without the dialog having been shown; the printer then has its default page.
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        pdfOnly_ = QPrinterInfo::availablePrinters().isEmpty();
        if (pdfOnly_) printer_->setOutputFormat(QPrinter::PdfFormat);
    }
    // A width of 0 or less means 80 characters.
    int width = lineWidth > 0 ? lineWidth : 80;
    bool toFile = printer_->outputFormat() == QPrinter::PdfFormat;
    bool autoNamed = false;
    QString target;
    if (toFile) {
        // The user may have named a PDF file in the print dialog, and that name is used. Without a
        // printer, or without a name, the file is named after the printed one.
        if (pdfOnly_ || printer_->outputFileName().isEmpty()) {
            target = pdfNameFor(path);
            printer_->setOutputFileName(target);
            autoNamed = true;
        } else {
            target = printer_->outputFileName();
        }
    }
    printer_->setDocName(QFileInfo(fromCp(path)).fileName());
    std::string line = "print " + quotedForLog(path) + " width=" + std::to_string(width);

    QPainter painter;
    if (!painter.begin(printer_.get())) {
        // A name the kit chose is taken back here and after a finished print, so that it does not
        // pass for a choice of the user at the next print.
        if (autoNamed) printer_->setOutputFileName(QString());
        core_->raise(kErrFile);
        core_->record(line + " -> failed");
        return false;
    }
    QRectF page = printer_->pageRect(QPrinter::DevicePixel);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(10);
    // Measured for the printer's resolution, so the advance is in the same device pixels as the
    // page width.
    double advance = QFontMetricsF(font, printer_.get()).horizontalAdvance(QLatin1Char('M'));
    // The line width fills the page width, within 4 to 12 points.
    double size = advance > 0 ? 10.0 * page.width() / (width * advance) : 10.0;
    // With 80 characters, a page 8000 pixels wide and an advance of 125 at 10 points, the size is
    // 10 * 8000 / (80 * 125) = 8 points. With 40 characters it would be 16 and is cut to 12.
    font.setPointSizeF(std::clamp(size, 4.0, 12.0));
    painter.setFont(font);
    QFontMetricsF fm(font, printer_.get());
    // Text is drawn from its baseline, so the first line lies one ascent below the top edge.
    double y = fm.ascent();
    // Lets the first line of a page be drawn without a look at the height; a page too low for even
    // one line would otherwise start new pages before anything was printed.
    bool pageEmpty = true;
    auto newPage = [&] {
        printer_->newPage();
        y = fm.ascent();
        pageEmpty = true;
    };
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string textLine = text.substr(start, end - start);
        start = end + 1;
        // What follows the last LF is no line of its own: "a\nb\n" prints two lines, not three. A
        // last line without an LF is still printed.
        if (end == text.size() && textLine.empty()) break;
        // A file with CR LF line ends: the CR is no character of the line.
        if (!textLine.empty() && textLine.back() == '\r') textLine.pop_back();
        // Long lines wrap at the line width.
        auto draw = [&](const std::string& shown) {
            std::size_t at = 0;
            // The body runs at least once, so an empty line also takes up its space. A line of 200
            // characters at width 80 gives pieces of 80, 80 and 40.
            do {
                std::string piece = shown.substr(at, static_cast<std::size_t>(width));
                at += static_cast<std::size_t>(width);
                // The descent is added because letters reach below the baseline; the whole line
                // must fit on the page.
                if (!pageEmpty && y + fm.descent() > page.height()) newPage();
                painter.drawText(QPointF(0, y), fromCp(piece));
                y += fm.lineSpacing();
                pageEmpty = false;
            } while (at < shown.size());
        };
        // A form feed starts a new page, wherever it stands in the line.
        bool fed = false;
        for (std::size_t ff = textLine.find('\f'); ff != std::string::npos; ff = textLine.find('\f')) {
            if (ff > 0) draw(textLine.substr(0, ff));
            // The feed is obeyed even on an empty page, so two feeds in a row leave a blank page.
            newPage();
            textLine.erase(0, ff + 1);
            fed = true;
        }
        // A line made of nothing but a form feed adds no empty line to the new page, while
        // "ab\fcd" prints "ab", turns the page and prints "cd". A line that was empty from the
        // start is still drawn.
        if (!fed || !textLine.empty()) draw(textLine);
    }
    // The document must be finished before the output name is changed below.
    painter.end();
    if (autoNamed) printer_->setOutputFileName(QString());
    std::string where = toFile ? toCp(target) : toCp(printer_->printerName());
    if (toFile) setLastStatus("Printed to " + where);
    core_->record(line + " -> " + quotedForLog(where));
    return true;
}

// ---------------------------------------------------------------- test hooks

bool QtKit::savePng(const std::string& path) {
    if (!main_) return false;
    QCoreApplication::processEvents();
    return main_->grab().save(fromCp(path), "PNG");
}

namespace {

// Reads the real widgets recursively, with the ids that addMenuItems stored as action data. A
// separator keeps the default values in its other fields.
std::vector<MenuNode> nodesOf(const QList<QAction*>& actions) {
    std::vector<MenuNode> out;
    for (QAction* a : actions) {
        MenuNode n;
        if (a->isSeparator()) {
            n.kind = MenuItem::Kind::Separator;
        } else {
            n.kind = a->menu() != nullptr ? MenuItem::Kind::Popup : MenuItem::Kind::Item;
            n.id = a->data().toInt();
            n.text = toCp(a->text());
            n.enabled = a->isEnabled();
            n.checked = a->isChecked();
            if (a->menu() != nullptr) n.children = nodesOf(a->menu()->actions());
        }
        out.push_back(std::move(n));
    }
    return out;
}

// The path of the item of that id: the popup ids above it (0 for none).
bool findItem(const std::vector<MenuItem>& items, int id, std::vector<int>& popups) {
    for (const auto& item : items) {
        if (item.kind == MenuItem::Kind::Item && item.id == id) return true;
        if (item.kind == MenuItem::Kind::Popup) {
            // The list works as a stack: an id is added before going down and removed if the item
            // is not below. On success it holds the path from the bar, such as 10, 0 for an item
            // in an unnumbered popup inside popup 10.
            popups.push_back(item.id);
            if (findItem(item.children, id, popups)) return true;
            popups.pop_back();
        }
    }
    return false;
}

}  // namespace

std::vector<MenuNode> QtKit::menuTree() const {
    if (!main_) return {};
    return nodesOf(main_->menuBar()->actions());
}

std::vector<ToolbarButton> QtKit::toolbarButtons() const {
    std::vector<ToolbarButton> out;
    // Lists the visible strip only. Separators appear as buttons with id 0, so the order and the
    // gaps can be seen.
    for (const auto& s : strips_) {
        if (s.id != stripShown_) continue;
        for (const auto& [id, a] : s.buttons) {
            ToolbarButton b;
            b.id = id;
            if (id != 0 && a) {
                b.enabled = a->isEnabled();
                b.tooltip = toCp(a->toolTip());
            }
            out.push_back(std::move(b));
        }
    }
    return out;
}

bool QtKit::userCommand(int id) {
    if (!main_) return false;
    std::vector<int> popups;
    if (findItem(menu_.bar, id, popups)) {
        bool reachable = menuEnabled(id);
        // An item in a greyed popup cannot be reached by a user, even if it is enabled itself. A
        // popup with id 0 has no state and does not block.
        for (int p : popups) reachable = reachable && (p == 0 || menuEnabled(p));
        auto it = menuActions_.find(id);
        if (reachable && it != menuActions_.end()) {
            for (auto& a : it->second) {
                if (a && a->menu() == nullptr && a->isEnabled()) {
                    // Runs the same path as a click: triggered posts the Command event before this
                    // returns.
                    a->trigger();
                    return true;
                }
            }
        }
    }
    // An id that is not in the menu or cannot be reached there may still have a button on the
    // visible strip.
    return userToolbarButton(id);
}

bool QtKit::userToolbarButton(int id) {
    if (!main_) return false;
    for (auto& s : strips_) {
        if (s.id != stripShown_) continue;
        for (auto& [bid, a] : s.buttons) {
            if (bid == id && a && a->isEnabled()) {
                a->trigger();
                return true;
            }
        }
    }
    return false;
}

bool QtKit::userCloseWindow(int window) {
    if (!main_) return false;
    if (window == 0) {
        // Goes through closeEvent like a click on the close box. True means that the request was
        // made, not that the window is closed.
        main_->close();
        return true;
    }
    Child* c = child(window);
    if (c == nullptr || !c->window) return false;
    c->window->close();
    return true;
}

}  // namespace kit::qtk
