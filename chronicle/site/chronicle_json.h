// kronika.json: the chronicle for bots, from the same view as the pages.
#pragma once

#include <string>

#include "chronicle/site/chronicle_view.h"

namespace obleg::chronicle {

// The JSON's own version; raised when a field changes meaning or goes away.
inline constexpr int kChronicleJsonVersion = 1;

// UTF-8 JSON text; a byte that is not UTF-8 in a recorded name becomes U+FFFD.
std::string chronicleJson(const ChronicleView& view);

}  // namespace obleg::chronicle
