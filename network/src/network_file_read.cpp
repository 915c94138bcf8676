// Reading a network file: the two passes parsed into data, the header put
// into the System Globals and confirmed by the user in dialog 103, then the
// modules, stations, route ends and summary elements created from the
// contents, in file order.
//
// A read that fails (a line that cannot be read in either pass, a module
// that cannot be added) closes what was read, as Cancel in the dialog does:
// a half-read network never stays open under the damaged file's name.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/ids.h"
#include "network/network.h"
#include "network/network_file.h"
#include "network/network_file_data.h"
#include "services/fortran_read.h"
#include "services/message.h"
#include "services/module_code.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

constexpr const char* kReadTitle = "Read a Network file";

constexpr std::size_t kNameWidth = 100;  // the network file's name

std::string leftAdjusted(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

// A folder as the System Globals keep it: trimmed, '\' taken as '/', ending
// with '/'.
std::string asKept(std::string_view folder) {
    std::string f = FixedText(256, leftAdjusted(folder)).trimmed();
    std::replace(f.begin(), f.end(), '\\', '/');
    if (!f.empty() && f.back() != '/') f += '/';
    return f;
}

// The data folder as MakePath puts it before a relative name, when it is a
// plain one (absolute, more than a drive or a root); nothing otherwise.
std::optional<std::string> plainFolder(std::string_view folder) {
    std::string f = trimmedText(folder);
    if (f.size() <= 2 || !absoluteName(f)) return std::nullopt;
    return f;
}

// The standard module file of a module, as its family's reader names it: the
// data folder, the network name, the code and number, ".DAT". Nothing where
// the name is not a plain one of that form (the reader settles those alone).
std::optional<std::string> standardModuleFile(std::string_view folder, std::string_view network,
                                              std::string_view code, int number) {
    constexpr std::size_t kWidth = 100;  // of a module's file name
    const std::optional<std::string> f = plainFolder(folder);
    const std::string file = trimmedText(network) + std::string(code) + std::to_string(number) + ".DAT";
    if (!f || absoluteName(file) || number < 1 || f->size() + file.size() > kWidth) return std::nullopt;
    return hostPath(*f + file).native();
}

// A station's observed-flows file as the network file names it (see
// NetworkFile::observedFlowsFile): a relative name in the data folder.
// Nothing for a blank name, or where the folder is not a plain one.
std::optional<std::string> stationFile(std::string_view folder, std::string_view written) {
    std::string name = trimmedText(leftAdjusted(written));
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty()) return std::nullopt;
    if (name[0] == '/') return hostPath(name).native();
    const std::optional<std::string> f = plainFolder(folder);
    if (!f) return std::nullopt;
    return hostPath(*f + name).native();
}

// The files read ahead while they are read in turn (the module files, then
// the stations' files), until the end of the reading.
class ReadAheadScope {
public:
    ReadAheadScope(Units& units, std::vector<std::string> files) : units_(units) {
        units_.readAhead(std::move(files));
    }
    ~ReadAheadScope() { units_.endReadAhead(); }
    ReadAheadScope(const ReadAheadScope&) = delete;
    ReadAheadScope& operator=(const ReadAheadScope&) = delete;

private:
    Units& units_;
};

}  // namespace

int NetworkFile::SY_Read(std::string_view fileName) {
    SystemGlobals& sg = svc_.sg;
    Messages& es = svc_.es;

    // A name that does not fit is refused before anything is closed.
    const std::string name = trimmedText(leftAdjusted(fileName));
    if (!svc_.files.nameFits(name, kNameWidth)) return 0;

    // 1. An open network is closed first, when the user agrees.
    if (!sg.SG_GetNetName().blank()) {
        if (es.GetYN("N", svc_.lg.text(txt::kStillOpen), kReadTitle) != "Y") return 0;
        if (net_.life.SY_Close() != 1) return 0;
    }

    // 2. The file.
    if (name.empty()) return 0;
    std::string opened = name;
    int status = 1;
    svc_.files.CHECKI(unit::kNetworkFile, opened, status);
    if (status != 0) {
        net_.state.changed = 0;
        return 0;
    }
    UnitFile* file = svc_.units.file(unit::kNetworkFile);
    int result = 0;
    if (file != nullptr && svc_.files.nameFits(opened, kNameWidth)) {
        net_.state.fileName.assign(opened);
        result = readFile(*file);
    }
    svc_.units.close(unit::kNetworkFile);
    es.ES_TakeKitError("Function SY_Read:");
    return result;
}

