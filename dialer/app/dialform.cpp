// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/dialform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "controls/dialkeypad.h"
#include "controls/mtoolbar.h"
#include "dialer/app/dialersettings.h"
#include "dialer/app/dialline.h"
#include "dialer/app/dpnconversion.h"
#include "dialer/app/phonelistfile.h"
#include "dialer/modem/dialdialog.h"
#include "dialer/ui/savefailedmessage.h"
#include "platform/desktop/combobox.h"
#include "platform/desktop/editcontrol.h"
#include "platform/desktop/uitext.h"
#include "platform/openfile.h"
#include "resources/zelpdial/dialogs.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

// Marks the list entries of lines that hold only a number.
constexpr int kNumberOnlyRole = Qt::UserRole + 1;

constexpr int kNumberLimit = 255;
// A shown form that gets no paint (minimized at start, never exposed) loads its list after this.
constexpr int kLongestPaintWaitMs = 250;

}  // namespace

ADialForm::ADialForm(QWidget* parent, const MString& settingsFile, DialAttemptObserver* attempts,
                     DialRoutine dial)
    : TemplateForm(IDD_DIALFORM, parent),
      settingsFile_(settingsFile),
      attempts_(attempts),
      dial_(std::move(dial)),
      lastNumber_(DialerSettings(settingsFile).LastNumber()),
      lastName_(DialerSettings(settingsFile).LastName()),
      typedName_(static_cast<uint64_t>(QApplication::keyboardInputInterval())) {
  names_ = qobject_cast<ComboBox*>(Control(IDC_NAMES));
  number_ = qobject_cast<QLineEdit*>(Control(IDC_NUMBER));
  if (!names_ || !number_) return;
  LimitEditText(number_, kNumberLimit);
  keypadRelay_ = new KeypadRelay(this, number_);
  keypad_ = CreateDialKeypad(this, keypadRelay_);
  // activated is the user's pick only; selecting from code (CB_SETCURSEL) picks nothing.
  connect(names_, &QComboBox::activated, this, &ADialForm::PickName);
  connect(number_, &QLineEdit::textChanged, this, &ADialForm::OnNumberChanged);
  names_->installEventFilter(this);
  QMetaObject::invokeMethod(this, &ADialForm::LoadFirstTime, Qt::QueuedConnection);
}

void ADialForm::SetKeypadTones(KeypadRelay::ToneSink tones) {
  if (keypadRelay_) keypadRelay_->SetToneSink(std::move(tones));
}

void ADialForm::LoadFirstTime() {
  if (listLoaded_) return;
  if (isVisible() && !painted_) {
    if (!waitingForPaint_) {
      waitingForPaint_ = true;
      QTimer::singleShot(kLongestPaintWaitMs, this, [this] {
        painted_ = true;  // waited long enough: load as if painted
        LoadFirstTime();
      });
    }
    return;
  }
  OnCommand(IDC_RELOADLIST);
}

void ADialForm::paintEvent(QPaintEvent* event) {
  TemplateForm::paintEvent(event);
  if (painted_) return;
  painted_ = true;
  // Queued, so the frame being painted reaches the screen before the list is read.
  if (waitingForPaint_)
    QMetaObject::invokeMethod(this, &ADialForm::LoadFirstTime, Qt::QueuedConnection);
}

void ADialForm::OnCommand(unsigned id) {
  TemplateForm::OnCommand(id);
  switch (id) {
    case IDOK: Dial(); break;
    case IDC_CLEAR: Clear(); break;
    case IDC_RELOADLIST: ReloadList(); break;
    default: break;  // Escape (IDCANCEL) and the rest change nothing
  }
}

void ADialForm::SetNumberText(const MString& text) {
  updating_ = 1;
  number_->setText(TextToQString(text.View()));
  updating_ = 0;
}

void ADialForm::PickName(int index) {
  const MString* number = numbers_.GetAt<MString>(index);
  SetNumberText(index >= 0 && number ? *number : MString());
}

void ADialForm::SelectName(int index) {
  if (!names_ || index < 0 || index >= names_->count()) return;
  names_->setCurrentIndex(index);
  PickName(index);
}

std::vector<NameFinder::Entry> ADialForm::ShownEntries() const {
  std::vector<NameFinder::Entry> entries;
  if (!names_) return entries;
  entries.reserve(static_cast<size_t>(names_->count()));
  for (int i = 0; i < names_->count(); ++i) {
    const MString* number = numbers_.GetAt<MString>(i);
    entries.push_back({names_->itemText(i), number ? TextToQString(number->View()) : QString()});
  }
  return entries;
}

