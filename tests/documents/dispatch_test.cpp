/*
 * Sends document commands by name, with their arguments as JSON text, through the app's dispatcher
 * and checks the answers that come back. Real files in a scratch folder show that the arguments
 * reach the disk and that each answer has the right form: raw bytes, JSON or an error sentence.
 */
#include <gtest/gtest.h>

#include "app/dispatcher.h"
#include "documents/scratch_folder.h"

namespace varqel::documents {
namespace {

using framework::InvokeAnswer;

// The callback writes into a local variable, so this helper works only for commands that answer
// before dispatch_command returns.
InvokeAnswer dispatch(const std::string& command, const std::string& body) {
  InvokeAnswer answer;
  EXPECT_TRUE(app::dispatch_command({command, {true, body}, [&](InvokeAnswer a) { answer = std::move(a); }}));
  return answer;
}

TEST(DocumentCommandsDispatch, ReadTextFileAnswersRawBytes) {
  test::ScratchFolder folder;
  const std::string path = folder.file("import.txt");
  const std::string bytes("\xEF\xBB\xBFline\r\n\0\xFF", 10);
  test::write_file(path, bytes);
  const InvokeAnswer answer = dispatch("read_text_file", R"({"path":")" + path + R"("})");
  EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Bytes);
  EXPECT_EQ(answer.body, bytes);
}

TEST(DocumentCommandsDispatch, WriteThenReadThenExists) {
  test::ScratchFolder folder;
  const std::string path = folder.file("round.vqm");
  // The contents are JSON inside JSON: the escapes are removed on the way in, and read_document
  // adds them again because it answers with a JSON string.
  EXPECT_EQ(dispatch("write_document", R"({"path":")" + path + R"(","contents":"{\"version\":1}"})").body, "null");
  EXPECT_EQ(dispatch("read_document", R"({"path":")" + path + R"("})").body, R"("{\"version\":1}")");
  EXPECT_EQ(dispatch("document_exists", R"({"path":")" + path + R"("})").body, "true");
  // A relative path is a plain "false" here, not an error.
  EXPECT_EQ(dispatch("document_exists", R"({"path":"relative.vqm"})").body, "false");
}

TEST(DocumentCommandsDispatch, FailuresAnswerTheSentence) {
  const InvokeAnswer answer = dispatch("write_document", R"({"path":"/tmp/CON.vqm","contents":"x"})");
  EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error);
  // An error body is the bare sentence, without the quotes of a JSON string.
  EXPECT_EQ(answer.body, "\u201C/tmp/CON.vqm\u201D cannot be used: this is a reserved device name.");
  EXPECT_EQ(dispatch("read_document", R"({"path":"/tmp/a.pdf"})").body, "This file type cannot be opened.");
}

}  // namespace
}  // namespace varqel::documents
