// The devices on GNU libplot.

#include "plotter/libplot.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <plot.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

extern char** environ;

namespace qavo::plotter {

namespace fs = std::filesystem;

namespace {

struct Rgb {
    int r, g, b;  // 0 to 255
};

// The sixteen colours of the colour screens the pen numbers come from.
constexpr std::array<Rgb, 16> kScreenColours{{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// A pen's colour: on the screen's black the palette, with pen 0 white so
// that the frame shows; on paper pens 0 and 3 are black, 1 red, 2 blue,
// and the palette's white is black.
Rgb colourOf(int pen, bool screen) {
    const int k = ((pen % 16) + 16) % 16;
    if (screen) return k == 0 ? Rgb{0xFF, 0xFF, 0xFF} : kScreenColours[static_cast<std::size_t>(k)];
    switch (k) {
        case 1: return {0xCC, 0x00, 0x00};
        case 2: return {0x00, 0x00, 0xCC};
        case 0:
        case 3:
        case 15: return {0x00, 0x00, 0x00};
        default: return kScreenColours[static_cast<std::size_t>(k)];
    }
}

// A name beside the target that no file has.
std::string temporaryFor(const std::string& target) {
    for (int k = 0;; ++k) {
        std::string name = target + ".tmp" + (k == 0 ? std::string() : std::to_string(k));
        std::error_code ec;
        if (!fs::exists(name, ec)) return name;
    }
}

constexpr double kHatchSpacing = 0.06;  // inches between the lines of a hatched bar

class LibplotPlotter : public Plotter {
public:
    // Takes over the parameters, the plotter and (for a file) the open
    // temporary file.
    LibplotPlotter(plPlotterParams* params, plPlotter* plotter, bool screen, std::FILE* out, std::string temporary,
                   std::string target)
        : params_(params), p_(plotter), screen_(screen), out_(out), temporary_(std::move(temporary)),
          target_(std::move(target)) {
        pl_fspace_r(p_, 0.0, 0.0, kPageWidth, kPageHeight);
        pl_flinewidth_r(p_, 0.01);
        pl_fontname_r(p_, screen_ || out_ == nullptr ? "HersheySans" : font());
        pl_filltype_r(p_, 0);
        pen(0);
    }

    ~LibplotPlotter() override { finish(); }

    void pen(int colour) override {
        closePath();
        const Rgb c = colourOf(colour, screen_);
        pl_pencolor_r(p_, c.r * 257, c.g * 257, c.b * 257);
        pl_fillcolor_r(p_, c.r * 257, c.g * 257, c.b * 257);
    }

    void move(double x, double y, bool down) override {
        if (down) {
            if (!pathOpen_) {
                pl_fmove_r(p_, x_, y_);
                pathOpen_ = true;
            }
            pl_fcont_r(p_, x, y);
        } else {
            closePath();
            pl_fmove_r(p_, x, y);
        }
        x_ = x;
        y_ = y;
    }

    void text(double x, double y, double height, double angle, std::string_view text, Align align) override {
        closePath();
        // The height asked for is that of the capitals.
        pl_ffontsize_r(p_, height / 0.7);
        pl_ftextangle_r(p_, angle);
        pl_fmove_r(p_, x, y);
        const char h = align == Align::Centre ? 'c' : (align == Align::Right ? 'r' : 'l');
        const std::string s(text);
        pl_alabel_r(p_, h, 'x', s.c_str());
        pl_ftextangle_r(p_, 0.0);
        pl_fmove_r(p_, x_, y_);
    }

    void number(double x, double y, double height, double angle, double value, int decimals, Align align) override {
        text(x, y, height, angle, formatNumber(value, decimals), align);
    }

    void bar(double x, double y, double width, double height, Fill fill) override {
        closePath();
        if (width < 0) {
            x += width;
            width = -width;
        }
        if (height < 0) {
            y += height;
            height = -height;
        }
        if (fill == Fill::Solid) {
            pl_filltype_r(p_, 1);
            pl_fbox_r(p_, x, y, x + width, y + height);
            pl_filltype_r(p_, 0);
        } else {
            pl_fbox_r(p_, x, y, x + width, y + height);
            // Lines at 45 degrees, x - y = c for c across the bar.
            for (double c = x - y - height + kHatchSpacing; c < x + width - y; c += kHatchSpacing) {
                const double x0 = std::max(x, c + y);
                const double x1 = std::min(x + width, c + y + height);
                if (x1 <= x0) continue;
                pl_fline_r(p_, x0, x0 - c, x1, x1 - c);
            }
            pl_endpath_r(p_);
        }
        pl_fmove_r(p_, x_, y_);
    }

    bool end() override { return finish(); }

private:
    static const char* font() { return "Helvetica"; }

    void closePath() {
        if (pathOpen_) pl_endpath_r(p_);
        pathOpen_ = false;
    }

    bool finish() {
        if (p_ == nullptr) return ok_;
        closePath();
        // A window is handed to a process of its own: what the program has
        // written so far must not be written twice.
        if (screen_) std::fflush(nullptr);
        bool ok = pl_closepl_r(p_) >= 0;
        pl_deletepl_r(p_);
        p_ = nullptr;
        pl_deleteplparams(params_);
        params_ = nullptr;
        if (out_ != nullptr) {
            ok = std::fflush(out_) == 0 && !std::ferror(out_) && ok;
            ok = std::fclose(out_) == 0 && ok;
            out_ = nullptr;
            std::error_code ec;
            if (ok) {
                fs::rename(temporary_, target_, ec);
                ok = !ec;
            }
            if (!ok) fs::remove(temporary_, ec);
        }
        ok_ = ok;
        return ok;
    }

    plPlotterParams* params_;
    plPlotter* p_;
    bool screen_;
    std::FILE* out_;
    std::string temporary_;
    std::string target_;
    bool pathOpen_ = false;
    double x_ = 0.0;
    double y_ = 0.0;
    bool ok_ = false;
};

plPlotterParams* parameters(Output output) {
    plPlotterParams* params = pl_newplparams();
    if (output == Output::Screen) {
        pl_setplparam(params, "BITMAPSIZE", const_cast<char*>("960x720"));
        pl_setplparam(params, "BG_COLOR", const_cast<char*>("black"));
    } else {
        // A landscape plot on the upright page.
        pl_setplparam(params, "PAGESIZE", const_cast<char*>("letter,xsize=8in,ysize=6in"));
        pl_setplparam(params, "BG_COLOR", const_cast<char*>("white"));
    }
    if (output == Output::Hpgl) {
        pl_setplparam(params, "HPGL_VERSION", const_cast<char*>("1.5"));
        pl_setplparam(params, "HPGL_PENS", const_cast<char*>("1=black:2=red:3=blue:4=green:5=cyan:6=magenta:7=yellow"));
    }
    return params;
}

class LibplotBackend : public Backend {
public:
    // The display is tried once: a window plotter of libplot must not meet a
    // display it cannot open (it fails there at its deletion).
    bool hasDisplay() override {
        if (!display_) {
            const char* name = std::getenv("DISPLAY");
            display_ = false;
            if (name != nullptr && *name != '\0') {
                if (Display* d = XOpenDisplay(name); d != nullptr) {
                    XCloseDisplay(d);
                    display_ = true;
                }
            }
        }
        return *display_;
    }

    std::unique_ptr<Plotter> openScreen(const Start&) override {
        if (!hasDisplay()) return nullptr;
        plPlotterParams* params = parameters(Output::Screen);
        plPlotter* p = pl_newpl_r("X", nullptr, nullptr, nullptr, params);
        if (p == nullptr || pl_openpl_r(p) < 0) {
            // A plotter whose window did not open is left as it is: deleting
            // it would end a page that was never begun.
            pl_deleteplparams(params);
            return nullptr;
        }
        return std::make_unique<LibplotPlotter>(params, p, true, nullptr, std::string(), std::string());
    }

    std::unique_ptr<Plotter> openFile(Output output, const Start&, const std::string& path) override {
        if (output == Output::Screen) return nullptr;
        const std::string temporary = temporaryFor(path);
        std::FILE* out = std::fopen(temporary.c_str(), "wb");
        if (out == nullptr) return nullptr;
        plPlotterParams* params = parameters(output);
        plPlotter* p = pl_newpl_r(output == Output::Hpgl ? "hpgl" : "ps", nullptr, out, nullptr, params);
        if (p == nullptr || pl_openpl_r(p) < 0) {
            if (p != nullptr) pl_deletepl_r(p);
            pl_deleteplparams(params);
            std::fclose(out);
            std::error_code ec;
            fs::remove(temporary, ec);
            return nullptr;
        }
        return std::make_unique<LibplotPlotter>(params, p, false, out, temporary, path);
    }

    bool print(const std::string& path) override { return sendToPrintQueue(path); }

private:
    std::optional<bool> display_;
};

}  // namespace

std::unique_ptr<Backend> libplotBackend() { return std::make_unique<LibplotBackend>(); }

bool sendToPrintQueue(const std::string& path, const char* program) {
    std::error_code ec;
    // A full path: a file name is never taken for an option.
    const std::string file = fs::absolute(path, ec).string();
    if (ec) return false;
    std::vector<char*> argv{const_cast<char*>(program), const_cast<char*>(file.c_str()), nullptr};

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::fflush(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace qavo::plotter
