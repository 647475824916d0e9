/*
 * Builds the replay page as one string in three steps that must run in order. replayPageStart
 * writes the head, style, links, player controls and help, and stops just inside the opening quote
 * of the OBLEG_REPLAY literal. appendJavaScriptBytes then adds the replay text as escaped literal
 * bytes. appendReplayPageEnd closes the literal and adds the round array, the hex glyph table and
 * the player scripts. replayPage runs the three in sequence. A caller that writes the replay as it
 * is made calls them itself and must finish with the end, or the script element stays open.
 */
#include "analyzer/writing/replay_page.h"

#include "analyzer/base/report_text.h"
#include "analyzer/writing/script_text.h"
#include "analyzer/writing/site_scripts.h"
#include "platform/codepage.h"
#include "replay/glyphs_8x8.h"

namespace obleg::analyzer {

namespace {

// The scene's CSS size is set by the script to fit the screen; until then it shows at its
// natural size. The buttons are finger-sized; nothing on the page is wider than the screen.
constexpr std::string_view kStyle =
    "body { background: #00192d; color: #dddddd; font-family: sans-serif; margin: 16px; }\n"
    "h1 { font-size: 20px; margin: 0 0 8px; overflow-wrap: anywhere; }\n"
    "h2 { font-size: 16px; margin: 12px 0 4px; }\n"
    "nav { font-size: 14px; margin: 0 0 8px; }\n"
    "nav a { color: #99ccff; margin-right: 16px; }\n"
    "#player { --scene-width: 800px; }\n"
    "#player:fullscreen { display: flex; flex-direction: column; align-items: center;\n"
    "  justify-content: center; background: #00192d; }\n"
    "canvas { display: block; width: 800px; height: 600px; max-width: 100%;\n"
    "  image-rendering: pixelated; outline: 1px solid #335;\n"
    "  touch-action: pan-y pinch-zoom; }\n"
    "canvas:focus { outline: 1px solid #779; }\n"
    "#buttons { display: flex; flex-wrap: wrap; align-items: center; gap: 4px 6px;\n"
    "  margin: 6px 0; }\n"
    "#buttons button { min-width: 44px; min-height: 40px; font-size: 18px; padding: 2px 8px;\n"
    "  background: #113355; color: #eeeeee; border: 1px solid #557799; border-radius: 4px;\n"
    "  touch-action: manipulation; }\n"
    "#buttons button:disabled { opacity: 0.4; }\n"
    "#buttons .group { display: flex; align-items: center; gap: 4px; }\n"
    "#buttons .wide { font-size: 14px; }\n"
    "#speed { display: inline-block; min-width: 48px; text-align: center; font-size: 16px; }\n"
    "#chart { max-width: var(--scene-width); }\n"
    "#chart svg { display: block; width: 100%; height: auto; }\n"
    "canvas, #chart svg { -webkit-tap-highlight-color: transparent; }\n"
    "p { margin: 4px 0 8px; font-size: 13px; }\n"
    "select { max-width: 100%; font-size: 14px; }\n"
    "@media (max-width: 600px) { body { margin: 8px; } h1 { font-size: 16px; } }\n";

// Each button runs the command its key runs (the script binds them by data-command).
constexpr std::string_view kButtons =
    "<div id='buttons'>\n"
    "<span class='group'>"
    "<button type='button' data-command='first' aria-label='pierwsze zdarzenie (Home)' "
    "title='Home'>&#8676;</button>"
    "<button type='button' data-command='previousRound' aria-label='poprzednia runda (PgUp)' "
    "title='PgUp'>&laquo;</button>"
    "<button type='button' data-command='stepBack' "
    "aria-label='poprzednie zdarzenie (&larr;)' title='&larr;'>&lsaquo;</button>"
    "<button type='button' data-command='playPause' aria-label='start (Spacja)' "
    "title='Spacja'>&#9654;</button>"
    "<button type='button' data-command='stepForward' "
    "aria-label='nast\xC4\x99pne zdarzenie (&rarr;)' title='&rarr;'>&rsaquo;</button>"
    "<button type='button' data-command='nextRound' "
    "aria-label='nast\xC4\x99pna runda (PgDn)' title='PgDn'>&raquo;</button>"
    "<button type='button' data-command='last' aria-label='ostatnie zdarzenie (End)' "
    "title='End'>&#8677;</button></span>\n"
    "<span class='group'>"
    "<button type='button' data-command='slower' aria-label='wolniej' title='1&ndash;7'>"
    "&minus;</button><span id='speed' aria-live='polite'>&times;1</span>"
    "<button type='button' data-command='faster' aria-label='szybciej' title='1&ndash;7'>"
    "+</button></span>\n"
    "<button type='button' class='wide' data-command='fullScreen' aria-pressed='false'>"
    "pe\xC5\x82ny ekran</button>\n"
    "</div>\n";

// Presentation style chooser with the values 2 and 3, with 2 selected by default. Its Polish
// labels are written as UTF-8 bytes, matching the page's charset.
constexpr std::string_view kControls =
    "<p><label for='style'>Styl prezentacji:</label>\n"
    "<select id='style'>\n"
    "<option value='2' selected>2 (atakuj\xC4\x85"
    "cy podchodzi do celu)</option>\n"
    "<option value='3'>3 (obaj spotykaj\xC4\x85"
    " si\xC4\x99 w \xC5\x9Brodku)</option>\n"
    "</select></p>\n";

// The keys, as the desktop player lists them under H; Escape only pauses here.
constexpr std::string_view kHelp =
    "<p>Spacja: start / pauza &middot; Esc: pauza &middot; 1&ndash;7: tempo 0,5&times;"
    "&ndash;32&times; &middot; &larr; &rarr;: poprzednie / nast\xC4\x99pne zdarzenie (z pauz\xC4\x85) "
    "&middot; PgUp PgDn: runda &middot; Home End: pierwsze / ostatnie zdarzenie &middot; "
    "H: lista klawiszy &middot; klikni\xC4\x99"
    "cie paska post\xC4\x99pu przewija obl\xC4\x99\xC5\xBC"
    "enie</p>\n"
    "<p>Dotkni\xC4\x99"
    "cie pola: start / pauza &middot; przesuni\xC4\x99"
    "cie palcem po pasku post\xC4\x99pu przewija &middot; klikni\xC4\x99"
    "cie rundy na wykresie przewija do jej pocz\xC4\x85tku</p>\n";

// Held report text (clan names) as HTML text of the UTF-8 page.
std::string utf8HtmlText(std::string_view held) {
  // Converts to UTF-8 first and escapes afterwards. This works because the five escaped characters
  // are ASCII, and in UTF-8 ASCII bytes never occur inside a multibyte letter. Escaping both quote
  // kinds lets the text also sit inside a quoted attribute. Example: "<b>" becomes "&lt;b&gt;".
  std::string out;
  for (char c : heldTextToUtf8(held)) {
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

// The rounds as a JavaScript array of [round, damage 0, kills 0, damage 1, kills 1].
std::string roundsArray(const std::vector<ReplayRound>& rounds) {
  std::string out = "[";
  for (const ReplayRound& r : rounds) {
    // A size above 1 means an entry already follows the "[", so every entry but the first gets a
    // leading comma; no rounds give "[]".
    if (out.size() > 1) out += ',';
    // Damage and kills alternate per side. Rounds {1,{120,0},{0,2}} and {2,{5,300},{1,0}} give
    // [[1,120,0,0,2],[2,5,1,300,0]].
    out += '[' + std::to_string(r.round) + ',' + std::to_string(r.damage[0]) + ',' +
           std::to_string(r.kills[0]) + ',' + std::to_string(r.damage[1]) + ',' +
           std::to_string(r.kills[1]) + ']';
  }
  return out + "]";
}

// Each table byte becomes two lowercase hex digits, high nibble first (0x3C gives "3c"), so the
// text is exactly twice the table's length.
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

}  // namespace

std::filesystem::path replayPagePath(const std::filesystem::path& replayFile) {
  std::filesystem::path page = replayFile;
  // Only the last extension is replaced: "12.a.zrd" becomes "12.a.html", and a name without an
  // extension gets ".html" added.
  page.replace_extension(".html");
  return page;
}

namespace {

// The bytes a JavaScript string literal holds as they are: printable ASCII
// but the quote, the backslash and "<".
constexpr std::array<bool, 256> kPlainScriptByte = [] {
  std::array<bool, 256> plain{};
  for (int b = 0x20; b < 0x7F; ++b) plain[static_cast<size_t>(b)] = true;
  // Excluding "<" keeps "</script" out of the literal. A quote would end the literal, and a
  // backslash would start an escape.
  plain['"'] = plain['\\'] = plain['<'] = false;
  return plain;
}();

}  // namespace

void appendJavaScriptBytes(std::string& out, std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  // Reserves room for the bytes plus one eighth as headroom for escapes; more escapes just make
  // the string grow.
  out.reserve(out.size() + bytes.size() + bytes.size() / 8);
  size_t plain = 0;  // start of the run of bytes copied as they are
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (kPlainScriptByte[byte]) continue;
    // Copies the pending run of plain bytes before handling the byte that needs treatment.
    out.append(bytes.data() + plain, i - plain);
    plain = i + 1;
    // A CR followed directly by LF is dropped, and the LF then writes "\n", so the pair becomes
    // one "\n". A CR at the end of the input or before anything else becomes "\x0d": "\r\r\n"
    // gives "\x0d\n". This is why splitting a CR LF pair between calls changes the text.
    if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    if (byte == '\n') {
      out += "\\n";
    } else if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else {
      out += "\\x";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0x0F];
    }
  }
  // Copies the trailing plain run; for empty input this appends nothing.
  out.append(bytes.data() + plain, bytes.size() - plain);
}

void appendJavaScriptByteString(std::string& out, std::string_view bytes) {
  // Adds two bytes of reserve for the surrounding quotes.
  out.reserve(out.size() + bytes.size() + bytes.size() / 8 + 2);
  out += '"';
  appendJavaScriptBytes(out, bytes);
  out += '"';
}

std::string javaScriptByteString(std::string_view bytes) {
  std::string out;
  appendJavaScriptByteString(out, bytes);
  return out;
}

// Encoding works byte by byte, so each byte of a UTF-8 letter becomes its own escape: C5 81 gives
// "%C5%81". A "/" inside a segment is encoded as "%2F" and cannot add a path level. ".." passes
// through unchanged because dots are unreserved. "moje raporty" gives "moje%20raporty".
std::string hrefOfSegments(std::initializer_list<std::string_view> segments) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string href;
  bool first = true;
  for (std::string_view segment : segments) {
    if (!first) href += '/';
    first = false;
    for (char c : segment) {
      const auto byte = static_cast<unsigned char>(c);
      const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                              (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                              byte == '_' || byte == '~';
      if (unreserved) {
        href += c;
      } else {
        href += '%';
        href += kDigits[byte >> 4];
        href += kDigits[byte & 0x0F];
      }
    }
  }
  return href;
}

std::string replayPageStart(std::string_view side0, std::string_view side1,
                            const ReplayPageLinks& links, size_t replayBytes) {
  // Built once and used twice, in the title element and the h1.
  const std::string title =
      "Odtwarzanie obl\xC4\x99\xC5\xBC" "enia '" + utf8HtmlText(side0) + "' vs '" + utf8HtmlText(side1) +
      "'";
  // Every piece of text gets CR LF line ends as it is appended; the replay's
  // literal has no line break, so it goes in as it is, without another copy
  // of the whole page.
  std::string page;
  // Room for the replay literal with a quarter headroom for escapes, plus 64 KiB for the rest. A
  // 200000-byte replay reserves 250000 + 65536 = 315536 bytes.
  page.reserve(replayBytes * 5 / 4 + 64 * 1024);
  auto text = [&page](std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) appendWithCrLf(page, piece);
  };
  text({"<!DOCTYPE html>\n<html lang='pl'>\n<head>\n<meta charset='utf-8'>\n"});
  text({"<meta name='viewport' content='width=device-width, initial-scale=1'>\n"});
  text({"<title>", title, "</title>\n"});
  text({"<style>\n", kStyle, "</style>\n</head>\n<body>\n"});
  // The links go in as given, so they must already be href text such as hrefOfSegments produces.
  text({"<nav><a id='summaryLink' href='", links.summaryPage,
        "'>&larr; podsumowanie</a> <a id='siegeLink' href='", links.siegePage,
        "'>analiza obl\xC4\x99\xC5\xBC" "enia</a></nav>\n"});
  text({"<h1>", title, "</h1>\n"});
  text({"<div id='player'>\n"});
  text({"<canvas id='scene' width='800' height='600' tabindex='0'></canvas>\n"});
  text({kButtons, "</div>\n", kControls, kHelp});
  text({"<h2>Obra\xC5\xBC" "enia w rundach</h2>\n<div id='chart'></div>\n"});
  // The page ends inside the open string literal. The next bytes appended must be the literal's
  // escaped content, then appendReplayPageEnd.
  text({"<script>\nvar OBLEG_REPLAY = \""});
  return page;
}

