// The plotter and printer formats that GNU libplot writes. The drawing is
// given to libplot in millimetres; the page parameters place it on the paper.
// HP-GL, HP-GL/2 and PCL 5 (which carries HP-GL/2) write plain ASCII texts
// as labels in the plotter's own Stick font; every other text, and every
// text in the other formats, is drawn as the kit's stroke characters.
//
// libplot, and the X libraries it brings, are loaded the first time a plot
// is written in one of its formats: a session that writes none does not
// carry them.
#include <dlfcn.h>

#include <cstdio>  // before plot.h, which takes FILE as given
#include <plot.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <numbers>
#include <string>

#include "kit/stroke_font.h"
#include "plot_writers.h"

namespace kit::hardcopy {

namespace {

// The functions of libplot the writer calls, looked up in the library once.
#define QAVO_LIBPLOT_FUNCTIONS(X)                                                                                \
    X(pl_newplparams) X(pl_deleteplparams) X(pl_setplparam) X(pl_newpl_r) X(pl_deletepl_r) X(pl_openpl_r)        \
    X(pl_closepl_r) X(pl_fspace_r) X(pl_joinmod_r) X(pl_capmod_r) X(pl_pencolor_r) X(pl_fillcolor_r)            \
    X(pl_filltype_r) X(pl_flinewidth_r) X(pl_linemod_r) X(pl_flinedash_r) X(pl_fmove_r) X(pl_fcont_r)           \
    X(pl_closepath_r) X(pl_endpath_r) X(pl_fontname_r) X(pl_ftextangle_r) X(pl_ffontsize_r)                    \
    X(pl_flabelwidth_r) X(pl_savestate_r) X(pl_restorestate_r) X(pl_fconcat_r) X(pl_alabel_r)

struct Api {
#define QAVO_LIBPLOT_POINTER(name) decltype(&::name) name = nullptr;
    QAVO_LIBPLOT_FUNCTIONS(QAVO_LIBPLOT_POINTER)
#undef QAVO_LIBPLOT_POINTER
    std::string error;  // why the library is not there; empty when it is
};

// The library's functions, or why it could not be loaded. The library stays
// loaded until the program ends.
const Api& api() {
    static Api a;
    static std::once_flag once;
    std::call_once(once, [] {
        void* handle = ::dlopen("libplot.so.2", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = ::dlerror();
            a.error = std::string("the plotter library libplot.so.2 could not be loaded") + (why ? ": " : "") +
                      (why ? why : "");
            return;
        }
#define QAVO_LIBPLOT_LOOKUP(name)                                                       \
    if (a.error.empty()) {                                                              \
        a.name = reinterpret_cast<decltype(a.name)>(::dlsym(handle, #name));            \
        if (a.name == nullptr) a.error = "the plotter library libplot.so.2 has no " #name; \
    }
        QAVO_LIBPLOT_FUNCTIONS(QAVO_LIBPLOT_LOOKUP)
#undef QAVO_LIBPLOT_LOOKUP
    });
    return a;
}

// The height of a capital of the Stick font as a fraction of the font size.
constexpr double kStickCapRatio = 0.7;

struct ParamsDeleter {
    void operator()(plPlotterParams* p) const { api().pl_deleteplparams(p); }
};
struct PlotterDeleter {
    void operator()(plPlotter* p) const { api().pl_deletepl_r(p); }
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
    void pen(const Rgb& c) { api().pl_pencolor_r(pl_, channel(c.r), channel(c.g), channel(c.b)); }

    void path(const Path& p) {
        if (p.points.size() < 2 && !p.fill) return;
        pen(p.colour);
        if (p.fill) {
            api().pl_fillcolor_r(pl_, channel(p.colour.r), channel(p.colour.g), channel(p.colour.b));
            api().pl_filltype_r(pl_, 1);
            api().pl_flinewidth_r(pl_, 0);
        } else {
            api().pl_filltype_r(pl_, 0);
            api().pl_flinewidth_r(pl_, p.width);
        }
        if (p.dashes.empty() || p.fill) {
            api().pl_linemod_r(pl_, "solid");
        } else {
            api().pl_flinedash_r(pl_, static_cast<int>(p.dashes.size()), p.dashes.data(), 0);
        }
        api().pl_fmove_r(pl_, p.points.front().x, p.points.front().y);
        for (std::size_t i = 1; i < p.points.size(); ++i) api().pl_fcont_r(pl_, p.points[i].x, p.points[i].y);
        if (p.closed) api().pl_closepath_r(pl_);
        api().pl_endpath_r(pl_);
        api().pl_filltype_r(pl_, 0);
    }

    void label(const Label& l) {
        if (native_ && l.text.slant == 0 && plainAscii(l.text.text)) {
            pen(l.colour);
            api().pl_linemod_r(pl_, "solid");
            api().pl_flinewidth_r(pl_, l.penWidth);
            api().pl_fontname_r(pl_, "Stick");
            api().pl_ftextangle_r(pl_, 0);
            api().pl_ffontsize_r(pl_, l.capHeight / kStickCapRatio);
            // The Stick font's characters are squeezed or widened to the
            // width the kit's characters take, so that the text ends where
            // it does on the screen: the label is drawn in a frame turned
            // by the text's angle and scaled across by that factor.
            const double stick = api().pl_flabelwidth_r(pl_, l.text.text.c_str());
            const double kit = stroke::textCells(l.text.text, l.text.mode) * l.cellWidth;
            const double across = stick > 0 && kit > 0 ? std::clamp(kit / stick, 0.2, 5.0) : 1.0;
            const double a = l.text.angle * std::numbers::pi / 180.0;
            const double c = std::cos(a), s = std::sin(a);
            api().pl_savestate_r(pl_);
            // x' = at + R(angle) S(across, 1) (x - at)
            const double m0 = c * across, m1 = s * across, m2 = -s, m3 = c;
            api().pl_fconcat_r(pl_, m0, m1, m2, m3, l.at.x - (m0 * l.at.x + m2 * l.at.y), l.at.y - (m1 * l.at.x + m3 * l.at.y));
            api().pl_fmove_r(pl_, l.at.x, l.at.y);
            const int justify = l.text.justify == Justify::Left ? 'l' : l.text.justify == Justify::Centre ? 'c' : 'r';
            api().pl_alabel_r(pl_, justify, 'x', l.text.text.c_str());
            api().pl_restorestate_r(pl_);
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
    if (const std::string& missing = api().error; !missing.empty()) {
        error = missing;
        return false;
    }
    char* buffer = nullptr;
    std::size_t size = 0;
    FILE* raw = open_memstream(&buffer, &size);
    if (raw == nullptr) {
        error = "no memory for the plot file";
        return false;
    }
    std::unique_ptr<FILE, FileCloser> stream(raw);
    std::unique_ptr<plPlotterParams, ParamsDeleter> params(api().pl_newplparams());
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
    api().pl_setplparam(params.get(), "PAGESIZE", pageSize.data());
    api().pl_setplparam(params.get(), "ROTATION", rotation.data());
    api().pl_setplparam(params.get(), "BG_COLOR", const_cast<char*>("white"));
    if (driver == kDriverHpgl) api().pl_setplparam(params.get(), "HPGL_VERSION", const_cast<char*>("1.5"));
    if (driver == kDriverHpgl2) api().pl_setplparam(params.get(), "HPGL_VERSION", const_cast<char*>("2"));
    if (driver == kDriverCgm) api().pl_setplparam(params.get(), "CGM_ENCODING", const_cast<char*>("binary"));
    if (driver == kDriverTektronix) api().pl_setplparam(params.get(), "TERM", const_cast<char*>("tek"));

    std::unique_ptr<plPlotter, PlotterDeleter> plotter(api().pl_newpl_r(type, nullptr, stream.get(), nullptr, params.get()));
    if (!plotter || api().pl_openpl_r(plotter.get()) < 0) {
        error = "the plotter library could not start the plot";
        return false;
    }
    if (driver == kDriverTektronix) {
        // The terminal's screen is 4096 x 3120 and libplot maps the space
        // onto its square of 3120: a square about the page's centre, large
        // enough for the page to fit the whole screen.
        const double side = std::max(w * 3120.0 / 4096.0, h);
        api().pl_fspace_r(plotter.get(), w / 2 - side / 2, h / 2 - side / 2, w / 2 + side / 2, h / 2 + side / 2);
    } else {
        api().pl_fspace_r(plotter.get(), 0, 0, w, h);
    }
    api().pl_joinmod_r(plotter.get(), "round");
    api().pl_capmod_r(plotter.get(), "round");
    const bool native = driver == kDriverHpgl || driver == kDriverHpgl2 || driver == kDriverPcl;
    Writer(plotter.get(), native).draw(drawing);
    if (api().pl_closepl_r(plotter.get()) < 0) {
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
