// The start-up and network dialogue of QAVO90.

#include "dos/startup.h"

#include <algorithm>
#include <optional>
#include <string>

#include "dos/module_input.h"
#include "dos/network_file.h"
#include "dos/strings.h"
#include "services/fortran.h"

namespace qavo::dos {

using fortran::I;

namespace {

std::string num(long long n) { return I(n, 0); }

constexpr char kBlock = static_cast<char>(219);

// A line of the banner: the text centred between the two block borders.
std::string bannerLine(std::string_view text) {
    constexpr std::size_t kInside = 58;
    const std::size_t left = (kInside - text.size()) / 2;
    std::string line(10, ' ');
    line += std::string(2, kBlock);
    line += std::string(left, ' ');
    line += text;
    line += std::string(kInside - left - text.size(), ' ');
    line += std::string(2, kBlock);
    return line;
}

void helpText(Console& con) {
    con.emptyLines(2);
    con.line("Enter the Node Identification Codes, in");
    con.line("the order in which they are to be");
    con.line("processed, as follows:");
    con.line("NODE NUMBER, NODE TYPE CODE, PROCESS CODE");
    con.line("( e.g. 002CRY )");
    con.line("Use up to 3 characters for Node number eg 002");
    con.line();
    con.line("Possible TYPE CODES :");
    const std::string pad(10, ' ');
    con.line(pad + "RU - runoff");
    con.line(pad + "CR - channel reach");
    con.line(pad + "RR - irrigation block");
    con.line(pad + "RV - reservoir");
    con.emptyLines(4);
    con.line(" Possible PROCESS CODES:");
    con.line(pad + "Y - process this module");
    con.line(pad + "N - do NOT process this module");
    con.emptyLines(4);
}

// The network file: named at the keyboard and opened on its channel.
void openNetworkFile(Session& s) {
    Console& con = s.con;
    con.put("Do you have a NETWORK (.NET) file ? ");
    if (s.YESNO('Y') == 'N') {
        con.line();
        const std::string pad(5, ' ');
        con.line(pad + "Unfortunately, due to space constraints, this");
        con.line(pad + "version of the program QAVO90 can not help you");
        con.line(pad + "to create a Network file.");
        con.line(pad + "Please consult the manual on how to create");
        con.line(pad + "a network file, and try again. ");
        s.stop();
    }
    con.put("Enter your NETWORK (?.NET) file NAME ");
    FixedText typed(limit::kFileName, con.readLine(limit::kFileName));
    TOUPPR(typed);
    const int n = LENSTR(typed.view());
    if (n <= 3 || typed.view().substr(static_cast<std::size_t>(n - 4), 4) != ".NET") CATSTR(con, typed, ".NET", 0);
    std::string name = hostName(usedPart(typed.view()));
    int status = 0;
    s.OLDFIL(unit::kNetwork, name, status);
    if (status != 0) s.stop();
}

// A folder answer: given its closing '/' and tested, unless it is blank.
void folderAnswer(Session& s, NetworkFile& net, std::string_view question, FixedText& folder) {
    s.con.put(question);
    folder.assign(hostName(net.text(limit::kFolder)));
    s.con.echo(folder.trimmed());
    if (folder.blank()) return;
    s.DIRLEN(folder);
    int status = 0;
    s.DIRCHK(folder, status);
    if (status != 0) s.stop();
}

// An output file of the run: output folder, system code, "RUN" and the suffix.
std::string runFile(Session& s, std::string_view suffix) {
    return s.buildName({s.outputFolder.view(), s.systemCode.view(), "RUN", suffix});
}

void createFile(Session& s, int unit, std::string& name) {
    int status = 0;
    s.NEWFIL(unit, name, status);
    if (status != 0) s.stop();
}

void debugQuestion(Session& s, NetworkFile& net) {
    Console& con = s.con;
    for (;;) {
        con.line(" Do you want to create a DEBUG output file ( Y/N/D ) ? ");
        con.put(" (D to display the debug messages to the screen) ");
        std::string answer = net.text(1);
        TOUPPR(answer);
        const char c = answer.empty() ? ' ' : answer[0];
        con.echo(std::string(1, c));
        if (c == 'N') return;
        if (c == 'Y') {
            s.debugFile = runFile(s, ".DBG");
            createFile(s, unit::kDebug, s.debugFile);
            s.flags.debug = DebugTarget::File;
        } else if (c == 'D') {
            s.flags.debug = DebugTarget::Screen;
        } else {
            continue;
        }
        con.line("Enter the start and end of the debug time periods ");
        con.put("( Start = 0 provides debug of input ) ");
        net.read(s.flags.debugStart, s.flags.debugEnd);
        con.echo(num(s.flags.debugStart) + " " + num(s.flags.debugEnd));
        return;
    }
}

// The node identifiers, in the order of calculation.
void nodeIdentifiers(Session& s, NetworkFile& net, int count) {
    Console& con = s.con;
    Store& st = s.store();
    helpText(con);
    for (int k = 0; k < count; ++k) {
        for (;;) {
            con.put("Enter a Node Identifier code ( e.g. 2CRY ) ");
            const std::string id = net.text(6);
            const int used = LENSTR(id);
            const std::size_t l = static_cast<std::size_t>(std::max(used, 0));
            const std::size_t numberLength = l >= 3 ? l - 3 : 0;
            const std::string type = id.substr(numberLength, l >= 1 ? l - 1 - numberLength : 0);
            const char process = l >= 1 ? id[l - 1] : ' ';
            int number = 0;
            bool bad = false;
            NUMPRT(id, static_cast<int>(numberLength), number, bad);
            con.echo(I(number, 3) + type + process);
            if (bad) continue;
            if (number < 1 || number > limit::kMaxNodeNumber) {
                con.line(" Node number outside range 1 to " + num(limit::kMaxNodeNumber));
                helpText(con);
                continue;
            }
            std::string upperType = type;
            TOUPPR(upperType);
            const std::optional<ModuleCode> code = parseModuleCode(upperType);
            if (!code || !isModuleKind(*code)) {
                con.line(" Type code not standard CR, RV ,RU or RR ");
                s.CONTQ();
                helpText(con);
                continue;
            }
            std::string upperProcess(1, process);
            TOUPPR(upperProcess);
            if (upperProcess != "Y" && upperProcess != "N") {
                con.line("Process code not Y or N");
                s.CONTQ();
                helpText(con);
                continue;
            }
            Node& node = st.nodes[static_cast<std::size_t>(k)];
            node.number = number;
            node.type = *code;
            node.process = upperProcess[0];
            break;
        }
    }
}

void observationPoints(Session& s, NetworkFile& net) {
    Console& con = s.con;
    Store& st = s.store();
    con.line();
    con.line(" Observation points ( Maximum: " + num(limit::kObservationPoints) + " points )");
    con.put("How MANY Observation Points are to be compared ? ");
    int count = 0;
    net.read(count);
    con.echo(num(count));
    if (count > limit::kObservationPoints) {
        const std::string pad(9, ' ');
        con.line(pad + "TOO MANY OBSERVATION POINTS");
        con.line(pad + "NUMBER SPECIFIED : " + num(count));
        con.line(pad + "MAXIMUM POSSIBLE : " + num(limit::kObservationPoints));
        s.stop();
    }
    st.observationCount = std::max(count, 0);
    for (int k = 0; k < st.observationCount; ++k) {
        ObservationPoint& point = st.observations[static_cast<std::size_t>(k)];
        con.line();
        con.line(" Enter the route NUMBER  for observation point " + num(k + 1));
        net.read(point.route);
        con.line("Observation route number " + I(point.route, 5));
        con.line("Enter observation FILE NAME ");
        FixedText file(limit::kObservationFile);
        net.read(file);
        point.file.assign(hostName(file.view()));
        con.line("Observation file name: " + point.file.trimmed());
    }
}

void runYears(Session& s, NetworkFile& net) {
    Console& con = s.con;
    Store& st = s.store();
    con.put("Enter year to start and end the run ");
    int first = 0;
    int last = 0;
    net.read(first, last);
    con.echo(I(first, 4) + " " + I(last, 4));
    const long long years = static_cast<long long>(last) - first + 1;
    if (years > limit::kYears) {
        con.line(" TOO MANY YEARS");
        con.line(" NUMBER  = " + num(years));
        con.line(" MAXIMUM = " + num(limit::kYears));
        s.stop();
    }
    if (years < 1) {
        con.line(" THE LAST YEAR OF THE RUN IS BEFORE ITS FIRST YEAR");
        s.stop();
    }
    st.firstYear = first;
    st.lastYear = last;
    st.years = static_cast<int>(years);
    st.months = 12 * st.years;
}

void networkDialogue(Session& s) {
    Console& con = s.con;
    Store& st = s.store();
    openNetworkFile(s);
    NetworkFile net(s);

    con.put("Enter a System Code ( Up to 3 characters ) ");
    s.systemCode.assign(net.text(limit::kSystemCode));
    con.echo(s.systemCode.trimmed());

    folderAnswer(s, net, "Enter your INPUT Data Directory name (max. 30 characters) ", s.inputFolder);
    folderAnswer(s, net, "Enter your OUTPUT Data Directory name (max. 30 characters) ", s.outputFolder);

    s.statisticsFile = runFile(s, ".OUT");
    con.line();
    con.line(" Your statistics file will be called " + s.statisticsFile);
    createFile(s, unit::kStatistics, s.statisticsFile);

    debugQuestion(s, net);

    con.line();
    con.put("Do you want to create a SUMMARY output file ( Y/N ) ?");
    std::string answer = net.text(1);
    TOUPPR(answer);
    con.echo(answer);
    if (answer == "Y") {
        s.summaryFile = runFile(s, ".SUM");
        createFile(s, unit::kSummary, s.summaryFile);
    }

    con.newPage();
    con.put(" Enter the Number of NODES ( Maximum: " + num(limit::kNodes) + " )");
    int nodes = 0;
    net.read(nodes);
    con.echo(num(nodes));
    if (nodes > limit::kNodes) {
        con.line(" TOO MANY NODES");
        con.line(" NUMBER SPECIFIED : " + num(nodes));
        con.line(" MAXIMUM POSSIBLE : " + num(limit::kNodes));
        s.stop();
    }
    st.nodeCount = std::max(nodes, 0);
    nodeIdentifiers(s, net, st.nodeCount);
    observationPoints(s, net);
    runYears(s, net);

    // The module files and the route table.
    s.setDebug(false);
    WQINIT(s, net);
    s.setDebug(false);
}

}  // namespace

void commandLineOption(Session& s, std::string_view argument) {
    std::string option(argument.substr(0, 10));
    TOUPPR(option);
    if (option.substr(0, 6) == "NOWARN") {
        s.flags.warnings = false;
        s.con.line(std::string(9, ' ') + "WARNINGS OFF");
    }
}

void banner(Session& s) {
    Console& con = s.con;
    const std::string indent(10, ' ');
    const std::string full(62, kBlock);
    const std::string frame(8, static_cast<char>(205));
    con.emptyLines(6);
    con.boxLine(indent + full);
    con.boxLine(bannerLine(""));
    con.boxLine(bannerLine(std::string(1, static_cast<char>(201)) + frame + static_cast<char>(187)));
    con.boxLine(bannerLine(std::string(1, static_cast<char>(186)) + " QAVO90 " + static_cast<char>(186)));
    con.boxLine(bannerLine(std::string(1, static_cast<char>(200)) + frame + static_cast<char>(188)));
    con.boxLine(bannerLine(""));
    con.boxLine(bannerLine("Monthly water resources simulation model"));
    con.boxLine(bannerLine("----------------------------------------"));
    con.boxLine(bannerLine(""));
    con.boxLine(bannerLine("Simulation of the movement of water through an"));
    con.boxLine(bannerLine("interlinked system of catchments, river reaches,"));
    con.boxLine(bannerLine("reservoirs and irrigation areas"));
    con.boxLine(bannerLine(""));
    con.boxLine(bannerLine("Console calibration tool of the QAVO 2000 project"));
    con.boxLine(bannerLine("Version 3.1 March 1993"));
    con.boxLine(bannerLine(""));
    con.boxLine(indent + full);
    con.emptyLines(5);
}

void startUp(Session& s) {
    OBINIT(s);
    networkDialogue(s);
    s.files.close(unit::kNetwork);
    s.calibration.defaultFirst = s.store().firstYear;
    s.calibration.defaultLast = s.store().lastYear;
}

}  // namespace qavo::dos
