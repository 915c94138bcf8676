/*
 * Builds a window of Qt widgets from a dialog model and keeps the two in step. One index names a
 * control in the model's list, in bound_ and in dirty_, so these run parallel. Changes in the
 * model arrive in onChange, and the sync methods write them to the widgets with the widgets'
 * signals blocked. Input goes the other way: a handler offers it to the model, then reports it as
 * an event if it was taken or puts the widget back to the model's value. While showModal runs its
 * own event loop, loop_ is set and a button ends that loop instead of posting an event. The
 * user... methods at the end drive the same handlers, and the shown... methods read back what the
 * widgets display.
 */
#include "qt_dialog.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>

#include "text.h"

namespace kit::qtk {

// ---------------------------------------------------------------- the window

class DialogWindow : public QDialog {
public:
    explicit DialogWindow(QWidget* parent) : QDialog(parent) {}
    // Called in place of QDialog's own closing; build() points it at rejected().
    std::function<void()> onReject;

    // Escape and the close box.
    void reject() override {
        // QDialog::reject is not called, so Escape or the close box does not hide the window by
        // itself. It goes away when a modal run ends or the program hides it.
        if (onReject) onReject();
    }
};

// A grid that also tells of a press on its current cell, which moves no
// current cell and so goes unreported by the view: the program counts every
// click on a cell.
class GridWidget : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    // Row and column count from 0 here, as in Qt; cellClicked turns them into the model's numbers
    // from 1.
    std::function<void(int row, int column)> onPressOnCurrent;

protected:
    // Compares the current cell before the press, the cell under the mouse and the current cell
    // afterwards. With cell (2, 1) current, a press on (2, 1) is reported here; a press on (3, 1)
    // moves the current cell and is reported through currentCellChanged instead, so no press
    // counts twice.
    void mousePressEvent(QMouseEvent* event) override {
        // Must be read before the base class handles the press, since that moves the current cell
        // to the one pressed.
        const QModelIndex before = currentIndex();
        QTableWidget::mousePressEvent(event);
        const QModelIndex at = indexAt(event->position().toPoint());
        if (at.isValid() && at == before && at == currentIndex() && onPressOnCurrent) {
            onPressOnCurrent(at.row(), at.column());
        }
    }
};

// What the dialog remembers of the widget made for one control.
struct QtDialog::Bound {
    // Becomes null when Qt deletes the widget, which is why the sync methods test it before use.
    QPointer<QWidget> widget;
    // The policy the widget had when it was made. syncState takes the focus away from a read-only
    // widget and needs this value to give it back.
    Qt::FocusPolicy focusPolicy = Qt::StrongFocus;
};

namespace {

bool isEditKind(ControlKind k) {
    return k == ControlKind::TextField || k == ControlKind::IntegerField || k == ControlKind::RealField;
}

// The kinds that can take the label before them as their own and that stay inside a group of
// fields. Grids and tab controls are not among them, as they take the whole width.
bool isFieldKind(ControlKind k) {
    return isEditKind(k) || k == ControlKind::SpinField || k == ControlKind::ComboBox || k == ControlKind::ListBox ||
           k == ControlKind::ProgressBar;
}

bool isButtonKind(ControlKind k) {
    return k == ControlKind::PushButton || k == ControlKind::DefaultButton || k == ControlKind::PictureButton;
}

// "...", "<<", ">>": a button that belongs beside a field.
bool isSmallButton(const Control& c) {
    // Buttons 1 and 2 and the default button belong to the foot of the dialog, however short their
    // text is.
    if (c.kind != ControlKind::PushButton || c.id == 1 || c.id == 2) return false;
    std::size_t letters = 0;
    // The '&' marks the shortcut letter and is not displayed, so it does not count: "&..." has 3
    // letters and is small, "&Edit" has 4 and is not.
    for (char ch : c.text) letters += ch != '&';
    return letters <= 3;
}

// A control at (0, 0) counts as one without a position, and the layout then goes by the order of
// the controls alone.
bool hasPlace(const Control& c) { return c.x > 0 || c.y > 0; }

// A grid with room for at most 12 rows shows them all and grows no taller.
bool fewRows(const GridModel& g) { return g.capacity > 0 && g.capacity <= 12; }

// The text of a picture control is the number of its icon; a text that is not a number gives no
// id.
std::optional<int> iconId(const std::string& text) {
    auto n = parseIntField(text);
    return n;
}

// Gives a null pixmap when there are no resources, the text is no number or the number has no
// icon. Callers test isNull() and then clear the label or show the text instead.
QPixmap iconPixmap(const Resources* resources, const std::string& text) {
    if (resources == nullptr) return {};
    auto id = iconId(text);
    if (!id) return {};
    auto it = resources->icons.find(*id);
    if (it == resources->icons.end()) return {};
    return QPixmap::fromImage(imageOf(it->second));
}

QString plain(const std::string& text) { return fromCp(text); }

// The width a dialog needs for its whole caption beside the title bar's
// icon and buttons.
int captionWidth(const QWidget* window) {
    QFontMetrics fm(window->font());
    // The room for the icon and the buttons is taken as 8 font heights: a caption 200 pixels wide
    // in a font 16 high needs 200 + 128 = 328.
    return fm.horizontalAdvance(window->windowTitle()) + 8 * fm.height();
}

// A text set by the program shows from its start, and the field grows (up to
// most of the screen) until the whole text fits: a path shows all of itself.
// True when the field grew.
bool showWholeText(QLineEdit* edit) {
    // With the cursor at the start the field scrolls there; setText leaves it at the end, where a
    // long path would show its tail.
    edit->setCursorPosition(0);
    QFontMetrics fm(edit->font());
    QStyleOptionFrame option;
    option.initFrom(edit);
    int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    // For a text 300 wide, a frame of 2 and an average character of 7 this gives 300 + 4 + 14 + 8
    // = 326.
    int needed = fm.horizontalAdvance(edit->text()) + 2 * frame + 2 * fm.averageCharWidth() + 8;
    int limit = 1000;
    // On a screen 1920 wide the field may grow to 1728 - 100 = 1628 pixels; without a screen the
    // limit stays 1000.
    if (QScreen* screen = edit->screen()) limit = screen->availableSize().width() * 9 / 10 - 100;
    needed = std::min(needed, limit);
    // The minimum width is only ever raised here, so a shorter text later leaves the field as wide
    // as it was, and the false result spares the caller a new layout.
    if (needed <= edit->minimumWidth()) return false;
    edit->setMinimumWidth(needed);
    return true;
}

// The widest line of a list box.
int widestLine(const QListWidget* list) { return list->count() > 0 ? list->sizeHintForColumn(0) : 0; }

// A list box grows (up to most of the screen) until its longest line shows
// whole beside the scroll bar it may need.
void showWholeLines(QListWidget* list) {
    // The scroll bar's width is counted even while it is hidden, so that it covers no text when
    // further lines make it appear.
    int needed = widestLine(list) + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width() + 4;
    int limit = 1000;
    if (QScreen* screen = list->screen()) limit = screen->availableSize().width() * 9 / 10 - 100;
    needed = std::min(needed, limit);
    if (needed > list->minimumWidth()) list->setMinimumWidth(needed);
}

}  // namespace

// ---------------------------------------------------------------- life

QtDialog::QtDialog(std::shared_ptr<Core> core, std::unique_ptr<DialogModel> model)
    : ModelDialog(std::move(model)), core_(std::move(core)) {
    // Both lists get their full length before build(), since makeWidget writes into bound_ by
    // index. The model's list of controls must keep its length and order from here on, as the
    // signal handlers hold these indices.
    bound_.resize(model_->controls().size());
    dirty_.assign(model_->controls().size(), false);
    // The sink lives in the model, so it holds the core weakly: it does not keep the core alive,
    // and an error raised after the core is gone is dropped.
    std::weak_ptr<Core> weak = core_;
    model_->setErrorSink([weak](int code, const std::string&) {
        if (auto c = weak.lock()) c->raise(code);
    });
    // The listener holds a bare `this`; the destructor takes it off again.
    model_->setListener([this](const DialogChange& change) { onChange(change); });
    build();
}

QtDialog::~QtDialog() {
    // Comes first, so that no change in the model reaches onChange while the window is being taken
    // down.
    model_->setListener({});
    if (loop_ != nullptr) loop_->exit(0);
    // Deletes the child widgets with it, and their connections too, because each handler is
    // connected with its own widget as the context.
    delete win_.data();
}

int QtDialog::indexOf(Ctl c) const {
    const ControlModel* m = model_->find(c);
    if (m == nullptr) return -1;
    // Works because find() points into the list that controls() returns: the distance from its
    // start is the index. An unknown control gives -1, which callers must test.
    return static_cast<int>(m - model_->controls().data());
}

// ---------------------------------------------------------------- building

void QtDialog::build() {
    win_ = new DialogWindow(core_->mainWindow.data());
    win_->setWindowTitle(fromCp(model_->caption()));
    win_->setSizeGripEnabled(true);
    win_->onReject = [this] { rejected(); };

    // Page 0 holds the controls of the dialog itself. Those of other pages get their widgets when
    // makeWidget reaches the tab control that names their page.
    std::vector<int> own;
    for (std::size_t i = 0; i < model_->controls().size(); ++i) {
        if (model_->controls()[i].page == 0) own.push_back(static_cast<int>(i));
    }
    buildContainer(win_, 0, own);
    // makeWidget leaves texts and options empty, so they are filled in before sizeHint() is asked
    // below; otherwise the window would be measured without its contents.
    syncAll();

    // The size the resource asks for, in dialog units, when the layout needs less.
    QFontMetrics fm(win_->font());
    // A dialog unit is a quarter of the average character width across and an eighth of the font
    // height down. With a font 6 wide and 16 high, a resource of 200 by 100 units asks for 300 by
    // 200 pixels.
    double unitX = fm.averageCharWidth() / 4.0;
    double unitY = fm.height() / 8.0;
    QSize hint = win_->sizeHint();
    int w = std::max({hint.width(), static_cast<int>(model_->width() * unitX), captionWidth(win_)});
    int h = std::max(hint.height(), static_cast<int>(model_->height() * unitY));
    if (QScreen* screen = win_->screen()) {
        QSize avail = screen->availableSize();
        w = std::min(w, avail.width());
        h = std::min(h, avail.height());
    }
    win_->resize(w, h);
}

