// The state of a loaded dialog (see kit/dialog_model.h).
#include "kit/dialog_model.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

namespace kit {

// ---------------------------------------------------------------- numbers

namespace {

// Strips spaces and tabs from both ends and returns a view into the caller's characters, so the
// result is valid just as long as the text passed in. Line breaks are not stripped, so a number
// followed by one fails to parse.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Accepts an optional sign and decimal digits with blanks around them, and nothing else. The
// syntax is checked by hand first because strtoll would stop quietly at the first odd character: "
// +42 " gives 42, while "12a", "1 2", "-" and an empty text give nullopt.
std::optional<int> parseIntField(std::string_view text) {
    std::string_view s = trimBlanks(text);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Catches both an empty text and a lone sign, since in each case no character is left for the
    // digits.
    if (i == s.size()) return std::nullopt;
    for (std::size_t k = i; k < s.size(); ++k) {
        if (!isDigit(s[k])) return std::nullopt;
    }
    // strtoll needs a terminated string, which a string_view does not promise.
    std::string copy(s);
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    long long v = std::strtoll(copy.c_str(), nullptr, 10);
    // Two limits apply: ERANGE catches what does not fit a long long, and the comparisons catch
    // what does not fit 32 bits. 2147483647 passes and 2147483648 gives nullopt, so the cast below
    // cannot change the value.
    if (errno == ERANGE || v < -2147483647LL - 1 || v > 2147483647LL) return std::nullopt;
    return static_cast<int>(v);
}

// Checks the whole syntax before calling strtof, which by itself would also take forms such as
// "inf", "nan" or hexadecimal. "1.", ".5" and "-2e3" pass; ".", "1e" and "1.2.3" give nullopt.
std::optional<float> parseRealField(std::string_view text) {
    std::string_view s = trimBlanks(text);
    // sign, digits with at most one point (at least one digit), optional exponent
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    bool point = false;
    // The loop ends at a second point, because `point` is already set. That character is then left
    // over and the test for the end of the text rejects it: "1.2.3" stops after "1.2".
    while (i < s.size() && (isDigit(s[i]) || (s[i] == '.' && !point))) {
        if (s[i] == '.') point = true; else ++digits;
        ++i;
    }
    // The point does not count as a digit, so "." or "+." ends here.
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) { ++i; ++expDigits; }
        // Once an "e" is present its digits are required; "3e" and "3e+" are refused rather than
        // read as 3.
        if (expDigits == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    std::string copy(s);
    errno = 0;
    float v = std::strtof(copy.c_str(), nullptr);
    // strtof may report ERANGE for results that are too large and for those too small. Only an
    // infinite result is refused; a tiny number such as 1e-60 is accepted with whatever near-zero
    // value strtof returns.
    if (errno == ERANGE && std::isinf(v)) return std::nullopt;
    return v;
}

std::string formatRealField(float value, int width, int decimals) {
    if (decimals < 0) decimals = 0;
    // The cap keeps the text within the buffer: the largest float has 39 digits before the point,
    // so sign, point and 30 decimals bring it to 71 characters.
    if (decimals > 30) decimals = 30;
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    std::string s(buffer);
    // "-0.00" shows as "0.00"
    if (!s.empty() && s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    if (width > 0 && s.size() > static_cast<std::size_t>(width)) return std::string(static_cast<std::size_t>(width), '*');
    return s;
}

const char* controlKindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::Label: return "label";
    case ControlKind::CentredLabel: return "centred label";
    case ControlKind::GroupBox: return "group box";
    case ControlKind::PushButton: return "push button";
    case ControlKind::DefaultButton: return "default button";
    case ControlKind::PictureButton: return "picture button";
    case ControlKind::CheckBox: return "check box";
    case ControlKind::RadioButton: return "radio button";
    case ControlKind::TextField: return "text field";
    case ControlKind::IntegerField: return "integer field";
    case ControlKind::RealField: return "real field";
    case ControlKind::SpinField: return "spin field";
    case ControlKind::ListBox: return "list box";
    case ControlKind::ComboBox: return "combo box";
    case ControlKind::Grid: return "grid";
    case ControlKind::Tab: return "tab control";
    case ControlKind::ProgressBar: return "progress bar";
    case ControlKind::Icon: return "icon";
    }
    // Reached for a value that matches none of the cases, so callers can put the result straight
    // into a message without testing for null.
    return "control";
}

// These words end up in the refusals built by the user-side methods, for example "dialog 7 control
// 0/12 is greyed".
const char* fieldStateName(FieldState state) {
    switch (state) {
    case FieldState::Enabled: return "enabled";
    case FieldState::Greyed: return "greyed";
    case FieldState::ReadOnly: return "readonly";
    case FieldState::Hidden: return "hidden";
    }
    return "enabled";
}

namespace {

// Kinds whose text the number methods may read and write. Labels count, so a program can show a
// number in a label with setInt or setReal, although a user cannot type there; isEditField draws
// that narrower line.
bool isTextual(ControlKind k) {
    switch (k) {
    case ControlKind::Label:
    case ControlKind::CentredLabel:
    case ControlKind::TextField:
    case ControlKind::IntegerField:
    case ControlKind::RealField:
    case ControlKind::SpinField:
        return true;
    default:
        return false;
    }
}

bool isEditField(ControlKind k) {
    return k == ControlKind::TextField || k == ControlKind::IntegerField || k == ControlKind::RealField ||
           k == ControlKind::SpinField;
}

bool isButton(ControlKind k) {
    return k == ControlKind::PushButton || k == ControlKind::DefaultButton || k == ControlKind::PictureButton;
}

bool isList(ControlKind k) { return k == ControlKind::ListBox || k == ControlKind::ComboBox; }

bool isTick(ControlKind k) { return k == ControlKind::CheckBox || k == ControlKind::RadioButton; }

// Gives the column kind for a template control that stands for a whole column. Kinds without a
// case of their own, labels and text fields among them, become text columns.
GridColumnKind columnKindOf(ControlKind k) {
    switch (k) {
    case ControlKind::CheckBox: return GridColumnKind::CheckBox;
    case ControlKind::IntegerField:
    case ControlKind::SpinField: return GridColumnKind::Integer;
    case ControlKind::RealField: return GridColumnKind::Real;
    case ControlKind::ComboBox:
    case ControlKind::ListBox: return GridColumnKind::Combo;
    default: return GridColumnKind::Text;
    }
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

// ---------------------------------------------------------------- loading

struct DialogModel::Loader {
    // Both are references, so the resources and the model must outlive the loader.
    // DialogModel::load keeps the loader as a local variable next to the model it fills.
    const Resources& resources;
    DialogModel& model;
    // Doubles as the failure flag: columnsOf returns a plain vector, so its caller looks here to
    // tell an error from a grid without columns.
    int code = kErrNone;
    std::string reason;
    std::set<int> seen;  // dialogs loaded so far, against pages that loop

    // Records the error and returns false, so that a bool method can write `return fail(...)`. The
    // model may be half filled by then; load discards it.
    bool fail(int c, std::string why) {
        code = c;
        reason = std::move(why);
        return false;
    }

    static std::string name(int dialog, int page) {
        return page == 0 ? "dialog " + std::to_string(dialog) : "page " + std::to_string(page);
    }

    // Picks a grid's columns from the first source that has some: the control's own list, then the
    // columns defined by controls in the template dialog, then one column per template control. An
    // explicit count in the entry is applied last and overrides the length of whichever list was
    // found.
    std::vector<GridColumn> columnsOf(const Control& grid, const ExtraData::GridEntry* entry, int page) {
        std::vector<GridColumn> cols = grid.columns;
        if (cols.empty() && entry != nullptr && entry->templateDialog != 0) {
            const DialogResource* t = resources.dialog(entry->templateDialog);
            if (t == nullptr) {
                fail(kErrNoResource, "grid " + std::to_string(grid.id) + " of " + name(model.id_, page) +
                                         ": no template dialog " + std::to_string(entry->templateDialog));
                return {};
            }
            // A template may hold controls that carry column lists of their own; these are joined
            // in control order. The one-column-per-control reading below is used just when this
            // yields nothing.
            for (const Control& c : t->controls) cols.insert(cols.end(), c.columns.begin(), c.columns.end());
            if (cols.empty()) {
                for (const Control& c : t->controls) {
                    GridColumn col;
                    col.heading = c.text;
                    col.kind = columnKindOf(c.kind);
                    // Divides the control width by 4, rounding up: 8 gives (8 + 3) / 4 = 2 and 10
                    // gives 13 / 4 = 3. A width of 0 or less leaves the column's default.
                    if (c.width > 0) col.width = (c.width + 3) / 4;
                    cols.push_back(col);
                }
            }
        }
        // Cuts the list or pads it with default columns. With three columns found and a count of
        // 5, two default ones are added; a count of 2 drops the third. A count of 0 leaves the
        // list as it is.
        if (entry != nullptr && entry->columns > 0) cols.resize(static_cast<std::size_t>(entry->columns));
        return cols;
    }

    // Adds the controls of `resource` as page `page` (0 for the dialog itself).
    bool add(const DialogResource& resource, int page) {
        // The set is shared by the whole recursion and includes the opening dialog, so a page that
        // leads back to an ancestor stops here instead of recursing without end. Two tabs that
        // name the same page are refused as well, which keeps a page number enough to identify one
        // set of controls.
        if (!seen.insert(resource.id).second) {
            return fail(kErrBadExtraData,
                        "page " + std::to_string(resource.id) + " appears twice among the pages, or within itself");
        }
        std::string why;
        auto parsed = parseExtraData(resource.extra, &why);
        // The extra data is parsed before a control is added, and the parser's own explanation is
        // appended to the name of the dialog or page.
        if (!parsed) return fail(kErrBadExtraData, name(model.id_, page) + ": " + why);
        const ExtraData& extra = *parsed;

        // controls_ is one flat list for the dialog and its pages. This dialog's controls occupy
        // the indices from `first` up to `last`, and the steps below keep to that stretch, because
        // the same id may occur again on another page.
        std::size_t first = model.controls_.size();
        for (const Control& c : resource.controls) {
            for (std::size_t k = first; k < model.controls_.size(); ++k) {
                // Ids must be unique within one page, as lookups go by page and id. Id 0 is exempt
                // and may repeat; a lookup for it finds the first such control.
                if (model.controls_[k].id() == c.id && c.id != 0) {
                    return fail(kErrBadExtraData,
                                name(model.id_, page) + ": control " + std::to_string(c.id) + " appears twice");
                }
            }
            ControlModel m;
            m.resource = c;
            m.page = page;
            // The resource keeps the original text, while this copy is the live value that
            // setText, setInt and userType replace.
            m.text = c.text;
            model.controls_.push_back(std::move(m));
        }
        std::size_t last = model.controls_.size();
        // Finds a control of this page by id. The pointer is valid only until controls_ grows,
        // which happens when tab pages are loaded, so it must not be kept across that step.
        auto local = [&](int id) -> ControlModel* {
            for (std::size_t k = first; k < last; ++k) {
                if (model.controls_[k].id() == id) return &model.controls_[k];
            }
            return nullptr;
        };
        // Builds the error for a section that names an unsuitable control, telling a missing id
        // from one of the wrong kind, and returns false through fail.
        auto unfit = [&](const char* section, int id, const char* expected) {
            ControlModel* c = local(id);
            return fail(kErrBadExtraData, name(model.id_, page) + ": " + section + " names control " +
                                              std::to_string(id) +
                                              (c == nullptr ? ", which it lacks"
                                                            : std::string(", a ") + controlKindName(c->kind()) +
                                                                  ", not a " + expected));
        };

        // radio groups in resource order
        for (std::size_t k = first; k < last; ++k) {
            ControlModel& c = model.controls_[k];
            if (c.kind() != ControlKind::RadioButton) continue;
            // A run of adjacent radio buttons forms a group; a group flag or another kind of
            // control in between starts the next. For radio, radio, label, radio the result is two
            // groups, of two and one. Testing k == first ahead of k - 1 keeps the group from
            // continuing one on an earlier page and avoids index -1.
            bool startsGroup = c.resource.groupStart || k == first ||
                               model.controls_[k - 1].kind() != ControlKind::RadioButton;
            if (startsGroup) model.radioGroups_.push_back({page, {}});
            // Groups are referred to by index into radioGroups_, not by pointer, so the link still
            // holds when the vectors grow and when the model is copied by snapshot.
            c.radioGroup = static_cast<int>(model.radioGroups_.size()) - 1;
            model.radioGroups_.back().members.push_back(c.id());
        }

        // This must follow the grouping above, because choose clears the other members through the
        // group index. If two radio buttons of a group are marked, the one visited last stays
        // checked.
        for (const auto& [id, state] : extra.checks) {
            ControlModel* c = local(id);
            if (c == nullptr || !isTick(c->kind())) return unfit("[Checks]", id, "check box or radio button");
            if (state != 0) {
                if (c->kind() == ControlKind::RadioButton) model.choose(*c); else c->checked = true;
            } else {
                c->checked = false;
            }
        }
        for (const auto& [id, entry] : extra.menus) {
            ControlModel* c = local(id);
            if (c == nullptr || !isList(c->kind())) return unfit("[Menus]", id, "list or combo box");
            c->options = entry.options;
            // The initial selection is stored as given, without comparing it to the number of
            // options; getText makes that comparison when it reads.
            c->selection = entry.initial;
        }
        // Ranges, lengths and colours that name a control this page lacks are skipped without an
        // error, unlike checks, menus, grids and tabs, which make the load fail.
        for (const auto& [id, range] : extra.ranges) {
            if (ControlModel* c = local(id)) c->range = range;
        }
        for (const auto& [id, length] : extra.lengths) {
            if (ControlModel* c = local(id)) c->maxLength = length;
        }
        for (const auto& [id, colour] : extra.colours) {
            if (ControlModel* c = local(id)) c->colour = colour;
        }
        // This loop just validates. The building loop further down starts from the controls and
        // looks up their entries, so an entry for a missing or unsuitable control would go
        // unnoticed there.
        for (const auto& [id, entry] : extra.grids) {
            ControlModel* c = local(id);
            if (c == nullptr || c->kind() != ControlKind::Grid) return unfit("[Grids]", id, "grid");
        }
        for (const auto& [id, entry] : extra.tabs) {
            ControlModel* c = local(id);
            if (c == nullptr || c->kind() != ControlKind::Tab) return unfit("[Tabs]", id, "tab control");
        }
        for (std::size_t k = first; k < last; ++k) {
            ControlModel& c = model.controls_[k];
            if (c.kind() != ControlKind::Grid) continue;
            auto it = extra.grids.find(c.id());
            // Stays null for a grid without an entry. Such a grid still gets a GridModel, with
            // default capacity and labels, so `grid` is set for each grid control and later code
            // can test it instead of the kind.
            const ExtraData::GridEntry* entry = it == extra.grids.end() ? nullptr : &it->second;
            GridModel g;
            g.columns = columnsOf(c.resource, entry, page);
            // An empty column list is legal, so the error code is what tells that the template
            // dialog was missing.
            if (code != kErrNone) return false;
            for (const GridColumn& col : g.columns) {
                // columnStates runs parallel to columns, one state per column. setColumnState and
                // the user-side cell methods index it with the same column number and rely on
                // equal lengths.
                g.columnStates.push_back(col.readOnly ? FieldState::ReadOnly : FieldState::Enabled);
            }
            if (entry != nullptr) {
                g.capacity = entry->rows;
                g.rowLabelWidth = entry->rowLabelWidth;
                g.rowLabels = entry->rowLabels;
                // Starts with as many blank rows as the entry gives, each as wide as the column
                // list, which is what lets cell access index by column after one bounds check.
                g.cells.assign(static_cast<std::size_t>(entry->rows),
                               std::vector<std::string>(g.columns.size()));
            }
            c.grid = std::move(g);
        }
        // Tab pages last: loading them adds controls after this dialog's.
        std::vector<std::pair<int, ExtraData::TabEntry>> tabs;
        // Holds the work for the recursion by control id. References such as `c` do not survive
        // the loading of pages, since new controls can move the whole vector.
        for (std::size_t k = first; k < last; ++k) {
            ControlModel& c = model.controls_[k];
            if (c.kind() != ControlKind::Tab) continue;
            TabModel t;
            auto it = extra.tabs.find(c.id());
            if (it != extra.tabs.end()) {
                t.pages = it->second.pages;
                t.pageStates.assign(t.pages.size(), FieldState::Enabled);
                // The first page is the fallback. The loop after it replaces the choice if the
                // entry's initial page is really among the pages: with pages 201 and 202, initial
                // 202 selects 202, and initial 999 leaves 201.
                if (!t.pages.empty()) t.current = t.pages.front().dialog;
                for (const auto& p : t.pages) {
                    if (p.dialog == it->second.initial) t.current = p.dialog;
                }
                tabs.emplace_back(c.id(), it->second);
            }
            // Set even when there is no entry, so each tab control has a TabModel, possibly
            // without pages.
            c.tab = std::move(t);
        }
        for (const auto& [tabId, entry] : tabs) {
            for (const auto& p : entry.pages) {
                const DialogResource* pr = resources.dialog(p.dialog);
                if (pr == nullptr) {
                    return fail(kErrNoResource, "tab " + std::to_string(tabId) + " of " + name(model.id_, page) +
                                                    ": no page dialog " + std::to_string(p.dialog));
                }
                // pages_ and pageTabs_ are parallel: tabOf finds a page in the first and reads its
                // owner at the same index in the second. Both must be extended together.
                model.pages_.push_back(p.dialog);
                model.pageTabs_.push_back(Ctl(page, tabId));
                // The page's dialog id becomes the page number of its controls, and a page may
                // contain tabs of its own. The code and reason are already set by the inner call,
                // so false is simply passed on.
                if (!add(*pr, p.dialog)) return false;
            }
        }
        return true;
    }
};

// Builds the model completely or returns null; a model that failed halfway is destroyed here. Both
// out parameters may be null. On success the error code is set to kErrNone and the reason is left
// untouched.
std::unique_ptr<DialogModel> DialogModel::load(const Resources& resources, int id, int* errorCode,
                                               std::string* reason) {
    auto report = [&](int c, std::string why) -> std::unique_ptr<DialogModel> {
        if (errorCode) *errorCode = c;
        if (reason) *reason = std::move(why);
        return nullptr;
    };
    const DialogResource* r = resources.dialog(id);
    if (r == nullptr) return report(kErrNoResource, "no dialog " + std::to_string(id) + " in the resources");
    auto m = std::make_unique<DialogModel>(Key{});
    m->id_ = id;
    m->caption_ = r->caption;
    m->width_ = r->width;
    m->height_ = r->height;
    Loader loader{resources, *m, kErrNone, {}, {}};
    // Page 0 stands for the dialog itself; the pages of its tabs are added by recursion from this
    // one call.
    if (!loader.add(*r, 0)) return report(loader.code, loader.reason);
    if (errorCode) *errorCode = kErrNone;
    return m;
}

// Copies the whole state but detaches the callbacks, so changes made to the copy do not reach the
// listener and its errors are not reported to the sink.
std::unique_ptr<DialogModel> DialogModel::snapshot() const {
    auto copy = std::make_unique<DialogModel>(*this);
    copy->sink_ = nullptr;
    copy->listener_ = nullptr;
    return copy;
}

// ---------------------------------------------------------------- lookup

const ControlModel* DialogModel::find(Ctl c) const {
    for (const ControlModel& m : controls_) {
        if (m.page == c.page && m.id() == c.id) return &m;
    }
    return nullptr;
}

// Reuses the const search. Casting the const away is sound because this method is itself called on
// a non-const model.
ControlModel* DialogModel::findMutable(Ctl c) { return const_cast<ControlModel*>(std::as_const(*this).find(c)); }

bool DialogModel::isPage(int page) const {
    for (int p : pages_) {
        if (p == page) return true;
    }
    return false;
}

// Returns the tab control that holds a page. Ctl(0) stands for no owner; userReach copes with it
// by checking that what it finds really has tab data.
Ctl DialogModel::tabOf(int page) const {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i] == page) return pageTabs_[i];
    }
    return Ctl(0);
}

