// The channel module file: its reader CR_Read, its writer CR_Write and the
// save question CR_Save.

#include <algorithm>
#include <array>
#include <string>

#include "catalogue/ids.h"
#include "channel/channel.h"
#include "network/network.h"
#include "services/fortran.h"
#include "services/services.h"

namespace qavo {

namespace {

// With wetlands an evaporation below this is refused when read and replaced
// when written.
constexpr float kLowestEvaporation = 1.001f;
// It has to lie above the reader's limit and survive two decimals: written as 1.01, it reads back
// above 1.001 and is accepted.
constexpr float kReplacementEvaporation = 1.01f;

}  // namespace

// What the reader keeps between the lines of a file and the routes and
// rainfile it takes afterwards.
struct Channel::ReadState {
    float map = 0.0f;                                   // the M.A.P. as line 2 gave it
    // Names are held here until the whole body has been read, because takeRoutes and takeRainfile
    // turn them into entries of the network only then.
    FixedText rainfileName{kNameReadWidth};
    std::array<FixedText, ChannelRecord::kMaxRoutes> inflowNames{
        FixedText(kNameReadWidth), FixedText(kNameReadWidth), FixedText(kNameReadWidth), FixedText(kNameReadWidth),
        FixedText(kNameReadWidth)};
    std::array<FixedText, ChannelRecord::kMaxRoutes> outflowNames{
        FixedText(kNameReadWidth), FixedText(kNameReadWidth), FixedText(kNameReadWidth), FixedText(kNameReadWidth),
        FixedText(kNameReadWidth)};
};

// ---------------------------------------------------------------- reading

int Channel::CR_Read(int module, std::string_view fileName, std::optional<int> readFlag) {
    const int result = ReadFrame(module, fileName, readFlag, [this](ModuleRecord& record, ModuleFileReader& in) {
        readBody(static_cast<ChannelRecord&>(record), in);
    });
    svc_.es.ES_TakeKitError("Function CR_Read:");
    return result;
}

// Reads the body in the order in which CR_Write puts it. A line that fails ends the reading at
// once, with the values read so far left in the record but no route or rainfile taken into the
// network.
void Channel::readBody(ChannelRecord& r, ModuleFileReader& in) {
    ReadState state;
    const int position = Find(r.number);

    // Line 2: M.A.P. and rainfile.
    float map = 0.0f;
    if (!in.read(map, state.rainfileName)) return;
    state.map = map;
    // Either of the two is enough: a rainfile name with an M.A.P. of 0 still sets the flag, so
    // takeRainfile runs at the end although r.MAP is not stored.
    if (map > 0.1f || !state.rainfileName.blank()) r.rainfileFlag = 1;
    if (map > 0.1f) {
        r.MAP = map;
        if (state.rainfileName.blank()) {
            msg().heading(position).text(txt::kNeedsRainfile).show(txt::kModuleInputError);
            // Reading goes on, so the rest of the record is still filled and can be edited.
            r.valid = 0;
        }
    }

    // Line 3: the recharge coefficient only with wetlands.
    const bool lineRead = map <= 0.001f ? in.read(r.bedLoss, r.wetlandStorage, r.wetlandArea)
                                        : in.read(r.bedLoss, r.wetlandStorage, r.wetlandArea, r.recharge);
    // CR_Write puts four numbers on this line in either case. With an M.A.P. of 0 only three are
    // asked for, so the recharge in the file does not reach the record.
    if (!lineRead) return;

    // Line 4: evaporation; a wetland cannot do with less than about 1 mm.
    if (!in.read(r.evaporation)) return;
    if (map > 0.1f && std::any_of(r.evaporation.begin(), r.evaporation.end(),
                                  [](float e) { return e < kLowestEvaporation; })) {
        msg().heading(position).text(txt::kLineType3Or4Error).show(txt::kModuleInputFileError);
        in.refuse();
        return;
    }

    if (!in.read(r.panFactors)) return;
    if (!in.read(r.primary)) return;
    // Both route lists are read before either is taken over, so a file that breaks off among the
    // outflows has not yet changed a route of the network.
    if (!readRoutes(r, in, true, state)) return;
    if (!readRoutes(r, in, false, state)) return;

    takeRoutes(r, true, state);
    takeRoutes(r, false, state);
    // Fetched after takeRoutes, which drops outflows it could not take. A primary route that was
    // dropped there therefore makes the module invalid too.
    const auto outflows = outflowRoutes(r);
    if (r.outCount < 1 || std::find(outflows.begin(), outflows.end(), r.primary) == outflows.end()) r.valid = 0;
    if (r.rainfileFlag == 1) takeRainfile(r, state);
}

// Reads a count and that many lines of route number and file name. Too high a count makes the
// module invalid but still returns true, so that the rest of the file is read.
bool Channel::readRoutes(ChannelRecord& r, ModuleFileReader& in, bool inflow, ReadState& state) {
    int count = 0;
    if (!in.read(count)) return false;
    if (count > ChannelRecord::kMaxRoutes) {
        msg()
            .heading(Find(r.number))
            .text(inflow ? txt::kChannelTooManyInflows : txt::kChannelTooManyOutflows)
            .number(ChannelRecord::kMaxRoutes)
            .brk()
            .text(txt::kEditAndCheck)
            .show(txt::kModuleInputFileError);
        r.valid = 0;
    }
    auto& routes = inflow ? r.inflows : r.outflows;
    auto& names = inflow ? state.inflowNames : state.outflowNames;
    int stored = 0;
    // Runs to the count in the file, not to the limit: with a count of 7, five routes are stored
    // and two more lines consumed, so the next list starts at its own count.
    for (int k = 0; k < count; ++k) {
        int route = 0;
        FixedText name(kNameReadWidth);
        if (!in.read(route, name)) {
            (inflow ? r.inCount : r.outCount) = stored;
            return false;
        }
        // Lines beyond the fifth are read and passed over.
        if (stored < ChannelRecord::kMaxRoutes) {
            routes[static_cast<std::size_t>(stored)] = route;
            names[static_cast<std::size_t>(stored)] = name;
            ++stored;
        }
    }
    (inflow ? r.inCount : r.outCount) = stored;
    return true;
}

// Ties the routes read to this module in the network and keeps those that succeed. It rewrites
// both the list and its count, so it must run before anything relies on outflowRoutes.
void Channel::takeRoutes(ChannelRecord& r, bool inflow, ReadState& state) {
    auto& routes = inflow ? r.inflows : r.outflows;
    int& count = inflow ? r.inCount : r.outCount;
    auto& names = inflow ? state.inflowNames : state.outflowNames;
    Routes& rt = net_.rt;
    const int position = Find(r.number);

    std::array<int, ChannelRecord::kMaxRoutes> kept{};
    int retained = 0;
    for (int k = 0; k < count && k < ChannelRecord::kMaxRoutes; ++k) {
        const int route = routes[static_cast<std::size_t>(k)];
        FixedText& field = names[static_cast<std::size_t>(k)];
        std::string name;
        if (!field.blank()) {
            // A file that is not found does not drop the route here: the name stays empty and
            // RT_Read is still tried. Only for an inflow is it reported.
            if (std::optional<std::string> found = inputFile(field, filekind::kFlows)) {
                name = *found;
            } else if (inflow) {
                msg()
                    .heading(position)
                    .text(txt::kInflowNotRead)
                    .number(route)
                    .text(txt::kCouldNotBeRead)
                    .brk()
                    .text(txt::kEditAndCheck)
                    .show(txt::kModuleInputFileError);
            }
        }
        // The module is the downstream end of its inflows and the upstream end of its outflows.
        const auto setEnd = [&] {
            return inflow ? rt.RT_SetNDN(route, r.number, ModuleCode::CR)
                          : rt.RT_SetNUP(route, r.number, ModuleCode::CR);
        };
        bool taken = false;
        // A route new to the network is read first and then given its end. One that exists gets
        // its end first, and if that is refused its flows are not read again.
        if (rt.RT_Exists(route) < 1) {
            taken = rt.RT_Read(route, name) >= 1 && setEnd() >= 1;
        } else {
            taken = setEnd() >= 1 && rt.RT_Read(route, name) >= 1;
        }
        // Closes the gaps: of routes 4, 7 and 9 with 7 refused, 4 and 9 remain, the count is 2 and
        // the other places are 0.
        if (taken) kept[static_cast<std::size_t>(retained++)] = route;
    }
    routes = kept;
    count = retained;
    // Applies to each side by itself: a module needs at least one inflow and one outflow that were
    // taken.
    if (retained == 0) r.valid = 0;
}

// Runs after the routes, and only when rainfileFlag is set. An M.A.P. without a rainfile name also
// gets here, ends with rainfile 0 and is reported a second time.
void Channel::takeRainfile(ChannelRecord& r, ReadState& state) {
    FixedText& field = state.rainfileName;
    std::string name = field.trimmed();
    if (!field.blank() && field[0] != ' ') name = inputFile(field, filekind::kRainfall).value_or("");
    Rainfiles& rg = net_.rg;
    r.rainfile = name.empty() ? 0 : rg.RG_Read(name);
    // The rainfile gets this M.A.P. only while it holds practically none, so a value already set,
    // perhaps by another module, is not overwritten.
    if (r.rainfile >= 1 && rg.RG_GetCheckMAP(r.rainfile) <= 0.01f && state.map > 0.01f) {
        rg.RG_SetCheckMAP(r.rainfile, state.map);
    }
    if (name.empty() || r.rainfile < 1) {
        msg()
            .heading(Find(r.number))
            .text(txt::kChannelRainfileNotRead)
            .brk()
            .text(txt::kEditAndCheck)
            .show(txt::kModuleInputFileError);
        r.valid = 0;
    }
}

// ---------------------------------------------------------------- writing

int Channel::CR_Write(int module) {
    if (module == -1) return 0;
    const int position = Find(module);
    ChannelRecord* found = record(position);
    if (found == nullptr) return 0;
    ChannelRecord& r = *found;

    // With wetlands, evaporation values that the reader would refuse are
    // written as 1.01 (and kept so once the file is written).
    std::array<float, 12> evaporation = r.evaporation;
    // Works on a copy, so the record stays as it was if writing fails. With an M.A.P. of 600,
    // values of 0.5 and 1.0 both become 1.01 and the count is 2.
    int replaced = 0;
    if (r.MAP > 0.01f) {
        for (float& e : evaporation) {
            if (e < kLowestEvaporation) {
                e = kReplacementEvaporation;
                ++replaced;
            }
        }
    }

    ModuleFileWriter w;
    w.digits(r.number).blanks(1).quoted(r.name.view()).endLine();
    if (r.rainfile < 1) {
        // Without a rainfile the M.A.P. goes out as 0 whatever the record holds, so on reading
        // neither value sets the rainfile flag.
        w.F(0.0f, 7, 0, "M.A.P.").blanks(1).put(fortran::Quoted(" ")).endLine();
    } else {
        w.F(r.MAP, 7, 0, "M.A.P.")
            .blanks(1)
            .quoted(fileField(net_.rg.RG_GetFileName(r.rainfile).view()), false)
            .endLine();
    }
    w.F(r.bedLoss, 7, 2, "bed loss").blanks(1);
    w.F(r.wetlandStorage, 7, 2, "wetland storage").blanks(1);
    w.F(r.wetlandArea, 7, 2, "wetland area").blanks(1);
    w.F(r.recharge, 7, 2, "recharge coefficient").blanks(1);
    w.endLine();
    // The corrected copy is written here, not r.evaporation.
    for (float e : evaporation) w.F(e, 7, 2, "evaporation").blanks(1);
    w.endLine();
    for (float f : r.panFactors) w.F(f, 7, 4, "pan factor").blanks(1);
    w.endLine();
    w.left(r.primary, 5).endLine();
    const auto routeLines = [&](const std::vector<int>& routes) {
        // The count is that of the list written below it, so the reader consumes exactly these
        // lines.
        w.left(static_cast<long long>(routes.size()), 5).endLine();
        for (int route : routes) {
            w.digits(route).blanks(1).quoted(fileField(net_.rt.RT_GetFileName(route).view()), false).endLine();
        }
    };
    // Inflows come before outflows, because the file has no mark to tell the two lists apart.
    routeLines(inflowRoutes(r));
    routeLines(outflowRoutes(r));

    // Only after a successful write does the record take the replaced values and the user hear of
    // them, so record and file agree.
    if (WriteModuleFile(position, w) != 1) return 0;
    if (replaced > 0) {
        r.evaporation = evaporation;
        msg()
            .heading(position)
            .text(txt::kChannelThereWere)
            .number(replaced)
            .text(txt::kUnlikelyEvap)
            .brk()
            .text(txt::kSetTo101)
            .show(txt::kDataChangeTitle);
    }
    return 1;
}

int Channel::CR_Save(int module, int ask) {
    const int result = Save(module, ask);
    svc_.es.ES_TakeKitError("Function CR_Save:");
    return result;
}

}  // namespace qavo
