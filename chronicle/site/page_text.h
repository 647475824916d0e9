// Text for the chronicle's pages: every name comes from report pages written
// by other players, so each is escaped where it lands (element text,
// attribute, href path segment, file name).
#pragma once

#include <string>
#include <string_view>

namespace obleg::chronicle {

// Element text and attribute values alike: & < > " ' escaped.
std::string htmlEscaped(std::string_view utf8);
void appendHtmlEscaped(std::string& out, std::string_view utf8);

// One href path segment: every byte but A-Z a-z 0-9 - . _ ~ percent-encoded,
// so a name holding "/", "?", "#", "%" or spaces stays one segment.
std::string percentEncodedSegment(std::string_view utf8);

// A file name (without extension) for a player's page that any file system
// takes: control characters and \ / : * ? " < > | become "_", a name of dots
// alone becomes as many "_", a Windows device name (CON, COM1, ...) gets "_"
// before its first dot, and an empty name is "_".
std::string safeFileName(std::string_view utf8);

}  // namespace obleg::chronicle
