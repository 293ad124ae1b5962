// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/preferencesdialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include "dialer/app/dialersettings.h"
#include "dialer/app/dialselectioncommand.h"
#include "dialer/app/portalshortcut.h"
#include "dialer/app/hotkeyvalue.h"
#include "dialer/core/core.h"
#include "dialer/ui/helpcontexts.h"
#include "dialer/ui/savefailedmessage.h"
#include "platform/desktop/combobox.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/uitext.h"
#include "platform/messagenumbers.h"
#include "platform/stringtable.h"
#include "resources/zelpdial/menus.h"
#include "resources/zelpdial/preferencesdialog.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

// The key field takes one typed character. Choosing a list entry still shows its whole name,
// as the limit holds for typing only.
class OneCharacterValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Invalid makes the line edit refuse the keystroke; an empty field stays acceptable, so the user
  // can clear it before typing another key.
  State validate(QString& input, int&) const override {
    return input.size() <= 1 ? Acceptable : Invalid;
  }
};

}  // namespace

std::string NoHotKeyNoteText(const PortalShortcut* portal) {
  if (portal && portal->GetState() == PortalShortcut::State::kBound) {
    std::string text(MString(MStringId{IDS_PORTALBOUND}).View());
    const std::string trigger = portal->Trigger().toStdString();
    if (std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, trigger);
    return text;
  }
  if (portal && portal->GetState() == PortalShortcut::State::kNoKey)
    return std::string(MString(MStringId{IDS_PORTALNOKEY}).View());
  if (HotKeys().HasBackend()) return "";
  const bool wayland = QGuiApplication::platformName() == QLatin1String("wayland");
  // Longer than the cached strings' 255 characters: straight from the table.
  char loaded[1024] = {};
  LoadString(wayland ? IDS_WAYLANDHOTKEY : IDS_NOGRABHOTKEY, loaded, sizeof loaded);
  std::string text = loaded;
  const std::string command = DialSelectionCommand();
  for (std::size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at)) {
    text.replace(at, 2, command);
    at += command.size();
  }
  return text;
}

APreferencesDialog::APreferencesDialog(QWidget* parent, const MString& settingsFile,
                                       CoreWindow* hotKeyWindow, const PortalShortcut* portal)
    : ADialerDialog(IDD_PREFERENCES, parent),
      hotkey_(DialerSettings(settingsFile).DialHotkey()),
      window_(hotKeyWindow),
      portal_(portal) {
  ctrl_ = qobject_cast<QCheckBox*>(Control(IDC_HOTKEYCTRL));
  shift_ = qobject_cast<QCheckBox*>(Control(IDC_HOTKEYSHIFT));
  alt_ = qobject_cast<QCheckBox*>(Control(IDC_HOTKEYALT));
  key_ = qobject_cast<ComboBox*>(Control(IDC_HOTKEYKEY));
  note_ = qobject_cast<QLabel*>(Control(IDC_HOTKEYNOTE));
  if (!ctrl_ || !shift_ || !alt_ || !key_ || !key_->lineEdit()) return;
  value_ = static_cast<uint32_t>(hotkey_.Get());
  for (const std::string& name : LoadHotKeyNames()) key_->AddString(TextToQString(name));
  key_->setCurrentIndex(0);
  key_->setCompleter(nullptr);  // a typed letter stays a letter, never a completed key name
  key_->lineEdit()->setValidator(new OneCharacterValidator(key_->lineEdit()));
  ShowValue(value_);
  SetHelp(kPreferencesHelp, HELP_CONTEXT);
  ShowNoHotKeyNote();
}

void APreferencesDialog::ShowValue(uint32_t value) {
  HotKeyDisplay shown = DisplayHotKeyValue(value);
  ctrl_->setChecked(shown.ctrl);
  shift_->setChecked(shown.shift);
  alt_->setChecked(shown.alt);
  // Clears the former key first, so that a value with neither a list row nor a typed character
  // leaves the field without a selection.
  key_->setCurrentIndex(-1);
  if (shown.selected >= 0 && shown.selected < key_->count()) {
    key_->setCurrentIndex(shown.selected);
  } else if (shown.typedKey) {
    key_->lineEdit()->setText(QString(QChar(*shown.typedKey)));
  }
}

uint32_t APreferencesDialog::ChosenValue() const {
  HotKeyChoice choice;
  choice.ctrl = ctrl_->isChecked();
  choice.shift = shift_->isChecked();
  choice.alt = alt_->isChecked();
  const QString text = key_->lineEdit()->text();
  const QList<uint> points = text.toUcs4();
  // Counts code points, so "F5" sets no typed character, while a one-letter list name sets both
  // typed and selected.
  if (points.size() == 1) choice.typed = static_cast<char32_t>(points.front());
  // The entry whose name the field shows; a name typed over or edited selects nothing.
  choice.selected = key_->findText(text, Qt::MatchExactly);
  if (choice.selected < 0 && key_->currentIndex() >= 0 && key_->currentText() == text)
    choice.selected = key_->currentIndex();
  return BuildHotKeyValue(choice);
}

void APreferencesDialog::OnCommand(unsigned id) {
  if (id == IDOK && key_ && !Save()) return;  // the dialog stays, as the user left it
  ADialerDialog::OnCommand(id);
}

bool APreferencesDialog::Save() {
  const uint32_t chosen = ChosenValue();
  if (TakesTypingKey(chosen)) {
    const MString text{MStringId{IDS_HOTKEYNEEDSMODIFIER}};
    const MString caption{MStringId{IDS_APPNAME}};
    MessageBox(this, text.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
    ctrl_->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (!hotkey_.Set(static_cast<int32_t>(chosen))) {
    ShowSaveFailed(this, MStringId{IDS_SETTINGSSAVEFAILED}, hotkey_.GetFile());
    return false;
  }
  // The key that works is the one stored: a failed save leaves the old one registered.
  if (value_ != 0) CoreUnregisterHotKey(window_, value_);
  value_ = chosen;
  if (value_ != 0) CoreRegisterHotKey(window_, WM_COMMAND, IDM_HOTKEY, 0, value_);
  return true;
}

void APreferencesDialog::ShowNoHotKeyNote() {
  const std::string text = NoHotKeyNoteText(portal_);
  if (!note_ || text.empty()) return;
  note_->setText(QString::fromStdString(text));
  note_->setWordWrap(true);
  // The command is there to be copied into the desktop's settings.
  note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  note_->setFixedHeight(note_->heightForWidth(note_->width()));
  note_->show();
  // The note sits below the template's own area, which grows to hold it.
  setFixedSize(width(), note_->geometry().bottom() + note_->geometry().height() / 3);
}

// Tests isHidden and not isVisible, because a child widget is not visible until its dialog is on
// the screen, even after show().
bool APreferencesDialog::ShowsNoHotKeyNote() const { return note_ && !note_->isHidden(); }

}  // namespace zelp
