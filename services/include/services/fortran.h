// Formatted reading and writing as the program's files are laid out: output
// with Fortran edit descriptors, list-directed (free-format) input and
// fixed-column input.
#pragma once

#include <string>
#include <string_view>

namespace qavo::fortran {

// Iw: the integer right-aligned in w characters; asterisks when it does not fit.
std::string I(long long value, int w);
// Fw.d: fixed point, right-aligned; asterisks when it does not fit; the
// leading zero dropped when only that makes it fit (-.50 in F4.2); F7.0 of
// 650 is "   650.".
std::string F(double value, int w, int d);
// Ew.d: 0.ddddE+xx form, right-aligned; asterisks when it does not fit.
std::string E(double value, int w, int d);
// A and Aw: the text; with a width, cut to its first w characters or
// right-aligned with blanks in front, as Fortran output does.
std::string A(std::string_view text);
std::string A(std::string_view text, int w);
// nX: n blanks.
std::string X(int n);

}  // namespace qavo::fortran
