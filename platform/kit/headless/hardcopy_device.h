// The hardcopy devices of the headless backend: bit images through the kit's
// own rasteriser, the printer as a PostScript file in the print spool folder
// (or nowhere, only recorded, without one), and a clipboard that keeps the
// plot as SVG for the tests to read.
#pragma once

#include <functional>
#include <string>

#include "kit/hardcopy.h"

namespace kit {

class HeadlessHardcopyDevice : public HardcopyDevice {
public:
    HeadlessHardcopyDevice(std::string spoolDir, std::function<void(const std::string&)> record,
                           std::function<void(int)> raise)
        : spool_(std::move(spoolDir)), record_(std::move(record)), raise_(std::move(raise)) {}

    bool writeBitImage(const Plot& plot, const DriverOptions& options, const std::string& path,
                       std::string& error) override;
    bool print(const Plot& plot, const DriverOptions& options, const std::string& folder, std::string& where,
               std::string& error) override;
    bool copyToClipboard(const Plot& plot, const DriverOptions& options, std::string& error) override;
    void note(const std::string& line) override { record_(line); }
    void raise(int code) override { raise_(code); }

    const std::string& clipboardSvg() const { return clipboard_; }

private:
    std::string spool_;
    std::function<void(const std::string&)> record_;
    std::function<void(int)> raise_;
    std::string clipboard_;
    int jobs_ = 0;
};

}  // namespace kit