std::vector<int> QtDialog::groupMembers(const std::vector<int>& indices, std::size_t at,
                                        std::vector<bool>& consumed) const {
    // Finds the members of the group box at position `at` and marks them in `consumed`, which is
    // the caller's own list: its loop then passes over them, and each control is laid out once.
    // The result holds control indices, not positions in `indices`.
    const Control& g = control(indices[at]).resource;
    std::vector<int> members;
    // A box with a position and a size takes its members by position; any other box takes a run of
    // the controls that follow it.
    bool placed = g.width > 0 && g.height > 0 && hasPlace(g);
    bool options = false;
    // The first control still free after the box settles which kind of group this is. For radio,
    // radio, label, field the group is one of options: it takes the two radio buttons and stops at
    // the label.
    for (std::size_t j = at + 1; j < indices.size() && !placed; ++j) {
        if (consumed[j]) continue;
        ControlKind k = control(indices[j]).kind();
        options = k == ControlKind::CheckBox || k == ControlKind::RadioButton;
        break;
    }
    for (std::size_t j = at + 1; j < indices.size(); ++j) {
        if (consumed[j]) continue;
        const Control& c = control(indices[j]).resource;
        if (placed) {
            // Inner group boxes, tab controls and controls without a position stay with the
            // surrounding container.
            if (c.kind == ControlKind::GroupBox || c.kind == ControlKind::Tab || !hasPlace(c)) continue;
            // The upper left corner of a control decides, and the far edges are outside: a box at
            // x 10 with width 50 takes x from 10 to 59.
            if (c.x >= g.x && c.y >= g.y && c.x < g.x + g.width && c.y < g.y + g.height) {
                members.push_back(indices[j]);
                consumed[j] = true;
            }
            // Goes on to the end of the list, as the members of a placed box need not follow one
            // another.
            continue;
        }
        // A group of options holds the run of radio buttons and check boxes
        // after it; a group of fields the fields, labels and small buttons.
        bool tick = c.kind == ControlKind::CheckBox || c.kind == ControlKind::RadioButton;
        bool member = options ? tick
                              : tick || c.kind == ControlKind::Label || c.kind == ControlKind::CentredLabel ||
                                    c.kind == ControlKind::Icon || isFieldKind(c.kind) || isSmallButton(c);
        // The first control that does not fit ends the run, so a later label or field is not
        // pulled into this group across it.
        if (!member) break;
        members.push_back(indices[j]);
        consumed[j] = true;
    }
    return members;
}

namespace {

// One row of a container as the layout sees it.
struct LayoutRow {
    enum class Kind {
        Field,  // a field with the label in front of it and the small buttons beside it
        Wide,   // a check box, radio button, picture or lone label: a row of its own in a form
        Group,  // a group box with its members
        Big,    // a grid or a tab control: the whole width, and the room left over
    };
    Kind kind = Kind::Field;
    // Null for a field without a label, which then takes the label's room as well.
    QWidget* label = nullptr;
    QWidget* widget = nullptr;
    // Set in Field rows alone. It already holds the small buttons when addFormBand puts the field
    // in front of them.
    QHBoxLayout* beside = nullptr;
    // Used by Wide rows alone.
    Qt::Alignment align{};
    bool stretch = false;  // a list box: its row takes the room left over
};

// A form holds at most this many rows in one column before it goes on in
// a column beside it.
constexpr int kFormRowsPerColumn = 10;
// Beyond 30 rows the columns grow longer rather than more: 40 rows make 3 columns of 14, 14 and
// 12.
constexpr int kMaxFormColumns = 3;

// The widest band of group boxes side by side.
int bandWidthLimit(const QWidget* container) {
    int limit = 1100;
    // A screen 1024 wide allows 870 pixels; one 1920 wide would allow 1632, and the limit stays
    // 1100.
    if (const QScreen* screen = container->screen()) limit = std::min(limit, screen->availableSize().width() * 85 / 100);
    return limit;
}

// Rows of fields and wide rows as a form: labels in front, fields after
// them, small buttons beside the fields; a long form goes on in further
// columns side by side.
bool addFormBand(QVBoxLayout* outer, const std::vector<LayoutRow>& rows, std::size_t from, std::size_t to) {
    auto* grid = new QGridLayout;
    const int count = static_cast<int>(to - from);
    // Both divisions round up. For 23 rows there are (23 + 9) / 10 = 3 columns of (23 + 2) / 3 = 8
    // rows, filled with 8, 8 and 7.
    const int columns = std::clamp((count + kFormRowsPerColumn - 1) / kFormRowsPerColumn, 1, kMaxFormColumns);
    const int perColumn = (count + columns - 1) / columns;
    bool stretched = false;
    // One form column is three grid columns: label, field and gap. The field's column alone
    // stretches, so that labels stay next to their fields.
    for (int c = 0; c < columns; ++c) grid->setColumnStretch(c * 3 + 1, 1);
    for (int k = 0; k < count; ++k) {
        const LayoutRow& r = rows[from + static_cast<std::size_t>(k)];
        // With 8 rows to a column, row 8 of the band lands in grid column 3, row 0.
        const int column = (k / perColumn) * 3;
        const int row = k % perColumn;
        // Gives the gap before this form column its width, once for each column after the first.
        if (column > 0 && row == 0) grid->setColumnMinimumWidth(column - 1, 16);
        if (r.kind == LayoutRow::Kind::Wide) {
            grid->addWidget(r.widget, row, column, 1, 2, r.align);
            continue;
        }
        // The field with its small buttons right after it; a field that does
        // not grow keeps them beside it.
        r.beside->insertWidget(0, r.widget, r.widget->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag ? 1 : 0);
        // Added after the field went in at the front, so the order is field, buttons, empty room;
        // the spare width gathers at the end and does not pull the buttons away from the field.
        if (!(r.widget->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag)) r.beside->addStretch(1);
        if (r.label != nullptr) {
            // The row of a list box is tall, so its label stands at the top instead of halfway
            // down.
            grid->addWidget(r.label, row, column, r.stretch ? Qt::AlignTop : Qt::AlignVCenter);
            grid->addLayout(r.beside, row, column + 1);
        } else {
            grid->addLayout(r.beside, row, column, 1, 2);
        }
        if (r.stretch) {
            // Grid rows run across the form columns, so the fields beside a list box share its
            // growing row.
            grid->setRowStretch(row, 1);
            stretched = true;
        }
    }
    outer->addLayout(grid, stretched ? 1 : 0);
    // Tells buildContainer that something here takes the spare height, so that it adds no empty
    // stretch below.
    return stretched;
}

// Group boxes side by side, as many as fit the band's width, the next ones
// in a row beneath.
void addGroupBand(QVBoxLayout* outer, const std::vector<LayoutRow>& rows, std::size_t from, std::size_t to,
                  int limit) {
    QHBoxLayout* line = nullptr;
    int used = 0;
    for (std::size_t k = from; k < to; ++k) {
        QWidget* box = rows[k].widget;
        const int width = box->sizeHint().width();
        // With a limit of 1100, spacing 6 and three boxes 400 wide, the second fits at 406 + 400 =
        // 806, while the third would reach 1212 and starts a new line. A box wider than the limit
        // gets a line to itself.
        if (line == nullptr || used + width > limit) {
            line = new QHBoxLayout;
            outer->addLayout(line);
            used = 0;
        }
        line->addWidget(box, 1);
        used += width + line->spacing();
    }
}

}  // namespace

