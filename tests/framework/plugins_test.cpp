// The framework's routing and its fs and path plugins on real folders (no window needed).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <sstream>

#include "framework/application.h"
#include "framework/scoped_files.h"

namespace varqel::framework {
namespace {

namespace fs = std::filesystem;

// Runs each test on its own folder tree and sends calls through Application::handle_invoke, so
// routing, capability, scope and plugin are tested together. SetUp points TMPDIR and XDG_DATA_HOME
// into that tree before a test builds its application; building one earlier could make it work on
// the user's real folders.
class Plugins : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static so that it is read once, in the first test. A later test would find TMPDIR still
    // naming the previous test's folder, which TearDown has removed, and temp_directory_path()
    // throws for a folder that does not exist.
    static const fs::path base = fs::temp_directory_path();  // before TMPDIR is changed below
    root_ = base / ("varqel-framework-test-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id and test name may have left behind.
    fs::remove_all(root_);
    fs::create_directories(root_ / "tmp");
    fs::create_directories(root_ / "data");
    setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  }
  void TearDown() override { fs::remove_all(root_); }

  // The handler takes one name, notes it in handled_ and answers 42. For other names it returns
  // false before touching the request, which leaves the application to answer. It captures this,
  // so the application must not outlive the fixture; the tests hold it in a local variable.
  std::unique_ptr<Application> build() {
    Builder builder;
    builder.plugin(fs_plugin()).invoke_handler([this](InvokeRequest&& request) {
      if (request.command != "known_command") return false;
      handled_.push_back(request.command);
      request.reply(InvokeAnswer::json("42"));
      return true;
    });
    return builder.build(build_app_context(embedded_assets()));
  }

  // Sends the arguments as JSON text and returns what the reply callback stored. The callback
  // refers to the local answer, so this works only for commands that reply before handle_invoke
  // returns. If no reply comes, the caller sees the error "no answer".
  static InvokeAnswer call(Application& app, const std::string& command, const nlohmann::json& args) {
    InvokeAnswer answer = InvokeAnswer::error("no answer");
    app.handle_invoke(InvokeRequest{command, InvokeBody{true, args.dump()}, [&](InvokeAnswer a) { answer = a; }});
    return answer;
  }

  // For answers that are a JSON string: parsing takes off the quotes and escapes. An error's body
  // is a bare sentence, so it makes the parse throw and the test fail.
  static std::string text(Application& app, const std::string& command, const nlohmann::json& args) {
    return nlohmann::json::parse(call(app, command, args).body).get<std::string>();
  }

  // SetUp creates neither of these two folders, so a test can plant something in their place first
  // or watch the program make them.
  fs::path temp_dir() const { return root_ / "tmp" / ("varqel-" + std::to_string(getuid())); }
  fs::path data_dir() const { return root_ / "data" / "app.varqel.desktop"; }

  fs::path root_;
  std::vector<std::string> handled_;
};

TEST_F(Plugins, RefusesCommandsOutsideTheCapability) {
  auto app = build();
  for (const char* command : {"plugin:dialog|ask", "plugin:dialog|confirm", "plugin:fs|rename", "plugin:shell|open"}) {
    // The arguments are empty, yet the answer expected speaks of the ACL and not of a missing key:
    // the name is judged first.
    InvokeAnswer answer = call(*app, command, nlohmann::json::object());
    EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error);
    EXPECT_EQ(answer.body, std::string("Command ") + command + " not allowed by ACL");
  }
}

TEST_F(Plugins, HandsOtherNamesToTheHandlerAndAnswersUnknownOnes) {
  auto app = build();
  InvokeAnswer known = call(*app, "known_command", {});
  EXPECT_EQ(known.kind, InvokeAnswer::Kind::Json);
  EXPECT_EQ(known.body, "42");
  // Differs from the handler's name in one capital only, so names are compared exactly. handled_
  // then shows that just the first call was taken.
  InvokeAnswer unknown = call(*app, "Known_command", {});
  EXPECT_EQ(unknown.kind, InvokeAnswer::Kind::Error);
  EXPECT_EQ(unknown.body, "Command Known_command not found");
  EXPECT_EQ(handled_, std::vector<std::string>{"known_command"});
}

