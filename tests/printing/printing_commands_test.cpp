/*
 * Tests the printing commands against shell scripts that stand in for lp and lpstat, so nothing
 * reaches a real spooler. The fixture redirects PATH and TMPDIR, creates the program's temporary
 * folder and installs an lp that writes its arguments to a file. A test then calls print_file or
 * list_printers and looks at both the answer and that file; where a request must be refused, the
 * file's absence proves lp was not run. The environment is process-wide, so TearDown puts it back
 * after each test.
 */
#include "printing/printing_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "documents/scratch_folder.h"

namespace varqel::printing {
namespace {

namespace fs = std::filesystem;
using framework::InvokeAnswer;
using test::ScratchFolder;

// The same sentence answers for a missing file, a folder and a file elsewhere, so the answer does
// not tell them apart.
constexpr std::string_view kRefused = "Only the document's own print file can be printed.";

// The temporary stream closes at the end of its statement. That matters because Linux refuses to
// execute a file that is still open for writing. Writing to an existing path replaces the script.
void write_program(const fs::path& path, const std::string& script) {
  std::ofstream(path) << "#!/bin/sh\n" << script;
  fs::permissions(path, fs::perms::owner_all);
}

// TMPDIR points into a scratch folder, so the program's temporary folder is a fresh one,
// and PATH starts with a folder of stand-in spooler tools. A stand-in `lp` records each
// argument on a line of its own and answers like the real one.
class PrintingCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_path_ = std::getenv("PATH");
    const char* tmpdir = std::getenv("TMPDIR");
    // Copied at once, since the pointer from getenv may not survive the setenv below. The optional
    // stays empty when TMPDIR was not set, which tells TearDown to unset it again instead of
    // leaving it empty.
    if (tmpdir) saved_tmpdir_ = tmpdir;
    ::setenv("TMPDIR", scratch_.file("").c_str(), 1);
    fs::create_directories(tools());
    ::setenv("PATH", (tools().string() + ":" + saved_path_).c_str(), 1);
    // Has to be the folder the program works out for itself, or its files would be refused: for
    // user id 1000 it is varqel-1000 under TMPDIR.
    temp_folder_ = fs::path(scratch_.file("")) / ("varqel-" + std::to_string(::getuid()));
    fs::create_directories(temp_folder_);
    ::chmod(temp_folder_.c_str(), 0700);
    // The redirection empties the record on every run, so it holds the last call alone. The reply
    // has spaces around it to let the tests see that they are trimmed.
    write_program(tools() / "lp", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + recorded().string() +
                                      "'\necho '  request id is Office-7 (1 file(s))  '\n");
  }
  void TearDown() override {
    ::setenv("PATH", saved_path_.c_str(), 1);
    if (saved_tmpdir_) ::setenv("TMPDIR", saved_tmpdir_->c_str(), 1);
    else ::unsetenv("TMPDIR");
  }