// Lays out the controls of one container. A label and the field after it
// share a row (the label in front); small buttons such as "...", and
// buttons placed on the field's line, go beside the field before them;
// check boxes, radio buttons and lone labels take rows of their own. These
// rows make forms, which go on in further columns when they are long.
// Group boxes hold the controls that follow them (or, when they are placed,
// the controls placed inside them); group boxes that follow one another
// stand side by side as far as the width allows. Grids and tab controls
// take the whole width and the room left over; the other push buttons form
// the button row at the foot.
void QtDialog::buildContainer(QWidget* container, int page, const std::vector<int>& indices) {
    // Works in two passes: the first makes the widgets and sorts them into rows and foot buttons,
    // the second puts the rows into layouts. `consumed` runs parallel to `indices`, not to the
    // controls of the model.
    std::vector<bool> consumed(indices.size(), false);
    std::vector<LayoutRow> rows;
    std::vector<QWidget*> foot;
    // The control index of a label held back until the field after it is made; -1 when there is
    // none.
    int pendingLabel = -1;
    // Set to null by group boxes, ticks, pictures, grids and tabs, so that a button after one of
    // those is not attached to a field further up.
    QHBoxLayout* beside = nullptr;  // beside the last field
    // The y of that field in the resource; 0 when it has no position, and the tests for the same
    // line then fail.
    int besideY = 0;

    auto wide = [&](QWidget* w, Qt::Alignment align = {}) {
        LayoutRow r;
        r.kind = LayoutRow::Kind::Wide;
        r.widget = w;
        r.align = align;
        rows.push_back(r);
    };
    // Gives a label that is still held back a row of its own. It has to run before another control
    // starts a row, or the label would come out below it.
    auto flushLabel = [&] {
        if (pendingLabel >= 0) {
            wide(bound_[static_cast<std::size_t>(pendingLabel)].widget);
            pendingLabel = -1;
        }
    };

    for (std::size_t k = 0; k < indices.size(); ++k) {
        if (consumed[k]) continue;
        int i = indices[k];
        const Control& c = control(i).resource;
        ControlKind kind = c.kind;

        if (kind == ControlKind::GroupBox) {
            flushLabel();
            beside = nullptr;
            auto* box = static_cast<QGroupBox*>(makeWidget(i, container));
            // Called before the recursion so that the members are already marked; the inner call
            // then lays out just these, with the box as their parent.
            std::vector<int> members = groupMembers(indices, k, consumed);
            buildContainer(box, page, members);
            LayoutRow r;
            r.kind = LayoutRow::Kind::Group;
            r.widget = box;
            rows.push_back(r);
            continue;
        }
        QWidget* w = makeWidget(i, container);
        switch (kind) {
        case ControlKind::Label: {
            // A label the program fills, after a fixed label, shows a value:
            // the two share a row as a label and its field do.
            if (pendingLabel >= 0 && c.id != 0) {
                // Handled as a field whose widget is a label, so a unit or a small button after
                // the value can still join its row.
                LayoutRow r;
                r.kind = LayoutRow::Kind::Field;
                r.widget = w;
                r.label = bound_[static_cast<std::size_t>(pendingLabel)].widget;
                r.beside = new QHBoxLayout;
                r.beside->setContentsMargins(0, 0, 0, 0);
                beside = r.beside;
                besideY = c.y;
                pendingLabel = -1;
                rows.push_back(r);
                break;
            }
            // A fixed label placed on the line of the field before it (a
            // unit such as "%") stands beside the field.
            if (pendingLabel < 0 && c.id == 0 && beside != nullptr && c.y > 0 && besideY > 0 &&
                std::abs(c.y - besideY) <= 6) {
                // Lines up to 6 units apart count as one: with the field at y 40, a "%" at y 43
                // joins it and a label at y 50 does not.
                beside->addWidget(w);
                break;
            }
            flushLabel();
            // True for a fixed label followed by a label with an id, that is by one that will show
            // a value. The pair is then treated like a label and its field.
            const bool valueNext = c.id == 0 && k + 1 < indices.size() && !consumed[k + 1] &&
                                   control(indices[k + 1]).kind() == ControlKind::Label &&
                                   control(indices[k + 1]).id() != 0;
            bool fieldNext = k + 1 < indices.size() && !consumed[k + 1] &&
                             (isFieldKind(control(indices[k + 1]).kind()) || valueNext);
            if (fieldNext) {
                // No row is made yet; the next control takes the label from pendingLabel and puts
                // it in front of itself.
                pendingLabel = i;
            } else {
                wide(w);
            }
            break;
        }
        case ControlKind::CentredLabel:
            flushLabel();
            wide(w, Qt::AlignHCenter);
            break;
        case ControlKind::PushButton:
        case ControlKind::DefaultButton: {
            // Needs a y for both. For a field at y 40, a button at y 42 is on its row and goes
            // beside it, whatever its text. One at y 60 is placed apart and goes to the foot, even
            // a "...". Without positions the length of the text decides.
            bool sameRow = beside != nullptr && c.y > 0 && besideY > 0 && std::abs(c.y - besideY) <= 6;
            bool placedApart = beside != nullptr && c.y > 0 && besideY > 0 && !sameRow;
            if (beside != nullptr && kind == ControlKind::PushButton && c.id != 1 && c.id != 2 &&
                (sameRow || (!placedApart && isSmallButton(c)))) {
                beside->addWidget(w);
            } else {
                foot.push_back(w);
            }
            break;
        }
        case ControlKind::PictureButton:
        case ControlKind::Icon:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
            flushLabel();
            beside = nullptr;
            wide(w, kind == ControlKind::PictureButton || kind == ControlKind::Icon ? Qt::AlignLeft : Qt::Alignment{});
            break;
        case ControlKind::Grid:
        case ControlKind::Tab: {
            flushLabel();
            beside = nullptr;
            LayoutRow r;
            r.kind = LayoutRow::Kind::Big;
            r.widget = w;
            // A grid with few rows keeps its fixed height and leaves the spare room to others; a
            // tab control and a longer grid take it.
            r.stretch = kind == ControlKind::Tab || !control(i).grid || !fewRows(*control(i).grid);
            rows.push_back(r);
            break;
        }
        default: {  // the fields
            LayoutRow r;
            r.kind = LayoutRow::Kind::Field;
            r.widget = w;
            // Has no parent yet; addFormBand hands it to the grid layout, which then owns it.
            beside = new QHBoxLayout;
            beside->setContentsMargins(0, 0, 0, 0);
            r.beside = beside;
            besideY = c.y;
            if (pendingLabel >= 0) {
                auto* label = qobject_cast<QLabel*>(bound_[static_cast<std::size_t>(pendingLabel)].widget.data());
                r.label = label;
                // As the field's buddy, the label passes the focus on to it when its shortcut
                // letter is pressed.
                if (label != nullptr) label->setBuddy(w);
                pendingLabel = -1;
            }
            r.stretch = kind == ControlKind::ListBox;
            rows.push_back(r);
            break;
        }
        }
    }
    // Places a label that is still waiting when the controls run out.
    flushLabel();

    auto* outer = new QVBoxLayout(container);
    const int limit = bandWidthLimit(container);
    bool stretched = false;
    // Neighbouring rows of one sort form a band. Field, Wide, Group, Group, Big, Field becomes a
    // form, one line of two groups, the big control and a second form, in the order of the
    // resource.
    for (std::size_t k = 0; k < rows.size();) {
        const LayoutRow::Kind kind = rows[k].kind;
        std::size_t end = k + 1;
        if (kind == LayoutRow::Kind::Big) {
            const bool grows = rows[k].stretch;
            outer->addWidget(rows[k].widget, grows ? 1 : 0);
            stretched = stretched || grows;
        } else if (kind == LayoutRow::Kind::Group) {
            while (end < rows.size() && rows[end].kind == LayoutRow::Kind::Group) ++end;
            addGroupBand(outer, rows, k, end, limit);
        } else {
            while (end < rows.size() &&
                   (rows[end].kind == LayoutRow::Kind::Field || rows[end].kind == LayoutRow::Kind::Wide)) {
                ++end;
            }
            // The call stands on the left of || on purpose: the other way round, an earlier
            // stretched band would skip it and these rows would never be laid out.
            stretched = addFormBand(outer, rows, k, end) || stretched;
        }
        k = end;
    }

    // When no row grows, an empty stretch takes the spare height, keeping the rows at the top and
    // the buttons at the foot.
    if (!stretched) outer->addStretch(1);
    if (!foot.empty()) {
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        for (QWidget* b : foot) buttons->addWidget(b);
        outer->addLayout(buttons);
    }
}

