/*
 * Checks which paths each file command may touch. An FsScope is built from a table of glob
 * patterns per command plus the real folders that replace $APPLOCALDATA and $TEMP, and it answers
 * allows() from the text of the path, so none of the paths here need to exist. Paths picked later
 * widen the same object for the fs commands. The last test covers path_matches, the glob
 * comparison, by itself.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "framework/fs_scope.h"

namespace varqel::framework {
namespace {

const std::map<std::string, std::vector<std::string>> scopes = {
    {"plugin:fs|exists", {"$APPLOCALDATA", "$APPLOCALDATA/**"}},
    {"plugin:fs|mkdir", {"$APPLOCALDATA", "$APPLOCALDATA/**"}},
    {"plugin:fs|read_text_file", {"$APPLOCALDATA/**"}},
    {"plugin:fs|write_text_file", {"$APPLOCALDATA/**"}},
    {"plugin:fs|remove", {"$APPLOCALDATA/**"}},
    {"plugin:fs|write_file", {"$TEMP/varqel-*"}},
    {"plugin:fs|copy_file", {"$TEMP/varqel-*"}},
};

// A command, a path, and whether the scope lets that command touch that path.
struct Access {
  const char* command;
  const char* path;
  bool allowed;
};

void expect_access(const FsScope& scope, std::initializer_list<Access> cases) {
  for (const auto& c : cases) EXPECT_EQ(scope.allows(c.command, c.path), c.allowed) << c.command << " " << c.path;
}

TEST(FsScope, FollowsTheGrantTable) {
  FsScope scope(scopes, "/home/u/.local/share/app.varqel.desktop", "/tmp/varqel-0");
  // Doubled slashes, "." and a trailing slash are tolerated, but ".." is refused even where it
  // would end in scope, as in varqel-a/../varqel-b. A relative path is refused, and so is a
  // command with no entry in the table.
  expect_access(scope, {
      {"plugin:fs|write_file", "/tmp/varqel-0/varqel-a.pdf", true},
      {"plugin:fs|copy_file", "/tmp/varqel-0/varqel-print-1.pdf", true},
      {"plugin:fs|write_file", "/tmp/varqel-0/varqel-", true},
      {"plugin:fs|write_file", "/tmp/varqel-0/sub/varqel-a.pdf", false},
      {"plugin:fs|write_file", "/tmp/varqel-0/a.pdf", false},
      {"plugin:fs|write_file", "/tmp/varqel-0/varqel-a/../../x", false},
      {"plugin:fs|write_file", "/tmp/varqel-0/varqel-a/../varqel-b", false},
      {"plugin:fs|write_file", "/tmp/varqel-0//./varqel-a.pdf", true},
      {"plugin:fs|write_file", "tmp/varqel-0/varqel-a.pdf", false},
      {"plugin:fs|read_text_file", "/tmp/varqel-0/varqel-a.pdf", false},
      {"plugin:fs|exists", "/home/u/.local/share/app.varqel.desktop", true},
      {"plugin:fs|mkdir", "/home/u/.local/share/app.varqel.desktop/", true},
      {"plugin:fs|remove", "/home/u/.local/share/app.varqel.desktop", false},
      {"plugin:fs|write_text_file", "/home/u/.local/share/app.varqel.desktop", false},
      {"plugin:fs|exists", "/home/u/.local/share/app.varqel.desktop/local-recovery.varqel.json", true},
      {"plugin:fs|mkdir", "/home/u/.local/share/app.varqel.desktop/a/b", true},
      {"plugin:fs|read_text_file", "/home/u/.local/share/app.varqel.desktop/a/b/c.json", true},
      {"plugin:fs|write_text_file", "/home/u/.local/share/app.varqel.desktop/local-recovery.varqel.json", true},
      {"plugin:fs|remove", "/home/u/.local/share/app.varqel.desktop/local-recovery.varqel.json", true},
      {"plugin:fs|remove", "/home/u/.local/share/app.varqel.desktopx/a", false},
      {"plugin:fs|read_file", "/home/u/.local/share/app.varqel.desktop/a", false},
      {"plugin:fs|dialog", "/tmp/varqel-0/varqel-a.pdf", false},
  });
}

TEST(FsScope, WidensByPickedPathsForEveryFsCommand) {
  FsScope scope(scopes, "/data/app", "/tmp/varqel-0");
  EXPECT_FALSE(scope.allows("plugin:fs|copy_file", "/home/u/out.pdf"));
  // A picked file grants that exact path, so out.pdf.bak stays refused. A picked folder grants
  // itself and what is below it, but not books2, which merely starts with the same letters.
  // read_file has no entry in the table, so its access here comes from the picks alone.
  scope.allow_picked_file("/home/u/out.pdf");
  scope.allow_picked_folder("/home/u/books");
  expect_access(scope, {
      {"plugin:fs|copy_file", "/home/u/out.pdf", true},
      {"plugin:fs|read_file", "/home/u/./out.pdf", true},
      {"plugin:fs|read_file", "/home/u/out.pdf.bak", false},
      {"plugin:fs|read_file", "/home/u/other.pdf", false},
      {"plugin:fs|read_file", "/home/u/books", true},
      {"plugin:fs|read_file", "/home/u/books/a/b.txt", true},
      {"plugin:fs|read_file", "/home/u/books2/b.txt", false},
      {"plugin:fs|read_file", "/home/u/books/../secret", false},
  });
}

TEST(FsScope, UnknownFolderGrantsNothing) {
  FsScope scope(scopes, "/data/app", "");
  // This path is what "$TEMP/varqel-*" would match if the folder's name simply dropped out of the
  // pattern. Patterns on the known folder keep working beside it.
  EXPECT_FALSE(scope.allows("plugin:fs|write_file", "/varqel-a.pdf"));
  EXPECT_TRUE(scope.allows("plugin:fs|remove", "/data/app/x"));
}

TEST(PathMatches, GlobsWithinAndAcrossComponents) {
  struct Case {
    const char* pattern;
    const char* path;
    bool matches;
  } cases[] = {
      {"/a/*", "/a/b", true},       {"/a/*", "/a/b/c", false},   {"/a/**", "/a", false},
      {"/a/**", "/a/b/c/d", true},  {"/a/x-*", "/a/x-", true},   {"/a/x-*", "/a/y-1", false},
      {"/a/**/z", "/a/b/c/z", true}, {"/a/**/z", "/a/z", false},
  };
  for (const auto& c : cases) EXPECT_EQ(path_matches(c.pattern, c.path), c.matches) << c.pattern << " " << c.path;
}

}  // namespace
}  // namespace varqel::framework