  fs::path tools() const { return fs::path(scratch_.file("tools")); }
  fs::path recorded() const { return fs::path(scratch_.file("lp-arguments")); }
  // Creates the file anew on each call, with a name that print_file accepts by default.
  fs::path print_file_in_temp(const std::string& name = "varqel-print-1.pdf") const {
    test::write_file((temp_folder_ / name).string(), "%PDF-1.4\n");
    return temp_folder_ / name;
  }
  // Gives an empty list when lp has not run, as the file then cannot be opened.
  std::vector<std::string> lp_arguments_seen() const {
    std::vector<std::string> lines;
    std::ifstream in(recorded());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  ScratchFolder scratch_;
  fs::path temp_folder_;
  std::string saved_path_;
  std::optional<std::string> saved_tmpdir_;
};

struct ArgumentCase {
  const char* label;
  std::optional<std::string> printer;
  std::uint32_t copies;
  std::optional<std::string> range;
  bool grayscale;
  std::vector<std::string> expected;  // before "--" and the path
};

TEST_F(PrintingCommands, HandsLpTheArgumentsInOrderWithThePathLast) {
  // Copies are held between 1 and 99, and a single copy needs no option: 0 becomes 1 and adds
  // nothing, while 250 becomes "-n 99". In the cleaned range, "1 - 3 , 5" loses its spaces and
  // becomes 1-3,5.
  const ArgumentCase cases[] = {
      {"defaults", std::nullopt, 1, std::nullopt, false, {}},
      {"no copies prints one", std::nullopt, 0, std::nullopt, false, {}},
      {"too many copies print 99", std::nullopt, 250, std::nullopt, false, {"-n", "99"}},
      {"printer trimmed", " Office ", 2, std::nullopt, false, {"-d", "Office", "-n", "2"}},
      {"spaces only is no printer", "   ", 1, std::nullopt, false, {}},
      {"range cleaned", std::nullopt, 1, "1 - 3 , 5", false, {"-o", "page-ranges=1-3,5"}},
      {"blank range is none", std::nullopt, 1, "  ", false, {}},
      {"everything", "Office", 3, "2-4", true,
       {"-d", "Office", "-n", "3", "-o", "page-ranges=2-4", "-o", "ColorModel=Gray"}},
      // A name that looks like an option stays the printer's name, and a path the file's.
      {"option-like printer", "-h", 1, std::nullopt, false, {"-d", "-h"}},
  };
  const fs::path file = print_file_in_temp();
  for (const ArgumentCase& c : cases) {
    SCOPED_TRACE(c.label);
    const InvokeAnswer answer = print_file(file.string(), c.printer, c.copies, c.range, c.grayscale);
    ASSERT_EQ(answer.kind, InvokeAnswer::Kind::Json) << answer.body;
    EXPECT_EQ(nlohmann::json::parse(answer.body), "request id is Office-7 (1 file(s))");
    std::vector<std::string> expected = c.expected;
    // The "--" ends the options, so lp takes what follows as a file. The path is the canonical
    // one, with links resolved.
    expected.insert(expected.end(), {"--", fs::canonical(file).string()});
    EXPECT_EQ(lp_arguments_seen(), expected);
  }
}

TEST_F(PrintingCommands, RefusesBadPrinterNamesAndRangesBeforeRunningLp) {
  struct Case {
    std::optional<std::string> printer;
    std::optional<std::string> range;
    std::string sentence;
  };
  // Names may have up to 256 bytes and no control characters. U+009B is such a character outside
  // ASCII, stored as two bytes in UTF-8. The range is quoted back as it was given, with its
  // spaces, and not in its cleaned form.
  const Case cases[] = {
      {std::string(257, 'p'), std::nullopt, "Invalid printer name."},
      {"Office\nPDF", std::nullopt, "Invalid printer name."},
      {"Office\u009BPDF", std::nullopt, "Invalid printer name."},
      {std::nullopt, "1-3;5", "Invalid page range \"1-3;5\". Use pages like 1-3,5."},
      {std::nullopt, " 1-3 ; 5", "Invalid page range \" 1-3 ; 5\". Use pages like 1-3,5."},
      {std::nullopt, std::string(101, '1'), "Invalid page range \"" + std::string(101, '1') + "\". Use pages like 1-3,5."},
  };
  // A file that may be printed, so that a refusal can only come from the printer or the range.
  const fs::path file = print_file_in_temp();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    const InvokeAnswer answer = print_file(file.string(), c.printer, 1, c.range, false);
    EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error);
    EXPECT_EQ(answer.body, c.sentence);
    // This holds only while no print has succeeded in this test, which is why the accepted name of
    // 256 bytes comes after the loop.
    EXPECT_FALSE(fs::exists(recorded()));
  }
  // 256 bytes is still a name.
  EXPECT_EQ(print_file(file.string(), std::string(256, 'p'), 1, std::nullopt, false).kind, InvokeAnswer::Kind::Json);
}