// Makes the widget of one control, connects its signals and enters it in bound_. Texts, options
// and states are left to syncControl. The lambdas keep the index instead of a pointer to the
// control and look the control up again at each signal.
QWidget* QtDialog::makeWidget(int index, QWidget* parent) {
    const ControlModel& m = control(index);
    const Control& c = m.resource;
    QFontMetrics fm(parent->font());
    QWidget* w = nullptr;
    switch (c.kind) {
    case ControlKind::Label:
    case ControlKind::CentredLabel: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        if (c.kind == ControlKind::CentredLabel) label->setAlignment(Qt::AlignCenter);
        w = label;
        break;
    }
    case ControlKind::Icon: {
        auto* label = new QLabel(parent);
        w = label;
        break;
    }
    case ControlKind::GroupBox:
        w = new QGroupBox(parent);
        break;
    case ControlKind::PushButton:
    case ControlKind::DefaultButton:
    case ControlKind::PictureButton: {
        auto* button = new QPushButton(parent);
        // In a QDialog, push buttons are auto-default unless told otherwise, and Enter would press
        // the one that has the focus instead of the model's default button.
        button->setAutoDefault(false);
        if (c.kind == ControlKind::DefaultButton) button->setDefault(true);
        if (c.kind == ControlKind::PictureButton) button->setIconSize(QSize(32, 32));
        if (isSmallButton(c)) button->setMaximumWidth(fm.averageCharWidth() * 6 + 16);
        QObject::connect(button, &QPushButton::clicked, button, [this, index] { pushed(index); });
        w = button;
        break;
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(parent);
        // clicked, unlike toggled, is not sent by setChecked, so it stands for a click and not for
        // a value the program set.
        QObject::connect(box, &QCheckBox::clicked, box, [this, index](bool on) { checkClicked(index, on); });
        w = box;
        break;
    }
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(parent);
        // Left on, Qt would clear the other radio buttons of the same parent itself, without the
        // model knowing.
        radio->setAutoExclusive(false);  // the groups are the model's
        QObject::connect(radio, &QRadioButton::clicked, radio, [this, index] { radioClicked(index); });
        w = radio;
        break;
    }
    case ControlKind::TextField:
    case ControlKind::IntegerField:
    case ControlKind::RealField: {
        auto* edit = new QLineEdit(parent);
        // A text field shows between 4 and 50 characters: a limit of 8 gives 8, no limit gives 30,
        // a limit of 200 gives 50. Number fields get 12.
        int chars = c.kind == ControlKind::TextField ? std::clamp(m.maxLength > 0 ? m.maxLength : 30, 4, 50) : 12;
        edit->setMinimumWidth(fm.averageCharWidth() * (chars + 1) + 8);
        // A number keeps the width it needs; a text takes the room there is.
        if (c.kind != ControlKind::TextField) edit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // textEdited is sent for typing and not for setText, so texts set by the program do not
        // come back as input.
        QObject::connect(edit, &QLineEdit::textEdited, edit,
                         [this, index](const QString& text) { textEdited(index, text); });
        // Sent on Enter and when the field loses the focus; this is the moment a typed change is
        // reported to the program.
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [this, index] { editingFinished(index); });
        w = edit;
        break;
    }
    case ControlKind::SpinField: {
        auto* spin = new QSpinBox(parent);
        // valueChanged is also sent for setValue, so code that sets the box has to block its
        // signals, as syncControl does. An empty answer from the model means that it took the
        // value; otherwise the box goes back to the model's value.
        QObject::connect(spin, &QSpinBox::valueChanged, spin, [this, index](int value) {
            if (model_->userType(control(index).ctl(), std::to_string(value)).empty()) {
                fieldChanged(index);
            } else {
                syncControl(index);
            }
        });
        w = spin;
        break;
    }
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // The model numbers options from 1, with 0 for none, so Qt's row -1 becomes option 0.
        QObject::connect(list, &QListWidget::currentRowChanged, list,
                         [this, index](int row) { selected(index, row + 1); });
        w = list;
        break;
    }
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // activated is sent when the user picks an entry, also the one already chosen, and not for
        // setCurrentIndex.
        QObject::connect(combo, &QComboBox::activated, combo, [this, index](int row) { selected(index, row + 1); });
        w = combo;
        break;
    }
    case ControlKind::Grid: {
        auto* table = new GridWidget(parent);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->horizontalHeader()->setStretchLastSection(true);
        QObject::connect(table, &QTableWidget::itemChanged, table,
                         [this, index](QTableWidgetItem* item) { cellChanged(index, item); });
        QObject::connect(table, &QTableWidget::currentCellChanged, table,
                         [this, index](int row, int column, int, int) { cellMadeCurrent(index, row, column); });
        table->onPressOnCurrent = [this, index](int row, int column) { cellClicked(index, row, column); };
        w = table;
        break;
    }
    case ControlKind::Tab: {
        auto* tabs = new QTabWidget(parent);
        if (m.tab) {
            for (const auto& page : m.tab->pages) {
                // Made without a parent; addTab takes it over.
                auto* pageWidget = new QWidget;
                std::vector<int> indices;
                for (std::size_t i = 0; i < model_->controls().size(); ++i) {
                    if (model_->controls()[i].page == page.dialog) indices.push_back(static_cast<int>(i));
                }
                // Builds the whole page at once, also the ones not in front, so each of their
                // controls has a widget before the first sync.
                buildContainer(pageWidget, page.dialog, indices);
                tabs->addTab(pageWidget, fromCp(page.label));
            }
        }
        // Connected after the pages are in: adding the first page makes it current, which would
        // otherwise be reported as the user's choice.
        QObject::connect(tabs, &QTabWidget::currentChanged, tabs,
                         [this, index](int tabIndex) { tabChanged(index, tabIndex); });
        w = tabs;
        break;
    }
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        bar->setMinimumWidth(fm.averageCharWidth() * 40);
        w = bar;
        break;
    }
    }

    // Colours: 256 keeps the default of a component.
    if (m.colour) {
        const auto& col = *m.colour;
        QPalette pal = w->palette();
        // One component outside 0 to 255 leaves the whole colour at its default: (255, 0, 256)
        // sets nothing.
        bool fg = col.fg[0] < 256 && col.fg[1] < 256 && col.fg[2] < 256;
        bool bg = col.bg[0] < 256 && col.bg[1] < 256 && col.bg[2] < 256;
        if (fg) {
            QColor colour(col.fg[0], col.fg[1], col.fg[2]);
            pal.setColor(QPalette::WindowText, colour);
            pal.setColor(QPalette::Text, colour);
        }
        if (bg) {
            QColor colour(col.bg[0], col.bg[1], col.bg[2]);
            pal.setColor(QPalette::Window, colour);
            pal.setColor(QPalette::Base, colour);
            // Without this a plain widget such as a label leaves its background to its parent, and
            // the colour would not show.
            w->setAutoFillBackground(true);
        }
        if (fg || bg) w->setPalette(pal);
    }

    Bound& b = bound_[static_cast<std::size_t>(index)];
    b.widget = w;
    // Read before a read-only state can have changed it.
    b.focusPolicy = w->focusPolicy();
    return w;
}

// ---------------------------------------------------------------- model -> widgets

void QtDialog::onChange(const DialogChange& change) {
    // The window can be gone while the model still reports changes.
    if (!win_) return;
    // Split in two: the changes handled here concern the window or a whole page and need no
    // control, while the rest go on to the lookup below.
    switch (change.aspect) {
    case DialogChange::Aspect::Caption:
        win_->setWindowTitle(fromCp(model_->caption()));
        fitCaption();
        return;
    case DialogChange::Aspect::Focus:
        // A focus set while the window is hidden is not lost, as show() and showModal() apply it.
        if (win_->isVisible()) applyFocus();
        return;
    case DialogChange::Aspect::Radio:
        syncRadios(change.ctl.page);
        return;
    default:
        break;
    }
    int i = indexOf(change.ctl);
    // A change for a control without an index here is ignored.
    if (i < 0) return;
    switch (change.aspect) {
    case DialogChange::Aspect::Cell:
        syncCell(i, change.column, change.row);
        break;
    case DialogChange::Aspect::Rows:
    case DialogChange::Aspect::ColumnState:
        syncGrid(i);
        break;
    case DialogChange::Aspect::CurrentCell:
        syncCurrentCell(i);
        break;
    case DialogChange::Aspect::PageState:
    case DialogChange::Aspect::Page:
        syncTab(i);
        break;
    case DialogChange::Aspect::State:
        syncState(i);
        // The flags of the cells depend on the state of the grid as well as on that of the column,
        // so the cells are written again.
        if (control(i).kind() == ControlKind::Grid) syncGrid(i);
        break;
    case DialogChange::Aspect::Text:
    case DialogChange::Aspect::Options:
        syncControl(i);
        scheduleFit();  // a new text may need more room
        break;
    default:
        syncControl(i);
        break;
    }
}

void QtDialog::scheduleFit() {
    // Gathers many changes into one fit: twenty new texts in a row cost one fitNow, run when the
    // event loop next turns. With the window as its context, the timer is dropped if the window
    // goes first.
    if (fitScheduled_ || !win_) return;
    fitScheduled_ = true;
    QTimer::singleShot(0, win_, [this] { fitNow(); });
}

// The layouts take the size hints as they now stand, and the window grows
// (within the screen) when its controls need more room than it has.
void QtDialog::fitNow() {
    // Cleared first, so that a text set during the fit can ask for another one.
    fitScheduled_ = false;
    if (!win_) return;
    for (QLayout* l : win_->findChildren<QLayout*>()) l->invalidate();
    for (QWidget* w : win_->findChildren<QWidget*>()) w->updateGeometry();
    if (QLayout* l = win_->layout()) {
        l->invalidate();
        l->activate();
    }
    // The window only grows: at 400 by 300, with controls that need 450 by 250, it becomes 450 by
    // 300. The screen's size then limits the result.
    QSize needed = win_->minimumSizeHint().expandedTo(win_->size());
    if (QScreen* screen = win_->screen()) needed = needed.boundedTo(screen->availableSize());
    if (needed != win_->size()) win_->resize(needed);
}

void QtDialog::syncAll() {
    for (std::size_t i = 0; i < bound_.size(); ++i) syncControl(static_cast<int>(i));
}

// Refreshes the ticks of a whole page, since switching one button on may switch others off in the
// model.
void QtDialog::syncRadios(int page) {
    for (std::size_t i = 0; i < bound_.size(); ++i) {
        const ControlModel& m = model_->controls()[i];
        if (m.page == page && (m.kind() == ControlKind::RadioButton || m.kind() == ControlKind::CheckBox)) {
            syncControl(static_cast<int>(i));
        }
    }
}

