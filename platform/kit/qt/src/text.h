// Code page 1252 <-> Qt strings, and the small text helpers of the backend.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kit::qtk {

// The character of a code page 1252 byte, and the byte of a character (0 when
// the code page lacks it).
char32_t cp1252Char(unsigned char byte);
int cp1252Byte(char32_t ch);

QString fromCp(std::string_view text);
std::string toCp(const QString& text);

// A message text: a carriage return (alone or before a line feed) is a line break.
QString messageText(std::string_view text);

// A text as the log shows it: in double quotes, a carriage return as "\r".
std::string quotedForLog(std::string_view text);

}  // namespace kit::qtk