void appendReplayPageEnd(std::string& page, const std::vector<ReplayRound>& rounds) {
  auto text = [&page](std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) appendWithCrLf(page, piece);
  };
  // The first piece closes the literal left open by replayPageStart.
  text({"\";\n", "var OBLEG_ROUNDS = ", roundsArray(rounds), ";\n"});
  text({"var OBLEG_GLYPHS = \"", glyphTableHex(), "\";\n</script>\n"});
  // Each script gets its own element. Browsers run them in document order, after the data
  // variables above have been set.
  for (std::string_view script : {replayContractScript(), replayRasterScript(),
                                  replayModelScript(), replayFrameScript(),
                                  replayChartScript(), replayPageScript()}) {
    text({"<script>\n", script, "</script>\n"});
  }
  text({"</body>\n</html>\n"});
}

std::string replayPage(std::string_view side0, std::string_view side1,
                       std::string_view replayText, const ReplayPageLinks& links,
                       const std::vector<ReplayRound>& rounds) {
  // Passing the replay's size lets the reserve cover the escaped literal, usually in one
  // allocation.
  std::string page = replayPageStart(side0, side1, links, replayText.size());
  appendJavaScriptBytes(page, replayText);
  appendReplayPageEnd(page, rounds);
  return page;
}

}  // namespace obleg::analyzer
