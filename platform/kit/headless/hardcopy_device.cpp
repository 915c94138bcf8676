/*
 * Each output is one call into the plot writers with the caller's plot and options passed through,
 * except that printing picks its own file name.
 */
#include "hardcopy_device.h"

namespace kit {

bool HeadlessHardcopyDevice::writeBitImage(const Plot& plot, const DriverOptions& options, const std::string& path,
                                           std::string& error) {
    return writePlotFile(kDriverBitImage, plot, options, path, error);
}

bool HeadlessHardcopyDevice::print(const Plot& plot, const DriverOptions& options, const std::string& /*folder*/,
                                   std::string& where, std::string& error) {
    // Counted before anything is written, so a failed job uses up its number: with the spool
    // "out", the third call names out/plot-3.eps.
    ++jobs_;
    if (spool_.empty()) {
        where = "printer";
        return true;
    }
    std::string folder = spool_;
    if (folder.back() != '/') folder += '/';
    where = folder + "plot-" + std::to_string(jobs_) + ".eps";
    return writePlotFile(kDriverPostScript, plot, options, where, error);
}

bool HeadlessHardcopyDevice::copyToClipboard(const Plot& plot, const DriverOptions& options, std::string& /*error*/) {
    clipboard_ = plotSvg(plot, options);
    return true;
}

}  // namespace kit
