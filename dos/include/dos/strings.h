// The text routines of QAVO90 on fixed-length texts, and the path rules
// by which its file names are taken on this system.
#pragma once

#include <string>
#include <string_view>

#include "services/fixed_text.h"

namespace qavo::dos {

class Console;

// Used length: the position before the first two consecutive blanks; a
// text without two consecutive blanks counts to its end, less one trailing
// blank. Single blanks inside names count.
int LENSTR(std::string_view text);
// The used part of a text.
std::string usedPart(std::string_view text);
// target := its used part, `gap` blanks and the used part of `text`. A
// result longer than the target is cut after the message on the console.
void CATSTR(Console& console, FixedText& target, std::string_view text, int gap);
// Upper-cases the letters a to z in place.
void TOUPPR(std::string& text);
void TOUPPR(FixedText& text);
// The value left-aligned in decimal into the blank text (as many digits
// as fit).
void INTSTR(int value, FixedText& text);
// The first `length` characters as a decimal number; a blank counts as the
// digit 0; any other non-digit sets the error flag.
void NUMPRT(std::string_view text, int length, int& value, bool& error);

// A name as this system takes it: '\' as '/', and a leading drive letter
// dropped ("C:\DATA\X.OBS" is "/DATA/X.OBS").
std::string hostName(std::string_view name);
// A name that starts at the root of the file system (where a DOS name
// carries a drive letter).
bool isAbsolute(std::string_view name);

}  // namespace qavo::dos
