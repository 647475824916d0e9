#include "analyzer/writing/page_frame.h"

#include <cstdint>
#include <cstring>

#include "analyzer/reading/encoding.h"

namespace obleg {

std::string_view documentTypeAndCharset() {
  return "<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01 Transitional//EN' "
         "'http://www.w3.org/TR/html4/loose.dtd'>"
         "<html>\r\n<head>\r\n  <meta http-equiv='Content-type' "
         "content='text/html; charset=iso-8859-2'>";
}

std::string_view metaBlock() {
  return "  <meta name='Description' content=' [wstaw tu opis strony] '>\r\n"
         "  <meta name='Keywords' content=' [wstaw tu slowa kluczowe] '>\r\n"
         "  <meta name='Author' content=' [dane autora] '>\r\n"
         "  <meta name='Generator' content='Vorn2'>";
}

bool openPage(OutputFile& page, const std::filesystem::path& path, OutputFile::Mode mode) {
  return page.open(path, mode, &cp1250ToIsoMap());
}

std::string subPageHeadText(std::string_view title) {
  std::string head;
  for (std::string_view piece :
       {documentTypeAndCharset(), std::string_view("\r\n"), metaBlock(),
        std::string_view("\r\n\r\n <title>"), title, std::string_view(".</title>\r\n"),
        std::string_view("\r\n  <link rel='stylesheet' href='../styl1.css' type='text/css'>"
                         "\r\n</head>\r\n<body>\r\n")}) {
    head += piece;
  }
  return head;
}

void appendSubPageFoot(std::string& page) { page += "</body>\r\n</html>\r\n"; }

void recodePageText(std::string& text) {
  const ByteMap& map = cp1250ToIsoMap();
  // Most page text is ASCII, which every code page keeps: words of eight
  // ASCII bytes are passed over whole.
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  char* data = text.data();
  const size_t size = text.size();
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, data + i, sizeof word);
    if ((word & kHighBits) == 0) continue;
    for (size_t k = i; k < i + 8; ++k) {
      data[k] = static_cast<char>(map[static_cast<unsigned char>(data[k])]);
    }
  }
  for (; i < size; ++i) data[i] = static_cast<char>(map[static_cast<unsigned char>(data[i])]);
}

void writeSubPageHead(OutputFile& page, std::string_view title) {
  page.write(subPageHeadText(title));
}

void writeSubPageFoot(OutputFile& page) { page.writeLine("</body>\r\n</html>"); }

void writeSubPageHead(const std::filesystem::path& path, std::string_view title) {
  OutputFile page;
  if (openPage(page, path, OutputFile::Mode::kCreate)) writeSubPageHead(page, title);
}

void writeSubPageFoot(const std::filesystem::path& path) {
  OutputFile page;
  if (openPage(page, path, OutputFile::Mode::kAppend)) writeSubPageFoot(page);
}

}  // namespace obleg
