// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/dialogbuilder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "platform/desktop/combobox.h"
#include "platform/desktop/dialogunits.h"
#include "platform/desktop/resourcename.h"

namespace zelp {
namespace {

// Turns a dialog template into child widgets of a host. BuildDialogControls creates, marks, places
// and styles the controls one by one, then runs passes over the finished list for mnemonics, radio
// groups, tab order and first focus. Passes that need the template pair widgets[i] with
// dialog.controls[i], so the list must stay parallel to it. Mnemonics, tab order and first focus
// read the policy ApplyFocus sets, so that must come first. DialogKeyCommand later works on the
// built host through the ids stored on its controls.
bool IsStaticText(const ControlTemplate& control) {
  if (!SameResourceName(control.className, "STATIC")) return false;
  uint32_t kind = control.style & SS_TYPEMASK;
  return kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_SIMPLE ||
         kind == SS_LEFTNOWORDWRAP;
}

// Judges by the policy the widget was created with, so a control that refuses focus stays out of
// the Tab cycle even with WS_TABSTOP.
bool TakesFocus(const QWidget* widget) {
  return widget->focusPolicy() != Qt::NoFocus && !qobject_cast<const QLabel*>(widget) &&
         !qobject_cast<const QGroupBox*>(widget);
}

// WS_TABSTOP puts a control in the Tab cycle; without it, a control that takes focus at all
// takes it only by click (or its mnemonic).
void ApplyFocus(QWidget* widget, uint32_t style) {
  if (!TakesFocus(widget)) {
    widget->setFocusPolicy(Qt::NoFocus);
    return;
  }
  widget->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
}

void PlaceControl(QWidget* widget, const ControlTemplate& control, DialogBaseUnits units) {
  // With base units of 6 by 13, a control of 50 by 14 dialog units becomes 75 by 23 pixels: 50 * 6
  // / 4, and 14 * 13 / 8 = 22.75 rounded.
  QRect rect = DialogRectToPixels(control.x, control.y, control.cx, control.cy, units);
  widget->setGeometry(rect);
  if (auto* combo = qobject_cast<ComboBox*>(widget)) combo->SetDroppedHeight(rect.height());
}

// A label's mnemonic moves the focus to the next control after it that takes focus; a label
// with no such control shows its letter underlined to no effect.
void BindMnemonics(const std::vector<QWidget*>& widgets, const DialogTemplate& dialog) {
  for (size_t i = 0; i < widgets.size(); ++i) {
    auto* label = qobject_cast<QLabel*>(widgets[i]);
    const ControlTemplate& control = dialog.controls[i];
    if (!label || !IsStaticText(control)) continue;
    // With SS_NOPREFIX an ampersand is plain text, so the label must get no buddy.
    if (control.style & SS_NOPREFIX) continue;
    QWidget* buddy = nullptr;
    for (size_t j = i + 1; j < widgets.size() && !buddy; ++j)
      if (widgets[j]->focusPolicy() != Qt::NoFocus) buddy = widgets[j];
    // QLabel treats an ampersand as a mnemonic only when it has a buddy. Without a target the
    // label becomes its own, or the ampersand itself would be displayed.
    label->setBuddy(buddy ? buddy : label);
  }
}

// Automatic radio buttons exclude each other within their WS_GROUP group only.
void GroupRadioButtons(const std::vector<QWidget*>& widgets, const DialogTemplate& dialog,
                       QWidget* host) {
  QButtonGroup* group = nullptr;
  for (size_t i = 0; i < widgets.size(); ++i) {
    uint32_t style = dialog.controls[i].style;
    // WS_GROUP on any kind of control ends the current group, so a push button carrying it
    // separates the radio buttons before it from those after it.
    if (style & WS_GROUP) group = nullptr;
    auto* radio = qobject_cast<QRadioButton*>(widgets[i]);
    // A radio button that is not automatic stays out, since an exclusive QButtonGroup would
    // uncheck it on its own.
    if (!radio || !radio->autoExclusive()) continue;
    if (!group) group = new QButtonGroup(host);
    group->addButton(radio);
  }
}

void ChainTabOrder(const std::vector<QWidget*>& widgets) {
  QWidget* previous = nullptr;
  for (QWidget* widget : widgets) {
    // Click-only controls are chained too; Tab still passes over them because their policy lacks
    // tab focus.
    if (widget->focusPolicy() == Qt::NoFocus) continue;
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

// The first enabled, visible tab stop gets the focus, as when a dialog opens.
void FocusFirstTabStop(const std::vector<QWidget*>& widgets, const DialogTemplate& dialog) {
  for (size_t i = 0; i < widgets.size(); ++i) {
    uint32_t style = dialog.controls[i].style;
    // Reads the template's styles, not isVisible(), which is false for every child while the host
    // is not yet shown.
    if ((style & WS_TABSTOP) && !(style & WS_DISABLED) && (style & WS_VISIBLE) &&
        widgets[i]->focusPolicy() != Qt::NoFocus) {
      widgets[i]->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

QPushButton* DefaultButton(const QWidget* host) {
  for (QPushButton* button : host->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
    if (button->isDefault()) return button;
  return nullptr;
}

}  // namespace

bool BuildDialogControls(const DialogTemplate& dialog, QWidget* host) {
  QFont font = DialogFont(dialog.pointSize, dialog.faceName);
  host->setFont(font);
  // The units must come from the same font the host was given, since both the host's size and each
  // control's rectangle are computed from them.
  DialogBaseUnits units = BaseUnitsOf(font);
  SetDialogBaseUnits(host, units);
  host->resize(DialogXToPixels(dialog.cx, units), DialogYToPixels(dialog.cy, units));

  std::vector<QWidget*> widgets;
  for (const ControlTemplate& control : dialog.controls) {
    QWidget* widget = CreateControl(control, host);
    if (!widget) {
      // The names are views that need not end in a zero, so each is printed with an explicit
      // length.
      qWarning("dialog %u \"%.*s\": no control class \"%.*s\"", dialog.number,
               static_cast<int>(dialog.name.size()), dialog.name.data(),
               static_cast<int>(control.className.size()), control.className.data());
      // Deleting a child also removes it from its parent, so the host does not delete it a second
      // time.
      for (QWidget* made : widgets) delete made;
      return false;
    }
    SetControlId(widget, control.id, control.style);
    PlaceControl(widget, control, units);
    ApplyFocus(widget, control.style);
    widget->setEnabled(!(control.style & WS_DISABLED));
    // Set in both cases: a child added to a host already on screen stays hidden until it is shown
    // explicitly.
    widget->setVisible((control.style & WS_VISIBLE) != 0);
    widgets.push_back(widget);
  }
  BindMnemonics(widgets, dialog);
  GroupRadioButtons(widgets, dialog, host);
  ChainTabOrder(widgets);
  FocusFirstTabStop(widgets, dialog);
  return true;
}

std::optional<unsigned> DialogKeyCommand(const QWidget* host, const QKeyEvent& event) {
  // A missing control still yields its id, so Escape gives IDCANCEL in a dialog without a Cancel
  // button; only a disabled control blocks the command.
  auto enabledOrAbsent = [host](unsigned id) -> std::optional<unsigned> {
    QWidget* control = ControlById(host, id);
    if (control && !control->isEnabled()) return std::nullopt;
    return id;
  };
  // Enter on the numeric keypad carries KeypadModifier and would fail the NoModifier tests below.
  Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
  switch (event.key()) {
    case Qt::Key_Escape: return mods == Qt::NoModifier ? enabledOrAbsent(IDCANCEL) : std::nullopt;
    case Qt::Key_F1:
      return mods == Qt::NoModifier ? std::optional<unsigned>(ID_HELP) : std::nullopt;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      if (mods != Qt::NoModifier) return std::nullopt;
      QWidget* focus = QApplication::focusWidget();
      auto* pushed = qobject_cast<QPushButton*>(focus);
      // Only a direct child of host with a nonzero id counts as the focused button. If it is
      // disabled the key does nothing; the default button is not tried instead.
      if (pushed && pushed->parentWidget() == host && ControlId(pushed) != 0)
        return pushed->isEnabled() ? std::optional<unsigned>(ControlId(pushed)) : std::nullopt;
      if (QPushButton* def = DefaultButton(host))
        return def->isEnabled() ? std::optional<unsigned>(ControlId(def)) : std::nullopt;
      return enabledOrAbsent(IDOK);
    }
    default: return std::nullopt;
  }
}

}  // namespace zelp
