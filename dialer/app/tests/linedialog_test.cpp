// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The Line dialog as a user works it, on a session bus of the test's own: what it shows for the
// stored settings, what OK saves to the settings file, and where the password goes: into a real
// Secret Service (gnome-keyring started by the test on that bus) and never into the file; where
// none runs the dialog says so and keeps the user's input.
#include "dialer/app/linedialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QtTest/QTest>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "dialer/sip/sippassword.h"
#include "foundation/mstring.h"
#include "platform/desktop/messagebox.h"
#include "platform/profile.h"
#include "platform/testing/smalltmpfs.h"
#include "programdirectory.h"
#include "resources/zelpdial/linedialog.h"
#include "resources/zelpdial/sipstrings.h"

namespace zelp {
namespace {

class LineDialogTest : public ProgramDirectoryTest {
 protected:
  void TearDown() override {
    if (keyring_) {
      keyring_->kill();
      keyring_->waitForFinished(5000);
    }
    ProgramDirectoryTest::TearDown();
  }

  // gnome-keyring's Secret Service on this test's bus, its keyrings in the test's root.
  bool StartKeyring() {
    problem_ = "gnome-keyring-daemon is not installed";
    const QString program = QStandardPaths::findExecutable("gnome-keyring-daemon");
    if (program.isEmpty()) return false;
    keyring_ = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString home = QString::fromStdString(root_->path() + "/home");
    std::filesystem::create_directories(home.toStdString());
    environment.insert("HOME", home);
    environment.insert("XDG_DATA_HOME", home + "/data");
    environment.insert("XDG_RUNTIME_DIR", home);
    keyring_->setProcessEnvironment(environment);
    keyring_->start(program, {"--foreground", "--unlock", "--components=secrets"});
    if (!keyring_->waitForStarted(5000)) return false;
    keyring_->write("keyring-password\n");
    keyring_->waitForBytesWritten(5000);  // no event loop runs here to write it later
    keyring_->closeWriteChannel();
    // Ready once a look-up no longer fails: the service owns its name.
    for (int attempt = 0; attempt < 250; ++attempt) {
      std::string problem;
      LookUpSipPassword(SipAccount{"sip:probe@example.org", "", "", ""}, &problem);
      if (problem.empty()) return true;
      problem_ = problem;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the daemon's start-up
    }
    return false;
  }

  template <class Widget>
  static Widget* Get(ALineDialog& dialog, unsigned id) {
    return qobject_cast<Widget*>(dialog.Control(id));
  }
  static void Fill(ALineDialog& dialog, unsigned id, const QString& text) {
    Get<QLineEdit>(dialog, id)->setText(text);
  }
  static void Click(ALineDialog& dialog, unsigned id) {
    QTest::mouseClick(Get<QPushButton>(dialog, id), Qt::LeftButton);
  }
  std::string Stored(const char* section, const char* key) {
    char value[256] = {};
    GetPrivateProfileString(section, key, "(none)", value, sizeof value, settingsFile_.GetText());
    return value;
  }

