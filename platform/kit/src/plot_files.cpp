// The file drivers: each plot file is written whole into memory and then
// through a temporary file renamed over the target.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/hardcopy.h"
#include "plot_writers.h"

namespace kit {

namespace {

// The margin a driver leaves around the drawing: the plotter and printer
// formats go onto paper; the others are pictures for other programs.
double marginOf(int driver) {
    switch (driver) {
    // The four labels share one return, so a driver not listed here gets no margin and its drawing
    // fills the page.
    case kDriverHpgl:
    case kDriverHpgl2:
    case kDriverPcl:
    case kDriverTektronix: return kPaperMargin;
    default: return 0;
    }
}

// Compares without regard to ASCII case, so "PLOT.PCX" matches. The length test comes first
// because size() - 4 would wrap round for a shorter path.
bool endsWithPcx(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return tail == ".pcx";
}

}  // namespace

// Returns true only once the new bytes stand under the target name. On failure the reason is in
// `error`, and the target is changed by nothing before the rename.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    if (path.empty()) {
        error = "no file name was given";
        return false;
    }
    // A new file of the usual mode beside the target, under a name no one else uses.
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    // Only a name already taken is worth another try, and the counter gives each try a new one.
    // Any other failure, such as a missing directory, ends the loop at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        // O_EXCL makes the call fail rather than open an existing file. The process's umask still
        // narrows the mode 0666.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    bool ok = true;
    // write() may take fewer bytes than asked, so each turn goes on from what has been written. An
    // interrupted call is simply repeated.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the target name on an
    // incomplete file.
    if (ok && ::fsync(fd) != 0) ok = false;
    // Read before close(), which may overwrite errno.
    if (!ok) error = std::strerror(errno);
    // The descriptor is closed on every path, but a failure here is reported only if nothing
    // failed earlier.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    // The temporary file lies in the target's directory, so the rename stays within one file
    // system and replaces an old file in one step.
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = std::strerror(errno);
    }
    if (!ok) std::remove(temp.c_str());
    return ok;
}

// The bytes are complete before the disk is touched, so a format that cannot be produced leaves an
// existing file as it was.
bool writePlotFile(int driver, const Plot& plot, const DriverOptions& options, const std::string& path,
                   std::string& error) {
    if (!writesFile(driver)) {
        error = "the driver writes no file";
        return false;
    }
    std::string bytes;
    if (driver == kDriverBitImage) {
        const ImageSize size = imageSizeOf(options);
        const auto rgb = rasterise(plot, options, size.width, size.height);
        // The path alone chooses the format: any ending but .pcx gets BMP data.
        bytes = endsWithPcx(path) ? encodePcx(size.width, size.height, rgb, size.dotsPerInch)
                                  : encodeBmp(size.width, size.height, rgb, size.dotsPerInch);
    } else {
        const PageGeometry page = pageOf(options, marginOf(driver));
        const hardcopy::Drawing d =
            hardcopy::flatten(plot, page.drawingWidth(), page.drawingHeight(), options.colour, options.penWidth);
        switch (driver) {
        case kDriverAcornDraw: bytes = hardcopy::acornDrawBytes(d, page); break;
        case kDriverLotusPic: bytes = hardcopy::lotusPicBytes(d); break;
        case kDriverDxf: bytes = hardcopy::dxfBytes(d); break;
        default:
            // The call has already filled `error`, so it is passed on unchanged.
            if (!hardcopy::libplotBytes(driver, d, page, bytes, error)) return false;
            break;
        }
    }
    return writeFileAtomically(path, bytes, error);
}

// Builds the text in memory and writes no file. With no margin the drawing takes the whole page.
std::string plotSvg(const Plot& plot, const DriverOptions& options) {
    const PageGeometry page = pageOf(options, 0);
    const hardcopy::Drawing d = hardcopy::flatten(plot, page.width, page.height, options.colour, options.penWidth);
    return hardcopy::svgBytes(d, page);
}

}  // namespace kit