void QtDialog::syncControl(int index) {
    QWidget* w = bound_[static_cast<std::size_t>(index)].widget;
    if (w == nullptr) return;
    const ControlModel& m = control(index);
    // Without the blocker, setting a value, a row or a cell below would come back through the
    // signals as input from the user and be reported as an event.
    QSignalBlocker block(w);
    switch (m.kind()) {
    case ControlKind::Label:
    case ControlKind::CentredLabel:
        static_cast<QLabel*>(w)->setText(plain(m.text));
        break;
    case ControlKind::Icon: {
        QPixmap pix = iconPixmap(core_->resources, m.text);
        if (pix.isNull()) {
            static_cast<QLabel*>(w)->clear();
        } else {
            static_cast<QLabel*>(w)->setPixmap(pix);
        }
        break;
    }
    case ControlKind::GroupBox:
        static_cast<QGroupBox*>(w)->setTitle(plain(m.text));
        break;
    case ControlKind::PushButton:
    case ControlKind::DefaultButton:
        static_cast<QPushButton*>(w)->setText(plain(m.text));
        break;
    case ControlKind::PictureButton: {
        auto* button = static_cast<QPushButton*>(w);
        QPixmap pix = iconPixmap(core_->resources, m.text);
        // A picture button without an icon shows its text instead. Both properties are set in
        // either case, so that nothing is left over from before.
        if (pix.isNull()) {
            button->setIcon(QIcon());
            button->setText(plain(m.text));
        } else {
            button->setIcon(QIcon(pix));
            button->setText(QString());
        }
        break;
    }
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
        auto* button = static_cast<QAbstractButton*>(w);
        // The caption comes from the resource text and the tick from m.checked, unlike labels and
        // buttons, which show m.text.
        button->setText(plain(m.resource.text));
        button->setChecked(m.checked);
        break;
    }
    case ControlKind::TextField:
    case ControlKind::IntegerField:
    case ControlKind::RealField: {
        auto* edit = static_cast<QLineEdit*>(w);
        // Needed before the limit is set: with maxLength 8 and a program text of 12 characters the
        // limit becomes 12, as setMaxLength would otherwise cut the text.
        QString text = fromCp(m.text);
        // The limit is the user's: a longer text the program puts there
        // shows whole.
        edit->setMaxLength(m.maxLength > 0 ? std::max<int>(m.maxLength, static_cast<int>(text.size())) : 32767);
        // While the user types, the model already holds the same text; setting it again would
        // throw the cursor out of its place.
        if (edit->text() != text) {
            edit->setText(text);
            if (showWholeText(edit)) scheduleFit();
        }
        break;
    }
    case ControlKind::SpinField: {
        auto* spin = static_cast<QSpinBox*>(w);
        int lo = -99999999, hi = 99999999;
        if (m.range) {
            lo = static_cast<int>(std::max<double>(m.range->minimum, INT_MIN));
            hi = static_cast<int>(std::min<double>(m.range->maximum, INT_MAX));
        }
        // A maximum below the minimum is raised to it, which leaves a single possible value.
        spin->setRange(lo, std::max(lo, hi));
        auto value = parseIntField(m.text);
        // A text that is not a number shows as the lowest value of the range.
        spin->setValue(value ? *value : lo);
        break;
    }
    case ControlKind::ListBox: {
        auto* list = static_cast<QListWidget*>(w);
        QStringList items;
        for (const auto& o : m.options) items << fromCp(o);
        // The list is refilled only when its lines differ, so a mere change of selection keeps the
        // scroll position.
        bool same = list->count() == items.size();
        for (int r = 0; same && r < list->count(); ++r) same = list->item(r)->text() == items[r];
        if (!same) {
            list->clear();
            list->addItems(items);
            showWholeLines(list);
        }
        if (m.selection > 0) {
            list->setCurrentRow(m.selection - 1);
        } else {
            // Leaves neither a current nor a highlighted row; shownText looks at both.
            list->setCurrentRow(-1);
            list->clearSelection();
        }
        break;
    }
    case ControlKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(w);
        QStringList items;
        for (const auto& o : m.options) items << fromCp(o);
        bool same = combo->count() == items.size();
        for (int r = 0; same && r < combo->count(); ++r) same = combo->itemText(r) == items[r];
        if (!same) {
            combo->clear();
            combo->addItems(items);
        }
        // Selection 0, meaning none, becomes index -1, which shows an empty box.
        combo->setCurrentIndex(m.selection - 1);
        break;
    }
    case ControlKind::Grid:
        syncGrid(index);
        break;
    case ControlKind::Tab:
        syncTab(index);
        break;
    case ControlKind::ProgressBar: {
        auto* bar = static_cast<QProgressBar*>(w);
        bar->setRange(m.progressMin, std::max(m.progressMin, m.progressMax));
        bar->setValue(m.progress);
        break;
    }
    }
    // Runs after the contents for each kind of control, so a full sync also brings the state up to
    // date.
    syncState(index);
}

// Shows a control's state the way its kind allows. Edit fields and spin boxes have a read-only
// mode of their own, a grid loses its edit triggers, buttons are simply disabled, and the
// remaining kinds stop taking the mouse and the focus.
void QtDialog::syncState(int index) {
    const Bound& b = bound_[static_cast<std::size_t>(index)];
    QWidget* w = b.widget;
    if (w == nullptr) return;
    const ControlModel& m = control(index);
    FieldState s = m.state;
    w->setHidden(s == FieldState::Hidden);
    bool readOnly = s == FieldState::ReadOnly;
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setEnabled(s != FieldState::Greyed);
        edit->setReadOnly(readOnly);
        return;
    }
    if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        spin->setEnabled(s != FieldState::Greyed);
        spin->setReadOnly(readOnly);
        return;
    }
    if (auto* table = qobject_cast<QTableWidget*>(w)) {
        table->setEnabled(s != FieldState::Greyed);
        table->setEditTriggers(s == FieldState::Enabled ? QAbstractItemView::DoubleClicked |
                                                              QAbstractItemView::EditKeyPressed |
                                                              QAbstractItemView::AnyKeyPressed
                                                        : QAbstractItemView::NoEditTriggers);
        return;
    }
    if (isButtonKind(m.kind())) {
        // A button has no read-only look, so any state but Enabled disables it.
        w->setEnabled(s == FieldState::Enabled);
        return;
    }
    // Check boxes, radio buttons, lists, tabs: read-only shows them as they
    // are but lets no click through.
    w->setEnabled(s != FieldState::Greyed);
    w->setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
    // Ignoring the mouse does not keep the keyboard out, so the focus is taken away too. On a
    // later change of state the policy saved in makeWidget comes back.
    w->setFocusPolicy(readOnly ? Qt::NoFocus : b.focusPolicy);
}

void QtDialog::syncGrid(int index) {
    auto* table = qobject_cast<QTableWidget*>(bound_[static_cast<std::size_t>(index)].widget.data());
    const ControlModel& m = control(index);
    if (table == nullptr || !m.grid) return;
    const GridModel& g = *m.grid;
    // syncCell and syncCurrentCell set blockers of their own on the same table. A QSignalBlocker
    // puts back the state it found, so the signals stay blocked until this outer one ends.
    QSignalBlocker block(table);
    QFontMetrics fm(table->font());
    if (table->columnCount() != g.columnCount()) table->setColumnCount(g.columnCount());
    QStringList headings;
    for (const auto& col : g.columns) headings << fromCp(col.heading);
    table->setHorizontalHeaderLabels(headings);
    for (int col = 0; col < g.columnCount(); ++col) {
        const GridColumn& gc = g.columns[static_cast<std::size_t>(col)];
        // The wider of column and heading counts, within 2 to 60 characters: width 8 under a
        // heading of 12 gives 12, and 2 more as margin make 14 average characters.
        int chars = std::max(gc.width, static_cast<int>(gc.heading.size()));
        table->setColumnWidth(col, fm.averageCharWidth() * (std::clamp(chars, 2, 60) + 2));
        table->setColumnHidden(col, g.columnStates[static_cast<std::size_t>(col)] == FieldState::Hidden);
    }
    table->setRowCount(g.rows());
    QStringList rowLabels;
    for (int r = 0; r < g.rows(); ++r) {
        // Rows without a label of their own show their number, counted from 1.
        rowLabels << (r < static_cast<int>(g.rowLabels.size()) ? fromCp(g.rowLabels[static_cast<std::size_t>(r)])
                                                                : QString::number(r + 1));
    }
    table->setVerticalHeaderLabels(rowLabels);
    if (g.rowLabelWidth > 0) {
        // The width is in dialog units, four to an average character: 40 units in a font 7 wide
        // are 70 pixels.
        table->verticalHeader()->setMinimumWidth(static_cast<int>(g.rowLabelWidth * fm.averageCharWidth() / 4.0));
    }
    for (int r = 1; r <= g.rows(); ++r) {
        for (int col = 1; col <= g.columnCount(); ++col) syncCell(index, col, r);
    }
    // Wide enough for its columns, within reason.
    int total = table->verticalHeader()->sizeHint().width() + 2 * table->frameWidth() +
                table->verticalScrollBar()->sizeHint().width() + 4;
    for (int col = 0; col < g.columnCount(); ++col) total += table->isColumnHidden(col) ? 0 : table->columnWidth(col);
    // A grid wider than 900 pixels does not widen the dialog any further but scrolls sideways.
    table->setMinimumWidth(std::min(total, 900));
    // Columns of one width (the months) share the room there is; otherwise
    // the last column takes what is left.
    bool sameWidths = g.columnCount() > 2;
    for (const auto& col : g.columns) sameWidths = sameWidths && col.width == g.columns.front().width;
    table->horizontalHeader()->setStretchLastSection(!sameWidths);
    // Equal columns share the room only if they fit within 900 pixels; stretched into less, they
    // would become narrower than their contents.
    table->horizontalHeader()->setSectionResizeMode(sameWidths && total <= 900 ? QHeaderView::Stretch
                                                                               : QHeaderView::Interactive);
    // Tall enough for all its rows when it has room for few (and no taller),
    // for 8 rows otherwise.
    const bool few = fewRows(g);
    // A capacity of 5 gives a grid exactly 5 rows tall, while 200 or no capacity gives at least 8.
    const int visible = few ? g.capacity : 8;
    const int height = table->horizontalHeader()->sizeHint().height() +
                       visible * table->verticalHeader()->defaultSectionSize() + 2 * table->frameWidth() +
                       table->horizontalScrollBar()->sizeHint().height();
    table->setMinimumHeight(height);
    if (few) table->setMaximumHeight(height);
    // Comes last, because the cell can only be made current once its row and column exist.
    syncCurrentCell(index);
}

void QtDialog::syncCurrentCell(int index) {
    auto* table = qobject_cast<QTableWidget*>(bound_[static_cast<std::size_t>(index)].widget.data());
    const ControlModel& m = control(index);
    if (table == nullptr || !m.grid) return;
    QSignalBlocker block(table);
    const Cell c = m.grid->current;
    // A cell outside the table, such as row 0, means that no cell is current.
    if (c.row >= 1 && c.column >= 1 && c.row <= table->rowCount() && c.column <= table->columnCount()) {
        table->setCurrentCell(c.row - 1, c.column - 1);
    } else {
        table->setCurrentCell(-1, -1);
    }
}

