// The frame every page shares: the document type and charset literal, the
// meta block, the sub-page head and the foot. Pages are opened through
// openPage, which writes the analyzer's Windows-1250 letters as ISO-8859-2 on
// the way out, so every page is written once with the bytes the export
// would otherwise produce by rewriting it. Pages written a line at a time go
// through the run's OutputFiles like every other file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/output_file.h"
#include "platform/output_files.h"
#include "platform/output_stream.h"

namespace obleg::analyzer {

// Document type declaration with the page's language, the charset line and the
// viewport line that lets a phone lay the page out at its own width.
std::string_view documentTypeAndCharset();
// The four editor meta tags, one literal with CR LF between them.
std::string_view metaBlock();

// A page file (created or appended to) written through `files` with the
// page byte recoding.
platform::OutputStream openPage(platform::OutputFiles& files, const std::filesystem::path& path,
                                platform::OutputFile::Mode mode);

// The sub-page head as text (Windows-1250 letters, CR LF line ends).
std::string subPageHeadText(std::string_view title);
// Appends "</body>\r\n</html>" as one line to page text held in memory.
void appendSubPageFoot(std::string& page);
// Recodes page text held in memory as openPage recodes what it writes.
void recodePageText(std::string& text);
// The same for the bytes from `start` on: text appended to a page held in
// the output encoding already.
void recodePageTextFrom(std::string& text, size_t start);
// Appends `text` (page text: Windows-1250 letters) in the output encoding.
void appendRecodedPageText(std::string& out, std::string_view text);
// The sub-page head (`title` gets its final "." here) and the foot
// ("</body>\r\n</html>" as one line) written into an open page.
void writeSubPageHead(platform::OutputStream& page, std::string_view title);
void writeSubPageFoot(platform::OutputStream& page);

}  // namespace obleg::analyzer
