// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The installer's conversation with Program Manager, with the real progman on a bus of the test's
// own (BUS): a Program Manager serves an install only when it was started for the same ZELP root
// and home; one left running by an install elsewhere must not take this install's group.
#include "installer/ui/progmanconversation.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "platform/bus/programbus.h"
#include "platform/dospath.h"
#include "platform/testing/waitfor.h"

namespace zelp::installer {
namespace {

namespace fs = std::filesystem;

// Where a program works: its ZELP root and the homes of its menu files.
struct Places {
  std::string root, home, data, config;
  explicit Places(const std::string& base)
      : root(base + "/root"),
        home(base + "/home"),
        data(base + "/data"),
        config(base + "/config") {}
};

bool Served() {
  QDBusConnectionInterface* names = ProgramBus().interface();
  return names && names->isServiceRegistered(QStringLiteral("org.zelp.dde.PROGMAN")).value();
}

class ProgmanConversationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ProgramBusConnected()) << ProgramBusError();
    ASSERT_TRUE(first_.isValid() && second_.isValid());
    for (const char* name : {"ZELP_ROOT", "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      const char* value = getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    progman_.kill();
    progman_.waitForFinished(5000);
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    ResetDriveTree();
  }
  static void WorkIn(const Places& places) {
    setenv("ZELP_ROOT", places.root.c_str(), 1);
    setenv("HOME", places.home.c_str(), 1);
    setenv("XDG_DATA_HOME", places.data.c_str(), 1);
    setenv("XDG_CONFIG_HOME", places.config.c_str(), 1);
    fs::create_directories(places.home);
    ResetDriveTree();
  }
  // progman started for places, as an earlier install started it.
  void StartProgman(const Places& places) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZELP_ROOT", QString::fromStdString(places.root));
    env.insert("HOME", QString::fromStdString(places.home));
    env.insert("XDG_DATA_HOME", QString::fromStdString(places.data));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(places.config));
    progman_.setProcessEnvironment(env);
    progman_.setProcessChannelMode(QProcess::ForwardedChannels);
    progman_.start(PROGMAN_PATH, {});
    ASSERT_TRUE(progman_.waitForStarted(5000));
    ASSERT_TRUE(testing::WaitFor(Served)) << "progman did not take its name";
  }
  // The group an install makes, through the conversation.
  static bool MakeGroup() {
    ProgmanConversation conversation;
    conversation.Begin();
    bool overBus = conversation.OverBus();
    conversation.Execute("[CreateGroup(ZELP Roots)]");
    conversation.Execute("[AddItem(C:\\ZELP\\README.TXT, Readme)]");
    conversation.End();
    return overBus;
  }

  QTemporaryDir first_, second_;
  QProcess progman_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(ProgmanConversationTest, AProgramManagerOfTheSamePlacesMakesTheGroup) {
  Places ours(second_.path().toStdString());
  WorkIn(ours);
  StartProgman(ours);
  EXPECT_TRUE(MakeGroup());
  EXPECT_TRUE(fs::exists(ours.data + "/desktop-directories/zelp-zelp-roots.directory"));
}

// The group went into the first install's home, its items naming the first root's files; the
// second install got none. Each place that differs is enough.
TEST_F(ProgmanConversationTest, AProgramManagerOfAnotherRootOrHomeNeverTakesTheGroup) {
  const std::string base = first_.path().toStdString();
  for (const char* differs : {"root", "home", "data", "config"}) {
    SCOPED_TRACE(differs);
    const std::string mine = second_.path().toStdString() + "/" + differs;
    Places ours(mine), theirs(mine);
    std::string& other = differs == std::string("root")   ? theirs.root
                         : differs == std::string("home") ? theirs.home
                         : differs == std::string("data") ? theirs.data
                                                          : theirs.config;
    other = base + "/" + differs;
    fs::create_directories(theirs.home);
    StartProgman(theirs);
    WorkIn(ours);
    EXPECT_FALSE(MakeGroup());
    std::string entry = ours.data + "/desktop-directories/zelp-zelp-roots.directory";
    std::string item = ours.data + "/applications/zelp-zelp-roots-1.desktop";
    EXPECT_TRUE(fs::exists(entry)) << entry;
    EXPECT_TRUE(fs::exists(ours.config + "/menus/applications-merged/zelp-zelp-roots.menu"));
    EXPECT_TRUE(fs::exists(item)) << item;
    EXPECT_FALSE(fs::exists(base + "/data")) << "the group went to the other home";
    EXPECT_FALSE(fs::exists(base + "/config")) << "the group went to the other home";
    progman_.kill();
    progman_.waitForFinished(5000);
    ASSERT_TRUE(testing::WaitFor([] { return !Served(); }));
  }
}

}  // namespace
}  // namespace zelp::installer
