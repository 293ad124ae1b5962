// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A temporary ZELP root with a distribution directory C:\DIST and the destination C:\ZELP, the
// installer's strings, and a host that answers message boxes from a queue (each checked against
// the text asked, an unexpected box failing the test) and records the status window and the
// Program Manager commands.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "installer/engine/installercontext.h"
#include "installer/resources/installerstrings.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/windowstyles.h"
#include "platform/dospath.h"
#include "platform/testing/temproot.h"

namespace zelp::installer::testing {

// Supplies the common base of the installer tests: a fake host that plays the user's part and a
// fixture that builds the drive and the context the engine works on. A test queues its replies
// with Expect, writes the script and files through the fixture, calls the engine with ctx_ and
// then looks at what the host recorded. The queue is answered from the front, so boxes must be
// queued in the order the engine asks them.
class TestHost : public InstallerHost {
 public:
  struct Box {
    std::string text;  // a part of the text expected
    unsigned style;
    int reply;
    std::function<void()> before;  // runs before the reply (a file appears, ...)
  };
  // The host is destroyed after the test body, so a prompt that never came fails the test without
  // a check in the test itself.
  ~TestHost() override {
    for (const Box& b : expected) ADD_FAILURE() << "box never asked: " << b.text;
  }
  void Expect(std::string text, unsigned style, int reply, std::function<void()> before = {}) {
    expected.push_back({std::move(text), style, reply, std::move(before)});
  }
  bool IsWindow(Owner owner) override { return owner == kDialog; }
  std::string WindowTitle(Owner) override { return "Dialog Title"; }
  int MessageBox(Owner owner, const std::string& text, const std::string& caption,
                 unsigned style) override {
    asked.push_back(text);
    captions.push_back(caption);
    if (expected.empty()) {
      ADD_FAILURE() << "unexpected box: " << text;
      // Cancel lets a retry loop end once the failure is noted; answering Retry could keep it
      // asking.
      return IDCANCEL;
    }
    // The entry is copied and taken off the queue before its callback runs, so a callback may
    // queue further boxes without disturbing this one.
    Box b = expected.front();
    expected.pop_front();
    EXPECT_NE(text.find(b.text), std::string::npos)
        << "asked: " << text << "\nexpected: " << b.text;
    EXPECT_EQ(style, b.style) << text;
    if (b.before) b.before();
    return b.reply;
  }
  void SetStatusText(int id, const std::string& text) override {
    status[id] = text;
    // Blanking the line is not a file shown, so filesShown keeps the names in order while status
    // keeps the last text.
    if (id == kStatusFile && !text.empty()) filesShown.push_back(text);
  }
  void SetProgressRange(int steps) override { range = steps; }
  void SetProgressPosition(int steps) override { position = steps; }
  void SendFileManagerReload() override { ++reloads; }
  bool BeginProgramManager(Owner) override {
    // Counted before the answer, so an attempt that progmanAnswers turns down still shows.
    ++conversations;
    return progmanAnswers;
  }
  void ExecuteProgramManager(const std::string& command) override { commands.push_back(command); }
  void EndProgramManager(Owner) override {}

  static inline const int kDialogTag = 0;
  static constexpr Owner kDialog = &kDialogTag;
  std::deque<Box> expected;
  std::vector<std::string> asked, captions, filesShown, commands;
  std::map<int, std::string> status;
  // -1 means never set, which a test can tell from a real 0.
  int range = -1, position = -1, reloads = 0, conversations = 0;
  bool progmanAnswers = true;
};

constexpr unsigned kTask = MB_TASKMODAL;

class InstallerTest : public ::testing::Test {
 protected:
  InstallerTest() {
    // Points the user's configuration directory into the temporary root, so that login start
    // entries written by a test stay out of the real one.
    setenv("XDG_CONFIG_HOME", (root_.path() + "/config").c_str(), 1);
    RegisterInstallerStrings();
    std::filesystem::create_directories(C("DIST"));
    GetSystemDirectory();
    ctx_.state.destinationDirectory = "C:\\ZELP";
    // With 0 the install run asks its DOS SHARE question, so run tests must queue an answer for
    // it.
    ctx_.probeShare = [] { return 0; };
  }
  // The current DOS directory is not part of the fixture and CreateDirectoryPath changes it, so it
  // is put back before the next test.
  ~InstallerTest() override { SetCurrentDosDirectory("C:\\"); }

  // Gives a host path, where case counts: Exists("ZELP") is false when the directory was created
  // as zelp.
  std::string C(const std::string& rel) const { return root_.DriveC() + "/" + rel; }
  void Script(const std::string& text) {
    zelp::testing::WriteHostFile(C("DIST/install.ini"), text);
  }
  void Write(const std::string& rel, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(C(rel)).parent_path());
    zelp::testing::WriteHostFile(C(rel), bytes);
  }
  std::string Read(const std::string& rel) const { return zelp::testing::ReadHostFile(C(rel)); }
  bool Exists(const std::string& rel) const { return std::filesystem::exists(C(rel)); }
  void MakeDestination() { std::filesystem::create_directories(C("ZELP")); }

  // The order of these members matters: root_ is built first and removed last, and ctx_ is built
  // on host_.
  zelp::testing::TempRoot root_;
  TestHost host_;
  InstallerContext ctx_{host_, "C:\\DIST\\"};
};

}  // namespace zelp::installer::testing