TEST_F(Plugins, ResolveThePrivateTemporaryFolderAndTheLocalDataFolder) {
  auto app = build();
  EXPECT_EQ(text(*app, "plugin:path|resolve_directory", {{"directory", "Temp"}}), temp_dir().string());
  EXPECT_EQ(text(*app, "plugin:path|resolve_directory", {{"directory", "AppLocalData"}}), data_dir().string());
  struct stat info {};
  // lstat looks at the entry itself and does not follow a link. The mask drops the file type and
  // keeps the permission and special bits, so 0700 means access for the owner alone.
  ASSERT_EQ(lstat(temp_dir().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  EXPECT_EQ(text(*app, "plugin:path|join", {{"paths", {"/a", "b", "c.pdf"}}}), "/a/b/c.pdf");
}

TEST_F(Plugins, RefuseATemporaryFolderPlantedAsALink) {
  fs::create_directories(root_ / "elsewhere");
  // Planted before build(), as another user of a shared temporary folder could do before the
  // program starts.
  fs::create_directory_symlink(root_ / "elsewhere", temp_dir());
  auto app = build();
  InvokeAnswer answer = call(*app, "plugin:path|resolve_directory", {{"directory", "Temp"}});
  EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error);
  EXPECT_EQ(answer.body, "The temporary folder " + temp_dir().string() + " cannot be used: it is not a folder");
  // The name fits the pattern for temporary files, so the refusal has to come from the folder
  // being a link. The check below makes sure nothing was written through it.
  InvokeAnswer write = call(*app, "plugin:fs|write_file", {{"path", (temp_dir() / "varqel-a.pdf").string()}, {"data", {1}}});
  EXPECT_EQ(write.kind, InvokeAnswer::Kind::Error);
  EXPECT_FALSE(fs::exists(root_ / "elsewhere" / "varqel-a.pdf"));
}

TEST_F(Plugins, WriteAndReadBytesOnlyWhereTheScopeAllows) {
  auto app = build();
  const fs::path allowed = temp_dir() / "varqel-a.pdf";
  // These are "%PDF", a NUL and 0xFF. The last two would be lost or changed if the content were
  // handled as a C string or as UTF-8 text.
  std::vector<int> bytes{37, 80, 68, 70, 0, 255};
  EXPECT_EQ(call(*app, "plugin:fs|write_file", {{"path", allowed.string()}, {"data", bytes}}).body, "null");
  InvokeAnswer read = call(*app, "plugin:fs|read_file", {{"path", allowed.string()}});
  EXPECT_EQ(read.kind, InvokeAnswer::Kind::Bytes);
  EXPECT_EQ(read.body, std::string("%PDF\x00\xff", 6));

  // One path is in a subfolder, one lacks the "varqel-" prefix and one climbs out: from
  // temp_dir(), varqel-a/../../x ends at tmp/x under the root, the place checked at the end.
  for (const fs::path& refused : {temp_dir() / "sub" / "varqel-a.pdf", temp_dir() / "a.pdf",
                                  temp_dir() / "varqel-a" / ".." / ".." / "x"}) {
    InvokeAnswer answer = call(*app, "plugin:fs|write_file", {{"path", refused.string()}, {"data", bytes}});
    EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error) << refused;
    EXPECT_EQ(answer.body, "The path " + refused.string() + " is outside the folders this program may use.");
  }
  EXPECT_FALSE(fs::exists(temp_dir() / "a.pdf"));
  EXPECT_FALSE(fs::exists(root_ / "tmp" / "x"));
}

TEST_F(Plugins, DoNotFollowALinkPlantedUnderAnAllowedName) {
  auto app = build();
  const fs::path target = root_ / "precious.txt";
  std::ofstream(target) << "keep me";
  // The name is allowed by the scope, so checking the path's text is not enough; the link has to
  // be noticed when the file is opened. The sentence expected is therefore the one about links,
  // not the one about folders outside the scope.
  fs::create_symlink(target, temp_dir() / "varqel-print-1.pdf");
  InvokeAnswer answer =
      call(*app, "plugin:fs|write_file", {{"path", (temp_dir() / "varqel-print-1.pdf").string()}, {"data", {1, 2}}});
  EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error);
  EXPECT_EQ(answer.body, "The path " + (temp_dir() / "varqel-print-1.pdf").string() +
                             " leads out of the folders this program may use through a link.");
  std::ifstream in(target);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "keep me");
}

