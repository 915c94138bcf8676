// Writing the network file and saving the module files after it.

#include "network/network_file.h"

#include <algorithm>
#include <map>
#include <utility>

#include "catalogue/ids.h"
#include "network/network.h"
#include "services/fortran.h"
#include "services/output_file.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

namespace ft = fortran;

constexpr std::size_t kFileNameWidth = 100;

// The part of a name after the first occurrence of a folder (found without
// regard to case), in the name's own case; the whole name when the folder
// does not occur in it.
std::string afterFolder(std::string_view name, std::string_view folder) {
    auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    if (folder.empty() || folder.size() > name.size()) return std::string(name);
    for (std::size_t i = 0; i + folder.size() <= name.size(); ++i) {
        bool same = true;
        for (std::size_t j = 0; j < folder.size() && same; ++j) same = upper(name[i + j]) == upper(folder[j]);
        if (same) return std::string(name.substr(i + folder.size()));
    }
    return std::string(name);
}

// The position of each module in the list (the first record of a code and
// number, as SY_FindMR answers), for the route ends.
using Positions = std::map<std::pair<std::string, int>, int>;

Positions positionsOf(const ModuleList& list) {
    Positions positions;
    for (int i = 1; i <= list.moduleCount(); ++i) {
        const NetworkRecord* r = list.module(i);
        if (r != nullptr) positions.emplace(std::make_pair(r->code, r->number), i);
    }
    return positions;
}

// A module end of a route as its position in the module list; 0 for the
// zero module, an end not set, or a module not in the list.
int endPosition(const Positions& positions, ModuleCode code, int number) {
    if (code == ModuleCode::ZM || code == ModuleCode::None) return 0;
    const auto it = positions.find(std::make_pair(std::string(codeText(code)), number));
    return it == positions.end() ? 0 : it->second;
}

}  // namespace

std::string NetworkFile::fileNameToWrite() const {
    const SystemGlobals& sg = svc_.sg;
    const std::string dataFolder = sg.SG_GetInDir().trimmed();
    const std::string standard = dataFolder + sg.SG_GetNetName().trimmed() + ".NET";
    const NetworkState& st = net_.state;
    if (st.fileName.blank()) return standard;
    // The file part of the recorded name, whole and in its own case: the
    // file is always written into the data folder.
    const std::string recorded = st.fileName.trimmed();
    const std::string_view part = namePart(recorded);
    if (part.empty()) return standard;
    std::string name = dataFolder + std::string(part);
    // A name that the Network State cannot hold would be recorded cut.
    if (name.size() > kFileNameWidth) return standard;
    return name;
}

