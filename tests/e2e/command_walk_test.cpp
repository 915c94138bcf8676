// Every command of the menus and the toolbar, carried out on the headless kit
// with no network open and with the example network BAR open and run: each
// reaches its handler, and each returns to the main loop whatever the user
// answers. The user here says No to every question, cancels every file
// dialog and every dialog, closes every viewer and declines the print dialog.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "example_run.h"
#include "testing/in_folder.h"
#include "resources/ids/main_window.h"
#include "resources/ids/network_dialogs.h"
#include "resources/resources.h"
#include "shell/commands.h"

namespace {

namespace fs = std::filesystem;
using kit::Step;
using qavo::Handler;

// The families whose handlers other parts of the program are still
// building: none; every command of the table must reach its handler.
// (Within handlers that exist, the network editor and the channel,
// irrigation and reservoir editors are still to come.)
const std::set<Handler> kToCome = {};

class Canceller;

// A dialog that the user cancels when it is shown modally.
class CancelledDialog : public kit::Dialog {
public:
    CancelledDialog(std::unique_ptr<kit::Dialog> inner, Canceller& kit) : d_(std::move(inner)), kit_(kit) {}
    ~CancelledDialog() override;

    int id() const override { return d_->id(); }
    int showModal() override;
    void show(kit::DialogMode mode) override;
    void hide() override;
    void setCaption(std::string_view c) override { d_->setCaption(c); }
    void setText(kit::Ctl c, std::string_view t) override { d_->setText(c, t); }
    std::string getText(kit::Ctl c) const override { return d_->getText(c); }
    void setInt(kit::Ctl c, int v) override { d_->setInt(c, v); }
    int getInt(kit::Ctl c) const override { return d_->getInt(c); }
    void setReal(kit::Ctl c, float v, int w, int dec) override { d_->setReal(c, v, w, dec); }
    float getReal(kit::Ctl c) const override { return d_->getReal(c); }
    void setCheck(kit::Ctl c, bool on) override { d_->setCheck(c, on); }
    bool getCheck(kit::Ctl c) const override { return d_->getCheck(c); }
    void setRadioGroup(kit::Ctl f, const std::vector<int>& m) override { d_->setRadioGroup(f, m); }
    void setRadio(kit::Ctl f, int id) override { d_->setRadio(f, id); }
    int getRadio(kit::Ctl f) const override { return d_->getRadio(f); }
    void setOptions(kit::Ctl c, const std::vector<std::string>& o) override { d_->setOptions(c, o); }
    std::vector<std::string> getOptions(kit::Ctl c) const override { return d_->getOptions(c); }
    void setSelection(kit::Ctl c, int i) override { d_->setSelection(c, i); }
    int getSelection(kit::Ctl c) const override { return d_->getSelection(c); }
    void setGridRows(kit::Ctl c, int r) override { d_->setGridRows(c, r); }
    int getGridRows(kit::Ctl c) const override { return d_->getGridRows(c); }
    void setCell(kit::Ctl c, int col, int row, std::string_view t) override { d_->setCell(c, col, row, t); }
    void setCellInt(kit::Ctl c, int col, int row, int v) override { d_->setCellInt(c, col, row, v); }
    void setCellReal(kit::Ctl c, int col, int row, float v, int w, int dec) override {
        d_->setCellReal(c, col, row, v, w, dec);
    }
    std::string getCell(kit::Ctl c, int col, int row) const override { return d_->getCell(c, col, row); }
    int getCellInt(kit::Ctl c, int col, int row) const override { return d_->getCellInt(c, col, row); }
    float getCellReal(kit::Ctl c, int col, int row) const override { return d_->getCellReal(c, col, row); }
    void setColumnState(kit::Ctl c, int col, kit::FieldState s) override { d_->setColumnState(c, col, s); }
    void setCurrentCell(kit::Ctl c, int col, int row) override { d_->setCurrentCell(c, col, row); }
    kit::Cell getCurrentCell(kit::Ctl c) const override { return d_->getCurrentCell(c); }
    void setState(kit::Ctl c, kit::FieldState s) override { d_->setState(c, s); }
    kit::FieldState getState(kit::Ctl c) const override { return d_->getState(c); }
    void setFocus(kit::Ctl c) override { d_->setFocus(c); }
    void setPageState(kit::Ctl t, int p, kit::FieldState s) override { d_->setPageState(t, p, s); }
    void selectPage(kit::Ctl t, int p) override { d_->selectPage(t, p); }
    void setProgressRange(kit::Ctl c, int lo, int hi) override { d_->setProgressRange(c, lo, hi); }
    void setProgress(kit::Ctl c, int v) override { d_->setProgress(c, v); }

private:
    std::unique_ptr<kit::Dialog> d_;
    Canceller& kit_;
};

// The headless kit with a user who declines everything, once `cancelling`
// is set (before, the script answers as usual).
class Canceller : public kit::HeadlessKit {
public:
    bool cancelling = false;
    int acts = 0;                 // answers given since the last reset
    std::vector<int> shown;       // the dialogs shown without being modal, innermost last

