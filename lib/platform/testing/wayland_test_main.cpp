// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// main() for GoogleTest binaries whose cases run as native Wayland clients: before the
// QApplication exists it starts weston's headless backend on a private runtime directory (mode
// 700, as a session's is) and points the program at it, with no X display to fall back to. The
// compositor ends with the binary. Listing the tests at build time starts nothing.
#include <QApplication>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

constexpr const char* kSocket = "zelp-wayland-test";

class HeadlessWeston {
 public:
  // False (having said why) when weston cannot be started or offers no socket.
  bool Start() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelp-wayland-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return Fail("no runtime directory");
    runtime_ = pattern;
    chmod(runtime_.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    const std::string log = "--log=" + (runtime_ / "weston.log").string();
    const std::string socket = std::string("--socket=") + kSocket;
    const char* argv[] = {"weston",        "--backend=headless-backend.so",
                          socket.c_str(),  "--no-config",
                          "--idle-time=0", log.c_str(),
                          nullptr};
    pid_ = fork();
    if (pid_ < 0) return Fail("cannot start weston");
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // however the test binary ends, weston goes with it
      execvp("weston", const_cast<char**>(argv));
      _exit(127);
    }
    const auto socketPath = runtime_ / kSocket;
    for (int tries = 0; tries < 500 && !std::filesystem::exists(socketPath); ++tries) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return Fail("weston did not start (scripts/setup installs it): " + Log());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!std::filesystem::exists(socketPath)) return Fail("weston offered no socket: " + Log());
    setenv("WAYLAND_DISPLAY", kSocket, 1);
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    unsetenv("DISPLAY");  // nothing may reach an X server behind the test's back
    return true;
  }
  ~HeadlessWeston() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    if (!runtime_.empty()) std::filesystem::remove_all(runtime_, ignored);
  }

 private:
  bool Fail(const std::string& why) {
    std::cerr << "wayland test: " << why << "\n";
    return false;
  }
  std::string Log() const {
    std::ifstream in(runtime_ / "weston.log");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path runtime_;
  pid_t pid_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  HeadlessWeston weston;
  if (!weston.Start()) return 1;
  QApplication app(argc, argv);
  if (QGuiApplication::platformName() != QLatin1String("wayland")) {
    std::cerr << "wayland test: Qt runs on " << QGuiApplication::platformName().toStdString()
              << ", not on Wayland (qt6-wayland missing?)\n";
    return 1;
  }
  return RUN_ALL_TESTS();
}