// Names a control as page/id in messages: control 12 on page 201 of dialog 7 reads "dialog 7
// control 201/12".
std::string DialogModel::where(Ctl c) const {
    return "dialog " + std::to_string(id_) + " control " + std::to_string(c.page) + "/" + std::to_string(c.id);
}

// Adds a hint when the same id exists elsewhere, which is the usual sign of a forgotten page
// number. The hint names the first match in loading order.
std::string DialogModel::missing(Ctl c) const {
    std::string s = where(c) + " does not exist";
    for (const ControlModel& m : controls_) {
        if (m.id() == c.id) return s + " (control " + std::to_string(c.id) + " is on page " + std::to_string(m.page) + ")";
    }
    return s;
}

// Gives the page of the first control with this id in loading order, so the dialog's own controls
// win over those of its pages. -1 means none, as 0 is a valid page.
int DialogModel::pageOf(int controlId) const {
    for (const ControlModel& m : controls_) {
        if (m.id() == controlId) return m.page;
    }
    return -1;
}

// Const, so that getters can report too. Without a sink the message is dropped, and the caller
// sees just the fallback value.
void DialogModel::error(int code, const std::string& what) const {
    if (sink_) sink_(code, what);
}

void DialogModel::notify(const DialogChange& change) const {
    if (listener_) listener_(change);
}

