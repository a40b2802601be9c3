// The TCVN3 (VN3) 8-bit code page of the system's files, and its conversion to and from UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace vek {

// 8-bit TCVN3 text to UTF-8. Bytes 00-7F are ASCII; a byte with no Vietnamese meaning becomes
// the private-use character U+F700 + byte, so that writing the text back restores the byte.
std::string Tcvn3ToUtf8(std::string_view tcvn3);

// UTF-8 to 8-bit TCVN3. Capitals with tone marks have no code of their own and are written with
// the code of the small letter. A character the code page cannot hold becomes '?'.
std::string Utf8ToTcvn3(std::string_view utf8);

// Whether every byte is below 0x80: such text is the same in TCVN3 and UTF-8, and no other
// TCVN3 byte becomes an ASCII character.
bool AllAscii(std::string_view s);

// Number of characters (code points) of a UTF-8 text: the width the text has in a file.
std::size_t Utf8Length(std::string_view utf8);

}  // namespace vek
