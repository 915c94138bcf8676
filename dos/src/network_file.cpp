// The network file as QAVO90 reads it.

#include "dos/network_file.h"

#include "services/fortran.h"

namespace qavo::dos {

NetworkFile::NetworkFile(Session& session) : s_(session), reader_(session.files.reader(unit::kNetwork)) {}

// A longer line is cut to width and a shorter one comes back unpadded. answers_ goes up once a
// line has been read, so fail() still sees the count of good lines.
std::string NetworkFile::text(int width) {
    std::string line;
    if (!reader_.readLine(line)) fail();
    ++answers_;
    if (line.size() > static_cast<std::size_t>(width)) line.resize(static_cast<std::size_t>(width));
    return line;
}

void NetworkFile::fail() {
    Console& con = s_.con;
    if (routeTable_) {
        con.line();
        con.line("     THERE IS AN ERROR IN YOUR NETWORK FILE");
        con.line("LINE " + fortran::I(answers_ + 1, 2));
    } else {
        con.emptyLines(2);
        con.line("    THERE IS AN ERROR IN YOUR NETWORK FILE");
        con.line("LINE" + fortran::I(answers_ + 1, 4));
    }
    s_.stop();
}

}  // namespace qavo::dos
