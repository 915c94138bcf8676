// The hardcopy devices of the Qt backend: bit images drawn by the kit's Qt
// renderer (BMP through Qt, PCX from the image's pixels), the printer (the
// print dialog, or without a printer a PDF file in the default folder named
// in the status bar), and the clipboard (the plot as SVG and as an image).
#pragma once

#include <QPrinter>
#include <memory>

#include "kit/hardcopy.h"

namespace kit::qtk {

class QtKit;

class QtHardcopyDevice : public HardcopyDevice {
public:
    explicit QtHardcopyDevice(QtKit& kit) : kit_(kit) {}

    bool writeBitImage(const Plot& plot, const DriverOptions& options, const std::string& path,
                       std::string& error) override;
    bool print(const Plot& plot, const DriverOptions& options, const std::string& folder, std::string& where,
               std::string& error) override;
    bool copyToClipboard(const Plot& plot, const DriverOptions& options, std::string& error) override;
    void note(const std::string& line) override;
    void raise(int code) override;

private:
    QtKit& kit_;
    std::unique_ptr<QPrinter> printer_;  // kept, so that the printer chosen stays chosen
};

}  // namespace kit::qtk
