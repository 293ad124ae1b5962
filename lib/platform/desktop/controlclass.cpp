// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/controlclass.h"

#include <QScrollBar>
#include <QVariant>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/desktop/builtincontrols.h"
#include "platform/desktop/resourcename.h"

namespace zelp {
namespace {

// Turns a control template's class name into a widget, looking first in a process-wide list of
// registered factories and then in a fixed table of built-in creators. Creating a widget does not
// mark it as a template control: SetControlId must follow, storing id and style as dynamic
// properties that the lookup functions read back.
constexpr const char* kIdProperty = "zelpControlId";
constexpr const char* kStyleProperty = "zelpControlStyle";

struct BuiltInClass {
  std::string_view name;
  QWidget* (*create)(const ControlTemplate&, QWidget*);
};

constexpr BuiltInClass kBuiltInClasses[] = {
    {"BUTTON", CreateButtonControl},     {"EDIT", CreateEditControl},
    {"STATIC", CreateStaticControl},     {"LISTBOX", CreateListBoxControl},
    {"COMBOBOX", CreateComboBoxControl}, {"SCROLLBAR", CreateScrollBarControl},
};

struct ProgramClass {
  std::string name;
  ControlFactory factory;
};

// Constructed on first use, so a registration made from a static initializer elsewhere finds the
// list ready.
std::vector<ProgramClass>& ProgramClasses() {
  static std::vector<ProgramClass> classes;
  return classes;
}

// The result points into the vector, so a later registration or removal can invalidate it; use it
// at once and do not keep it.
ProgramClass* FindProgramClass(std::string_view name) {
  for (ProgramClass& c : ProgramClasses())
    if (SameResourceName(c.name, name)) return &c;
  return nullptr;
}

}  // namespace

void RegisterControlClass(std::string_view name, ControlFactory factory) {
  if (ProgramClass* existing = FindProgramClass(name)) {
    // Replacing in place keeps one entry per name, which is why the search may stop at its first
    // match.
    existing->factory = std::move(factory);
    return;
  }
  ProgramClasses().push_back({std::string(name), std::move(factory)});
}

void UnregisterControlClass(std::string_view name) {
  std::erase_if(ProgramClasses(),
                [&](const ProgramClass& c) { return SameResourceName(c.name, name); });
}

bool IsControlClassRegistered(std::string_view name) {
  if (FindProgramClass(name)) return true;
  for (const BuiltInClass& c : kBuiltInClasses)
    if (SameResourceName(c.name, name)) return true;
  return false;
}

QWidget* CreateControl(const ControlTemplate& control, QWidget* dialog) {
  // A program class with an empty factory ends the search with nullptr; a built-in class of the
  // same name is not tried.
  if (ProgramClass* program = FindProgramClass(control.className))
    return program->factory ? program->factory(control, dialog) : nullptr;
  for (const BuiltInClass& c : kBuiltInClasses)
    if (SameResourceName(c.name, control.className)) return c.create(control, dialog);
  return nullptr;
}

QWidget* CreateScrollBarControl(const ControlTemplate& control, QWidget* dialog) {
  auto* bar = new QScrollBar((control.style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, dialog);
  // QScrollBar's own default maximum is 99; here 100 is a position too.
  bar->setRange(0, 100);
  return bar;
}

QWidget* ControlById(const QWidget* dialog, unsigned id) {
  if (!dialog) return nullptr;
  for (QObject* child : dialog->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    // The property is tested as well as the id because ControlId answers 0 for an unmarked widget;
    // a search for id 0 would otherwise match one.
    if (widget && widget->property(kIdProperty).isValid() && ControlId(widget) == id) return widget;
  }
  return nullptr;
}

unsigned ControlId(const QWidget* control) {
  QVariant id = control ? control->property(kIdProperty) : QVariant();
  return id.isValid() ? id.toUInt() : 0;
}

uint32_t ControlStyle(const QWidget* control) {
  QVariant style = control ? control->property(kStyleProperty) : QVariant();
  return style.isValid() ? style.toUInt() : 0;
}

void SetControlId(QWidget* control, unsigned id, uint32_t style) {
  control->setObjectName(QString::number(id));
  control->setProperty(kIdProperty, id);
  control->setProperty(kStyleProperty, style);
}

}  // namespace zelp
