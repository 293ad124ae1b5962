// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of file the programs write, written over and over by a child process that is killed
// with SIGKILL at pseudo-random moments: the file left on disk must be one whole version, never a
// cut or a mix, and whatever scratch file the killed writer leaves must be one no reader opens.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "dialer/app/phonelistfile.h"
#include "dialer/codes/acodetable.h"
#include "foundation/inisection.h"
#include "installer/engine/startupfilerewrite.h"
#include "platform/dospath.h"
#include "platform/profile.h"
#include "platform/testing/temproot.h"
#include "platform/version/verinstall.h"

namespace zelp {
namespace {

using testing::ReadHostFile;
using testing::WriteHostFile;

constexpr int kKillsPerWriter = 10;

// Version 1 and version 2 differ in line count and line text, so a mix of the two, or either cut
// short, matches neither.
std::vector<std::string> VersionLines(int version) {
  int count = version == 1 ? 1500 : 1900;
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i)
    lines.push_back("v" + std::to_string(version) + " line " + std::to_string(i) + " of " +
                    std::to_string(count) + std::string(20 + version * 7, char('a' + version)));
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::vector<std::pair<std::string, std::string>> VersionKeys(int version) {
  std::vector<std::pair<std::string, std::string>> keys;
  std::vector<std::string> lines = VersionLines(version);
  for (size_t i = 0; i < lines.size(); ++i) keys.emplace_back(std::to_string(i), lines[i]);
  return keys;
}

void WriteSettingsValue(int version) {
  std::string value = Joined(VersionLines(version)).substr(0, 20000 + version * 3000);
  for (char& c : value)
    if (c == '\r' || c == '\n') c = ' ';
  WritePrivateProfileString("Big", "Value", value.c_str(), "C:\\ZELP\\ZELPDIAL.INI");
}

void WriteSettingsSection(int version) {
  ReplacePrivateProfileSection("Big", VersionKeys(version), "C:\\ZELP\\ZELPDIAL.INI");
}

void WritePhoneList(int version) {
  std::vector<std::string> lines;
  for (const std::string& line : VersionLines(version))
    lines.emplace_back(line + "," + std::to_string(version));
  WritePhoneListLines(MString("C:\\ZELP\\ZELPDIAL.CSV"), lines);
}

void WriteCodes(int version) {
  ACodeTable table(MString("Area Codes"));
  std::vector<std::string> lines = VersionLines(version);
  for (size_t i = 0; i < lines.size(); ++i)
    table.Insert(MakeRef<AIniRecord>(MString(std::to_string(100000 + i)), MString(lines[i])));
  table.Save(MString("C:\\ZELP\\ZELPPHO.COD"));
}

void WriteTrace(int version) {
  MRef<MArray> items = MakeRef<MArray>();
  for (const std::string& line : VersionLines(version)) items->Add(MakeRef<MString>(MString(line)));
  WriteSectionList(MString("zelpcomm.out"), MString("ZELPComm"), "", *items);
}

void InstallCopy(int version) {
  std::string source = "C:\\SRC\\V" + std::to_string(version);
  char temp[260] = "";
  uint16_t tempLength = sizeof temp;
  VerInstallFile(VIFF_FORCEINSTALL, "ZELPDIAL.EXE", "ZELPDIAL.EXE", source.c_str(), "C:\\ZELP", "",
                 temp, &tempLength);
}

void RewriteAutoexec(int version) {
  installer::StartupFileRewrite rewrite({"C:\\AUTOEXEC.BAT", "C:\\AUTOEXEC.ZLP"});
  if (!rewrite.Begin()) return;
  std::string old;
  while (rewrite.ReadLine(old)) {
  }
  for (const std::string& line : VersionLines(version)) rewrite.WriteLine(line);
  rewrite.Finish();
}

void WriteWinIni(int version) {
  std::string value = Joined(VersionLines(version)).substr(0, 30000 + version * 2000);
  for (char& c : value)
    if (c == '\r' || c == '\n') c = ' ';
  WriteProfileString("windows", "load", value.c_str());
}

struct Writer {
  const char* name;
  const char* dosPath;     // the file the writer replaces
  const char* backupPath;  // a backup it keeps of the previous version, or null
  const char* scratch;     // how the names of its scratch files begin
  void (*write)(int version);
};

constexpr Writer kWriters[] = {
    {"settings value", "C:\\ZELP\\ZELPDIAL.INI", nullptr, ".zelpini.", WriteSettingsValue},
    {"settings section", "C:\\ZELP\\ZELPDIAL.INI", nullptr, ".zelpini.", WriteSettingsSection},
    {"phone list", "C:\\ZELP\\ZELPDIAL.CSV", nullptr, "ZELPDIAL.CSV.zelp-", WritePhoneList},
    {"codes", "C:\\ZELP\\ZELPPHO.COD", nullptr, ".zelpini.", WriteCodes},
    {"trace", "C:\\WINDOWS\\ZELPCOMM.OUT", nullptr, ".zelpini.", WriteTrace},
    {"install copy", "C:\\ZELP\\ZELPDIAL.EXE", nullptr, "~zelpins.", InstallCopy},
    {"AUTOEXEC.BAT edit", "C:\\AUTOEXEC.BAT", "C:\\AUTOEXEC.ZLP", "AUTOEXEC.BAT.", RewriteAutoexec},
    {"WIN.INI edit", "C:\\WINDOWS\\WIN.INI", nullptr, ".zelpini.", WriteWinIni},
};

class KilledWriterTest : public ::testing::TestWithParam<Writer> {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_.DriveC() + "/zelp");
    for (int version : {1, 2}) {
      std::string dir = root_.DriveC() + "/src/v" + std::to_string(version);
      std::filesystem::create_directories(dir);
      std::string program = Joined(VersionLines(version));
      while (program.size() < 1500000) program += program;
      WriteHostFile(dir + "/ZELPDIAL.EXE", program);
    }
    WriteHostFile(root_.DriveC() + "/AUTOEXEC.BAT", "PATH C:\\\r\n");
  }

