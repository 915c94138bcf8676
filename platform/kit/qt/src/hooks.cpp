// The factory and the test hooks of kit/qt.h.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "kit/qt.h"
#include "plot_renderer.h"
#include "qt_dialog.h"
#include "qt_kit.h"
#include "text.h"

namespace kit {

namespace {

// The offscreen platform tells of every window feature it lacks; those
// notes say nothing about the program. The others are written as usual.
void offscreenMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // The match is on the start of the message, so the same words further inside a message do not
    // silence it.
    if (message.startsWith(QLatin1String("This plugin does not support")) ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    // A fatal message is written before the process aborts.
    if (type == QtFatalMsg) std::abort();
}

}  // namespace

std::unique_ptr<Kit> makeQtKit(int& argc, char** argv) {
    // The handler has to be in place before the QApplication is built, since loading the platform
    // plugin can already produce messages. At this point only the environment variable can be
    // asked.
    if (qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen"))) {
        qInstallMessageHandler(offscreenMessages);
    }
    auto core = std::make_shared<qtk::Core>();
    // An application object that already exists is used and not owned. A new one keeps a reference
    // to argc and uses argv, so both must outlive the core.
    if (QApplication::instance() == nullptr) core->app = std::make_unique<QApplication>(argc, argv);
    // Qt would otherwise end its event loop when the last visible window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    // Asks for the platform really loaded, so the flag is also right when it was chosen on the
    // command line and not by the variable.
    core->offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    return std::make_unique<qtk::QtKit>(std::move(core));
}

namespace {

// The pointer form of dynamic_cast gives null for a Kit of another backend. The hooks below turn
// that null into false, 0, an empty result or no action, so they can be called with any Kit; the
// dialog casts work the same way.
qtk::QtKit* qtKit(Kit& kit) { return dynamic_cast<qtk::QtKit*>(&kit); }
const qtk::QtKit* qtKit(const Kit& kit) { return dynamic_cast<const qtk::QtKit*>(&kit); }
qtk::QtDialog* qtDialog(Dialog& d) { return dynamic_cast<qtk::QtDialog*>(&d); }
const qtk::QtDialog* qtDialog(const Dialog& d) { return dynamic_cast<const qtk::QtDialog*>(&d); }

}  // namespace

// This maker and those after it set only the fields their kind needs and leave the others at their
// defaults.
AutoAnswer AutoAnswer::box(int button) {
    AutoAnswer a;
    a.kind = Kind::Box;
    a.button = button;
    return a;
}

// A dialog number of 0 fits whichever modal dialog asks next; any other number makes the answer
// wait for that dialog.
AutoAnswer AutoAnswer::modal(int dialog, int button, std::vector<Typing> typing) {
    AutoAnswer a;
    a.kind = Kind::Modal;
    a.dialog = dialog;
    a.button = button;
    a.typing = std::move(typing);
    return a;
}

AutoAnswer AutoAnswer::file(std::string name) {
    AutoAnswer a;
    a.kind = Kind::File;
    a.text = std::move(name);
    return a;
}

// Has the same kind as file(), so it takes its turn in the same queue position; only the cancel
// flag tells the two apart.
AutoAnswer AutoAnswer::cancelFile() {
    AutoAnswer a;
    a.kind = Kind::File;
    a.cancel = true;
    return a;
}

// The flag is stored inverted: confirm = false becomes cancel = true, which makes print() reject
// the dialog.
AutoAnswer AutoAnswer::printDialog(bool confirm) {
    AutoAnswer a;
    a.kind = Kind::PrintDialog;
    a.cancel = !confirm;
    return a;
}

AutoAnswer AutoAnswer::viewer(int button, std::string newText) {
    AutoAnswer a;
    a.kind = Kind::Viewer;
    a.button = button;
    a.text = std::move(newText);
    return a;
}

bool saveMainWindowPng(Kit& kit, const std::string& path) {
    auto* k = qtKit(kit);
    return k != nullptr && k->savePng(path);
}

bool saveChildWindowPng(Kit& kit, int handle, const std::string& path) {
    auto* k = qtKit(kit);
    return k != nullptr && k->saveChildPng(handle, path);
}

bool savePlotPng(const Plot& plot, int width, int height, bool paper, const std::string& path) {
    // Refused here because renderPlotImage would raise a size of 0 by 100 to 1 by 100 and a
    // useless strip would be saved.
    if (width <= 0 || height <= 0) return false;
    qtk::RenderOptions options;
    options.paper = paper;
    return qtk::renderPlotImage(plot, QSize(width, height), options).save(qtk::fromCp(path), "PNG");
}

// An empty vector here, like the 0 or empty string of the queries that follow, is also what a Kit
// of another backend gives.
std::vector<MenuNode> menuTree(const Kit& kit) {
    const auto* k = qtKit(kit);
    return k != nullptr ? k->menuTree() : std::vector<MenuNode>{};
}

std::vector<ToolbarButton> toolbarButtons(const Kit& kit) {
    const auto* k = qtKit(kit);
    return k != nullptr ? k->toolbarButtons() : std::vector<ToolbarButton>{};
}

int toolbarShown(const Kit& kit) {
    const auto* k = qtKit(kit);
    return k != nullptr ? k->toolbarShown() : 0;
}

int statusParts(const Kit& kit) {
    const auto* k = qtKit(kit);
    return k != nullptr ? k->statusParts() : 0;
}

std::string statusText(const Kit& kit, int part) {
    const auto* k = qtKit(kit);
    return k != nullptr ? k->statusText(part) : std::string();
}

std::vector<std::string> childWindowTitles(const Kit& kit) {
    const auto* k = qtKit(kit);
    return k != nullptr ? k->childTitles() : std::vector<std::string>{};
}

bool userCommand(Kit& kit, int id) {
    auto* k = qtKit(kit);
    return k != nullptr && k->userCommand(id);
}

bool userToolbarButton(Kit& kit, int id) {
    auto* k = qtKit(kit);
    return k != nullptr && k->userToolbarButton(id);
}

bool userCloseWindow(Kit& kit, int window) {
    auto* k = qtKit(kit);
    return k != nullptr && k->userCloseWindow(window);
}

void setOffscreenIdleLimit(Kit& kit, int milliseconds) {
    if (auto* k = qtKit(kit)) k->core().idleLimitMs = milliseconds;
}

// Answers must be pushed in the order the program will ask. If a box answer is pushed before a
// file answer and the program asks for a file first, the box answer stays in front and neither is
// used.
void pushAutoAnswer(Kit& kit, AutoAnswer answer) {
    if (auto* k = qtKit(kit)) k->core().answers.push_back(std::move(answer));
}

// A count above 0 at the end of a run means that some answer never met its window.
std::size_t autoAnswersLeft(const Kit& kit) {
    const auto* k = qtKit(kit);
    return k != nullptr ? k->core().answers.size() : 0;
}

// Returns a copy, so lines recorded later do not appear in it.
std::vector<std::string> shownLog(const Kit& kit) {
    const auto* k = qtKit(kit);
    return k != nullptr ? k->core().log : std::vector<std::string>{};
}

bool userType(Dialog& dialog, Ctl c, std::string_view text) {
    auto* d = qtDialog(dialog);
    return d != nullptr && d->userType(c, text);
}

bool userTypeCell(Dialog& dialog, Ctl c, int column, int row, std::string_view text) {
    auto* d = qtDialog(dialog);
    return d != nullptr && d->userTypeCell(c, column, row, text);
}

bool userClickCell(Dialog& dialog, Ctl c, int column, int row) {
    auto* d = qtDialog(dialog);
    return d != nullptr && d->userClickCell(c, column, row);
}

bool userPush(Dialog& dialog, Ctl button) {
    auto* d = qtDialog(dialog);
    return d != nullptr && d->userPush(button);
}

std::string shownText(const Dialog& dialog, Ctl c) {
    const auto* d = qtDialog(dialog);
    return d != nullptr ? d->shownText(c) : std::string();
}

std::string shownCell(const Dialog& dialog, Ctl c, int column, int row) {
    const auto* d = qtDialog(dialog);
    return d != nullptr ? d->shownCell(c, column, row) : std::string();
}

// Hidden is also the result for a dialog of another backend, so it does not prove that the field
// exists.
FieldState shownState(const Dialog& dialog, Ctl c) {
    const auto* d = qtDialog(dialog);
    return d != nullptr ? d->shownState(c) : FieldState::Hidden;
}

bool dialogShown(const Dialog& dialog) {
    const auto* d = qtDialog(dialog);
    return d != nullptr && d->shown();
}

// An empty list can also mean that the dialog is not a Qt one.
std::vector<std::string> dialogLayoutDefects(Dialog& dialog, const std::string& pngPrefix) {
    auto* d = qtDialog(dialog);
    return d != nullptr ? d->layoutDefects(pngPrefix) : std::vector<std::string>{};
}

}  // namespace kit
