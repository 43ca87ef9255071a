/*
 * Pins down the FileTypeTable rows and the two open-dialog filters built from a set of check
 * marks. The table holds 38 classic rows followed by six newer image types, each with its own
 * extension and with a mask and description that agree. BuildOpenDialogFilter gives pipe-separated
 * pairs of description and pattern led by a combined "Alle" entry. OpenDialogNameFilters gives the
 * same choices as separate strings, with the combined patterns joined by spaces.
 */
#include "filelist/file_type_table.h"

#include <gtest/gtest.h>

#include <set>

namespace lumivo {
namespace {

TEST(FileTypeTable, HoldsTheClassicRowsAndTheNewerTypesAfterThem) {
  // 44 = the 38 classic rows plus the six newer extensions listed below.
  ASSERT_EQ(FileTypeTable.size(), 44u);
  EXPECT_EQ(FileTypeTable.front().description, "Alias/Wavefront Images (*.rla)");
  EXPECT_EQ(FileTypeTable[37].description, "ZSoft Paintbrush Images (*.pcx)");
  // Appended, so the stored keys and row indices of the first 38 keep their meaning.
  const std::string_view newer[] = {"heic", "heif", "hif", "avif", "webp", "jxl"};
  for (std::size_t i = 0; i < std::size(newer); ++i) EXPECT_EQ(FileTypeTable[38 + i].extension, newer[i]);
  EXPECT_EQ(FileTypeTable[38].description, "HEIC Images (*.heic)");
  EXPECT_EQ(FileTypeTable.back().description, "JPEG XL Images (*.jxl)");
  EXPECT_EQ(FileTypeTable[28].mask, "*.rgba");
  std::set<std::string_view> extensions;
  for (const FileType& type : FileTypeTable) {
    EXPECT_EQ(type.mask, "*." + std::string(type.extension));
    EXPECT_TRUE(type.description.ends_with("(" + std::string(type.mask) + ")")) << type.description;
    extensions.insert(type.extension);
  }
  // A repeated extension would make the set smaller than the table.
  EXPECT_EQ(extensions.size(), FileTypeTable.size()) << "every row has its own stored key";
  for (std::size_t row = 30; row <= 34; ++row) EXPECT_TRUE(FileTypeTable[row].description.starts_with("Truevision Images"));
}

TEST(FileTypeTable, OpenDialogFilterFollowsTheCheckMarks) {
  FileTypeChecks checked{};
  // With no marks, both forms hold only the all-files entry.
  EXPECT_EQ(BuildOpenDialogFilter(checked), "Alle Dateien (*.*)|*.*");
  EXPECT_EQ(OpenDialogNameFilters(checked), std::vector<std::string>{"Alle Dateien (*)"});

  // Rows 4 and 13 are the bmp and jpg rows. The combined entry lists them in table order, and in
  // the pipe form each pattern and the whole string end with a separator.
  checked[4] = checked[13] = true;
  EXPECT_EQ(BuildOpenDialogFilter(checked),
            "Alle (*.bmp;*.jpg;)|*.bmp;*.jpg;|Bitmaps (*.bmp)|*.bmp|JPG-Grafikdatei (*.jpg)|*.jpg|");
  EXPECT_EQ(OpenDialogNameFilters(checked),
            (std::vector<std::string>{"Alle (*.bmp *.jpg)", "Bitmaps (*.bmp)", "JPG-Grafikdatei (*.jpg)"}));

  // With every mark set, the combined entry runs in table order from the first row to the last
  // newer type.
  checked.fill(true);
  const std::string all = BuildOpenDialogFilter(checked);
  EXPECT_TRUE(all.starts_with("Alle (*.rla;*.rpf;")) << all;
  EXPECT_NE(all.find("*.pcx;*.heic;*.heif;*.hif;*.avif;*.webp;*.jxl;)"), std::string::npos) << all;
  EXPECT_TRUE(all.ends_with("|WebP Images (*.webp)|*.webp|JPEG XL Images (*.jxl)|*.jxl|")) << all;
  const std::vector<std::string> nameFilters = OpenDialogNameFilters(checked);
  // 45 = the combined entry plus one entry for each of the 44 rows.
  ASSERT_EQ(nameFilters.size(), 45u);
  EXPECT_TRUE(nameFilters.front().ends_with(" *.pcx *.heic *.heif *.hif *.avif *.webp *.jxl)")) << nameFilters.front();
  // Index 39 is row 38, the first newer type, because the combined entry comes first.
  EXPECT_EQ(nameFilters[39], "HEIC Images (*.heic)");
}

}  // namespace
}  // namespace lumivo
