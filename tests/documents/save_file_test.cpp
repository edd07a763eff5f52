/*
 * Saves files through save_file_atomically and then checks what is on disk, both after a success
 * and after a failure or a kill part way. An empty result means success, while a failure carries a
 * sentence that is compared word for word. The temporary file is expected beside the target, under
 * the same path plus ".saving". The tests that need a resource limit or a kill do the save in a
 * forked child, so the parent lives on to inspect the files.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

#include "documents/file_io.h"
#include "documents/scratch_folder.h"

namespace varqel::documents {
namespace {

using test::ScratchFolder;

std::string q(const std::string& path) { return "\u201C" + path + "\u201D"; }

TEST(SaveFileAtomically, KeepsTheOldFilesPermissionBits) {
  ScratchFolder folder;
  const std::string path = folder.file("read-only.vqm");
  test::write_file(path, "old");
  // With the mode at 0440 an ordinary user cannot open the target for writing, so only putting a
  // new file in its place can succeed.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  ASSERT_FALSE(save_file_atomically(path, "new"));
  EXPECT_EQ(test::read_file(path), "new");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(info.st_mode & 07777, 0440u);
}

TEST(SaveFileAtomically, ALeftoverTemporaryFileDoesNotBlockTheSave) {
  ScratchFolder folder;
  const std::string path = folder.file("doc.vqm");
  test::write_file(path + ".saving", "half a document from a crash");
  ASSERT_FALSE(save_file_atomically(path, "whole"));
  EXPECT_EQ(test::read_file(path), "whole");
  EXPECT_FALSE(std::filesystem::exists(path + ".saving"));
}

TEST(SaveFileAtomically, ATemporaryPathThatCannotBeCreatedLeavesEverythingAsItWas) {
  ScratchFolder folder;
  const std::string path = folder.file("doc.vqm");
  test::write_file(path, "old");
  // A directory at the temporary path makes its creation fail before the target is touched.
  std::filesystem::create_directory(path + ".saving");
  const auto failed = save_file_atomically(path, "new");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->sentence, "Could not write " + q(path) + ": File exists");
  EXPECT_EQ(test::read_file(path), "old");
  EXPECT_TRUE(std::filesystem::is_directory(path + ".saving"));
}

TEST(SaveFileAtomically, AFailedRenameRemovesTheTemporaryFile) {
  ScratchFolder folder;
  const std::string path = folder.file("occupied.vqm");
  // A file cannot be renamed over a directory, so this failure comes only after the temporary file
  // has been written.
  std::filesystem::create_directory(path);
  test::write_file(path + "/inside", "keep");
  const auto failed = save_file_atomically(path, "new");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->sentence, "Could not save " + q(path) + ": Is a directory");
  EXPECT_FALSE(std::filesystem::exists(path + ".saving"));
  EXPECT_EQ(test::read_file(path + "/inside"), "keep");
}

TEST(SaveFileAtomically, AFailedWriteLeavesTheOldFileByteIdentical) {
  ScratchFolder folder;
  const std::string path = folder.file("doc.vqm");
  const std::string old(5000, 'o');
  test::write_file(path, old);
  // A file-size limit makes the write fail part way, as a full disk would.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit code and leaves with _exit, so its copy of the folder
  // object does not delete the files the parent still has to check.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, writing past 1024 bytes fails with an error instead of killing the
    // child.
    const rlimit limit{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const auto failed = save_file_atomically(path, std::string(1 << 20, 'n'));
    ::_exit(failed && failed->sentence == "Could not write " + q(path) + ": File too large" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child ended by a signal has no exit code to read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(test::read_file(path), old);
  EXPECT_FALSE(std::filesystem::exists(path + ".saving"));
}

TEST(SaveFileAtomically, AKilledSaveNeverLeavesATruncatedTarget) {
  ScratchFolder folder;
  const std::string path = folder.file("large.vqm");
  // 16 MiB makes each save slow enough for a kill to land inside one.
  const std::size_t size = 16u << 20;
  test::write_file(path, std::string(size, 'a'));
  for (int round = 0; round < 4; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop. Each save is filled with a single letter, from b to z
      // and round again.
      for (char fill = 'b';; fill = fill == 'z' ? 'b' : static_cast<char>(fill + 1))
        save_file_atomically(path, std::string(size, fill));
    }
    // The waits are 40, 77, 114 and 151 ms, so the kills fall at different points of a save.
    std::this_thread::sleep_for(std::chrono::milliseconds(40 + 37 * round));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const std::string saved = test::read_file(path);
    ASSERT_EQ(saved.size(), size) << "round " << round;
    // One repeated letter means the file comes from a single save; a mix of two would show here.
    // The size check above also keeps front() off an empty string.
    EXPECT_EQ(saved.find_first_not_of(saved.front()), std::string::npos) << "round " << round;
  }
}

}  // namespace
}  // namespace varqel::documents