  std::string Host(const char* dosPath) const { return DosToHostPath(dosPath); }

  // The file names of a directory, for telling the writer's scratch files from the rest.
  static std::set<std::string> Names(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      names.insert(entry.path().filename().string());
    return names;
  }

  testing::TempRoot root_;
};

// Runs the writer in a child, version 1 and 2 in turn, and kills it after `delay`.
void KillWriterAfter(const Writer& writer, std::chrono::microseconds delay) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (int version = 1;; version = 3 - version) writer.write(version);
  }
  timespec pause{time_t(delay.count() / 1000000), long(delay.count() % 1000000) * 1000};
  nanosleep(&pause, nullptr);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer should have been killed, not ended";
}

TEST_P(KilledWriterTest, FileLeftByAKilledWriterIsOneWholeVersion) {
  const Writer& writer = GetParam();
  std::string versions[3];
  std::string file;
  auto start = std::chrono::steady_clock::now();
  for (int version : {1, 2}) {
    writer.write(version);
    file = Host(writer.dosPath);  // once it exists, in the case its writer gave it
    versions[version] = ReadHostFile(file);
  }
  std::string dir = std::filesystem::path(file).parent_path().string();
  auto writeTime = std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::steady_clock::now() - start) /
                   2;
  ASSERT_NE(versions[1], versions[2]);
  ASSERT_GT(versions[1].size(), 20000u);
  std::set<std::string> known = Names(dir);

  std::mt19937 random(7);
  std::set<std::string> leftovers;
  for (int kill = 0; kill < kKillsPerWriter; ++kill) {
    auto delay = std::chrono::microseconds(random() % (3 * writeTime.count() + 1000));
    KillWriterAfter(writer, delay);
    std::string now = ReadHostFile(file);
    EXPECT_TRUE(now == versions[1] || now == versions[2])
        << writer.name << ", kill " << kill << " after " << delay.count() << " us: " << now.size()
        << " bytes, neither version";
    if (writer.backupPath) {
      std::string backup = Host(writer.backupPath);
      if (std::filesystem::exists(backup)) {
        std::string kept = ReadHostFile(backup);
        EXPECT_TRUE(kept == versions[1] || kept == versions[2] || kept == "PATH C:\\\r\n")
            << writer.name << ": the backup is cut, kill " << kill;
      }
    }
    for (const std::string& name : Names(dir))
      if (!known.count(name)) leftovers.insert(name);
  }
  // A killed writer may leave its scratch file; it must be one that no reader takes for the file.
  for (const std::string& name : leftovers) {
    EXPECT_EQ(name.rfind(writer.scratch, 0), 0u) << writer.name << " left " << name;
  }
  // The next write goes through as if nothing had happened.
  writer.write(1);
  EXPECT_EQ(ReadHostFile(file), versions[1]) << writer.name;
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfFile, KilledWriterTest, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace zelp
