#pragma once
// A picture in memory: RGBA, 8 bits a channel, rows from the top. Reading and writing PNG
// files goes through stb_image and stb_image_write.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/PixelBytes.h"

namespace engine {

struct Pixmap {
  int width = 0;
  int height = 0;
  PixelBytes pixels;  // width * height * 4 bytes; a new picture's come zeroed

  Pixmap() = default;
  Pixmap(int w, int h, Rgba8 fill = {0, 0, 0, 0});

  bool empty() const { return width <= 0 || height <= 0; }
  // (x, y) from the top left; the caller keeps them in range.
  Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 c);
  void FlipRows();
};

// Decodes a PNG (or another format stb_image reads). On failure returns false and says why.
bool DecodePixmap(std::span<const uint8_t> bytes, Pixmap& out, std::string& error);
// Reads a picture file; the error names the file.
bool LoadPixmapFile(const std::string& path, Pixmap& out, std::string& error);
// Writes a PNG; the error names the file and the reason.
bool WritePng(const Pixmap& image, const std::string& path, std::string& error);

}  // namespace engine
