#include "engine/art/outside_readers.h"

// clang-format off
#include <cstdio>  // before the JPEG header, which needs FILE
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <vector>

namespace engine::art {
namespace {

// Both libraries leave a failure by longjmp, so the frames marked "longjmp" below hold nothing with a destructor: the
// pixels live in the caller's frame, which no jump leaves.

uint32_t Premultiplied(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  const auto times = [a](uint32_t c) { return (c * a + 127) / 255; };
  return a << 24 | times(r) << 16 | times(g) << 8 | times(b);
}

uint32_t BigEndian(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

constexpr size_t PngPiece = 64 << 10;

struct PngRead {
  png_uint_32 width = 0, height = 0;
  unsigned char* rgba = nullptr;  // width * 4 bytes a row
  int lastPass = 0;
  bool lastRow = false;  // rows come in order, so this is the whole picture
};

PngRead& ReadOf(png_structp png) { return *static_cast<PngRead*>(png_get_progressive_ptr(png)); }

// longjmp
void PngFailed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarned(png_structp, png_const_charp) {}

// longjmp
void PngHeader(png_structp png, png_infop info) {
  PngRead& read = ReadOf(png);
  if (png_get_image_width(png, info) != read.width || png_get_image_height(png, info) != read.height) {
    png_error(png, "a second header");
  }
  png_set_expand(png);  // palettes, grey of fewer bits and transparency become 8-bit channels
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  read.lastPass = png_set_interlace_handling(png) - 1;
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t(read.width) * 4) png_error(png, "not four channels");
}

// longjmp
void PngRow(png_structp png, png_bytep row, png_uint_32 number, int pass) {
  PngRead& read = ReadOf(png);
  if (number >= read.height) png_error(png, "a row too many");
  png_progressive_combine_row(png, read.rgba + size_t(number) * read.width * 4, row);
  read.lastRow = pass == read.lastPass && number + 1 == read.height;
}

// longjmp
bool RunPng(png_structp png, png_infop info, PngRead& read, std::string_view bytes, int longestSide) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, longestSide, longestSide);
  png_set_chunk_malloc_max(png, LongestPngChunk);
  // Every chunk but the header, the palette, the transparency, the rows and the end is skipped unread.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_set_progressive_read_fn(png, &read, PngHeader, PngRow, nullptr);
  // The bytes go in by pieces, and none after the piece that holds the last row: past it, the decoder inflates no
  // more of the rows' stream, and the chunks that follow are never looked at.
  auto* data = reinterpret_cast<png_bytep>(const_cast<char*>(bytes.data()));
  for (size_t at = 0; at < bytes.size() && !read.lastRow; at += PngPiece) {
    png_process_data(png, info, data + at, std::min(PngPiece, bytes.size() - at));
  }
  return read.lastRow;
}

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// longjmp
[[noreturn]] void JpegFailed(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void JpegWarned(j_common_ptr, int) {}

// longjmp. Called as the decoder goes, at each new scan among other times.
void CountScans(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MostJpegScans) JpegFailed(info);
}

struct JpegRead {
  jpeg_decompress_struct info;
  JpegError error;
  jpeg_progress_mgr progress;
};

// longjmp
bool ReadJpegHeader(JpegRead& read, std::string_view bytes) {
  if (setjmp(read.error.jump)) return false;
  jpeg_create_decompress(&read.info);
  read.info.progress = &read.progress;
  jpeg_mem_src(&read.info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  if (jpeg_read_header(&read.info, TRUE) != JPEG_HEADER_OK) return false;
  // Four channels are ink, stored inverted as the usual editors write them; the rest the decoder turns into colour.
  read.info.out_color_space = read.info.num_components == 4 ? JCS_CMYK : JCS_RGB;
  return true;
}

// longjmp
bool ReadJpegRows(JpegRead& read, unsigned char* rows, size_t rowBytes) {
  if (setjmp(read.error.jump)) return false;
  jpeg_start_decompress(&read.info);
  if (size_t(read.info.output_components) * read.info.output_width != rowBytes) return false;
  while (read.info.output_scanline < read.info.output_height) {
    JSAMPROW row = rows + size_t(read.info.output_scanline) * rowBytes;
    jpeg_read_scanlines(&read.info, &row, 1);
  }
  // What follows the last row is left unread.
  return true;
}

}  // namespace

std::optional<Image> ReadPng(std::string_view bytes, int longestSide) {
  // The header must be the first chunk, and its size is known before the decoder is given anything.
  if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  PngRead read{.width = BigEndian(bytes, 16), .height = BigEndian(bytes, 20)};
  const auto fits = [&](png_uint_32 side) { return side > 0 && side <= png_uint_32(longestSide); };
  if (!fits(read.width) || !fits(read.height)) return std::nullopt;
  std::vector<unsigned char> rgba(size_t(read.width) * read.height * 4);
  read.rgba = rgba.data();

  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, PngWarned);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool whole = info && RunPng(png, info, read, bytes, longestSide);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!whole) return std::nullopt;

  Image image(int(read.width), int(read.height));
  const unsigned char* p = rgba.data();
  for (uint32_t& pixel : image.pixels) pixel = Premultiplied(p[0], p[1], p[2], p[3]), p += 4;
  return image;
}

std::optional<Image> ReadJpeg(std::string_view bytes, int longestSide) {
  JpegRead read{};
  read.info.err = jpeg_std_error(&read.error.manager);
  read.error.manager.error_exit = JpegFailed;
  read.error.manager.emit_message = JpegWarned;
  read.progress.progress_monitor = CountScans;

  std::optional<Image> image;
  if (ReadJpegHeader(read, bytes)) {
    const auto fits = [&](JDIMENSION side) { return side > 0 && side <= JDIMENSION(longestSide); };
    if (fits(read.info.image_width) && fits(read.info.image_height)) {
      const size_t channels = read.info.out_color_space == JCS_CMYK ? 4 : 3;
      const size_t rowBytes = channels * read.info.image_width;
      std::vector<unsigned char> rows(rowBytes * read.info.image_height);
      if (ReadJpegRows(read, rows.data(), rowBytes)) {
        image.emplace(int(read.info.image_width), int(read.info.image_height));
        const unsigned char* p = rows.data();
        for (uint32_t& pixel : image->pixels) {
          if (channels == 3) {
            pixel = Premultiplied(p[0], p[1], p[2], 255);
          } else {
            const uint32_t k = p[3];
            pixel = Premultiplied(p[0] * k / 255, p[1] * k / 255, p[2] * k / 255, 255);
          }
          p += channels;
        }
      }
    }
  }
  jpeg_destroy_decompress(&read.info);  // nothing for a decoder that was never made
  return image;
}

}  // namespace engine::art
