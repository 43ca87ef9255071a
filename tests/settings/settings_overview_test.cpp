/*
 * Checks the German display rows that DescribeCurrentSettings builds from live settings and
 * DescribeProfile builds from a stored profile file. Each result opens with the profile row and a
 * blank row, then the quality row, then one block of rows per size, colouring and watermark
 * choice. Profiles are written as XML into a temporary folder and named relative to FolderOf.
 * DescribeProfile returns a status-like result whose message is checked on failure. Widths are
 * measured in bytes, so the shortening of long paths can be predicted exactly.
 */
#include "settings/settings_overview.h"

#include <gtest/gtest.h>

#include "settings/profiles.h"
#include "settings_test_support.h"

namespace lumivo {
namespace {

using test::FolderOf;
using test::TempDir;
using Rows = std::vector<std::string>;

// Width equals the UTF-8 byte count, so "ä" counts as 2 and path shortening depends only on string
// lengths.
const TextMeasure kOnePixelPerByte = [](std::string_view text) { return static_cast<int>(text.size()); };

TEST(SettingsOverview, DefaultAdjustmentsWithoutSelection) {
  // Default settings with no profile give quality 50, original size, no colouring and no
  // watermark, one row each.
  EXPECT_EQ(DescribeCurrentSettings(ConversionSettings{}, ProgramOptions{}, std::nullopt, kOnePixelPerByte, 400),
            (Rows{"Kein Profil ausgewählt", "", "Bildqualität (in %): 50", "Originale Bildgröße: An",
                  "Keine Färbung: An", "Kein Wasserzeichen: An"}));
}

// Only the fields of the chosen modes appear. The unusual sepia percent, picture file, scale index
// and transparency are set but produce no rows under OwnSize, OwnColour and Text modes.
TEST(SettingsOverview, CurrentAdjustmentsShowEachChosenBlock) {
  const ConversionSettings unusual = test::UnusualAdjustments();
  ProgramOptions srgb;
  srgb.ConvertToSrgb = true;
  // Turning on sRGB inserts its row right after quality. Width and height print the stored
  // strings, so "0768" keeps its zero. Position 4 prints "Mitte".
  EXPECT_EQ(DescribeCurrentSettings(unusual, srgb, "Web", kOnePixelPerByte, 400),
            (Rows{"Ausgewähltes Profil: Web", "", "Bildqualität (in %): 73", "In sRGB umwandeln: An",
                  "Eigene Größenanpassung: An",
                  "Breite (in Pixel): 1024", "Höhe (in Pixel): 0768", "Einpassen: An", "Glatt skalieren: An", "Eigene Farbe: An", "Färbung (in %): 60",
                  "Weißfilter: An", "Wasserzeichenschrift: An", "Wasserzeichentext:" + unusual.WatermarkText,
                  "Schriftart+DejaVu Sans", "Horizontale Position (in Pixel): -225",
                  "Vertikale Position (in Pixel): 225", "Postion des Wasserzeichen: Mitte"}));

  // A picture watermark with no file set shows the built-in picture. The default scale and
  // position give "normale Größe", 20/20 and "Links oben".
  ConversionSettings sepia;
  sepia.SizeMode = SizeMode::Percent;
  sepia.SizePercent = 150;
  sepia.ColouringMode = ColouringMode::Sepia;
  sepia.SepiaPercent = 30;
  sepia.WatermarkMode = WatermarkMode::Picture;
  sepia.WatermarkTransparency = true;
  sepia.WatermarkTransparencyPercent = 45;
  EXPECT_EQ(DescribeCurrentSettings(sepia, ProgramOptions{}, std::nullopt, kOnePixelPerByte, 400),
            (Rows{"Kein Profil ausgewählt", "", "Bildqualität (in %): 50", "Prozentuale Anpassung: An",
                  "Anpassung (in %): 150", "Sepiafärbung: An", "Färbung (in %): 30", "Wasserzeichenbild: An",
                  "Ausgewähltes Wasserzeichen: Programminternes Bild", "Größe des Wasserzeichens: normale Größe",
                  "Transparenz: An", "Wasserzeichentranparenz (in %): 45", "Horizontale Position (in Pixel): 20",
                  "Vertikale Position (in Pixel): 20", "Postion des Wasserzeichen: Links oben"}));
}

// Rows from a stored profile have a blank row after the quality, size and colouring blocks. A
// transparency of 0 in the file leaves out the percent row.
TEST(SettingsOverview, PictureWatermarkProfileWithTransparencyOff) {
  TempDir dir;
  const std::string picture = "/home/me/Bilder/2011/logo.png";
  dir.Write("Logo", "<Configuration><BildQuality ProgressBar_Quality=\"70\" CheckBox_H2O_None=\"0\" "
                    "CheckBox_H2O_Bild=\"1\" Temp_Pfad_OpenPic_H2O=\"" + picture + "\" ComboBox_H2O_ScaleBy=\"2\" "
                    "CheckBox_H2O_Transparenz=\"0\" ProgressBar_H2O_Transparenz_Prozent=\"40\" "
                    "UpDown_Pos_X=\"-5\"/></Configuration>");
  // "Ausgewähltes Wasserzeichen" is 27 bytes, so 20 remain for the 29-byte path, which must
  // therefore be shortened.
  const int width = 47;
  const int labelWidth = kOnePixelPerByte("Ausgewähltes Wasserzeichen");
  // Keys missing from the file come from the passed settings: vertical position 20 here. Scale
  // index 2 prints as a halving.
  auto rows = DescribeProfile(FolderOf(dir), "Logo", ConversionSettings{}, kOnePixelPerByte, width);
  ASSERT_TRUE(rows.ok()) << rows.message();
  EXPECT_EQ(*rows, (Rows{"Ausgewähltes Profil: Logo", "", "Bildqualität (in %): 70", "", "Originale Bildgröße: An", "",
                         "Keine Färbung: An", "", "Wasserzeichenbild: An",
                         "Ausgewähltes Wasserzeichen: " + FitPathToWidth(picture, kOnePixelPerByte, width - labelWidth),
                         "Größe des Wasserzeichens: 1/2 [ 0,5 ] - fache Verkleinerung", "Transparenz: An",
                         "Horizontale Position (in Pixel): -5", "Vertikale Position (in Pixel): 20",
                         "Postion des Wasserzeichen: Links oben"}));
  EXPECT_NE((*rows)[9], "Ausgewähltes Wasserzeichen: " + picture) << "the name is shortened";
}

// Each checkbox key decides its own row, so the percent and own-size rows both appear. The width
// "12a" is not a number, so its row is dropped, while the height 600 comes from the current
// settings.
TEST(SettingsOverview, StoredProfileDecidesEveryRowByItsOwnKey) {
  TempDir dir;
  dir.Write("Hand", "<Configuration><BildQuality CheckBox_BildGroesse_Prozent=\"1\" "
                    "CheckBox_BildGroesse_EigeneGroesse=\"1\" Edit_BildGroesse_EigeneGroesse_X=\"12a\" "
                    "CheckBox_Faerbung_KeineFaerbung=\"0\" CheckBox_H2O_Text=\"1\" Edit_H2O=\"Gruß\"/>"
                    "<Panel_Font Name=\"Serif\"/></Configuration>");
  ConversionSettings current;
  current.Quality = 33;
  // The file has no quality key, so the row shows the current 33.
  auto rows = DescribeProfile(FolderOf(dir), "Hand", current, kOnePixelPerByte, 400);
  ASSERT_TRUE(rows.ok());
  EXPECT_EQ(*rows, (Rows{"Ausgewähltes Profil: Hand", "", "Bildqualität (in %): 33", "", "Originale Bildgröße: An",
                         "Prozentuale Anpassung: An", "Anpassung (in %): 100", "Eigene Größenanpassung: An",
                         "Höhe (in Pixel): 600", "", "", "Kein Wasserzeichen: An", "Wasserzeichenschrift: An",
                         "Wasserzeichentext:Gruß", "Schriftart+Serif"}));
}

// An invalid integer, truncated XML, a never-written name ("Fehlt") and "setup.xml" all fail. So
// do keys the overview never shows.
TEST(SettingsOverview, UnreadableOrMissingProfileGivesNoRows) {
  TempDir dir;
  dir.Write("Kaputt", "<Configuration><BildQuality ProgressBar_Sepia_Prozent=\"viel\"/></Configuration>");
  dir.Write("Halb", "<Configuration><BildQuality");
  // Keys the overview does not show still decide, as loading the profile would fail on them.
  dir.Write("Schrift", "<Configuration><Panel_Font CharSet=\"x\"/></Configuration>");
  dir.Write("Farbe", "<Configuration><BildQuality Panel_EigeneFaerbung_Farbe=\"rot\"/></Configuration>");
  dir.Write("setup.xml", "<Configuration/>");
  for (const char* name : {"Kaputt", "Halb", "Schrift", "Farbe", "Fehlt", "setup.xml"}) {
    EXPECT_FALSE(DescribeProfile(FolderOf(dir), name, ConversionSettings{}, kOnePixelPerByte, 400).ok()) << name;
  }
  // The message names the value, the element/attribute path and the full file path.
  EXPECT_EQ(DescribeProfile(FolderOf(dir), "Kaputt", ConversionSettings{}, kOnePixelPerByte, 400).message(),
            "Der Wert 'viel' von BildQuality/ProgressBar_Sepia_Prozent in der Datei '" + FolderOf(dir) +
                "Kaputt' ist keine gültige Ganzzahl.");
}

}  // namespace
}  // namespace lumivo