void QtDialog::syncCell(int index, int column, int row) {
    auto* table = qobject_cast<QTableWidget*>(bound_[static_cast<std::size_t>(index)].widget.data());
    const ControlModel& m = control(index);
    if (table == nullptr || !m.grid) return;
    const GridModel& g = *m.grid;
    if (column < 1 || row < 1 || column > g.columnCount() || row > g.rows()) return;
    // The table may still have fewer rows or columns than the model, so both sizes are checked.
    if (row > table->rowCount() || column > table->columnCount()) return;
    QSignalBlocker block(table);
    QTableWidgetItem* item = table->item(row - 1, column - 1);
    // Cells get their item at the first sync; a table cell without one has no flags or text to
    // set.
    if (item == nullptr) {
        item = new QTableWidgetItem;
        table->setItem(row - 1, column - 1, item);
    }
    const GridColumn& gc = g.columns[static_cast<std::size_t>(column - 1)];
    const std::string& cell = g.cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    FieldState colState = g.columnStates[static_cast<std::size_t>(column - 1)];
    // Column and grid both have a say. A read-only column in an enabled grid is enabled but not
    // editable: its cells can be selected, but neither typed in nor ticked.
    bool enabled = colState != FieldState::Greyed && m.state != FieldState::Greyed;
    bool editable = colState == FieldState::Enabled && m.state == FieldState::Enabled;
    Qt::ItemFlags flags = Qt::ItemIsSelectable;
    if (enabled) flags |= Qt::ItemIsEnabled;
    if (gc.kind == GridColumnKind::CheckBox) {
        if (editable) flags |= Qt::ItemIsUserCheckable;
        item->setFlags(flags);
        item->setText(QString());
        // Any content but "1" shows as not ticked.
        item->setCheckState(cell == "1" ? Qt::Checked : Qt::Unchecked);
    } else {
        if (editable) flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        QString text = fromCp(cell);
        if (item->text() != text) item->setText(text);
        if (gc.kind == GridColumnKind::Integer || gc.kind == GridColumnKind::Real) {
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
}

void QtDialog::syncTab(int index) {
    auto* tabs = qobject_cast<QTabWidget*>(bound_[static_cast<std::size_t>(index)].widget.data());
    const ControlModel& m = control(index);
    if (tabs == nullptr || !m.tab) return;
    QSignalBlocker block(tabs);
    const TabModel& t = *m.tab;
    for (std::size_t k = 0; k < t.pages.size() && static_cast<int>(k) < tabs->count(); ++k) {
        // A page can be opened only in the state Enabled; a greyed or read-only one keeps its tab
        // but cannot be chosen.
        tabs->setTabEnabled(static_cast<int>(k), t.pageStates[k] == FieldState::Enabled);
        tabs->setTabVisible(static_cast<int>(k), t.pageStates[k] != FieldState::Hidden);
        // The model names the current page by its dialog number, which is translated here into the
        // tab's position.
        if (t.pages[k].dialog == t.current) tabs->setCurrentIndex(static_cast<int>(k));
    }
}

void QtDialog::applyFocus() {
    auto focus = model_->focus();
    if (!focus) return;
    int i = indexOf(*focus);
    if (i < 0) return;
    if (QWidget* w = bound_[static_cast<std::size_t>(i)].widget) w->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- widgets -> model

void QtDialog::textEdited(int index, const QString& text) {
    // The model's user... calls answer with a text that is empty when the input was taken. On a
    // refusal the field goes back to the model's text.
    if (!model_->userType(control(index).ctl(), toCp(text)).empty()) {
        syncControl(index);
        return;
    }
    // The model follows each keystroke, but the program hears of the change once: typing "125"
    // makes three calls to userType and one event, sent by editingFinished.
    dirty_[static_cast<std::size_t>(index)] = true;
}

void QtDialog::editingFinished(int index) {
    // Qt also sends this signal when Enter is pressed or the field is left without an edit. The
    // mark keeps those silent, and Enter followed by leaving the field gives one event.
    if (!dirty_[static_cast<std::size_t>(index)]) return;
    dirty_[static_cast<std::size_t>(index)] = false;
    fieldChanged(index);
}

void QtDialog::checkClicked(int index, bool on) {
    bool taken = model_->userCheck(control(index).ctl(), on).empty();
    // Qt has already moved the tick when the click arrives, so the box is set from the model
    // whether the click was taken or not.
    syncControl(index);
    if (taken) fieldChanged(index);
}

void QtDialog::radioClicked(int index) {
    bool taken = model_->userCheck(control(index).ctl(), true).empty();
    // The whole page is refreshed, before the event goes out, because the button that went off has
    // to change as well.
    syncRadios(control(index).page);
    if (taken) fieldChanged(index);
}

void QtDialog::selected(int index, int option) {
    if (model_->userSelect(control(index).ctl(), std::max(option, 0)).empty()) {
        fieldChanged(index);
    } else {
        syncControl(index);
    }
}

void QtDialog::cellChanged(int index, QTableWidgetItem* item) {
    const ControlModel& m = control(index);
    if (item == nullptr || !m.grid) return;
    int column = item->column() + 1;
    int row = item->row() + 1;
    if (column < 1 || column > m.grid->columnCount()) return;
    bool check = m.grid->columns[static_cast<std::size_t>(column - 1)].kind == GridColumnKind::CheckBox;
    // A tick is kept in the model as the text "1" or "0".
    std::string text = check ? (item->checkState() == Qt::Checked ? "1" : "0") : toCp(item->text());
    bool taken = model_->userTypeCell(m.ctl(), column, row, text).empty();
    // Brings back the old content if the model refused the new one, and otherwise shows the cell
    // as the model holds it.
    syncCell(index, column, row);
    if (taken) fieldChanged(index, column, row);
}

void QtDialog::cellMadeCurrent(int index, int row, int column) {
    const ControlModel& m = control(index);
    // Cell takes the column first, Qt the row. If the model already has this cell as current,
    // there is nothing to report.
    if (m.grid && m.grid->current == Cell{column + 1, row + 1}) return;
    cellClicked(index, row, column);
}

void QtDialog::cellClicked(int index, int row, int column) {
    const ControlModel& m = control(index);
    if (!m.grid || row < 0 || column < 0) return;
    if (model_->userClickCell(m.ctl(), column + 1, row + 1).empty()) {
        // kCellClicked sets a click apart from an edit of the cell, for which cellChanged passes
        // no such argument.
        fieldChanged(index, column + 1, row + 1, kCellClicked);
    } else {
        syncCurrentCell(index);
    }
}

void QtDialog::tabChanged(int index, int tabIndex) {
    const ControlModel& m = control(index);
    // Qt reports index -1 when no tab is current.
    if (!m.tab || tabIndex < 0 || tabIndex >= static_cast<int>(m.tab->pages.size())) return;
    int page = m.tab->pages[static_cast<std::size_t>(tabIndex)].dialog;
    if (model_->userSelectPage(m.ctl(), page).empty()) {
        fieldChanged(index);
    } else {
        syncTab(index);
    }
}

void QtDialog::pushed(int index) {
    const ControlModel& m = control(index);
    // A press the model refuses has no effect at all: no field is reported and no loop ends.
    if (!model_->userCanPush(m.ctl()).empty()) return;
    // An edit field left by the press reports its change first.
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
        // editingFinished clears the mark, so a field that has already reported on losing the
        // focus does not report again.
        if (dirty_[i]) editingFinished(static_cast<int>(i));
    }
    if (loop_ != nullptr) {
        // In a modal run the button's id becomes the result of showModal, and no event is posted.
        endModal(m.id());
        return;
    }
    if (!shown()) return;
    Event e;
    e.type = EventType::PushButton;
    e.value1 = m.id();
    e.value2 = m.page;
    e.dialog = id();
    core_->post(e);
}

void QtDialog::rejected() {
    int cancel = indexOf(Ctl(2));
    // If the dialog has a button 2, Escape acts as a press on it, with the same checks: when the
    // model refuses that button, the dialog stays open.
    if (cancel >= 0 && isButtonKind(control(cancel).kind())) {
        pushed(cancel);
        return;
    }
    if (loop_ != nullptr) {
        endModal(2);
        return;
    }
    // Without such a button the program still gets a press of 2, as if there were one.
    Event e;
    e.type = EventType::PushButton;
    e.value1 = 2;
    e.dialog = id();
    core_->post(e);
}

void QtDialog::fieldChanged(int index, int column, int row, int how) {
    // Nothing is sent when the program has not asked for these events, during a modal run, whose
    // caller gets a result instead, or while the window is hidden.
    if (!core_->fieldChangeEvents || loop_ != nullptr || !shown()) return;
    const ControlModel& m = control(index);
    Event e;
    e.type = EventType::FieldChanged;
    e.value1 = m.id();
    e.value2 = m.page;
    e.dialog = id();
    e.x = column;
    e.y = row;
    // Column and row 0 mean that the change concerns the whole control, and value3 is then left
    // alone.
    if (column != 0 || row != 0) e.value3 = how;
    core_->post(e);
}

// ---------------------------------------------------------------- showing

int QtDialog::showModal() {
    std::string line = "dialog " + std::to_string(id()) + " modal";
    // 2 is also the result of Escape, so a dialog without a window looks cancelled to the caller.
    if (!win_) return 2;
    mode_ = DialogMode::Modal;
    // Qt applies a new modality when a window is shown, so a visible one with another modality is
    // hidden first.
    if (win_->isVisible() && win_->windowModality() != Qt::ApplicationModal) win_->hide();
    win_->setWindowModality(Qt::ApplicationModal);
    auto answer = core_->takeAnswer(AutoAnswer::Kind::Modal, id());
    // Without a prepared answer the core may settle the dialog itself; the result is then 2 and
    // the window is not shown.
    if (!answer && core_->answerByDefault(line + " -> 2")) return 2;
    win_->show();
    win_->raise();
    win_->activateWindow();
    applyFocus();

    QEventLoop loop;
    // From here on pushed, rejected, fieldChanged and hide treat the dialog as modal. The pointer
    // refers to a local object and must be cleared before this method returns.
    loop_ = &loop;
    result_ = 0;
    if (answer) {
        // Queued rather than called, because leaving an event loop works only once it runs; the
        // timer fires in the first turn of exec() below.
        QTimer::singleShot(0, win_, [this, a = *answer] {
            for (const auto& t : a.typing) {
                Ctl c(t.page, t.control);
                // An entry with a column or a row goes to a grid cell, any other to the control as
                // a whole. A refused entry is recorded, and the remaining ones are still typed.
                bool ok = t.column > 0 || t.row > 0 ? userTypeCell(c, t.column, t.row, t.text) : userType(c, t.text);
                if (!ok) {
                    core_->record("dialog " + std::to_string(id()) + " " + std::to_string(t.page) + "/" +
                                  std::to_string(t.control) + " typing refused " + quotedForLog(t.text));
                }
            }
            int button = -1;
            for (std::size_t i = 0; i < bound_.size(); ++i) {
                if (control(static_cast<int>(i)).id() == a.button && isButtonKind(control(static_cast<int>(i)).kind())) {
                    button = static_cast<int>(i);
                    break;
                }
            }
            if (button >= 0) {
                userPush(control(button).ctl());
            } else if (a.button == 2) {
                // An answer of 2 in a dialog without a button 2 acts like Escape.
                rejected();
            }
            // An accepted press has cleared loop_ through endModal. If it is still set, the run is
            // ended with 2, as it would otherwise wait for a user.
            if (loop_ != nullptr) {  // the button could not be pressed
                core_->record("dialog " + std::to_string(id()) + " button " + std::to_string(a.button) + " refused");
                endModal(2);
            }
        });
    }
    loop.exec(QEventLoop::DialogExec);
    loop_ = nullptr;  // also when the loop ended otherwise
    if (win_) win_->hide();
    core_->record(line + " -> " + std::to_string(result_));
    return result_;
}

void QtDialog::show(DialogMode mode) {
    if (!win_) return;
    mode_ = mode;
    // Semi-modeless: the dialog keeps the rest of the program from the user,
    // its events still come through the kit's event wait.
    Qt::WindowModality modality = mode == DialogMode::Modeless ? Qt::NonModal : Qt::ApplicationModal;
    // As in showModal, a changed modality needs the window hidden before it is shown again.
    if (win_->isVisible() && win_->windowModality() != modality) win_->hide();
    win_->setWindowModality(modality);
    core_->dialogShown(win_, id());
    win_->show();
    win_->raise();
    win_->activateWindow();
    applyFocus();
    // Lets the window appear and paint before the caller goes on, which may be long before the
    // next event wait.
    QCoreApplication::processEvents();
}

void QtDialog::hide() {
    if (win_) win_->hide();
    // Hiding a dialog during its modal run also ends the run, with the result 0.
    if (loop_ != nullptr) endModal(0);
}

void QtDialog::endModal(int result) {
    QEventLoop* loop = loop_;
    // Cleared before the loop is left, so that events handled on the way out no longer take the
    // dialog for a modal one. showModal reads result_ once exec() has returned.
    loop_ = nullptr;
    result_ = result;
    if (loop != nullptr) loop->exit(0);
}

// ---------------------------------------------------------------- test hooks

bool QtDialog::userCanReach(int index) const {
    // Takes the -1 of indexOf, so callers can pass its result on without a test.
    if (index < 0 || !win_) return false;
    QWidget* w = bound_[static_cast<std::size_t>(index)].widget;
    // The model knows the states of controls, pages and tabs; the widgets
    // also those of the group boxes around them.
    return w != nullptr && !w->isHidden() && w->isEnabledTo(win_) && model_->reachable(control(index).ctl());
}

bool QtDialog::userType(Ctl c, std::string_view text) {
    int i = indexOf(c);
    if (!userCanReach(i)) return false;
    QWidget* w = bound_[static_cast<std::size_t>(i)].widget;
    const ControlModel& m = control(i);
    QString t = fromCp(text);
    switch (m.kind()) {
    case ControlKind::TextField:
    case ControlKind::IntegerField:
    case ControlKind::RealField: {
        auto* edit = static_cast<QLineEdit*>(w);
        {
            QSignalBlocker block(edit);
            edit->setText(t);
        }
        // setText sends no textEdited, so the handler is called directly. It gets the field's own
        // text, which maxLength may have shortened.
        textEdited(i, edit->text());
        editingFinished(i);
        return toCp(edit->text()) == model_->controls()[static_cast<std::size_t>(i)].text;
    }
    case ControlKind::SpinField: {
        auto value = parseIntField(text);
        auto* spin = static_cast<QSpinBox*>(w);
        // Checked here because setValue would quietly move a value outside the range to its
        // nearest end.
        if (!value || *value < spin->minimum() || *value > spin->maximum()) return false;
        spin->setValue(*value);  // reports through valueChanged
        return true;
    }
    case ControlKind::CheckBox: {
        if (text != "1" && text != "0") return false;
        auto* box = static_cast<QCheckBox*>(w);
        {
            QSignalBlocker block(box);
            // Qt changes the tick before it sends clicked; this puts the box in the same state
            // before the handler runs.
            box->setChecked(text == "1");
        }
        checkClicked(i, text == "1");
        return control(i).checked == (text == "1");
    }
    case ControlKind::RadioButton:
        // A radio button can be switched on by a click but not off.
        if (text != "1") return false;
        radioClicked(i);
        return control(i).checked;
    case ControlKind::ListBox:
    case ControlKind::ComboBox: {
        // An exact match wins over one that ignores spaces at the ends: with the options " 10" and
        // "10", the text "10" picks the second.
        int found = -1;
        for (std::size_t k = 0; k < m.options.size() && found < 0; ++k) {
            if (m.options[k] == text) found = static_cast<int>(k);
        }
        auto trim = [](std::string_view s) {
            std::size_t a = s.find_first_not_of(' ');
            // A text of spaces alone becomes empty, so a blank option matches any blank text.
            if (a == std::string_view::npos) return std::string_view();
            return s.substr(a, s.find_last_not_of(' ') - a + 1);
        };
        for (std::size_t k = 0; k < m.options.size() && found < 0; ++k) {
            if (trim(m.options[k]) == trim(text)) found = static_cast<int>(k);
        }
        if (found < 0) return false;
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            QSignalBlocker block(list);
            list->setCurrentRow(found);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QSignalBlocker block(combo);
            combo->setCurrentIndex(found);
        }
        selected(i, found + 1);
        return control(i).selection == found + 1;
    }
    case ControlKind::Tab: {
        auto page = parseIntField(text);
        auto* tabs = static_cast<QTabWidget*>(w);
        if (!page || !m.tab) return false;
        for (std::size_t k = 0; k < m.tab->pages.size(); ++k) {
            if (m.tab->pages[k].dialog != *page) continue;
            // The user could not click on a disabled or hidden tab, so it is refused here too.
            if (!tabs->isTabEnabled(static_cast<int>(k)) || !tabs->isTabVisible(static_cast<int>(k))) return false;
            {
                // The handler is called by hand below; with the signal let through it would run
                // twice.
                QSignalBlocker block(tabs);
                tabs->setCurrentIndex(static_cast<int>(k));
            }
            tabChanged(i, static_cast<int>(k));
            return control(i).tab->current == *page;
        }
        return false;
    }
    default:
        return false;
    }
}

bool QtDialog::userTypeCell(Ctl c, int column, int row, std::string_view text) {
    int i = indexOf(c);
    if (!userCanReach(i)) return false;
    auto* table = qobject_cast<QTableWidget*>(bound_[static_cast<std::size_t>(i)].widget.data());
    if (table == nullptr) return false;
    QTableWidgetItem* item = table->item(row - 1, column - 1);
    // A position outside the table has no item and is refused here, before the model's columns are
    // indexed below.
    if (item == nullptr || table->isColumnHidden(column - 1) || !(item->flags() & Qt::ItemIsEnabled)) return false;
    // A reference to the live model, so the comparison at the end sees what cellChanged left
    // there.
    const GridModel& g = *control(i).grid;
    bool check = g.columns[static_cast<std::size_t>(column - 1)].kind == GridColumnKind::CheckBox;
    if (check) {
        if (!(item->flags() & Qt::ItemIsUserCheckable) || (text != "1" && text != "0")) return false;
    } else if (!(item->flags() & Qt::ItemIsEditable)) {
        return false;
    }
    {
        QSignalBlocker block(table);
        if (check) {
            item->setCheckState(text == "1" ? Qt::Checked : Qt::Unchecked);
        } else {
            item->setText(fromCp(text));
        }
    }
    cellChanged(i, item);
    // True only if the model holds exactly the text that was typed, so a refusal by the model
    // shows up here.
    return g.cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] == text;
}

