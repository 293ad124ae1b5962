// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The SIP line where its plugin is not installed: the Dial dialog says what to install and never
// dials; nothing is loaded.
#include "dialer/sip/sipline.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dialer/modem/tests/dialsessionfixture.h"
#include "dialer/sip/linechoice.h"
#include "foundation/directorypaths.h"
#include "platform/library.h"
#include "platform/module.h"
#include "resources/zelpdial/sipstrings.h"

namespace zelp {
namespace {

// Drives a dial session and a SipLine where no usable plugin is found: opening fails with one
// message, composing a number still works, and a file that is not a library is reported as a load
// problem. The fixture names a program in C:\ZELP before it calls ForgetDirectoryPaths, so that
// paths worked out earlier do not outlast the override.
class SipLineWithoutPluginTest : public DialSessionFixture {
 protected:
  SipLineWithoutPluginTest() {
    RegisterSipStrings();
    std::filesystem::create_directories(DosToHostPath("C:\\ZELP"));
    OverrideModuleFileName("C:\\ZELP\\ZELPDIAL.EXE");
    ForgetDirectoryPaths();
  }
};

TEST_F(SipLineWithoutPluginTest, TheDialDialogSaysWhatToInstallAndDialsNothing) {
  // A precondition: if a library were found, the rest would test another case, so the test stops
  // here.
  ASSERT_EQ(SipLine::FindLibrary(), "");
  const MString settings("C:\\ZELP\\ZELPDIAL.INI");
  DialSession session(ModemSettings{}, MString("5551234"), MString("Ann"), nullptr, nullptr,
                      SipLineMaker(settings));
  RecordedView view;
  EXPECT_FALSE(session.Open(&view));
  // Exactly one message is expected, and a mismatch ends the test before details[0] is read.
  ASSERT_EQ(view.messages, std::vector<unsigned>{IDS_SIPUNAVAILABLE});
  EXPECT_NE(view.details[0].find(SipLine::kPackageName), std::string::npos) << view.details[0];
  EXPECT_TRUE(session.PortUnavailable());
  // Dialling after the failed Open must change nothing: no call starts and no status text is set.
  session.StartDial();
  EXPECT_FALSE(session.IsDialing());
  EXPECT_EQ(view.status, MString());
}

TEST_F(SipLineWithoutPluginTest, NumbersAreComposedWithoutWhatOnlyAModemNeeds) {
  // Each modem setting is filled in so that a leak would show: 555-1234 must not become
  // 9,555-1234; here. The 212 number keeps its +1, as only the own area code 555 is dropped.
  ModemSettings settings;
  settings.dialing.prefix = MString("9,");
  settings.dialing.suffix = MString(";");
  settings.dialing.longDistance = MString("1");
  settings.dialing.areaCode = MString("555");
  const std::pair<const char*, const char*> cases[] = {
      {"555-1234", "555-1234"},
      {"(555) 123-4567", "123-4567"},  // the own area code is still stripped
      {"+44 20 7946 0000", "+442079460000"},
      {"tel:+1-212-555-0100", "+12125550100"},
      {"sip:alice@example.com", "sip:alice@example.com"},
  };
  for (const auto& [number, composed] : cases) {
    DialSession session(settings, MString(number), MString(), nullptr, nullptr,
                        SipLineMaker(MString("C:\\ZELP\\ZELPDIAL.INI")));
    EXPECT_EQ(std::string(session.DialString().View()), composed) << number;
  }
}

TEST_F(SipLineWithoutPluginTest, AFileThatIsNoLibraryIsNamedInTheProblem) {
  testing::WriteHostFile(DosToHostPath("C:\\ZELP\\ZELPSIP.DLL"), "not a library");
  IgnoredLineEvents events;
  SipLine line(SipAccount{}, "", ZelpRootPath() + "/sipdata", events);
  // The line can still be constructed with a broken file; it reports the problem and refuses Dial.
  EXPECT_FALSE(line.Usable());
  EXPECT_NE(line.Problem().find("could not be loaded"), std::string::npos) << line.Problem();
  EXPECT_FALSE(line.Dial("5551234"));
  EXPECT_FALSE(line.InCall());
}

}  // namespace
}  // namespace zelp
