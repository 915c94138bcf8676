/*
 * Draws a plot through the kit's renderer into a picture file, onto a printer or PDF, or onto the
 * clipboard. The file and the clipboard picture both come from imageOf, so equal options give
 * equal pixels, while printing paints straight onto the QPrinter at its own resolution. Failures
 * return false with a message in the error string; a cancelled print returns false and leaves that
 * string untouched.
 */
#include "hardcopy_qt.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QSvgGenerator>
#include <QTimer>

#include "core.h"
#include "plot_renderer.h"
#include "qt_kit.h"
#include "text.h"

namespace kit::qtk {

namespace {

RenderOptions paperOptions(const DriverOptions& o, double dotsPerMm) {
    RenderOptions r;
    r.paper = true;
    r.colour = o.colour;
    r.thicknessUnit = o.penWidth * dotsPerMm;
    return r;
}

QImage imageOf(const Plot& plot, const DriverOptions& options) {
    const ImageSize size = imageSizeOf(options);
    QImage image =
        renderPlotImage(plot, QSize(size.width, size.height), paperOptions(options, size.dotsPerInch / 25.4));
    // Qt keeps the resolution in dots per metre: 300 dots per inch become 11811.02, rounded to
    // 11811.
    const int perMetre = static_cast<int>(std::lround(size.dotsPerInch / 0.0254));
    image.setDotsPerMeterX(perMetre);
    image.setDotsPerMeterY(perMetre);
    return image;
}

QPageSize pageSizeOf(const DriverOptions& o) {
    switch (o.paper) {
    case 0: return QPageSize(QPageSize::A4);
    case 1: return QPageSize(QPageSize::A3);
    case 2: return QPageSize(QPageSize::A5);
    case 3: return QPageSize(QPageSize::Letter);
    case 4: return QPageSize(QPageSize::Legal);
    default: {
        const PageGeometry page = pageOf(o, 0);
        // The sides are sorted because the page size is given upright and the orientation is set
        // separately on the printer. A 420 by 297 page is passed as 297 by 420, so that landscape
        // does not turn it twice.
        const double shortSide = std::min(page.width, page.height), longSide = std::max(page.width, page.height);
        return QPageSize(QSizeF(shortSide, longSide), QPageSize::Millimeter, QStringLiteral("Custom"));
    }
    }
}

// Only the file name's extension decides, in any case of letters; a name without the extension pcx
// gets BMP data.
bool endsWithPcx(const std::string& path) {
    return QFileInfo(fromCp(path)).suffix().compare(QStringLiteral("pcx"), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool QtHardcopyDevice::writeBitImage(const Plot& plot, const DriverOptions& options, const std::string& path,
                                     std::string& error) {
    const QImage image = imageOf(plot, options);
    if (image.isNull()) {
        error = "no memory for the image";
        return false;
    }
    // The whole file is built in memory first, so that a failed encoding returns before the path
    // is touched.
    std::string bytes;
    if (endsWithPcx(path)) {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
        std::vector<unsigned char> pixels(static_cast<std::size_t>(rgb.width()) * rgb.height() * 3);
        // QImage pads each scan line to a multiple of four bytes, while the pixel buffer is
        // packed. At width 5 a row holds 15 bytes but takes 16 in the image, so the rows are
        // copied one at a time.
        for (int y = 0; y < rgb.height(); ++y) {
            const uchar* line = rgb.constScanLine(y);
            std::copy(line, line + static_cast<std::ptrdiff_t>(rgb.width()) * 3,
                      pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgb.width() * 3);
        }
        bytes = encodePcx(rgb.width(), rgb.height(), pixels, imageSizeOf(options).dotsPerInch);
    } else {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")) {
            error = "the image could not be encoded";
            return false;
        }
        bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
    }
    return writeFileAtomically(path, bytes, error);
}

bool QtHardcopyDevice::print(const Plot& plot, const DriverOptions& options, const std::string& folder,
                             std::string& where, std::string& error) {
    Core& core = kit_.core();
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const bool noPrinter = QPrinterInfo::availablePrinters().isEmpty();
    printer_->setPageSize(pageSizeOf(options));
    printer_->setPageOrientation(options.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                               : QPageLayout::Portrait);
    printer_->setDocName(QStringLiteral("Plot"));
    // Without a printer the plot goes to a new PDF file in the folder.
    auto pdfName = [&] {
        QDir dir(folder.empty() ? QDir::currentPath() : fromCp(folder));
        // A folder that is missing or not writable is replaced by the current directory.
        if (!dir.exists() || !QFileInfo(dir.absolutePath()).isWritable()) dir = QDir::current();
        QString name = dir.filePath(QStringLiteral("plot.pdf"));
        // Takes the first free name: with plot.pdf and plot-2.pdf present, the result is
        // plot-3.pdf.
        for (int n = 2; QFileInfo::exists(name); ++n) name = dir.filePath(QStringLiteral("plot-%1.pdf").arg(n));
        return name;
    };
    QString pdf;
    if (noPrinter) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        pdf = pdfName();
        printer_->setOutputFileName(pdf);
    } else {
        const std::string line = "print-dialog";
        auto answer = core.takeAnswer(AutoAnswer::Kind::PrintDialog);
        // Offscreen with no answer waiting, the print counts as cancelled. This comes before the
        // dialog is made, because exec() would wait for a user who cannot see it.
        if (!answer && core.answerByDefault(line + " -> cancel")) return false;
        QPrintDialog dialog(printer_.get(), kit_.parentWidget());
        if (answer) {
            const bool cancel = answer->cancel;
            // The timer must be set before exec(), which blocks; it fires once the dialog's own
            // event loop runs. With the dialog as context, the call is dropped if the dialog is
            // destroyed first.
            QTimer::singleShot(0, &dialog, [&dialog, cancel] {
                if (cancel) {
                    dialog.reject();
                } else {
                    dialog.done(QDialog::Accepted);
                }
            });
        }
        const bool ok = dialog.exec() == QDialog::Accepted;
        core.record(line + " -> " + (ok ? "ok" : "cancel"));
        if (!ok) return false;
        // The user may pick PDF output in the dialog without naming a file, and then a free name
        // is chosen here as well.
        if (printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty()) {
            pdf = pdfName();
            printer_->setOutputFileName(pdf);
        } else if (printer_->outputFormat() == QPrinter::PdfFormat) {
            pdf = printer_->outputFileName();
        }
    }
    QPainter painter;
    if (!painter.begin(printer_.get())) {
        error = pdf.isEmpty() ? "the printer could not be started" : "the PDF file could not be written";
        if (noPrinter) printer_->setOutputFileName(QString());
        return false;
    }
    // The painter's origin is the corner of the printable area, so only the size of this rectangle
    // is used and the plot starts at (0, 0).
    const QRectF page = printer_->pageRect(QPrinter::DevicePixel);
    renderPlot(painter, plot, QRectF(0, 0, page.width(), page.height()),
               paperOptions(options, printer_->resolution() / 25.4));
    painter.end();
    // The name is cleared only after painter.end() has finished the document.
    if (noPrinter) printer_->setOutputFileName(QString());
    where = pdf.isEmpty() ? toCp(printer_->printerName()) : toCp(pdf);
    if (!pdf.isEmpty()) kit_.setLastStatus("Printed to " + where);
    core.record("print plot -> " + quotedForLog(where));
    return true;
}

bool QtHardcopyDevice::copyToClipboard(const Plot& plot, const DriverOptions& options, std::string& error) {
    const QImage image = imageOf(plot, options);
    if (image.isNull()) {
        error = "no memory for the image";
        return false;
    }
    QByteArray svg;
    {
        QBuffer buffer(&svg);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        // The drawing area and the resolution match the bitmap's, so the vector picture gets the
        // same proportions and line widths as the image beside it.
        generator.setSize(image.size());
        generator.setViewBox(QRect(QPoint(0, 0), image.size()));
        generator.setResolution(imageSizeOf(options).dotsPerInch);
        generator.setTitle(QStringLiteral("Plot"));
        QPainter painter;
        if (!painter.begin(&generator)) {
            error = "the SVG picture could not be drawn";
            return false;
        }
        renderPlot(painter, plot, QRectF(0, 0, image.width(), image.height()),
                   paperOptions(options, imageSizeOf(options).dotsPerInch / 25.4));
        // Ending the painter writes the document out; svg is complete only after this.
        painter.end();
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        error = "there is no clipboard";
        return false;
    }
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QStringLiteral("image/svg+xml"), svg);
    mime->setImageData(image);
    // The clipboard takes ownership of the data, hence the release().
    clipboard->setMimeData(mime.release());
    kit_.core().record("clipboard plot -> svg " + std::to_string(svg.size()) + " bytes, image " +
                       std::to_string(image.width()) + "x" + std::to_string(image.height()));
    return true;
}

// Lines passed in are discarded; this device writes its own log lines through Core::record.
void QtHardcopyDevice::note(const std::string& /*line*/) {}

Hardcopy& QtKit::hardcopy() {
    if (!hardcopy_) {
        // The device comes first, because the Hardcopy constructor is given a reference to it.
        hardcopyDevice_ = std::make_unique<QtHardcopyDevice>(*this);
        hardcopy_ = std::make_unique<Hardcopy>(*this, graphics_, *hardcopyDevice_);
    }
    return *hardcopy_;
}

// Goes through Core::raise, so an error already pending is kept over this one.
void QtHardcopyDevice::raise(int code) { kit_.core().raise(code); }

}  // namespace kit::qtk
