/*
 * Checks the program's format registry from FileFormats(): the count and order of its extensions
 * and reader classes, and case-insensitive lookup with descriptions. It also covers refusal of a
 * duplicate registration and removal by extension or class. Lookup wraps zero-filled test bytes in
 * an istringstream and asks ReaderClassFromStream which class claims them. The content cases probe
 * each format's signature and smallest accepted size, which class wins when two would accept, and
 * that the stream position is put back after probing.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "core/memory_stream.h"
#include "readers/file_format_list.h"
#include "readers/registered_classes.h"

namespace lumivo {
namespace {

// Writes head over the first bytes of a zero string of the given size; head must not be longer
// than size, since bytes[i++] is unchecked.
std::string Bytes(std::initializer_list<int> head, std::size_t size) {
  std::string bytes(size, '\0');
  std::size_t i = 0;
  for (int b : head) bytes[i++] = static_cast<char>(b);
  return bytes;
}

// A replace of text.size() characters by text overwrites in place, so the string keeps its length
// as long as at plus the text fits.
void Set(std::string& bytes, std::size_t at, std::string_view text) { bytes.replace(at, text.size(), text); }

// The registry reads the stream from its current position, here the start.
const ReaderClass* Lookup(const std::string& bytes) {
  std::istringstream stream(bytes);
  return FileFormats().ReaderClassFromStream(stream);
}

TEST(FileFormatList, RegistersItsExtensionsAndClassesInOrder) {
  const TFileFormatList& list = FileFormats();
  // 46 extensions spread over 21 classes; one class can own several extensions.
  ASSERT_EQ(list.extensions().size(), 46u);
  EXPECT_EQ(list.extensions().front().extension, "bmp");
  EXPECT_EQ(list.extensions().back().extension, "jxl");
  std::vector<std::string_view> order;
  for (const TClassEntry& entry : list.classes()) order.push_back(entry.readerClass->name);
  const std::vector<std::string_view> expected = {
      "TBitmap",      "TIcon",       "TMetafile",   "TJPEGImage",       "TTargaGraphic", "TTIFFGraphic",
      "TEPSGraphic",  "TPCXGraphic", "TRLAGraphic", "TSGIGraphic",      "TPSDGraphic",   "TPPMGraphic",
      "TAutodeskGraphic", "TPCDGraphic", "TGIFGraphic", "TCUTGraphic", "TPSPGraphic", "TPNGGraphic",
      "THEIFGraphic", "TWebPGraphic", "TJXLGraphic"};
  EXPECT_EQ(order, expected);
  // The first class holds three extensions.
  EXPECT_EQ(list.classes()[0].count, 3u) << "bmp, rle, dib";
  EXPECT_EQ(list.classes()[0].description, "Windows bitmaps");
  EXPECT_EQ(list.classes()[3].description, "JPG images");
}

TEST(FileFormatList, LooksUpCaseInsensitivelyAndDescribes) {
  const TFileFormatList& list = FileFormats();
  // Upper-case TGA finds the lower-case entry at index 13; an unknown extension gives -1.
  EXPECT_EQ(list.LookupExtension("TGA"), 13);
  EXPECT_EQ(list.LookupExtension("xyz"), -1);
  EXPECT_EQ(list.DescriptionOf(list.extensions()[13]), "Truevision images");
  EXPECT_EQ(list.DescriptionOf(list.extensions()[3]), "Windows enhanced meta files");
}

TEST(FileFormatList, RefusesASecondRegistrationAndRemoves) {
  TFileFormatList list;
  // A local list filled the same way as the program's, so the removals below leave FileFormats()
  // untouched.
  ASSERT_TRUE(RegisterProgramFormats(list));
  const Status twice = list.AddFormat("BMP", "", "", 8, kBitmap);
  ASSERT_FALSE(twice);
  EXPECT_EQ(twice.message(), "Attempt to register BMP twice.");
  EXPECT_TRUE(list.AddFormat("", "x", "", 8, kBitmap)) << "an empty extension registers nothing";
  // Neither the refused nor the empty registration added an entry.
  EXPECT_EQ(list.extensions().size(), 46u);

  // Taking two of the bitmap class's three extensions leaves its count at 1.
  list.RemoveFormat("rle");
  list.RemoveFormat("dib");
  EXPECT_EQ(list.classes()[0].count, 1u);
  // Removing by class drops the class's extensions too, so tga no longer looks up.
  list.RemoveFormat(kTargaGraphic);
  EXPECT_EQ(list.LookupClass(kTargaGraphic), -1);
  EXPECT_EQ(list.LookupExtension("tga"), -1);
  list.RemoveFormat("bmp");
  EXPECT_EQ(list.LookupClass(kBitmap), -1) << "the last extension takes its class along";
}

// HEIF files by their ftyp brands, major or compatible; an MP4 video's ftyp
// is not one of them.
TEST(ContentTests, HeifByItsFtypBrands) {
  using namespace std::string_literals;
  const auto ftyp = [](const std::string& brands) {
    // The box size is four big-endian bytes: three zeros and 8 plus the brand length, which must
    // stay below 256 here. The 16 trailing zero bytes give the probe room past the box; for
    // example the 16 brand bytes of the first case give a size of 24.
    std::string box = std::string(3, '\0') + static_cast<char>(8 + brands.size()) + "ftyp" + brands;
    return box + std::string(16, '\0');
  };
  EXPECT_EQ(Lookup(ftyp("heic\0\0\0\0mif1heic"s)), &kHEIFGraphic);
  EXPECT_EQ(Lookup(ftyp("avif\0\0\0\0"s)), &kHEIFGraphic);
  EXPECT_EQ(Lookup(ftyp("isom\0\0\0\0mp41msf1"s)), &kHEIFGraphic) << "a compatible brand";
  // None of mp42, isom or mp41 is a HEIF brand, so in the case before it was msf1 alone that
  // decided.
  EXPECT_EQ(Lookup(ftyp("mp42\0\0\0\0isommp41"s)), nullptr);
  // Twelve bytes hold only the size, the type and the major brand.
  EXPECT_EQ(Lookup(ftyp("heic").substr(0, 12)), nullptr) << "nothing after the box start";
}

TEST(ContentTests, AcceptAtTheirSizeBoundaries) {
  // A true-colour Targa header: image type 2 at byte 2, entry size 24 at byte 7, width and height
  // 1 at bytes 12 to 15, depth 24 at byte 16. The header is 18 bytes, and only a 19th byte makes
  // it acceptable.
  std::string targa = Bytes({0, 0, 2, 0, 0, 0, 0, 24, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0}, 19);
  EXPECT_EQ(Lookup(targa), &kTargaGraphic);
  EXPECT_EQ(Lookup(targa.substr(0, 18)), nullptr) << "18 bytes are not more than the header";

  struct Case {
    const char* what;
    std::string bytes;
    const ReaderClass* expected;
  };
  std::string tiff = Bytes({'I', 'I', 42, 0, 8, 0, 0, 0}, 9);
  // A big-endian TIFF whose directory offset of 9 points at the very end of a 9-byte file.
  std::string tiffFarDirectory = Bytes({'M', 'M', 0, 42, 0, 0, 0, 9}, 9);
  std::string eps = Bytes({0xC5, 0xD0, 0xD3, 0xC6}, 31);
  eps[20] = 40;  // preview offset beyond the header
  eps[24] = 1;   // preview length
  // A PCX header is 10 at byte 0 with version and encoding after it, and needs more than 128
  // bytes.
  std::string pcx = Bytes({10, 5, 1}, 129);
  std::string rla(741, '\0');
  // RLA wants 0xFF 0xFE at bytes 26 and 27 and the text RGB at 580, here in a file of 741 bytes.
  rla[26] = '\xFF';
  rla[27] = '\xFE';
  Set(rla, 580, "RGB");
  std::string sgi = Bytes({0x01, 0xDA, 0, 1, 0, 3}, 513);
  std::string psd = Bytes({'8', 'b', 'p', 's', 0, 1}, 27);
  // P6 in 11 bytes is a portable map, P7 is not.
  std::string ppm = Bytes({'P', '6'}, 11);
  std::string autodesk = Bytes({0x19, 0x91}, 33);
  autodesk[10] = 8;
  std::string pcd(6145, '\0');
  // PCD is accepted with PCD_OPA at the start or PCD at 2048, and only in more than 6144 bytes.
  Set(pcd, 0, "PCD_OPA");
  std::string pcdAt2048(6145, '\0');
  Set(pcdAt2048, 2048, "PCD");
  std::string gif = Bytes({'g', 'i', 'f', '8', '9', 'a'}, 23);
  std::string psp(37, '\0');
  Set(psp, 0, "PAINT SHOP PRO IMAGE FILE");
  // Byte 32 holds the version: 3 is accepted, 2 is not.
  psp[32] = 3;
  std::string png = Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, 9);
  // A JFIF header is claimed by no class here. A true-colour Targa may have a zero entry size, but
  // a colour-mapped one (byte 1 set to 1) may not.
  const Case cases[] = {
      {"tiff", tiff, &kTIFFGraphic},
      {"tiff with its directory at the end", tiffFarDirectory, nullptr},
      {"tiff of 8 bytes", tiff.substr(0, 8), nullptr},
      {"eps", eps, &kEPSGraphic},
      {"pcx", pcx, &kPCXGraphic},
      {"pcx of 128 bytes", pcx.substr(0, 128), nullptr},
      {"rla", rla, &kRLAGraphic},
      {"sgi", sgi, &kSGIGraphic},
      {"psd", psd, &kPSDGraphic},
      {"ppm", ppm, &kPPMGraphic},
      {"P7 is no portable map", Bytes({'P', '7'}, 11), nullptr},
      {"autodesk", autodesk, &kAutodeskGraphic},
      {"pcd", pcd, &kPCDGraphic},
      {"pcd marker at 2048", pcdAt2048, &kPCDGraphic},
      {"pcd of 6144 bytes", pcd.substr(0, 6144), nullptr},
      {"gif", gif, &kGIFGraphic},
      {"gif of 22 bytes", gif.substr(0, 22), nullptr},
      {"psp", psp, &kPSPGraphic},
      {"psp version 2", [&] { std::string v = psp; v[32] = 2; return v; }(), nullptr},
      {"png", png, &kPNGGraphic},
      {"png of 8 bytes", png.substr(0, 8), nullptr},
      {"jpeg", Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F'}, 64), nullptr},
      {"true-colour targa without colour-map entry size", [&] { std::string v = targa; v[7] = 0; return v; }(),
       &kTargaGraphic},
      {"colour-mapped targa without entry size", [&] { std::string v = targa; v[1] = 1, v[7] = 0; return v; }(),
       nullptr},
      {"empty", "", nullptr},
  };
  // Every case runs through the whole registry, so an expected class also means that no earlier
  // class claimed the bytes.
  for (const Case& c : cases) EXPECT_EQ(Lookup(c.bytes), c.expected) << c.what;
}

TEST(ContentTests, EarlierClassWinsAndTheStreamStaysWhereItWas) {
  // A valid Targa header (type 1, entry size 24, depth 24) that is also a
  // valid PCX header (10, version 0, encoding 1): the Targa test is asked first.
  const std::string both = Bytes({10, 0, 1, 0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 24, 0}, 200);
  EXPECT_EQ(Lookup(both), &kTargaGraphic);

  // The PNG signature starts three bytes in, behind a prefix that no class accepts.
  const std::string prefixed = "xyz" + Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, 9);
  std::istringstream copied(prefixed);
  MemoryStream inPlace(std::span(reinterpret_cast<const std::uint8_t*>(prefixed.data()), prefixed.size()));
  // Runs against an istringstream and against a MemoryStream over the same bytes, so the probe has
  // to restore the position on both.
  for (std::istream* stream : {static_cast<std::istream*>(&copied), static_cast<std::istream*>(&inPlace)}) {
    stream->seekg(3);
    EXPECT_EQ(FileFormats().ReaderClassFromStream(*stream), &kPNGGraphic);
    // The probe reads ahead, yet the position is back at 3 and the next byte read is the
    // signature's first.
    EXPECT_EQ(stream->tellg(), 3);
    char next = 0;
    stream->read(&next, 1);
    EXPECT_EQ(static_cast<unsigned char>(next), 0x89);
  }
}

TEST(ContentTests, TheCutClassNeverAccepts) {
  std::istringstream stream(std::string(100, 'x'));
  // Even 100 bytes are refused.
  EXPECT_FALSE(kCUTGraphic.acceptsContent(stream));
}

}  // namespace
}  // namespace lumivo
