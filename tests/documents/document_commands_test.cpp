/*
 * Calls the document commands directly on real files and compares both the kind of each answer and
 * its exact body. Reads of documents answer JSON strings, reads of text answer raw bytes, writes
 * answer null and refusals answer a full sentence. Each test works in its own scratch folder, and
 * the tests of refused or failed writes also check that files already there keep their contents.
 */
#include "documents/document_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>
#include <vector>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "documents/scratch_folder.h"

namespace varqel::documents {
namespace {

using framework::InvokeAnswer;
using test::ScratchFolder;

// Puts a path in the curly quotes that the error sentences use.
std::string q(const std::string& path) { return "\u201C" + path + "\u201D"; }

// A file of `size` bytes that takes no disk space.
void make_sparse_file(const std::string& path, off_t size) {
  // ftruncate extends the empty file with a hole that reads as zeros, so files of 50 MB and more
  // are made at once. A failed ASSERT leaves only this helper, not the test that called it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
}

// Compares the whole sentence, so any change of wording in a command must be made here too.
void expect_error(const InvokeAnswer& answer, const std::string& sentence) {
  EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error);
  EXPECT_EQ(answer.body, sentence);
}

TEST(ReadDocument, AnswersTheTextAsAJsonString) {
  ScratchFolder folder;
  const std::string path = folder.file("doc.VQM");
  // Quotes, backslashes, a newline and Urdu letters all have to survive the JSON escaping; parsing
  // the answer must give back this exact text.
  const std::string text = "{\"version\":1,\"pages\":[{\"text\":\"سال \\\"2024\\\"\\n\"}]}\n";
  test::write_file(path, text);
  const InvokeAnswer answer = read_document(path);
  ASSERT_EQ(answer.kind, InvokeAnswer::Kind::Json) << answer.body;
  EXPECT_EQ(nlohmann::json::parse(answer.body).get<std::string>(), text);
}

TEST(ReadDocument, RefusesWithTheSentenceOfTheFailingStep) {
  ScratchFolder folder;
  const std::string not_utf8 = folder.file("latin1.vqm");
  // The byte E9 opens a three-byte UTF-8 sequence, but the file ends there, so the text is not
  // UTF-8.
  test::write_file(not_utf8, "caf\xE9");
  const std::string folder_named_like_a_document = folder.file("folder.vqm");
  std::filesystem::create_directory(folder_named_like_a_document);
  const std::string missing = folder.file("missing.varqel");
  const std::string huge = folder.file("huge.zelvor");
  // 201 MB is just above the 200 MB limit named in the sentence.
  make_sparse_file(huge, 201ll * 1024 * 1024);

  // The first two paths are never created, yet they are refused for their type and form and not as
  // missing. The path checks must therefore come before the file is opened.
  const struct {
    std::string path;
    std::string sentence;
  } cases[] = {
      {folder.file("doc.pdf"), "This file type cannot be opened."},
      {"relative/doc.vqm", q("relative/doc.vqm") + " cannot be used: not a full path."},
      {"/tmp/CON.vqm", q("/tmp/CON.vqm") + " cannot be used: this is a reserved device name."},
      {missing, "Could not read " + q(missing) + ": No such file or directory"},
      {folder_named_like_a_document, q(folder_named_like_a_document) + " is not a file."},
      {not_utf8, q(not_utf8) + " is not a valid Varqel document (not UTF-8 text)."},
      {huge, q(huge) + " is too large to open as a document (over 200 MB)."},
  };
  for (const auto& c : cases) expect_error(read_document(c.path), c.sentence);
}

TEST(ReadTextFile, AnswersTheBytesUnchanged) {
  ScratchFolder folder;
  const std::string path = folder.file("notes.txt");
  // The zero bytes would end a C string, so the length is given: 9 bytes with a UTF-16 byte order
  // mark, a CRLF and a stray E9. None of them may be converted or dropped.
  const std::string bytes("\xFF\xFEU\0r\0\r\n\xE9", 9);
  test::write_file(path, bytes);
  const InvokeAnswer answer = read_text_file(path);
  EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Bytes);
  EXPECT_EQ(answer.body, bytes);
}

