#include "analyzer/base/encoding.h"

#include "platform/file_system.h"

#include <array>
#include <cstring>
#include <fstream>
#include <vector>

namespace obleg::analyzer {

namespace {

using PairTable = std::vector<uint16_t>;  // 256 x 256 entries

PairTable buildPairTable() {
  PairTable table(256 * 256, packPairEntry(0, 0));
  struct Letter {
    uint8_t first, second, iso;
  };
  static constexpr std::array<Letter, 18> kLetters = {{
      {0xC4, 0x84, 0xA1}, {0xC4, 0x85, 0xB1}, {0xC4, 0x86, 0xC6}, {0xC4, 0x87, 0xE6},
      {0xC4, 0x98, 0xCA}, {0xC4, 0x99, 0xEA}, {0xC5, 0x81, 0xA3}, {0xC5, 0x82, 0xB3},
      {0xC5, 0x83, 0xD1}, {0xC5, 0x84, 0xF1}, {0xC3, 0x93, 0xD3}, {0xC3, 0xB3, 0xF3},
      {0xC5, 0x9A, 0xA6}, {0xC5, 0x9B, 0xB6}, {0xC5, 0xB9, 0xAC}, {0xC5, 0xBA, 0xBC},
      {0xC5, 0xBB, 0xAF}, {0xC5, 0xBC, 0xBF},
  }};
  for (const Letter& l : kLetters) table[l.first * 256u + l.second] = packPairEntry(1, l.iso);
  return table;
}

}  // namespace

uint16_t packPairEntry(uint8_t flag, uint8_t value) {
  return static_cast<uint16_t>((flag << 8) | value);
}

void utf8PolishToIsoInPlace(std::string& text) {
  static const PairTable table = buildPairTable();
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  char* data = text.data();
  const size_t size = text.size();
  size_t w = 0;
  for (size_t r = 0; r < size; ++r) {
    // Words of eight ASCII bytes hold no letter: they move as they are (or stay
    // where they are as long as no letter has shortened the text).
    uint64_t word;
    while (r + 8 <= size && (std::memcpy(&word, data + r, sizeof word), (word & kHighBits) == 0)) {
      if (w != r) std::memcpy(data + w, &word, sizeof word);
      r += 8;
      w += 8;
    }
    if (r >= size) break;
    auto b = static_cast<uint8_t>(data[r]);
    if (b > 0xA4) {
      // A missing second byte reads as 0, which no entry uses.
      const uint8_t c = r + 1 < size ? static_cast<uint8_t>(data[r + 1]) : 0;
      const uint16_t entry = table[b * 256u + c];
      if ((entry >> 8) == 1) {
        b = static_cast<uint8_t>(entry & 0xFF);
        ++r;
      }
    }
    data[w++] = static_cast<char>(b);
  }
  text.resize(w);
}

std::string utf8PolishToIso(std::string_view source) {
  std::string text(source);
  utf8PolishToIsoInPlace(text);
  return text;
}

bool copyUtf8AsIso(platform::OutputFiles& files, const std::filesystem::path& source,
                   const std::filesystem::path& target) {
  return files.writeFile(
      target, utf8PolishToIso(platform::readWholeFile(source).value_or(std::string())));
}

const platform::ByteMap& cp1250ToIsoMap() {
  static const platform::ByteMap kMap = [] {
    platform::ByteMap map{};
    for (int i = 0; i < 256; ++i) map[i] = static_cast<unsigned char>(i);
    map[0x8C] = 0xA6;
    map[0x8F] = 0xAC;
    map[0x9C] = 0xB6;
    map[0x9F] = 0xBC;
    map[0xA5] = 0xA1;
    map[0xB9] = 0xB1;
    return map;
  }();
  return kMap;
}

void recodeCp1250InPlace(const std::filesystem::path& path) {
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!file) return;
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const platform::ByteMap& map = cp1250ToIsoMap();
  bool changed = false;
  for (char& c : bytes) {
    const auto mapped = static_cast<char>(map[static_cast<unsigned char>(c)]);
    if (mapped != c) c = mapped, changed = true;
  }
  if (!changed) return;
  file.clear();
  file.seekp(0);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace obleg::analyzer