// Lookup for the program-side methods: a missing control goes to the error sink under the name of
// the operation, and the caller then returns early on null.
const ControlModel* DialogModel::need(Ctl c, const char* operation) const {
    const ControlModel* m = find(c);
    if (m == nullptr) {
        error(kErrNoControl, std::string(operation) + ": " + missing(c));
    }
    return m;
}

ControlModel* DialogModel::needMutable(Ctl c, const char* operation) {
    return const_cast<ControlModel*>(need(c, operation));
}

// Reports a missing control or a wrong kind itself, so callers need no message of their own. It
// returns a const grid; methods that write check with it first and then fetch the grid again
// through findMutable.
const GridModel* DialogModel::needGrid(Ctl c, const char* operation) const {
    const ControlModel* m = need(c, operation);
    if (m == nullptr) return nullptr;
    if (!m->grid) {
        error(kErrWrongKind, std::string(operation) + ": " + where(c) + " is a " + controlKindName(m->kind()) +
                                 ", not a grid");
        return nullptr;
    }
    return &*m->grid;
}

bool DialogModel::reachable(Ctl c) const {
    const ControlModel* m = find(c);
    return m != nullptr && userReach(*m).empty();
}

// Returns the reason why the user cannot operate a control, or an empty string if nothing prevents
// it. It checks the control's own state, then the state of its page, then does the same for the
// tab control holding that page, up to page 0. Whether the page is the one currently selected is
// not tested.
std::string DialogModel::userReach(const ControlModel& c) const {
    if (c.state != FieldState::Enabled) {
        return where(c.ctl()) + " is " + fieldStateName(c.state);
    }
    if (c.page == 0) return {};
    Ctl tab = tabOf(c.page);
    const ControlModel* t = find(tab);
    // Without an owning tab there is nothing further up to forbid access, so the control counts as
    // reachable.
    if (t == nullptr || !t->tab) return {};
    for (std::size_t i = 0; i < t->tab->pages.size(); ++i) {
        if (t->tab->pages[i].dialog == c.page && t->tab->pageStates[i] != FieldState::Enabled) {
            return "page " + std::to_string(c.page) + " of dialog " + std::to_string(id_) + " is " +
                   fieldStateName(t->tab->pageStates[i]);
        }
    }
    // The tab control may itself sit on a page, so its state and its page are checked in turn. A
    // greyed outer tab thus blocks the controls on its inner pages.
    return userReach(*t);
}

