// The frame every page shares: the document type and charset literal, the
// meta block, the sub-page head and the foot. Pages are opened through
// openPage, which writes the analyzer's Windows-1250 letters as ISO-8859-2 on
// the way out, so every page is written once with the bytes the export
// would otherwise produce by rewriting it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/output_file.h"

namespace obleg::analyzer {

// Document type declaration with the page's language, the charset line and the
// viewport line that lets a phone lay the page out at its own width.
std::string_view documentTypeAndCharset();
// The four editor meta tags, one literal with CR LF between them.
std::string_view metaBlock();

// Opens a page file (created or appended to) with the page byte recoding.
bool openPage(platform::OutputFile& page, const std::filesystem::path& path,
              platform::OutputFile::Mode mode);

// Creates the sub-page with its head; `title` gets its final "." here.
void writeSubPageHead(const std::filesystem::path& path, std::string_view title);
// Appends "</body>\r\n</html>" as one line.
void writeSubPageFoot(const std::filesystem::path& path);
// The sub-page head as text (Windows-1250 letters, CR LF line ends).
std::string subPageHeadText(std::string_view title);
// Appends "</body>\r\n</html>" as one line to page text held in memory.
void appendSubPageFoot(std::string& page);
// Recodes page text held in memory as openPage recodes what it writes.
void recodePageText(std::string& text);
// The same head written into a page that is already open.
void writeSubPageHead(platform::OutputFile& page, std::string_view title);
void writeSubPageFoot(platform::OutputFile& page);

}  // namespace obleg::analyzer
