// The network file as QAVO90 reads it: each answer of the network dialogue
// and of the route table is the next line (or list-directed read) of the
// file on channel 12. A read that fails ends the program with the number
// of the answer that failed.
#pragma once

#include <string>

#include "dos/session.h"
#include "services/fortran_read.h"

namespace qavo::dos {

class NetworkFile {
public:
    // Reads the file open on the network channel.
    explicit NetworkFile(Session& session);

    // The next line, cut to `width` characters.
    std::string text(int width);
    // One list-directed read.
    template <class... T>
    void read(T&... values) {
        const fortran::ReadStatus status = reader_.read(values...);
        if (!status) fail();
        ++answers_;
    }

    // From here on failures are reported as failures of the route table.
    void enterRouteTable() { routeTable_ = true; }
    int answers() const { return answers_; }

private:
    [[noreturn]] void fail();

    Session& s_;
    fortran::ListReader reader_;
    int answers_ = 0;
    bool routeTable_ = false;
};

}  // namespace qavo::dos
