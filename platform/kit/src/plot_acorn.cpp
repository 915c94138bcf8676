// Acorn Draw files, from the published layout of the format: a header of 40
// bytes ("Draw", major version 201, minor version 0, the creator's name in
// 12 characters and the bounding box), then objects, each a type word, its
// size in bytes (a multiple of 4) and, for the objects written here, its
// bounding box. Words are 32-bit little-endian; coordinates are draw units of
// 1/640 of a point with the origin at the lower left of the page.
//
// Objects written: groups (type 6: a 12-character name, then the objects of
// the group), one per consecutive run of items of a layer; path objects
// (type 2: fill colour, outline colour, outline width, path style, an
// optional dash pattern, then the path: 2 move, 8 line, 5 close, 0 end).
// Colours are words 0xBBGGRR00; 0xFFFFFFFF is none. Texts are drawn as the
// kit's stroke characters (paths), as on the screen.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "plot_writers.h"

namespace kit::hardcopy {

namespace {

constexpr double kUnitsPerMm = 72.0 * 640.0 / 25.4;
constexpr std::uint32_t kNone = 0xFFFFFFFFU;
constexpr std::uint32_t kTypePath = 2;
constexpr std::uint32_t kTypeGroup = 6;
// Path style: round joins (bits 0-1 = 1), round end and start caps (bits
// 2-3 and 4-5 = 1), even-odd winding (bit 6), a dash pattern follows (bit 7).
constexpr std::uint32_t kStyleRound = 0x1U | (0x1U << 2) | (0x1U << 4);
constexpr std::uint32_t kStyleEvenOdd = 0x1U << 6;
constexpr std::uint32_t kStyleDashed = 0x1U << 7;

std::int32_t units(double mm) {
    const double v = std::round(mm * kUnitsPerMm);
    return static_cast<std::int32_t>(std::clamp(v, static_cast<double>(INT_MIN / 2), static_cast<double>(INT_MAX / 2)));
}

std::uint32_t colourWord(const Rgb& c) {
    return (static_cast<std::uint32_t>(c.b) << 24) | (static_cast<std::uint32_t>(c.g) << 16) |
           (static_cast<std::uint32_t>(c.r) << 8);
}

struct Box {
    std::int32_t x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    bool empty() const { return x0 > x1; }
    void add(std::int32_t x, std::int32_t y, std::int32_t pad = 0) {
        x0 = std::min(x0, x - pad);
        y0 = std::min(y0, y - pad);
        x1 = std::max(x1, x + pad);
        y1 = std::max(y1, y + pad);
    }
    void add(const Box& b) {
        if (b.empty()) return;
        add(b.x0, b.y0);
        add(b.x1, b.y1);
    }
};

class Bytes {
public:
    void word(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFFU));
    }
    void sword(std::int32_t v) { word(static_cast<std::uint32_t>(v)); }
    void text(std::string_view s, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i) out_.push_back(i < s.size() ? s[i] : ' ');
    }
    void box(const Box& b) {
        sword(b.x0);
        sword(b.y0);
        sword(b.x1);
        sword(b.y1);
    }
    void append(const std::string& s) { out_ += s; }
    std::size_t size() const { return out_.size(); }
    std::string& str() { return out_; }

private:
    std::string out_;
};

struct Object {
    std::string bytes;
    Box box;
};

Object pathObject(const std::vector<Pt>& points, bool closed, const Rgb& colour, double width, bool fill,
                  const std::vector<double>& dashes, double originX, double originY) {
    Object o;
    if (points.empty()) return o;
    const std::int32_t w = units(width);
    std::vector<std::pair<std::int32_t, std::int32_t>> at;
    for (const Pt& p : points) {
        at.emplace_back(units(p.x + originX), units(p.y + originY));
        o.box.add(at.back().first, at.back().second, fill ? 0 : w / 2 + 1);
    }
    Bytes body;
    body.word(fill ? colourWord(colour) : kNone);
    body.word(fill ? kNone : colourWord(colour));
    body.sword(fill ? 0 : w);
    std::uint32_t style = kStyleRound | (fill ? kStyleEvenOdd : 0);
    const bool withDashes = !fill && !dashes.empty();
    if (withDashes) style |= kStyleDashed;
    body.word(style);
    if (withDashes) {
        body.word(0);  // offset into the pattern
        body.word(static_cast<std::uint32_t>(dashes.size()));
        for (double d : dashes) body.sword(std::max<std::int32_t>(1, units(d)));
    }
    body.word(2);
    body.sword(at.front().first);
    body.sword(at.front().second);
    for (std::size_t i = 1; i < at.size(); ++i) {
        body.word(8);
        body.sword(at[i].first);
        body.sword(at[i].second);
    }
    if (at.size() == 1) {  // a dot: a line of no length
        body.word(8);
        body.sword(at.front().first);
        body.sword(at.front().second);
    }
    if (closed) body.word(5);
    body.word(0);
    Bytes head;
    head.word(kTypePath);
    head.word(static_cast<std::uint32_t>(24 + body.size()));
    head.box(o.box);
    o.bytes = head.str() + body.str();
    return o;
}

}  // namespace

std::string acornDrawBytes(const Drawing& d, const PageGeometry& page) {
    const double ox = page.margin, oy = page.margin;
    std::vector<Object> groups;
    std::string groupName;
    std::vector<Object> members;
    auto closeGroup = [&] {
        if (members.empty()) return;
        Object g;
        std::string inner;
        for (const Object& m : members) {
            g.box.add(m.box);
            inner += m.bytes;
        }
        Bytes head;
        head.word(kTypeGroup);
        head.word(static_cast<std::uint32_t>(36 + inner.size()));
        head.box(g.box);
        head.text(groupName, 12);
        g.bytes = head.str() + inner;
        groups.push_back(std::move(g));
        members.clear();
    };
    for (const Item& item : d.items) {
        const Origin& origin = std::visit([](const auto& i) -> const Origin& { return i.origin; }, item);
        const std::string name = layerName(origin);
        if (name != groupName) {
            closeGroup();
            groupName = name;
        }
        if (const auto* p = std::get_if<Path>(&item)) {
            Object o = pathObject(p->points, p->closed, p->colour, p->width, p->fill, p->dashes, ox, oy);
            if (!o.bytes.empty()) members.push_back(std::move(o));
        } else if (const auto* l = std::get_if<Label>(&item)) {
            for (const auto& s : l->strokes) {
                Object o = pathObject(s, false, l->colour, l->penWidth, false, {}, ox, oy);
                if (!o.bytes.empty()) members.push_back(std::move(o));
            }
        }
    }
    closeGroup();

    Box all;
    for (const Object& g : groups) all.add(g.box);
    if (all.empty()) all.add(units(ox), units(oy));
    Bytes file;
    file.text("Draw", 4);
    file.word(201);
    file.word(0);
    file.text("KitHardcopy", 12);
    file.box(all);
    for (const Object& g : groups) file.append(g.bytes);
    return std::move(file.str());
}

}  // namespace kit::hardcopy
