// The player's texts on the terminal it was started from. Its own texts
// carry ą ś ź Ą Ś Ź in their Windows-1250 bytes and the replay's texts are
// ISO-8859-2, as the 8 x 8 font shows both; a UTF-8 terminal gets them as
// UTF-8, any other terminal the bytes as they are.
#pragma once

#include <string>
#include <string_view>

namespace obleg::player {

// True when the terminal takes UTF-8: on Linux when the locale variables
// (LC_ALL, then LC_CTYPE, then LANG: the first one set) name UTF-8, on
// Windows always.
bool terminalIsUtf8();

// The bytes as the font reads them, in UTF-8: B9 9C 9F A5 8C 8F are
// ą ś ź Ą Ś Ź, every other byte its ISO-8859-2 character.
std::string fontTextToUtf8(std::string_view text);

// `text` for the terminal: converted when it speaks UTF-8.
std::string forTerminal(std::string_view text);

// A path (UTF-8, as the system gives it) as the font's bytes, so that a line
// that names it reads right in the window and, through forTerminal, on the
// terminal; characters the font lacks keep their UTF-8 bytes.
std::string pathAsFontText(std::string_view utf8Path);

}  // namespace obleg::player