bool ADialForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched != names_ || event->type() != QEvent::KeyPress)
    return TemplateForm::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const QString text = key->text();
  if (text.isEmpty() || !text.at(0).isPrint() ||
      (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return TemplateForm::eventFilter(watched, event);
  if (!finderCurrent_) {
    finder_.SetEntries(ShownEntries());
    finderCurrent_ = true;
  }
  // The list's own search would compare accents and start anew with every letter.
  const int found = finder_.FirstStartingWith(typedName_.Type(text, key->timestamp()));
  if (found >= 0 && found != names_->currentIndex()) SelectName(found);
  return true;
}

void ADialForm::OnNumberChanged() {
  if (updating_) return;
  names_->setCurrentIndex(-1);
  if (!listLoaded_) numberTyped_ = true;
}

void ADialForm::Dial() {
  if (!number_) return;
  const int selected = names_->currentIndex();
  Remember(MString(QStringToText(number_->text(), kNumberLimit)),
           selected >= 0 ? MString(QStringToText(names_->itemText(selected), MString::kMaxLength))
                         : MString());
  // Read back through the records, as stored; copies, since the form may go during the dialog.
  // An entry without a name is remembered by the number it shows, and dials with no name.
  MString number = lastNumber_.Get();
  MString name = selected >= 0 && names_->itemData(selected, kNumberOnlyRole).toBool()
                     ? MString()
                     : lastName_.Get();
  if (dial_) dial_(this, number, name);
  else
    OpenDialDialog(this, settingsFile_, number, &name, attempts_,
                   DialerSettings(settingsFile_).OwnCountryCode(), DialLine(settingsFile_));
}

void ADialForm::KeepNumber(const MString& number) {
  Remember(number, MString());
  if (!number_) return;
  number_->setText(TextToQString(number.View()));  // as typed: the name goes
  names_->setCurrentIndex(-1);
}

void ADialForm::Clear() {
  if (!number_) return;
  Remember(MString(), MString());
  number_->clear();
  names_->setCurrentIndex(-1);
  number_->setFocus(Qt::OtherFocusReason);
}

void ADialForm::Remember(const MString& number, const MString& name) {
  const bool numberSaved = lastNumber_.Set(number);
  const bool nameSaved = lastName_.Set(name);
  if ((numberSaved && nameSaved) || rememberFailureShown_) return;
  rememberFailureShown_ = true;
  ShowSaveFailed(this, MStringId{IDS_SETTINGSSAVEFAILED}, settingsFile_);
}

void ADialForm::ReloadList() { LoadPhoneList(); }

void ADialForm::LoadPhoneList() {
  if (!number_) return;
  // What the user typed while the first list was on its way wins over the remembered number.
  const bool keepTypedNumber = !listLoaded_ && numberTyped_;
  listLoaded_ = true;
  if (!keepTypedNumber) number_->clear();
  names_->clear();
  numbers_.RemoveAll();
  finderCurrent_ = false;
  typedName_.Reset();

  MString path = PhoneListPath();
  if (!DosFileExists(path.View())) ConvertOldPhoneList();
  // The numbers array holds at most MArray::kMaxCount entries; the rest of a longer list is not
  // shown (the names editor still keeps and saves every line). It is sized once: growing it one
  // entry at a time would copy it anew for every entry.
  std::vector<PhoneListEntry> entries = ReadPhoneList(path);
  const int shown = static_cast<int>(std::min<size_t>(entries.size(), MArray::kMaxCount));
  numbers_.SetSize(shown);
  QStringList names;
  names.reserve(shown);
  std::vector<int> numberOnly;
  for (int i = 0; i < shown; ++i) {
    numbers_.SetAtGrow(i, MakeRef<MString>(entries[i].number));
    // A line with only a number (as other programs write them) shows as that number.
    const bool unnamed = entries[i].name.IsEmpty();
    if (unnamed) numberOnly.push_back(i);
    names << TextToQString((unnamed ? entries[i].number : entries[i].name).View());
  }
  names_->addItems(names);
  for (int i : numberOnly) names_->setItemData(i, true, kNumberOnlyRole);
  names_->setCurrentIndex(-1);  // a fixed list selects its first item as it fills
  if (keepTypedNumber) return;

  SetNumberText(lastNumber_.Get());
  const MString& lastName = lastName_.Get();
  if (lastName.IsEmpty()) return;
  QString prefix = TextToQString(lastName.View());
  for (int i = 0; i < names_->count(); ++i) {
    if (names_->itemText(i).startsWith(prefix, Qt::CaseInsensitive)) {
      names_->setCurrentIndex(i);
      PickName(i);
      return;
    }
  }
}

void ADialForm::TakeFocus() {
  QWidget* last = focusWidget();
  if (last && last != this && isAncestorOf(last)) last->setFocus(Qt::OtherFocusReason);
  else if (number_) number_->setFocus(Qt::OtherFocusReason);
}

}  // namespace zelp
