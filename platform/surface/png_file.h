// Writing a picture as a PNG file.
#pragma once

#include <string>
#include <vector>

namespace obleg::platform {

// `path` is UTF-8. `rgb`: rows of R, G, B bytes from the top. False when the file could not
// be written; `error` then says why.
bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb,
              std::string& error);

}  // namespace obleg::platform