// ---------------------------------------------------------------- program side

void DialogModel::setCaption(std::string_view caption) {
    caption_ = std::string(caption);
    notify({DialogChange::Aspect::Caption, Ctl(0)});
}

// On a list or combo box this selects the option with exactly this text, the first one if there
// are duplicates, and notifies a selection change. Other kinds store the text, except grids, tabs
// and progress bars, which report an error. The maximum length is applied in userType, not here.
void DialogModel::setText(Ctl c, std::string_view text) {
    ControlModel* m = needMutable(c, "setText");
    if (m == nullptr) return;
    if (isList(m->kind())) {
        for (std::size_t i = 0; i < m->options.size(); ++i) {
            if (m->options[i] == text) {
                // Selections count from 1 and 0 means none, so the option at index 0 is stored as
                // 1.
                m->selection = static_cast<int>(i) + 1;
                notify({DialogChange::Aspect::Selection, c});
                return;
            }
        }
        error(kErrBadIndex, "setText: " + where(c) + " has no option " + quoted(text));
        return;
    }
    if (m->grid || m->tab || m->kind() == ControlKind::ProgressBar) {
        error(kErrWrongKind, std::string("setText: ") + where(c) + " is a " + controlKindName(m->kind()));
        return;
    }
    m->text = std::string(text);
    notify({DialogChange::Aspect::Text, c, DialogChange::Kind::Text});
}

std::string DialogModel::getText(Ctl c) const {
    const ControlModel* m = need(c, "getText");
    if (m == nullptr) return {};
    if (isList(m->kind())) {
        // Guards the index: 0 means nothing is selected, and an initial selection from the
        // resources may lie beyond the options. Both give an empty text without an error.
        if (m->selection >= 1 && m->selection <= static_cast<int>(m->options.size())) {
            return m->options[static_cast<std::size_t>(m->selection - 1)];
        }
        return {};
    }
    if (m->grid || m->tab || m->kind() == ControlKind::ProgressBar) {
        error(kErrWrongKind, std::string("getText: ") + where(c) + " is a " + controlKindName(m->kind()));
        return {};
    }
    return m->text;
}

// Shared check of the four number methods for fields and labels. It returns a const pointer, so
// the setters look the control up again to change it.
const ControlModel* DialogModel::numberField(Ctl c, const char* operation) const {
    const ControlModel* m = need(c, operation);
    if (m == nullptr) return nullptr;
    if (!isTextual(m->kind())) {
        error(kErrWrongKind, std::string(operation) + ": " + where(c) + " is a " + controlKindName(m->kind()) +
                                 ", not a field");
        return nullptr;
    }
    return m;
}

// The number is kept as text, which getInt parses again. The range is not checked on writing; a
// value outside it is reported when it is read.
void DialogModel::setInt(Ctl c, int value) {
    const ControlModel* f = numberField(c, "setInt");
    if (f == nullptr) return;
    ControlModel* m = findMutable(c);
    m->text = std::to_string(value);
    notify({DialogChange::Aspect::Text, c, DialogChange::Kind::Int});
}

int DialogModel::getInt(Ctl c) const {
    const ControlModel* m = numberField(c, "getInt");
    if (m == nullptr) return 0;
    // A blank field counts as 0 without an error and without a range check, so a range of 1 to 10
    // does not complain about an empty field.
    if (trimBlanks(m->text).empty()) return 0;
    auto v = parseIntField(m->text);
    if (!v) {
        error(kErrNotANumber, "getInt: " + where(c) + " holds " + quoted(m->text) + ", no whole number");
        return 0;
    }
    // An out-of-range value is reported but still returned, unlike text that is no number, which
    // yields 0. With a range of 1 to 10, "12" raises the error and returns 12.
    if (m->range && (*v < m->range->minimum || *v > m->range->maximum)) {
        error(kErrOutOfRange, "getInt: " + where(c) + " holds " + std::to_string(*v) + ", outside its range");
    }
    return *v;
}

