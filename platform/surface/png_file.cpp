#include "platform/surface/png_file.h"

#include <png.h>

#include <cstdio>
#include <cstring>

#include "platform/file_system.h"

namespace obleg::platform {

bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb,
              std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // Quicker to write, a little larger: frames come by the hundred.
  image.flags = PNG_IMAGE_FLAG_FAST;
  // Opened here rather than by libpng, which takes a path in the ANSI code
  // page on Windows: `path` is UTF-8.
  std::FILE* file = openFile(pathFromUtf8(path), "wb");
  if (!file) {
    error = "cannot open the file";
    return false;
  }
  int ok = png_image_write_to_stdio(&image, file, 0, rgb.data(), width * 3, nullptr);
  if (ok == 0) error = image.message;
  png_image_free(&image);
  if (std::fclose(file) != 0 && ok != 0) {
    ok = 0;
    error = "cannot write the file";
  }
  return ok != 0;
}

}  // namespace obleg::platform
