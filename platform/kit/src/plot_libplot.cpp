// The plotter and printer formats that GNU libplot writes. The drawing is
// given to libplot in millimetres; the page parameters place it on the paper.
// HP-GL, HP-GL/2 and PCL 5 (which carries HP-GL/2) write plain ASCII texts
// as labels in the plotter's own Stick font; every other text, and every
// text in the other formats, is drawn as the kit's stroke characters.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <plot.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/stroke_font.h"
#include "plot_writers.h"

namespace kit::hardcopy {

namespace {

// The height of a capital of the Stick font as a fraction of the font size.
constexpr double kStickCapRatio = 0.7;

struct ParamsDeleter {
    void operator()(plPlotterParams* p) const { pl_deleteplparams(p); }
};
struct PlotterDeleter {
    void operator()(plPlotter* p) const { pl_deletepl_r(p); }
};
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

std::string mm(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2fmm", v);
    return buffer;
}

// libplot's name of the paper: the nearest of its sizes (the drawing itself
// is placed by size and origin, so this only names the paper to the device).
std::string paperName(const PageGeometry& page) {
    const double shortSide = std::min(page.width, page.height), longSide = std::max(page.width, page.height);
    struct Known {
        const char* name;
        double w, h;
    };
    const Known known[] = {{"a4", 210, 297}, {"a3", 297, 420}, {"letter", 215.9, 279.4}, {"legal", 215.9, 355.6},
                           {"a2", 420, 594}, {"a1", 594, 841},  {"a0", 841, 1189}};
    for (const Known& k : known) {
        if (shortSide <= k.w + 0.5 && longSide <= k.h + 0.5) return k.name;
    }
    return "a0";
}

int channel(std::uint8_t c) { return c * 257; }

class Writer {
public:
    Writer(plPlotter* plotter, bool nativeText) : pl_(plotter), native_(nativeText) {}

    void draw(const Drawing& d) {
        for (const Item& item : d.items) {
            if (const auto* p = std::get_if<Path>(&item)) {
                path(*p);
            } else if (const auto* l = std::get_if<Label>(&item)) {
                label(*l);
            }
        }
    }

private:
    void pen(const Rgb& c) { pl_pencolor_r(pl_, channel(c.r), channel(c.g), channel(c.b)); }

    void path(const Path& p) {
        if (p.points.size() < 2 && !p.fill) return;
        pen(p.colour);
        if (p.fill) {
            pl_fillcolor_r(pl_, channel(p.colour.r), channel(p.colour.g), channel(p.colour.b));
            pl_filltype_r(pl_, 1);
            pl_flinewidth_r(pl_, 0);
        } else {
            pl_filltype_r(pl_, 0);
            pl_flinewidth_r(pl_, p.width);
        }
        if (p.dashes.empty() || p.fill) {
            pl_linemod_r(pl_, "solid");
        } else {
            pl_flinedash_r(pl_, static_cast<int>(p.dashes.size()), p.dashes.data(), 0);
        }
        pl_fmove_r(pl_, p.points.front().x, p.points.front().y);
        for (std::size_t i = 1; i < p.points.size(); ++i) pl_fcont_r(pl_, p.points[i].x, p.points[i].y);
        if (p.closed) pl_closepath_r(pl_);
        pl_endpath_r(pl_);
        pl_filltype_r(pl_, 0);
    }

    void label(const Label& l) {
        if (native_ && l.text.slant == 0 && plainAscii(l.text.text)) {
            pen(l.colour);
            pl_linemod_r(pl_, "solid");
            pl_flinewidth_r(pl_, l.penWidth);
            pl_fontname_r(pl_, "Stick");
            pl_ftextangle_r(pl_, 0);
            pl_ffontsize_r(pl_, l.capHeight / kStickCapRatio);
            // The Stick font's characters are squeezed or widened to the
            // width the kit's characters take, so that the text ends where
            // it does on the screen: the label is drawn in a frame turned
            // by the text's angle and scaled across by that factor.
            const double stick = pl_flabelwidth_r(pl_, l.text.text.c_str());
            const double kit = stroke::textCells(l.text.text, l.text.mode) * l.cellWidth;
            const double across = stick > 0 && kit > 0 ? std::clamp(kit / stick, 0.2, 5.0) : 1.0;
            const double a = l.text.angle * std::numbers::pi / 180.0;
            const double c = std::cos(a), s = std::sin(a);
            pl_savestate_r(pl_);
            // x' = at + R(angle) S(across, 1) (x - at)
            const double m0 = c * across, m1 = s * across, m2 = -s, m3 = c;
            pl_fconcat_r(pl_, m0, m1, m2, m3, l.at.x - (m0 * l.at.x + m2 * l.at.y), l.at.y - (m1 * l.at.x + m3 * l.at.y));
            pl_fmove_r(pl_, l.at.x, l.at.y);
            const int justify = l.text.justify == Justify::Left ? 'l' : l.text.justify == Justify::Centre ? 'c' : 'r';
            pl_alabel_r(pl_, justify, 'x', l.text.text.c_str());
            pl_restorestate_r(pl_);
            return;
        }
        for (const auto& s : l.strokes) {
            Path p;
            p.points = s;
            p.colour = l.colour;
            p.width = l.penWidth;
            path(p);
        }
    }

