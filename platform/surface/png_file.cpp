#include "platform/surface/png_file.h"

#include <png.h>

#include <cstring>

namespace obleg {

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
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr);
  if (ok == 0) error = image.message;
  png_image_free(&image);
  return ok != 0;
}

}  // namespace obleg
