// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/controlclasses.h"

#include <set>
#include <string>

#include "controls/dildate.h"
#include "controls/dilpanel.h"
#include "controls/diltime.h"
#include "controls/diltimer.h"
#include "platform/asciicase.h"
#include "platform/desktop/controlclass.h"
#include "platform/desktop/dialogunits.h"

namespace zelp {
namespace {

// The creation hook: the object is made with its window, gets the template's geometry and
// style, then its WM_CREATE.
template <class Panel>
QWidget* CreatePanelControl(const ControlTemplate& control, QWidget* dialog) {
  auto* panel = new Panel(dialog);
  // Style() reads the style back from the widget, so it has to be stored before anything asks for
  // the text's alignment.
  SetControlId(panel, control.id, control.style);
  // The geometry must be in place before OnCreate: the timer panel formats its first text there
  // and measures it against the panel's own rectangle.
  panel->setGeometry(MapDialogRect(dialog, QRect(control.x, control.y, control.cx, control.cy)));
  panel->OnCreate(control.text);
  return panel;
}

struct ControlClass {
  std::string_view name;
  QWidget* (*create)(const ControlTemplate&, QWidget*);
};

constexpr ControlClass kControlClasses[] = {
    {"ZELPDIL", CreatePanelControl<MDilPanel>},
    {"ZELPDILDATE", CreatePanelControl<MDilDate>},
    {"ZELPDILTIME", CreatePanelControl<MDilTime>},
    {"ZELPDILTIMER", CreatePanelControl<MDilTimer>},
};

// The names this program registered, kept in upper case so that a lookup ignores case. The set is
// built at the first call and lives until the program ends.
std::set<std::string>& OwnClasses() {
  static std::set<std::string> names;
  return names;
}

bool RegisterOne(const ControlClass& cls) {
  if (!IsControlClassRegistered("static")) return false;
  if (IsControlClassRegistered(cls.name)) return IsOwnControlClass(cls.name);
  RegisterControlClass(cls.name, cls.create);
  OwnClasses().insert(ToUpperAscii(cls.name));
  // Asks the class registry again, so a registration that did not take is reported as a failure
  // although the name is already in the set.
  return IsControlClassRegistered(cls.name);
}

}  // namespace

// Classes registered before a failure stay registered; nothing is rolled back.
bool RegisterControlClasses() {
  for (const ControlClass& cls : kControlClasses)
    if (!RegisterOne(cls)) return false;
  return true;
}

bool IsOwnControlClass(std::string_view name) {
  return OwnClasses().count(ToUpperAscii(name)) != 0 && IsControlClassRegistered(name);
}

}  // namespace zelp
