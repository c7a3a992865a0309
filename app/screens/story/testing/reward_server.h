// Test doubles around the reward claim, all real programs: a local HTTPS reward server
// (testing/reward_server.py) with a certificate made for the run, and a browser stand-in,
// an "xdg-open" put first on PATH that writes down every address it is asked to open.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace orvanta::testing {

namespace fs = std::filesystem;

// A scratch folder, gone with the object.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string name = (fs::temp_directory_path() / "orvanta_reward_XXXXXX").string();
    if (mkdtemp(name.data())) path_ = name;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

inline std::vector<std::string> linesOf(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline pid_t spawnProcess(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  return posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// The certificate of 127.0.0.1 that the reward servers of a test program serve, and
// the file that makes the game trust it (the reward CA setting).
class TestCertificate {
 public:
  TestCertificate() : cert_((folder_.path() / "cert.pem").string()), key_((folder_.path() / "key.pem").string()) {
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = spawnProcess({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                              "-keyout", key_, "-out", cert_, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                              "subjectAltName=IP:127.0.0.1"},
                             &quiet);
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    made_ = pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  bool made() const { return made_; }
  const std::string& cert() const { return cert_; }
  const std::string& key() const { return key_; }

 private:
  ScratchFolder folder_;
  std::string cert_, key_;
  bool made_ = false;
};

class RewardServer {
 public:
  // On `port`, or on a free one when 0.
  explicit RewardServer(const TestCertificate& certificate, int port = 0)
      : RewardServer(certificate.cert(), certificate.key(), port) {}
  // The same answers over plain http, which the game must refuse to speak.
  static std::unique_ptr<RewardServer> plainHttp() { return std::unique_ptr<RewardServer>(new RewardServer("-", "-", 0)); }
  ~RewardServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  RewardServer(const RewardServer&) = delete;
  RewardServer& operator=(const RewardServer&) = delete;

  bool running() const { return port_ > 0; }
  int port() const { return port_; }
  std::string base() const { return scheme_ + "://127.0.0.1:" + std::to_string(port_); }
  // The address the server hands out for a request of `path`.
  std::string rewardFor(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + "/reward" + path; }
  // Every path asked for, in order.
  std::vector<std::string> requests() const { return linesOf(log_); }

 private:
  RewardServer(const std::string& cert, const std::string& key, int port)
      : scheme_(cert == "-" ? "http" : "https"), log_(folder_.path() / "requests") {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_ = spawnProcess({"/usr/bin/python3", ORVANTA_REWARD_SERVER, cert, key, log_.string(), std::to_string(port)}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string line;
    char c;
    while (pid_ > 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    if (!line.empty()) port_ = std::stoi(line);
  }

  std::string scheme_;
  ScratchFolder folder_;
  fs::path log_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// Puts a recording xdg-open first on PATH for its lifetime.
class RecordingBrowser {
 public:
  RecordingBrowser() : opened_(folder_.path() / "opened") {
    fs::path script = folder_.path() / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened_.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    if (const char* path = getenv("PATH")) oldPath_ = path;
    setenv("PATH", (folder_.path().string() + ":" + oldPath_).c_str(), 1);
  }
  ~RecordingBrowser() { setenv("PATH", oldPath_.c_str(), 1); }

  // Every address opened, in order.
  std::vector<std::string> opened() const { return linesOf(opened_); }

 private:
  ScratchFolder folder_;
  fs::path opened_;
  std::string oldPath_;
};

}  // namespace orvanta::testing
