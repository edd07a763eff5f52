// The names a save-panel answer without an extension adds to the file scope.
#include <gtest/gtest.h>

#include <ostream>

#include "framework/plugins/dialog_names.h"

namespace varqel::framework {
namespace {

using Names = std::vector<std::string>;

struct CompletionCase {
  const char* path;
  std::vector<backend::FileFilter> filters;
  Names completed;
};

// Names the case in test lists by its answer and extensions.
void PrintTo(const CompletionCase& c, std::ostream* out) {
  *out << c.path << " with";
  for (const auto& filter : c.filters) {
    for (const auto& extension : filter.extensions) *out << " [" << extension << "]";
  }
}

class SaveNames : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(SaveNames, CompleteOnlyWithPlainExtensions) {
  EXPECT_EQ(completed_names(GetParam().path, GetParam().filters), GetParam().completed);
}

INSTANTIATE_TEST_SUITE_P(
    DialogPlugin, SaveNames,
    ::testing::Values(
        CompletionCase{"/d/book", {{"PDF", {"pdf"}}, {"Varqel", {"vqr", "VQR2"}}}, Names{"/d/book.pdf", "/d/book.vqr", "/d/book.VQR2"}},
        CompletionCase{"/d/book.pdf", {{"PDF", {"pdf"}}}, Names{}},
        CompletionCase{"/d/.hidden", {{"PDF", {"pdf"}}}, Names{"/d/.hidden.pdf"}},
        // An extension holding anything but letters and digits would name another folder's file.
        CompletionCase{"/d/book",
                       {{"Odd", {"d/x", "/../../etc/passwd", "..", "", "p df", "*", "pdf"}}},
                       Names{"/d/book.pdf"}},
        CompletionCase{"/d/book", {{"Odd", {"\xd8\xa8", "x\\y"}}}, Names{}}));

}  // namespace
}  // namespace varqel::framework
