/*
 * Checks how UpdateUrl is found in INI text and how read_settings_file chooses its file. The
 * program folder is tried before the support folder, and where neither has a readable file the
 * default text is written. The result carries an address in every tested case, and a path only if
 * a file was read or written. The last test goes through the probe program, because the call
 * without arguments depends on where the executable runs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "program/settings_file.h"
#include "temporary_folder.h"

namespace varqel::program {
namespace {

using testing::read_file;
using testing::TemporaryFolder;
using testing::write_file;

struct LookupCase {
  const char* text;
  // Empty both when no line has the key and when the first line with it has an empty value.
  std::optional<std::string> value;
};

class IniLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(IniLookup, FindsTheFirstMatchingKey) { EXPECT_EQ(find_ini_value(GetParam().text, "UpdateUrl"), GetParam().value); }

// The first line with the key decides, even with an empty value: "UpdateUrl=" hides the filled
// line after it, and so does a value made only of quotes. Keys match in any letter case and under
// any section, and whitespace around key and value is trimmed, wide and no-break spaces included.
// Spaces inside the quotes stay, as in " padded ". Only the first "=" separates, so
// "UpdateUrl=a=b" gives "a=b", and a ";" after the value belongs to it.
INSTANTIATE_TEST_SUITE_P(
    SettingsFile, IniLookup,
    ::testing::Values(
        LookupCase{"  updateurl =  \"https://a.example/f.json\"   \r\n", "https://a.example/f.json"},
        LookupCase{"UpdateUrl=\r\nUpdateUrl=https://b.example/\r\n", std::nullopt},
        LookupCase{"UpdateUrl=\"\"\"\nUpdateUrl=https://b.example/", std::nullopt},
        LookupCase{"; UpdateUrl=https://c.example/\n# UpdateUrl=https://d.example/\nUpdateUrl=x", "x"},
        LookupCase{"[Words]\nUPDATEURL=https://e.example/", "https://e.example/"},
        LookupCase{"UpdateUrl=https://f.example/ ; the main feed", "https://f.example/ ; the main feed"},
        LookupCase{"UpdateUrl = \" padded \" ", " padded "},
        LookupCase{"UpdateUrlX=1\nUpdate Url=2\nUpdateUrl\n=3", std::nullopt},
        LookupCase{"UpdateUrl=a=b", "a=b"},
        LookupCase{"\u00a0UpdateUrl\u3000=\u2003https://g.example/\u00a0\r", "https://g.example/"},
        LookupCase{"", std::nullopt}));

TEST(SettingsFile, ReadsTheProgramFolderFirst) {
  TemporaryFolder folder;
  const auto program = folder.path() / "program", support = folder.path() / "support";
  std::filesystem::create_directories(program);
  std::filesystem::create_directories(support);
  write_file(support / "VarqelMultiplatform.ini", "UpdateUrl=https://support.example/");
  // Two byte order marks precede the section line, and neither may hide the key further down. The
  // support file holds another address, so reading the wrong file would show.
  write_file(program / "VarqelMultiplatform.ini", "\xEF\xBB\xBF\xEF\xBB\xBF[Update]\r\n  updateurl = \"https://program.example/\"  \r\n");

  const SettingsFile found = read_settings_file(program, support);
  EXPECT_EQ(found.update_url, "https://program.example/");
  EXPECT_EQ(found.path, program / "VarqelMultiplatform.ini");
}

// An empty value doesn't send the search on to another folder: the path still names the file that
// was read, and only the address is the default.
TEST(SettingsFile, AFileWithoutTheKeyGivesTheDefaultAddress) {
  TemporaryFolder folder;
  write_file(folder.path() / "VarqelMultiplatform.ini", "[Update]\r\nUpdateUrl=\r\n");
  const SettingsFile found = read_settings_file(folder.path(), std::nullopt);
  EXPECT_EQ(found.update_url, default_update_url);
  EXPECT_EQ(found.path, folder.path() / "VarqelMultiplatform.ini");
}

TEST(SettingsFile, WritesTheDefaultTextWhereNoFileStands) {
  TemporaryFolder folder;
  const auto program = folder.path() / "program", support = folder.path() / "home/Library/Application Support/VarqelMultiplatform";
  // A folder with the file's name can be neither read nor written as a file. The support folder
  // doesn't exist yet, so the call must create it with its parents.
  std::filesystem::create_directories(program / "VarqelMultiplatform.ini");  // the program folder refuses

  const SettingsFile found = read_settings_file(program, support);
  EXPECT_EQ(found.update_url, default_update_url);
  // Has to stop the test on failure, since the path is dereferenced next.
  ASSERT_EQ(found.path, support / "VarqelMultiplatform.ini");
  const std::string text = read_file(*found.path);
  EXPECT_EQ(text, default_settings_text());
  EXPECT_FALSE(text.starts_with("\xEF\xBB\xBF"));
  EXPECT_TRUE(text.starts_with("; Varqel Multiplatform settings\r\n"));
  EXPECT_TRUE(text.ends_with("\r\nWordsAddressUrl=" + std::string(default_words_address_url) + "\r\n"));
  std::size_t lines = 0;
  // Counts the "\r\n" pairs, stepping over both characters each time. The next count takes every
  // "\n"; as both give 11, no line ends in a bare "\n".
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 11u);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11);
  EXPECT_TRUE(default_update_url.starts_with("https://") && default_update_url.ends_with("/varqel/latest.json"));
  EXPECT_TRUE(default_words_address_url.starts_with("https://") &&
              default_words_address_url.ends_with("/redirect4varqel/index.html"));

  // The written file is what the next call reads.
  EXPECT_EQ(read_settings_file(program, support).path, support / "VarqelMultiplatform.ini");
}

TEST(SettingsFile, AnUnreadableFileIsNeverReplaced) {
  TemporaryFolder folder;
  const auto program = folder.path() / "program", support = folder.path() / "support";
  std::filesystem::create_directories(program);
  // The length is given because the text holds zero bytes; built from the pointer alone, the
  // string would end after three bytes. The first two bytes are the UTF-16 little-endian byte
  // order mark.
  const std::string utf16 = std::string("\xFF\xFEU\0p\0d\0", 8);
  write_file(program / "VarqelMultiplatform.ini", utf16);

  // The file exists but isn't readable as settings, so the defaults go to the support folder and
  // the user's file keeps its bytes.
  const SettingsFile found = read_settings_file(program, support);
  EXPECT_EQ(found.path, support / "VarqelMultiplatform.ini");
  EXPECT_EQ(read_file(program / "VarqelMultiplatform.ini"), utf16);
  EXPECT_EQ(read_file(support / "VarqelMultiplatform.ini"), default_settings_text());
}

TEST(SettingsFile, WithNowhereToReadOrWriteAnswersTheDefaultAlone) {
  TemporaryFolder folder;
  write_file(folder.path() / "a-file", "x");
  // Either no support folder is given, or it would lie below a plain file, where no folder can be
  // created. Both must give the default address without a path.
  for (const auto& support : {std::optional<std::filesystem::path>(), std::optional(folder.path() / "a-file/below")}) {
    const SettingsFile found = read_settings_file(std::nullopt, support);
    EXPECT_EQ(found.update_url, default_update_url);
    EXPECT_FALSE(found.path.has_value());
  }
}

TEST(SettingsFile, TheProgramReadsItsOwnFolder) {
  TemporaryFolder folder;
  write_file(folder.path() / "VarqelMultiplatform.ini", "UpdateUrl=https://beside.example/feed.json\r\n");
  const auto run = testing::run_probe(VARQEL_PROGRAM_PROBE, folder.path(), folder.path() / "home", {"read-settings"});
  // The probe prints the address, a line break and the path with nothing after it, so the expected
  // text ends without a break.
  EXPECT_EQ(run.standard_output, "https://beside.example/feed.json\n" + (folder.path() / "VarqelMultiplatform.ini").string());
}

}  // namespace
}  // namespace varqel::program
