/*
 * Checks three in-place editors of a stored XMP APP1 section. UpdateXmpPacket rewrites orientation
 * and pixel sizes, RemoveXmpLocation takes out place and GPS properties, and MarkXmpSrgb marks the
 * colour space sRGB and removes the ICC profile name. Each test wraps a packet from Packet in a
 * section through Xmp and Stored, then compares the edited section byte for byte with one built
 * from the expected description. A length change is taken up by the blanks before the trailer when
 * there are enough, so the section keeps its size; otherwise the section itself grows or shrinks.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/jpeg_fixtures.h"
#include "metadata/xmp_location.h"
#include "metadata/xmp_packet.h"

namespace lumivo {
namespace {

using namespace test;

// A packet around one description, with `padding` blanks before its trailer
// (none at all: no trailer either).
std::string Packet(const std::string& description, int padding) {
  // The header line and the xmpmeta and RDF wrappers around the description.
  std::string packet = "<?xpacket begin='\xEF\xBB\xBF' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                       "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
                       "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n" +
                       description + "\n</rdf:RDF>\n</x:xmpmeta>";
  // A negative padding writes neither blanks nor trailer; zero writes the trailer with no blanks
  // before it.
  if (padding >= 0) packet += std::string(static_cast<std::size_t>(padding), ' ') + "\n<?xpacket end='w'?>";
  return packet;
}

// One declaration is in single quotes and one in double, so both quotings get read.
const std::string kTiff = "xmlns:tiff='http://ns.adobe.com/tiff/1.0/'";
const std::string kExif = "xmlns:exif=\"http://ns.adobe.com/exif/1.0/\"";

// The padding counts show where each length change went. In the first case, 4000 to 800 and 3000
// to 600 free one byte each, so 20 blanks become 22. In the second, four values grow by 2, 1, 2
// and 1 bytes, so 20 become 14.
TEST(UpdateXmpPacket, EditsOnlyTheValues) {
  const XmpUpdate turned{.upright = true, .width = 800, .height = 600};
  struct Case {
    const char* name;
    std::string before;
    XmpUpdate update;
    std::string after;  // empty: unchanged
  } cases[] = {
      {"attributes; shorter values give their bytes to the padding",
       Packet("<rdf:Description rdf:about='' " + kTiff + " " + kExif +
                  "\n tiff:Orientation='6' exif:PixelXDimension=\"4000\" exif:PixelYDimension = '3000'/>", 20),
       turned,
       Packet("<rdf:Description rdf:about='' " + kTiff + " " + kExif +
                  "\n tiff:Orientation='1' exif:PixelXDimension=\"800\" exif:PixelYDimension = '600'/>", 22)},
      {"elements; longer values take their bytes from the padding",
       Packet("<rdf:Description rdf:about='' " + kTiff + ">\n <tiff:Orientation>8</tiff:Orientation>\n"
              " <tiff:ImageWidth>48</tiff:ImageWidth>\n <tiff:ImageLength>32</tiff:ImageLength>\n</rdf:Description>\n"
              "<rdf:Description rdf:about='' " + kExif + ">\n <exif:PixelXDimension>48</exif:PixelXDimension>\n"
              " <exif:PixelYDimension>\n  32\n </exif:PixelYDimension>\n</rdf:Description>", 20),
       {.upright = true, .width = 1200, .height = 900},
       Packet("<rdf:Description rdf:about='' " + kTiff + ">\n <tiff:Orientation>1</tiff:Orientation>\n"
              " <tiff:ImageWidth>1200</tiff:ImageWidth>\n <tiff:ImageLength>900</tiff:ImageLength>\n</rdf:Description>\n"
              "<rdf:Description rdf:about='' " + kExif + ">\n <exif:PixelXDimension>1200</exif:PixelXDimension>\n"
              " <exif:PixelYDimension>\n  900\n </exif:PixelYDimension>\n</rdf:Description>", 14)},
      {"the prefixes the packet binds, not the usual names",
       Packet("<rdf:Description xmlns:t='http://ns.adobe.com/tiff/1.0/' t:Orientation='3'/>\n"
              "<rdf:Description xmlns:tiff='http://example.org/not-tiff/' tiff:Orientation='6'/>", 4),
       turned,
       Packet("<rdf:Description xmlns:t='http://ns.adobe.com/tiff/1.0/' t:Orientation='1'/>\n"
              "<rdf:Description xmlns:tiff='http://example.org/not-tiff/' tiff:Orientation='6'/>", 4)},
      {"a picture that was not turned keeps its orientation",
       Packet("<rdf:Description " + kTiff + " " + kExif + " tiff:Orientation='6' exif:PixelXDimension='64'/>", 4),
       {.upright = false, .width = 32, .height = 24},
       Packet("<rdf:Description " + kTiff + " " + kExif + " tiff:Orientation='6' exif:PixelXDimension='32'/>", 4)},
      {"no plain number, other names, text and closing tags stay",
       Packet("<rdf:Description " + kTiff + " " + kExif + " tiff:Orientation='six' exif:PixelXDimensionOld='5'>\n"
              " <tiff:Orientation/>\n <dc:title>tiff:Orientation='6' exif:PixelYDimension</dc:title>\n"
              "</rdf:Description>", 4),
       turned, ""},
      {"too little padding: the packet grows",
       Packet("<rdf:Description " + kExif + " exif:PixelXDimension='8'/>", 1), turned,
       Packet("<rdf:Description " + kExif + " exif:PixelXDimension='800'/>", 1)},
      {"no trailer: the packet shrinks",
       Packet("<rdf:Description " + kExif + " exif:PixelYDimension='60000'/>", -1), turned,
       Packet("<rdf:Description " + kExif + " exif:PixelYDimension='600'/>", -1)},
  };
  // The third case matches prefixes by namespace URI, so t: is edited while a tiff: bound
  // elsewhere is not. The sixth grows by 2 bytes with only 1 blank, so the blank stays and the
  // section grows. The seventh has no trailer, so the section shrinks by 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes section = Stored(Xmp(c.before));
    ASSERT_TRUE(IsXmpPacket(section));
    const bool changed = UpdateXmpPacket(section, c.update);
    EXPECT_EQ(changed, !c.after.empty());
    const Bytes expected = Stored(Xmp(c.after.empty() ? c.before : c.after));
    EXPECT_EQ(std::string(section.begin(), section.end()), std::string(expected.begin(), expected.end()));
  }
}

// The description is filled with an XML comment of x's until the stored section reaches 65535
// bytes, the most a two-byte length holds, with no blanks before the trailer. Orientation '6' to
// '1' keeps the size, but width 8 to 800 would grow it, so only the orientation changes.
TEST(UpdateXmpPacket, AFullSegmentOnlyTakesTheOrientation) {
  const std::string head = "<rdf:Description " + kTiff + " " + kExif +
                           " tiff:Orientation='6' exif:PixelXDimension='8'/>\n<!--";
  // The fill is 65535 minus the stored size of the same packet with an empty comment.
  std::string description = head + std::string(65535 - Stored(Xmp(Packet(head + "-->", 0))).size(), 'x') + "-->";
  Bytes section = Stored(Xmp(Packet(description, 0)));
  ASSERT_EQ(section.size(), 65535u);
  ASSERT_TRUE(UpdateXmpPacket(section, {.upright = true, .width = 800, .height = 600}));
  // 15 is the length of Orientation='6'.
  description.replace(description.find("Orientation='6'"), 15, "Orientation='1'");
  EXPECT_EQ(section, Stored(Xmp(Packet(description, 0))));
}

// A comment segment holding the same text is not an XMP packet, so nothing is edited.
TEST(UpdateXmpPacket, OnlyXmp) {
  Bytes other = Stored(Comment("tiff:Orientation='6'"));
  const Bytes original = other;
  EXPECT_FALSE(IsXmpPacket(other));
  EXPECT_FALSE(UpdateXmpPacket(other, {.upright = true, .width = 1, .height = 1}));
  EXPECT_EQ(other, original);
}

// Location and GPS properties go, whether attributes or elements; for the IPTC extension's
// LocationShown and LocationCreated they go with all they contain. Each case runs once with 20
// blanks of padding and once with no trailer.
TEST(RemoveXmpLocation, TakesOutPlacesAndCoordinatesOnly) {
  // Prefixes are matched by the namespaces they bind, so an exif: bound to another URI keeps its
  // GPSLatitude.
  const std::string ps = "xmlns:ps='http://ns.adobe.com/photoshop/1.0/'";
  const std::string core = "xmlns:Iptc4xmpCore='http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/'";
  const std::string ext = "xmlns:Iptc4xmpExt='http://iptc.org/std/Iptc4xmpExt/2008-02-29/'";
  struct Case {
    const char* name;
    std::string before;
    std::string after;  // empty: unchanged
  } cases[] = {
      {"elements, as exiftool writes them",
       "<rdf:Description rdf:about=''\n  " + kExif + ">\n  <exif:ExposureTime>1/250</exif:ExposureTime>\n"
       "  <exif:GPSLatitude>50,30.0N</exif:GPSLatitude>\n  <exif:GPSVersionID>2.3.0.0</exif:GPSVersionID>\n"
       " </rdf:Description>",
       "<rdf:Description rdf:about=''\n  " + kExif + ">\n  <exif:ExposureTime>1/250</exif:ExposureTime>\n"
       " </rdf:Description>"},
      {"attributes, and an empty element",
       "<rdf:Description rdf:about='' " + kExif + "\n exif:GPSLatitude='50,30.0N' exif:ExposureTime='1/250'"
       " exif:GPSLongitude = \"8,0.0E\">\n <exif:GPSAreaInformation/>\n</rdf:Description>",
       "<rdf:Description rdf:about='' " + kExif + " exif:ExposureTime='1/250'>\n</rdf:Description>"},
      {"places under the prefixes the packet binds; like names stay",
       "<rdf:Description rdf:about='' " + ps + " " + core + " Iptc4xmpCore:Location='Dom'>\n"
       " <ps:City>K\xC3\xB6ln</ps:City>\n <ps:State>NRW</ps:State>\n <ps:Country>Deutschland</ps:Country>\n"
       " <ps:Credit>Lumivo</ps:Credit>\n <ps:CityName>x</ps:CityName>\n"
       " <Iptc4xmpCore:CountryCode>DE</Iptc4xmpCore:CountryCode>\n</rdf:Description>",
       "<rdf:Description rdf:about='' " + ps + " " + core + ">\n"
       " <ps:Credit>Lumivo</ps:Credit>\n <ps:CityName>x</ps:CityName>\n</rdf:Description>"},
      {"the IPTC extension's location structures, whole",
       "<rdf:Description rdf:about='' " + ext + ">\n <Iptc4xmpExt:LocationShown>\n  <rdf:Bag>\n"
       "   <rdf:li rdf:parseType='Resource'>\n    <Iptc4xmpExt:City>K\xC3\xB6ln</Iptc4xmpExt:City>\n   </rdf:li>\n"
       "  </rdf:Bag>\n </Iptc4xmpExt:LocationShown>\n"
       " <Iptc4xmpExt:LocationCreated rdf:parseType='Resource'><Iptc4xmpExt:City>Bonn</Iptc4xmpExt:City>"
       "</Iptc4xmpExt:LocationCreated>\n <Iptc4xmpExt:PersonInImage>Ada</Iptc4xmpExt:PersonInImage>\n"
       "</rdf:Description>",
       "<rdf:Description rdf:about='' " + ext + ">\n <Iptc4xmpExt:PersonInImage>Ada</Iptc4xmpExt:PersonInImage>\n"
       "</rdf:Description>"},
      {"another namespace's names stay",
       "<rdf:Description xmlns:exif='http://example.org/not-exif/' exif:GPSLatitude='1'/>", ""},
      {"text and a cut element stay",
       "<rdf:Description " + kExif + ">\n <dc:title>exif:GPSLatitude='1'</dc:title>\n <exif:GPSLatitude>1", ""},
  };
  for (const int padding : {20, -1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (padding < 0 ? ", no trailer" : ""));
      Bytes section = Stored(Xmp(Packet(c.before, padding)));
      const bool changed = RemoveXmpLocation(section);
      EXPECT_EQ(changed, !c.after.empty());
      // The padding takes up what was removed.
      const int grown = padding < 0 || c.after.empty() ? padding
                                                       : padding + static_cast<int>(c.before.size() - c.after.size());
      const Bytes expected = Stored(Xmp(Packet(c.after.empty() ? c.before : c.after, grown)));
      EXPECT_EQ(std::string(section.begin(), section.end()), std::string(expected.begin(), expected.end()));
    }
  }
}

// ColorSpace 65535 becomes 1, and the ICC profile name goes both as attribute and as element while
// ColorMode stays. The padding takes up the removed bytes, and a second call finds nothing to
// change.
TEST(MarkXmpSrgb, TheColourSpaceBecomesSrgbAndTheProfileNameGoes) {
  const std::string ps = "xmlns:photoshop='http://ns.adobe.com/photoshop/1.0/'";
  const std::string before = "<rdf:Description rdf:about='' " + kExif + " " + ps +
                             "\n exif:ColorSpace='65535' photoshop:ICCProfile='Adobe RGB (1998)'>\n"
                             " <photoshop:ICCProfile>Adobe RGB (1998)</photoshop:ICCProfile>\n"
                             " <photoshop:ColorMode>3</photoshop:ColorMode>\n</rdf:Description>";
  const std::string after = "<rdf:Description rdf:about='' " + kExif + " " + ps +
                            "\n exif:ColorSpace='1'>\n <photoshop:ColorMode>3</photoshop:ColorMode>\n</rdf:Description>";
  Bytes section = Stored(Xmp(Packet(before, 20)));
  ASSERT_TRUE(MarkXmpSrgb(section));
  const Bytes expected = Stored(Xmp(Packet(after, 20 + static_cast<int>(before.size() - after.size()))));
  EXPECT_EQ(std::string(section.begin(), section.end()), std::string(expected.begin(), expected.end()));
  EXPECT_FALSE(MarkXmpSrgb(section)) << "already sRGB";
}

}  // namespace
}  // namespace lumivo
