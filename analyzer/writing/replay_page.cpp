#include "analyzer/writing/replay_page.h"

#include "analyzer/writing/script_text.h"
#include "analyzer/writing/site_scripts.h"
#include "platform/codepage.h"
#include "platform/output_file.h"
#include "replay/glyphs_8x8.h"

namespace obleg {

namespace {

constexpr std::string_view kStyle =
    "body { background: #00192d; color: #dddddd; font-family: sans-serif; margin: 16px; }\n"
    "h1 { font-size: 20px; margin: 0 0 8px; }\n"
    "h2 { font-size: 16px; margin: 12px 0 4px; }\n"
    "canvas { display: block; width: 800px; height: 600px; outline: 1px solid #335; }\n"
    "canvas:focus { outline: 1px solid #779; }\n"
    "p { margin: 4px 0 8px; font-size: 13px; }\n"
    "label { margin-right: 12px; }\n";

constexpr std::string_view kControls =
    "<p>Styl prezentacji:\n"
    "<label><input type='radio' name='style' value='2' checked> 2 (atakuj\xC4\x85"
    "cy podchodzi do celu)</label>\n"
    "<label><input type='radio' name='style' value='3'> 3 (obaj spotykaj\xC4\x85"
    " si\xC4\x99 w \xC5\x9Brodku)</label></p>\n";

// The keys, as the desktop player lists them under H; Escape only pauses here.
constexpr std::string_view kHelp =
    "<p>Spacja: start / pauza &middot; Esc: pauza &middot; 1&ndash;5: tempo 0,5&times;"
    "&ndash;8&times; &middot; &larr; &rarr;: poprzednie / nast\xC4\x99pne zdarzenie (w pauzie) "
    "&middot; PgUp PgDn: runda &middot; Home End: pierwsze / ostatnie zdarzenie &middot; "
    "H: lista klawiszy &middot; klikni\xC4\x99"
    "cie paska post\xC4\x99pu przewija obl\xC4\x99\xC5\xBC"
    "enie</p>\n";

// Text from the replay (ISO-8859-2) as HTML text of the UTF-8 page.
std::string htmlText(std::string_view iso) {
  std::string out;
  for (char c : isoToUtf8(iso)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string glyphTableHex() {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(replay::glyphs8x8().size() * 2);
  for (unsigned char byte : replay::glyphs8x8()) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

void appendScript(std::string& page, std::string_view script) {
  page += "<script>\n";
  page += script;
  page += "</script>\n";
}

}  // namespace

std::filesystem::path replayPagePath(const std::filesystem::path& replayFile) {
  std::filesystem::path page = replayFile;
  page.replace_extension(".html");
  return page;
}

std::string javaScriptByteString(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "\"";
  out.reserve(bytes.size() + bytes.size() / 8 + 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    if (byte == '\n') {
      out += "\\n";
    } else if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte < 0x20 || byte >= 0x7F || byte == '<') {
      out += "\\x";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0x0F];
    } else {
      out += static_cast<char>(byte);
    }
  }
  out += '"';
  return out;
}

std::string replayPage(std::string_view side0, std::string_view side1,
                       std::string_view replayText) {
  const std::string title =
      "Odtwarzanie obl\xC4\x99\xC5\xBC" "enia '" + htmlText(side0) + "' vs '" + htmlText(side1) +
      "'";
  std::string page;
  page.reserve(replayText.size() * 5 / 4 + 64 * 1024);
  page += "<!DOCTYPE html>\n<html lang='pl'>\n<head>\n<meta charset='utf-8'>\n";
  page += "<title>" + title + "</title>\n";
  page += "<style>\n";
  page += kStyle;
  page += "</style>\n</head>\n<body>\n";
  page += "<h1>" + title + "</h1>\n";
  page += kControls;
  page += "<canvas id='scene' width='800' height='600' tabindex='0'></canvas>\n";
  page += kHelp;
  page += "<h2>Obra\xC5\xBC" "enia w rundach</h2>\n<div id='chart'></div>\n";
  page += "<script>\nvar OBLEG_REPLAY = " + javaScriptByteString(replayText) + ";\n";
  page += "var OBLEG_GLYPHS = \"" + glyphTableHex() + "\";\n</script>\n";
  for (std::string_view script : {replayContractScript(), replayRasterScript(),
                                  replayModelScript(), replayFrameScript(),
                                  replayChartScript(), replayPageScript()}) {
    appendScript(page, script);
  }
  page += "</body>\n</html>\n";
  return withCrLf(page);
}

bool writeReplayPage(const std::filesystem::path& path, std::string_view side0,
                     std::string_view side1, std::string_view replayText) {
  OutputFile file;
  if (!file.open(path, OutputFile::Mode::kCreate)) return false;
  file.write(replayPage(side0, side1, replayText));
  return file.close();
}

}  // namespace obleg
