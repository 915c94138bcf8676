// Lotus PIC files, from the published layout of the format: a header of 17
// bytes (01 00 00 00 01 00 08 00 44 00 00 00 00 0C 7F 09 06, the last four
// before the final 06 being the frame's width and height less one, 3199 and
// 2310), then commands with big-endian 16-bit coordinates in that frame:
//   A0 x y        move
//   A2 x y        draw a line to
//   30 n points   a filled polygon of n + 1 vertices
//   B0 + pen      choose one of the device's pens (colours)
//   60            end of the picture
// The format has no line widths or dash patterns: dashed lines are written
// as their dashes, and texts as the kit's stroke characters.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "plot_writers.h"

namespace kit::hardcopy {

namespace {

constexpr int kFrameWidth = 3200;
constexpr int kFrameHeight = 2311;
constexpr unsigned char kHeader[] = {0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00, 0x44,
                                     0x00, 0x00, 0x00, 0x00, 0x0C, 0x7F, 0x09, 0x06};

// The pens the device is expected to hold, numbered from 0 (B0): black, red,
// green, blue, cyan, magenta, yellow and brown.
constexpr std::array<Rgb, 8> kPens = {{{0, 0, 0},
                                       {255, 0, 0},
                                       {0, 160, 0},
                                       {0, 0, 255},
                                       {0, 160, 160},
                                       {160, 0, 160},
                                       {200, 200, 0},
                                       {140, 80, 20}}};

int penOf(const Rgb& c) {
    int best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < kPens.size(); ++i) {
        const long dr = c.r - kPens[i].r, dg = c.g - kPens[i].g, db = c.b - kPens[i].b;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

class Writer {
public:
    Writer(double width, double height) : sx_((kFrameWidth - 1) / width), sy_((kFrameHeight - 1) / height) {
        out_.assign(reinterpret_cast<const char*>(kHeader), sizeof kHeader);
    }

    void pen(const Rgb& c) {
        const int p = penOf(c);
        if (p == pen_) return;
        out_.push_back(static_cast<char>(0xB0 + p));
        pen_ = p;
    }

    void polyline(const std::vector<Pt>& points) {
        if (points.empty()) return;
        command(0xA0, points.front());
        for (std::size_t i = 1; i < points.size(); ++i) command(0xA2, points[i]);
    }

    void polygon(const std::vector<Pt>& points) {
        if (points.size() < 3) return;
        // At most 256 vertices fit a command: longer outlines are drawn.
        if (points.size() > 256) {
            std::vector<Pt> closed = points;
            closed.push_back(points.front());
            polyline(closed);
            return;
        }
        out_.push_back(static_cast<char>(0x30));
        out_.push_back(static_cast<char>(points.size() - 1));
        for (const Pt& p : points) coordinates(p);
    }

    std::string finish() {
        out_.push_back(static_cast<char>(0x60));
        return std::move(out_);
    }

private:
    void command(int code, const Pt& p) {
        out_.push_back(static_cast<char>(code));
        coordinates(p);
    }
    void coordinates(const Pt& p) {
        word(static_cast<int>(std::lround(std::clamp(p.x * sx_, 0.0, kFrameWidth - 1.0))));
        word(static_cast<int>(std::lround(std::clamp(p.y * sy_, 0.0, kFrameHeight - 1.0))));
    }
    void word(int v) {
        out_.push_back(static_cast<char>((v >> 8) & 0xFF));
        out_.push_back(static_cast<char>(v & 0xFF));
    }

    double sx_, sy_;
    int pen_ = -1;
    std::string out_;
};

}  // namespace

std::string lotusPicBytes(const Drawing& d) {
    Writer w(std::max(d.width, 1.0), std::max(d.height, 1.0));
    for (const Item& item : d.items) {
        if (const auto* p = std::get_if<Path>(&item)) {
            w.pen(p->colour);
            if (p->fill) {
                w.polygon(p->points);
            } else {
                for (const auto& piece : dashed(p->points, p->closed, p->dashes)) w.polyline(piece);
            }
        } else if (const auto* l = std::get_if<Label>(&item)) {
            w.pen(l->colour);
            for (const auto& s : l->strokes) w.polyline(s);
        }
    }
    return w.finish();
}

}  // namespace kit::hardcopy
