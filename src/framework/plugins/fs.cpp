// plugin:fs — file access for the page, each path checked against the capability's scopes
// and the paths picked in the panels. Files are opened without following a final link.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "framework/application.h"

namespace varqel::framework {

namespace {

namespace fs = std::filesystem;

std::string system_error_text(int error) { return std::strerror(error); }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The checked path of argument `key`.
std::string scoped_path(Application& app, const InvokeRequest& request, const Args& args, std::string_view key) {
  std::string path = args.text(key);
  if (!app.fs_scope().allows(request.command, path)) {
    throw CommandError("The path " + path + " is outside the folders this program may use.");
  }
  return path;
}

std::string read_whole(const std::string& path) {
  Descriptor file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (file.get() < 0) throw CommandError("Could not read " + path + ": " + system_error_text(errno));
  std::string content;
  char chunk[1 << 16];
  for (;;) {
    ssize_t got = read(file.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw CommandError("Could not read " + path + ": " + system_error_text(errno));
    if (got == 0) break;
    content.append(chunk, static_cast<std::size_t>(got));
  }
  return content;
}

void write_whole(const std::string& path, std::string_view content) {
  Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (file.get() < 0) throw CommandError("Could not write " + path + ": " + system_error_text(errno));
  while (!content.empty()) {
    ssize_t put = write(file.get(), content.data(), content.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) throw CommandError("Could not write " + path + ": " + system_error_text(errno));
    content.remove_prefix(static_cast<std::size_t>(put));
  }
}

using FsBody = std::function<InvokeAnswer(Application&, const InvokeRequest&, const Args&)>;

PluginCommand fs_command(FsBody body, std::vector<std::string> byte_keys = {}) {
  return immediate([body = std::move(body), byte_keys = std::move(byte_keys)](Application& app,
                                                                             const InvokeRequest& request) {
    return body(app, request, Args(request.command, request.body, byte_keys));
  });
}

const InvokeAnswer done = InvokeAnswer::json("null");

}  // namespace

Plugin fs_plugin() {
  Plugin plugin{"fs", {}, {}};
  plugin.commands["exists"] = fs_command([](Application& app, const InvokeRequest& request, const Args& args) {
    struct stat info {};
    bool present = lstat(scoped_path(app, request, args, "path").c_str(), &info) == 0;
    return InvokeAnswer::json(present ? "true" : "false");
  });
  plugin.commands["mkdir"] = fs_command([](Application& app, const InvokeRequest& request, const Args& args) {
    std::string path = scoped_path(app, request, args, "path");
    std::error_code error;
    if (args.flag("recursive", false)) fs::create_directories(path, error);
    else fs::create_directory(path, error);
    if (error) throw CommandError("Could not create the folder " + path + ": " + error.message());
    return done;
  });
  plugin.commands["read_text_file"] = fs_command([](Application& app, const InvokeRequest& request, const Args& args) {
    return InvokeAnswer::json(json_text(read_whole(scoped_path(app, request, args, "path"))));
  });
  plugin.commands["write_text_file"] = fs_command([](Application& app, const InvokeRequest& request, const Args& args) {
    write_whole(scoped_path(app, request, args, "path"), args.text("contents"));
    return done;
  });
  plugin.commands["read_file"] = fs_command([](Application& app, const InvokeRequest& request, const Args& args) {
    return InvokeAnswer::bytes(read_whole(scoped_path(app, request, args, "path")));
  });
  plugin.commands["write_file"] = fs_command(
      [](Application& app, const InvokeRequest& request, const Args& args) {
        write_whole(scoped_path(app, request, args, "path"), args.bytes("data"));
        return done;
      },
      {"data"});
  plugin.commands["copy_file"] = fs_command([](Application& app, const InvokeRequest& request, const Args& args) {
    std::string from = scoped_path(app, request, args, "fromPath");
    std::string to = scoped_path(app, request, args, "toPath");
    write_whole(to, read_whole(from));
    return done;
  });
  plugin.commands["remove"] = fs_command([](Application& app, const InvokeRequest& request, const Args& args) {
    std::string path = scoped_path(app, request, args, "path");
    std::error_code error;
    if (args.flag("recursive", false)) fs::remove_all(path, error);
    else if (!fs::remove(path, error) && !error) error = std::make_error_code(std::errc::no_such_file_or_directory);
    if (error) throw CommandError("Could not remove " + path + ": " + error.message());
    return done;
  });
  return plugin;
}

}  // namespace varqel::framework
