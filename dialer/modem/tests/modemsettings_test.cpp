// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The Modem Settings dialog on the offscreen platform over simulated modems and a virtual clock:
// the fresh-file defaults, the "AT" prefix checks, the init test, the derived init string, the
// write order, Cancel, AutoConfig's port and baud searches, a held port, and out-of-list values.
#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "dialer/modem/modemsettings.h"
#include "dialer/modem/modemsettingsdialog.h"
#include "platform/comm/comm.h"
#include "platform/comm/simport.h"
#include "platform/comm/tests/tempzelproot.h"
#include "platform/desktop/combobox.h"
#include "platform/desktop/messagebox.h"
#include "platform/dospath.h"
#include "platform/profile.h"
#include "platform/testing/virtualclock.h"
#include "platform/tickclock.h"
#include "resources/zelpdial/dialerresources.h"
#include "resources/zelpdial/modemsettingsdialog.h"

namespace zelp {
namespace {

// Expected in two cases: the modem answers ERROR to the user's init text, and there is init text
// but no selected port to send it to.
const char kInitFailed[] = "Optional Modem Initialization failed, check your modem manual.";

// The members are built before the constructor body runs, so root_ and clock_ exist when the body
// installs the clock and creates C:\ZELP. Each test gets a fresh fixture and therefore starts
// without a settings file unless it calls WriteIni.
class ModemSettingsTest : public ::testing::Test {
 protected:
  ModemSettingsTest() {
    // The global clock points into this fixture from here on, so it is installed before a test
    // builds a dialog or opens a port, and the destructor must take it out again before clock_
    // goes away.
    SetClock(&clock_);
    RegisterDialerResources();
    std::filesystem::create_directories(DosToHostPath("C:\\ZELP"));
  }
  ~ModemSettingsTest() override {
    // Simulated modems are attached by port number, outside the fixture's own members. All nine
    // numbers are cleared, whichever the test used, so that a test that ends early at an ASSERT
    // leaves none for the next one.
    for (int port = 1; port <= 9; ++port) DetachSimModem(port);
    SetClock(nullptr);
  }

