// The generation (NM_Calculate): reading the rain-gauge files of the list,
// averaging, and writing the Result Output file and the rainfile.
//
// Every gauge file is read before anything is written, so that a gauge file
// that cannot be read leaves the rainfile and the report on disk as they
// were. Each output is a safe output file: it takes the old file's place only
// once all of it was written.

#include <new>
#include <string>
#include <vector>

#include "generator/gauge_reader.h"
#include "generator/generator.h"
#include "generator/report.h"
#include "services/message.h"
#include "services/output_file.h"
#include "services/services.h"
#include "services/text.h"
#include "catalogue/ids.h"

namespace qavo {

namespace {

// Texts of the program's own, for faults of the gauge files that the
// catalogue has no words for.
constexpr const char* kNoBand = "The section number must lie between 1 and 821.";
constexpr const char* kNoMap = "The M.A.P. of the station must be above 0.";
constexpr const char* kYearLineError = "There is an error in a year line of input file";
constexpr const char* kYearLineFor = "The year line for";
constexpr const char* kMissingAtEnd = "is missing at the end of input file";

}  // namespace

// What one generation gathers from all files of the list before it writes: a station line for each
// header read and a block once its year lines are read too, both in reading order. It is local to
// one generation, so a fault drops the whole of it.
struct RainfileGenerator::Reading {
    std::vector<rain::StationBlock> blocks;
    std::vector<std::string> stationLines;
};

// Works in three steps: read every file, average and compose both texts in memory, then write. The
// result turns 1 only after both writes succeed and no year lacks a station.
int RainfileGenerator::NM_Calculate() {
    Messages& es = svc_.es;
    auto& flags = svc_.sg.flags();
    int result = 0;

    // Each return goes through here. The lambda holds result by reference and so returns its value
    // at that moment, and clearing overwriteAll keeps an overwrite answer from reaching the next
    // generation.
    const auto finish = [&] {
        flags.overwriteAll = 0;
        es.ES_Clear();
        return result;
    };

    if (NM_GetCount() == 0) {
        Message(es)
            .clear()
            .text(txt::kGenEmptyList1)
            .brk()
            .text(txt::kGenEmptyList2)
            .brk()
            .text(txt::kGenEmptyList3)
            .show(txt::kInputError);
        return finish();
    }
    // Equal years pass and give a period of one year; averageStations needs an end year that is
    // not before the start year.
    if (state_.startYear > state_.endYear) {
        Message(es).clear().text(txt::kGenStartAfterEnd).show(txt::kInputError);
        return finish();
    }
    if (flags.systemOk == 0) return finish();

    try {
        Reading reading;
        if (!readStations(reading)) return finish();

        const rain::Averaging averaging =
            rain::averageStations(reading.blocks, state_.startYear, state_.endYear);
        const rain::GeneratedText text = rain::composeFiles(svc_.lg.text(txt::kGenReportHeading),
                                                            state_.code.view(), reading.stationLines, averaging);

        // The report goes first: when it cannot be written, the rainfile is not touched.
        if (writeOutput(unit::kGeneratorResult, state_.reportName, txt::kGenReportLabel, text.report) != 1) {
            return finish();
        }
        if (writeOutput(unit::kGeneratorRainfile, state_.rainfileName, txt::kGenRainfileLabel, text.rainfile) != 1) {
            return finish();
        }

        // Both files are already written here, cut off before this year. The result stays 0 and
        // the frequency table keeps its former counts.
        if (averaging.yearWithoutStations) {
            Message(es)
                .clear()
                .text(txt::kGenNoRecordsInYear)
                .number(*averaging.yearWithoutStations)
                .brk()
                .text(txt::kGenCheckInput)
                .show(txt::kInputFileError);
            return finish();
        }

        result = 1;
        // Both end years count: 1920 to 1980 is 61 years. From 151 years on the user gets a
        // notice, but the generation still succeeds.
        const int years = state_.endYear - state_.startYear + 1;
        if (years > rain::kFrequencyYears) {
            Message(es)
                .clear()
                .text(txt::kGenLongPeriod1)
                .brk()
                .text(txt::kGenLongPeriod2)
                .number(rain::kFrequencyYears)
                .text(txt::kGenLongPeriod3)
                .show(txt::kSorry);
        }
        // Zeroing first removes counts of an earlier, longer period: 61 years fill 61 entries and
        // leave the other 89 at 0. A longer period is cut at 150.
        state_.frequency.fill(0.0f);
        const std::size_t kept = std::min(averaging.stationCounts.size(), state_.frequency.size());
        std::copy_n(averaging.stationCounts.begin(), kept, state_.frequency.begin());
    } catch (const std::bad_alloc&) {
        es.ES_OutOfMem(svc_.lg.text(txt::kGenInternalArray), 1);
        flags.systemOk = 0;
        // Needed because building the long-period message can also run out of memory, after result
        // was set to 1.
        result = 0;
    }
    return finish();
}

bool RainfileGenerator::readStations(Reading& reading) {
    state_.extent = rain::Extent{};
    // Each generation places the stations anew: an entry whose file gives no
    // station this time has none.
    for (int k = 1; k <= NM_GetCount(); ++k) {
        Record* r = record(k);
        r->longitude = 0.0f;
        r->latitude = 0.0f;
        r->hasStation = 0;
    }
    for (int k = 1; k <= NM_GetCount(); ++k) {
        // A local copy, so a change to the name while opening does not reach the list entry.
        std::string name = record(k)->fileName.trimmed();
        if (!readFile(reading, k, name)) return false;
    }
    return true;
}

bool RainfileGenerator::readFile(Reading& reading, int position, std::string& name) {
    int status = 1;
    svc_.files.CHECKI(unit::kWeatherBureau, name, status);
    // The entry then keeps hasStation 0, and the remaining files are still read.
    if (status != 0) return true;  // not opened: the file is passed over
    UnitFile* file = svc_.units.file(unit::kWeatherBureau);
    if (file == nullptr) return true;

    // The reader pulls its lines through this pointer, so the unit stays open until the last read.
    rain::GaugeReader reader([file](std::string& line) { return file->readLine(line); });
    for (;;) {
        rain::StationBlock block;
        const rain::GaugeReader::Status s = reader.readHeader(block);
        if (s == rain::GaugeReader::Status::End) break;
        if (s == rain::GaugeReader::Status::Fault) {
            svc_.units.close(unit::kWeatherBureau);
            const rain::GaugeError& e = reader.error();
            reportFault(name, static_cast<int>(e.fault), e.line, e.missingYear);
            return false;
        }
        // Dereferenced without a test because readHeader reports a section outside 1 to 821 as a
        // fault, which has returned above. Position 31, for example, gives a = 60 / 30 = 2 and b =
        // 31 - 30 = 1.
        const rain::StationPlace place = *rain::placeStation(block.section, block.position);
        state_.extent.add(place);
        // In a file with several blocks each station overwrites the one before, so the entry ends
        // with the last place, while the extent takes in all of them.
        Record* r = record(position);
        r->latitude = place.stationLatitude;
        r->longitude = place.stationLongitude;
        r->hasStation = 1;
        reading.stationLines.push_back(rain::stationLine(block, place));

        if (!reader.readYears(block)) {
            svc_.units.close(unit::kWeatherBureau);
            // The error lives in the reader, not in the unit, so it can still be read after the
            // close.
            const rain::GaugeError& e = reader.error();
            reportFault(name, static_cast<int>(e.fault), e.line, e.missingYear);
            return false;
        }
        reading.blocks.push_back(std::move(block));
    }
    svc_.units.close(unit::kWeatherBureau);
    return true;
}

// The fault travels as an int, so that generator.h can declare this method without including
// gauge_reader.h.
void RainfileGenerator::reportFault(const std::string& name, int fault, int line, int missingYear) {
    Message m(svc_.es);
    m.clear();
    switch (static_cast<rain::GaugeFault>(fault)) {
    case rain::GaugeFault::YearLine:
        m.str(kYearLineError);
        break;
    case rain::GaugeFault::EndInBlock:
        m.str(kYearLineFor).number(missingYear).str(kMissingAtEnd);
        break;
    // Header, NoBand and NoMap share this text; the last two get their own reason added below the
    // line number.
    default:
        m.text(txt::kGenHeaderError);
        break;
    }
    m.brk().value(name).brk().text(txt::kLastLineRead).number(line);
    if (fault == static_cast<int>(rain::GaugeFault::NoBand)) {
        m.brk().str(kNoBand);
    } else if (fault == static_cast<int>(rain::GaugeFault::NoMap)) {
        m.brk().str(kNoMap);
    }
    m.show(txt::kInputFileError).clear();
}

int RainfileGenerator::writeOutput(int unit, FixedText& name, int labelId, const std::string& content) {
    std::string fileName = name.trimmed();
    OutputFile out(svc_, unit);
    // Both outputs of a generation pass the same overwriteAll flag, so its value carries from the
    // report to the rainfile.
    const bool opened = out.open(fileName, &svc_.sg.flags().overwriteAll, svc_.lg.text(labelId));
    // Stored before the test, so the state takes over the name as open left it even when opening
    // failed.
    name.assign(fileName);
    if (!opened) return 0;
    out.write(content);
    // Success is judged at the close, not at the write.
    if (!out.close()) {
        out.tellFailure();
        return 0;
    }
    return 1;
}

}  // namespace qavo
