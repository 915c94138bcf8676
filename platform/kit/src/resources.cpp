// Menu builders, the popup id table, toolbar layouts and the dialog lookup.
#include "kit/resources.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace kit {

MenuItem MenuItem::item(int id, std::string text, bool greyed) {
    MenuItem m;
    m.kind = Kind::Item;
    m.id = id;
    m.text = std::move(text);
    m.greyed = greyed;
    return m;
}

MenuItem MenuItem::popup(std::string text, std::vector<MenuItem> children, bool greyed) {
    MenuItem m;
    m.kind = Kind::Popup;
    m.text = std::move(text);
    m.children = std::move(children);
    m.greyed = greyed;
    return m;
}

MenuItem MenuItem::separator() {
    MenuItem m;
    m.kind = Kind::Separator;
    return m;
}

namespace {

// Stores the low byte first, so 0x1234 becomes 34 12. The range check comes before the first push,
// so a value is written whole or not at all.
void putWord(std::vector<unsigned char>& out, int value, const char* what) {
    if (value < 0 || value > 0xFFFF) {
        throw std::out_of_range(std::string(what) + " " + std::to_string(value) + " does not fit a 16-bit word");
    }
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

// The words of a table; std::nullopt when the byte count is odd.
std::optional<std::vector<int>> words(const std::vector<unsigned char>& bytes) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::vector<int> w;
    w.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        // The same byte order as putWord; results lie in 0 to 0xFFFF and are never negative.
        w.push_back(static_cast<int>(bytes[i]) | (static_cast<int>(bytes[i + 1]) << 8));
    }
    return w;
}

}  // namespace

// Each entry is the id, the 1-based positions from the menu bar down to the popup, and a 0; one
// more 0 ends the table. Id 500 at path 2, 1 gives the words 500 2 1 0 0. Since 0 is the end mark,
// neither an id nor a position may be 0.
std::vector<unsigned char> encodePopupTable(const std::vector<std::pair<int, std::vector<int>>>& entries) {
    std::vector<unsigned char> out;
    for (const auto& [id, path] : entries) {
        if (id == 0) throw std::invalid_argument("a popup id of 0 would end the popup table");
        if (path.empty()) throw std::invalid_argument("popup " + std::to_string(id) + " has no path");
        putWord(out, id, "popup id");
        for (int position : path) {
            if (position <= 0) {
                throw std::invalid_argument("popup " + std::to_string(id) + " has a path position below 1");
            }
            putWord(out, position, "path position");
        }
        putWord(out, 0, "end of entry");
    }
    putWord(out, 0, "end of table");
    return out;
}

bool applyPopupTable(Menu& menu, const std::vector<unsigned char>& table) {
    auto w = words(table);
    if (!w) return false;
    // Ids are set in a copy, so every return of false leaves the caller's menu untouched.
    Menu result = menu;
    std::size_t i = 0;
    for (;;) {
        if (i >= w->size()) return false;  // no final 0
        int id = (*w)[i++];
        // A 0 where an id is expected ends the table; words after it are not looked at.
        if (id == 0) break;
        std::vector<MenuItem>* level = &result.bar;
        MenuItem* target = nullptr;
        bool any = false;
        for (;;) {
            if (i >= w->size()) return false;
            int position = (*w)[i++];
            if (position == 0) break;
            any = true;
            // A null level means the previous step reached an item that is not a popup, so the
            // path cannot go deeper.
            if (level == nullptr || position > static_cast<int>(level->size())) return false;
            target = &(*level)[static_cast<std::size_t>(position - 1)];
            // These pointers reach into the copy and stay valid because only ids change; no item
            // is added or removed.
            level = target->kind == MenuItem::Kind::Popup ? &target->children : nullptr;
        }
        // The path must have at least one position and end on a popup.
        if (!any || target == nullptr || target->kind != MenuItem::Kind::Popup) return false;
        target->id = id;
    }
    menu = std::move(result);
    return true;
}

// Two size words, the command ids and two closing zeros; an empty list still gives four words.
std::vector<unsigned char> encodeToolbarLayout(const std::vector<int>& buttons) {
    std::vector<unsigned char> out;
    putWord(out, 16, "button width");
    putWord(out, 16, "button height");
    for (int id : buttons) putWord(out, id, "command id");
    putWord(out, 0, "end of layout");
    putWord(out, 0, "end of layout");
    return out;
}

std::optional<std::vector<int>> decodeToolbarLayout(const std::vector<unsigned char>& bytes) {
    auto w = words(bytes);
    if (!w || w->size() < 4) return std::nullopt;
    if ((*w)[0] != 16 || (*w)[1] != 16) return std::nullopt;
    if (w->back() != 0 || (*w)[w->size() - 2] != 0) return std::nullopt;
    // Drops exactly two words at each end, so a 0 among the ids is kept.
    return std::vector<int>(w->begin() + 2, w->end() - 2);
}

// The pointer refers to the entry held in dialogs, not to a copy; an unknown id gives null.
const DialogResource* Resources::dialog(int id) const {
    auto it = dialogs.find(id);
    return it == dialogs.end() ? nullptr : &it->second;
}

}  // namespace kit