  // Replaces the whole file. Binary mode keeps each \r\n exactly as given, and the temporary
  // stream closes at the end of the statement, so the text is on disk before a dialog reads it.
  void WriteIni(const std::string& text) {
    std::ofstream(DosToHostPath(file_.GetText()), std::ios::binary) << text;
  }
  // Returns the raw bytes, so tests can compare line ends and key order too. A missing file gives
  // an empty string; use IniExists to tell it from an empty one.
  std::string ReadIni() const {
    std::ifstream in(DosToHostPath(file_.GetText()), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool IniExists() const { return std::filesystem::exists(DosToHostPath(file_.GetText())); }

  // Clicks the button, and lets what it asks of the modem run to its end.
  void Click(QWidget* button) {
    QTest::mouseClick(qobject_cast<QAbstractButton*>(button), Qt::LeftButton);
    // A click that starts no modem work, such as Cancel or a refused OK, leaves the dialog idle
    // and this returns at once. The result is dropped here: work that outlasts the limit shows up
    // in the checks the test makes next.
    if (auto* dialog = qobject_cast<AModemSettingsDialog*>(button->window())) FinishWork(*dialog);
  }
  // The dialog talks to the modem on the program's events: the clock moves until it is done.
  bool FinishWork(AModemSettingsDialog& dialog, int limitMs = 60000) {
    // Moves simulated time only, so the default limit of 60000 ms is at most 600 steps of 100 ms
    // and not a minute of waiting. False means the dialog was still busy when the limit ran out.
    for (int ms = 0; dialog.Busy() && ms < limitMs; ms += 100) clock_.Advance(100);
    return !dialog.Busy();
  }
  static QStringList Items(ComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
  }

  TempZelpRoot root_;
  VirtualClock clock_;
  MString file_{"C:\\ZELP\\ZELPDIAL.INI"};
};

// No file exists here, so each value below is what the dialog falls back on when a key is missing.
TEST_F(ModemSettingsTest, FreshFileShowsTheDefaults) {
  AModemSettingsDialog dialog(nullptr, file_);
  ASSERT_TRUE(dialog.Built());
  EXPECT_EQ(dialog.windowTitle(), "Modem Settings");
  // The extra parentheses are needed: without them the macro would split the braced value at its
  // comma. The list comparisons in the next test have them for the same reason.
  EXPECT_EQ(dialog.HelpRequestNow(), (HelpRequest{2020, HELP_CONTEXT}));
  EXPECT_EQ(dialog.List(IDC_MSPORT)->currentText(), "COM1");
  EXPECT_EQ(dialog.Field(IDC_MSBAUD)->text(), "2400");
  EXPECT_EQ(dialog.List(IDC_MSTYPE)->currentText(), "Tone");
  EXPECT_EQ(dialog.List(IDC_MSSPEAKER)->currentText(), "None");
  EXPECT_EQ(dialog.List(IDC_MSVOLUME)->currentText(), "High");
  EXPECT_EQ(dialog.Field(IDC_MSDIALTIMEOUT)->text(), "50");
  EXPECT_EQ(dialog.Field(IDC_MSINTERNATIONAL)->text(), "0");
  EXPECT_TRUE(dialog.Box(IDC_MSDIALALPHA)->isChecked());
  EXPECT_FALSE(dialog.Box(IDC_MSREDIAL)->isChecked());
  EXPECT_EQ(dialog.Field(IDC_MSREDIALPAUSE)->text(), "");
  EXPECT_EQ(dialog.Field(IDC_MSREDIALMAXIMUM)->text(), "");
  // Showing defaults does not count as configuring: COM1 is selected on screen, yet nothing is
  // stored. A stored Port=0 does count, as the test of stored texts shows.
  EXPECT_FALSE(IsModemConfigured(file_));
}

TEST_F(ModemSettingsTest, ListsHoldTheirItemsInTheirOrder) {
  AModemSettingsDialog dialog(nullptr, file_);
  // The order matters beyond looks: an item's position is the port number stored for it. "None" is
  // 0 and "COM1" is 1, which is why other tests select index 0 to do without a modem, and why no
  // selection is saved as -1.
  EXPECT_EQ(Items(dialog.List(IDC_MSPORT)), (QStringList{"None", "COM1", "COM2", "COM3", "COM4",
                                                         "COM5", "COM6", "COM7", "COM8", "COM9"}));
  EXPECT_EQ(Items(dialog.List(IDC_MSBAUD)),
            (QStringList{"300", "600", "1200", "2400", "4800", "9600", "14400", "19200"}));
  EXPECT_EQ(Items(dialog.List(IDC_MSTYPE)), (QStringList{"Pulse", "Tone"}));
  EXPECT_EQ(Items(dialog.List(IDC_MSSPEAKER)), (QStringList{"On", "Off", "None"}));
  EXPECT_EQ(Items(dialog.List(IDC_MSVOLUME)), (QStringList{"High", "Medium", "Low"}));
}

TEST_F(ModemSettingsTest, StoredTextsSelectTheFirstItemBeginningWithThemInAnyCase) {
  // Traced: "p" begins "Pulse"; "OF" passes over "On", which differs at the second letter, and
  // takes "Off"; "loud" begins no volume item, so nothing is selected. "fast" is in no list
  // either, but the baud field takes free text and shows it unchanged.
  WriteIni("[Modem Settings]\r\nPort=0\r\nType=p\r\nSpeaker=OF\r\nVolume=loud\r\nBaud=fast\r\n");
  AModemSettingsDialog dialog(nullptr, file_);
  EXPECT_EQ(dialog.List(IDC_MSPORT)->currentText(), "None");
  EXPECT_EQ(dialog.List(IDC_MSTYPE)->currentText(), "Pulse");
  EXPECT_EQ(dialog.List(IDC_MSSPEAKER)->currentText(), "Off");
  EXPECT_EQ(dialog.List(IDC_MSVOLUME)->currentIndex(), -1);
  EXPECT_EQ(dialog.Field(IDC_MSBAUD)->text(), "fast");
  EXPECT_TRUE(IsModemConfigured(file_));
}

// The dialog stores the item texts it shows; the dialer compares what it reads with its own
// constants, which must be those very texts.
TEST_F(ModemSettingsTest, ChosenItemsAreStoredAsTheTextsTheDialerReads) {
  // Each row names the list to set, the item to choose in it, and the constant that the stored
  // text must equal when read back.
  const struct {
    unsigned list;
    const char* item;
    const char* read;
  } cases[] = {
      {IDC_MSTYPE, "Pulse", modem_value::kPulse},
      {IDC_MSTYPE, "Tone", modem_value::kTone},
      {IDC_MSSPEAKER, "On", modem_value::kSpeakerOn},
      {IDC_MSSPEAKER, "Off", modem_value::kSpeakerOff},
      {IDC_MSSPEAKER, "None", modem_value::kSpeakerNone},
      {IDC_MSVOLUME, "High", modem_value::kVolumeHigh},
      {IDC_MSVOLUME, "Medium", modem_value::kVolumeMedium},
      {IDC_MSVOLUME, "Low", modem_value::kVolumeLow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // The file is not removed between rows, so each dialog opens on what the previous row saved.
    // That is harmless, as a row checks only the setting it has just chosen itself.
    AModemSettingsDialog dialog(nullptr, file_);
    // With port "None", OK saves without asking a modem, and none is attached here.
    dialog.List(IDC_MSPORT)->setCurrentIndex(0);
    ComboBox* list = dialog.List(c.list);
    list->setCurrentIndex(list->findText(c.item));
    Click(dialog.Control(IDOK));
    ASSERT_EQ(dialog.result(), IDOK);
    const ModemSettings read = ReadModemSettings(file_);
    // Picks the one setting that belongs to the row's list, with volume as the remaining case. For
    // the row IDC_MSSPEAKER and "Off" it is read.speaker, compared with kSpeakerOff.
    const MString& stored = c.list == IDC_MSTYPE      ? read.type
                            : c.list == IDC_MSSPEAKER ? read.speaker
                                                      : read.volume;
    EXPECT_EQ(stored, c.read);
  }
}

// What the dialer would read as its default instead is refused, with the field to correct.
TEST_F(ModemSettingsTest, DialTimeoutThatIsNotANumberIsRefused) {
  // Digits must make up the whole text apart from blanks around them: "10s" fails on its trailing
  // letter and "-3" on its sign, while " 20 " passes. An empty field is a valid choice too.
  const struct {
    const char* typed;
    bool refused;
  } cases[] = {{"abc", true}, {"-3", true}, {"10s", true}, {" 20 ", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Starting each row without a file lets IniExists show whether this very row saved something.
    std::filesystem::remove(DosToHostPath(file_.GetText()));
    AModemSettingsDialog dialog(nullptr, file_);
    dialog.show();
    dialog.List(IDC_MSPORT)->setCurrentIndex(0);
    dialog.Field(IDC_MSDIALTIMEOUT)->setText(c.typed);
    MessageBoxReplies replies;
    // A reply is queued only for the rows that should bring up the message; the accepted ones are
    // expected to go through without a box.
    if (c.refused)
      replies.Push("The Dialing Timeout must be a number of seconds (0: no time-out).",
                   MB_OK | MB_ICONEXCLAMATION, IDOK);
    Click(dialog.Control(IDOK));
    // A result of 0 means the dialog has not ended. It differs from both IDOK and IDCANCEL, so the
    // refusal is not mistaken for a Cancel.
    EXPECT_EQ(dialog.result(), c.refused ? 0 : IDOK);
    EXPECT_EQ(IniExists(), !c.refused);
    if (c.refused) {
      EXPECT_EQ(dialog.focusWidget(), dialog.Control(IDC_MSDIALTIMEOUT));
    }
  }
}

// Sixteen settings and the init string go as one write: a file that cannot take it is said
// once, the dialog stays with what the user set, and the file keeps every old value.
TEST_F(ModemSettingsTest, SettingsFileThatCannotBeWrittenIsReportedOnceAndTheDialogStays) {
  // Port=0 keeps the modem out of this test, so the write is the only step of OK that can fail.
  const std::string stored = "[Modem Settings]\r\nPort=0\r\nPrefix=8,\r\n";
  WriteIni(stored);
  ASSERT_EQ(chmod(DosToHostPath(file_.GetText()).c_str(), 0444), 0);
  AModemSettingsDialog dialog(nullptr, file_);
  dialog.Field(IDC_MSPREFIX)->setText("9,");
  dialog.Field(IDC_MSAREACODE)->setText("312");
  {
    // The replies live only in this block: they cover the failed OK, and the second OK below runs
    // with no message expected.
    MessageBoxReplies replies;
    replies.Push("The settings could not be saved to C:\\ZELP\\ZELPDIAL.INI.",
                 MB_OK | MB_ICONEXCLAMATION, IDOK);
    Click(dialog.Control(IDOK));
  }
  EXPECT_EQ(dialog.result(), 0);
  // Compared byte for byte, so a write that got through some of the keys before failing would be
  // noticed.
  EXPECT_EQ(ReadIni(), stored);
  EXPECT_EQ(dialog.Field(IDC_MSPREFIX)->text(), "9,");
  // Once the file can be written again, the same OK stores it all.
  ASSERT_EQ(chmod(DosToHostPath(file_.GetText()).c_str(), 0644), 0);
  // The same dialog is used again, without retyping: its fields still hold "9," and "312" from
  // before the failure, and that is what gets stored.
  Click(dialog.Control(IDOK));
  EXPECT_EQ(dialog.result(), IDOK);
  EXPECT_EQ(ReadModemSettings(file_).dialing.prefix, "9,");
  EXPECT_EQ(ReadModemSettings(file_).dialing.areaCode, "312");
}

// One typed text and its outcome. The message also decides the other checks: with one, no file may
// appear and the dialog stays open; without one, the file is written and the dialog ends with
// IDOK.
struct AtCase {
  unsigned field;
  const char* text;
  const char* message;  // nullptr: accepted
};

// The check ignores case and needs both letters: "atdt9," and "At" are refused, while a lone "a"
// passes. Prefix and suffix have messages of their own, differing in one word.
TEST_F(ModemSettingsTest, PrefixOrSuffixBeginningWithAtIsRefused) {
  const AtCase cases[] = {
      {IDC_MSPREFIX, "atdt9,",
       "An 'AT' prefix is not allowed in the calling prefix.  The 'AT' prefix will be added automatically."},
      {IDC_MSPREFIX, "At",
       "An 'AT' prefix is not allowed in the calling prefix.  The 'AT' prefix will be added automatically."},
      {IDC_MSSUFFIX, "AT&F",
       "An 'AT' prefix is not allowed in the calling suffix.  The 'AT' prefix will be added automatically."},
      {IDC_MSPREFIX, "9,", nullptr},
      {IDC_MSSUFFIX, "a", nullptr},
  };
  for (const AtCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::filesystem::remove(DosToHostPath(file_.GetText()));
    AModemSettingsDialog dialog(nullptr, file_);
    // Port "None" lets the accepted rows save without a modem, so a refusal can come only from the
    // text check.
    dialog.List(IDC_MSPORT)->setCurrentIndex(0);
    dialog.Field(c.field)->setText(c.text);
    MessageBoxReplies replies;
    if (c.message) replies.Push(c.message, MB_OK | MB_ICONEXCLAMATION, IDOK);
    Click(dialog.Control(IDOK));
    EXPECT_EQ(IniExists(), c.message == nullptr);
    EXPECT_EQ(dialog.result(), c.message ? 0 : IDOK);
  }
}

TEST_F(ModemSettingsTest, PortNoneSavesWithoutATestAndKeepsTheOldInitString) {
  // A modem that would answer is attached on COM1, so that the empty command list below proves the
  // dialog did not ask it, not that there was none to ask.
  auto modem = AttachSimModem(1);
  WriteIni("[Modem Settings]\r\nPhoModemInit=Q0E\r\n");
  AModemSettingsDialog dialog(nullptr, file_);
  dialog.List(IDC_MSPORT)->setCurrentIndex(0);
  // With a port selected this text would be sent as "ATZ" first. Here it is only stored.
  dialog.Field(IDC_MSUSERINIT)->setText("Z");
  Click(dialog.Control(IDOK));
  EXPECT_EQ(dialog.result(), IDOK);
  EXPECT_TRUE(modem->CommandLines().empty());
  // Pins the write order as well as the values: the key already in the file keeps its place and
  // its old value, and the others follow in the order they are written. Empty fields are stored as
  // empty values, and the two check boxes as Yes or No.
  EXPECT_EQ(ReadIni(),
            "[Modem Settings]\r\nPhoModemInit=Q0E\r\nPort=0\r\nBaud=2400\r\nType=Tone\r\n"
            "UserModemInit=Z\r\nPrefix=\r\nSuffix=\r\nDialTimeout=50\r\nSpeaker=None\r\n"
            "Volume=High\r\nRedial=No\r\nRedialPause=\r\nRedialMaximum=\r\nLongDistance=\r\n"
            "International=0\r\nAreaCode=\r\nEnableDialAlpha=Yes\r\n");
}

// A fresh file selects COM1, which is why the modem is attached on port 1 and the port list is
// left alone.
TEST_F(ModemSettingsTest, AcceptedInitTextIsSentAndTheDerivedInitStringStored) {
  auto modem = AttachSimModem(1);
  AModemSettingsDialog dialog(nullptr, file_);
  dialog.Field(IDC_MSUSERINIT)->setText("Z");
  dialog.Field(IDC_MSDIALTIMEOUT)->setText("30");
  Click(dialog.Control(IDOK));
  EXPECT_EQ(dialog.result(), IDOK);
  ASSERT_FALSE(modem->CommandLines().empty());
  // The user's text goes out before the questions about single settings, with "AT" put in front by
  // the program.
  EXPECT_EQ(modem->CommandLines().front(), "ATZ");
  // The dialing timeout becomes the modem's S7 value: 30 in the field is asked as "ATS7=30". Its
  // place among the other commands is left open.
  EXPECT_NE(std::find(modem->CommandLines().begin(), modem->CommandLines().end(), "ATS7=30"),
            modem->CommandLines().end());
  // Also checks the order in a new file: the derived string comes directly before Port. Its S7=30
  // is the value typed above, in place of the default 50.
  EXPECT_NE(ReadIni().find("PhoModemInit=Q0E&D3S11=55S7=30\r\nPort=1\r\n"), std::string::npos)
      << ReadIni();
}

// A modem that takes S11=55 alone but drops the rest of a line after it: the stored line leaves
// it out, so the dial behind the init string still reaches the modem. &D3 it refuses alone.
TEST_F(ModemSettingsTest, StoredInitStringLeavesOutWhatBreaksTheDialLine) {
  auto modem = AttachSimModem(1);
  modem->SetInterpreter(SimInterpreter::Spandsp);
  AModemSettingsDialog dialog(nullptr, file_);
  dialog.Field(IDC_MSDIALTIMEOUT)->setText("30");
  Click(dialog.Control(IDOK));
  EXPECT_EQ(dialog.result(), IDOK);
  // Compared with the full string Q0E&D3S11=55S7=30, two parts are gone: &D3, which the modem
  // refuses, and S11=55, which would swallow what follows it. S7=30 stands after S11 in the string
  // and is still kept.
  EXPECT_NE(ReadIni().find("PhoModemInit=Q0ES7=30\r\n"), std::string::npos) << ReadIni();
}

TEST_F(ModemSettingsTest, EmptyDialTimeoutLeavesS7OutOfTheProbe) {
  auto modem = AttachSimModem(1);
  AModemSettingsDialog dialog(nullptr, file_);
  // Cleared on purpose, as a fresh dialog shows 50 here, which would be asked as S7=50.
  dialog.Field(IDC_MSDIALTIMEOUT)->clear();
  Click(dialog.Control(IDOK));
  for (const std::string& line : modem->CommandLines())
    EXPECT_EQ(line.find("S7="), std::string::npos);
  // The empty choice is written as an empty value, so the key is present in the file and not left
  // out.
  EXPECT_NE(ReadIni().find("DialTimeout=\r\n"), std::string::npos);
}

TEST_F(ModemSettingsTest, RejectedInitTextRefusesOkAndSavesNothing) {
  auto modem = AttachSimModem(1);
  // The scripted command carries the "AT" that the dialog adds, while the field below holds only
  // "X9".
  modem->ScriptCommand("ATX9", "ERROR");
  AModemSettingsDialog dialog(nullptr, file_);
  dialog.Field(IDC_MSUSERINIT)->setText("X9");
  MessageBoxReplies replies;
  replies.Push(kInitFailed, MB_OK | MB_ICONEXCLAMATION, IDOK);
  Click(dialog.Control(IDOK));
  EXPECT_EQ(dialog.result(), 0);
  // There was no file to begin with, so its absence shows that the init test comes before any part
  // of the write.
  EXPECT_FALSE(IniExists());
}

TEST_F(ModemSettingsTest, CancelWritesNothing) {
  AModemSettingsDialog dialog(nullptr, file_);
  dialog.Field(IDC_MSPREFIX)->setText("9,");
  // Nothing is running, so Cancel closes the dialog. While the modem is being asked, the same
  // button only stops the work and the dialog stays open.
  Click(dialog.Control(IDCANCEL));
  EXPECT_EQ(dialog.result(), IDCANCEL);
  EXPECT_FALSE(IniExists());
}

TEST_F(ModemSettingsTest, StoredPortOutsideTheListLeavesNoSelectionAndSavesMinusOne) {
  // Port 12 lies beyond COM9, the last item, so no position in the list fits it.
  WriteIni("[Modem Settings]\r\nPort=12\r\n");
  {
    AModemSettingsDialog dialog(nullptr, file_);
    EXPECT_EQ(dialog.List(IDC_MSPORT)->currentIndex(), -1);
    // Init text has to be tried on a modem, and without a selected port it cannot be, so OK is
    // refused. The refusal writes nothing, and the second dialog below finds Port=12 again.
    dialog.Field(IDC_MSUSERINIT)->setText("Z");
    MessageBoxReplies replies;
    replies.Push(kInitFailed, MB_OK | MB_ICONEXCLAMATION, IDOK);
    Click(dialog.Control(IDOK));
    EXPECT_EQ(dialog.result(), 0);
  }
  AModemSettingsDialog dialog(nullptr, file_);
  // This time there is no init text to test, so OK goes through even without a port.
  Click(dialog.Control(IDOK));
  EXPECT_EQ(dialog.result(), IDOK);
  EXPECT_NE(ReadIni().find("Port=-1\r\n"), std::string::npos);
  // With no modem to ask, the stored string is the short form: neither S11=55 nor S7 is in it,
  // although the timeout field shows its default of 50.
  EXPECT_NE(ReadIni().find("PhoModemInit=Q0E&D3\r\n"), std::string::npos);
}

TEST_F(ModemSettingsTest, BaudTextThatIsNotANumberIsSavedAsTyped) {
  auto modem = AttachSimModem(1);
  AModemSettingsDialog dialog(nullptr, file_);
  dialog.Field(IDC_MSBAUD)->setText("fast");
  Click(dialog.Control(IDOK));
  EXPECT_EQ(dialog.result(), IDOK);
  EXPECT_NE(ReadIni().find("Baud=fast\r\n"), std::string::npos);
  // The number is read from the digits at the start of the text: "9600bps" gives 9600, and "fast"
  // has none and gives 0. The file still keeps the text as typed.
  EXPECT_EQ(BaudFromText("fast"), 0);
  EXPECT_EQ(BaudFromText("9600bps"), 9600);
}

TEST_F(ModemSettingsTest, AutoConfigFindsTheModemOnCom2AndLeaves9600) {
  auto modem = AttachSimModem(2);
  AModemSettingsDialog dialog(nullptr, file_);
  // Starts from "None", so the "COM2" found below can only have come from the search.
  dialog.List(IDC_MSPORT)->setCurrentIndex(0);
  MessageBoxReplies replies;
  replies.Push("The Connection and Baud values have been set.\r\nIf a Baud rate was selected which "
               "is greater than your modem rating, please select the correct baud rate.",
               MB_OK, IDOK);
  Click(dialog.Control(IDC_MSAUTOCONFIG));
  EXPECT_EQ(dialog.List(IDC_MSPORT)->currentText(), "COM2");
  EXPECT_EQ(dialog.Field(IDC_MSBAUD)->text(), "9600");
  // One probe at 1200 baud, then one for each of "300" to "9600": never "14400" or "19200".
  EXPECT_EQ(modem->CommandLines().size(), 7u);
  // AutoConfig changes the fields on screen only; storing them is left to OK.
  EXPECT_FALSE(IniExists());
}

TEST_F(ModemSettingsTest, AutoConfigWithoutAModemTriesEveryPortAndKeepsTheSelections) {
  std::vector<std::shared_ptr<SimModem>> modems;
  for (int port = 1; port <= 9; ++port) {
    modems.push_back(AttachSimModem(port));
    // The ports exist and can be opened but do not answer, so the search has to wait out each one
    // instead of skipping it.
    modems.back()->SetResponding(false);
  }
  AModemSettingsDialog dialog(nullptr, file_);
  const int64_t began = clock_.MonotonicMs();
  MessageBoxReplies replies;
  replies.Push("Unable to locate your modem, it may not be responding or is in use by another "
               "application.",
               MB_OK | MB_ICONEXCLAMATION, IDOK);
  dialog.AutoConfig();
  EXPECT_TRUE(FinishWork(dialog));
  // Shows that a command was begun on each port. Taking two characters of an empty text is allowed
  // and gives an empty text, so an untried port fails the check without throwing.
  for (const auto& modem : modems) EXPECT_EQ(modem->Received().substr(0, 2), "AT");
  // Nine silent ports at two seconds or more each make at least 18000 ms of simulated time. That
  // is well inside the 60000 ms FinishWork allows.
  EXPECT_GE(clock_.MonotonicMs() - began, 9 * 2000);
  EXPECT_EQ(dialog.List(IDC_MSPORT)->currentText(), "COM1");
  EXPECT_EQ(dialog.Field(IDC_MSBAUD)->text(), "2400");
}

TEST_F(ModemSettingsTest, AutoConfigLeavesAPortAnotherProgramHoldsAlone) {
  auto held = AttachSimModem(2);
  auto free = AttachSimModem(4);
  // Opening COM2 here stands in for another program that uses it. A negative result would mean it
  // could not be opened, and the rest of the test would prove nothing.
  const int holder = OpenComm("COM2", 256, 256);
  ASSERT_GE(holder, 0);
  AModemSettingsDialog dialog(nullptr, file_);
  MessageBoxReplies replies;
  replies.Push("The Connection and Baud values have been set.\r\nIf a Baud rate was selected which "
               "is greater than your modem rating, please select the correct baud rate.",
               MB_OK, IDOK);
  dialog.AutoConfig();
  EXPECT_TRUE(FinishWork(dialog));
  EXPECT_EQ(dialog.List(IDC_MSPORT)->currentText(), "COM4");
  // The modem on COM2 would answer and comes before COM4 in the search, so an empty list means the
  // held port was passed over without a byte of a command sent to it.
  EXPECT_TRUE(held->CommandLines().empty());
  CloseComm(holder);
}

// The status line says, in order, what OK and AutoConfig ask the modem, and the dialog waits
// meanwhile: only Cancel and Help take a click. Once done, the line is empty and the controls
// take input again.
TEST_F(ModemSettingsTest, TheStatusLineSaysWhatTheModemIsAskedWhileTheRestWaits) {
  // Each row lists the texts the status line must show, in order. The init test has its own text
  // and drops out when the field is empty; AutoConfig names each port it looks at, then each speed
  // it tries on the one that answered.
  const struct {
    const char* what;
    unsigned button;
    const char* userInit;
    std::vector<std::string> said;
  } cases[] = {
      {"OK",
       IDOK,
       "Z",
       {"Testing the initialization command on COM1...",
        "Asking the modem on COM1 which settings it takes...",
        "Checking the modem's settings on COM1..."}},
      {"OK without an init command",
       IDOK,
       "",
       {"Asking the modem on COM1 which settings it takes...",
        "Checking the modem's settings on COM1..."}},
      {"AutoConfig",
       IDC_MSAUTOCONFIG,
       "",
       {"Looking for a modem on COM1...", "Looking for a modem on COM2...",
        "Trying the modem on COM2 at 300 baud...", "Trying the modem on COM2 at 600 baud...",
        "Trying the modem on COM2 at 1200 baud...", "Trying the modem on COM2 at 2400 baud...",
        "Trying the modem on COM2 at 4800 baud...", "Trying the modem on COM2 at 9600 baud..."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(DosToHostPath(file_.GetText()));
    auto silent = AttachSimModem(1);
    // The modem on COM1 answers in the OK rows. For AutoConfig it is silenced, so that the search
    // has to move on to COM2.
    if (c.button == IDC_MSAUTOCONFIG) silent->SetResponding(false);
    auto modem = AttachSimModem(2);
    if (c.button == IDOK) WriteIni("[Modem Settings]\r\nPort=1\r\n");
    AModemSettingsDialog dialog(nullptr, file_);
    dialog.Field(IDC_MSUSERINIT)->setText(c.userInit);
    MessageBoxReplies replies;
    if (c.button == IDC_MSAUTOCONFIG)
      replies.Push("The Connection and Baud values have been set.\r\nIf a Baud rate was selected "
                   "which is greater than your modem rating, please select the correct baud rate.",
                   MB_OK, IDOK);
    // The Click helper is not used because it would run the work to its end, and the checks below
    // need the dialog while it is still busy.
    QTest::mouseClick(qobject_cast<QAbstractButton*>(dialog.Control(c.button)), Qt::LeftButton);
    ASSERT_TRUE(dialog.Busy());
    EXPECT_FALSE(dialog.Control(IDOK)->isEnabled());
    EXPECT_FALSE(dialog.Control(IDC_MSAUTOCONFIG)->isEnabled());
    EXPECT_FALSE(dialog.Control(IDC_MSPORT)->isEnabled());
    EXPECT_TRUE(dialog.Control(IDCANCEL)->isEnabled());
    EXPECT_TRUE(dialog.Control(ID_HELP)->isEnabled());
    std::vector<std::string> said;
    // Looks at the line every 50 ms of simulated time, before moving the clock, so the first text
    // is caught as well. Empty texts and repeats of the last one are skipped, which leaves one
    // entry per change.
    for (int ms = 0; dialog.Busy() && ms < 60000; ms += 50) {
      const std::string now = dialog.StatusText().toStdString();
      if (!now.empty() && (said.empty() || said.back() != now)) said.push_back(now);
      clock_.Advance(50);
    }
    EXPECT_FALSE(dialog.Busy());
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(dialog.StatusText(), "");
    EXPECT_TRUE(dialog.Control(IDC_MSPORT)->isEnabled());
    // OK ends the dialog, while AutoConfig leaves it open with its result still 0.
    EXPECT_EQ(dialog.result(), c.button == IDOK ? IDOK : 0);
    EXPECT_EQ(replies.Pending(), 0u);
    // The next row needs newly attached modems, as this one may have silenced COM1.
    DetachSimModem(1);
    DetachSimModem(2);
  }
}

// Cancel while the modem is asked stops at once: no more commands, the port free, nothing
// written or changed, no message; the dialog stays. The close box stops it and closes.
TEST_F(ModemSettingsTest, CancelOrACloseWhileTheModemIsAskedStopsItAtOnce) {
  const struct {
    const char* what;
    unsigned button;
    bool close;
  } cases[] = {
      {"Cancel during AutoConfig", IDC_MSAUTOCONFIG, false},
      {"close box during AutoConfig", IDC_MSAUTOCONFIG, true},
      {"Cancel during OK", IDOK, false},
      {"close box during OK", IDOK, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(DosToHostPath(file_.GetText()));
    std::vector<std::shared_ptr<SimModem>> modems;
    for (int port = 1; port <= 9; ++port) {
      modems.push_back(AttachSimModem(port));
      // Silence on all the ports keeps the work going long enough to be interrupted: an answering
      // modem could be finished before the click on Cancel.
      modems.back()->SetResponding(false);
    }
    AModemSettingsDialog dialog(nullptr, file_);
    dialog.List(IDC_MSPORT)->setCurrentIndex(1);
    dialog.Field(IDC_MSUSERINIT)->setText("Z");
    // No reply is queued, because no message may appear; AskedSoFar is checked for that at the end
    // of the row.
    MessageBoxReplies replies([](const std::string&) {});
    QTest::mouseClick(qobject_cast<QAbstractButton*>(dialog.Control(c.button)), Qt::LeftButton);
    // One second is enough for the first command to go out but not for a silent COM1 to be given
    // up, so the interruption falls in the middle of a wait and COM2 to COM9 are still untouched.
    clock_.Advance(1000);
    ASSERT_TRUE(dialog.Busy());
    const std::string sent = modems[0]->Received();
    EXPECT_FALSE(sent.empty());
    if (c.close) {
      // Qt's close box ends up in reject(), so calling it directly has the same effect as closing
      // the window.
      dialog.reject();
    } else {
      QTest::mouseClick(qobject_cast<QAbstractButton*>(dialog.Control(IDCANCEL)), Qt::LeftButton);
    }
    EXPECT_FALSE(dialog.Busy());
    // Cancel during the work leaves the result at 0 and the dialog open; closing ends it with
    // IDCANCEL.
    EXPECT_EQ(dialog.result(), c.close ? IDCANCEL : 0);
    if (!c.close) {
      EXPECT_EQ(dialog.StatusText(), "Stopped: nothing was changed.");
      EXPECT_TRUE(dialog.Control(IDOK)->isEnabled());
    }
    // Opening the port is the proof that it was released, since a port that is held cannot be
    // opened a second time.
    const int free = OpenComm("COM1", 256, 256);
    EXPECT_GE(free, 0) << "the port was kept";
    if (free >= 0) CloseComm(free);
    // Gives any timer or retry left over from the stopped work ample time to act. What COM1 had
    // received at the moment of the click must still be all it received.
    clock_.Advance(30000);
    EXPECT_EQ(modems[0]->Received(), sent);
    for (int port = 2; port <= 9; ++port) EXPECT_EQ(modems[port - 1]->Received(), "") << port;
    EXPECT_TRUE(replies.AskedSoFar().empty());
    EXPECT_FALSE(IniExists());
    EXPECT_EQ(dialog.List(IDC_MSPORT)->currentText(), "COM1");
    for (int port = 1; port <= 9; ++port) DetachSimModem(port);
  }
}

TEST_F(ModemSettingsTest, ProbeOfAHeldPortSaysSoInTheTrace) {
  // The returned pointer is not kept; the port stays attached all the same, as the successful
  // OpenComm below requires.
  AttachSimModem(3);
  const int holder = OpenComm("COM3", 256, 256);
  ASSERT_GE(holder, 0);
  MModem modem(3, 1200);
  // Switched on before the probe, since the line looked for below is written while the probe runs.
  modem.SetTracing(true);
  EXPECT_FALSE(ProbeModem(modem));
  bool traced = false;
  // Searches the whole trace, so other lines may stand before or after the one wanted. Find gives
  // the position of the text, and a value below 0 means it is not in that line.
  for (int i = 0; i < modem.TraceLines().GetCount(); ++i)
    traced |= modem.TraceLines().GetAt<MString>(i)->Find("AutoConfig: COM3 skipped") >= 0;
  EXPECT_TRUE(traced);
  CloseComm(holder);
}

// Text pasted into a field is cut at what the settings store reads back of a value.
TEST_F(ModemSettingsTest, PastedTextIsCutAtTheLengthTheSettingsFileKeeps) {
  AModemSettingsDialog dialog(nullptr, file_);
  dialog.List(IDC_MSPORT)->setCurrentIndex(0);
  for (unsigned id : {IDC_MSUSERINIT, IDC_MSPREFIX, IDC_MSAREACODE}) {
    // Selecting the old text first makes the insert replace it, as a paste over it would, so the
    // length below counts only new characters.
    dialog.Field(id)->selectAll();
    dialog.Field(id)->insert(QString(40000, QChar(0x20AC)));  // three bytes each in the file
    // The field limits characters, not bytes: 254 euro signs remain out of 40000, which would take
    // 762 bytes in the file.
    EXPECT_EQ(dialog.Field(id)->text().size(), 254) << id;
  }
  Click(dialog.Control(IDOK));
  EXPECT_EQ(dialog.result(), IDOK);
  // Much larger than the 254 bytes expected at most, so the cut measured below cannot come from
  // this buffer.
  char value[1024];
  GetPrivateProfileString("Modem Settings", "AreaCode", "", value, sizeof value, file_.GetText());
  // At three bytes a character, 84 characters make 252 bytes and an 85th would need 255, one more
  // than fits. The value therefore ends at 252 and not in the middle of a character.
  EXPECT_EQ(std::string(value).size(), 252u) << "254 bytes at most, whole characters only";
}

}  // namespace
}  // namespace zelp