    void act() {
        if (++acts > 400) throw std::runtime_error("the command does not end: " + std::to_string(acts) + " answers");
    }
    int messageBox(kit::Buttons b, kit::Icon i, int def, std::string_view text, std::string_view title) override {
        if (cancelling) {
            act();
            push(Step::answer(b == kit::Buttons::YesNo ? kit::kNo : kit::kOk));
        }
        return HeadlessKit::messageBox(b, i, def, text, title);
    }
    bool selectOpenFile(std::string_view f, std::string& n, std::string_view t) override {
        if (cancelling) {
            act();
            push(Step::cancelFile());
        }
        return HeadlessKit::selectOpenFile(f, n, t);
    }
    bool selectSaveFile(std::string_view f, std::string& n, std::string_view t) override {
        if (cancelling) {
            act();
            push(Step::cancelFile());
        }
        return HeadlessKit::selectSaveFile(f, n, t);
    }
    bool selectFolder(std::string& folder, std::string_view t) override {
        if (cancelling) {
            act();
            push(Step::cancelFile());
        }
        return HeadlessKit::selectFolder(folder, t);
    }
    std::unique_ptr<kit::Dialog> loadDialog(int id) override {
        auto d = HeadlessKit::loadDialog(id);
        if (!d || !cancelling) return d;
        return std::make_unique<CancelledDialog>(std::move(d), *this);
    }
    kit::Event waitEvent() override {
        if (cancelling) {
            act();
            if (shown.empty()) throw std::runtime_error("the command waits for an event with no dialog shown");
            push(Step::push(shown.back(), 2));
        }
        return HeadlessKit::waitEvent();
    }
    void viewTextFile(int w, const std::string& p, const kit::ViewerOptions& o) override {
        if (cancelling) {
            act();
            push(Step::closeViewer());
        }
        HeadlessKit::viewTextFile(w, p, o);
    }
    bool textPrintDialog() override {
        if (cancelling) {
            act();
            push(Step::printDialog(false));
        }
        return HeadlessKit::textPrintDialog();
    }
};

CancelledDialog::~CancelledDialog() {
    auto& s = kit_.shown;
    s.erase(std::remove(s.begin(), s.end(), d_->id()), s.end());
}
int CancelledDialog::showModal() {
    kit_.act();
    kit_.push(Step::modal(d_->id(), 2));
    return d_->showModal();
}
void CancelledDialog::show(kit::DialogMode mode) {
    if (mode != kit::DialogMode::Modal) kit_.shown.push_back(d_->id());
    d_->show(mode);
}
void CancelledDialog::hide() {
    auto& s = kit_.shown;
    s.erase(std::remove(s.begin(), s.end(), d_->id()), s.end());
    d_->hide();
}

// BAR in a temporary folder, as the end-to-end tests install it.
struct Walk {
    Walk() : run("baron", "BAR") {}
    e2e::ExampleRun run;  // the folders and the installation of BAR
    // Commands of no network write where the program stands (the network
    // file of a blank name): in the run's folder, not the caller's.
    qavo::test::InFolder here{run.dir()};
    Canceller kit;
    qavo::Application app{kit};

