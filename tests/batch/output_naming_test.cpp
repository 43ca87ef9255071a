/*
 * Tests how BuildOutputName picks the folder and file name of each output: destination mode,
 * folder structure kept below a root or the home, number prefixes on a collision or always, the
 * new extension, and names that are too long. FakeFolder answers the exists callback from a set
 * and adds each name it gives out, so later sources in a case collide with earlier ones, as in a
 * run. UserHomeFolder, ReplaceExtension, ApplyNumberPrefix and NumberPrefix are also tested on
 * their own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "batch/output_naming.h"
#include "support/temp_dir.h"

namespace lumivo {
namespace {

// A folder whose files are only names: every name given out counts as
// written, as it does in a run.
class FakeFolder {
 public:
  // Existing names seed the set, so a case can start with paths already taken.
  explicit FakeFolder(std::vector<std::string> existing = {}) : taken_(existing.begin(), existing.end()) {}
  std::string Name(const std::string& source, const OutputPlacement& placement) {
    // The callback answers from the set alone; no disk is touched.
    const auto out = BuildOutputName(source, placement, [this](const std::string& path) { return taken_.contains(path); });
    // Added after naming, so the next source sees this output as taken.
    taken_.insert(out.path());
    return out.path();
  }

 private:
  std::set<std::string> taken_;
};

// Positional fields; the parameter names show the third field as keeping structure and the fourth
// as always numbering.
OutputPlacement Chosen(bool keep, bool always) {
  return {DestinationMode::ChosenFolder, "/out", keep, always, {}, {}};
}

// Sources outside the root lose their folders, even through "..": "/home/me/Fotos/../x/b.png"
// becomes "/out/b.jpg".
OutputPlacement Below(std::string root) {
  return {DestinationMode::ChosenFolder, "/out", true, false, std::move(root), {}};
}

// Below the home only the part under it is kept; outside it the whole path is kept; "/home/me2"
// does not count as inside "/home/me".
OutputPlacement WithHome(std::string home, bool keep = true) {
  return {DestinationMode::ChosenFolder, "/out", keep, false, {}, std::move(home)};
}

struct NamingCase {
  const char* label;
  OutputPlacement placement;
  std::vector<std::string> sources;
  std::vector<std::string> expected;
  std::vector<std::string> existing = {};
};

// 197 characters plus ".png" is 201, one over the limit; 196 plus ".jpg" is 200, the longest name
// kept as it is.
const std::string kLong197(197, 'x');
const std::string kLong196(196, 'x');

// Builds names from a multi-byte piece, so characters and bytes differ: 130 of "ä" plus ".jpg" is
// 264 bytes, over Linux's 255-byte name limit at only 134 characters.
std::string Repeat(std::string_view piece, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += piece;
  return result;
}

TEST(BuildOutputName, NamesAndPlacesEveryOutput) {
  const std::string umlautName = Repeat("ä", 130);  // 130 characters, 260 bytes
  const std::string odd = "Grüße aus Köln ß 😀 a\xCC\x88";  // the last umlaut decomposed
  // Collisions count within a case only: "/y/a.bmp" maps to "/out/a.jpg", which "/x/a.png" already
  // took, so it gets [0001]_. With the structure kept, each folder numbers from [0001] on its own.
  // A leading "[digits]_" from an earlier run is dropped before numbering, and "[0041]a.png", with
  // no underscore, is counted on to [0042].
  const NamingCase cases[] = {
      {"flat, numbered on collision", Chosen(false, false), {"/x/a.png", "/y/a.bmp"}, {"/out/a.jpg", "/out/[0001]_a.jpg"}},
      {"flat, always numbered", Chosen(false, true), {"/x/a.png", "/y/a.bmp"}, {"/out/[0001]_a.jpg", "/out/[0002]_a.jpg"}},
      {"structure kept", Chosen(true, false), {"/x/a.png", "/y/a.bmp"}, {"/out/x/a.jpg", "/out/y/a.jpg"}},
      {"structure kept, always numbered", Chosen(true, true), {"/x/a.png", "/y/a.bmp"},
       {"/out/x/[0001]_a.jpg", "/out/y/[0001]_a.jpg"}},
      {"deep structure", Chosen(true, false), {"/home/me/Fotos/2011/Mai/a.png"}, {"/out/home/me/Fotos/2011/Mai/a.jpg"}},
      {"source in the root", Chosen(true, false), {"/a.png"}, {"/out/a.jpg"}},
      {"structure cannot climb out", Chosen(true, false), {"/x/../../../etc/a.png"}, {"/out/etc/a.jpg"}},
      {"beside a jpg source", {DestinationMode::BesideSource, "/out", true, false, {}, {}}, {"/a/b.jpg"}, {"/a/[0001]_b.jpg"},
       {"/a/b.jpg"}},
      {"beside, always numbered", {DestinationMode::BesideSource, "", false, true, {}, {}}, {"/a/b.png"}, {"/a/[0001]_b.jpg"}},
      {"no extension", Chosen(false, false), {"/x/README"}, {"/out/README.jpg"}},
      {"earlier prefixes dropped", Chosen(false, false), {"/x/[0007]_a.png"}, {"/out/a.jpg"}},
      {"earlier prefixes dropped, always numbered", Chosen(false, true), {"/x/[0007]_a.png"}, {"/out/[0001]_a.jpg"}},
      {"several earlier prefixes dropped", Chosen(false, false), {"/x/[0002]_[0001]_a.png"}, {"/out/a.jpg"}},
      {"a user's own brackets kept", Chosen(false, false), {"/x/Urlaub [2024]_Strand.png", "/x/[2024]_x_[5]_y.png"},
       {"/out/Urlaub [2024]_Strand.jpg", "/out/x_[5]_y.jpg"}},
      {"no digits, no prefix", Chosen(false, false), {"/x/[ab]_c.png"}, {"/out/_c.jpg"}},
      {"hidden source", Chosen(false, false), {"/x/.hidden", "/x/.hidden.png"}, {"/out/.hidden.jpg", "/out/[0001]_.hidden.jpg"}},
      {"bracket number counted on", Chosen(false, false), {"/x/[0041]a.png"}, {"/out/[0042]a.jpg"}},
      {"taken names skipped", Chosen(false, false), {"/x/a.png"}, {"/out/[0002]_a.jpg"},
       {"/out/a.jpg", "/out/[0001]_a.jpg"}},
      {"201 characters", Chosen(false, false), {"/x/" + kLong197 + ".png", "/y/" + kLong197 + ".bmp", "/z/" + kLong197},
       {"/out/[0001]__zuLang", "/out/[0002]_zuLang", "/out/[0003]_zuLang"}},
      {"200 characters stay", Chosen(false, false), {"/x/" + kLong196 + ".png"}, {"/out/" + kLong196 + ".jpg"}},
      {"201 characters after numbering", Chosen(false, true), {"/x/" + kLong196 + ".png"}, {"/out/[0001]__zuLang"}},
      {"more bytes than Linux allows", Chosen(false, false), {"/x/" + umlautName + ".png"}, {"/out/[0001]__zuLang"}},
      {"below a root", Below("/home/me/Fotos"), {"/home/me/Fotos/2024/a.png", "/home/me/Fotos/2024/Mai/b.png"},
       {"/out/2024/a.jpg", "/out/2024/Mai/b.jpg"}},
      {"below a root given with a slash", Below("/home/me/Fotos/"), {"/home/me/Fotos/2024/a.png"}, {"/out/2024/a.jpg"}},
      {"in the root itself", Below("/home/me"), {"/home/me/a.png"}, {"/out/a.jpg"}},
      {"below the system's root", Below("/"), {"/x/a.png"}, {"/out/x/a.jpg"}},
      {"outside its root", Below("/home/me/Fotos"), {"/home/other/a.png", "/home/me/Fotos/../x/b.png"},
       {"/out/a.jpg", "/out/b.jpg"}},
      {"below the home", WithHome("/home/me"), {"/home/me/Fotos/2024/a.png", "/home/me/./Fotos/../b.png"},
       {"/out/Fotos/2024/a.jpg", "/out/b.jpg"}},
      {"home given with a slash", WithHome("/home/me/"), {"/home/me/Fotos/a.png"}, {"/out/Fotos/a.jpg"}},
      {"directly in the home", WithHome("/home/me"), {"/home/me/a.png"}, {"/out/a.jpg"}},
      {"outside the home", WithHome("/home/me"), {"/srv/scans/a.tif", "/home/a.png", "/a.png"},
       {"/out/srv/scans/a.jpg", "/out/home/a.jpg", "/out/a.jpg"}},
      {"a name that only starts like the home", WithHome("/home/me"), {"/home/me2/a.png", "/home/me.old/b.png"},
       {"/out/home/me2/a.jpg", "/out/home/me.old/b.jpg"}},
      {"home without structure kept", WithHome("/home/me", false), {"/home/me/Fotos/a.png"}, {"/out/a.jpg"}},
      {"unusual characters unchanged", Chosen(true, false), {"/Fotos ß/" + odd + "/" + odd + ".png"},
       {"/out/Fotos ß/" + odd + "/" + odd + ".jpg"}},
  };
  // A fresh FakeFolder for each case, so no name from one case is taken in another.
  for (const auto& c : cases) {
    FakeFolder folder(c.existing);
    std::vector<std::string> names;
    for (const auto& source : c.sources) names.push_back(folder.Name(source, c.placement));
    EXPECT_EQ(names, c.expected) << c.label;
  }
}

TEST(BuildOutputName, NumberTenThousandHasFiveDigits) {
  std::vector<std::string> existing{"/out/a.jpg"};
  // NumberPrefix gives the bracketed number without the underscore, which is added here to match
  // the names that are tried.
  for (int k = 1; k <= 9999; ++k) existing.push_back("/out/" + NumberPrefix(k) + "_a.jpg");
  FakeFolder folder(existing);
  // "/out/a.jpg" and every number from 1 to 9999 are taken, so the next is 10000 and the prefix
  // grows to five digits.
  EXPECT_EQ(folder.Name("/x/a.png", Chosen(false, false)), "/out/[10000]_a.jpg");
}

TEST(BuildOutputName, LooksAtTheDiskByDefault) {
  test::TempDir dir;
  const auto source = dir.Write("b.jpg", "source").string();
  // No exists callback: the default looks at the real folder, where b.jpg itself exists, so the
  // output gets [0001]_.
  const auto out = BuildOutputName(source, {DestinationMode::BesideSource, "", true, false, {}, {}});
  // The folder ends in a slash and the name is given apart from it.
  EXPECT_EQ(out.folder, dir.path().string() + "/");
  EXPECT_EQ(out.name, "[0001]_b.jpg");
}

TEST(BuildOutputName, AHomeReachedThroughALinkIsTheSameHome) {
  test::TempDir dir;
  const auto real = dir.path() / "real";
  std::filesystem::create_directories(real / "Fotos" / "2024");
  std::filesystem::create_directories(dir.path() / "elsewhere");
  // link points at real, and real/Bilder is itself a link to a folder outside real.
  std::filesystem::create_directory_symlink(real, dir.path() / "link");
  std::filesystem::create_directory_symlink(dir.path() / "elsewhere", real / "Bilder");
  const std::string link = (dir.path() / "link").string();
  const struct {
    std::string home;
    std::string source;
    std::string folder;
  } cases[] = {
      {link, link + "/Fotos/2024/a.png", "/out/Fotos/2024/"},
      {link, real.string() + "/Fotos/2024/a.png", "/out/Fotos/2024/"},
      {real.string(), link + "/Fotos/2024/a.png", "/out/Fotos/2024/"},
      {link, link + "/a.png", "/out/"},
      {link, link + "/Bilder/a.png", "/out/Bilder/"},  // a link inside the home stays where it is written
  };
  // The home written through link or through real counts as the same home for a source written
  // either way; a link met below the home is kept as written, so Bilder stays in the path.
  for (const auto& c : cases) EXPECT_EQ(OutputFolder(c.source, WithHome(c.home)), c.folder) << c.home << " " << c.source;
}

TEST(UserHomeFolder, IsHomeWithASlashWhenAbsolute) {
  const char* before = std::getenv("HOME");
  // HOME is saved and put back, so later tests see it unchanged.
  const std::string saved = before ? before : "";
  ::setenv("HOME", "/home/me", 1);
  EXPECT_EQ(UserHomeFolder(), "/home/me/");
  ::setenv("HOME", "relative", 1);
  EXPECT_EQ(UserHomeFolder(), "");
  ::unsetenv("HOME");
  EXPECT_EQ(UserHomeFolder(), "");
  // When HOME was unset before, it is left unset, as it already is here.
  if (before) ::setenv("HOME", saved.c_str(), 1);
}

TEST(ReplaceExtension, EndsEveryNameInTheExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"photo.PNG", "photo.jpg"},    {"archive.tar.gz", "archive.tar.jpg"}, {"README", "README.jpg"},
      {"photo.jpg", "photo.jpg"},    {"/a.b/c", "c.jpg"},                   {"photo.", "photo.jpg"},
      {"Grüße.tiff", "Grüße.jpg"},   {".hidden", ".hidden.jpg"},             {"/x/.a.png", ".a.jpg"},
  };
  // "/a.b/c" shows that a dot in a folder is ignored and the folder dropped; ".hidden" counts as a
  // name with no extension.
  for (auto [name, expected] : cases) EXPECT_EQ(ReplaceExtension(name, "jpg"), expected) << name;
  // A leading dot in the extension given is not doubled.
  EXPECT_EQ(ReplaceExtension("x.png", ".jpg"), "x.jpg");
}

TEST(ApplyNumberPrefix, CountsOnOrAddsTheFirstNumber) {
  struct Case {
    const char* name;
    bool always;
    const char* expected;
  };
  // "[1x2]" keeps only its digits, 12, and counts on to 0013; "[x]" has no digits, so the bracket
  // goes and nothing replaces it, even with always set; a number too large for a 64-bit integer
  // still counts on digit by digit; "[a" with no closing bracket and a bracket not at the start
  // are not prefixes.
  const Case cases[] = {
      {"a.jpg", false, "a.jpg"},
      {"a.jpg", true, "[0001]_a.jpg"},
      {"[0041]a.jpg", false, "[0042]a.jpg"},
      {"[0041]a.jpg", true, "[0042]a.jpg"},
      {"[x]a.jpg", true, "a.jpg"},
      {"[1x2]a.jpg", false, "[0013]a.jpg"},
      {"[9999]a.jpg", false, "[10000]a.jpg"},
      {"[12345]a.jpg", false, "[12346]a.jpg"},
      {"[99999999999999999999999]a.jpg", false, "[100000000000000000000000]a.jpg"},
      {"[a.jpg", true, "[0001]_[a.jpg"},
      {"x[0001]a.jpg", false, "x[0001]a.jpg"},
  };
  for (const auto& c : cases) EXPECT_EQ(ApplyNumberPrefix(c.name, c.always), c.expected) << c.name;
}

}  // namespace
}  // namespace lumivo
