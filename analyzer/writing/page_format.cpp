/*
 * Each Row method calls next, which puts the cell separator before every cell but the first, then
 * appends its cell, recoding text cells into the output encoding.
 */
#include "analyzer/writing/page_format.h"

#include "analyzer/base/report_text.h"
#include "analyzer/writing/page_frame.h"

namespace obleg::analyzer {

void Row::next() {
  if (!first_) out_ += "</td><td>";
  first_ = false;
}

Row& Row::cell(std::string_view text) {
  next();
  appendRecodedPageText(out_, text);
  return *this;
}

Row& Row::text(std::string_view held) {
  next();
  const size_t start = out_.size();
  appendHtmlText(out_, held);
  // Escapes first, then recodes only the bytes just appended.
  recodePageTextFrom(out_, start);
  return *this;
}

Row& Row::cell(int64_t value) {
  next();
  appendIntText(out_, value);
  return *this;
}

Row& Row::percent(int64_t value) {
  cell(value);
  out_ += '%';
  return *this;
}

}  // namespace obleg::analyzer
