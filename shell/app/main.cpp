// QAVO2000: the program on the Qt backend of the kit.

#include <csignal>
#include <string>
#include <vector>

#include "kit/qt.h"
#include "shell/application.h"

int main(int argc, char** argv) {
    // A write past a file-size limit fails with an error that the save
    // reports (the old file kept), instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    auto kit = kit::makeQtKit(argc, argv);
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    int status = 0;
    {
        qavo::Application application(*kit);
        status = application.MN_Main(arguments);
    }
    return status;
}