TEST_F(PrintingCommands, PrintsOnlyTheProgramsOwnPrintFiles) {
  // Upper case in the prefix and the extension shows that the name is matched without regard to
  // case.
  const fs::path own = print_file_in_temp("VARQEL-print-1.PDF");
  // A link elsewhere that leads to a print file in the temporary folder is that print file.
  const fs::path link = fs::path(scratch_.file("varqel-print-9.pdf"));
  fs::create_symlink(own, link);
  for (const fs::path& accepted : {own, link}) {
    SCOPED_TRACE(accepted);
    EXPECT_EQ(print_file(accepted.string(), std::nullopt, 1, std::nullopt, false).kind, InvokeAnswer::Kind::Json);
    // lp is given the file the link leads to, not the link.
    EXPECT_EQ(lp_arguments_seen().back(), fs::canonical(own).string());
  }

  // Each of these breaks one rule: the file must lie directly in the folder, be a regular file and
  // have the right name.
  fs::create_directories(temp_folder_ / "sub");
  test::write_file((temp_folder_ / "sub" / "varqel-print-2.pdf").string(), "%PDF");
  fs::create_directories(temp_folder_ / "varqel-print-3.pdf");
  test::write_file((temp_folder_ / "other.pdf").string(), "%PDF");
  // The shared temporary folder (here the scratch folder that holds ours) is not ours.
  test::write_file(scratch_.file("varqel-print-4.pdf"), "%PDF");
  // A link in our folder that leads out of it.
  fs::create_symlink(scratch_.file("varqel-print-4.pdf"), temp_folder_ / "varqel-print-5.pdf");
  // The accepted prints above left a record; with it gone, the check at the end speaks for the
  // refused paths alone.
  fs::remove(recorded());
  // The last three paths are a file that does not exist, a bare relative name and an empty path.
  for (const fs::path& refused :
       {temp_folder_ / "sub" / "varqel-print-2.pdf", temp_folder_ / "varqel-print-3.pdf", temp_folder_ / "other.pdf",
        fs::path(scratch_.file("varqel-print-4.pdf")), temp_folder_ / "varqel-print-5.pdf",
        temp_folder_ / "varqel-print-6.pdf", fs::path("varqel-print-1.pdf"), fs::path("")}) {
    SCOPED_TRACE(refused);
    const InvokeAnswer answer = print_file(refused.string(), "Office", 1, std::nullopt, false);
    EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error);
    EXPECT_EQ(answer.body, kRefused);
  }
  EXPECT_FALSE(fs::exists(recorded()));
}

TEST_F(PrintingCommands, ReportsWhyLpFailedOrCouldNotRun) {
  const fs::path file = print_file_in_temp();
  write_program(tools() / "lp", "echo 'lp: The printer or class does not exist.' >&2\nexit 1\n");
  InvokeAnswer answer = print_file(file.string(), "Nowhere", 1, std::nullopt, false);
  EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error);
  // The error text from lp is passed on with its line break, unlike the trimmed reply of a
  // successful print.
  EXPECT_EQ(answer.body, "Print failed: lp: The printer or class does not exist.\n");

  ::setenv("PATH", tools().c_str(), 1);
  fs::remove(tools() / "lp");
  answer = print_file(file.string(), std::nullopt, 1, std::nullopt, false);
  EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error);
  EXPECT_EQ(answer.body, "Could not run lp: No such file or directory");
}

TEST_F(PrintingCommands, ListsPrintersWithTheDefaultMarked) {
  struct Case {
    const char* label;
    std::string listing;  // the script body of the stand-in lpstat
    std::string expected;
  };
  // Answers the -e query and exits, so what a case appends runs only for the query about the
  // default. The blank lines and the spaces around Office_Printer must vanish, while the space
  // inside "Varqel PDF" must stay.
  const std::string names = "if [ \"$1\" = -e ]; then printf '\\n  Office_Printer \\nVarqel PDF\\n\\n'; exit 0; fi\n";
  // A failed default query only leaves every printer unmarked, and a failed listing gives an empty
  // list, not an error.
  const Case cases[] = {
      {"default named", names + "echo 'system default destination: Office_Printer'\n",
       R"([{"name":"Office_Printer","is_default":true},{"name":"Varqel PDF","is_default":false}])"},
      {"no colon, no default", names + "echo 'no system default destination'\n",
       R"([{"name":"Office_Printer","is_default":false},{"name":"Varqel PDF","is_default":false}])"},
      {"default query fails", names + "exit 1\n",
       R"([{"name":"Office_Printer","is_default":false},{"name":"Varqel PDF","is_default":false}])"},
      {"listing fails", "echo 'lpstat: No destinations added.' >&2\nexit 1\n", "[]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    write_program(tools() / "lpstat", c.listing);
    const InvokeAnswer answer = list_printers();
    ASSERT_EQ(answer.kind, InvokeAnswer::Kind::Json) << answer.body;
    // Compared as text, so the order of the keys and the lack of spaces count too.
    EXPECT_EQ(answer.body, c.expected);
  }

  ::setenv("PATH", tools().c_str(), 1);
  // An lpstat that cannot be started is an error, unlike one that runs and fails.
  fs::remove(tools() / "lpstat");
  const InvokeAnswer answer = list_printers();
  EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error);
  EXPECT_EQ(answer.body, "Could not run lpstat: No such file or directory");
}

}  // namespace
}  // namespace varqel::printing
