// Catalogue entries of the result graphs by name.
#pragma once

namespace qavo::txt {

// These are entry numbers, not texts. The text is looked up only at run time, so a wrong number
// here compiles and shows another entry.
inline constexpr int kProgrammingError = 1;
inline constexpr int kSorry = 5;
// The status bar goes back to this entry after saving and after plotting.
inline constexpr int kReady = 6;
inline constexpr int kInitialisationError = 105;
inline constexpr int kAlreadyExists = 110;
// GR_NewSlot reports this entry as the thing that could not be allocated.
inline constexpr int kGraphModulePointerArray = 1800;
inline constexpr int kGraphModuleRecord = 1801;
// Shown under kInitialisationError when GR_INIT does not accept a record that was just appended.
inline constexpr int kGraphInitFailed = 1802;
// GR_Add builds its duplicate message from this entry, then kHandleNumber with the number, then
// kAlreadyExists, under the title kProgrammingError.
inline constexpr int kErrorInGraphModule = 1805;
inline constexpr int kHandleNumber = 1806;
inline constexpr int kUnknownGraphType = 1807;
inline constexpr int kMonthlyHydrographWindow = 1808;
inline constexpr int kGraphValuesArray = 1809;
inline constexpr int kMonthlyHydrographsTitle = 1810;
inline constexpr int kHydrologicalYearAxis = 1811;
inline constexpr int kMonthlyFlowAxis = 1812;
inline constexpr int kYearlyHydrographWindow = 1813;
inline constexpr int kYearlyHydrographsTitle = 1814;
inline constexpr int kAnnualFlowAxis = 1815;
inline constexpr int kMeanMonthlyFlowsWindow = 1816;
inline constexpr int kMeanMonthlyFlowsTitle = 1817;
inline constexpr int kMonthAxis = 1818;
inline constexpr int kMeanFlowAxis = 1819;
inline constexpr int kGrossYieldWindow = 1820;
inline constexpr int kGrossYieldNeedsStation = 1821;
inline constexpr int kGrossYieldTitle = 1822;
inline constexpr int kStorageCapacityAxis = 1823;
inline constexpr int kGrossYieldAxis = 1824;
inline constexpr int kReloading = 1825;
inline constexpr int kYieldTitle = 1826;
inline constexpr int kScatterDiagramWindow = 1827;
inline constexpr int kScatterNeedsStation = 1828;
inline constexpr int kScatterDiagramTitle = 1829;
inline constexpr int kObservedFlowAxis = 1830;
inline constexpr int kSimulatedFlowAxis = 1831;
inline constexpr int kHistogramWindow = 1832;
inline constexpr int kHistogramNeedsStation = 1833;
inline constexpr int kMonthlyHistogramTitle = 1834;
inline constexpr int kHistogramFlowAxis = 1835;
inline constexpr int kFrequencyAxis = 1836;
// The numbering jumps from 1836 to 1838 here, so an entry cannot be found by counting on from a
// neighbour.
inline constexpr int kObservedFlowsTooLow = 1838;
inline constexpr int kFlowsTooLow = 1839;
inline constexpr int kCumulativeFrequencyWindow = 1840;
inline constexpr int kCumulativeNeedsStation = 1841;
inline constexpr int kCumulativeFrequencyTitle = 1842;
inline constexpr int kReservoirPlotWindow = 1843;
inline constexpr int kActualDraftTitle = 1844;
inline constexpr int kStorageStateTitle = 1845;
inline constexpr int kReservoirYearAxis = 1846;
inline constexpr int kGeographicPlotWindow = 1847;
inline constexpr int kStationLocationsTitle = 1848;
inline constexpr int kLongitudeAxis = 1849;
inline constexpr int kTemporalPlotWindow = 1850;
inline constexpr int kTemporalDistributionTitle = 1851;
inline constexpr int kYearAxis = 1852;
inline constexpr int kNumberOfStationsAxis = 1853;
inline constexpr int kObservedLegend = 1854;
inline constexpr int kSimulatedLegend = 1855;
// MN_PlotToDevice picks one of these three by the driver selected at that moment, not by the
// device asked for, and any driver other than clipboard or printer gets kPlottingToFile.
inline constexpr int kPlottingToClipboard = 1935;
inline constexpr int kPlottingToPrinter = 1936;
inline constexpr int kPlottingToFile = 1937;

}  // namespace qavo::txt
