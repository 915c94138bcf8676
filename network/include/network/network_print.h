// The print-outs of the network model: the description of the whole network
// (SY_Print) and the choice of one module of a kind, or all of them, that
// the module family then prints (SY_MPrint). Both end in the shared
// text-file printing.
#pragma once

namespace qavo {

struct Services;
struct NetworkModel;

class NetworkPrint {
public:
    // The line width the network print-out is printed at.
    static constexpr int kLineWidth = 124;

    NetworkPrint(Services& svc, NetworkModel& net) : svc_(svc), net_(net) {}
    NetworkPrint(const NetworkPrint&) = delete;
    NetworkPrint& operator=(const NetworkPrint&) = delete;

    // Writes the network into the print file QAVO2000.prt of the result
    // folder (replaced without asking) and prints it at 124 columns; 1 when
    // the file was written and handed to printing, 0 when it did not open.
    int SY_Print();
    // Dialog 178 for kind 1 runoff, 2 channel, 3 irrigation, 4 reservoir:
    // the family prints the module chosen, or all of them. 1 when the dialog
    // was shown, else 0.
    int SY_MPrint(int kind);

private:
    // The lines of the print-out, in order.
    bool writeLines(int unit);

    Services& svc_;
    NetworkModel& net_;
};

}  // namespace qavo