TEST_F(Plugins, LocalDataFolderItselfMayBeTestedAndMadeButNotRemovedOrWritten) {
  auto app = build();
  const std::string folder = data_dir().string();
  // The answer "false" also shows that building the application does not create the data folder;
  // the page makes it with mkdir.
  EXPECT_EQ(call(*app, "plugin:fs|exists", {{"path", folder}}).body, "false");
  EXPECT_EQ(call(*app, "plugin:fs|mkdir", {{"path", folder}, {"recursive", true}}).body, "null");
  EXPECT_EQ(call(*app, "plugin:fs|exists", {{"path", folder}}).body, "true");
  // Removing the folder would take the recovery file with it. Removal is allowed for entries
  // inside, as the end of the test shows.
  EXPECT_EQ(call(*app, "plugin:fs|remove", {{"path", folder}}).kind, InvokeAnswer::Kind::Error);
  EXPECT_EQ(call(*app, "plugin:fs|write_text_file", {{"path", folder}, {"contents", "x"}}).kind, InvokeAnswer::Kind::Error);
  EXPECT_TRUE(fs::is_directory(data_dir()));

  const std::string file = (data_dir() / "local-recovery.varqel.json").string();
  EXPECT_EQ(call(*app, "plugin:fs|write_text_file", {{"path", file}, {"contents", "{\"doc\":\"ورق\"}"}}).body, "null");
  EXPECT_EQ(call(*app, "plugin:fs|exists", {{"path", file}}).body, "true");
  // Read back through text() because the content travels as a JSON string. The Urdu word checks
  // that UTF-8 survives both ways.
  EXPECT_EQ(text(*app, "plugin:fs|read_text_file", {{"path", file}}), "{\"doc\":\"ورق\"}");
  EXPECT_EQ(call(*app, "plugin:fs|remove", {{"path", file}}).body, "null");
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(Plugins, CopyNeedsBothPathsInScope) {
  auto app = build();
  const fs::path from = temp_dir() / "varqel-vector-1.pdf";
  EXPECT_EQ(call(*app, "plugin:fs|write_file", {{"path", from.string()}, {"data", {1, 2, 3}}}).body, "null");
  // The source is in scope and the target is not, which is enough to refuse the copy and leave no
  // file.
  EXPECT_EQ(call(*app, "plugin:fs|copy_file", {{"fromPath", from.string()}, {"toPath", (root_ / "out.pdf").string()}}).kind,
            InvokeAnswer::Kind::Error);
  EXPECT_FALSE(fs::exists(root_ / "out.pdf"));
  // Widens the scope of the running application, and the same call then succeeds without a
  // rebuild.
  app->fs_scope().allow_picked_file((root_ / "out.pdf").string());
  EXPECT_EQ(call(*app, "plugin:fs|copy_file", {{"fromPath", from.string()}, {"toPath", (root_ / "out.pdf").string()}}).body,
            "null");
  EXPECT_EQ(fs::file_size(root_ / "out.pdf"), 3u);
}

// Every file below a folder with its content ("/" after a folder's name, "->" and the
// target for a link): what a test compares before and after the page's calls.
std::map<std::string, std::string> tree_of(const fs::path& folder) {
  std::map<std::string, std::string> tree;
  // The iterator does not descend into linked folders by default, so a link is listed as one
  // entry.
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    // Links have to be tested first: is_directory() follows them and would record a link to a
    // folder as the folder itself.
    if (entry.is_symlink()) tree[name] = "->" + fs::read_symlink(entry.path()).string();
    else if (entry.is_directory()) tree[name + "/"] = "";
    else {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream content;
      content << in.rdbuf();
      tree[name] = content.str();
    }
  }
  return tree;
}

