// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ADialForm (dialog 300): the child dialog that fills the main window. It shows the names of the
// phone list in file order (an entry without a name by its number) and the number to dial; the
// number field holds either the number of the selected name or a number the user typed (or keyed on
// the keypad) with no name selected. The list is loaded once the form is on screen (command 503
// posted to itself) and again on every ReloadList; it shows at most the first MArray::kMaxCount
// (16,383) entries of a longer list. A form on screen paints first and fills its list after that
// first frame, so a long list never holds back the window; a number typed before the first load
// stays. Letters typed on the names list select the first name that starts with them (typed
// in quick succession they make one text; case and accents do not count).
#pragma once

#include <functional>
#include <vector>

#include "dialer/app/keypadrelay.h"
#include "dialer/app/namefinder.h"
#include "dialer/modem/dialattempt.h"
#include "foundation/inirecords.h"
#include "foundation/marray.h"
#include "foundation/mref.h"
#include "foundation/mstring.h"
#include "platform/desktop/templatedialog.h"

class QLineEdit;
class QPaintEvent;

namespace zelp {

class ComboBox;
class MToolbar;

class ADialForm : public TemplateForm {
  Q_OBJECT
 public:
  // Runs the Dial dialog for a number and its name, parented to the form: the main window's,
  // which knows whether a Dial dialog runs already.
  using DialRoutine =
      std::function<void(QWidget* parent, const MString& number, const MString& name)>;

  // settingsFile must outlive the form (the records refer to it). Without a dial routine the form
  // opens the Dial dialog itself; attempts (null: nobody) is then told how each dial ended.
  ADialForm(QWidget* parent, const MString& settingsFile, DialAttemptObserver* attempts = nullptr,
            DialRoutine dial = {});

  // Stores "LastNumber" and "LastName", then opens the Dial dialog. A store that fails is
  // reported (the first time only: the dial goes on, and every dial would say it again).
  void Dial();
  // A number that could not be dialled for want of the port: in the number field as if typed (no
  // name selected) and stored as "LastNumber", so the user can dial it again.
  void KeepNumber(const MString& number);
  // Empties "LastNumber", "LastName" and the number field; the focus goes to the field.
  void Clear();
  // Command 503: the phone list again, with the remembered number and name.
  void ReloadList();
  void LoadPhoneList();

  // The user picks entry index of the names list (-1: none).
  void PickName(int index);
  // Selects entry index of the names list as the user's pick would (its number in the field).
  void SelectName(int index);
  // The entries of the names list as shown, for finding one.
  std::vector<NameFinder::Entry> ShownEntries() const;
  // Gives the keyboard focus to the control that had it last, else the number field.
  void TakeFocus();
  // The keypad's keys go to a call as tones where tones takes them (a call on the SIP line);
  // else they type into the number field.
  void SetKeypadTones(KeypadRelay::ToneSink tones);

  ComboBox* Names() const { return names_; }
  QLineEdit* Number() const { return number_; }
  MToolbar* Keypad() const { return keypad_; }
  const MArray& Numbers() const { return numbers_; }
  // The phone list has been loaded at least once.
  bool ListLoaded() const { return listLoaded_; }

 protected:
  void OnCommand(unsigned id) override;
  void paintEvent(QPaintEvent* event) override;
  // Letters typed on the names list find the first name that starts with them.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The posted first load: put off until the first paint while the form is shown unpainted.
  void LoadFirstTime();
  void OnNumberChanged();
  void SetNumberText(const MString& text);
  void Remember(const MString& number, const MString& name);

  const MString& settingsFile_;
  DialAttemptObserver* attempts_ = nullptr;
  DialRoutine dial_;
  MIniString lastNumber_;
  MIniString lastName_;
  ComboBox* names_ = nullptr;
  QLineEdit* number_ = nullptr;
  MToolbar* keypad_ = nullptr;  // a child of the form, typing through the relay
  KeypadRelay* keypadRelay_ = nullptr;
  MArray numbers_;
  NameFinder finder_;  // made again on the first keystroke after each load
  bool finderCurrent_ = false;
  TypeAheadText typedName_;
  uint16_t updating_ = 0;
  bool painted_ = false;
  bool waitingForPaint_ = false;
  bool listLoaded_ = false;
  bool rememberFailureShown_ = false;
  bool numberTyped_ = false;  // the user changed the number field before the first load
};

}  // namespace zelp
