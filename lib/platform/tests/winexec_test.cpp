// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/winexec.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dospath.h"
#include "platform/testing/temproot.h"

namespace zelp {
namespace {

namespace fs = std::filesystem;
using testing::TempRoot;
using testing::WriteHostFile;

// One probe run: what the started program saw.
struct ProbeRun {
  std::string cwd, inheritedFds;
  int session = 0, parent = 0;
  std::vector<std::string> args;
};

// Each test has its own FIFO, whose path reaches the started probe through the environment. A test
// installs the probe under some name, starts it with WinExec and calls Read to get what the probe
// saw.
class WinExecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fifo_ = root_.path() + "/probe.fifo";
    ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
    // Opened for reading and writing, so a poll waits for the probe instead of seeing no writer.
    fifoFd_ = open(fifo_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fifoFd_, 0);
    setenv("ZELP_PROBE_FIFO", fifo_.c_str(), 1);
  }
  void TearDown() override {
    close(fifoFd_);
    unsetenv("ZELP_PROBE_FIFO");
  }
  // copy_file does not create missing directories, so the parent is made first.
  void InstallProbe(const std::string& hostPath) {
    fs::create_directories(fs::path(hostPath).parent_path());
    fs::copy_file(ZELP_PROBE_PATH, hostPath, fs::copy_options::overwrite_existing);
  }
  // Waits (bounded) for the probe's one line.
  ProbeRun Read() {
    std::string line;
    // One read may return only part of the line, so chunks are gathered until the newline that
    // ends the probe's report.
    while (line.empty() || line.back() != '\n') {
      pollfd p{fifoFd_, POLLIN, 0};
      // The limit of 20 seconds holds for each wait, not for the whole line. ADD_FAILURE is used
      // because a fatal assertion cannot return from a function that has a result.
      if (poll(&p, 1, 20000) != 1 || !(p.revents & POLLIN)) {
        ADD_FAILURE() << "the probe did not report";
        return {};
      }
      char chunk[4096];
      ssize_t n = read(fifoFd_, chunk, sizeof chunk);
      if (n > 0) line.append(chunk, size_t(n));
    }
    line.pop_back();
    std::vector<std::string> fields;
    size_t start = 0;
    // Empty fields are kept, since the descriptor field is empty when nothing was inherited.
    // Dropping it would move the first argument into its place.
    for (size_t cut; (cut = line.find('\x1f', start)) != std::string::npos; start = cut + 1)
      fields.push_back(line.substr(start, cut - start));
    // The last field has no separator after it. Without arguments it is the descriptor field, so
    // it is added even when empty and at(3) still finds it.
    fields.push_back(line.substr(start));
    ProbeRun run;
    // at() throws on a report with too few fields. Once at(3) has succeeded, begin() + 4 is within
    // the vector or at its end, which gives an empty argument list.
    run.cwd = fields.at(0);
    run.session = std::stoi(fields.at(1));
    run.parent = std::stoi(fields.at(2));
    run.inheritedFds = fields.at(3);
    run.args.assign(fields.begin() + 4, fields.end());
    return run;
  }

  TempRoot root_;
  std::string fifo_;
  int fifoFd_ = -1;
};

TEST_F(WinExecTest, StartsProgramByDosPathDetachedWithMappedArguments) {
  InstallProbe(root_.DriveC() + "/ZELP/probe");
  fs::create_directories(root_.DriveC() + "/Data");
  // The case differs from the names on disk and the installed file has no extension. x.txt does
  // not exist, yet its directory is still mapped to Data, while /S must come through as a switch
  // and not as a path.
  unsigned result = WinExec("c:\\zelp\\PROBE.EXE plain C:\\DATA\\x.txt /S", 1);
  // By the WinExec convention, results above 31 mean success and lower ones are error codes.
  ASSERT_GT(result, 31u);
  ProbeRun run = Read();
  EXPECT_NE(run.session, getsid(0));  // its own session: it outlives us
  // The probe must not be a direct child of the test process.
  EXPECT_NE(run.parent, getpid());
  EXPECT_EQ(run.args, (std::vector<std::string>{"plain", root_.DriveC() + "/Data/x.txt", "/S"}));
}

