// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The real distribution's programs and libraries against the version check: each carries its
// record, and an older distribution installed over a newer install replaces none of them.
#include <fstream>
#include <iterator>

#include "installer/engine/runinstall.h"
#include "installer/engine/tests/installer_fixture.h"
#include "platform/version/versionrecord.h"

namespace zelp::installer::testing {
namespace {

std::string Bytes(const std::string& host) {
  std::ifstream in(host, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsElf(const std::string& bytes) {
  return bytes.rfind("\x7f"
                     "ELF",
                     0) == 0;
}

// The same file with its version record's file version set to 0.9.0.0 (the record is the first
// occurrence of the magic that decodes: a reader linked into the program holds the magic too).
std::string Older(std::string bytes) {
  const std::string magic(kVersionMagic, 8);
  size_t at = bytes.find(magic);
  while (at != std::string::npos &&
         !DecodeVersionRecord(
             {reinterpret_cast<const unsigned char*>(bytes.data()) + at, bytes.size() - at}))
    at = bytes.find(magic, at + 1);
  EXPECT_NE(at, std::string::npos);
  if (at == std::string::npos) return bytes;
  const size_t fileVersionMs = at + 16 + 8;  // header, then signature and structure version
  const unsigned char older[4] = {0x09, 0x00, 0x00, 0x00};
  for (int i = 0; i < 4; ++i) bytes[fileVersionMs + i] = char(older[i]);
  return bytes;
}

class VersionedInstallTest : public InstallerTest {
 protected:
  // The script's program and help entries (without "!"), with the build's file for each.
  std::vector<std::pair<std::string, std::string>> Files() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* list : {"1I", "1H"}) {
      for (const std::string& entry : ctx_.script.ReadNumberedList(list)) {
        std::string name = WithoutBang(entry);
        std::string built = std::string(ZELP_BIN_DIR) + "/" + name;
        if (!std::filesystem::exists(built)) built = std::string(ZELP_RESOURCES_DIR) + "/" + name;
        files.emplace_back(name, std::filesystem::exists(built) ? Bytes(built) : "text of " + name);
      }
    }
    return files;
  }
  void Distribute(const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [name, bytes] : files) Write("DIST/" + name, bytes);
  }
};

TEST_F(VersionedInstallTest, OlderDistributionDowngradesNothing) {
  Script(Bytes(ZELP_INSTALL_SCRIPT));
  MakeDestination();
  std::vector<std::pair<std::string, std::string>> newer = Files();
  int programs = 0;
  for (const auto& [name, bytes] : newer) {
    if (!IsElf(bytes)) continue;
    ++programs;
    std::optional<VersionRecord> record = ReadVersionRecord(std::string(ZELP_BIN_DIR) + "/" + name);
    ASSERT_TRUE(record) << name << " carries no version record";
    if (name == "zelpdial") {
      ASSERT_NE(record->Find("ProductVersion"), nullptr);
      EXPECT_EQ(*record->Find("ProductVersion"), "3.01");
    }
  }
  EXPECT_GE(programs, 5) << "the dialer, news and help viewers, zelpdde and ZELPX.DLL";

  Distribute(newer);
  host_.Expect("automatically started", MB_YESNO | kTask, IDNO);
  ASSERT_EQ(RunInstall(ctx_, TestHost::kDialog), 1);

  std::vector<std::pair<std::string, std::string>> older;
  for (const auto& [name, bytes] : newer)
    older.emplace_back(name, IsElf(bytes) ? Older(bytes) : bytes);
  Distribute(older);
  host_.Expect("automatically started", MB_YESNO | kTask, IDNO);
  ASSERT_EQ(RunInstall(ctx_, TestHost::kDialog), 1);
  for (const auto& [name, bytes] : newer) {
    if (IsElf(bytes)) {
      // Found without regard to case, as the installer names the copy in lower case.
      EXPECT_TRUE(Bytes(DosToHostPath("C:\\ZELP\\" + name)) == bytes)
          << name << " was replaced by an older copy";
    }
  }
}

}  // namespace
}  // namespace zelp::installer::testing