    void openBar() {
        run.install();
        kit.push({Step::file((run.dataDir() / "BAR.NET").string()),
                  Step::push(qavo::dlg::kNetworkHeader, qavo::dlg::network_header::kOk)});
        int quit = 0;
        app.MN_DoCommand(qavo::cmd::kOpenNetwork, quit);
        kit.push(std::vector<Step>(e2e::ExampleRun::kRoutes, Step::ok()));
        app.MN_DoCommand(qavo::cmd::kConnectivityCheck, quit);
        kit.push(std::vector<Step>(e2e::ExampleRun::kModules, Step::ok()));
        app.MN_DoCommand(qavo::cmd::kModuleCheck, quit);
        kit.push(Step::ok());
        app.MN_DoCommand(qavo::cmd::kRunSimulation, quit);
        ASSERT_TRUE(kit.scriptDone()) << kit.transcriptText();
        ASSERT_EQ(app.services().sg.flags().results, 1);
    }

    int carried = 0;  // commands carried out by the walk

    // Carries out every command the user can reach now, but those given
    // last; answers what reached no handler.
    std::vector<int> walk(const std::set<int>& last) {
        std::vector<int> unhandled;
        std::vector<int> order;
        for (const qavo::Command& c : qavo::commandTable()) {
            if (c.id != qavo::cmd::kExit && last.count(c.id) == 0) order.push_back(c.id);
        }
        order.insert(order.end(), last.begin(), last.end());
        kit.cancelling = true;
        for (int id : order) {
            const qavo::Command* c = qavo::findCommand(id);
            if (!kit.menuEnabled(id)) continue;  // greyed: the user cannot choose it
            kit.acts = 0;
            int quit = 0;
            EXPECT_NO_THROW(app.MN_DoCommand(id, quit)) << id << "\n" << kit.transcriptText();
            EXPECT_EQ(quit, 0) << id;
            EXPECT_TRUE(kit.scriptDone()) << id;
            EXPECT_TRUE(kit.shown.empty()) << id << ": a dialog stayed open";
            if (!app.commands().connected(c->handler)) unhandled.push_back(id);
            ++carried;
        }
        kit.cancelling = false;
        return unhandled;
    }
};

void expectToCome(const std::vector<int>& unhandled) {
    for (int id : unhandled) {
        const qavo::Command* c = qavo::findCommand(id);
        EXPECT_EQ(kToCome.count(c->handler), 1U) << "command " << id << " reaches no handler";
    }
}

TEST(CommandWalk, EveryCommandWithNoNetworkOpen) {
    Walk w;
    ASSERT_TRUE(w.app.startUp({}));
    const std::vector<int> unhandled = w.walk({qavo::cmd::kNewNetwork, qavo::cmd::kOpenNetwork});
    expectToCome(unhandled);
    // All but those of a network (greyed) were carried out.
    EXPECT_GE(w.carried, 35);
    // Exit last: the program ends.
    int quit = 0;
    w.app.MN_DoCommand(qavo::cmd::kExit, quit);
    EXPECT_EQ(quit, 1);
}

TEST(CommandWalk, EveryCommandWithBarOpenAndRun) {
    Walk w;
    ASSERT_TRUE(w.app.startUp({}));
    w.openBar();
    // The commands that replace or end the network go last.
    const std::vector<int> unhandled = w.walk({qavo::cmd::kRunSimulation, qavo::cmd::kCloseNetwork});
    expectToCome(unhandled);
    EXPECT_GE(w.carried, 75);
    // Every menu item and toolbar button has its command, but the two
    // toolbar buttons that the command table leaves without one.
    std::set<int> ids;
    for (const qavo::Command& c : qavo::commandTable()) ids.insert(c.id);
    for (const kit::ToolbarStrip& s : qavo::qavoResources().toolbars) {
        for (int id : s.buttons) {
            if (id == 0 || id == qavo::popup::kSave || id == qavo::cmd::kImportRoute || id == qavo::cmd::kImportStation) {
                continue;
            }
            EXPECT_EQ(ids.count(id), 1U) << "toolbar button " << id;
        }
    }
    int quit = 0;
    // The network was closed last: Exit asks nothing more.
    w.app.MN_DoCommand(qavo::cmd::kExit, quit);
    EXPECT_EQ(quit, 1);
    EXPECT_TRUE(w.kit.scriptDone());
}

}  // namespace
