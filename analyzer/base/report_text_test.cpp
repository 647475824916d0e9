/*
 * Pins the report-text functions with table-driven cases: decoding into held text, each output
 * encoding, first characters, link paths and combat-log entries. Every row pairs an input with the
 * exact bytes expected.
 */
#include "analyzer/base/report_text.h"

#include <gtest/gtest.h>

namespace obleg::analyzer {
namespace {

// One row: the input bytes and the exact bytes the function must return.
struct Case {
  std::string_view input;
  std::string_view expected;
};

TEST(ReportText, DecodesReferencesOnceIntoHeldText) {
  const Case cases[] = {
      {"Wilki", "Wilki"},
      {"\xA3odzianin \xB1\xB6", "\xA3odzianin \xB1\xB6"},  // ISO-8859-2 letters stay
      {"Tom&amp;Jerry", "Tom&#38;Jerry"},                   // "&" is always held as a reference
      {"O&#39;Neil", "O'Neil"},
      {"O&apos;Neil", "O'Neil"},
      {"&lt;svg onload=write`PWN`&gt;", "<svg onload=write`PWN`>"},
      {"J&#252;rgen", "J\xFCrgen"},     // ü is FC in ISO-8859-2
      {"J&#xFC;rgen", "J\xFCrgen"},
      {"&#937;mega", "&#937;mega"},     // Ω is not: held as its reference
      {"a&ndash;b", "a&#8211;b"},
      {"&nbsp;", "\xA0"},
      {"A & B", "A &#38; B"},           // a bare "&" is the character
      {"&#38;#937;", "&#38;#937;"},     // a nick that spells a reference stays text
      {"&unknown;", "&#38;unknown;"},
      {"&#0;&#xD800;&#99999999;", "&#65533;&#65533;&#65533;"},
      {"&#65", "&#38;#65"},             // no ";": not a reference
      {"\x96 \x9C\x8C \x9A", "&#8211; \xB6\xA6 &#353;"},  // Windows-1250 bytes 80-9F
      {"\x81", "&#65533;"},
      {"&#150;", "&#8211;"},            // references 128-159 read as Windows-1250 too
  };
  // Decoding the expected held text again must reproduce it. This holds because held "&" only
  // begins decimal references, which decode to characters that appendHeld writes back the same
  // way, for example "&#38;".
  for (const Case& c : cases) {
    EXPECT_EQ(decodeReportText(c.input), c.expected) << c.input;
    // Decoding held text again changes nothing.
    EXPECT_EQ(decodeReportText(c.expected), c.expected) << c.input;
  }
}

// Each row runs one held string through all four outputs. The rows cover page letters, quotes, the
// held "&", markup, characters the page lacks, and one code point that takes four UTF-8 bytes but
// only a single "?".
TEST(ReportText, EncodesHeldTextForEachOutput) {
  struct Outputs {
    std::string_view held;
    std::string_view html;
    std::string_view attribute;
    std::string_view utf8;
    std::string_view iso;
  };
  const Outputs cases[] = {
      {"Bia\xB3y Smok", "Bia\xB3y Smok", "Bia\xB3y Smok", "Bia\xC5\x82y Smok", "Bia\xB3y Smok"},
      {"Lisy \"Rude\"", "Lisy \"Rude\"", "Lisy &quot;Rude&quot;", "Lisy \"Rude\"", "Lisy \"Rude\""},
      {"O'Neil", "O'Neil", "O&#39;Neil", "O'Neil", "O'Neil"},
      {"Tom&#38;Jerry", "Tom&amp;Jerry", "Tom&amp;Jerry", "Tom&Jerry", "Tom&Jerry"},
      {"<svg onload=document.write('PWNED')>", "&lt;svg onload=document.write('PWNED')&gt;",
       "&lt;svg onload=document.write(&#39;PWNED&#39;)&gt;",
       "<svg onload=document.write('PWNED')>", "<svg onload=document.write('PWNED')>"},
      {"&#937;mega", "&#937;mega", "&#937;mega", "\xCE\xA9mega", "?mega"},
      {"a&#8211;b", "a&#8211;b", "a&#8211;b", "a\xE2\x80\x93" "b", "a?b"},
      {"J\xFCrgen", "J\xFCrgen", "J\xFCrgen", "J\xC3\xBCrgen", "J\xFCrgen"},
      {"&#128512;", "&#128512;", "&#128512;", "\xF0\x9F\x98\x80", "?"},
  };
  for (const Outputs& c : cases) {
    EXPECT_EQ(htmlText(c.held), c.html) << c.held;
    EXPECT_EQ(htmlAttribute(c.held), c.attribute) << c.held;
    EXPECT_EQ(heldTextToUtf8(c.held), c.utf8) << c.held;
    EXPECT_EQ(heldTextToIso(c.held), c.iso) << c.held;
  }
}

// The empty case checks that an empty view comes back, with nothing read past the end.
TEST(ReportText, FirstCharacterKeepsAWholeReference) {
  EXPECT_EQ(firstHeldCharacter("SSAK"), "S");
  EXPECT_EQ(firstHeldCharacter("&#937;mega"), "&#937;");
  EXPECT_EQ(firstHeldCharacter("&#38;x"), "&#38;");
  EXPECT_EQ(firstHeldCharacter(""), "");
}

// The rows cover ASCII escapes ("%" itself becomes "%25"), a page letter kept as its ISO-8859-2
// byte, and characters the page lacks or recodes, which are encoded as their UTF-8 bytes. They
// also cover an invalid byte, which is encoded alone.
TEST(ReportText, HrefsOpenTheFileThatExists) {
  const Case cases[] = {
      {"Bia\xC5\x82y Smok", "Bia\xB3y Smok"},  // letters ISO-8859-2 has keep their byte
      {"12", "12"},
      {"Kot;Bury", "Kot;Bury"},
      {"O'Neil", "O%27Neil"},
      {"Tom&Jerry", "Tom%26Jerry"},
      {"3'><img src=x onerror=write`PWNF`>", "3%27%3E%3Cimg src=x onerror=write%60PWNF%60%3E"},
      {"a%20b#c?d\"e\\f", "a%2520b%23c%3Fd%22e%5Cf"},
      {"\xCE\xA9mega", "%CE%A9mega"},  // characters the page's code page lacks
      {"\xC4\xBD\xC5\xA1", "%C4%BD%C5%A1"},  // Ľ and š: their bytes are recoded on pages
      {"tab\there", "tab%09here"},
      {"bad\xFFutf", "bad%FFutf"},
  };
  for (const Case& c : cases) EXPECT_EQ(hrefOfFileName(c.input), c.expected) << c.input;
}

// Each row goes through both entry points. The appended form must follow the existing "head "
// prefix exactly, so appendLogEntryHtml must neither clear out nor rewrite it.
TEST(ReportText, LogEntriesKeepOnlyTheirBoldTags) {
  std::string storage;
  // Bytes 7F, A0 and FF lie just outside 80-9F and are copied unchanged. Bytes 80 and 9F sit at
  // the edges of that range and are mapped.
  const Case cases[] = {
      {"<b>Ala</b> atakuje <b>Miecz</b>, <b>Ola</b> zostaje trafiona za <b>12</b> obra\xBF" "e\xF1",
       "<b>Ala</b> atakuje <b>Miecz</b>, <b>Ola</b> zostaje trafiona za <b>12</b> obra\xBF" "e\xF1"},
      {"<b><svg onload=write`PWN`></b> kona", "<b>&lt;svg onload=write`PWN`&gt;</b> kona"},
      {"<b>&lt;i&gt;</b> kona", "<b>&lt;i&gt;</b> kona"},
      {"<b>Tom&amp;Jerry</b> kona", "<b>Tom&amp;Jerry</b> kona"},
      {"<b>&#937;mega</b> <i onmouseover=x>kona</i>",
       "<b>&#937;mega</b> &lt;i onmouseover=x&gt;kona&lt;/i&gt;"},
      {"<b>x</b> \x96 y", "<b>x</b> &#8211; y"},
      // Cut tags, a lone ">", the edges of the 80-9F range and nothing at all.
      {"<b", "&lt;b"},
      {"x</b", "x&lt;/b"},
      {"<b>1</b> > 2", "<b>1</b> &gt; 2"},
      {"\x7F\xA0\xFF<b></b>", "\x7F\xA0\xFF<b></b>"},
      {"\x80", "&#8364;"},
      {"\x9F", "\xBC"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(logEntryHtml(c.input, storage), c.expected) << c.input;
    std::string appended = "head ";
    appendLogEntryHtml(appended, c.input);
    EXPECT_EQ(appended, "head " + std::string(c.expected)) << c.input;
  }
}

}  // namespace
}  // namespace obleg::analyzer
