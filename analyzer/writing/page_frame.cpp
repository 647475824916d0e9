/*
 * Supplies the fixed HTML head and foot text shared by sub-pages, and the byte recoding every page
 * passes through. openPage hands cp1250ToIsoMap to the output stream. The in-memory recoders apply
 * the same map through platform::mapBytes, so text built in a string ends up with the bytes a
 * streamed page would get.
 */
#include "analyzer/writing/page_frame.h"

#include "analyzer/base/encoding.h"
#include "platform/output_file.h"

namespace obleg::analyzer {

std::string_view documentTypeAndCharset() {
  return "<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01 Transitional//EN' "
         "'http://www.w3.org/TR/html4/loose.dtd'>"
         "<html lang='pl'>\r\n<head>\r\n  <meta http-equiv='Content-type' "
         "content='text/html; charset=iso-8859-2'>\r\n"
         "  <meta name='viewport' content='width=device-width, initial-scale=1'>";
}

std::string_view metaBlock() {
  return "  <meta name='Description' content=' [wstaw tu opis strony] '>\r\n"
         "  <meta name='Keywords' content=' [wstaw tu slowa kluczowe] '>\r\n"
         "  <meta name='Author' content=' [dane autora] '>\r\n"
         "  <meta name='Generator' content='Vorn2'>";
}

platform::OutputStream openPage(platform::OutputFiles& files, const std::filesystem::path& path,
                                platform::OutputFile::Mode mode) {
  return platform::OutputStream(files, path, mode, &cp1250ToIsoMap());
}

std::string subPageHeadText(std::string_view title) {
  std::string head;
  // Pieces are concatenated in this order: doctype and charset, meta block, title with its closing
  // dot, stylesheet link from the parent folder, then the opening body tag.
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
  platform::mapBytes(text.data(), text.size(), cp1250ToIsoMap(), true);
}

void recodePageTextFrom(std::string& text, size_t start) {
  // A start at or past the end means nothing was appended, so nothing is mapped; this also keeps
  // data() + start from pointing past the string.
  if (start >= text.size()) return;
  platform::mapBytes(text.data() + start, text.size() - start, cp1250ToIsoMap(), true);
}

void appendRecodedPageText(std::string& out, std::string_view text) {
  const size_t start = out.size();
  out += text;
  recodePageTextFrom(out, start);
}

void writeSubPageHead(platform::OutputStream& page, std::string_view title) {
  page.write(subPageHeadText(title));
}

void writeSubPageFoot(platform::OutputStream& page) { page.writeLine("</body>\r\n</html>"); }

}  // namespace obleg::analyzer