    plPlotter* pl_;
    bool native_;
};

}  // namespace

bool libplotBytes(int driver, const Drawing& drawing, const PageGeometry& page, std::string& out,
                  std::string& error) {
    const char* type = nullptr;
    switch (driver) {
    case kDriverHpgl:
    case kDriverHpgl2: type = "hpgl"; break;
    case kDriverPostScript: type = "ps"; break;
    case kDriverPcl: type = "pcl"; break;
    case kDriverTektronix: type = "tek"; break;
    case kDriverCgm: type = "cgm"; break;
    default: error = "the driver writes no plotter file"; return false;
    }
    char* buffer = nullptr;
    std::size_t size = 0;
    FILE* raw = open_memstream(&buffer, &size);
    if (raw == nullptr) {
        error = "no memory for the plot file";
        return false;
    }
    std::unique_ptr<FILE, FileCloser> stream(raw);
    std::unique_ptr<plPlotterParams, ParamsDeleter> params(pl_newplparams());
    const double w = drawing.width, h = drawing.height;
    // The page parameters: the drawing area at the margin, on the paper.
    std::string pageSize;
    std::string rotation = "0";
    if (driver == kDriverPcl && w > h) {
        // A landscape drawing goes onto the printer's upright page turned.
        pageSize = paperName(page) + ",xsize=" + mm(h) + ",ysize=" + mm(w) + ",xorigin=" + mm(page.margin) +
                   ",yorigin=" + mm(page.margin);
        rotation = "90";
    } else {
        pageSize = paperName(page) + ",xsize=" + mm(w) + ",ysize=" + mm(h) + ",xorigin=" + mm(page.margin) +
                   ",yorigin=" + mm(page.margin);
    }
    pl_setplparam(params.get(), "PAGESIZE", pageSize.data());
    pl_setplparam(params.get(), "ROTATION", rotation.data());
    pl_setplparam(params.get(), "BG_COLOR", const_cast<char*>("white"));
    if (driver == kDriverHpgl) pl_setplparam(params.get(), "HPGL_VERSION", const_cast<char*>("1.5"));
    if (driver == kDriverHpgl2) pl_setplparam(params.get(), "HPGL_VERSION", const_cast<char*>("2"));
    if (driver == kDriverCgm) pl_setplparam(params.get(), "CGM_ENCODING", const_cast<char*>("binary"));
    if (driver == kDriverTektronix) pl_setplparam(params.get(), "TERM", const_cast<char*>("tek"));

    std::unique_ptr<plPlotter, PlotterDeleter> plotter(pl_newpl_r(type, nullptr, stream.get(), nullptr, params.get()));
    if (!plotter || pl_openpl_r(plotter.get()) < 0) {
        error = "the plotter library could not start the plot";
        return false;
    }
    if (driver == kDriverTektronix) {
        // The terminal's screen is 4096 x 3120 and libplot maps the space
        // onto its square of 3120: a square about the page's centre, large
        // enough for the page to fit the whole screen.
        const double side = std::max(w * 3120.0 / 4096.0, h);
        pl_fspace_r(plotter.get(), w / 2 - side / 2, h / 2 - side / 2, w / 2 + side / 2, h / 2 + side / 2);
    } else {
        pl_fspace_r(plotter.get(), 0, 0, w, h);
    }
    pl_joinmod_r(plotter.get(), "round");
    pl_capmod_r(plotter.get(), "round");
    const bool native = driver == kDriverHpgl || driver == kDriverHpgl2 || driver == kDriverPcl;
    Writer(plotter.get(), native).draw(drawing);
    if (pl_closepl_r(plotter.get()) < 0) {
        error = "the plotter library could not end the plot";
        return false;
    }
    plotter.reset();
    std::fflush(stream.get());
    out.assign(buffer, size);
    stream.reset();
    std::free(buffer);
    if (out.empty()) {
        error = "the plotter library wrote nothing";
        return false;
    }
    return true;
}

}  // namespace kit::hardcopy
