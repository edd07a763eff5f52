/*
 * Maps real files into memory and checks the bytes or the refusal sentence that map_file_limited
 * gives. It then shortens files that are already mapped, which makes the system raise SIGBUS on
 * access past the new end. Inside a mapping made by map_file_limited such a read must give zeros,
 * while a bus error anywhere else must still kill the process.
 */
#include "documents/mapped_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "documents/scratch_folder.h"

namespace varqel::documents {
namespace {

// The string is built from pointer and size, so zero bytes in the file do not cut it short.
std::string text_of(const MappedFile& file) {
  const auto bytes = file.bytes();
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

TEST(MapFileLimited, GivesTheBytesOrTheSentencesOfAReadFile) {
  test::ScratchFolder folder;
  const std::string small = folder.file("small.bin"), empty = folder.file("empty.bin"), over = folder.file("over.bin");
  test::write_file(small, std::string("a\0b\xFF", 4));
  test::write_file(empty, "");
  test::write_file(over, std::string(11, 'x'));
  std::filesystem::create_directory(folder.file("folder.bin"));

  // The empty file is a case of its own, because mmap refuses a length of zero; it must still give
  // a MappedFile with no bytes.
  for (const auto& [path, bytes] : {std::pair{small, std::string("a\0b\xFF", 4)}, std::pair{empty, std::string()}}) {
    auto mapped = map_file_limited(path, 10, "a test file");
    ASSERT_TRUE(std::holds_alternative<MappedFile>(mapped)) << std::get<Failure>(mapped).sentence;
    EXPECT_EQ(text_of(std::get<MappedFile>(mapped)), bytes) << path;
  }
  // The limit is 10 bytes and the file has 11. The sentence counts whole megabytes, so such a
  // small limit reads as "0 MB".
  const struct {
    std::string path;
    std::string sentence;
  } refused[] = {
      {over, "\u201C" + over + "\u201D is too large to open as a test file (over 0 MB)."},
      {folder.file("folder.bin"), "\u201C" + folder.file("folder.bin") + "\u201D is not a file."},
      {folder.file("missing.bin"), "Could not read \u201C" + folder.file("missing.bin") + "\u201D: No such file or directory"},
  };
  for (const auto& c : refused) {
    auto mapped = map_file_limited(c.path, 10, "a test file");
    ASSERT_TRUE(std::holds_alternative<Failure>(mapped)) << c.path;
    EXPECT_EQ(std::get<Failure>(mapped).sentence, c.sentence);
  }
}

TEST(MapFileLimited, AFileCutShortWhileMappedReadsAsZerosPastItsEnd) {
  test::ScratchFolder folder;
  const std::string path = folder.file("shrinking.bin");
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  // With pages of 4096 bytes the file fills three. After the cut to 100 bytes, the second and
  // third lie wholly past its end.
  test::write_file(path, std::string(3 * page, 'A'));
  auto mapped = map_file_limited(path, 1 << 20, "a test file");
  ASSERT_TRUE(std::holds_alternative<MappedFile>(mapped));
  const auto bytes = std::get<MappedFile>(mapped).bytes();
  ASSERT_EQ(::truncate(path.c_str(), 100), 0);
  EXPECT_EQ(bytes[50], 'A');
  // This read and the next would each raise SIGBUS in a plain mapping. With 4096-byte pages they
  // touch bytes 8199 and 4096.
  EXPECT_EQ(bytes[2 * page + 7], 0);
  EXPECT_EQ(bytes[page], 0);
  // Read last, to show that handling the two faults left the real data in the first page alone.
  EXPECT_EQ(bytes[99], 'A');
}

// EXPECT_EXIT runs the block in a child process, so the signal does not end the test program. Exit
// code 0 would mean that the bad read was survived, and 2 that the file could not be shortened;
// both fail the test. The volatile pointer keeps the compiler from dropping a read whose value is
// not used.
TEST(MapFileLimitedDeathTest, ABusErrorOutsideItsMappingsStillEndsTheProgram) {
  test::ScratchFolder folder;
  const std::string guarded = folder.file("guarded.bin"), other = folder.file("other.bin");
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  test::write_file(guarded, std::string(page, 'G'));
  test::write_file(other, std::string(2 * page, 'O'));
  EXPECT_EXIT(
      {
        auto kept = map_file_limited(guarded, 1 << 20, "a test file");  // the guard is in place
        const int fd = ::open(other.c_str(), O_RDONLY);
        auto* bytes = static_cast<volatile const char*>(::mmap(nullptr, 2 * page, PROT_READ, MAP_PRIVATE, fd, 0));
        if (::truncate(other.c_str(), 10) != 0) std::_Exit(2);
        (void)bytes[page + 1];
        std::_Exit(0);
      },
      ::testing::KilledBySignal(SIGBUS), "");
}

}  // namespace
}  // namespace varqel::documents
