#pragma once
// libjpeg-turbo's decode of a whole file held in memory, as the floor
// benchmarks time it.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include <jpeglib.h>

namespace lumivo::bench {

using FileBytes = std::vector<unsigned char>;

inline FileBytes ReadFileBytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return FileBytes(std::istreambuf_iterator<char>(in), {});
}

// Rows of `space` (3 bytes a pixel) at `eighths` / 8 of the full size.
inline void DecodeJpeg(const FileBytes& file, FileBytes& pixels, int& width, int& height, J_COLOR_SPACE space,
                       int eighths = 8) {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file.data(), file.size());
  jpeg_read_header(&info, TRUE);
  info.out_color_space = space;
  info.scale_num = static_cast<unsigned>(eighths);
  info.scale_denom = 8;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  pixels.resize(static_cast<std::size_t>(width) * height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.data() + static_cast<std::size_t>(info.output_scanline) * width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}

}  // namespace lumivo::bench