// Stores the formatted text, so precision is lost beyond the given decimals: 1.239 with 2 decimals
// reads back as 1.24. If the width is too small the field holds stars, and getReal then reports
// that it is no number.
void DialogModel::setReal(Ctl c, float value, int width, int decimals) {
    const ControlModel* f = numberField(c, "setReal");
    if (f == nullptr) return;
    ControlModel* m = findMutable(c);
    m->text = formatRealField(value, width, decimals);
    notify({DialogChange::Aspect::Text, c, DialogChange::Kind::Real});
}

float DialogModel::getReal(Ctl c) const {
    const ControlModel* m = numberField(c, "getReal");
    if (m == nullptr) return 0.0f;
    if (trimBlanks(m->text).empty()) return 0.0f;
    auto v = parseRealField(m->text);
    if (!v) {
        error(kErrNotANumber, "getReal: " + where(c) + " holds " + quoted(m->text) + ", no number");
        return 0.0f;
    }
    // As in getInt, the value is returned even though it is reported as out of range.
    if (m->range && (*v < m->range->minimum || *v > m->range->maximum)) {
        error(kErrOutOfRange, "getReal: " + where(c) + " holds " + m->text + ", outside its range");
    }
    return *v;
}

// Clears the whole group, this member included, and then checks the member, so one is left
// checked. It sends no notification; the program-side callers do that themselves, while loading
// and the user side stay silent.
void DialogModel::choose(ControlModel& member) {
    if (member.radioGroup >= 0) {
        for (int id : radioGroups_[static_cast<std::size_t>(member.radioGroup)].members) {
            if (ControlModel* other = findMutable(Ctl(member.page, id))) other->checked = false;
        }
    }
    member.checked = true;
}

void DialogModel::setCheck(Ctl c, bool on) {
    ControlModel* m = needMutable(c, "setCheck");
    if (m == nullptr) return;
    if (!isTick(m->kind())) {
        error(kErrWrongKind, std::string("setCheck: ") + where(c) + " is a " + controlKindName(m->kind()));
        return;
    }
    // Switching a radio button on must clear its group, hence choose and a Radio change. Switching
    // one off takes the plain path below and can leave the group with nothing checked.
    if (on && m->kind() == ControlKind::RadioButton) {
        choose(*m);
        notify({DialogChange::Aspect::Radio, c, DialogChange::Kind::Text, 0, 0, c.id});
        return;
    }
    m->checked = on;
    notify({DialogChange::Aspect::Check, c});
}

bool DialogModel::getCheck(Ctl c) const {
    const ControlModel* m = need(c, "getCheck");
    if (m == nullptr) return false;
    if (!isTick(m->kind())) {
        error(kErrWrongKind, std::string("getCheck: ") + where(c) + " is a " + controlKindName(m->kind()));
        return false;
    }
    return m->checked;
}

// Makes a new group out of controls on one page. Everything is checked before anything changes, so
// an error leaves the old groups intact. Check boxes are accepted as members too. Checked marks
// are not altered.
void DialogModel::setRadioGroup(Ctl first, const std::vector<int>& members) {
    std::vector<int> all = members;
    // `first` belongs to the group whether or not the caller lists it: first 10 with members {11,
    // 12} becomes {10, 11, 12}.
    if (all.empty() || all.front() != first.id) all.insert(all.begin(), first.id);
    for (int id : all) {
        const ControlModel* m = need(Ctl(first.page, id), "setRadioGroup");
        if (m == nullptr) return;
        if (!isTick(m->kind())) {
            error(kErrWrongKind, std::string("setRadioGroup: ") + where(Ctl(first.page, id)) + " is a " +
                                     controlKindName(m->kind()));
            return;
        }
    }
    // The members leave their old groups.
    for (int id : all) {
        ControlModel* m = findMutable(Ctl(first.page, id));
        if (m->radioGroup >= 0) {
            auto& old = radioGroups_[static_cast<std::size_t>(m->radioGroup)].members;
            // Only the id is taken out; the old group stays in the vector even if it ends up
            // empty, because removing it would shift the indices stored in other controls.
            std::erase(old, id);
        }
    }
    radioGroups_.push_back({first.page, {}});
    int index = static_cast<int>(radioGroups_.size()) - 1;
    for (int id : all) {
        auto& group = radioGroups_.back().members;
        // Skips repeated ids, such as `first` when it is listed again further back.
        if (std::find(group.begin(), group.end(), id) != group.end()) continue;
        group.push_back(id);
        findMutable(Ctl(first.page, id))->radioGroup = index;
    }
}

// `first` may be any member; it just serves to find the group and its page. An id of 0 clears the
// group, and the change sent to the listener carries the chosen id, or 0.
void DialogModel::setRadio(Ctl first, int chosenId) {
    ControlModel* m = needMutable(first, "setRadio");
    if (m == nullptr) return;
    if (m->radioGroup < 0) {
        error(kErrWrongKind, "setRadio: " + where(first) + " belongs to no radio group");
        return;
    }
    const auto& members = radioGroups_[static_cast<std::size_t>(m->radioGroup)].members;
    if (chosenId == 0) {
        for (int id : members) findMutable(Ctl(first.page, id))->checked = false;
        notify({DialogChange::Aspect::Radio, first, DialogChange::Kind::Text, 0, 0, 0});
        return;
    }
    // Membership is checked before anything is cleared, so a wrong id leaves the earlier choice
    // standing.
    if (std::find(members.begin(), members.end(), chosenId) == members.end()) {
        error(kErrBadIndex, "setRadio: control " + std::to_string(chosenId) + " is not in the radio group of " +
                                where(first));
        return;
    }
    choose(*findMutable(Ctl(first.page, chosenId)));
    notify({DialogChange::Aspect::Radio, first, DialogChange::Kind::Text, 0, 0, chosenId});
}

// Returns the id of the first checked member in group order, or 0 if none is checked. Errors also
// give 0, so the sink is what tells the two apart.
int DialogModel::getRadio(Ctl first) const {
    const ControlModel* m = need(first, "getRadio");
    if (m == nullptr) return 0;
    if (m->radioGroup < 0) {
        error(kErrWrongKind, "getRadio: " + where(first) + " belongs to no radio group");
        return 0;
    }
    for (int id : radioGroups_[static_cast<std::size_t>(m->radioGroup)].members) {
        const ControlModel* member = find(Ctl(first.page, id));
        if (member != nullptr && member->checked) return id;
    }
    return 0;
}

void DialogModel::setOptions(Ctl c, const std::vector<std::string>& options) {
    ControlModel* m = needMutable(c, "setOptions");
    if (m == nullptr) return;
    if (!isList(m->kind())) {
        error(kErrWrongKind, std::string("setOptions: ") + where(c) + " is a " + controlKindName(m->kind()));
        return;
    }
    m->options = options;
    // The selection is kept by position, not by text. With selection 3, a new list of two options
    // resets it to 0, while a list of five keeps 3, whatever option now stands there.
    if (m->selection > static_cast<int>(options.size())) m->selection = 0;
    notify({DialogChange::Aspect::Options, c});
}

