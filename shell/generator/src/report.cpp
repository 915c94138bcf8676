/*
 * Lays out the two result texts in fixed columns and returns them as strings, without touching a
 * file. Station lines are made beforehand with stationLine and handed over together with the
 * averages; composeFiles then writes each year to both texts and the closing figures to the report
 * alone. Numbers too wide for their column become asterisks, so the columns after them keep their
 * place.
 */
#include "generator/report.h"

#include "services/fixed_text.h"
#include "services/fortran.h"

namespace qavo::rain {

namespace ft = fortran;

namespace {

// Two digits with a leading zero (I2.2); asterisks when they do not fit.
std::string twoDigits(int value) {
    if (value < 0 || value > 99) return "**";
    return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

std::string months(const std::array<float, 12>& values) {
    std::string s;
    for (float v : values) s += ft::F(v, 7, 2);
    return s;
}

void add(std::string& text, std::string_view line) {
    text += line;
    text += '\n';
}

}  // namespace

std::string stationLine(const StationBlock& block, const StationPlace& place) {
    // The degrees are written without decimals but with their point, and the minutes follow
    // directly: 34.31 reads 34 degrees 31 minutes, not a decimal fraction.
    return ft::X(5) + ft::I(block.section, 5) + ft::X(8) + ft::I(block.position, 5) + ft::X(5) +
           ft::I(mapMillimetres(block.map), 5) + ft::X(6) + ft::I(block.firstYear, 5) + " TO" +
           ft::I(block.lastYear, 5) + ft::F(static_cast<float>(place.latitudeDegrees), 8, 0) +
           twoDigits(place.latitudeMinutes) + ft::F(static_cast<float>(place.longitudeDegrees), 10, 0) +
           twoDigits(place.longitudeMinutes);
}

std::string rainfileLine(std::string_view code, const YearRow& row) {
    return std::string(FixedText(6, code).view()) + ft::I(row.year, 5) + months(row.percent);
}

GeneratedText composeFiles(std::string_view heading, std::string_view code,
                           const std::vector<std::string>& stationLines, const Averaging& averaging) {
    GeneratedText out;
    std::string& r = out.report;
    // Padded or cut to six characters, so that the year field starts in column 7 of each rainfile
    // line.
    const std::string code6(FixedText(6, code).view());

    add(r, ft::X(15) + std::string(FixedText(128, heading).view()) + code6);
    add(r, "");
    add(r, ft::X(20) + " DETAILS OF RAINFALL STATIONS USED");
    add(r, ft::X(5) + " SECTION   POSITION   MAP(mm)   PERIOD OF RECORD   LATITUDE   LONGITUDE");
    add(r, "");
    for (const std::string& line : stationLines) add(r, line);
    add(r, "");
    add(r, ft::X(30) + " RAINFALL INPUT AS PERCENT M.A.P.");
    add(r, " YEAR STNS.   OCT    NOV    DEC    JAN    FEB    MAR    APR    MAY    JUN    JUL    AUG    SEP    YEAR");
    add(r, "");

    for (const YearRow& row : averaging.rows) {
        add(out.rainfile, rainfileLine(code6, row));
        add(r, ft::I(row.year, 5) + ft::I(row.stations, 4) + ft::X(2) + months(row.percent) + ft::F(row.total, 8, 2));
    }

    // The rows before the empty year are already in both texts; the averages are left out, since
    // they would cover only part of the period.
    if (averaging.yearWithoutStations) {
        add(r, "");
        add(r, "   NO RECORDS IN YEAR" + ft::I(*averaging.yearWithoutStations, 5));
        add(r, "");
        return out;
    }
    // Neither an empty year nor a summary means a period of zero years; the report then ends after
    // its headings.
    if (!averaging.summary) return out;
    const Summary& s = *averaging.summary;
    add(r, "");
    add(r, " AVERAGE   " + months(s.mean) + ft::F(s.annualMean, 8, 2));
    add(r, "");
    add(r, " ADJUSTED  " + months(s.adjusted) + "  100.00");
    add(r, " STD.DEV.  " + months(s.stdDev) + ft::F(s.annualStdDev, 8, 2));
    return out;
}

}  // namespace qavo::rain
