// The network file (.NET): the network name and version, the data and
// result folders, the simulation period, the modules in calculation order,
// the gauging stations, the routes with their two ends and the summary
// elements. Everything else of a network lives in its module files, which
// the families read while the network file is read and save after it is
// written.
//
// Layout, one item a line:
//   name (3) ' ' version (I2)         the version written is 1
//   data folder (87)
//   result folder (87)
//   N                                 option letter ("Y" or "D": one more
//                                     line of two integers follows)
//   Y|N                               summary elements exist
//   module count (I4), then per module number+code+flag ("12CRY"), in list order
//   station count (I4), then per station two lines:
//       route (I4) ' ' 'name'         (version 0: the route alone)
//       'observed-flows file'         relative to the data folder where it lies in it
//   start year (I4) ' ' end year (I4)
//   route count (I4), then per route (4 x I6): number, position of the
//       upstream and of the downstream module in the module list (0: the zero
//       module or none), 0            (version 0: module numbers, not positions)
//   summary count (I5), then per element 'code' number (I5) ' ' 'Q'
// Stations and routes are written in increasing number.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "network/network_file_data.h"

namespace qavo {

struct Services;
struct NetworkModel;
class UnitFile;

class NetworkFile {
public:
    NetworkFile(Services& svc, NetworkModel& net) : svc_(svc), net_(net) {}
    NetworkFile(const NetworkFile&) = delete;
    NetworkFile& operator=(const NetworkFile&) = delete;

    // Writes the network file into the data folder, then offers every
    // module to its family for saving (whether or not the file was written).
    // 1 when the network file was written.
    int SY_Write();
    // Reads a network file: the header (confirmed in dialog 103), then the
    // modules from their module files, the stations, the route ends and the
    // summary elements. 1 when the whole file was read; after a read that
    // failed no network is open. A name over 100 characters is refused.
    int SY_Read(std::string_view fileName);

    // The lines SY_Write writes for the network as it stands.
    std::vector<std::string> lines();
    // The name SY_Write writes to: the data folder and the file part of the
    // recorded network file name, or of the network name and ".NET".
    std::string fileNameToWrite() const;

private:
    // The read of the file open on the network file's unit.
    int readFile(UnitFile& file);
    // The header into the System Globals: Yes to go on with the dialog;
    // NothingOpen when a refused name or data folder ended the read (told);
    // LineError when the first pass stopped before the period.
    enum class HeaderTaken { Yes, NothingOpen, LineError };
    HeaderTaken applyHeader(const netfile::Header& header, const std::string& path);
    // The contents, in file order; 1 when all of the file was read.
    int applyContents(const netfile::Contents& contents);
    bool loadModules(const std::vector<netfile::ModuleLine>& modules);
    void addStations(const std::vector<netfile::StationLines>& stations);
    std::string observedFlowsFile(int route, const std::string& written);
    void setRouteEnds(const std::vector<netfile::RouteLine>& routes);
    void setRouteEnd(int route, bool upstream, int value);
    void addSummary(const std::vector<netfile::SummaryLine>& elements);
    void lineError(int line);
    void corrupted();

    int writeFile(std::string& name, const std::vector<std::string>& lines);
    void saveModules();

    Services& svc_;
    NetworkModel& net_;
    // Of the read in progress: the file version, whether the result folder
    // of the file was taken, whether the user changed the header in the
    // dialog, and whether a line named what does not exist.
    int version_ = 0;
    bool resultTaken_ = false;
    bool headerChanged_ = false;
    bool rejected_ = false;
};

}  // namespace qavo