  std::unique_ptr<QProcess> keyring_;
  std::string problem_;  // why the keyring did not start
};

TEST_F(LineDialogTest, OkSavesTheLineAndTheAccountAndThePasswordGoesToTheSecretService) {
  if (!StartKeyring()) GTEST_SKIP() << "no Secret Service: " << problem_;
  ALineDialog dialog(nullptr, settingsFile_);
  dialog.show();
  EXPECT_TRUE(Get<QRadioButton>(dialog, IDC_LINEMODEM)->isChecked());
  EXPECT_FALSE(Get<QLineEdit>(dialog, IDC_SIPADDRESS)->isEnabled());
  Get<QRadioButton>(dialog, IDC_LINESIP)->setChecked(true);
  EXPECT_TRUE(Get<QLineEdit>(dialog, IDC_SIPADDRESS)->isEnabled());
  Fill(dialog, IDC_SIPADDRESS, "\"Ann Baker\" <sip:5550000@pbx.example.org>");
  Fill(dialog, IDC_SIPREGISTRAR, "sip:pbx.example.org:5060");
  Fill(dialog, IDC_SIPUSER, "ann");
  Fill(dialog, IDC_SIPPASSWORD, "s3cret pass");
  Fill(dialog, IDC_SIPAUDIODEVICE, "none");
  Click(dialog, IDOK);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(Stored("ZELP Dialer", "Line"), "SIP");
  EXPECT_EQ(Stored("SIP", "Address"), "\"Ann Baker\" <sip:5550000@pbx.example.org>");
  EXPECT_EQ(Stored("SIP", "Registrar"), "sip:pbx.example.org:5060");
  EXPECT_EQ(Stored("SIP", "User"), "ann");
  EXPECT_EQ(Stored("SIP", "AudioDevice"), "none");
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.INI").find("s3cret"), std::string::npos);
  std::string problem;
  EXPECT_EQ(LookUpSipPassword(dialog.FieldsAccount(), &problem), "s3cret pass") << problem;

  // Opened again, it shows what was saved, the password from the Secret Service.
  ALineDialog again(nullptr, settingsFile_);
  EXPECT_TRUE(Get<QRadioButton>(again, IDC_LINESIP)->isChecked());
  EXPECT_EQ(Get<QLineEdit>(again, IDC_SIPPASSWORD)->text(), "s3cret pass");
  EXPECT_EQ(Get<QLineEdit>(again, IDC_SIPPASSWORD)->echoMode(), QLineEdit::Password);
  EXPECT_EQ(Get<QLineEdit>(again, IDC_SIPUSER)->text(), "ann");
}

TEST_F(LineDialogTest, WithoutASecretServiceItSaysSoAndAPasswordKeepsTheDialogOpen) {
  ALineDialog dialog(nullptr, settingsFile_);
  dialog.show();
  Get<QRadioButton>(dialog, IDC_LINESIP)->setChecked(true);
  EXPECT_NE(dialog.StateText().find("cannot be kept"), std::string::npos) << dialog.StateText();
  Fill(dialog, IDC_SIPADDRESS, "sip:5550000@pbx.example.org");
  Fill(dialog, IDC_SIPPASSWORD, "s3cret");
  MessageBoxReplies replies;
  std::string why;  // the Secret Service's own words, as the dialog gets them
  ASSERT_FALSE(StoreSipPassword(dialog.FieldsAccount(), "s3cret", &why));
  const std::string unavailable = TableText(IDS_SIPNOSECRETSERVICE);
  ASSERT_NE(unavailable.find("Secret Service is not available ("), std::string::npos);
  EXPECT_EQ(why.rfind(unavailable.substr(0, unavailable.find("%s")), 0), 0u) << why;
  replies.Push("The password could not be stored in the desktop's Secret Service.\n\n" + why,
               MB_OK | MB_ICONEXCLAMATION, IDOK);
  Click(dialog, IDOK);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Get<QLineEdit>(dialog, IDC_SIPPASSWORD)->text(), "s3cret");
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.INI").find("s3cret"), std::string::npos);
  // Without a password the rest is saved.
  Fill(dialog, IDC_SIPPASSWORD, "");
  Click(dialog, IDOK);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(Stored("ZELP Dialer", "Line"), "SIP");
}

// The settings file on a disk with room for it only while it stays within one page: the line's
// new value would fit, the account's keys would not. The failure is said once, and the file keeps
// every old value rather than the SIP line without its account.
TEST_F(LineDialogTest, ASaveTheDiskCannotHoldLeavesEveryKeyAsItWas) {
  testing::SmallTmpfs disk(programDir_.string(), 64);
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
  std::string text = "[ZELP Dialer]\r\nLine=Modem\r\n[Notes]\r\nPad=";
  text += std::string(4086 - text.size() - 2, 'x') + "\r\n";
  WriteProgramFile("ZELPDIAL.INI", text);
  WriteProgramFile("spare", std::string(4096, 's'));
  disk.Fill();
  std::filesystem::remove(programDir_ / "spare");  // one page free: a rewrite within one page
  ALineDialog dialog(nullptr, settingsFile_);
  dialog.show();
  Get<QRadioButton>(dialog, IDC_LINESIP)->setChecked(true);
  Fill(dialog, IDC_SIPADDRESS, "sip:5550000@pbx.example.org");
  Fill(dialog, IDC_SIPREGISTRAR, "sip:pbx.example.org:5060");
  {
    MessageBoxReplies replies;
    replies.Push("The settings could not be saved to C:\\ZELP\\ZELPDIAL.INI.",
                 MB_OK | MB_ICONEXCLAMATION, IDOK);
    Click(dialog, IDOK);
  }
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(ReadProgramFile("ZELPDIAL.INI") == text) << "the file changed";
  EXPECT_EQ(Stored("ZELP Dialer", "Line"), "Modem");
  EXPECT_EQ(Stored("SIP", "Address"), "(none)");
  dialog.close();
}

TEST_F(LineDialogTest, CheckWithoutThePluginSaysWhatToInstallAndTheModemSaysWhereCallsGo) {
  WritePrivateProfileString("ZELP Dialer", "Line", "SIP", settingsFile_.GetText());
  WritePrivateProfileString("SIP", "Address", "sip:1@pbx.example.org", settingsFile_.GetText());
  ALineDialog dialog(nullptr, settingsFile_);  // checks at once: there is an account
  EXPECT_NE(dialog.StateText().find("zelp-dialer-sip"), std::string::npos) << dialog.StateText();
  Get<QRadioButton>(dialog, IDC_LINEMODEM)->setChecked(true);
  EXPECT_EQ(dialog.StateText(), "Calls go through the modem set up in Modem Settings.");
  Click(dialog, IDCANCEL);
  EXPECT_EQ(Stored("ZELP Dialer", "Line"), "SIP");  // Cancel changes nothing
}

}  // namespace
}  // namespace zelp
