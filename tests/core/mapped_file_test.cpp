#include "core/mapped_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

#include "core/file_descriptor.h"
#include "support/temp_dir.h"

namespace lumivo {
namespace {

std::vector<std::uint8_t> Pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + i / 4096);
  return bytes;
}

// Pages a decoder is done with leave memory and come back from the file
// when it reads them again: the bytes stay what the file holds.
TEST(MappedFile, ReleasedPagesComeBackFromTheFile) {
  const test::TempDir temp;
  const std::vector<std::uint8_t> content = Pattern(std::size_t{3} << 20);
  const auto path = temp.Write("large.bin", content);
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  auto bytes = FileBytes::Map(file.get(), content.size());
  ASSERT_TRUE(bytes);
  ASSERT_TRUE(bytes->mapped());
  const std::span<const std::uint8_t> view = *bytes;
  ASSERT_TRUE(std::equal(view.begin(), view.end(), content.begin()));
  ReleaseFileBytesBefore(view.data() + view.size() / 2);
  ReleaseFileBytes(view.subspan(100, 70000));
  EXPECT_TRUE(std::equal(view.begin(), view.end(), content.begin()));
  // Bytes read into memory are left alone.
  const FileBytes read(content);
  ReleaseFileBytes(read);
  ReleaseFileBytesBefore(read.span().data() + read.span().size());
  EXPECT_TRUE(std::equal(read.span().begin(), read.span().end(), content.begin()));
  EXPECT_FALSE(bytes->changed());
}

// Another program cuts the file short while it is read: the pages past its
// new end read as zeros, the program goes on, and the bytes say so.
TEST(MappedFile, AFileCutShortWhileReadReadsAsZerosAndSaysSo) {
  const test::TempDir temp;
  const std::vector<std::uint8_t> content = Pattern(std::size_t{1} << 20);
  const auto path = temp.Write("cut.bin", content);
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  auto bytes = FileBytes::Map(file.get(), content.size());
  ASSERT_TRUE(bytes);
  ASSERT_EQ(::truncate(path.c_str(), 4096), 0);
  const std::span<const std::uint8_t> view = *bytes;
  EXPECT_EQ(view[10], content[10]);
  unsigned sum = 0;
  for (std::size_t i = 8192; i < view.size(); i += 4096) sum += view[i];
  EXPECT_EQ(sum, 0u);
  EXPECT_TRUE(bytes->changed());
}

}  // namespace
}  // namespace lumivo