std::vector<std::string> NetworkFile::lines() {
    const SystemGlobals& sg = svc_.sg;
    const ModuleList& list = net_.list;
    std::vector<std::string> out;

    // 1-5: header, folders, option letter, summary letter.
    out.push_back(ft::A(sg.SG_GetNetName().view(), 3) + " " + ft::I(net_.state.version, 2));
    out.push_back(std::string(FixedText(87, sg.SG_GetInDir().view()).view()));
    out.push_back(std::string(FixedText(87, sg.SG_GetOutDir().view()).view()));
    out.push_back("N");
    out.push_back(list.summaryCount() > 0 ? "Y" : "N");

    // 6-7: the modules in list order.
    out.push_back(ft::I(list.moduleCount(), 4));
    for (int i = 1; i <= list.moduleCount(); ++i) {
        const NetworkRecord* r = list.module(i);
        std::string text = ft::I(r->number, 0) + r->code + r->flag;
        out.push_back(std::string(FixedText(8, text).view()));
    }

    // 8-9: the gauging stations that their routes hold, in increasing number.
    std::vector<int> stations;
    for (int i = 1; i <= net_.ob.allocated(); ++i) {
        const StationRecord* s = net_.ob.at(i);
        if (s == nullptr || s->number < 1) continue;
        if (net_.rt.RT_Exists(s->route) == 0 || net_.rt.RT_GetStation(s->route) != s->number) continue;
        stations.push_back(s->number);
    }
    std::sort(stations.begin(), stations.end());
    stations.erase(std::unique(stations.begin(), stations.end()), stations.end());
    out.push_back(ft::I(static_cast<long long>(stations.size()), 4));
    const std::string dataFolder = sg.SG_GetInDir().trimmed();
    for (int s : stations) {
        const FixedText name = net_.ob.OB_GetName(s);
        std::string a = ft::I(net_.ob.OB_GetRoute(s), 4) + " ";
        a += name.blank() ? std::string("' '") : ft::Quoted(FixedText(20, name.view()).view());
        out.push_back(a);
        const std::string file = net_.ob.OB_GetFileName(s).trimmed();
        const std::string shown = WITHIN(file, dataFolder) == 1 ? afterFolder(file, dataFolder) : file;
        out.push_back(ft::Quoted(FixedText(kFileNameWidth, shown).trimmed()));
    }

    // 10: the period.
    out.push_back(ft::I(sg.SG_GetStartYear(), 4) + " " + ft::I(sg.SG_GetEndYear(), 4));

    // 11-12: the routes in increasing number, their ends as list positions.
    const int routes = net_.rt.RT_GetCount();
    const Positions positions = positionsOf(list);
    out.push_back(ft::I(routes, 4));
    for (int k = 1; k <= routes; ++k) {
        const int number = net_.rt.RT_GetSortedNr(k);
        const RouteRecord* r = net_.rt.record(number);
        if (r == nullptr) continue;
        out.push_back(ft::I(number, 6) + ft::I(endPosition(positions, r->upCode, r->upNumber), 6) +
                      ft::I(endPosition(positions, r->dnCode, r->dnNumber), 6) + ft::I(0, 6));
    }

    // 13-14: the summary elements in list order.
    out.push_back(ft::I(list.summaryCount(), 5));
    for (int i = 1; i <= list.summaryCount(); ++i) {
        const SummaryRecord* e = list.summary(i);
        out.push_back(ft::Quoted(e->code) + ft::I(e->number, 5) + " " + ft::Quoted("Q"));
    }
    return out;
}

int NetworkFile::writeFile(std::string& name, const std::vector<std::string>& content) {
    // The lines go into a file that takes the network file's place only
    // when all of it was written: a failed write leaves the old file whole.
    OutputFile out(svc_, unit::kNetworkFile);
    if (!out.open(name, &svc_.sg.flags().overwriteAll, svc_.lg.text(txt::kNetworkFileLabel))) return 0;
    for (const std::string& line : content) {
        if (!out.writeLine(line)) break;
    }
    if (!out.close()) {
        out.tellFailure();
        return 0;
    }
    return 1;
}

void NetworkFile::saveModules() {
    const int ask = svc_.sg.flags().overwriteAll != 0 ? 0 : 1;
    const ModuleList& list = net_.list;
    for (int i = 1; i <= list.moduleCount(); ++i) {
        const NetworkRecord* r = list.module(i);
        if (r == nullptr) continue;
        if (ModuleFamilyOps* f = net_.family(r->code)) f->Save(r->number, ask);
    }
}

int NetworkFile::SY_Write() {
    std::string name = fileNameToWrite();
    const std::vector<std::string> content = lines();
    int result = 0;
    if (writeFile(name, content) == 1) {
        net_.state.fileName.assign(name);
        net_.state.changed = 0;
        // The stations just written are no longer changed.
        for (int i = 1; i <= net_.ob.allocated(); ++i) {
            const StationRecord* s = net_.ob.at(i);
            if (s == nullptr || s->number < 1) continue;
            if (net_.rt.RT_Exists(s->route) == 1 && net_.rt.RT_GetStation(s->route) == s->number) {
                net_.ob.OB_ClearChanged(s->number);
            }
        }
        result = 1;
    }
    saveModules();
    return result;
}

}  // namespace qavo