TEST(ReadTextFile, ReadsAFileExactlyAtTheCapAndRefusesOneByteMore) {
  ScratchFolder folder;
  const std::string at_cap = folder.file("at-cap.text");
  const std::string over = folder.file("over.txt");
  // The cap itself is allowed: 52,428,800 bytes are read, and one byte more is refused.
  make_sparse_file(at_cap, 50ll * 1024 * 1024);
  make_sparse_file(over, 50ll * 1024 * 1024 + 1);
  const InvokeAnswer read = read_text_file(at_cap);
  EXPECT_EQ(read.kind, InvokeAnswer::Kind::Bytes);
  EXPECT_EQ(read.body.size(), 50u * 1024 * 1024);
  expect_error(read_text_file(over), q(over) + " is too large to open as text (over 50 MB).");
  expect_error(read_text_file(folder.file("doc.vqm")), "Only .txt files can be imported as text.");
}

TEST(ReadTextFile, AFileSwappedForAFifoIsRefusedWithoutWaiting) {
  // Another program keeps swapping a FIFO and a text file under the name being read. The
  // read must decide on what it opened: never wait for a FIFO writer, never answer a FIFO.
  ScratchFolder folder;
  const std::string path = folder.file("swapped.txt");
  const std::string text_file = folder.file("text.keep");
  const std::string fifo = folder.file("fifo.keep");
  test::write_file(text_file, "text");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  std::atomic<bool> reading{true};
  std::thread swapper([&] {
    while (reading) {
      // Each file is moved to the read name and back again, so a read can meet the text file, the
      // FIFO or no file at all.
      for (const std::string& staged : {text_file, fifo}) {
        ::rename(staged.c_str(), path.c_str());
        ::rename(path.c_str(), staged.c_str());
      }
    }
  });
  // The reads run on another thread so that a read stuck on the FIFO shows up as a timeout here
  // instead of hanging the test.
  auto answers = std::async(std::launch::async, [&] {
    std::vector<InvokeAnswer> got;
    for (int i = 0; i < 3000; ++i) got.push_back(read_text_file(path));
    return got;
  });
  const bool finished = answers.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  // The swapper is stopped before anything else, so the FIFO no longer moves while the code below
  // looks for it.
  reading = false;
  swapper.join();
  if (!finished) {
    ADD_FAILURE() << "a read waited on the FIFO";
    // Opening the FIFO for reading and writing does not block on Linux and gives the stuck reader
    // a writer; closing it then ends that read. Without this, answers.get() below would never
    // return. Both names are tried because the FIFO may be under either, and a name that does not
    // exist just fails to open.
    for (const std::string& name : {path, fifo}) ::close(::open(name.c_str(), O_RDWR | O_NONBLOCK));
  }
  for (const InvokeAnswer& answer : answers.get()) {
    if (answer.kind == InvokeAnswer::Kind::Bytes) {
      // Bytes may only come from the text file, and then in full; an empty body would mean that
      // the FIFO had been read.
      EXPECT_EQ(answer.body, "text");
    } else {
      EXPECT_TRUE(answer.body == q(path) + " is not a file." ||
                  answer.body == "Could not read " + q(path) + ": No such file or directory")
          << answer.body;
    }
  }
}

TEST(WriteDocument, SavesTheTextAndAnswersNull) {
  ScratchFolder folder;
  const std::string path = folder.file("doc.vqm");
  const InvokeAnswer answer = write_document(path, "{\"version\":1}");
  EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Json);
  EXPECT_EQ(answer.body, "null");
  EXPECT_EQ(test::read_file(path), "{\"version\":1}");
  // The save goes through a temporary file with this suffix, which must be gone once the save
  // succeeds.
  EXPECT_FALSE(std::filesystem::exists(path + ".saving"));
}