bool QtDialog::userClickCell(Ctl c, int column, int row) {
    int i = indexOf(c);
    if (i < 0 || !win_) return false;
    auto* table = qobject_cast<QTableWidget*>(bound_[static_cast<std::size_t>(i)].widget.data());
    if (table == nullptr || table->isHidden() || !table->isEnabledTo(win_)) return false;
    QTableWidgetItem* item = table->item(row - 1, column - 1);
    if (item == nullptr || table->isColumnHidden(column - 1) || !(item->flags() & Qt::ItemIsEnabled)) return false;
    // A press and a release of the left button in the middle of the cell,
    // as the user's mouse gives them.
    table->scrollToItem(item);
    // Read after the scrolling, which changes where the cell lies in the viewport.
    const QPoint centre = table->visualItemRect(item).center();
    QWidget* viewport = table->viewport();
    const QPointF global = viewport->mapToGlobal(QPointF(centre));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(centre), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Sent to the viewport, from which the view gets its mouse events, so the press passes through
    // GridWidget::mousePressEvent. That covers a click on a new cell as well as one on the current
    // cell.
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(centre), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    return control(i).grid->current == Cell{column, row};
}

bool QtDialog::userPush(Ctl c) {
    int i = indexOf(c);
    if (!userCanReach(i) || !isButtonKind(control(i).kind())) return false;
    auto* button = qobject_cast<QPushButton*>(bound_[static_cast<std::size_t>(i)].widget.data());
    if (button == nullptr || !button->isEnabled()) return false;
    button->click();
    // Says that the click was delivered, not that the model accepted it. The click may already
    // have ended a modal run.
    return true;
}

