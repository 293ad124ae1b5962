// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A test's own world for help requests: a fresh ZELP root, a private runtime directory for the
// viewer channels, a program directory the running program pretends to live in, and PATH as set.
#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/dospath.h"
#include "platform/module.h"
#include "platform/testing/tempdir.h"

namespace zelp::testing {

class HelpSandbox {
 public:
  HelpSandbox() {
    std::filesystem::create_directories(root_ + "/zelproot");
    std::filesystem::create_directories(root_ + "/run");
    std::filesystem::create_directories(root_ + "/prog");
    ::chmod((root_ + "/run").c_str(), 0700);
    ::setenv("ZELP_ROOT", (root_ + "/zelproot").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root_ + "/run").c_str(), 1);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", "", 1);
    ResetDriveTree();
    OverrideModuleFileName(HostToDosPath(ProgramDir() + "/ZELPDIAL.EXE"));
  }
  ~HelpSandbox() {
    ::setenv("PATH", oldPath_.c_str(), 1);
    OverrideModuleFileName("");
  }
  std::string Root() const { return root_; }
  std::string ProgramDir() const { return root_ + "/prog"; }
  std::string RunDir() const { return root_ + "/run"; }

  static void WriteFile(const std::string& path, const std::string& text, bool executable = false) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    if (executable) ::chmod(path.c_str(), 0755);
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Waits (bounded) for a file that another process writes and closes with a final newline.
  static std::string AwaitFile(const std::string& path) {
    for (int i = 0; i < 500; ++i) {
      std::string text = ReadFile(path);
      if (!text.empty() && text.back() == '\n') return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }
  // A viewer stand-in that writes its arguments, one per line, into `record`.
  static void WriteRecordingViewer(const std::string& path, const std::string& record) {
    WriteFile(path,
              "#!/bin/sh\n"
              "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                  record +
                  ".tmp'\n"
                  "/bin/mv '" +
                  record + ".tmp' '" + record + "'\n",
              true);
  }

 private:
  TempDir dir_{"zelp-help"};
  const std::string root_ = dir_.path();
  std::string oldPath_;
};

}  // namespace zelp::testing
