/*
 * Runs tables of paths through the checks that decide whether a document command may use a path.
 * The checks work on the text alone, so none of these files has to exist. The extension and the
 * rest of the path are judged separately, and the helpers for device names and trailing characters
 * are also tested by themselves.
 */
#include "documents/path_checks.h"

#include <gtest/gtest.h>

namespace varqel::documents {
namespace {

TEST(HasAllowedExtension, ComparesTheLastExtensionIgnoringAsciiCase) {
  // A dot that starts the file name opens no extension, so ".vqm" is refused but ".hidden.vqm"
  // passes. A dot in a folder name does not count either.
  const struct {
    const char* path;
    ExtensionList list;
    bool allowed;
  } cases[] = {
      {"/tmp/a.vqm", kDocumentsToRead, true},
      {"/tmp/a.VQM", kDocumentsToRead, true},
      {"/tmp/a.VQM", kDocumentsToWrite, true},
      {"/tmp/a.vqm.bak", kDocumentsToRead, false},
      {"/tmp/a.zelvor", kDocumentsToRead, true},
      {"/tmp/a.zelvor", kDocumentsToWrite, false},
      {"/tmp/a.text", kTextToImport, true},
      {"/tmp/a.vqm", kTextToImport, false},
      {"/tmp/.vqm", kDocumentsToRead, false},
      {"/tmp/.hidden.vqm", kDocumentsToRead, true},
      {"/tmp/vqm", kDocumentsToRead, false},
      {"/tmp/a.", kDocumentsToRead, false},
      {"/tmp.vqm/a", kDocumentsToRead, false},
      {"/tmp/a.jpeg", kExports, true},
      {"/tmp/a.v\xC3qm", kDocumentsToRead, false},
  };
  for (const auto& c : cases) EXPECT_EQ(has_allowed_extension(c.path, c.list), c.allowed) << c.path;
}

TEST(ValidatePath, RefusesWithTheReasonInTheSentence) {
  // One slash, 4091 letters and the four characters of ".vqm" make 4096 bytes, the longest path
  // accepted; the table adds one more to see it refused.
  const std::string longest = "/" + std::string(4091, 'a') + ".vqm";
  ASSERT_EQ(longest.size(), 4096u);
  // Device names are compared without case and after trimming the stem: "con...vqm" has the stem
  // "con..", which becomes "con". The bytes C2 85 are a control character in UTF-8, and their
  // literal is split because the "b" would otherwise be read as another hex digit.
  const struct {
    std::string path;
    const char* reason;  // nullptr: accepted
  } cases[] = {
      {"/tmp/doc.vqm", nullptr},
      {longest, nullptr},
      {longest + "x", "not a valid file path"},
      {"", "not a valid file path"},
      {"/tmp/a\tb.vqm", "not a valid file path"},
      {"/tmp/a\xC2\x85" "b.vqm", "not a valid file path"},
      {"/tmp/a\x7F.vqm", "not a valid file path"},
      {"tmp/doc.vqm", "not a full path"},
      {"./doc.vqm", "not a full path"},
      {"//?/C:/doc.vqm", "device paths are not allowed"},
      {"//./pipe/doc.vqm", "device paths are not allowed"},
      {"//server/doc.vqm", nullptr},
      {"/tmp/CON.vqm", "this is a reserved device name"},
      {"/tmp/con .vqm", "this is a reserved device name"},
      {"/tmp/con...vqm", "this is a reserved device name"},
      {"/tmp/Lpt9.txt", "this is a reserved device name"},
      {"/tmp/conout$.vqm", "this is a reserved device name"},
      {"/tmp/nul", "this is a reserved device name"},
      {"/tmp/console.vqm", nullptr},
      {"/tmp/com10.vqm", nullptr},
      {"/tmp/con\xFF.vqm", "not a valid file path"},
  };
  for (const auto& c : cases) {
    const auto refused = validate_path(c.path);
    // An accepted path gives an empty result; a refusal carries the sentence.
    if (!c.reason) {
      EXPECT_FALSE(refused) << c.path << ": " << refused->sentence;
      continue;
    }
    ASSERT_TRUE(refused) << c.path;
    EXPECT_EQ(refused->sentence, "\u201C" + c.path + "\u201D cannot be used: " + c.reason + ".");
  }
}

TEST(ReservedDeviceNames, AreExactlyTheTwentyFour) {
  // Each name found adds one: 6 fixed names, then com and lpt with 1 to 9, make 6 + 18 = 24. The
  // numbers 0 and 10 are tried as well and must add nothing.
  int reserved = 0;
  for (const std::string stem : {"con", "prn", "aux", "nul", "conin$", "conout$"}) reserved += is_reserved_device_name(stem);
  for (int n = 0; n <= 10; ++n) {
    reserved += is_reserved_device_name("com" + std::to_string(n));
    reserved += is_reserved_device_name("lpt" + std::to_string(n));
  }
  EXPECT_EQ(reserved, 24);
  // The function expects lower case, so a caller has to convert the name first.
  EXPECT_FALSE(is_reserved_device_name("CON"));
}

TEST(TrimTrailingSpacesAndDots, RemovesOnlyTheTrailingRun) {
  EXPECT_EQ(trim_trailing_spaces_and_dots("con. . "), "con");
  // A leading space and a trailing tab both stay, since only spaces and dots at the end are
  // removed.
  EXPECT_EQ(trim_trailing_spaces_and_dots(" a.b\t"), " a.b\t");
  EXPECT_EQ(trim_trailing_spaces_and_dots(". ."), "");
}

}  // namespace
}  // namespace varqel::documents