std::vector<std::string> DialogModel::getOptions(Ctl c) const {
    const ControlModel* m = need(c, "getOptions");
    if (m == nullptr) return {};
    if (!isList(m->kind())) {
        error(kErrWrongKind, std::string("getOptions: ") + where(c) + " is a " + controlKindName(m->kind()));
        return {};
    }
    return m->options;
}

void DialogModel::setSelection(Ctl c, int index) {
    ControlModel* m = needMutable(c, "setSelection");
    if (m == nullptr) return;
    if (!isList(m->kind())) {
        error(kErrWrongKind, std::string("setSelection: ") + where(c) + " is a " + controlKindName(m->kind()));
        return;
    }
    // 0 is allowed and clears the selection; the highest valid index equals the number of options.
    if (index < 0 || index > static_cast<int>(m->options.size())) {
        error(kErrBadIndex, "setSelection: " + where(c) + " has " + std::to_string(m->options.size()) +
                                " options, not " + std::to_string(index));
        return;
    }
    m->selection = index;
    notify({DialogChange::Aspect::Selection, c});
}

int DialogModel::getSelection(Ctl c) const {
    const ControlModel* m = need(c, "getSelection");
    if (m == nullptr) return 0;
    if (!isList(m->kind())) {
        error(kErrWrongKind, std::string("getSelection: ") + where(c) + " is a " + controlKindName(m->kind()));
        return 0;
    }
    return m->selection;
}

// ---------------------------------------------------------------- grids

void DialogModel::setGridRows(Ctl c, int rows) {
    if (needGrid(c, "setGridRows") == nullptr) return;
    GridModel& g = *findMutable(c)->grid;
    if (rows < 0) {
        error(kErrBadIndex, "setGridRows: " + where(c) + " cannot have " + std::to_string(rows) + " rows");
        return;
    }
    // A capacity of 0 means that there is no upper limit.
    if (g.capacity > 0 && rows > g.capacity) {
        error(kErrBadIndex, "setGridRows: " + where(c) + " has room for " + std::to_string(g.capacity) +
                                " rows, not " + std::to_string(rows));
        rows = g.capacity;
    }
    g.cells.resize(static_cast<std::size_t>(rows), std::vector<std::string>(g.columns.size()));
    notify({DialogChange::Aspect::Rows, c, DialogChange::Kind::Text, 0, 0, rows});
    // The current cell stays within the grid.
    if (g.current.row > rows) {
        // The column is kept and the row moves to the last one: current row 5 in a grid cut to 3
        // rows becomes row 3. An emptied grid gets a default Cell instead.
        g.current = rows > 0 ? Cell{g.current.column, rows} : Cell{};
        notify({DialogChange::Aspect::CurrentCell, c, DialogChange::Kind::Text, g.current.column, g.current.row});
    }
}

int DialogModel::getGridRows(Ctl c) const {
    const GridModel* g = needGrid(c, "getGridRows");
    return g == nullptr ? 0 : g->rows();
}

namespace {

// Columns and rows count from 1, and the cell methods subtract 1 after this test. An empty grid
// has no valid cell.
bool cellInside(const GridModel& g, int column, int row) {
    return column >= 1 && column <= g.columnCount() && row >= 1 && row <= g.rows();
}

}  // namespace

void DialogModel::setCell(Ctl c, int column, int row, std::string_view text) {
    if (needGrid(c, "setCell") == nullptr) return;
    GridModel& g = *findMutable(c)->grid;
    if (!cellInside(g, column, row)) {
        error(kErrBadIndex, "setCell: " + where(c) + " has no cell " + std::to_string(column) + "," +
                                std::to_string(row));
        return;
    }
    // Cells are stored by row first, while the arguments give the column first.
    g.cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = std::string(text);
    notify({DialogChange::Aspect::Cell, c, DialogChange::Kind::Text, column, row});
}

void DialogModel::setCellInt(Ctl c, int column, int row, int value) {
    if (needGrid(c, "setCellInt") == nullptr) return;
    GridModel& g = *findMutable(c)->grid;
    if (!cellInside(g, column, row)) {
        error(kErrBadIndex, "setCellInt: " + where(c) + " has no cell " + std::to_string(column) + "," +
                                std::to_string(row));
        return;
    }
    // A check-box column holds "1" or "0", the same two texts userTypeCell accepts, so any value
    // other than 0 is stored as "1".
    bool tick = g.columns[static_cast<std::size_t>(column - 1)].kind == GridColumnKind::CheckBox;
    g.cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] =
        tick ? (value != 0 ? "1" : "0") : std::to_string(value);
    notify({DialogChange::Aspect::Cell, c, DialogChange::Kind::Int, column, row});
}

// Uses the same formatting as setReal, including the stars when the text exceeds the width. Such a
// cell reads back through getCellReal as an error and 0.
void DialogModel::setCellReal(Ctl c, int column, int row, float value, int width, int decimals) {
    if (needGrid(c, "setCellReal") == nullptr) return;
    GridModel& g = *findMutable(c)->grid;
    if (!cellInside(g, column, row)) {
        error(kErrBadIndex, "setCellReal: " + where(c) + " has no cell " + std::to_string(column) + "," +
                                std::to_string(row));
        return;
    }
    g.cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] =
        formatRealField(value, width, decimals);
    notify({DialogChange::Aspect::Cell, c, DialogChange::Kind::Real, column, row});
}