int NetworkFile::readFile(UnitFile& file) {
    headerChanged_ = false;

    file.rewind();
    fortran::ListReader first(file);
    const netfile::Header header = netfile::readHeader(first);
    version_ = header.version;
    switch (applyHeader(header, file.path().string())) {
    case HeaderTaken::Yes:
        break;
    case HeaderTaken::NothingOpen:
        return 0;
    case HeaderTaken::LineError:
        lineError(*header.errorLine);
        net_.life.closeWithoutAsking();
        return 0;
    }

    // The user confirms the header; nothing of the file can have been
    // changed yet, so Cancel closes it without a question.
    const SystemGlobals& sg = svc_.sg;
    const std::string& resultFolder = *header.resultFolder;
    const std::string shown = resultTaken_ ? sg.SG_GetOutDir().trimmed() : resultFolder;
    const int ok = net_.life.confirmHeader(svc_.lg.text(txt::kLoadTitle), shown);
    if (ok == 1 && sg.SG_GetNetName().blank()) corrupted();
    if (ok != 1 || sg.SG_GetNetName().blank()) {
        net_.life.closeWithoutAsking();
        return 0;
    }
    // A header changed in the dialog is a change of the network, to be saved.
    headerChanged_ = sg.SG_GetOutDir().trimmed() != asKept(resultFolder) ||
                     sg.SG_GetStartYear() != header.period->startYear || sg.SG_GetEndYear() != header.period->endYear;

    file.rewind();
    fortran::ListReader second(file);
    if (applyContents(netfile::readContents(second, header.version)) != 1) {
        net_.life.closeWithoutAsking();
        return 0;
    }
    return 1;
}

void NetworkFile::lineError(int line) {
    Message(svc_.es).clear().text(txt::kErrorOnLine).number(line).show(txt::kNetworkInputFileError).clear();
}

void NetworkFile::corrupted() {
    Message(svc_.es).clear().text(txt::kCorrupted).brk().text(txt::kCreateNew).show(txt::kNetworkInputFileError).clear();
}

// ---------------------------------------------------------------- the header

NetworkFile::HeaderTaken NetworkFile::applyHeader(const netfile::Header& h, const std::string& path) {
    SystemGlobals& sg = svc_.sg;
    Messages& es = svc_.es;

    // The network name.
    if (!h.name) return HeaderTaken::LineError;
    if (sg.SG_SetNetName(*h.name) < 1) {
        corrupted();
        return HeaderTaken::NothingOpen;
    }

    // The data folder; one that does not exist may be chosen anew.
    if (!h.dataFolder) return HeaderTaken::LineError;
    if (sg.SG_SetInDir(*h.dataFolder) < 1) {
        namespace fs = std::filesystem;
        std::error_code ec;
        std::string folder = fs::absolute(fs::path(path), ec).parent_path().string();
        if (!folder.empty() && folder.back() != '/') folder += '/';
        const bool chosen = svc_.kit.selectFolder(folder, svc_.lg.text(txt::kSelectInput));
        if (!chosen || sg.SG_SetInDir(folder) < 1) {
            Message(es).clear().text(txt::kNoDataFolder).show(txt::kSorry).clear();
            // The network name goes again: no network is open.
            net_.life.SY_Init();
            return HeaderTaken::NothingOpen;
        }
    }

    // The result folder (a refusal is corrected in the dialog), the lines
    // up to the period passed over, and the period.
    if (!h.resultFolder) return HeaderTaken::LineError;
    resultTaken_ = sg.SG_SetOutDir(*h.resultFolder) >= 1;
    if (!h.period) return HeaderTaken::LineError;
    sg.SG_SetStartYear(h.period->startYear);
    sg.SG_SetEndYear(h.period->endYear);
    return HeaderTaken::Yes;
}

// ---------------------------------------------------------------- the contents

int NetworkFile::applyContents(const netfile::Contents& c) {
    rejected_ = false;
    // The module files and the stations' files are independent: their bytes
    // are fetched ahead on worker threads, while each is read, checked and
    // told of in list order as before.
    std::vector<std::string> files;
    files.reserve(c.modules.size() + c.stations.size());
    const std::string_view folder = svc_.sg.SG_GetInDir().view();
    const std::string_view network = svc_.sg.SG_GetNetName().view();
    for (const netfile::ModuleLine& m : c.modules) {
        const std::optional<ModuleCode> code = parseModuleCode(m.code);
        if (!code || !isModuleKind(*code)) continue;
        if (std::optional<std::string> f = standardModuleFile(folder, network, m.code, m.number)) {
            files.push_back(std::move(*f));
        }
    }
    for (const netfile::StationLines& st : c.stations) {
        if (std::optional<std::string> f = stationFile(folder, st.file)) files.push_back(std::move(*f));
    }
    const ReadAheadScope readAhead(svc_.units, std::move(files));

    if (!loadModules(c.modules)) return 0;
    addStations(c.stations);
    setRouteEnds(c.routes);
    addSummary(c.summary);
    if (c.errorLine) {
        lineError(*c.errorLine);
        return 0;
    }
    net_.state.changed = (rejected_ || headerChanged_) ? 1 : 0;
    return 1;
}

// Each module read from its standard module file by its family.
bool NetworkFile::loadModules(const std::vector<netfile::ModuleLine>& modules) {
    struct Loading {
        NetworkState& state;
        explicit Loading(NetworkState& s) : state(s) { state.loadingModules = true; }
        ~Loading() { state.loadingModules = false; }
    } loading(net_.state);
    for (const netfile::ModuleLine& m : modules) {
        if (net_.life.SY_LoadModule(m.code, m.number, "") >= 1) continue;
        Message(svc_.es)
            .clear()
            .text(txt::kAddingFailed)
            .value(m.code + std::to_string(m.number))
            .brk()
            .text(txt::kRestNotRead)
            .show(txt::kNetworkInputFileError)
            .clear();
        lineError(m.line + 1);
        return false;
    }
    return true;
}

