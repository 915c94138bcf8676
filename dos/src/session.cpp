// The console and file routines of QAVO90.

#include "dos/session.h"

#include <climits>
#include <filesystem>
#include <system_error>

#include "dos/strings.h"
#include "services/fortran.h"

namespace qavo::dos {

using fortran::I;

// Holds the dialogue and file handling that the rest of the program shares through one Session.
// Questions loop until the answer is usable, and file routines report a user's Q through a status
// or a false result, while conditions that cannot be continued end in stop(). Folder names go
// through DIRLEN, which gives them a closing slash, before buildName joins them with file names.
Session::Session(Console& console) : con(console), store_(std::make_unique<Store>()) {}

// Unwinds to runQavo90, which closes the files and returns this code, so callers need no clean-up
// of their own.
void Session::stop(int code) { throw Stop{code}; }

void Session::debug(std::string_view text) {
    if (!flags.debugOn) return;
    if (flags.debug == DebugTarget::File) {
        files.writeLine(unit::kDebug, text);
    } else if (flags.debug == DebugTarget::Screen) {
        con.line(text);
    }
}

// With no debug target chosen the switch stays off, whatever the caller asks for.
void Session::setDebug(bool on) { flags.debugOn = on && flags.debug != DebugTarget::None; }

// ---------------------------------------------------------------- console routines

void Session::CONTQ() {
    con.line();
    con.put("Press <ENTER> to continue or enter A to abort the program... ");
    const std::string answer = con.readLine();
    if (!answer.empty() && (answer[0] == 'A' || answer[0] == 'a')) stop();
}

// Only the first character counts. A blank default means there is none, so an empty answer then
// repeats the question instead of returning.
char Session::YESNO(char defaultAnswer) {
    for (;;) {
        if (defaultAnswer != ' ') con.put(std::string("Default : ") + defaultAnswer);
        const std::string answer = con.readLine();
        char c = answer.empty() ? ' ' : answer[0];
        if (c == ' ' && defaultAnswer != ' ') return defaultAnswer;
        if (c == 'y') c = 'Y';
        if (c == 'n') c = 'N';
        if (c == 'Y' || c == 'N') return c;
        con.line("Please enter Y (or y) or N (or n)");
    }
}

// An empty answer leaves value as it was with ok true, so the caller's preset acts as the default.
// A refused answer also leaves value alone but sets ok false; asking again is up to the caller.
// Reading ends at a decimal point, so 12.7 gives 12.
void Session::INTIN(int& value, bool& ok) {
    const std::string answer = con.readLine(80);
    const int n = LENSTR(answer);
    ok = true;
    if (n == 0) return;
    long long v = 0;
    int sign = 1;
    for (int i = 0; i < n; ++i) {
        const char c = answer[static_cast<std::size_t>(i)];
        if (c == '+') {
            sign = 1;
        } else if (c == '-') {
            sign = -1;
        } else if (c == '.') {
            break;
        } else if (c >= '0' && c <= '9') {
            v = v * 10 + (c - '0');
            // Numbers beyond 32 bits are refused like any other bad answer.
            if (v > static_cast<long long>(INT_MAX) + 1) {
                ok = false;
                break;
            }
        } else {
            ok = false;
            break;
        }
    }
    const long long result = sign * v;
    // The loop lets 2147483648 through because the sign is applied only here: with a minus it is
    // the smallest int and is accepted, without one it is refused.
    if (ok && (result > INT_MAX || result < INT_MIN)) ok = false;
    if (!ok) {
        con.line(" INTEGER INPUT ERROR ---- TRY AGAIN");
        return;
    }
    value = static_cast<int>(result);
}

// ---------------------------------------------------------------- file routines

void Session::OLDFIL(int channel, std::string& name, int& status) {
    // Leaves with status 0 and the channel open, or with status 1 after Q. A changed name goes
    // back to the caller through name; any answer other than Q or C simply tries the same file
    // again.
    for (;;) {
        if (files.openRead(channel, name)) {
            status = 0;
            return;
        }
        con.line(" Proposed input file path : " + name);
        con.line(" Your input file DOES NOT EXIST ");
        con.line("    Enter : Q to QUIT  or ");
        con.line("            C to CHANGE the file name");
        con.line();
        con.put(" Enter your choice ");
        std::string answer = con.readLine();
        TOUPPR(answer);
        const char c = answer.empty() ? ' ' : answer[0];
        if (c == 'Q') {
            status = 1;
            return;
        }
        if (c == 'C') {
            con.put(" Enter the NAME of the EXISTING INPUT file ");
            name = hostName(con.readLine());
        }
    }
}

// Settles the name without opening anything. True means the name is free or the user agreed to
// overwrite it; false means Q.
bool Session::newFileName(std::string& name) {
    for (;;) {
        if (!files.exists(name)) return true;
        con.line(" Proposed output file path : " + name);
        con.line(" This output file ALREADY EXISTS");
        con.line("    Enter : Q to QUIT  or ");
        con.line("            C to CHANGE the file name");
        con.line("            O to OVERwrite the file ");
        con.line();
        con.put(" Enter choice ? ");
        std::string answer = con.readLine();
        TOUPPR(answer);
        const char c = answer.empty() ? ' ' : answer[0];
        if (c == 'Q') return false;
        if (c == 'O') return true;
        if (c == 'C') {
            con.put(" Enter the name of a NEW OUTPUT file ? ");
            const std::string typed = hostName(usedPart(con.readLine(limit::kFileName)));
            if (isAbsolute(typed)) {
                name = typed;
            } else {
                // A name typed without a full path stays in the folder of the proposed one:
                // out/a.txt answered with b.txt becomes out/b.txt, which the loop then checks
                // again.
                const std::size_t slash = name.rfind('/');
                name = (slash == std::string::npos ? std::string() : name.substr(0, slash + 1)) + typed;
            }
        }
    }
}

void Session::NEWFIL(int channel, std::string& name, int& status) {
    if (!newFileName(name)) {
        status = 1;
        return;
    }
    // Unlike a Q answer, a failure to open ends the program, so callers see only status 0 or 1.
    if (!files.openWrite(channel, name)) {
        con.line(" COULD NOT CREATE FILE " + name);
        stop();
    }
    status = 0;
}

void Session::DIRLEN(FixedText& folder) {
    folder.assign(hostName(folder.view()));
    const int n = LENSTR(folder.view());
    const auto width = static_cast<int>(folder.width());
    // With room left, a missing slash is added: data becomes data/. A name that fills the whole
    // width passes only if it already ends in a slash.
    if (n < width) {
        if (n == 0 || folder[static_cast<std::size_t>(n - 1)] != '/') folder[static_cast<std::size_t>(n)] = '/';
        return;
    }
    if (folder[folder.width() - 1] == '/') return;
    con.line("The directory name " + folder.trimmed());
    con.line("is too long for this application.");
    con.line("SHORTEN the directory name.");
    stop();
}

void Session::DIRCHK(FixedText& folder, int& status) {
    namespace fs = std::filesystem;
    for (;;) {
        const std::string scratch = buildName({folder.view(), "SCRATCH1.DEL"});
        // The folder is tested by creating a scratch file in it, which is removed at once. The
        // error code overload keeps a failed removal from throwing.
        if (files.createNow(unit::kScratch, scratch)) {
            files.close(unit::kScratch);
            std::error_code ec;
            fs::remove(hostPath(scratch), ec);
            status = 0;
            return;
        }
        // Where the scratch file cannot be created, one that can be read still proves that the
        // folder exists.
        if (files.openRead(unit::kScratch, scratch)) {
            files.close(unit::kScratch);
            status = 0;
            return;
        }
        con.line("Proposed directory : " + usedPart(folder.view()) + " does NOT exist.");
        con.line("Enter : Q to QUIT, or ");
        con.line("        C to CHANGE the directory name");
        std::string answer = con.readLine();
        TOUPPR(answer);
        const char c = answer.empty() ? ' ' : answer[0];
        if (c == 'Q') {
            status = 1;
            return;
        }
        if (c == 'C') {
            con.put("Enter the name of the directory ");
            // The retyped folder is held to the limits of the first answer.
            const std::string typed = con.readLine(64);
            // The answer is measured in a wider field first, since its length must be known before
            // it goes into the possibly narrower folder.
            FixedText wide(64, hostName(typed));
            if (LENSTR(wide.view()) > static_cast<int>(folder.width())) {
                con.line("The directory name " + usedPart(wide.view()));
                con.line("is too long for this application.");
                con.line("SHORTEN the directory name.");
                stop();
            }
            folder.assign(usedPart(wide.view()));
            // DIRLEN would turn a blank folder into a lone slash, the root directory, so a blank
            // one is left blank.
            if (!folder.blank()) DIRLEN(folder);
        }
    }
}

// No separator is passed between the parts, so a folder has to bring its own closing slash.
std::string Session::buildName(std::initializer_list<std::string_view> parts) {
    FixedText name(limit::kFileName);
    for (std::string_view part : parts) CATSTR(con, name, part, 0);
    return usedPart(name.view());
}

std::string Session::inInputFolder(std::string_view name) {
    const std::string host = hostName(usedPart(name));
    // A full path overrides the input folder.
    if (isAbsolute(host)) return host;
    return buildName({inputFolder.view(), host});
}

void Session::notWritten(const std::string& name) {
    con.line(" COULD NOT WRITE FILE " + name + " - ANY EARLIER FILE OF THAT NAME WAS KEPT");
}

void Session::closeFile(int channel) {
    if (!files.isOpen(channel)) return;
    // The name is fetched while the channel is still open, for use in the message if closing
    // fails.
    const std::string name = files.target(channel);
    if (!files.close(channel) && !name.empty()) notWritten(name);
}

void Session::closeAll() {
    // Each name returned is a file that could not be written, and gets its own message.
    for (const std::string& name : files.closeAll()) notWritten(name);
}

}  // namespace qavo::dos
