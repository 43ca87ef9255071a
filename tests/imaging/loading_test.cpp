/*
 * Checks LoadPictureFile on many kinds of input. BMPs, icons and misnamed files take the platform
 * route, and JPEGs may be RGB or Adobe CMYK. Damaged, oversized, unreadable, missing or non-file
 * inputs must give a Status with a nonempty message and the expected ErrorKind. The files are
 * built in memory by CompressOutput, raw libjpeg calls, Qt's ICO writer or hand-written BMP and
 * icon headers, then written into the fixture's TempDir. Each Loading test shares one target
 * Bitmap, which successive loads overwrite.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <sys/wait.h>
#include <unistd.h>

#include "imaging/jpeg_output.h"
#include "imaging/picture_loading.h"
#include "imaging/platform_loader.h"
#include "support/picture_files.h"
#include "support/address_space.h"
#include "support/temp_dir.h"

#include <jpeglib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace lumivo {
namespace {

using test::MakeBitmap;
using test::Bgr;
using test::PixelAt;

// CompressOutput takes a non-const Bitmap, so the parameter is a copy and the caller's bitmap
// stays unchanged.
std::vector<std::uint8_t> Jpeg(Bitmap picture, int quality = 95) {
  JpegImage jpeg;
  EXPECT_TRUE(CompressOutput(picture, jpeg, quality));
  return jpeg.stream();
}

// Photoshop-style CMYK: inverted samples behind an Adobe marker.
std::vector<std::uint8_t> CmykJpeg(int width, int height, std::array<std::uint8_t, 4> cmyk) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 4;
  info.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&info);
  // Quality 100 keeps the samples close to exact, so the red check can use tight bounds.
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
  for (int x = 0; x < width; ++x)
    for (int c = 0; c < 4; ++c) row[4 * x + c] = static_cast<std::uint8_t>(255 - cmyk[c]);
  // Every row is the same, so the one buffer is handed to libjpeg until next_scanline reaches the
  // height.
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<std::uint8_t> out(buffer, buffer + size);
  // jpeg_mem_dest allocated the output with malloc, so it is released with free once it has been
  // copied into the vector.
  free(buffer);
  jpeg_destroy_compress(&info);
  return out;
}

// The same JPEG data under another announced size (the baseline frame header).
std::vector<std::uint8_t> WithFrameSize(std::vector<std::uint8_t> jpeg, int width, int height) {
  // Looks for the first SOF0 marker 0xFF 0xC0. After the marker (2 bytes), the length (2) and the
  // precision (1), bytes 5–6 hold the height and 7–8 the width, both big-endian. The bound i + 8 <
  // size keeps the width bytes inside the vector. Without a marker, the data comes back unchanged.
  for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8), jpeg[i + 6] = static_cast<std::uint8_t>(height);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8), jpeg[i + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  }
  return jpeg;
}

// Each test gets a fresh directory for its files and one target that successive loads overwrite.
class Loading : public ::testing::Test {
 protected:
  test::TempDir dir;
  Bitmap target;
};

TEST_F(Loading, ReadsABmpOnThePlatformRoute) {
  const Bitmap source = MakeBitmap(3, 2, [](int x, int y) { return Bgr{10 * x, 100 + y, 200}; });
  const auto file = dir.Write("b.bmp", test::MakeBmp(source));
  ASSERT_TRUE(LoadPictureFile(file, target));
  ASSERT_EQ(target.width(), 3);
  ASSERT_EQ(target.height(), 2);
  EXPECT_EQ(target.format(), PixelFormat::Bgr24);
  // With {10x, 100+y, 200}, pixel (2,1) is {20,101,200}; exact values show that rows are not
  // flipped and channels not swapped.
  EXPECT_EQ(PixelAt(target, 2, 1), (Bgr{20, 101, 200}));
  EXPECT_EQ(PixelAt(target, 0, 0), (Bgr{0, 100, 200}));
}

TEST_F(Loading, AnIconIsWhiteWhereItIsTransparent) {
  QImage icon(16, 16, QImage::Format_ARGB32);
  icon.fill(qRgba(0, 0, 255, 255));
  // The top row is fully transparent. Qt's qRgba(0,0,255) is blue, which is Bgr{255,0,0}.
  for (int x = 0; x < 16; ++x) icon.setPixel(x, 0, qRgba(0, 0, 0, 0));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(icon.save(&buffer, "ICO"));
  const auto file = dir.Write("i.ico", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  ASSERT_TRUE(LoadPictureFile(file, target));
  EXPECT_EQ(target.width(), 16);
  EXPECT_EQ(target.height(), 16);
  EXPECT_EQ(target.format(), PixelFormat::Bgr24);
  EXPECT_EQ(PixelAt(target, 5, 0), (Bgr{255, 255, 255}));
  EXPECT_EQ(PixelAt(target, 5, 1), (Bgr{255, 0, 0}));
}

TEST_F(Loading, ReadsJpegFilesOfEveryColourModel) {
  const Bitmap colour = MakeBitmap(16, 16, [](int, int) { return Bgr{200, 50, 20}; });
  ASSERT_TRUE(LoadPictureFile(dir.Write("c.jpg", Jpeg(colour)), target));
  // A tolerance of 4 allows for JPEG rounding at quality 95.
  const Bgr decoded = PixelAt(target, 8, 8);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(decoded[c], (Bgr{200, 50, 20})[c], 4) << "channel " << c;

  // C 0, M 255, Y 255, K 0 is red.
  ASSERT_TRUE(LoadPictureFile(dir.Write("cmyk.jpg", CmykJpeg(8, 8, {0, 255, 255, 0})), target));
  const Bgr red = PixelAt(target, 4, 4);
  EXPECT_LE(red[0], 5);
  EXPECT_LE(red[1], 5);
  EXPECT_GE(red[2], 250);

  // A JPEG named .tga: no reader claims it, the platform route reads it.
  ASSERT_TRUE(LoadPictureFile(dir.Write("photo.tga", Jpeg(colour)), target));
  EXPECT_EQ(target.width(), 16);
}

TEST_F(Loading, ReadsPicturesOneRowHighOnThePlatformRoute) {
  const Bitmap row = MakeBitmap(4, 1, [](int x, int) { return Bgr{10 * x, 20, 30}; });
  ASSERT_TRUE(LoadPictureFile(dir.Write("row.bmp", test::MakeBmp(row)), target));
  EXPECT_EQ(target.width(), 4);
  EXPECT_EQ(target.height(), 1);
  // Pixel x=3 gives {30,20,30} from {10x, 20, 30}.
  EXPECT_EQ(PixelAt(target, 3, 0), (Bgr{30, 20, 30}));
  ASSERT_TRUE(LoadPictureFile(dir.Write("row.jpg", Jpeg(row)), target));
  EXPECT_EQ(target.width(), 4);
  EXPECT_EQ(target.height(), 1);
}

// A few bytes announcing 16 x 16,777,216 pixels: at the pixel limit, but no
// JPEG can hold 16.7 million rows.
constexpr std::uint32_t kTallRows = 1u << 24;

// Stores value little-endian, the byte order of BMP and icon header fields.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A BITMAPINFOHEADER of an 8-bit picture with two colours, then its RLE8 data:
// one run for the first row, and the end of the bitmap.
std::vector<std::uint8_t> TallInfoHeader(std::uint32_t height, std::uint32_t compression) {
  // 40 header bytes plus two 4-byte palette entries. Width 16 is at offset 4, height at 8, one
  // plane at 12, 8 bits per pixel at 14, compression at 16 and two colours used at 32.
  std::vector<std::uint8_t> info(40 + 8, 0);
  Put32(info, 0, 40);
  Put32(info, 4, 16);
  Put32(info, 8, height);
  info[12] = 1, info[14] = 8;
  Put32(info, 16, compression);
  Put32(info, 32, 2);
  info[44] = info[45] = info[46] = 255;  // colour 1 white
  // RLE8 pairs: a run of 16 pixels of colour 1, then 0 0 for end of line and 0 1 for end of
  // bitmap.
  for (const std::uint8_t b : {16, 1, 0, 0, 0, 1}) info.push_back(b);
  return info;
}

std::vector<std::uint8_t> TallRleBitmap() {
  // 14-byte file header whose pixel offset 14 + 48 skips the info header and palette; the file
  // size is patched in at offset 2 below.
  std::vector<std::uint8_t> bytes = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 14 + 48, 0, 0, 0};
  // Compression 1 is BI_RLE8, which lets a handful of bytes claim 16.7 million rows.
  const auto info = TallInfoHeader(kTallRows, 1);
  bytes.insert(bytes.end(), info.begin(), info.end());
  Put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

// An icon whose directory says 16 x 16 while its picture's own header
// (colour rows and mask rows) says 16 x 16.7 million.
std::vector<std::uint8_t> TallIcon() {
  // Icon directory: reserved 0, type 1, one image; then one entry of 16 x 16 with 2 colours, 1
  // plane and 8 bits. Its byte size is patched at offset 14, and its data starts at offset 22.
  std::vector<std::uint8_t> bytes = {0, 0, 1, 0, 1, 0, 16, 16, 2, 0, 1, 0, 8, 0, 0, 0, 0, 0, 22, 0, 0, 0};
  // Icon headers count colour and mask rows together, hence twice kTallRows, with compression 0.
  auto info = TallInfoHeader(2 * kTallRows, 0);
  // Drops the six RLE bytes, since icon pixel data here is uncompressed.
  info.resize(info.size() - 6);
  info.resize(info.size() + 16 * 16 * 2, 0);  // a 16 x 16 picture and mask, as the directory says
  bytes.insert(bytes.end(), info.begin(), info.end());
  Put32(bytes, 14, static_cast<std::uint32_t>(info.size()));
  return bytes;
}

TEST_F(Loading, AHeaderNoOutputCouldHoldIsRefusedBeforeDecoding) {
  const struct {
    const char* what;
    std::filesystem::path file;
  } cases[] = {
      {"run-length bitmap of 1 KB", dir.Write("tall.bmp", TallRleBitmap())},
      {"icon", dir.Write("tall.ico", TallIcon())},
  };
  for (const auto& c : cases) {
    // The files stay tiny, so any refusal has to come from what the header announces.
    ASSERT_LT(std::filesystem::file_size(c.file), 1200u) << c.what;
    // With 50 MB to spare, decoding even the 8-bit rows (256 MB) cannot
    // happen unnoticed.
    EXPECT_TRUE(test::RefusedAsTooLargeWithin(c.file, 50u << 20, "16777216")) << c.what;
  }
}

TEST_F(Loading, BadInputGivesAnErrorAndNoCrash) {
  const auto good = Jpeg(MakeBitmap(64, 64, [](int x, int y) { return Bgr{x * 4, y * 4, 0}; }));
  // 60000 x 60000 is over the pixel limit while the scan data is still that of 64 x 64.
  const auto huge = WithFrameSize(good, 60000, 60000);
  auto cutBitmap = test::MakeBmp(MakeBitmap(40, 30, [](int, int) { return Bgr{1, 2, 3}; }));
  cutBitmap.resize(cutBitmap.size() - 100);
  // A header over the pixel limit is "too large", never "broken", whether or not its rows follow.
  auto hugeBitmap = test::MakeBmp(MakeBitmap(4, 4, [](int, int) { return Bgr{1, 2, 3}; }));
  // Writes 40000 little-endian at offsets 18 and 22, the width and height fields of the usual BMP
  // layout, so 16 real pixels claim 1.6 billion.
  for (const std::size_t at : {18, 22}) {
    const std::uint32_t side = 40000;
    for (int i = 0; i < 4; ++i) hugeBitmap[at + i] = static_cast<std::uint8_t>(side >> (8 * i));
  }
  const auto deleted = dir.Write("deleted.jpg", good);
  // Written and then removed, so the path names a file that no longer exists.
  std::filesystem::remove(deleted);
  // A directory with a .jpg name must fail as Io, not as a broken picture.
  std::filesystem::create_directory(dir / "folder.jpg");
  struct Case {
    const char* what;
    std::filesystem::path file;
    ErrorKind kind;
  };
  const Case cases[] = {
      {"truncated jpeg", dir.Write("cut.jpg", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)),
       ErrorKind::Broken},
      {"zero bytes", dir.Write("empty.jpg", std::vector<std::uint8_t>{}), ErrorKind::Broken},
      {"a folder", dir / "folder.jpg", ErrorKind::Io},
      {"deleted before loading", deleted, ErrorKind::Io},
      {"60000 x 60000 jpeg", dir.Write("huge.jpg", huge), ErrorKind::TooLarge},
      {"40000 x 40000 bitmap", dir.Write("huge.bmp", hugeBitmap), ErrorKind::TooLarge},
      {"a bitmap cut short", dir.Write("cut.bmp", cutBitmap), ErrorKind::Broken},
      {"text", dir.Write("text.bmp", std::string_view("no picture in here at all")), ErrorKind::Broken},
      {"a bare JPEG start", dir.Write("start.jpg", std::vector<std::uint8_t>{0xFF, 0xD8}), ErrorKind::Broken},
  };
  for (const Case& c : cases) {
    const Status status = LoadPictureFile(c.file, target);
    EXPECT_FALSE(status) << c.what;
    // Message and kind are read only from a failing Status; an unexpected success is reported once
    // by the line above.
    if (!status) {
      EXPECT_FALSE(status.message().empty()) << c.what;
      EXPECT_EQ(status.kind(), c.kind) << c.what << ": " << status.message();
    }
  }
}

TEST_F(Loading, AJpegStripOfATiffCutShortIsBroken) {
  // libtiff's JPEG strip (its tables apart), then the strip's scan closed
  // by an end marker halfway: the same damage as in a JPEG file.
  const auto whole = dir / "jpeg.tif";
  // Needs ImageMagick's convert and libtiff's tiffcp. The built-in rose image is saved as an
  // uncompressed TIFF, then recompressed into JPEG strips of 200 rows.
  const std::string make = "convert rose: -depth 8 -compress none " + (dir / "plain.tif").string() +
                           " && tiffcp -c jpeg -r 200 " + (dir / "plain.tif").string() + " " + whole.string();
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  ASSERT_TRUE(LoadPictureFile(whole, target));
  std::ifstream in(whole, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // Returns the index of the first 0xFF code pair at or after from, or bytes.size() if there is
  // none.
  const auto marker = [&](std::size_t from, std::uint8_t code) {
    for (std::size_t i = from; i + 1 < bytes.size(); ++i)
      if (bytes[i] == 0xFF && bytes[i + 1] == code) return i;
    return bytes.size();
  };
  // The search starts past the 8-byte TIFF header. The start of scan (0xDA) and the next end of
  // image (0xD9) bound the coded data.
  const std::size_t scan = marker(8, 0xDA), end = marker(scan, 0xD9);
  ASSERT_LT(end, bytes.size());
  // An end marker written halfway through the scan cuts it short while the file keeps its length
  // and layout.
  bytes[(scan + end) / 2] = 0xFF;
  bytes[(scan + end) / 2 + 1] = 0xD9;
  const Status cut = LoadPictureFile(dir.Write("cut.tif", bytes), target);
  ASSERT_FALSE(cut);
  EXPECT_EQ(cut.kind(), ErrorKind::Broken) << cut.message();
}

TEST_F(Loading, AFileWithoutReadPermissionFails) {
  const auto file = dir.Write("secret.bmp", test::MakeBmp(MakeBitmap(2, 2, [](int, int) { return Bgr{1, 2, 3}; })));
  // Only the owner may write and no one may read.
  std::filesystem::permissions(file, std::filesystem::perms::owner_write);
  // The load runs in a child so that setuid leaves the test process alone. Exit 0 means the load
  // failed as expected, and 1 means it wrongly succeeded.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Root reads anything: drop to nobody so the permission counts.
    if (geteuid() == 0 && setuid(65534) != 0) _exit(3);
    Bitmap picture;
    _exit(LoadPictureFile(file, picture) ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace lumivo
