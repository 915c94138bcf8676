// A loaded dialog with real widgets: the values live in the shared dialog
// model; the widgets show the model and hand the user's changes to it.
#pragma once

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "core.h"
#include "kit/dialog_model.h"

class QDialog;
class QWidget;
class QGridLayout;
class QHBoxLayout;
class QTableWidgetItem;

namespace kit::qtk {

class DialogWindow;

// Made by QtKit::loadDialog, which hands over a model it alone owned. The dialog becomes the
// model's only owner, but it shares the core with the kit, so the core stays alive as long as
// either of them does.
class QtDialog : public ModelDialog {
public:
    QtDialog(std::shared_ptr<Core> core, std::unique_ptr<DialogModel> model);
    ~QtDialog() override;

    int showModal() override;
    void show(DialogMode mode) override;
    void hide() override;

    // The test hooks of kit/qt.h.
    bool userType(Ctl c, std::string_view text);
    bool userTypeCell(Ctl c, int column, int row, std::string_view text);
    bool userClickCell(Ctl c, int column, int row);
    bool userPush(Ctl c);
    std::string shownText(Ctl c) const;
    std::string shownCell(Ctl c, int column, int row) const;
    FieldState shownState(Ctl c) const;
    bool shown() const;
    std::vector<std::string> layoutDefects(const std::string& pngPrefix);

private:
    // Incomplete in this header. Whatever creates, resizes or destroys bound_ has to stand where
    // Bound is defined, which is why the destructor is only declared here.
    struct Bound;

    int indexOf(Ctl c) const;
    // The index is not checked. A negative one would become a huge subscript through the cast, so
    // callers must have a valid index before they come here.
    const ControlModel& control(int index) const { return model_->controls()[static_cast<std::size_t>(index)]; }

    // Building.
    void build();
    void buildContainer(QWidget* container, int page, const std::vector<int>& indices);
    QWidget* makeWidget(int index, QWidget* parent);
    std::vector<int> groupMembers(const std::vector<int>& indices, std::size_t at,
                                  std::vector<bool>& consumed) const;

    // Model -> widgets.
    void onChange(const DialogChange& change);
    void syncAll();
    void syncControl(int index);
    void syncState(int index);
    void syncGrid(int index);
    void syncCell(int index, int column, int row);
    void syncCurrentCell(int index);
    void syncTab(int index);
    void syncRadios(int page);
    void applyFocus();
    void scheduleFit();
    void fitNow();

    // Widgets -> model.
    void textEdited(int index, const QString& text);
    void editingFinished(int index);
    void checkClicked(int index, bool on);
    void radioClicked(int index);
    void selected(int index, int option);
    void cellChanged(int index, QTableWidgetItem* item);
    // The row comes before the column here, as in the cell signals of QTableWidget. syncCell,
    // fieldChanged and the test hooks take the column first, so the two must be swapped when
    // passed on.
    void cellMadeCurrent(int index, int row, int column);
    void cellClicked(int index, int row, int column);
    void tabChanged(int index, int tabIndex);
    void pushed(int index);
    void rejected();
    void endModal(int result);
    void fieldChanged(int index, int column = 0, int row = 0, int how = kCellTyped);
    bool userCanReach(int index) const;
    void checkLayout(std::vector<std::string>& defects, const std::string& where) const;
    void fitCaption();

    std::shared_ptr<Core> core_;
    // Becomes null by itself when Qt destroys the window, so it has to be tested before use
    // wherever the window may already be gone.
    QPointer<DialogWindow> win_;
    std::vector<Bound> bound_;  // by control index
    std::vector<bool> dirty_;   // edit fields typed into since their last report
    class QEventLoop* loop_ = nullptr;
    int result_ = 0;
    bool fitScheduled_ = false;
    DialogMode mode_ = DialogMode::Modeless;
};

}  // namespace kit::qtk
