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

namespace qavo {

struct Services;
struct NetworkModel;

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
    // summary elements. 1 when the whole file was read.
    int SY_Read(std::string_view fileName);

    // The lines SY_Write writes for the network as it stands.
    std::vector<std::string> lines();
    // The name SY_Write writes to: the data folder and the file part of the
    // recorded network file name, or of the network name and ".NET".
    std::string fileNameToWrite() const;

private:
    struct Reader;
    int readHeader(Reader& in);
    int readContents(Reader& in, int version);
    int writeFile(std::string& name, const std::vector<std::string>& lines);
    void saveModules();

    Services& svc_;
    NetworkModel& net_;
    // Of the read in progress: the file version, and whether the user
    // changed the header in the dialog.
    int version_ = 0;
    bool headerChanged_ = false;
};

}  // namespace qavo
