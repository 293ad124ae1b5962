// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/sip/sipaccount.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/temproot.h"

namespace zelp {
namespace {

// Checks which setting values choose the SIP line, and reads an account back from an INI file on
// disk. Put writes the whole file, and ReadSipAccount is then given the same DOS path, so each
// read sees only what the last Put left there.
class SipAccountTest : public ::testing::Test {
 protected:
  void Put(const std::string& text) {
    std::filesystem::create_directories(DosToHostPath("C:\\ZELP"));
    testing::WriteHostFile(DosToHostPath(file_.View()), text);
  }
  testing::TempRoot root_;
  MString file_{"C:\\ZELP\\ZELPDIAL.INI"};
};

TEST(SipLineValueTest, OnlySipInAnyCasePicksTheSipLine) {
  const std::pair<const char*, bool> cases[] = {
      {"SIP", true}, {"sip", true},   {"Sip", true}, {"Modem", false},
      {"", false},   {"SIPX", false}, {"SI", false}, {" SIP", false},
  };
  for (const auto& [value, sip] : cases) EXPECT_EQ(NamesSipLine(value), sip) << value;
}

TEST_F(SipAccountTest, TheAccountIsReadFromItsOwnSection) {
  Put("[ZELP Dialer]\nAddress=sip:wrong@x.org\n[SIP]\n"
      "Address=\"Ann Baker\" <sip:5550000@pbx.example.org>\nRegistrar=sip:pbx.example.org:5060\n"
      "User=ann\nAudioDevice=none\n");
  const SipAccount account = ReadSipAccount(file_);
  EXPECT_EQ(account.address, "\"Ann Baker\" <sip:5550000@pbx.example.org>");
  EXPECT_EQ(account.registrar, "sip:pbx.example.org:5060");
  EXPECT_EQ(account.user, "ann");
  EXPECT_EQ(account.audioDevice, kNoAudioDevice);
  Put("");
  const SipAccount none = ReadSipAccount(file_);
  // The joined text is empty only if all four fields are, so one comparison covers them.
  EXPECT_EQ(none.address + none.registrar + none.user + none.audioDevice, "");
}

}  // namespace
}  // namespace zelp
