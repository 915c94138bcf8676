// QAVO90, the console calibration tool.

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "dos/program.h"

// Hands the arguments after the program name and the standard streams to runQavo90, noting whether
// each end is a terminal.
int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const qavo::dos::Console::Mode mode{isatty(STDIN_FILENO) == 1, isatty(STDOUT_FILENO) == 1};
    return qavo::dos::runQavo90(arguments, std::cin, std::cout, mode);
}