TEST_F(Plugins, ALinkPlantedInsideAScopeLeadsNowhere) {
  const fs::path outside = root_ / "outside";
  fs::create_directories(outside / "sub");
  std::ofstream(outside / "secret.txt") << "secret";
  std::ofstream(outside / "sub" / "kept.txt") << "kept";
  fs::create_directories(data_dir());
  // Three ways out of the data folder: a link to an ordinary folder, one to /dev, and one straight
  // to a device whose reading never ends.
  fs::create_directory_symlink(outside, data_dir() / "ext");
  fs::create_directory_symlink("/dev", data_dir() / "dev");
  fs::create_symlink("/dev/zero", data_dir() / "zero.json");
  // Taken before the first call, so a file made, changed or removed outside shows up as a
  // difference.
  const auto before = tree_of(outside);
  auto app = build();

  const std::string ext = (data_dir() / "ext").string();
  // refused_path is the path as the page wrote it. The message must not name the link's target,
  // which would tell the page where it leads.
  const struct {
    const char* command;
    nlohmann::json args;
    std::string refused_path;
  } cases[] = {
      {"plugin:fs|read_text_file", {{"path", ext + "/secret.txt"}}, ext + "/secret.txt"},
      {"plugin:fs|write_text_file", {{"path", ext + "/new.txt"}, {"contents", "x"}}, ext + "/new.txt"},
      {"plugin:fs|write_text_file", {{"path", ext + "/secret.txt"}, {"contents", "x"}}, ext + "/secret.txt"},
      {"plugin:fs|mkdir", {{"path", ext + "/made/deeper"}, {"recursive", true}}, ext + "/made/deeper"},
      {"plugin:fs|mkdir", {{"path", ext + "/made"}}, ext + "/made"},
      {"plugin:fs|exists", {{"path", ext + "/secret.txt"}}, ext + "/secret.txt"},
      {"plugin:fs|remove", {{"path", ext + "/sub"}, {"recursive", true}}, ext + "/sub"},
      {"plugin:fs|remove", {{"path", ext + "/secret.txt"}}, ext + "/secret.txt"},
      {"plugin:fs|read_text_file", {{"path", data_dir().string() + "/dev/zero"}}, data_dir().string() + "/dev/zero"},
      {"plugin:fs|read_text_file", {{"path", data_dir().string() + "/zero.json"}}, data_dir().string() + "/zero.json"},
  };
  for (const auto& c : cases) {
    const InvokeAnswer answer = call(*app, c.command, c.args);
    EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error) << c.command << " " << c.args;
    EXPECT_EQ(answer.body, "The path " + c.refused_path + " leads out of the folders this program may use through a link.")
        << c.command;
  }
  EXPECT_EQ(tree_of(outside), before);

  // The link itself lies inside the scope: removing it leaves what it pointed at alone.
  EXPECT_EQ(call(*app, "plugin:fs|remove", {{"path", ext}, {"recursive", true}}).body, "null");
  // symlink_status looks at the name itself, so a link left behind would be noticed even if its
  // target were gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(data_dir() / "ext")));
  EXPECT_EQ(tree_of(outside), before);
}

TEST_F(Plugins, RemovesAFolderTreeWithTheLinksInItButNotWhatTheyPointAt) {
  const fs::path outside = root_ / "outside";
  fs::create_directories(outside);
  std::ofstream(outside / "secret.txt") << "secret";
  fs::create_directories(data_dir() / "drafts" / "old");
  std::ofstream(data_dir() / "drafts" / "old" / "a.json") << "{}";
  // Here the link lies two levels below the folder being removed, so the recursion meets it on the
  // way and has to unlink it rather than enter it.
  fs::create_directory_symlink(outside, data_dir() / "drafts" / "old" / "link");
  const auto before = tree_of(outside);
  auto app = build();
  EXPECT_EQ(call(*app, "plugin:fs|remove", {{"path", (data_dir() / "drafts").string()}, {"recursive", true}}).body,
            "null");
  EXPECT_FALSE(fs::exists(data_dir() / "drafts"));
  EXPECT_EQ(tree_of(outside), before);
}

TEST_F(Plugins, SpecialFilesAreRefusedWithoutWaitingAndReadsAreCapped) {
  auto app = build();
  // Makes sure the temporary folder exists before mkfifo needs it. ASSERT ends the test here if it
  // does not.
  ASSERT_EQ(call(*app, "plugin:path|resolve_directory", {{"directory", "Temp"}}).kind, InvokeAnswer::Kind::Json);
  const fs::path fifo = temp_dir() / "varqel-fifo.pdf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directories(temp_dir() / "varqel-folder.pdf");
  fs::create_directories(data_dir());
  const fs::path big = data_dir() / "big.json";
  {
    std::ofstream grow(big);
  }
  // One byte over the limit is the smallest size that must be refused.
  fs::resize_file(big, kPageReadLimit + 1);  // sparse: takes no disk space

  const struct {
    const char* command;
    fs::path path;
    std::string sentence;
  } cases[] = {
      {"plugin:fs|read_file", fifo, "\u201C" + fifo.string() + "\u201D is not a file."},
      {"plugin:fs|write_file", fifo, "\u201C" + fifo.string() + "\u201D is not a file."},
      {"plugin:fs|read_file", temp_dir() / "varqel-folder.pdf",
       "\u201C" + (temp_dir() / "varqel-folder.pdf").string() + "\u201D is not a file."},
      {"plugin:fs|read_text_file", big, "\u201C" + big.string() + "\u201D is too large to open as a file (over 256 MB)."},
  };
  for (const auto& c : cases) {
    nlohmann::json args = {{"path", c.path.string()}};
    if (std::string(c.command) == "plugin:fs|write_file") args["data"] = {1, 2};
    // A call that waited for a FIFO writer would never come back: ask on another thread.
    auto answer = std::async(std::launch::async, [&] { return call(*app, c.command, args); });
    // Twenty seconds is far more than a refusal takes, so running out of time means the call is
    // stuck on the FIFO.
    if (answer.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      ADD_FAILURE() << c.command << " waited on " << c.path;
      // On Linux, opening a FIFO for both reading and writing does not wait, and it supplies the
      // other end a stuck open is waiting for. Without this the test would hang, because a future
      // from std::async waits for its thread when destroyed.
      const int unblock = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
      answer.wait();
      ::close(unblock);
      continue;
    }
    const InvokeAnswer got = answer.get();
    EXPECT_EQ(got.kind, InvokeAnswer::Kind::Error) << c.command << " " << c.path;
    EXPECT_EQ(got.body, c.sentence) << c.command;
  }
  // The refused write must not have put a regular file in the FIFO's place either.
  EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
}

