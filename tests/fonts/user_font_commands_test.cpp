/*
 * Runs the user-font commands against a throwaway folder tree and checks both the reply and what
 * is left on disk. The fixture names two candidate folders without creating them and collects log
 * lines; tests put files in place, call a command, and pass the reply to a helper that checks its
 * kind before the body is used. A command's outcome depends on the order of the candidates and on
 * what already lies in them. Two tests change process-wide state (the file size limit with its
 * signal, and PATH) and restore it before checking results, so a failed check cannot leak into
 * other tests.
 */
#include "fonts/user_font_commands.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "fonts/font_files.h"
#include "fonts/test_font_builder.h"

namespace varqel::fonts {
namespace {

namespace fs = std::filesystem;
using framework::InvokeAnswer;
using test::ByteVector;

// Used where no fonts folder can be made, so the expected reply is the folder error and nothing
// about this path.
const std::string kAmiriBold = "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Bold.ttf";
// The same reply covers a file outside the folders, a wrong extension inside them, and a link that
// leads out. A path that does not exist gets a different message.
const std::string kNotOurs = "That file is not in the fonts folder.";

// The log callback captures this, so place_ must not be used once the fixture is gone.
class UserFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable buffer
    // and not a literal.
    std::string pattern = (fs::temp_directory_path() / "varqel-fonts-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    // Order is priority: the first usable candidate receives new fonts. The parents do not exist
    // either, so a command has to create the whole chain.
    place_.candidates = {root_ / "program" / "fonts", root_ / "home" / "app" / "fonts"};
    place_.log = [this](std::string_view source, std::string_view message) {
      log_.push_back(std::string(source) + ": " + std::string(message));
    };
  }
  // remove_all deletes symbolic links without following them, which matters for the tests that
  // link to other folders or files.
  void TearDown() override { fs::remove_all(root_); }

  // Reads the candidate at the time of the call, so a test that replaces candidates[0] sees the
  // new path here.
  const fs::path& program_fonts() const { return place_.candidates[0]; }
  const fs::path& app_fonts() const { return place_.candidates[1]; }

  fs::path write(const fs::path& path, const ByteVector& bytes) {
    // Creating the parents means that writing one font also brings its candidate folder into
    // being.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  fs::path write_text(const fs::path& path, const std::string& text) {
    return write(path, ByteVector(text.begin(), text.end()));
  }

  // EXPECT does not stop the test, so a reply of the wrong kind yields a null value here. Parsing
  // an error text instead would throw and hide the message.
  nlohmann::json answer(const InvokeAnswer& reply) {
    EXPECT_EQ(reply.kind, InvokeAnswer::Kind::Json) << reply.body;
    return reply.kind == InvokeAnswer::Kind::Json ? nlohmann::json::parse(reply.body) : nlohmann::json();
  }
  std::string error(const InvokeAnswer& reply) {
    EXPECT_EQ(reply.kind, InvokeAnswer::Kind::Error) << reply.body;
    return reply.body;
  }
  // Runs a fresh listing on each call, so a file that gets logged is logged once per call.
  std::vector<std::string> listed_names() {
    std::vector<std::string> names;
    for (const auto& font : answer(list_user_fonts_command(place_))) names.push_back(font["name"]);
    return names;
  }
  nlohmann::json add(const std::vector<std::string>& paths) { return answer(add_user_fonts_command(place_, paths)); }

  fs::path root_;
  UserFontsPlace place_;
  std::vector<std::string> log_;
};

// A small font of our own whose family record carries the name.
ByteVector named_font(std::u16string_view family) {
  test::TestFont design;
  design.names = {test::windows_name(1, family)};
  return test::build_font(design);
}

// [[label, reason], …] as add_user_fonts answers its failures.
nlohmann::json failures(const std::vector<std::pair<std::string, std::string>>& pairs) {
  // JSON arrays compare in order, so the pairs must be given in the order in which the paths were
  // requested.
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [label, reason] : pairs) list.push_back(nlohmann::json::array({label, reason}));
  return list;
}

