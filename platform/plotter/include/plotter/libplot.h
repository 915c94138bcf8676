// The devices on GNU libplot: windows on the X display named by DISPLAY
// (each stays on the screen after its plot, looked after by a process of
// its own, until the user closes it; the program goes on at once),
// PostScript files, HP-GL plot files; the print queue is reached with lp.
#pragma once

#include <memory>

#include "plotter/plotter.h"

namespace qavo::plotter {

std::unique_ptr<Backend> libplotBackend();

// Runs lp on the file (an argument vector, no shell) with its output
// discarded; true when lp took the file. `program` is looked up on PATH.
bool sendToPrintQueue(const std::string& path, const char* program = "lp");

}  // namespace qavo::plotter