std::string DialogModel::getCell(Ctl c, int column, int row) const {
    const GridModel* g = needGrid(c, "getCell");
    if (g == nullptr) return {};
    if (!cellInside(*g, column, row)) {
        error(kErrBadIndex, "getCell: " + where(c) + " has no cell " + std::to_string(column) + "," +
                                std::to_string(row));
        return {};
    }
    return g->cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

// Follows getInt in how it treats the text: a blank cell is 0 without an error, and text that is
// no whole number is reported and gives 0. There is no range check for cells.
int DialogModel::getCellInt(Ctl c, int column, int row) const {
    const GridModel* g = needGrid(c, "getCellInt");
    if (g == nullptr) return 0;
    if (!cellInside(*g, column, row)) {
        error(kErrBadIndex, "getCellInt: " + where(c) + " has no cell " + std::to_string(column) + "," +
                                std::to_string(row));
        return 0;
    }
    const std::string& text = g->cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    if (trimBlanks(text).empty()) return 0;
    auto v = parseIntField(text);
    if (!v) {
        error(kErrNotANumber, "getCellInt: " + where(c) + " cell " + std::to_string(column) + "," +
                                  std::to_string(row) + " holds " + quoted(text) + ", no whole number");
        return 0;
    }
    return *v;
}

float DialogModel::getCellReal(Ctl c, int column, int row) const {
    const GridModel* g = needGrid(c, "getCellReal");
    if (g == nullptr) return 0.0f;
    if (!cellInside(*g, column, row)) {
        error(kErrBadIndex, "getCellReal: " + where(c) + " has no cell " + std::to_string(column) + "," +
                                std::to_string(row));
        return 0.0f;
    }
    const std::string& text = g->cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    if (trimBlanks(text).empty()) return 0.0f;
    auto v = parseRealField(text);
    if (!v) {
        error(kErrNotANumber, "getCellReal: " + where(c) + " cell " + std::to_string(column) + "," +
                                  std::to_string(row) + " holds " + quoted(text) + ", no number");
        return 0.0f;
    }
    return *v;
}

// Affects what the user may do in the column. The program's own setCell and getCell methods do not
// look at this state.
void DialogModel::setColumnState(Ctl c, int column, FieldState state) {
    if (needGrid(c, "setColumnState") == nullptr) return;
    GridModel& g = *findMutable(c)->grid;
    if (column < 1 || column > g.columnCount()) {
        error(kErrBadIndex, "setColumnState: " + where(c) + " has no column " + std::to_string(column));
        return;
    }
    g.columnStates[static_cast<std::size_t>(column - 1)] = state;
    notify({DialogChange::Aspect::ColumnState, c, DialogChange::Kind::Text, column, 0});
}

void DialogModel::setCurrentCell(Ctl c, int column, int row) {
    if (needGrid(c, "setCurrentCell") == nullptr) return;
    GridModel& g = *findMutable(c)->grid;
    // The pair 0,0 is let through and means no current cell. A half-set pair such as 0,3 is
    // refused.
    if ((column != 0 || row != 0) && !cellInside(g, column, row)) {
        error(kErrBadIndex, "setCurrentCell: " + where(c) + " has no cell " + std::to_string(column) + "," +
                                std::to_string(row));
        return;
    }
    g.current = Cell{column, row};
    notify({DialogChange::Aspect::CurrentCell, c, DialogChange::Kind::Text, column, row});
}

Cell DialogModel::getCurrentCell(Ctl c) const {
    const GridModel* g = needGrid(c, "getCurrentCell");
    return g == nullptr ? Cell{} : g->current;
}

// ---------------------------------------------------------------- states, pages, progress

void DialogModel::setState(Ctl c, FieldState state) {
    ControlModel* m = needMutable(c, "setState");
    if (m == nullptr) return;
    // For a grid or tab this reaches further than the control itself: userReach consults a tab's
    // state for the controls on its pages.
    m->state = state;
    notify({DialogChange::Aspect::State, c});
}

FieldState DialogModel::getState(Ctl c) const {
    const ControlModel* m = need(c, "getState");
    return m == nullptr ? FieldState::Enabled : m->state;
}

// Requires the control to exist but does not ask whether the user can reach it.
void DialogModel::setFocus(Ctl c) {
    if (need(c, "setFocus") == nullptr) return;
    focus_ = c;
    notify({DialogChange::Aspect::Focus, c});
}

// Changes whether the user may enter a page, and through userReach also whether its controls can
// be used. The selected page stays the same even if it is the one being greyed or hidden.
void DialogModel::setPageState(Ctl tab, int pageDialog, FieldState state) {
    ControlModel* m = needMutable(tab, "setPageState");
    if (m == nullptr) return;
    if (!m->tab) {
        error(kErrWrongKind, std::string("setPageState: ") + where(tab) + " is a " + controlKindName(m->kind()) +
                                 ", not a tab control");
        return;
    }
    for (std::size_t i = 0; i < m->tab->pages.size(); ++i) {
        if (m->tab->pages[i].dialog == pageDialog) {
            m->tab->pageStates[i] = state;
            notify({DialogChange::Aspect::PageState, tab, DialogChange::Kind::Text, 0, 0, pageDialog});
            return;
        }
    }
    error(kErrBadIndex, "setPageState: " + where(tab) + " has no page " + std::to_string(pageDialog));
}

// The program may select any page the tab has, whatever its state; userSelectPage is the one that
// insists on an enabled page.
void DialogModel::selectPage(Ctl tab, int pageDialog) {
    ControlModel* m = needMutable(tab, "selectPage");
    if (m == nullptr) return;
    if (!m->tab) {
        error(kErrWrongKind, std::string("selectPage: ") + where(tab) + " is a " + controlKindName(m->kind()) +
                                 ", not a tab control");
        return;
    }
    for (const auto& p : m->tab->pages) {
        if (p.dialog == pageDialog) {
            m->tab->current = pageDialog;
            notify({DialogChange::Aspect::Page, tab, DialogChange::Kind::Text, 0, 0, pageDialog});
            return;
        }
    }
    error(kErrBadIndex, "selectPage: " + where(tab) + " has no page " + std::to_string(pageDialog));
}

void DialogModel::setProgressRange(Ctl c, int minimum, int maximum) {
    ControlModel* m = needMutable(c, "setProgressRange");
    if (m == nullptr) return;
    if (m->kind() != ControlKind::ProgressBar) {
        error(kErrWrongKind, std::string("setProgressRange: ") + where(c) + " is a " + controlKindName(m->kind()));
        return;
    }
    // std::clamp requires that the lower bound does not exceed the upper one, so a reversed range
    // must be turned away here. Equal bounds are fine.
    if (maximum < minimum) {
        error(kErrBadIndex, "setProgressRange: " + where(c) + " range " + std::to_string(minimum) + " to " +
                                std::to_string(maximum));
        return;
    }
    m->progressMin = minimum;
    m->progressMax = maximum;
    // Pulls the present position into the new range: 80 in a new range of 0 to 50 becomes 50.
    m->progress = std::clamp(m->progress, minimum, maximum);
    notify({DialogChange::Aspect::ProgressRange, c});
}

void DialogModel::setProgress(Ctl c, int value) {
    ControlModel* m = needMutable(c, "setProgress");
    if (m == nullptr) return;
    if (m->kind() != ControlKind::ProgressBar) {
        error(kErrWrongKind, std::string("setProgress: ") + where(c) + " is a " + controlKindName(m->kind()));
        return;
    }
    m->progress = std::clamp(value, m->progressMin, m->progressMax);
    // The listener receives the clamped position, not the value asked for: 120 in a range of 0 to
    // 100 is sent as 100.
    notify({DialogChange::Aspect::Progress, c, DialogChange::Kind::Text, 0, 0, m->progress});
}

// ---------------------------------------------------------------- user side

std::string DialogModel::userType(Ctl c, std::string_view text) {
    ControlModel* m = findMutable(c);
    if (m == nullptr) return missing(c);
    if (std::string why = userReach(*m); !why.empty()) return why;
    ControlKind k = m->kind();
    if (isEditField(k)) {
        std::string t(text);
        // Text that is too long is cut rather than refused: "abcdef" with a maximum of 4 becomes
        // "abcd". A maximum of 0 means no limit. Number fields take any text here; it is judged
        // when getInt or getReal reads it.
        if (m->maxLength > 0 && static_cast<int>(t.size()) > m->maxLength) t.resize(static_cast<std::size_t>(m->maxLength));
        m->text = std::move(t);
        return {};
    }
    if (k == ControlKind::CheckBox || k == ControlKind::RadioButton) {
        if (text == "1") return userCheck(c, true);
        if (text == "0") return userCheck(c, false);
        return where(c) + " is a " + controlKindName(k) + ": type \"1\" or \"0\"";
    }
    if (isList(k)) {
        for (std::size_t i = 0; i < m->options.size(); ++i) {
            if (m->options[i] == text) return userSelect(c, static_cast<int>(i) + 1);
        }
        // A second pass ignores blanks around the options. It has to follow the exact pass: with
        // the options " A" and "A", typing "A" must pick the second, which a single trimmed pass
        // would miss.
        for (std::size_t i = 0; i < m->options.size(); ++i) {
            if (trimBlanks(m->options[i]) == trimBlanks(text)) return userSelect(c, static_cast<int>(i) + 1);
        }
        return where(c) + " has no option " + quoted(text);
    }
    if (m->tab) {
        auto page = parseIntField(text);
        if (!page) return where(c) + " is a tab control: type a page dialog id";
        return userSelectPage(c, *page);
    }
    return where(c) + " is a " + controlKindName(k) + ", which cannot be typed into";
}

std::string DialogModel::userCheck(Ctl c, bool on) {
    ControlModel* m = findMutable(c);
    if (m == nullptr) return missing(c);
    if (std::string why = userReach(*m); !why.empty()) return why;
    if (!isTick(m->kind())) return where(c) + " is a " + controlKindName(m->kind()) + ", not a check box";
    if (m->kind() == ControlKind::RadioButton) {
        // A user can leave a radio button only by choosing another, whereas the program can clear
        // one through setCheck or setRadio.
        if (!on) return where(c) + " is a radio button: choose another member of its group instead";
        choose(*m);
        return {};
    }
    m->checked = on;
    return {};
}

std::string DialogModel::userSelect(Ctl c, int index) {
    ControlModel* m = findMutable(c);
    if (m == nullptr) return missing(c);
    if (std::string why = userReach(*m); !why.empty()) return why;
    if (!isList(m->kind())) return where(c) + " is a " + controlKindName(m->kind()) + ", not a list or combo box";
    // Index 0 is accepted and clears the selection, as in setSelection.
    if (index < 0 || index > static_cast<int>(m->options.size())) {
        return where(c) + " has " + std::to_string(m->options.size()) + " options, not " + std::to_string(index);
    }
    m->selection = index;
    return {};
}

// Needs the grid to be reachable, the cell to exist and its column to be enabled, in that order,
// before anything changes. On success the typed cell also becomes the current one.
std::string DialogModel::userTypeCell(Ctl c, int column, int row, std::string_view text) {
    ControlModel* m = findMutable(c);
    if (m == nullptr) return missing(c);
    if (std::string why = userReach(*m); !why.empty()) return why;
    if (!m->grid) return where(c) + " is a " + controlKindName(m->kind()) + ", not a grid";
    GridModel& g = *m->grid;
    if (!cellInside(g, column, row)) {
        return where(c) + " has no cell " + std::to_string(column) + "," + std::to_string(row) + " (" +
               std::to_string(g.columnCount()) + " columns, " + std::to_string(g.rows()) + " rows)";
    }
    FieldState s = g.columnStates[static_cast<std::size_t>(column - 1)];
    if (s != FieldState::Enabled) {
        return where(c) + " column " + std::to_string(column) + " is " + fieldStateName(s);
    }
    std::string t(text);
    // Here the text must be exactly "1" or "0"; other column kinds take any text.
    if (g.columns[static_cast<std::size_t>(column - 1)].kind == GridColumnKind::CheckBox && t != "1" && t != "0") {
        return where(c) + " column " + std::to_string(column) + " is a check-box column: type \"1\" or \"0\"";
    }
    g.cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = std::move(t);
    g.current = Cell{column, row};
    return {};
}

// Makes a cell current without changing its text, and so is more lenient than userTypeCell: a
// read-only grid or a read-only column is allowed, a greyed or hidden one is not.
std::string DialogModel::userClickCell(Ctl c, int column, int row) {
    ControlModel* m = findMutable(c);
    if (m == nullptr) return missing(c);
    if (!m->grid) return where(c) + " is a " + controlKindName(m->kind()) + ", not a grid";
    // A read-only grid shows its cells and takes clicks; the grid's page and
    // tab control must be within reach all the same.
    if (m->state == FieldState::Greyed || m->state == FieldState::Hidden) {
        return where(c) + " is " + fieldStateName(m->state);
    }
    if (m->state == FieldState::ReadOnly) {
        // userReach would stop at the read-only state, so it is asked about a copy marked as
        // enabled. It then goes on to the page and tab checks, and the real control keeps its
        // state.
        ControlModel probe = *m;
        probe.state = FieldState::Enabled;
        if (std::string why = userReach(probe); !why.empty()) return why;
    } else if (std::string why = userReach(*m); !why.empty()) {
        return why;
    }
    GridModel& g = *m->grid;
    if (!cellInside(g, column, row)) {
        return where(c) + " has no cell " + std::to_string(column) + "," + std::to_string(row) + " (" +
               std::to_string(g.columnCount()) + " columns, " + std::to_string(g.rows()) + " rows)";
    }
    FieldState s = g.columnStates[static_cast<std::size_t>(column - 1)];
    // A read-only column passes this test, as a click does not alter the cell.
    if (s == FieldState::Hidden || s == FieldState::Greyed) {
        return where(c) + " column " + std::to_string(column) + " is " + fieldStateName(s);
    }
    g.current = Cell{column, row};
    return {};
}

std::string DialogModel::userSelectPage(Ctl tab, int pageDialog) {
    ControlModel* m = findMutable(tab);
    if (m == nullptr) return missing(tab);
    // Tests the tab control itself and whatever encloses it; the state of the page being selected
    // is tested separately below.
    if (std::string why = userReach(*m); !why.empty()) return why;
    if (!m->tab) return where(tab) + " is a " + controlKindName(m->kind()) + ", not a tab control";
    for (std::size_t i = 0; i < m->tab->pages.size(); ++i) {
        if (m->tab->pages[i].dialog == pageDialog) {
            if (m->tab->pageStates[i] != FieldState::Enabled) {
                return "page " + std::to_string(pageDialog) + " of dialog " + std::to_string(id_) + " is " +
                       fieldStateName(m->tab->pageStates[i]);
            }
            m->tab->current = pageDialog;
            return {};
        }
    }
    return where(tab) + " has no page " + std::to_string(pageDialog);
}

// Checks whether a push is possible and changes nothing; an empty string means yes.
std::string DialogModel::userCanPush(Ctl c) const {
    const ControlModel* m = find(c);
    // The close box of a dialog answers as button 2, whether or not the
    // dialog has a Cancel button.
    if (m == nullptr && c.id == 2 && c.page == 0) return "";
    if (m == nullptr) return missing(c);
    if (!isButton(m->kind())) return where(c) + " is a " + controlKindName(m->kind()) + ", not a push button";
    return userReach(*m);
}

}  // namespace kit
