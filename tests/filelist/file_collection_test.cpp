/*
 * Exercises CollectFiles, which walks a folder for names matching a mask and appends the full
 * paths to a list. It also exercises MatchesMarkedFileType, which checks a name's ending against
 * marked extensions. The tests build real trees in a temporary folder, with symlinks, dot names,
 * mixed case and non-ASCII names, and compare the exact list in order. They pin down that each
 * folder's files come before its sub-folders, that case is ignored, that digit runs compare by
 * value, that dot-named folders are skipped, and that directory links are not descended.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "filelist/file_collection.h"
#include "support/temp_dir.h"

namespace lumivo {
namespace {

namespace fs = std::filesystem;

TEST(CollectFiles, TakesFilesBeforeSubFoldersInAFixedOrder) {
  test::TempDir dir;
  for (const char* name : {"a.jpg", "sub/b.jpg", "sub/deeper/d.jpg", "aa/x.jpg", "B.JPG", "a10.jpg", "a2.jpg",
                           "A1.jpg", "a1.jpg", "B1.jpg", "a01.jpg", "z.png", ".hidden/c.jpg", ".dot.jpg", "sub/.x/e.jpg",
                           "tree/c/x.jpg", "tree/B/x.jpg", "tree/a/x.jpg", "tree/10/x.jpg", "tree/9/x.jpg"})
    dir.Write(name, "x");
  // Either directory link would repeat the tree if it were followed. The expected list holds
  // nothing under loop or sub/again.
  fs::create_directory_symlink(dir.path(), dir / "loop");
  fs::create_directory_symlink(dir / "sub", dir / "sub/again");
  // A link to a file is listed under its own name. The link to a missing file is not listed.
  fs::create_symlink(dir / "a.jpg", dir / "link.jpg");
  fs::create_symlink(dir / "gone.jpg", dir / "dangling.jpg");
  // A folder whose name matches the mask is not taken as a file.
  fs::create_directory(dir / "folder.jpg");

  // Found paths are appended, so what the list held before stays first.
  std::vector<std::string> list{"earlier entry"};
  CollectFiles(dir.path().string(), "*.jpg", list);
  const std::string root = dir.path().string() + "/";
  // Traced: .dot.jpg is listed although the .hidden folder is skipped. a2 precedes a10 because
  // digit runs compare by value. B.JPG sorts among the b names because case is ignored. A1, a01
  // and a1 keep a fixed tie order. Under tree, the folders go 9, 10, a, B, c.
  const std::vector<std::string> expected{
      "earlier entry",        root + ".dot.jpg",      root + "a.jpg",         root + "A1.jpg",
      root + "a01.jpg",       root + "a1.jpg",        root + "a2.jpg",        root + "a10.jpg",
      root + "B.JPG",         root + "B1.jpg",        root + "link.jpg",      root + "aa/x.jpg",
      root + "sub/b.jpg",     root + "sub/deeper/d.jpg", root + "tree/9/x.jpg", root + "tree/10/x.jpg",
      root + "tree/a/x.jpg",  root + "tree/B/x.jpg",  root + "tree/c/x.jpg",
  };
  EXPECT_EQ(list, expected);
}

TEST(CollectFiles, KeepsUnusualNamesAndSkipsUnreadableFolders) {
  test::TempDir dir;
  // The escaped bytes follow a and o as characters of their own, and the collected path must keep
  // every byte as written.
  const std::string folder = "Fotos ß/Grüße 😀 a\xCC\x88";
  const std::string file = "Bild Ä 😀 o\xCC\x88.jpg";
  dir.Write(folder + "/" + file, "x");

  std::vector<std::string> list;
  // The root's trailing slash still yields paths with a single slash, and the upper-case mask
  // finds the lower-case .jpg file.
  CollectFiles((dir / "Fotos ß").string() + "/", "*.JPG", list);
  EXPECT_EQ(list, std::vector<std::string>{dir.path().string() + "/" + folder + "/" + file});

  // A folder that does not exist adds nothing and raises no error: the list stays at one entry.
  CollectFiles((dir / "missing").string(), "*.jpg", list);
  EXPECT_EQ(list.size(), 1u);
}

TEST(CollectFiles, TakesTheNewerTypesInAnyLetterCase) {
  test::TempDir dir;
  for (const char* name : {"a.heic", "B.HEIC", "c.Heif", "d.HIF", "e.avif", "F.AVIF", "g.webp", "h.WEBP", "i.jxl",
                           "J.JXL", "k.heics", "l.jxl.txt"})
    dir.Write(name, "x");
  const std::string root = dir.path().string() + "/";
  // Each mask takes only its own extension in any case. "*.heic" leaves out k.heics and "*.jxl"
  // leaves out l.jxl.txt, so the whole ending must match.
  const struct {
    const char* mask;
    std::vector<std::string> found;
  } cases[] = {
      {"*.heic", {root + "a.heic", root + "B.HEIC"}}, {"*.heif", {root + "c.Heif"}},
      {"*.hif", {root + "d.HIF"}},                    {"*.avif", {root + "e.avif", root + "F.AVIF"}},
      {"*.webp", {root + "g.webp", root + "h.WEBP"}}, {"*.jxl", {root + "i.jxl", root + "J.JXL"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> list;
    CollectFiles(dir.path().string(), c.mask, list);
    EXPECT_EQ(list, c.found) << c.mask;
  }
}

// The cases fit a comparison of the name's last three characters with each mark's last three,
// ignoring case. x.JPEG matches JPEG by "PEG", x.tiff fails TIF because it ends in "iff",
// "photojpg" needs no dot, and "pg" is too short.
TEST(MatchesMarkedFileType, ComparesTheLastThreeCharacters) {
  const std::vector<std::string> marked{"JPG", "JPEG", "TIF"};
  const std::pair<const char*, bool> cases[] = {
      {"/x/a.jpg", true}, {"x.JPEG", true},   {"x.tiff", false}, {"photojpg", true},
      {"a.png", false},   {"pg", false},      {"", false},       {"/Grüße/ß.Jpg", true},
  };
  for (auto [name, expected] : cases) EXPECT_EQ(MatchesMarkedFileType(name, marked), expected) << name;
  // An empty list of marks matches nothing.
  EXPECT_FALSE(MatchesMarkedFileType("a.jpg", {}));

  const std::vector<std::string> newer{"heic", "avif", "webp", "jxl"};
  const std::pair<const char*, bool> newerCases[] = {
      {"/x/a.heic", true}, {"A.HEIC", true}, {"b.Avif", true}, {"c.WEBP", true},
      {"d.JXL", true},     {"e.heif", false}, {"f.hif", false}, {"g.jpg", false},
  };
  for (auto [name, expected] : newerCases) EXPECT_EQ(MatchesMarkedFileType(name, newer), expected) << name;
}

}  // namespace
}  // namespace lumivo
