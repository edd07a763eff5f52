// The framework's routing and its fs and path plugins on real folders (no window needed).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/application.h"

namespace varqel::framework {
namespace {

namespace fs = std::filesystem;

class Plugins : public ::testing::Test {
 protected:
  void SetUp() override {
    static const fs::path base = fs::temp_directory_path();  // before TMPDIR is changed below
    root_ = base / ("varqel-framework-test-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "tmp");
    fs::create_directories(root_ / "data");
    setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  }
  void TearDown() override { fs::remove_all(root_); }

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

  static InvokeAnswer call(Application& app, const std::string& command, const nlohmann::json& args) {
    InvokeAnswer answer = InvokeAnswer::error("no answer");
    app.handle_invoke(InvokeRequest{command, InvokeBody{true, args.dump()}, [&](InvokeAnswer a) { answer = a; }});
    return answer;
  }

  static std::string text(Application& app, const std::string& command, const nlohmann::json& args) {
    return nlohmann::json::parse(call(app, command, args).body).get<std::string>();
  }

  fs::path temp_dir() const { return root_ / "tmp" / ("varqel-" + std::to_string(getuid())); }
  fs::path data_dir() const { return root_ / "data" / "app.varqel.desktop"; }

  fs::path root_;
  std::vector<std::string> handled_;
};

TEST_F(Plugins, RefusesCommandsOutsideTheCapability) {
  auto app = build();
  for (const char* command : {"plugin:dialog|ask", "plugin:dialog|confirm", "plugin:fs|rename", "plugin:shell|open"}) {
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
  ASSERT_EQ(lstat(temp_dir().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  EXPECT_EQ(text(*app, "plugin:path|join", {{"paths", {"/a", "b", "c.pdf"}}}), "/a/b/c.pdf");
}

TEST_F(Plugins, RefuseATemporaryFolderPlantedAsALink) {
  fs::create_directories(root_ / "elsewhere");
  fs::create_directory_symlink(root_ / "elsewhere", temp_dir());
  auto app = build();
  InvokeAnswer answer = call(*app, "plugin:path|resolve_directory", {{"directory", "Temp"}});
  EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error);
  EXPECT_EQ(answer.body, "The temporary folder " + temp_dir().string() + " cannot be used: it is not a folder");
  InvokeAnswer write = call(*app, "plugin:fs|write_file", {{"path", (temp_dir() / "varqel-a.pdf").string()}, {"data", {1}}});
  EXPECT_EQ(write.kind, InvokeAnswer::Kind::Error);
  EXPECT_FALSE(fs::exists(root_ / "elsewhere" / "varqel-a.pdf"));
}

TEST_F(Plugins, WriteAndReadBytesOnlyWhereTheScopeAllows) {
  auto app = build();
  const fs::path allowed = temp_dir() / "varqel-a.pdf";
  std::vector<int> bytes{37, 80, 68, 70, 0, 255};
  EXPECT_EQ(call(*app, "plugin:fs|write_file", {{"path", allowed.string()}, {"data", bytes}}).body, "null");
  InvokeAnswer read = call(*app, "plugin:fs|read_file", {{"path", allowed.string()}});
  EXPECT_EQ(read.kind, InvokeAnswer::Kind::Bytes);
  EXPECT_EQ(read.body, std::string("%PDF\x00\xff", 6));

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
  EXPECT_EQ(call(*app, "plugin:fs|exists", {{"path", folder}}).body, "false");
  EXPECT_EQ(call(*app, "plugin:fs|mkdir", {{"path", folder}, {"recursive", true}}).body, "null");
  EXPECT_EQ(call(*app, "plugin:fs|exists", {{"path", folder}}).body, "true");
  EXPECT_EQ(call(*app, "plugin:fs|remove", {{"path", folder}}).kind, InvokeAnswer::Kind::Error);
  EXPECT_EQ(call(*app, "plugin:fs|write_text_file", {{"path", folder}, {"contents", "x"}}).kind, InvokeAnswer::Kind::Error);
  EXPECT_TRUE(fs::is_directory(data_dir()));

  const std::string file = (data_dir() / "local-recovery.varqel.json").string();
  EXPECT_EQ(call(*app, "plugin:fs|write_text_file", {{"path", file}, {"contents", "{\"doc\":\"ورق\"}"}}).body, "null");
  EXPECT_EQ(call(*app, "plugin:fs|exists", {{"path", file}}).body, "true");
  EXPECT_EQ(text(*app, "plugin:fs|read_text_file", {{"path", file}}), "{\"doc\":\"ورق\"}");
  EXPECT_EQ(call(*app, "plugin:fs|remove", {{"path", file}}).body, "null");
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(Plugins, CopyNeedsBothPathsInScope) {
  auto app = build();
  const fs::path from = temp_dir() / "varqel-vector-1.pdf";
  EXPECT_EQ(call(*app, "plugin:fs|write_file", {{"path", from.string()}, {"data", {1, 2, 3}}}).body, "null");
  EXPECT_EQ(call(*app, "plugin:fs|copy_file", {{"fromPath", from.string()}, {"toPath", (root_ / "out.pdf").string()}}).kind,
            InvokeAnswer::Kind::Error);
  EXPECT_FALSE(fs::exists(root_ / "out.pdf"));
  app->fs_scope().allow_picked_file((root_ / "out.pdf").string());
  EXPECT_EQ(call(*app, "plugin:fs|copy_file", {{"fromPath", from.string()}, {"toPath", (root_ / "out.pdf").string()}}).body,
            "null");
  EXPECT_EQ(fs::file_size(root_ / "out.pdf"), 3u);
}

}  // namespace
}  // namespace varqel::framework
