// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The Preferences dialog as a user works it: what it shows for a stored "DialHotkey", what OK
// saves for the boxes and the key field, which keys it grabs and lets go, and the note where the
// desktop cannot grab a key at all.
#include "dialer/app/preferencesdialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <sys/stat.h>

#include <vector>

#include <gtest/gtest.h>

#include "dialer/core/core.h"
#include "dialer/core/hotkeyregistry.h"
#include "platform/desktop/combobox.h"
#include "platform/desktop/messagebox.h"
#include "platform/dospath.h"
#include "platform/profile.h"
#include "programdirectory.h"
#include "resources/zelpdial/preferencesdialog.h"

namespace zelp {
namespace {

// Keys in the order they reached the backend. Tests compare whole vectors, so an extra, missing or
// repeated grab or release fails them, not just a wrong one.
struct GrabLog {
  std::vector<uint32_t> grabbed;
  std::vector<uint32_t> released;
};

// Stands for the X server's key grabs, which the offscreen platform has none of.
class RecordingBackend : public HotKeyBackend {
 public:
  // Keeps a reference to the fixture's log, because the registry takes ownership of the backend
  // and the tests need to read the records from outside it.
  explicit RecordingBackend(GrabLog& log) : log_(log) {}
  bool Grab(uint32_t key) override {
    // Grabbing succeeds for every key, so a key refused by the dialog is refused by its own rules
    // and not by the desktop.
    log_.grabbed.push_back(key);
    return true;
  }
  void Ungrab(uint32_t key) override { log_.released.push_back(key); }

 private:
  GrabLog& log_;
};

// Receives what the registry delivers for a hot key. It keeps the message and wParam of each
// delivery and drops the last argument.
class MainWindowStandIn final : public CoreWindow {
 public:
  void OnTimer(unsigned) override {}
  void OnCoreMessage(unsigned message, unsigned wParam, int32_t) override {
    messages.push_back({message, wParam});
  }
  std::vector<std::pair<unsigned, unsigned>> messages;
};

// Each test gets a fresh settings file from the base fixture plus its own log and window, so
// values and grabs do not carry over from one test to the next.
class PreferencesDialogTest : public ProgramDirectoryTest {
 protected:
  void SetUp() override {
    ProgramDirectoryTest::SetUp();
    HotKeys().SetBackend(std::make_unique<RecordingBackend>(log_));
  }
  void TearDown() override {
    // The window and the log die with the fixture, so the registry has to let go of both here. The
    // window is released first, while the recording backend is still installed.
    HotKeys().ReleaseWindow(&window_);
    HotKeys().SetBackend(nullptr);
    ProgramDirectoryTest::TearDown();
  }

  void Store(uint32_t value) {
    WritePrivateProfileString("ZELP Dialer", "DialHotkey", std::to_string(value).c_str(),
                              settingsFile_.GetText());
  }
  // A missing entry reads as -1, which keeps "nothing saved" apart from a saved 0, the value for
  // no hot key.
  long Stored() {
    return GetPrivateProfileInt("ZELP Dialer", "DialHotkey", -1, settingsFile_.GetText());
  }

  static QCheckBox* Box(APreferencesDialog& d, unsigned id) {
    return qobject_cast<QCheckBox*>(d.Control(id));
  }
  static ComboBox* Key(APreferencesDialog& d) {
    return qobject_cast<ComboBox*>(d.Control(IDC_HOTKEYKEY));
  }
  static void SetBoxes(APreferencesDialog& d, bool ctrl, bool shift, bool alt) {
    Box(d, IDC_HOTKEYCTRL)->setChecked(ctrl);
    Box(d, IDC_HOTKEYSHIFT)->setChecked(shift);
    Box(d, IDC_HOTKEYALT)->setChecked(alt);
  }
  // Picks from the list by exact name. Letters and digits are not chosen this way but go through
  // Type.
  static void Choose(APreferencesDialog& d, const QString& name) {
    ComboBox* key = Key(d);
    key->setCurrentIndex(key->findText(name));
  }
  static void Type(APreferencesDialog& d, const QString& text) {
    QLineEdit* field = Key(d)->lineEdit();
    // The field takes one character, so the text already there has to be selected for the typed
    // key to replace it.
    field->selectAll();
    QTest::keyClicks(field, text);
  }
  static void ClickOk(APreferencesDialog& d) {
    // The click runs the dialog's OK handling before it returns, so an expected message box needs
    // its reply queued beforehand.
    QTest::mouseClick(qobject_cast<QPushButton*>(d.Control(IDOK)), Qt::LeftButton);
  }

