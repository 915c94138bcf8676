// Reading a network file: the header first (confirmed by the user in
// dialog 103), then the modules, stations, route ends and summary elements.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "catalogue/ids.h"
#include "network/network.h"
#include "network/network_file.h"
#include "services/fortran_read.h"
#include "services/message.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

constexpr const char* kReadTitle = "Read a Network file";

constexpr std::size_t kFileNameWidth = 100;

std::string leftAdjusted(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

// The first n characters of a line, padded with blanks.
std::string firstChars(const std::string& line, std::size_t n) {
    std::string s = line.substr(0, std::min(n, line.size()));
    s.resize(n, ' ');
    return s;
}

// A folder as the System Globals keep it: trimmed, '\' taken as '/', ending
// with '/'.
std::string asKept(std::string_view folder) {
    std::string f = FixedText(256, leftAdjusted(folder)).trimmed();
    std::replace(f.begin(), f.end(), '\\', '/');
    if (!f.empty() && f.back() != '/') f += '/';
    return f;
}

// The file version from the header line: what follows the network name
// (found without regard to case; the whole text when it does not occur),
// every character that is not a digit taken as a blank; 0 unless that is
// one number.
int fileVersion(const std::string& header, const std::string& name) {
    std::string raw = firstChars(header, 7);
    std::string rest = raw;
    if (!name.empty()) {
        std::string up = raw;
        std::string key = name;
        for (char& c : up) c = static_cast<char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
        for (char& c : key) c = static_cast<char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
        const std::size_t at = up.find(key);
        if (at != std::string::npos) rest = raw.substr(at + key.size());
    }
    for (char& c : rest) {
        if (c < '0' || c > '9') c = ' ';
    }
    const std::size_t first = rest.find_first_not_of(' ');
    if (first == std::string::npos) return 0;
    const std::size_t last = rest.find_last_not_of(' ');
    const std::string digits = rest.substr(first, last - first + 1);
    if (digits.find(' ') != std::string::npos) return 0;
    int value = 0;
    int ok = 0;
    ATON(digits, value, ok);
    return ok == 1 ? value : 0;
}

// The option letter (line 4), upper-cased: "Y" or "D" is followed by a line
// of two integers, which is read and not used.
bool hasExtraLine(const std::string& option) {
    const char letter = option.empty() ? ' ' : option[0];
    return letter == 'Y' || letter == 'y' || letter == 'D' || letter == 'd';
}

}  // namespace

// The network file on its unit, read line by line and in free format, with
// the count of lines read in the current pass and the line a failure names.
struct NetworkFile::Reader {
    explicit Reader(UnitFile& f) : file(f) { restart(); }

    void restart() {
        file.rewind();
        in = std::make_unique<fortran::ListReader>(file);
    }

    // One whole line; false (with the failing line noted) at the end of the file.
    bool line(std::string& text) {
        if (in->readLine(text)) return true;
        errorLine = in->line() + 1;
        return false;
    }
    // One list-directed read.
    template <class... T>
    bool read(T&... items) {
        const fortran::ReadStatus status = in->read(items...);
        if (status) return true;
        const fortran::ReadError& e = status.error();
        errorLine = e.failure == fortran::ReadFailure::EndOfFile ? e.line + 1 : e.line;
        return false;
    }
    // Lines 1 to 5, with the extra line after an option letter Y or D.
    bool preamble(std::string& header, std::string& dataFolder, std::string& resultFolder) {
        std::string option;
        std::string summary;
        if (!line(header) || !line(dataFolder) || !line(resultFolder) || !line(option)) return false;
        if (hasExtraLine(option)) {
            int a = 0;
            int b = 0;
            if (!read(a, b)) return false;
        }
        return line(summary);
    }
    // The line after the last one read.
    int nextLine() const { return in->line() + 1; }

    UnitFile& file;
    std::unique_ptr<fortran::ListReader> in;
    int errorLine = 0;
};

