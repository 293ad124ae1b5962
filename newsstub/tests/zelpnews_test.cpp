// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "platform/version/iconresource.h"
#include "platform/testing/tempdir.h"
#include "platform/version/versionrecord.h"

namespace zelp {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A copy of zelpnews in a directory of its own, run with a private ZELP root, runtime dir and PATH.
class NewsStubRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.empty());
    fs::create_directories(root_ + "/prog");
    fs::create_directories(root_ + "/run");
    ::chmod((root_ + "/run").c_str(), 0700);
    fs::copy_file(ZELPNEWS_PROGRAM, Program());
  }

  std::string Program() const { return root_ + "/prog/zelpnews"; }
  std::string Record() const { return root_ + "/viewer-args"; }
  void InstallRecordingViewer() {
    // The script writes one argument per line to a .tmp file and then renames it, so AwaitRecord
    // never reads a half-written record. mv is called by its full path because Run gives the stub
    // an empty PATH.
    std::string viewer = root_ + "/prog/zelphelp";
    std::ofstream(viewer) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                          << Record() << ".tmp'\n/bin/mv '" << Record() << ".tmp' '" << Record()
                          << "'\n";
    ::chmod(viewer.c_str(), 0755);
  }
  std::string AwaitRecord() const {
    // The viewer may still be running after the stub has ended. 500 tries 10 ms apart wait about
    // five seconds; after that the empty result fails the caller's comparison.
    for (int i = 0; i < 500; ++i) {
      if (fs::exists(Record())) return ReadFile(Record());
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), Program());
    std::vector<char*> argv;
    // argv and envp hold pointers into the strings of args and env, so neither vector may change
    // between here and the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // This is the child's whole environment; nothing is inherited from the test process, so the
    // developer's own PATH and settings cannot affect the result.
    std::vector<std::string> env = {"ZELP_ROOT=" + root_ + "/zelproot",
                                    "XDG_RUNTIME_DIR=" + root_ + "/run", "PATH=", "HOME=" + root_};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid;
    if (::posix_spawn(&pid, Program().c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
      return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // -1 stands for a failed spawn or a death by signal, which keeps both apart from the stub's
    // normal exit code of 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  zelp::testing::TempDir dir_{"zelp-news"};
  const std::string root_ = dir_.path();
};

TEST_F(NewsStubRun, OpensTheNewsAtItsIndexAndEndsWithOne) {
  std::ofstream(root_ + "/prog/ZELPNEWS.HLP") << "<p data-context=\"1\">news</p>";
  InstallRecordingViewer();
  EXPECT_EQ(Run({}), 1);
  EXPECT_EQ(AwaitRecord(),
            "--index\n--\n" + fs::canonical(root_ + "/prog/ZELPNEWS.HLP").string() + "\n");
}

TEST_F(NewsStubRun, IgnoresItsCommandLine) {
  // No help file is created here, yet the viewer is still started with the path beside the
  // program. None of the stub's own arguments may show up in the record.
  InstallRecordingViewer();
  EXPECT_EQ(Run({"--quit", "/etc/passwd", "--context", "7"}), 1);
  EXPECT_EQ(AwaitRecord(), "--index\n--\n" + root_ + "/prog/ZELPNEWS.HLP\n");
}

TEST_F(NewsStubRun, EndsWithOneWhenNoViewerCanBeStarted) {
  EXPECT_EQ(Run({}), 1);
  EXPECT_EQ(Run({"anything"}), 1);
  EXPECT_FALSE(fs::exists(Record()));
}

TEST(NewsStub, ExportsExactlyWinxport) {
  std::string command = "nm -D --defined-only '" ZELPNEWS_PROGRAM "'";
  FILE* nm = ::popen(command.c_str(), "r");
  ASSERT_TRUE(nm);
  // Weak template code of the C++ library that the shared C++ library also uses stays visible (the
  // linker keeps such symbols interposable); everything of the program itself is hidden but
  // WINXPORT.
  std::set<std::string> functions;
  std::vector<std::string> ours;
  char line[512];
  while (std::fgets(line, sizeof line, nm)) {
    std::istringstream fields(line);
    std::string address, type, name;
    // A line such as "0000000000001139 T WINXPORT" gives the three fields; a line with fewer is
    // skipped.
    if (!(fields >> address >> type >> name)) continue;
    if (type == "T") functions.insert(name);
    // C++ name mangling writes a namespace as its length and name, so 4zelp marks symbols from
    // namespace zelp. This looks at every symbol type, not only T.
    if (name.find("4zelp") != std::string::npos) ours.push_back(name);
  }
  ASSERT_EQ(::pclose(nm), 0);
  EXPECT_EQ(functions, std::set<std::string>{"WINXPORT"});
  // The message is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(ours.empty()) << ours.front();
}

TEST(NewsStub, CarriesItsVersionRecord) {
  VersionReadStatus status{};
  auto r = ReadVersionRecord(ZELPNEWS_PROGRAM, &status);
  ASSERT_TRUE(r);
  EXPECT_EQ(status, VersionReadStatus::Ok);
  EXPECT_EQ(r->translation, "040904E4");
  EXPECT_EQ(r->fixed.fileVersion, (FileVersion{{1, 0, 0, 0}}));
  EXPECT_EQ(r->fixed.productVersion, (FileVersion{{1, 0, 0, 0}}));
  EXPECT_EQ(r->fixed.fileType, VFT_APP);
  using Strings = std::vector<std::pair<std::string, std::string>>;
  // The comparison covers order as well as content, and shows that the declaration's unused string
  // entries leave nothing in the record.
  EXPECT_EQ(r->strings, (Strings{{"FileDescription", "ZELP News Stub"},
                                 {"ProductName", "ZELP News"},
                                 {"InternalName", "ZELPNEWS"},
                                 {"OriginalFilename", "ZELPNEWS.EXE"},
                                 {"FileVersion", "1.0.0.0"},
                                 {"ProductVersion", "1.00"}}));
}

TEST(NewsStub, CarriesItsIconAsGroup100) {
  auto icon = ReadIconResource(ZELPNEWS_PROGRAM, 100);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->format, "svg");
  std::string svg = ReadFile(ZELPNEWS_ICON);
  // The embedded image must equal the source icon byte for byte, and the next check rules out a
  // second icon.
  EXPECT_EQ(std::string(icon->image.begin(), icon->image.end()), svg);
  EXPECT_EQ(ReadIconResources(ZELPNEWS_PROGRAM).size(), 1u);
}

}  // namespace
}  // namespace zelp
