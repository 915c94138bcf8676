/*
 * Reads a gauge file line by line from a supplied source into station blocks. readHeader must come
 * first, since its years tell readYears how many lines to take; the pair is repeated until
 * readHeader reports the end. Both count lines through next, so a fault names the line last
 * delivered.
 */
#include "generator/gauge_reader.h"

#include <algorithm>

namespace qavo::rain {

namespace {

bool blankLine(const std::string& line) {
    // An empty line counts as blank too, since all_of holds for no characters.
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

bool GaugeReader::next(std::string& text) {
    if (!source_ || !source_(text)) return false;
    ++line_;
    return true;
}

GaugeReader::Status GaugeReader::readHeader(StationBlock& block) {
    error_ = GaugeError{};
    std::string text;
    do {
        if (!next(text)) return Status::End;
    } while (blankLine(text));

    block = StationBlock{};
    fortran::FixedRecord r(text, line_);
    r.I(block.section, 1, 5).I(block.position, 6, 5).I(block.firstYear, 11, 5).I(block.lastYear, 16, 5);
    r.F(block.map, 21, 8);
    if (!r.ok()) {
        error_ = GaugeError{GaugeFault::Header, line_, r.status().error(), 0};
        return Status::Fault;
    }
    if (bandOf(block.section) < 1) {
        error_ = GaugeError{GaugeFault::NoBand, line_, {}, 0};
        return Status::Fault;
    }
    if (!(block.map > 0.0f)) {
        error_ = GaugeError{GaugeFault::NoMap, line_, {}, 0};
        return Status::Fault;
    }
    return Status::Header;
}

bool GaugeReader::readYears(StationBlock& block) {
    error_ = GaugeError{};
    block.years.clear();
    const long long lines = static_cast<long long>(block.lastYear) - block.firstYear + 1;
    std::string text;
    for (long long j = 1; j <= lines; ++j) {
        if (!next(text)) {
            // A header from 1990 to 1992 followed by only two lines fails at j = 3 and names 1992
            // as the missing year.
            error_ = GaugeError{GaugeFault::EndInBlock, line_, {}, static_cast<int>(block.firstYear + j - 1)};
            return false;
        }
        int year = 0;
        std::array<float, 12> values{};
        fortran::FixedRecord r(text, line_);
        r.I(year, 10, 4);
        // Months stand five columns apart: the first starts at 14, the twelfth at 14 + 55 = 69.
        for (int m = 0; m < 12; ++m) r.F(values[static_cast<std::size_t>(m)], 14 + 5 * m, 5);
        if (!r.ok()) {
            error_ = GaugeError{GaugeFault::YearLine, line_, r.status().error(), 0};
            return false;
        }
        block.years.push_back(values);
    }
    return true;
}

}  // namespace qavo::rain