  GrabLog log_;
  MainWindowStandIn window_;
};

TEST_F(PreferencesDialogTest, TypedLetterWithCtrlAndAltSavesTheDefaultValue) {
  // Starts from 0 so that the value found afterwards must come from the dialog and not from an
  // earlier setting.
  Store(0);
  APreferencesDialog dialog(nullptr, settingsFile_, &window_);
  dialog.show();
  SetBoxes(dialog, true, false, true);
  Type(dialog, "d");
  EXPECT_EQ(Key(dialog)->lineEdit()->text(), "d");  // no key name completes it
  ClickOk(dialog);
  EXPECT_FALSE(dialog.isVisible());
  // In hex this is 0x10050044: 0x44 is the code of capital D although "d" was typed, and 0x50000
  // comes from Ctrl and Alt together.
  EXPECT_EQ(Stored(), 268763204);
  EXPECT_EQ(log_.grabbed, std::vector<uint32_t>{268763204u});
  // Plays the key press through the registry, which shows that OK registered the key for this
  // window and with the right message, not merely that it was grabbed.
  HotKeys().Deliver(268763204u);
  ASSERT_EQ(window_.messages.size(), 1u);
  EXPECT_EQ(window_.messages[0], (std::pair<unsigned, unsigned>{273, 118}));
}

TEST_F(PreferencesDialogTest, F5WithShiftSavesAndReplacesTheOldKey) {
  // Puts the old key in the registry first, so that OK has something to release.
  CoreRegisterHotKey(&window_, 273, 118, 0, 268763204u);
  APreferencesDialog dialog(nullptr, settingsFile_, &window_);  // nothing stored: the default
  dialog.show();
  SetBoxes(dialog, false, true, false);
  Choose(dialog, "F5");
  EXPECT_EQ(Key(dialog)->lineEdit()->text(), "F5");  // the one-letter limit is for typing only
  ClickOk(dialog);
  // In hex this is 0x10020074: 0x74 for F5 and 0x20000 for Shift.
  EXPECT_EQ(Stored(), 268566644);
  EXPECT_EQ(log_.released, std::vector<uint32_t>{268763204u});
  EXPECT_TRUE(HotKeys().IsBound(268566644u));
}

TEST_F(PreferencesDialogTest, NoneSavesZeroWhateverTheBoxesAndRegistersNothing) {
  Store(268566644u);
  CoreRegisterHotKey(&window_, 273, 118, 0, 268566644u);
  APreferencesDialog dialog(nullptr, settingsFile_, &window_);
  dialog.show();
  // All three boxes are ticked to show that they add nothing when the key is None: the saved value
  // is plain 0, with no modifier bits left in it.
  SetBoxes(dialog, true, true, true);
  Choose(dialog, "None");
  ClickOk(dialog);
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(log_.released, std::vector<uint32_t>{268566644u});
  EXPECT_EQ(log_.grabbed.size(), 1u);  // only the test's own registration
  EXPECT_FALSE(HotKeys().IsBound(268566644u));
}

// A key without Ctrl or Alt would be taken from the user's typing in every program (a plain
// "A" opens the Dial dialog at every "a"): refused with the reason, nothing saved or grabbed.
// A function key may have Shift alone (F5WithShiftSavesAndReplacesTheOldKey).
TEST_F(PreferencesDialogTest, KeyWithoutCtrlOrAltIsRefusedWithTheReason) {
  // Shift does not rescue a letter or Space, as only function keys may have it alone, and F5 with
  // no box ticked is refused too.
  const struct {
    const char* key;
    bool typed, shift;
  } cases[] = {
      {"a", true, false},   {"A", true, true},      {"5", true, false},
      {"F5", false, false}, {"Space", false, true}, {"Enter", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Store(268763204u);
    APreferencesDialog dialog(nullptr, settingsFile_, &window_);
    dialog.show();
    SetBoxes(dialog, false, c.shift, false);
    if (c.typed) Type(dialog, c.key);
    else Choose(dialog, c.key);
    {
      MessageBoxReplies replies;
      replies.Push("A hot key needs Ctrl or Alt (a function key may have Shift instead): a key "
                   "alone would open the Dial dialog whenever it is typed in any program.",
                   MB_OK | MB_ICONEXCLAMATION, IDOK);
      ClickOk(dialog);
    }
    EXPECT_TRUE(dialog.isVisible());
    // The file, the dialog's own value and the grabs must all be as before. The log is shared by
    // the loop's cases, so it has to stay empty through every one of them.
    EXPECT_EQ(Stored(), 268763204);
    EXPECT_EQ(dialog.Value(), 268763204u);
    EXPECT_TRUE(log_.grabbed.empty() && log_.released.empty());
  }
}

TEST_F(PreferencesDialogTest, SettingsFileThatCannotBeWrittenIsReportedAndTheOldKeyStays) {
  Store(268763204u);
  CoreRegisterHotKey(&window_, 273, 118, 0, 268763204u);
  // Drops the grab made by the registration above, so that an empty log below means that the
  // dialog itself grabbed nothing.
  log_.grabbed.clear();
  // Mode 0444 blocks writing but leaves the file readable, so Stored() can still check the old
  // value. Store has already created the file.
  ASSERT_EQ(chmod(DosToHostPath(settingsFile_.GetText()).c_str(), 0444), 0);
  APreferencesDialog dialog(nullptr, settingsFile_, &window_);
  dialog.show();
  SetBoxes(dialog, false, true, false);
  Choose(dialog, "F5");
  {
    MessageBoxReplies replies;
    replies.Push("The settings could not be saved to C:\\ZELP\\ZELPDIAL.INI.",
                 MB_OK | MB_ICONEXCLAMATION, IDOK);
    ClickOk(dialog);
  }
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Stored(), 268763204);
  EXPECT_TRUE(log_.grabbed.empty() && log_.released.empty());
  // The old key must survive a failed save, otherwise the running program and its settings file
  // would disagree about the hot key.
  EXPECT_TRUE(HotKeys().IsBound(268763204u));
}

TEST_F(PreferencesDialogTest, StoredValueShowsInBoxesAndCombo) {
  struct Case {
    uint32_t value;
    bool ctrl, shift, alt;
    const char* field;
    // Position in the list, or -1 where the key appears only as text in the field, as with D.
    int selected;
  };
  const Case cases[] = {
      {268763204u, true, false, true, "D", -1},
      {268566644u, false, true, false, "F5", 20},
      {0, false, false, false, "None", 0},
      {65, false, false, false, "A", -1},  // a code the list does not name
  };
  for (const Case& c : cases) {
    Store(c.value);
    // The dialog is not shown here, so the controls must be filled by construction alone.
    APreferencesDialog dialog(nullptr, settingsFile_, &window_);
    EXPECT_EQ(Box(dialog, IDC_HOTKEYCTRL)->isChecked(), c.ctrl) << c.value;
    EXPECT_EQ(Box(dialog, IDC_HOTKEYSHIFT)->isChecked(), c.shift) << c.value;
    EXPECT_EQ(Box(dialog, IDC_HOTKEYALT)->isChecked(), c.alt) << c.value;
    EXPECT_EQ(Key(dialog)->lineEdit()->text(), c.field) << c.value;
    EXPECT_EQ(Key(dialog)->currentIndex(), c.selected) << c.value;
    // The count is the same for every case: a stored key that the list does not name is not added
    // to it.
    EXPECT_EQ(Key(dialog)->count(), 40);
  }
}

TEST_F(PreferencesDialogTest, KeyFieldTakesOneTypedCharacter) {
  APreferencesDialog dialog(nullptr, settingsFile_, &window_);
  dialog.show();
  // The second character is dropped instead of replacing the first.
  Type(dialog, "xy");
  EXPECT_EQ(Key(dialog)->lineEdit()->text(), "x");
}

TEST_F(PreferencesDialogTest, CancelChangesNothing) {
  Store(268566644u);
  APreferencesDialog dialog(nullptr, settingsFile_, &window_);
  dialog.show();
  // With OK this choice would save 0, so the unchanged value below proves that Cancel discarded
  // it.
  Choose(dialog, "None");
  QTest::mouseClick(qobject_cast<QPushButton*>(dialog.Control(IDCANCEL)), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(Stored(), 268566644);
  EXPECT_TRUE(log_.grabbed.empty() && log_.released.empty());
}

TEST_F(PreferencesDialogTest, CaptionHelpAndNoNoteWhereKeysCanBeGrabbed) {
  APreferencesDialog dialog(nullptr, settingsFile_, &window_);
  EXPECT_EQ(dialog.windowTitle(), "Preferences");
  EXPECT_TRUE(dialog.Control(ID_HELP)->isEnabled());
  EXPECT_EQ(dialog.HelpRequestNow().data, 2010u);
  // The recording backend from SetUp counts as a desktop that can grab keys.
  EXPECT_FALSE(dialog.ShowsNoHotKeyNote());
}

TEST_F(PreferencesDialogTest, DesktopWithoutGlobalKeysSaysSoInsteadOfPretending) {
  // Takes the backend away before the dialog is built, so the dialog finds no means of grabbing
  // from the start.
  HotKeys().SetBackend(nullptr);
  APreferencesDialog dialog(nullptr, settingsFile_, &window_);
  dialog.show();
  EXPECT_TRUE(dialog.ShowsNoHotKeyNote());
  auto* note = qobject_cast<QLabel*>(dialog.Control(IDC_HOTKEYNOTE));
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->text().contains("system-wide key"));
  EXPECT_LE(note->geometry().bottom(), dialog.height());  // the dialog grew to show it
}

}  // namespace
}  // namespace zelp
