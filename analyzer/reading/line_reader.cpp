/*
 * Splits an in-memory text into lines or comma-separated fields, both moving one shared position
 * (pos_), so line and field reads can be mixed on the same reader. readLine returns a view into
 * the text, while readField returns a copy that quote handling and the byte cap can shorten. Once
 * pos_ reaches the text's size, both return empty results and leave pos_ where it is.
 */
#include "analyzer/reading/line_reader.h"

#include <algorithm>

namespace obleg::analyzer {

namespace {
// Bytes of one field kept; the rest of an over-long field is still consumed up to its delimiter.
constexpr size_t kMaxField = 4096;
}

std::string_view LineReader::readLine() {
  if (atEnd()) return {};
  const size_t lf = text_.find('\n', pos_);
  const size_t end = lf == std::string_view::npos ? text_.size() : lf;
  std::string_view line = text_.substr(pos_, end - pos_);
  // Without an LF the position jumps to the text end, so atEnd() turns true after the last line
  // and a trailing LF yields no extra empty line.
  pos_ = lf == std::string_view::npos ? text_.size() : lf + 1;
  // The line was cut at an LF or at the text end, so only a CR before LF or a final CR is removed;
  // "b\rc" keeps its CR.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::string LineReader::readField() {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  std::string field;
  // A line end is an LF, the CR of a CR LF pair, or a CR that is the text's last byte; any other
  // CR counts as field text.
  auto isEnd = [this](size_t i) {
    return text_[i] == '\n' || (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ||
           (text_[i] == '\r' && i + 1 == text_.size());
  };
  // Appends only what still fits under kMaxField, so after 4096 bytes further parts are dropped
  // but still skipped by the scan.
  auto take = [&field](std::string_view part) {
    if (field.size() < kMaxField) field.append(part.substr(0, kMaxField - field.size()));
  };
  size_t i = pos_;
  if (i < text_.size() && text_[i] == '"') {
    const size_t close = text_.find('"', i + 1);
    size_t stop = close == std::string_view::npos ? text_.size() : close;
    // A quoted field also ends at the line end when its closing quote is missing.
    size_t lineEnd = i + 1;
    while (lineEnd < stop && !isEnd(lineEnd)) ++lineEnd;
    if (lineEnd < stop) stop = lineEnd;
    take(text_.substr(i + 1, stop - i - 1));
    // Steps past the closing quote only when there is one; otherwise i already sits on the line
    // end.
    i = stop < text_.size() && text_[stop] == '"' ? stop + 1 : stop;
    while (i < text_.size() && text_[i] != ',' && !isEnd(i)) ++i;  // dropped
  } else {
    const size_t start = i;
    while (i < text_.size() && text_[i] != ',' && !isEnd(i)) ++i;
    take(text_.substr(start, i - start));
  }
  // Consume the delimiter: a comma, LF, or CR LF.
  if (i < text_.size()) {
    if (text_[i] == ',' || text_[i] == '\n') {
      ++i;
    } else if (text_[i] == '\r') {
      // A CR LF is consumed as two bytes and a final lone CR as one, so the next read starts on
      // the following line.
      i += (i + 1 < text_.size() && text_[i + 1] == '\n') ? 2 : 1;
    }
  }
  pos_ = i;
  return field;
}

}  // namespace obleg::analyzer
