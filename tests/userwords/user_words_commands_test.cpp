// The word-list commands as the page calls them, run by a copy of the program in a folder
// the test owns (its program folder), with HOME pointing where the test says.
#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using varqel::testing::read_file;
using varqel::testing::TemporaryFolder;
using varqel::testing::write_file;

// Four letters of two UTF-8 bytes each.
const std::string kitab = "\xDA\xA9\xD8\xAA\xD8\xA7\xD8\xA8";  // کتاب

// One installed copy of the probe and the environment it runs in. Two values may share a folder
// and differ in home, as the test of refused words does.
struct Program {
  fs::path folder;
  fs::path home;
  std::string path_variable = "/usr/bin:/bin";

  fs::path executable() const { return folder / "words_probe"; }

  // The probe is copied because its program folder is the one its executable lies in; running the
  // built one in place would put the word lists beside it.
  void install() const {
    fs::create_directories(folder);
    fs::copy_file(VARQEL_APP_PROBE, executable(), fs::copy_options::overwrite_existing);
  }

  // Starts the probe with its standard output sent to a file and returns without waiting. The
  // caller must wait for the returned process and only then read the file.
  pid_t start(const std::vector<std::string>& arguments, const fs::path& output) const {
    // The child gets these two variables and nothing else from the test's environment, so the real
    // home folder cannot affect the result.
    std::vector<std::string> environment = {"HOME=" + home.string(), "PATH=" + path_variable};
    std::vector<char*> argv = {const_cast<char*>(executable().c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    const std::string program = executable().string();
    EXPECT_EQ(posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    return child;
  }

  // "json …" or "error …".
  std::string call(const std::string& command, const nlohmann::json& arguments = nlohmann::json::object()) const {
    // Lies beside the built probe, not in the program folder, so an answer can be recorded even
    // when a test has filled that folder's disk. The process id keeps test processes running side
    // by side from sharing the file.
    const fs::path output = fs::path(VARQEL_APP_PROBE).parent_path() / ("probe-" + std::to_string(getpid()) + ".out");
    int status = 0;
    waitpid(start({command, arguments.dump()}, output), &status, 0);
    // The probe also exits with 0 when a command answers with an error, so another status means
    // that it crashed or was called wrongly.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::string answer = read_file(output);
    fs::remove(output);
    return answer;
  }
};

std::string add(const Program& program, const std::string& category, const std::string& word) {
  return program.call("add_user_word", {{"category", category}, {"word", word}});
}

// A file put in the place of another has a different inode, even if its text is the same.
// Comparing the text alone would miss such a rewrite.
ino_t inode_of(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_ino;
}

TEST(AddUserWord, WritesTheTrimmedWordOnceWithCrLf) {
  TemporaryFolder scratch;
  const Program program{scratch.path() / "program", scratch.path() / "home"};
  program.install();
  const fs::path isam = program.folder / "isam.txt";

  EXPECT_EQ(add(program, "noun", "  " + kitab + " "), "json null");
  EXPECT_EQ(read_file(isam), kitab + "\r\n");
  const ino_t first = inode_of(isam);
  // "noun" and "isam" are two names for the same list, so this is a repeat of the word added
  // above.
  EXPECT_EQ(add(program, "isam", kitab), "json null");
  EXPECT_EQ(read_file(isam), kitab + "\r\n");
  EXPECT_EQ(inode_of(isam), first) << "a word already listed must not rewrite the file";

  EXPECT_EQ(add(program, "verb", "w"), "json null");
  EXPECT_EQ(add(program, "unknown", "u"), "json null");
  EXPECT_EQ(add(program, "english", "Varqel"), "json null");
  EXPECT_EQ(read_file(program.folder / "fale.txt"), "w\r\n");
  EXPECT_EQ(read_file(program.folder / "namaloom.txt"), "u\r\n");
  EXPECT_EQ(read_file(program.folder / "english.txt"), "Varqel\r\n");
  // The check for a writable folder creates this file and must remove it again.
  EXPECT_FALSE(fs::exists(program.folder / ".write-test"));
}

TEST(AddUserWord, RefusesWhatIsNotOneWordOfAKnownCategory) {
  TemporaryFolder scratch;
  const Program program{scratch.path() / "program", scratch.path() / "home"};
  program.install();
  // Category names are matched exactly: neither a capital letter nor a trailing space is forgiven.
  EXPECT_EQ(add(program, "Noun", kitab), "error Unknown word category \"Noun\".");
  EXPECT_EQ(add(program, "noun ", kitab), "error Unknown word category \"noun \".");

  // Neither folder usable: the single-word test still comes first.
  const Program nowhere{program.folder, scratch.path() / "home-is-a-file"};
  // With a plain file as home, no application folder can be created below it.
  write_file(nowhere.home, "x");
  // A folder of this name stops the probe file from being opened for writing, which works even
  // when the tests run as root.
  fs::create_directory(program.folder / ".write-test");
  // Two words, nothing, a tab, a no-break space, and two control characters. Some literals are
  // split before "b" because a hex escape would otherwise take that letter in as another digit.
  for (const std::string word : {"\xD8\xAF\xD9\x88 \xD9\x84\xD9\x81\xD8\xB8", "", "\t", "a\xC2\xA0" "b", "a\x7F", "a\xC2\x85" "b"}) {
    EXPECT_EQ(add(nowhere, "noun", word), "error Only a single word can be added.") << word;
  }
  EXPECT_EQ(add(nowhere, "noun", kitab), "error No folder could be found for the word lists.");
  EXPECT_EQ(nowhere.call("list_user_words"), "error No folder could be found for the word lists.");
}

TEST(AddUserWord, RewritesAUtf16ListAsUtf8WithCrLf) {
  TemporaryFolder scratch;
  const Program program{scratch.path() / "program", scratch.path() / "home"};
  program.install();
  // The length is given because the text holds zero bytes: 2 for the mark and 16 for eight UTF-16
  // units. The literal is split before the digits so that "\0" does not join with them into a
  // longer octal escape.
  write_file(program.folder / "namaloom.txt", std::string("\xFF\xFEw\0" "1\0\n\0\n\0 \0\n\0w\0" "2\0", 18));

  // Skips the five characters of "json " that the probe puts before the answer.
  const auto listed = nlohmann::json::parse(program.call("list_user_words").substr(5));
  EXPECT_EQ(listed["namaloom"], nlohmann::json({"w1", "w2"}));
  EXPECT_EQ(add(program, "namaloom", "w3"), "json null");
  // Adding one word rewrites the whole list: the blank lines go, and w2, which had no line end,
  // gains one.
  EXPECT_EQ(read_file(program.folder / "namaloom.txt"), "w1\r\nw2\r\nw3\r\n");
}

TEST(AddUserWord, LeavesAListItCannotReadAlone) {
  TemporaryFolder scratch;
  const Program program{scratch.path() / "program", scratch.path() / "home"};
  program.install();
  // A folder in place of the list makes reading fail. The add must report that and not treat the
  // list as empty and replace it.
  fs::create_directory(program.folder / "fale.txt");
  const std::string answer = add(program, "verb", "w");
  EXPECT_EQ(answer, "error Could not save " + (program.folder / "fale.txt").string() + ": Is a directory");
  EXPECT_TRUE(fs::is_directory(program.folder / "fale.txt"));
}

TEST(WordListsFolder, ProgramFolderWhenItHoldsAnUrduListOrIsWritable) {
  TemporaryFolder scratch;
  const Program program{scratch.path() / "program", scratch.path() / "home"};
  program.install();
  const fs::path application = program.home / "Library/Application Support/VarqelMultiplatform";
  // Each call runs a new process, so the folder is chosen afresh from what is on disk at that
  // moment.
  const auto folder_of = [&] {
    return nlohmann::json::parse(program.call("list_user_words").substr(5)).at("folder").get<std::string>();
  };

  EXPECT_EQ(folder_of(), program.folder.string());
  // A probe that fails (a folder where its file would go) and only english.txt: the application folder.
  fs::create_directory(program.folder / ".write-test");
  write_file(program.folder / "english.txt", "colour\r\n");
  EXPECT_EQ(folder_of(), application.string());
  EXPECT_TRUE(fs::is_directory(application)) << "the probe creates the application folder";
  const auto listed = nlohmann::ordered_json::parse(program.call("list_user_words").substr(5));
  // The ordered type keeps the keys as written, so their order is checked too. The english list is
  // empty because "colour" lies in the program folder, which was not chosen.
  EXPECT_EQ(listed.dump(), nlohmann::ordered_json({{"isam", nlohmann::json::array()},
                                                   {"fale", nlohmann::json::array()},
                                                   {"namaloom", nlohmann::json::array()},
                                                   {"english", nlohmann::json::array()},
                                                   {"folder", application.string()}})
                               .dump());
  // An Urdu list there keeps the program folder even though it cannot be written.
  write_file(program.folder / "namaloom.txt", "x\n");
  EXPECT_EQ(folder_of(), program.folder.string());
}

TEST(AddUserWord, AFullDiskLeavesTheOldListWhole) {
  TemporaryFolder scratch;
  const fs::path disk = scratch.path() / "disk";
  fs::create_directory(disk);
  // Mounting needs privileges that an ordinary user lacks, so the test is skipped without them.
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=128m") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
  {
    // The program lives on the small disk; its Urdu list there makes it the word-lists folder.
    const Program program{disk, scratch.path() / "home"};
    // The program and the old list must be in place before the disk is filled, or there would be
    // no room for them.
    program.install();
    const std::string old_list = "w1\r\nw2\r\n";
    write_file(disk / "isam.txt", old_list);
    {
      std::FILE* filler = std::fopen((disk / "filler").c_str(), "wb");
      const std::string block(4096, 'x');
      // Flushing after each block brings a full disk to light at once, rather than leaving data in
      // the stream's buffer.
      while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
      }
      std::fclose(filler);
    }
    // These checks do not end the test when they fail, so the unmount below is still reached.
    EXPECT_EQ(add(program, "isam", kitab),
              "error Could not save " + (disk / "isam.txt").string() + ": No space left on device");
    EXPECT_EQ(read_file(disk / "isam.txt"), old_list);
    // The unfinished new list must not stay behind after the failure.
    EXPECT_FALSE(fs::exists(disk / "isam.txt.saving"));
  }
  ::umount(disk.c_str());
}

// Both processes read, extend and save the same list 200 times. Without a lock around those steps,
// one could overwrite a word the other had just saved.
TEST(AddUserWord, TwoProgramsAddingAtOnceKeepEveryWord) {
  TemporaryFolder scratch;
  const Program program{scratch.path() / "program", scratch.path() / "home"};
  program.install();
  std::vector<pid_t> children;
  std::set<std::string> expected;
  for (const std::string prefix : {"a", "b"}) {
    std::vector<std::string> arguments = {"add-each", "unknown"};
    for (int i = 0; i < 200; ++i) {
      arguments.push_back(prefix + std::to_string(i));
      expected.insert(arguments.back());
    }
    children.push_back(program.start(arguments, scratch.path() / (prefix + ".out")));
  }
  for (const pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const auto listed = nlohmann::json::parse(program.call("list_user_words").substr(5));
  const auto words = listed["namaloom"].get<std::vector<std::string>>();
  // The set below would hide a word written twice; the count shows it.
  EXPECT_EQ(words.size(), 400u);
  EXPECT_EQ(std::set<std::string>(words.begin(), words.end()), expected);
}

TEST(OpenUserWordsFolder, StartsTheOpenerWithTheFolderAlone) {
  TemporaryFolder scratch;
  Program program{scratch.path() / "program with a space", scratch.path() / "home"};
  program.install();
  const fs::path tools = scratch.path() / "tools", record = scratch.path() / "opened";
  fs::create_directory(tools);
  write_file(tools / "xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + record.string() + ".part\"\nmv \"" +
                                     record.string() + ".part\" \"" + record.string() + "\"\n");
  fs::permissions(tools / "xdg-open", fs::perms::owner_all);
  program.path_variable = tools.string() + ":/usr/bin:/bin";

  EXPECT_EQ(program.call("open_user_words_folder"), "json null");
  // The command may answer before the opener has run, so this waits up to 200 times 25 ms, or 5
  // seconds.
  for (int i = 0; i < 200 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_EQ(read_file(record), "1|" + program.folder.string() + "|");

  // This folder was never created, so no opener can be found through PATH.
  program.path_variable = (scratch.path() / "empty").string();
  EXPECT_EQ(program.call("open_user_words_folder"),
            "error Could not open " + program.folder.string() + ": No such file or directory");
}

}  // namespace