void NetworkFile::addStations(const std::vector<netfile::StationLines>& stations) {
    for (const netfile::StationLines& s : stations) {
        if (net_.rt.RT_Exists(s.route) == 0) {
            Message(svc_.es)
                .clear()
                .text(txt::kNetworkFileRoute)
                .number(s.route)
                .text(txt::kNetworkFileNotDefined)
                .brk()
                .text(txt::kModulesInNetwork)
                .brk()
                .text(txt::kStationRejected)
                .show(txt::kNetworkFileError)
                .clear();
            continue;
        }
        const int added = net_.rt.RT_AddStation(s.route, observedFlowsFile(s.route, s.file));
        const FixedText name(netfile::kStationNameWidth, s.name);
        if (version_ >= 1 && !name.blank() && added >= 1) {
            net_.ob.OB_SetName(net_.rt.RT_GetStation(s.route), name.view());
        }
    }
}

// The observed-flows file of a station as the network file names it: a
// relative name lies in the data folder; a file that does not exist may be
// looked for; blank when none is to be read.
std::string NetworkFile::observedFlowsFile(int route, const std::string& written) {
    std::string name = trimmedText(leftAdjusted(written));
    std::replace(name.begin(), name.end(), '\\', '/');
    if (!name.empty()) {
        // In a field wide enough for both, so that nothing is cut before the
        // name's own width is looked at.
        const std::string_view folder = svc_.sg.SG_GetInDir().view();
        FixedText path(name.size() + folder.size(), name);
        svc_.files.MakePath(path, folder);
        name = path.trimmed();
    }
    if (!svc_.files.nameFits(name, netfile::kFileNameWidth)) return {};
    if (name.empty() || svc_.files.EXISTS(name) != 0) return name;
    int fixed = 1;
    svc_.files.DFileFix(name, filekind::kFlows, fixed);
    if (fixed == 0) return name;
    Message(svc_.es)
        .clear()
        .text(txt::kErrorInFile)
        .brk()
        .text(txt::kObservedFlowsOn)
        .number(route)
        .text(txt::kCouldNotBeRead)
        .brk()
        .text(txt::kEditAndCheck)
        .show(txt::kModuleInputFileError)
        .clear();
    return {};
}

void NetworkFile::setRouteEnds(const std::vector<netfile::RouteLine>& routes) {
    for (const netfile::RouteLine& r : routes) {
        if (net_.rt.RT_Exists(r.route) == 0) {
            Message(svc_.es)
                .clear()
                .text(txt::kRouteDefinition)
                .number(r.route)
                .text(txt::kNetworkFileWasRejected)
                .brk()
                .text(txt::kNetworkFileNotCreated)
                .text(txt::kNotSpecified)
                .show(txt::kNetworkFileError)
                .clear();
            rejected_ = true;
            continue;
        }
        setRouteEnd(r.route, true, r.up);
        setRouteEnd(r.route, false, r.down);
    }
}

// One end of a route: below 1 the zero module; in files of version 0 every
// module of the list with that number, in list order; otherwise the module
// at that position of the list.
void NetworkFile::setRouteEnd(int route, bool upstream, int value) {
    auto setEnd = [&](int module, std::string_view code) {
        const int done = upstream ? net_.rt.RT_SetNUP(route, module, code) : net_.rt.RT_SetNDN(route, module, code);
        if (done < 1) rejected_ = true;
    };
    const ModuleList& list = net_.list;
    if (value < 1) {
        setEnd(0, codeText(ModuleCode::ZM));
    } else if (version_ < 1) {
        for (int k = 1; k <= list.moduleCount(); ++k) {
            const NetworkRecord* m = list.module(k);
            if (m != nullptr && m->number == value) setEnd(m->number, m->code);
        }
    } else if (value <= list.moduleCount()) {
        const NetworkRecord* m = list.module(value);
        setEnd(m->number, m->code);
    } else {
        rejected_ = true;
    }
}

void NetworkFile::addSummary(const std::vector<netfile::SummaryLine>& elements) {
    for (const netfile::SummaryLine& e : elements) {
        if (e.code == codeText(ModuleCode::RT)) {
            if (net_.rt.RT_Exists(e.number) == 1) {
                net_.list.SY_AddSE(e.code, e.number);
            } else {
                rejected_ = true;
            }
        } else if (e.code == codeText(ModuleCode::RV)) {
            const ModuleFamilyOps* reservoirs = net_.family(ModuleCode::RV);
            if (reservoirs != nullptr && reservoirs->Exists(e.number) == 1) {
                net_.list.SY_AddSE(e.code, e.number);
            } else {
                rejected_ = true;
            }
        } else if (e.code == SummaryRecord::kBlankLine) {
            net_.list.SY_AddSE(e.code, e.number);
        }
    }
}

}  // namespace qavo