TEST_F(WinExecTest, CommandLineIsNeverGivenToAShell) {
  InstallProbe(root_.DriveC() + "/ZELP/probe");
  std::string marker = root_.path() + "/shell-ran";
  // Had a shell seen this line, touch would have created the marker. Instead each piece must
  // arrive as an argument of its own, unexpanded.
  std::string line = "C:\\ZELP\\PROBE.EXE ; touch " + marker + " $(id) `id` | &&";
  ASSERT_GT(WinExec(line.c_str(), 1), 31u);
  ProbeRun run = Read();
  EXPECT_EQ(run.args, (std::vector<std::string>{";", "touch", marker, "$(id)", "`id`", "|", "&&"}));
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(WinExecTest, BareNameIsFoundInTheWindowsDirectory) {
  GetWindowsDirectory();
  InstallProbe(root_.DriveC() + "/WINDOWS/Probe.exe");
  // The name has neither directory nor extension and differs in case from Probe.exe.
  ASSERT_GT(WinExec("PROBE", 1), 31u);
  EXPECT_TRUE(Read().args.empty());
}

TEST_F(WinExecTest, ProgramRunsInTheCurrentDosDirectory) {
  InstallProbe(root_.DriveC() + "/ZELP/probe");
  fs::create_directories(root_.DriveC() + "/Work");
  ASSERT_TRUE(SetCurrentDosDirectory("C:\\WORK"));
  // The quotes group words and are not passed on, so the probe gets one argument with a space in
  // it.
  ASSERT_GT(WinExec("\"C:\\ZELP\\PROBE.EXE\" \"two words\"", 1), 31u);
  ProbeRun run = Read();
  EXPECT_EQ(run.cwd, root_.DriveC() + "/Work");
  EXPECT_EQ(run.args, (std::vector<std::string>{"two words"}));
  SetCurrentDosDirectory("C:\\");
}

TEST_F(WinExecTest, OpenDescriptorsAreNotInherited) {
  InstallProbe(root_.DriveC() + "/ZELP/probe");
  int fd = open("/dev/null", O_RDONLY);  // no close-on-exec, as a careless caller leaves it
  ASSERT_GE(fd, 0);
  ASSERT_GT(WinExec("C:\\ZELP\\PROBE.EXE", 1), 31u);
  // The probe lists its descriptors before it opens the FIFO and leaves out its own directory
  // stream, so an empty field means that nothing above 2 was passed on.
  EXPECT_EQ(Read().inheritedFds, "");
  close(fd);
}

TEST_F(WinExecTest, FailuresGiveWindowsErrorCodes) {
  fs::create_directories(root_.DriveC() + "/ZELP");
  WriteHostFile(root_.DriveC() + "/ZELP/plain.exe", "not a program");
  // The literal is split because E is a hex digit and would otherwise be read as part of the \x7f
  // escape.
  WriteHostFile(root_.DriveC() + "/ZELP/junk.exe", "\x7f"
                                                   "ELF garbage");
  // With the execute bit set, junk.exe gets past the permission check and fails on its contents;
  // plain.exe is left without the bit and gives access denied.
  chmod((root_.DriveC() + "/ZELP/junk.exe").c_str(), 0755);
  struct Case {
    const char* line;
    unsigned result;
  } cases[] = {
      {"", kWinExecFileNotFound},
      {"   ", kWinExecFileNotFound},
      {"C:\\ZELP\\MISSING.EXE", kWinExecFileNotFound},
      {"NOSUCHPROGRAM.EXE arg", kWinExecFileNotFound},
      {"C:\\NODIR\\X.EXE", kWinExecPathNotFound},
      {"Q:\\X.EXE", kWinExecPathNotFound},
      {"C:\\ZELP\\PLAIN.EXE", kWinExecAccessDenied},
      {"C:\\ZELP\\JUNK.EXE", kWinExecInvalidExe},
  };
  for (const Case& c : cases) EXPECT_EQ(WinExec(c.line, 1), c.result) << c.line;
  EXPECT_EQ(WinExec(nullptr, 1), kWinExecFileNotFound);
}

TEST_F(WinExecTest, NotepadWithoutAnyEditorIsNotFound) {
  // The value is copied because a later setenv may invalidate the pointer that getenv returned.
  std::string savedPath = getenv("PATH") ? getenv("PATH") : "";
  std::string empty = root_.path() + "/emptybin";
  fs::create_directories(empty);
  setenv("PATH", empty.c_str(), 1);
  EXPECT_EQ(WinExec("NOTEPAD.EXE", 1), kWinExecFileNotFound);
  EXPECT_EQ(WinExec("PROGMAN.EXE", 1), kWinExecFileNotFound);
  setenv("PATH", savedPath.c_str(), 1);
}

TEST_F(WinExecTest, NotepadStartsTheDesktopTextEditor) {
  std::string savedPath = getenv("PATH") ? getenv("PATH") : "";
  std::string bin = root_.path() + "/bin";
  // The probe poses as the editor, and PATH holds only this directory, so an editor installed on
  // the host cannot be picked.
  InstallProbe(bin + "/mousepad");
  setenv("PATH", bin.c_str(), 1);
  fs::create_directories(root_.DriveC() + "/ZELP");
  unsigned result = WinExec("NOTEPAD.EXE C:\\ZELP\\README.TXT", 1);
  // PATH is put back before the assertion, which leaves the test at once when it fails.
  setenv("PATH", savedPath.c_str(), 1);
  ASSERT_GT(result, 31u);
  EXPECT_EQ(Read().args, (std::vector<std::string>{root_.DriveC() + "/ZELP/README.TXT"}));
}

}  // namespace
}  // namespace zelp