// Unmounts the small file system made for one test, before its folder is removed.
struct SmallFileSystem {
  // Mounting usually needs root. A failure is only recorded in mounted, and the test then skips
  // itself.
  explicit SmallFileSystem(const fs::path& at) : mount_point(at) {
    fs::create_directories(at);
    mounted = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=1m") == 0;
  }
  // Runs when the test body ends, also after a skip, and so before TearDown, whose remove_all
  // could not delete a folder still in use as a mount point. The flag keeps it from unmounting
  // when nothing was mounted.
  ~SmallFileSystem() {
    if (mounted) ::umount(mount_point.c_str());
  }
  fs::path mount_point;
  bool mounted;
};

TEST_F(Plugins, AFileTheUserChoseIsReplacedWholeOrNotAtAll) {
  SmallFileSystem small(root_ / "small");
  if (!small.mounted) GTEST_SKIP() << "mounting a tmpfs needs root";
  const fs::path chosen = small.mount_point / "book.pdf";
  std::ofstream(chosen) << "the old PDF";
  // These bits are 0640, unlike the usual 0644 of a new file or 0600 of a private one, so the
  // later check can tell kept bits from default ones.
  fs::permissions(chosen, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  auto app = build();
  ASSERT_EQ(call(*app, "plugin:path|resolve_directory", {{"directory", "Temp"}}).kind, InvokeAnswer::Kind::Json);
  // The small file system lies outside the temporary and data folders, so the copy is allowed only
  // because the file counts as picked.
  app->fs_scope().allow_picked_file(chosen.string());

  // Larger than the whole file system: the copy runs out of space half-way.
  const fs::path made = temp_dir() / "varqel-vector-1.pdf";
  // Two megabytes against a file system of one. The source lies in the ordinary temporary folder,
  // so only the target runs out of space. The unnamed stream closes at the end of the statement,
  // and the copy sees all of it.
  std::ofstream(made, std::ios::binary) << std::string(2 * 1024 * 1024, 'x');
  const nlohmann::json copy = {{"fromPath", made.string()}, {"toPath", chosen.string()}};
  const InvokeAnswer full = call(*app, "plugin:fs|copy_file", copy);
  EXPECT_EQ(full.kind, InvokeAnswer::Kind::Error);
  EXPECT_EQ(full.body, "Could not write \u201C" + chosen.string() + "\u201D: No space left on device");
  std::stringstream kept;
  kept << std::ifstream(chosen).rdbuf();
  EXPECT_EQ(kept.str(), "the old PDF");
  // A half-written file left here would also keep the space taken and could make the next, smaller
  // save fail.
  EXPECT_FALSE(fs::exists(chosen.string() + ".saving"));

  // One that fits replaces it and keeps its permission bits.
  std::ofstream(made, std::ios::binary | std::ios::trunc) << "%PDF-new";
  EXPECT_EQ(call(*app, "plugin:fs|copy_file", copy).body, "null");
  std::stringstream replaced;
  replaced << std::ifstream(chosen).rdbuf();
  EXPECT_EQ(replaced.str(), "%PDF-new");
  EXPECT_EQ(fs::status(chosen).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // write_file has to replace the file as well: a size of 2 shows that nothing remains of the
  // eight bytes copied before.
  EXPECT_EQ(call(*app, "plugin:fs|write_file", {{"path", chosen.string()}, {"data", {37, 80}}}).body, "null");
  EXPECT_EQ(fs::file_size(chosen), 2u);
}

}  // namespace
}  // namespace varqel::framework
