// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// "BUTTON": push buttons, check boxes, radio buttons and group boxes by their BS_* kind.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/desktop/builtincontrols.h"
#include "platform/desktop/uitext.h"

namespace zelp {
namespace {

// BS_CHECKBOX, BS_3STATE and BS_RADIOBUTTON: a click only reports; the program sets the state.
template <typename Button>
class ManualButton : public Button {
 public:
  using Button::Button;

 protected:
  void nextCheckState() override {}
};

QWidget* CreateCheckBox(const ControlTemplate& control, QWidget* dialog, bool automatic,
                        bool threeState) {
  QString text = TextToQString(control.text);
  QCheckBox* box = automatic ? new QCheckBox(text, dialog)
                             : new ManualButton<QCheckBox>(text, dialog);
  box->setTristate(threeState);
  return box;
}

QWidget* CreateRadioButton(const ControlTemplate& control, QWidget* dialog, bool automatic) {
  QString text = TextToQString(control.text);
  if (automatic) return new QRadioButton(text, dialog);  // the builder groups it by WS_GROUP
  auto* radio = new ManualButton<QRadioButton>(text, dialog);
  radio->setAutoExclusive(false);
  return radio;
}

QWidget* CreateGroupBox(const ControlTemplate& control, QWidget* dialog) {
  auto* box = new QGroupBox(TextToQString(control.text), dialog);
  box->setFocusPolicy(Qt::NoFocus);
  // A frame drawn behind its neighbours: it neither covers nor catches clicks meant for them.
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  box->lower();
  return box;
}

QWidget* CreatePushButton(const ControlTemplate& control, QWidget* dialog, bool isDefault) {
  auto* button = new QPushButton(TextToQString(control.text), dialog);
  button->setAutoDefault(true);  // Enter presses the focused push button, as in every dialog
  button->setDefault(isDefault);
  return button;
}

}  // namespace

QWidget* CreateButtonControl(const ControlTemplate& control, QWidget* dialog) {
  QWidget* button = nullptr;
  switch (control.style & BS_TYPEMASK) {
    case BS_DEFPUSHBUTTON: button = CreatePushButton(control, dialog, true); break;
    case BS_CHECKBOX: button = CreateCheckBox(control, dialog, false, false); break;
    case BS_AUTOCHECKBOX: button = CreateCheckBox(control, dialog, true, false); break;
    case BS_3STATE: button = CreateCheckBox(control, dialog, false, true); break;
    case BS_AUTO3STATE: button = CreateCheckBox(control, dialog, true, true); break;
    case BS_RADIOBUTTON: button = CreateRadioButton(control, dialog, false); break;
    case BS_AUTORADIOBUTTON: button = CreateRadioButton(control, dialog, true); break;
    case BS_GROUPBOX: button = CreateGroupBox(control, dialog); break;
    default: button = CreatePushButton(control, dialog, false); break;
  }
  if ((control.style & BS_LEFTTEXT) && !qobject_cast<QPushButton*>(button))
    button->setLayoutDirection(Qt::RightToLeft);  // the box at the right of its text
  return button;
}

}  // namespace zelp