// Directory iteration has no defined order, hence the sort. Leftover probes or partial copies
// would show up too, since nothing is filtered out; the folder must exist or the iterator throws.
std::vector<std::string> entries_of(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Listing has to stay free of side effects, unlike the folder and add commands, which create the
// folder they answer.
TEST_F(UserFonts, ListingWithoutAFolderAnswersEmptyAndCreatesNothing) {
  EXPECT_EQ(answer(list_user_fonts_command(place_)), nlohmann::json::array());
  EXPECT_FALSE(fs::exists(program_fonts()));
  EXPECT_FALSE(fs::exists(app_fonts()));
}

// Goes through the fallbacks in turn: first candidate usable, first blocked, then both blocked.
TEST_F(UserFonts, TheWritableFolderIsTheFirstCandidateThatCanBeCreatedAndWritten) {
  EXPECT_EQ(answer(user_fonts_folder_command(place_)), program_fonts().string());
  EXPECT_TRUE(fs::is_directory(program_fonts()));
  EXPECT_EQ(entries_of(program_fonts()), std::vector<std::string>{}) << "the write probe is removed";

  // A file where the program folder's fonts folder should be: the application folder's.
  fs::remove_all(program_fonts());
  write_text(program_fonts(), "not a folder");
  EXPECT_EQ(answer(user_fonts_folder_command(place_)), app_fonts().string());

  // The previous call created this folder, so it is removed before a plain file takes its parent's
  // name. With a file in the path, the fonts folder below it cannot be created.
  fs::remove_all(app_fonts().parent_path());
  write_text(app_fonts().parent_path(), "not a folder either");
  EXPECT_EQ(error(user_fonts_folder_command(place_)),
            "No folder for fonts could be created (next to the program or in the app data folder).");
  // Without a folder the whole request is an error; there is no added/failed answer with an entry
  // per file.
  EXPECT_EQ(error(add_user_fonts_command(place_, {kAmiriBold})),
            "No folder for fonts could be created (next to the program or in the app data folder).");
}

// A plain byte-wise sort would give Alpha, Gamma, beta, because capitals come before small
// letters. The mixed-case extensions .TTF and .Otf must be accepted as well.
TEST_F(UserFonts, ListsBothFoldersSortedByNameWithoutCaseAndTheSameFolderOnce) {
  write(program_fonts() / "b.ttf", named_font(u"beta"));
  write(program_fonts() / "Font.TTF", named_font(u"Gamma"));
  write(app_fonts() / "a.Otf", named_font(u"Alpha"));
  // These hold valid font bytes, so their extension alone keeps them out. The empty log at the end
  // shows that they are passed over silently.
  for (const char* name : {"font.woff", "font.ttc", "font", "Ünïcode.txt"}) write(app_fonts() / name, named_font(u"Hidden"));
  // Listing does not descend into subfolders, although reading a font from one is allowed.
  write(app_fonts() / "deeper" / "inner.ttf", named_font(u"Deeper"));
  EXPECT_EQ(listed_names(), (std::vector<std::string>{"Alpha", "beta", "Gamma"}));

  // The application folder reached again through a link counts once.
  fs::remove_all(app_fonts());
  fs::create_directories(app_fonts().parent_path());
  // Both candidates now lead to one directory. Without recognising that, the listing would show
  // beta and Gamma twice.
  fs::create_directory_symlink(program_fonts(), app_fonts());
  EXPECT_EQ(listed_names(), (std::vector<std::string>{"beta", "Gamma"}));
  EXPECT_TRUE(log_.empty());
}

// A broken file must not fail the listing. Nothing remembers that it was reported, so two listings
// give two identical lines.
TEST_F(UserFonts, AFileThatIsNoFontIsSkippedWithOneLogLinePerListing) {
  write(program_fonts() / "Good.ttf", named_font(u"Good"));
  const fs::path broken = write_text(program_fonts() / "Broken.ttf", "just some words");
  EXPECT_EQ(listed_names(), std::vector<std::string>{"Good"});
  EXPECT_EQ(listed_names(), std::vector<std::string>{"Good"});
  const std::string line = "fonts: Skipped " + broken.string() + ": not a usable font (unknown magic)";
  EXPECT_EQ(log_, (std::vector<std::string>{line, line}));
}

// Nine paths go in: eight are refused with their own reason and one is copied, so a refusal does
// not end the batch.
TEST_F(UserFonts, AddingRefusesWhatIsNoFontAndCopiesTheRest) {
  const fs::path source = root_ / "source";
  auto nastaliq = test::read_font_file(test::kNastaliq);
  // Forty bytes keep the 12-byte font header, one 16-byte table record and part of a second. The
  // magic is therefore recognised and the refusal is "malformed font", not "unknown magic".
  const fs::path cut = write(source / "Cut.ttf", ByteVector(nastaliq.begin(), nastaliq.begin() + 40));
  const fs::path text = write_text(source / "Broken.ttf", "This is not a font.");
  const fs::path empty = write(source / "Empty.ttf", {});
  // Complete font data under other extensions: the refusal must come from the name, not from the
  // content.
  const fs::path woff = write(source / "Font.woff", nastaliq);
  const fs::path ttc = write(source / "Fonts.ttc", nastaliq);
  auto padded = nastaliq;
  // Zeros appended after the font data leave it readable, since tables are found by offset. This
  // file has exactly the permitted size, and the one extra byte pushed below makes the next one
  // too large: the limit is inclusive.
  padded.resize(kFontFileLimit);
  const fs::path at_limit = write(source / "AtLimit.ttf", padded);
  padded.push_back(0);
  const fs::path over_limit = write(source / "OverLimit.ttf", padded);
  const std::string missing = (source / "Missing.ttf").string();

  // The path ending in ".." has no font name to show, so its failure is labelled with the whole
  // path, while the others carry the file name.
  const auto result = add({text, empty, cut, woff, ttc, over_limit, at_limit, missing, source / ".."});
  const std::string too_large = "the file is too large to be a font";
  const nlohmann::json expected_failures = failures({
      {"Broken.ttf", "not a usable font (unknown magic)"},
      {"Empty.ttf", "not a usable font (unknown magic)"},
      {"Cut.ttf", "not a usable font (malformed font)"},
      {"Font.woff", "only .ttf and .otf fonts can be added"},
      {"Fonts.ttc", "only .ttf and .otf fonts can be added"},
      {"OverLimit.ttf", too_large},
      {"Missing.ttf", "No such file or directory (os error 2)"},
      {(source / "..").string(), "only .ttf and .otf fonts can be added"},
  });
  EXPECT_EQ(result["failed"], expected_failures);
  ASSERT_EQ(result["added"].size(), 1u);
  EXPECT_EQ(result["added"][0]["path"], (program_fonts() / "AtLimit.ttf").string());
  EXPECT_EQ(result["added"][0]["size"], kFontFileLimit);
  EXPECT_EQ(result["added"][0]["name"], "Noto Nastaliq Urdu");
  // Refused files must not leave even a partial copy in the folder.
  EXPECT_EQ(entries_of(program_fonts()), std::vector<std::string>{"AtLimit.ttf"});
}

// Compares content, not just names: identical bytes under the same name reuse the existing file,
// while different bytes get " (2)", then " (3)".
TEST_F(UserFonts, TheSameFontIsNotCopiedTwiceAndAnotherOfThatNameGetsTheNextNumber) {
  const auto first = add({test::kNastaliq});
  ASSERT_EQ(first["added"].size(), 1u);
  // The repeat answers the same entry as the first time, so a font already present still counts as
  // added.
  EXPECT_EQ(add({test::kNastaliq})["added"], first["added"]);
  EXPECT_EQ(entries_of(program_fonts()), std::vector<std::string>{"NotoNastaliqUrdu-Regular.ttf"});

  const fs::path other = write(root_ / "other" / "NotoNastaliqUrdu-Regular.ttf", named_font(u"Impostor"));
  // The same file twice in one request: the first takes (2), and the second takes (3) although its
  // bytes equal those of (2).
  const auto second = add({other, other});
  EXPECT_EQ(second["added"][0]["path"], (program_fonts() / "NotoNastaliqUrdu-Regular (2).ttf").string());
  EXPECT_EQ(second["added"][0]["name"], "Impostor");
  EXPECT_EQ(second["added"][1]["path"], (program_fonts() / "NotoNastaliqUrdu-Regular (3).ttf").string());
  EXPECT_EQ(test::read_font_file(test::kNastaliq),
            test::read_font_file((program_fonts() / "NotoNastaliqUrdu-Regular.ttf").string()))
      << "the first font is not replaced";
}

TEST_F(UserFonts, WithEveryNumberedNameTakenTheFileIsRefusedAndNothingReplaced) {
  const fs::path font = write(root_ / "src" / "Taken.ttf", named_font(u"Taken"));
  write_text(program_fonts() / "Taken.ttf", "an older file");
  // Numbering starts at 2, so the plain name and 2 to 999 make 1 + 998 = 999 files. The same count
  // after the request shows that nothing was added.
  for (int n = 2; n <= 999; ++n) write_text(program_fonts() / ("Taken (" + std::to_string(n) + ").ttf"), "older");
  const auto result = add({font});
  const nlohmann::json no_free_name = failures({{"Taken.ttf", "no free name is left for it in the fonts folder"}});
  EXPECT_EQ(result["failed"], no_free_name);
  EXPECT_EQ(entries_of(program_fonts()).size(), 999u);
}

// Forces a write to fail midway by capping the file size at 64 KiB, then checks that the partial
// copy is gone.
TEST_F(UserFonts, ACopyThatCannotBeWrittenWholeLeavesNothingBehind) {
  const auto bytes = test::read_font_file(test::kNastaliq);
  // Makes the folder before the limit drops, so the failure under test is that of the copy.
  ASSERT_TRUE(std::holds_alternative<fs::path>(writable_fonts_folder(place_.candidates)));
  rlimit before{};
  ::getrlimit(RLIMIT_FSIZE, &before);
  // Must come before the limit is lowered: by default SIGXFSZ kills the process, whereas ignoring
  // it makes the write fail with error 27.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit lowered = before;
  // Just the soft limit changes. The hard limit stays, so an unprivileged process may raise the
  // soft one again afterwards.
  lowered.rlim_cur = 64 * 1024;
  ::setrlimit(RLIMIT_FSIZE, &lowered);
  const auto result = add({test::kNastaliq});
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(result["added"], nlohmann::json::array());
  const nlohmann::json cut_short =
      failures({{"NotoNastaliqUrdu-Regular.ttf", "could not copy it to " +
                                                     (program_fonts() / "NotoNastaliqUrdu-Regular.ttf").string() +
                                                     ": File too large (os error 27)"}});
  EXPECT_EQ(result["failed"], cut_short);
  EXPECT_EQ(entries_of(program_fonts()), std::vector<std::string>{});
  // Precondition of the test: a font within 64 KiB would be copied without hitting the limit.
  EXPECT_GT(bytes.size(), 64u * 1024);
}

// The folder is chosen and created even when there is no path to copy.
TEST_F(UserFonts, AnEmptyRequestStillMakesTheFolder) {
  EXPECT_EQ(add({}), nlohmann::json::parse(R"({"added": [], "failed": []})"));
  EXPECT_TRUE(fs::is_directory(program_fonts()));
}

// A path is judged by where it resolves: it must end inside one of the folders and name a font
// file. Subfolders count as inside.
TEST_F(UserFonts, ReadAndRemoveTakeOnlyFontsInsideTheFolders) {
  const auto bytes = named_font(u"Inside");
  const fs::path inside = write(app_fonts() / "Inside.ttf", bytes);
  const fs::path nested = write(app_fonts() / "sub" / "Nested.otf", bytes);
  const fs::path outside = write(root_ / "elsewhere" / "Outside.ttf", bytes);
  const fs::path text = write_text(app_fonts() / "notes.txt", "notes");
  const fs::path link = app_fonts() / "Link.ttf";
  // The link has a font name and sits in the folder, but its target is outside, so it is refused
  // like the target itself.
  fs::create_symlink(outside, link);
  const fs::path missing = app_fonts() / "Missing.ttf";

  const InvokeAnswer read = read_user_font_command(place_, inside);
  EXPECT_EQ(read.kind, InvokeAnswer::Kind::Bytes);
  EXPECT_EQ(read.body, std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(read_user_font_command(place_, nested).kind, InvokeAnswer::Kind::Bytes);

  for (const fs::path& refused : {outside, text, link}) {
    EXPECT_EQ(error(read_user_font_command(place_, refused)), kNotOurs) << refused;
    EXPECT_EQ(error(remove_user_font_command(place_, refused)), kNotOurs) << refused;
  }
  const std::string not_found = "Font not found: No such file or directory (os error 2)";
  EXPECT_EQ(error(read_user_font_command(place_, missing)), not_found);
  EXPECT_EQ(error(remove_user_font_command(place_, missing)), not_found);
  // Removal through the link was refused above, so the outside file must have survived.
  EXPECT_TRUE(fs::exists(outside));

  EXPECT_EQ(answer(remove_user_font_command(place_, inside)), nullptr);
  EXPECT_FALSE(fs::exists(inside));
  // The path resolves to Nested.otf directly in the fonts folder, while the real one lies in sub.
  // It is still inside the folders, so the answer is "not found" and not the refusal.
  EXPECT_EQ(error(remove_user_font_command(place_, (app_fonts() / "sub" / ".." / "Nested.otf"))),
            not_found);
}

TEST_F(UserFonts, OpeningTheFolderStartsTheOpenerWithTheFolderAsItsOnlyArgument) {
  const fs::path bin = root_ / "bin";
  const fs::path record = root_ / "opened";
  fs::create_directories(bin);
  // Writes the argument count on the first line and then one argument per line. The shell creates
  // the record before printf fills it, so a reader can find it empty.
  write_text(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record.string() + "'\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  // Copied into a string, because the setenv that follows may invalidate the pointer from getenv.
  const std::string saved_path = ::getenv("PATH");
  ::setenv("PATH", bin.c_str(), 1);
  // A shell would split this name at the space and the semicolon. A count of 1 and the full path
  // as argument show that it was passed whole.
  place_.candidates[0] = root_ / "program; echo injected" / "fonts";
  const InvokeAnswer opened = open_user_fonts_folder_command(place_);
  // The opener runs on its own; wait for what it wrote.
  std::string count, argument;
  // Waits at most 250 × 20 ms = 5 s, reopening the file each round to read from its start. If
  // nothing arrives, the checks on count and argument fail.
  for (int i = 0; i < 250 && argument.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(record);
    std::getline(in, count);
    std::getline(in, argument);
  }
  // PATH holds just this folder, so removing the script leaves no opener to find. It must stay
  // until the wait is over, since the first opener runs independently.
  fs::remove(bin / "xdg-open");
  const InvokeAnswer failed = open_user_fonts_folder_command(place_);
  ::setenv("PATH", saved_path.c_str(), 1);

  EXPECT_EQ(answer(opened), nullptr);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(argument, program_fonts().string());
  EXPECT_EQ(error(failed), "Could not open " + program_fonts().string() + ": No such file or directory");
}

}  // namespace
}  // namespace varqel::fonts