// Reads from the widget and not from the model, so a sync that did not happen can be noticed.
// Ticks read as "1" or "0" and a tab control as the dialog number of its page, the same forms that
// userType takes.
std::string QtDialog::shownText(Ctl c) const {
    int i = indexOf(c);
    if (i < 0) return {};
    QWidget* w = bound_[static_cast<std::size_t>(i)].widget;
    if (w == nullptr) return {};
    if (auto* label = qobject_cast<QLabel*>(w)) return toCp(label->text());
    if (auto* box = qobject_cast<QGroupBox*>(w)) return toCp(box->title());
    if (auto* check = qobject_cast<QCheckBox*>(w)) return check->isChecked() ? "1" : "0";
    if (auto* radio = qobject_cast<QRadioButton*>(w)) return radio->isChecked() ? "1" : "0";
    if (auto* button = qobject_cast<QPushButton*>(w)) return toCp(button->text());
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return toCp(edit->text());
    if (auto* spin = qobject_cast<QSpinBox*>(w)) return std::to_string(spin->value());
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        return list->currentItem() != nullptr && list->currentItem()->isSelected() ? toCp(list->currentItem()->text())
                                                                                   : std::string();
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) return toCp(combo->currentText());
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        const ControlModel& m = control(i);
        int k = tabs->currentIndex();
        if (!m.tab || k < 0 || k >= static_cast<int>(m.tab->pages.size())) return {};
        return std::to_string(m.tab->pages[static_cast<std::size_t>(k)].dialog);
    }
    if (auto* bar = qobject_cast<QProgressBar*>(w)) return std::to_string(bar->value());
    return {};
}

std::string QtDialog::shownCell(Ctl c, int column, int row) const {
    int i = indexOf(c);
    if (i < 0) return {};
    auto* table = qobject_cast<QTableWidget*>(bound_[static_cast<std::size_t>(i)].widget.data());
    if (table == nullptr) return {};
    QTableWidgetItem* item = table->item(row - 1, column - 1);
    if (item == nullptr) return {};
    // A tick cell that is not editable lacks the checkable flag, but its text is empty, so either
    // sign leads to the look at the column's kind. An empty text cell passes the first test and
    // falls through to its text.
    if (item->flags() & Qt::ItemIsUserCheckable || item->text().isEmpty()) {
        const GridModel& g = *control(i).grid;
        if (g.columns[static_cast<std::size_t>(column - 1)].kind == GridColumnKind::CheckBox) {
            return item->checkState() == Qt::Checked ? "1" : "0";
        }
    }
    return toCp(item->text());
}

// The reverse of syncState, read from the widgets. As that method disables a read-only button,
// such a button comes out as Greyed. An unknown control counts as Hidden.
FieldState QtDialog::shownState(Ctl c) const {
    int i = indexOf(c);
    if (i < 0) return FieldState::Hidden;
    QWidget* w = bound_[static_cast<std::size_t>(i)].widget;
    if (w == nullptr || w->isHidden()) return FieldState::Hidden;
    if (!w->isEnabled()) return FieldState::Greyed;
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->isReadOnly() ? FieldState::ReadOnly : FieldState::Enabled;
    if (auto* spin = qobject_cast<QSpinBox*>(w)) return spin->isReadOnly() ? FieldState::ReadOnly : FieldState::Enabled;
    if (auto* table = qobject_cast<QTableWidget*>(w)) {
        return table->editTriggers() == QAbstractItemView::NoEditTriggers ? FieldState::ReadOnly : FieldState::Enabled;
    }
    return w->testAttribute(Qt::WA_TransparentForMouseEvents) ? FieldState::ReadOnly : FieldState::Enabled;
}

bool QtDialog::shown() const { return win_ && win_->isVisible(); }

// ---------------------------------------------------------------- legibility

void QtDialog::fitCaption() {
    int needed = captionWidth(win_);
    if (QScreen* screen = win_->screen()) needed = std::min(needed, screen->availableSize().width());
    // Widens the window for a longer caption and never narrows it; the height stays as it is.
    if (win_->width() < needed) win_->resize(needed, win_->height());
}

namespace {

// The text of a widget does not fit it.
bool textCut(const QWidget* w) {
    // Measures a widget's text against its present size. Kinds not listed, such as grids, combo
    // boxes and tab controls, are not judged and give false.
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || label->wordWrap()) return false;
        QSize hint = label->sizeHint();
        return hint.width() > label->width() || hint.height() > label->height();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        if (edit->text().isEmpty()) return false;
        QStyleOptionFrame option;
        option.initFrom(edit);
        int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        // The margin is smaller than the one in showWholeText, so a field widened there to the
        // full need of its text passes.
        return edit->fontMetrics().horizontalAdvance(edit->text()) + 2 * frame + 4 > edit->width();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
        if (box->title().isEmpty()) return false;
        return box->fontMetrics().horizontalAdvance(box->title()) + 2 * box->fontMetrics().height() > box->width();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty() && button->icon().isNull()) return false;
        QSize hint = button->sizeHint();
        if (qobject_cast<const QPushButton*>(w) != nullptr) {
            // A push button's hint holds a margin beyond its text.
            QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
            int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            return text.width() + icon + 4 > button->width() || text.height() > button->height();
        }
        return hint.width() > button->width() || hint.height() > button->height();
    }
    if (const auto* bar = qobject_cast<const QProgressBar*>(w)) {
        return bar->width() < bar->minimumSizeHint().width();
    }
    if (const auto* list = qobject_cast<const QListWidget*>(w)) {
        return widestLine(list) > list->viewport()->width();
    }
    return false;
}

}  // namespace

void QtDialog::checkLayout(std::vector<std::string>& defects, const std::string& where) const {
    struct Placed {
        int id;
        QWidget* widget;
        QRect rect;
    };
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < bound_.size(); ++i) {
        QWidget* w = bound_[i].widget;
        // Holds for what would be seen if the window were shown, so a hidden window can be checked
        // as well. Controls on tab pages that are not in front drop out; layoutDefects brings
        // those pages forward in turn.
        if (w == nullptr || !w->isVisibleTo(win_) || w->window() != win_) continue;
        // All rectangles are in the window's coordinates, so controls of different containers can
        // be compared.
        placed.push_back({model_->controls()[i].id(), w, QRect(w->mapTo(win_, QPoint(0, 0)), w->size())});
    }
    const std::string in = where.empty() ? std::string() : " (" + where + ")";
    if (win_->width() < captionWidth(win_)) defects.push_back("the caption is cut" + in);
    for (const Placed& p : placed) {
        const std::string name = "control " + std::to_string(p.id) + in;
        // Within the dialog, and within every container on the way to it.
        bool inside = win_->rect().contains(p.rect);
        for (QWidget* up = p.widget->parentWidget(); inside && up != nullptr && up != win_; up = up->parentWidget()) {
            // Contents of a scroll area may reach beyond it, so the walk up stops there.
            if (qobject_cast<QAbstractScrollArea*>(up) != nullptr) break;
            inside = QRect(up->mapTo(win_, QPoint(0, 0)), up->size()).contains(p.rect);
        }
        if (!inside) defects.push_back(name + " lies outside its dialog");
        if (p.rect.width() <= 0 || p.rect.height() <= 0) defects.push_back(name + " has no room");
        if (textCut(p.widget)) defects.push_back(name + " shows its text cut");
    }
    for (std::size_t a = 0; a < placed.size(); ++a) {
        for (std::size_t b = a + 1; b < placed.size(); ++b) {
            // A group box or tab control covers its own members by design; pairs of that sort are
            // no overlap.
            if (placed[a].widget->isAncestorOf(placed[b].widget) || placed[b].widget->isAncestorOf(placed[a].widget)) {
                continue;
            }
            // Rectangles that merely touch do not intersect: one covering x 0 to 9 and the next
            // starting at 10 are fine.
            if (placed[a].rect.intersects(placed[b].rect)) {
                defects.push_back("controls " + std::to_string(placed[a].id) + " and " + std::to_string(placed[b].id) +
                                  " overlap" + in);
            }
        }
    }
}

std::vector<std::string> QtDialog::layoutDefects(const std::string& pngPrefix) {
    std::vector<std::string> defects;
    if (!win_) return defects;
    QCoreApplication::processEvents();
    // A fit still waiting for the event loop is done now, so that the check sees the final sizes.
    // The timer's own later call then finds nothing to enlarge unless something has changed.
    if (fitScheduled_) fitNow();
    auto picture = [&](const std::string& suffix) {
        if (pngPrefix.empty()) return;
        const std::string file = pngPrefix + suffix + ".png";
        if (!win_->grab().save(QString::fromStdString(file))) defects.push_back("no picture " + file);
    };
    checkLayout(defects, {});
    picture({});
    // Every further page of each tab control in turn.
    for (std::size_t i = 0; i < bound_.size(); ++i) {
        auto* tabs = qobject_cast<QTabWidget*>(bound_[i].widget.data());
        // A tab control on a page that is not in front is passed over.
        if (tabs == nullptr || !tabs->isVisibleTo(win_)) continue;
        const int current = tabs->currentIndex();
        const ControlModel& m = model_->controls()[i];
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == current) continue;
            {
                // With the signals blocked the model is not told of the page, so the check changes
                // neither its current page nor sends an event.
                QSignalBlocker block(tabs);
                tabs->setCurrentIndex(page);
            }
            // The page has to be laid out and given its size before it is measured.
            QCoreApplication::processEvents();
            std::string pageName = std::to_string(page + 1);
            if (m.tab && static_cast<std::size_t>(page) < m.tab->pages.size()) {
                pageName = std::to_string(m.tab->pages[static_cast<std::size_t>(page)].dialog);
            }
            checkLayout(defects, "page " + pageName);
            picture("-" + pageName);
        }
        QSignalBlocker block(tabs);
        // Puts the page back that was in front, which is still the one the model knows.
        tabs->setCurrentIndex(current);
    }
    return defects;
}

}  // namespace kit::qtk