TEST(WriteDocument, RefusesWhatItMayNotWrite) {
  ScratchFolder folder;
  const std::string old_format = folder.file("old.zelvor");
  test::write_file(old_format, "old");
  // The .zelvor type can be read but not written, so the refused write must leave the old file as
  // it was and still readable.
  expect_error(write_document(old_format, "new"), "Documents can only be saved as .vqm (or exported as .txt) files.");
  EXPECT_EQ(test::read_file(old_format), "old");
  EXPECT_EQ(read_document(old_format).kind, InvokeAnswer::Kind::Json);
  expect_error(write_document("//./device/doc.vqm", "new"),
               q("//./device/doc.vqm") + " cannot be used: device paths are not allowed.");
  const std::string no_folder = folder.file("missing/doc.vqm");
  // A missing parent folder is reported, not created.
  expect_error(write_document(no_folder, "new"), "Could not write " + q(no_folder) + ": No such file or directory");
}

TEST(WriteExportFile, SavesPicturesOnlyAndKeepsTheOldFileWhenTheWriteFails) {
  ScratchFolder folder;
  // The zero and FF bytes show that the data is written as binary. The name says JPEG and the
  // bytes say GIF: only the extension decides whether an export is accepted.
  const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 0, 0xFF, ';'};
  const std::string picture = folder.file("Page.JPEG");
  const InvokeAnswer saved = write_export_file(picture, gif);
  ASSERT_EQ(saved.kind, InvokeAnswer::Kind::Json) << saved.body;
  EXPECT_EQ(saved.body, "null");
  EXPECT_EQ(test::read_file(picture), std::string("GIF89a\0\xFF;", 9));

  const std::string webp = folder.file("Page.webp");
  expect_error(write_export_file(webp, gif), "Pictures can only be exported as .svg, .gif, .png or .jpg files.");
  expect_error(write_export_file("Page.svg", gif), q("Page.svg") + " cannot be used: not a full path.");
  EXPECT_FALSE(std::filesystem::exists(webp));
  // A relative name would have landed in the working directory, so that is where this looks.
  EXPECT_FALSE(std::filesystem::exists("Page.svg"));

  // A folder where the temporary file would go makes the write fail; the picture stays.
  std::filesystem::create_directory(picture + ".saving");
  const InvokeAnswer failed = write_export_file(picture, {'n', 'e', 'w'});
  EXPECT_EQ(failed.kind, InvokeAnswer::Kind::Error);
  // Only the start is compared, which leaves the reason given after the path open.
  EXPECT_TRUE(failed.body.starts_with("Could not write " + q(picture))) << failed.body;
  EXPECT_EQ(test::read_file(picture), std::string("GIF89a\0\xFF;", 9));
}

TEST(DocumentExists, IsTrueOnlyForAReadableDocumentFile) {
  ScratchFolder folder;
  const std::string document = folder.file("doc.varqel");
  test::write_file(document, "{}");
  const std::string link = folder.file("link.vqm");
  std::filesystem::create_symlink(document, link);
  const std::string wrong_type = folder.file("doc.pdf");
  test::write_file(wrong_type, "{}");
  const std::string folder_path = folder.file("folder.vqm");
  std::filesystem::create_directory(folder_path);
  // The link counts because it leads to a readable document. The bare "doc.varqel" does not,
  // although a file of that name is in the scratch folder, because it is not a full path.
  const struct {
    std::string path;
    bool exists;
  } cases[] = {
      {document, true}, {link, true}, {wrong_type, false}, {folder_path, false},
      {folder.file("missing.vqm"), false}, {"doc.varqel", false},
  };
  for (const auto& c : cases) {
    const InvokeAnswer answer = document_exists(c.path);
    // Even a path of the wrong type or form gets a JSON true or false, never an error.
    EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Json);
    EXPECT_EQ(answer.body, c.exists ? "true" : "false") << c.path;
  }
}

}  // namespace
}  // namespace varqel::documents