int NetworkFile::SY_Read(std::string_view fileName) {
    SystemGlobals& sg = svc_.sg;
    Messages& es = svc_.es;

    // 1. An open network is closed first, when the user agrees.
    if (!sg.SG_GetNetName().blank()) {
        if (es.GetYN("N", svc_.lg.text(txt::kStillOpen), kReadTitle) != "Y") return 0;
        if (net_.life.SY_Close() != 1) return 0;
    }

    // 2. The file.
    std::string name = FixedText(kFileNameWidth, leftAdjusted(fileName)).trimmed();
    if (name.empty()) return 0;
    int status = 1;
    svc_.files.CHECKI(unit::kNetworkFile, name, status);
    if (status != 0) {
        net_.state.changed = 0;
        return 0;
    }
    net_.state.fileName.assign(name);
    UnitFile* file = svc_.units.file(unit::kNetworkFile);
    if (file == nullptr) return 0;

    headerChanged_ = false;
    version_ = 0;
    Reader in(*file);
    int result = readHeader(in);
    if (result == 1) {
        in.restart();
        result = readContents(in, version_);
    }
    svc_.units.close(unit::kNetworkFile);
    es.ES_TakeKitError("Function SY_Read:");
    return result > 0 ? 1 : 0;
}

// Pass 1: the header into the System Globals, confirmed in dialog 103.
// 1 to go on with the contents; 0 when the read ends here (the network is
// then closed again, unless a line could not be read).
int NetworkFile::readHeader(Reader& in) {
    SystemGlobals& sg = svc_.sg;
    Messages& es = svc_.es;
    auto lineError = [&] {
        Message(es).clear().text(txt::kErrorOnLine).number(in.errorLine).show(txt::kNetworkInputFileError).clear();
        net_.state.changed = 0;
        return 0;
    };
    auto corrupted = [&] {
        Message(es).clear().text(txt::kCorrupted).brk().text(txt::kCreateNew).show(txt::kNetworkInputFileError).clear();
    };

    // The network name.
    std::string header;
    if (!in.line(header)) return lineError();
    if (sg.SG_SetNetName(leftAdjusted(firstChars(header, 3))) < 1) {
        corrupted();
        return 0;
    }
    version_ = fileVersion(header, sg.SG_GetNetName().trimmed());

    // The data folder; one that does not exist may be chosen anew.
    std::string dataFolder;
    if (!in.line(dataFolder)) return lineError();
    if (sg.SG_SetInDir(leftAdjusted(firstChars(dataFolder, kFileNameWidth))) < 1) {
        namespace fs = std::filesystem;
        std::error_code ec;
        std::string folder = fs::absolute(in.file.path(), ec).parent_path().string();
        if (!folder.empty() && folder.back() != '/') folder += '/';
        const bool chosen = svc_.kit.selectFolder(folder, svc_.lg.text(txt::kSelectInput));
        if (!chosen || sg.SG_SetInDir(folder) < 1) {
            Message(es).clear().text(txt::kNoDataFolder).show(txt::kSorry).clear();
            // The network name goes again: no network is open.
            net_.life.SY_Init();
            return 0;
        }
    }

    // The result folder (a refusal is corrected in the dialog), the lines
    // up to the period passed over, and the period.
    std::string resultLine;
    if (!in.line(resultLine)) return lineError();
    const std::string resultFolder = leftAdjusted(firstChars(resultLine, kFileNameWidth));
    const bool resultTaken = sg.SG_SetOutDir(resultFolder) >= 1;
    std::string option;
    if (!in.line(option)) return lineError();
    if (hasExtraLine(option)) {
        int a = 0;
        int b = 0;
        if (!in.read(a, b)) return lineError();
    }
    std::string summary;
    if (!in.line(summary)) return lineError();
    int modules = 0;
    if (!in.read(modules)) return lineError();
    std::string skipped;
    for (int i = 1; i <= modules; ++i) {
        if (!in.line(skipped)) return lineError();
    }
    int stations = 0;
    if (!in.read(stations)) return lineError();
    // Two lines a station; a count beyond the file ends in the line error.
    for (long long i = 1; i <= 2LL * stations; ++i) {
        if (!in.line(skipped)) return lineError();
    }
    int startYear = 0;
    int endYear = 0;
    if (!in.read(startYear, endYear)) return lineError();
    sg.SG_SetStartYear(startYear);
    sg.SG_SetEndYear(endYear);

    // The user confirms the header.
    const std::string shown = resultTaken ? sg.SG_GetOutDir().trimmed() : resultFolder;
    const int ok = net_.life.confirmHeader(svc_.lg.text(txt::kLoadTitle), shown);
    if (ok == 1 && sg.SG_GetNetName().blank()) corrupted();
    if (ok != 1 || sg.SG_GetNetName().blank()) {
        // Nothing of the file can have been changed yet: it goes without a
        // question.
        svc_.units.close(unit::kNetworkFile);
        net_.life.closeWithoutAsking();
        return 0;
    }
    // A header changed in the dialog is a change of the network, to be saved.
    headerChanged_ = sg.SG_GetOutDir().trimmed() != asKept(resultFolder) || sg.SG_GetStartYear() != startYear ||
                     sg.SG_GetEndYear() != endYear;
    return 1;
}

