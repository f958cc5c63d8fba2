/*
 * Fills, flips, reads and writes RGBA pictures, with stb doing the decoding and encoding.
 * LoadPixmapFile reads the whole file into memory and passes it to DecodePixmap; WritePng encodes
 * into memory and then writes the file. Whatever can fail returns false and puts the reason in
 * `error`.
 */
#include "engine/render/Pixmap.h"

// stb is header-only: its image reader and writer are compiled here, their one user. Its SIMD
// paths serve JPEG alone and do not compile unoptimised (the sanitizer builds).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_SIMD
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

Pixmap::Pixmap(int w, int h, Rgba8 fill) : width(w), height(h) {
  // A negative side counts as 0 here, or its conversion to size_t would ask for an enormous
  // buffer; width and height keep the values given.
  pixels.resize(static_cast<size_t>(std::max(0, w)) * std::max(0, h) * 4);
  if (fill.r == 0 && fill.g == 0 && fill.b == 0 && fill.a == 0) return;  // already clear
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = fill.r;
    pixels[i + 1] = fill.g;
    pixels[i + 2] = fill.b;
    pixels[i + 3] = fill.a;
  }
}

Rgba8 Pixmap::At(int x, int y) const {
  // Widened before multiplying, so a large picture does not overflow int. In a picture 10 wide,
  // (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Pixmap::Set(int x, int y, Rgba8 c) {
  uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Pixmap::FlipRows() {
  const size_t row = static_cast<size_t>(width) * 4;
  // Swaps each row of the top half with its mirror; with 5 rows, 0 with 4 and 1 with 3, and the
  // middle one stays.
  for (int y = 0; y < height / 2; ++y) {
    std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                     pixels.begin() + (height - 1 - y) * row);
  }
}

bool DecodePixmap(std::span<const uint8_t> bytes, Pixmap& out, std::string& error) {
  if (bytes.empty()) {
    error = "no image data";
    return false;
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb deliver RGBA whatever channels the source has, which the copy below
  // relies on. `out` is not touched until decoding has succeeded.
  stbi_uc* data =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode the image";
    return false;
  }
  out.width = w;
  out.height = h;
  out.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

bool LoadPixmapFile(const std::string& path, Pixmap& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open \"" + path + "\": " + std::strerror(errno);
    return false;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  std::string why;
  if (!DecodePixmap(bytes, out, why)) {
    error = "cannot read the image \"" + path + "\": " + why;
    return false;
  }
  return true;
}

bool WritePng(const Pixmap& image, const std::string& path, std::string& error) {
  if (image.empty()) {
    error = "cannot write \"" + path + "\": the image is empty";
    return false;
  }
  // Encode to memory first, so that a failed write is reported with the system's reason.
  std::vector<uint8_t> encoded;
  // Captures nothing, so that it converts to the plain function pointer stb takes; the vector
  // comes in as `context`. It appends, since the data may arrive in several pieces.
  auto sink = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    auto* p = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), p, p + size);
  };
  if (!stbi_write_png_to_func(sink, &encoded, image.width, image.height, 4, image.pixels.data(),
                              image.width * 4)) {
    error = "cannot encode \"" + path + "\" as PNG";
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write \"" + path + "\": " + std::strerror(errno);
    return false;
  }
  out.write(reinterpret_cast<const char*>(encoded.data()),
            static_cast<std::streamsize>(encoded.size()));
  // Closing flushes what is still buffered, so the check after it also catches a write that fails
  // only then, as on a full disk.
  out.close();
  if (!out) {
    error = "cannot write \"" + path + "\": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace engine
