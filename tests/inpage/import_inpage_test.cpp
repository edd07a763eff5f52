// The command as the page calls it, through the dispatcher, on real files.
#include <fcntl.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/dispatcher.h"
#include "documents/scratch_folder.h"
#include "inpage/import_inpage.h"
#include "inpage_bytes.h"

namespace varqel::inpage {
namespace {

using framework::InvokeAnswer;
using namespace test;

// Sends the path as the JSON body of a call and returns the reply. The callback writes to local
// variables, so the command has to answer before dispatch_command returns; the count catches both
// a missing and a second reply.
InvokeAnswer import_file(const std::string& path) {
  InvokeAnswer answer;
  int replies = 0;
  EXPECT_TRUE(app::dispatch_command({"import_inpage", {true, nlohmann::json{{"path", path}}.dump()},
                                     [&](InvokeAnswer a) {
                                       answer = std::move(a);
                                       ++replies;
                                     }}));
  EXPECT_EQ(replies, 1);
  return answer;
}

// Written out here instead of taken from the code under test, so a change of wording shows up as a
// failure.
const std::string kExtensionSentence = "Only InPage documents (.inp) can be imported here.";

// The body is compared as text, since parsing would lose the order of the keys. The upper-case
// extension is accepted too.
TEST(ImportInpage, AnswersTheParagraphsWithTheKeysInOrder) {
  varqel::test::ScratchFolder folder;
  const std::string path = folder.file("Report.INP");
  // In the first record 04 81 and 04 82 give the two Urdu letters, 20 and 41 stand for themselves
  // and 0D ends the text. The second record holds just its 0D and still counts as an empty
  // paragraph.
  varqel::test::write_file(
      path, as_string(inpage_file(kTextMarker + record({0x04, 0x81, 0x04, 0x82, 0x20, 0x41, 0x0D}) + record({0x0D}))));
  const InvokeAnswer answer = import_file(path);
  EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Json);
  EXPECT_EQ(answer.body, R"({"paragraphs":["اب A",""],"legacy_format":true})");
}

TEST(ImportInpage, EscapesQuotesBackslashesAndControlsInTheAnswer) {
  varqel::test::ScratchFolder folder;
  const std::string path = folder.file("quoted.inp");
  varqel::test::write_file(path, as_string(inpage_file(kTextMarker + record({'"', 'a', '\\', 0x09, 0x0A, 0x0B, 0xE9, 0x0D}))));
  const InvokeAnswer answer = import_file(path);
  ASSERT_EQ(answer.kind, InvokeAnswer::Kind::Json);
  // Parsed before comparing, because JSON allows several spellings of the same control character
  // and any of them will do.
  const auto parsed = nlohmann::json::parse(answer.body);
  EXPECT_EQ(parsed["paragraphs"], nlohmann::json::array({"\"a\\\t\n\vé"}));
}

TEST(ImportInpage, AnswersTheScannedTextAsNotLegacy) {
  varqel::test::ScratchFolder folder;
  const std::string path = folder.file("new.inp");
  // The signature and container bytes take 32 bytes, so three zeros put the text at offset 35.
  // With no text marker before it, it can be found only by the scan, and only at odd alignment.
  varqel::test::write_file(path, as_string(inpage_file(repeated(0, 3) + utf16le(u"یہ ایک جملہ ہے۔") + repeated(0, 3))));
  EXPECT_EQ(import_file(path).body, R"({"paragraphs":["یہ ایک جملہ ہے۔"],"legacy_format":false})");
}

// The name ".inp" is refused as well: a leading dot starts a file name, not an extension. Had a
// file been opened first, the answer would be about a missing file instead.
TEST(ImportInpage, RefusesOtherExtensionsBeforeOpening) {
  // None of these files exists: the extension is refused before the file is looked at.
  for (const char* path : {"/nowhere/report.inpx", "/nowhere/report", "/nowhere/report.txt", "/nowhere/.inp",
                           "/nowhere/report.\xFFinp"}) {
    const InvokeAnswer answer = import_inpage(path);  // not through JSON: one path is not UTF-8
    EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error) << path;
    EXPECT_EQ(answer.body, kExtensionSentence) << path;
  }
}

TEST(ImportInpage, FailsWithTheSentenceOfEachStep) {
  varqel::test::ScratchFolder folder;
  const std::string seven = folder.file("seven.inp");
  // One byte short of the eight-byte signature, so the bytes are right but too few.
  varqel::test::write_file(seven, as_string(ByteList(kSignature.begin(), kSignature.begin() + 7)));
  const std::string text = folder.file("notes.inp");
  varqel::test::write_file(text, "Just some notes.\n");
  const std::string latin = folder.file("latin.inp");
  // This file passes the signature check and fails later, because its text holds no Urdu to
  // recover.
  varqel::test::write_file(latin, as_string(inpage_file(utf16le(u"English words only, nothing else here."))));
  const std::string folder_named_inp = folder.file("chapter.inp");
  std::filesystem::create_directory(folder_named_inp);

  // The rows stop at different steps: the path itself, the kind of file, opening it, the signature
  // and the search for text. The sentences differ, so a check made in another order shows.
  const struct {
    std::string path;
    std::string sentence;
  } cases[] = {
      {seven, kNotInpage},
      {text, kNotInpage},
      {latin, kNothingRecovered},
      {folder_named_inp, "\u201C" + folder_named_inp + "\u201D is not a file."},
      {"relative/report.inp", "\u201Crelative/report.inp\u201D cannot be used: not a full path."},
      {"/tmp/CON.inp", "\u201C/tmp/CON.inp\u201D cannot be used: this is a reserved device name."},
      {folder.file("missing.inp"), "Could not read \u201C" + folder.file("missing.inp") + "\u201D: No such file or directory"},
  };
  for (const auto& c : cases) {
    const InvokeAnswer answer = import_file(c.path);
    EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error) << c.path;
    EXPECT_EQ(answer.body, c.sentence) << c.path;
  }
}

TEST(ImportInpage, ReadsSixtyFourMebibytesAndRefusesOneByteMore) {
  varqel::test::ScratchFolder folder;
  // Writes the signature and then stretches the file with truncate, which fills the rest with
  // zeros, so no 64 MB have to be written. The signature matters at the limit: without it the
  // answer would be that this is no InPage file.
  const auto sparse_file = [&](const std::string& name, off_t size) {
    const std::string path = folder.file(name);
    varqel::test::write_file(path, as_string(kSignature));
    EXPECT_EQ(::truncate(path.c_str(), size), 0);
    return path;
  };
  // 64 << 20 is 67108864 bytes, the largest size accepted; the next file has 67108865.
  const std::string at_limit = sparse_file("limit.inp", 64 << 20);
  const std::string over = sparse_file("over.inp", (64 << 20) + 1);
  // Read whole, then found to hold nothing.
  EXPECT_EQ(import_file(at_limit).body, kNothingRecovered);
  EXPECT_EQ(import_file(over).body,
            "\u201C" + over + "\u201D is too large to open as an InPage document (over 64 MB).");
}

}  // namespace
}  // namespace varqel::inpage