// Pass 2: the contents. 1 when the whole file was read, 0 after a read error.
int NetworkFile::readContents(Reader& in, int version) {
    SystemGlobals& sg = svc_.sg;
    Messages& es = svc_.es;
    bool rejected = false;
    auto lineError = [&](int line) {
        Message(es).clear().text(txt::kErrorOnLine).number(line).show(txt::kNetworkInputFileError).clear();
        net_.state.changed = rejected ? 1 : 0;
        return 0;
    };

    std::string header;
    std::string dataFolder;
    std::string resultFolder;
    if (!in.preamble(header, dataFolder, resultFolder)) return lineError(in.errorLine);

    // Modules, each read from its standard module file by its family.
    int modules = 0;
    if (!in.read(modules)) return lineError(in.errorLine);
    for (int i = 1; i <= modules; ++i) {
        std::string raw;
        if (!in.line(raw)) return lineError(in.errorLine);
        FixedText text(8, leftAdjusted(firstChars(raw, 8)));
        UPCASE(text);
        const std::size_t length = text.trimmedLength();
        if (length < 3) continue;
        const std::string t = text.trimmed();
        const std::string numberPart = t.substr(0, length - 3);
        const std::string code = t.substr(length - 3, 2);
        int number = 0;
        int ok = 0;
        ATON(numberPart, number, ok);
        if (numberPart.empty() || ok != 1) continue;
        if (net_.life.SY_LoadModule(code, number, "") < 1) {
            Message(es)
                .clear()
                .text(txt::kAddingFailed)
                .value(code + std::to_string(number))
                .brk()
                .text(txt::kRestNotRead)
                .show(txt::kNetworkInputFileError)
                .clear();
            return lineError(in.nextLine());
        }
    }

    // Gauging stations.
    int stations = 0;
    if (!in.read(stations)) return lineError(in.errorLine);
    for (int i = 1; i <= stations; ++i) {
        int route = 0;
        FixedText stationName(20);
        const bool a = version >= 1 ? in.read(route, stationName) : in.read(route);
        if (!a) return lineError(in.errorLine);
        FixedText obsFile(kFileNameWidth);
        if (!in.read(obsFile)) return lineError(in.errorLine);
        if (net_.rt.RT_Exists(route) == 0) {
            Message(es)
                .clear()
                .text(txt::kNetworkFileRoute)
                .number(route)
                .text(txt::kNetworkFileNotDefined)
                .brk()
                .text(txt::kModulesInNetwork)
                .brk()
                .text(txt::kStationRejected)
                .show(txt::kNetworkFileError)
                .clear();
            continue;
        }
        // A relative name lies in the data folder.
        std::string obs = obsFile.trimmed();
        std::replace(obs.begin(), obs.end(), '\\', '/');
        obsFile.assign(leftAdjusted(obs));
        if (!obsFile.blank()) svc_.files.MakePath(obsFile, sg.SG_GetInDir().view());
        obs = obsFile.trimmed();
        if (svc_.files.EXISTS(obs) == 0) {
            int fixed = 1;
            svc_.files.DFileFix(obs, filekind::kFlows, fixed);
            if (fixed != 0) {
                obs.clear();
                Message(es)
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
            }
        }
        const int added = net_.rt.RT_AddStation(route, obs);
        if (version >= 1 && !stationName.blank() && added >= 1) {
            net_.ob.OB_SetName(net_.rt.RT_GetStation(route), stationName.view());
        }
    }

    // The period (applied in the first pass) and the routes.
    int startYear = 0;
    int endYear = 0;
    if (!in.read(startYear, endYear)) return lineError(in.errorLine);
    int routes = 0;
    if (!in.read(routes)) return lineError(in.errorLine);
    const ModuleList& list = net_.list;
    for (int i = 1; i <= routes; ++i) {
        int route = 0;
        int up = 0;
        int down = 0;
        int unused = 0;
        if (!in.read(route, up, down, unused)) return lineError(in.errorLine);
        if (net_.rt.RT_Exists(route) == 0) {
            Message(es)
                .clear()
                .text(txt::kRouteDefinition)
                .number(route)
                .text(txt::kNetworkFileWasRejected)
                .brk()
                .text(txt::kNetworkFileNotCreated)
                .text(txt::kNotSpecified)
                .show(txt::kNetworkFileError)
                .clear();
            rejected = true;
            continue;
        }
        for (const bool upstream : {true, false}) {
            const int value = upstream ? up : down;
            auto setEnd = [&](int module, std::string_view code) {
                const int done = upstream ? net_.rt.RT_SetNUP(route, module, code) : net_.rt.RT_SetNDN(route, module, code);
                if (done < 1) rejected = true;
            };
            if (value < 1) {
                setEnd(0, codeText(ModuleCode::ZM));
            } else if (version < 1) {
                // Module numbers: every module of the list with that number, in list order.
                for (int k = 1; k <= list.moduleCount(); ++k) {
                    const NetworkRecord* r = list.module(k);
                    if (r != nullptr && r->number == value) setEnd(r->number, r->code);
                }
            } else if (value <= list.moduleCount()) {
                const NetworkRecord* r = list.module(value);
                setEnd(r->number, r->code);
            } else {
                rejected = true;
            }
        }
    }

    // Summary elements.
    int elements = 0;
    if (!in.read(elements)) return lineError(in.errorLine);
    for (int i = 1; i <= elements; ++i) {
        FixedText code(2);
        int number = 0;
        FixedText letter(1);
        if (!in.read(code, number, letter)) return lineError(in.errorLine);
        UPCASE(code);
        const std::string c(code.view());
        if (c == codeText(ModuleCode::RT)) {
            if (net_.rt.RT_Exists(number) == 1) {
                net_.list.SY_AddSE(c, number);
            } else {
                rejected = true;
            }
        } else if (c == codeText(ModuleCode::RV)) {
            const ModuleFamilyOps* reservoirs = net_.family(ModuleCode::RV);
            if (reservoirs != nullptr && reservoirs->Exists(number) == 1) {
                net_.list.SY_AddSE(c, number);
            } else {
                rejected = true;
            }
        } else if (c == SummaryRecord::kBlankLine) {
            net_.list.SY_AddSE(c, number);
        }
    }

    net_.state.changed = (rejected || headerChanged_) ? 1 : 0;
    return 1;
}

}  // namespace qavo
