// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/dialogtemplate.h"

#include <algorithm>
#include <vector>

#include "platform/desktop/resourcename.h"

namespace zelp {
namespace {

// Keeps a process-wide list of pointers to dialog templates and searches it in order. Registering
// first drops the entry for the same resource, then appends, so a replacement moves to the end and
// each number or name has one entry.
std::vector<const DialogTemplate*>& Registry() {
  static std::vector<const DialogTemplate*> registry;
  return registry;
}

bool SameResource(const DialogTemplate& a, const DialogTemplate& b) {
  // A numbered template never equals a named one, whose number is 0; names count only when both
  // numbers are 0.
  if (a.number != 0 || b.number != 0) return a.number == b.number;
  return SameResourceName(a.name, b.name);
}

}  // namespace

void RegisterDialogTemplate(const DialogTemplate& dialog) {
  auto& registry = Registry();
  std::erase_if(registry, [&](const DialogTemplate* d) { return SameResource(*d, dialog); });
  registry.push_back(&dialog);
}

void RegisterDialogTemplates(std::span<const DialogTemplate> dialogs) {
  for (const DialogTemplate& dialog : dialogs) RegisterDialogTemplate(dialog);
}

const DialogTemplate* FindDialogTemplate(unsigned number) {
  // Without this, 0 would match the first named template.
  if (number == 0) return nullptr;
  for (const DialogTemplate* d : Registry())
    if (d->number == number) return d;
  return nullptr;
}

const DialogTemplate* FindDialogTemplate(std::string_view name) {
  if (name.empty()) return nullptr;
  for (const DialogTemplate* d : Registry())
    if (d->number == 0 && SameResourceName(d->name, name)) return d;
  return nullptr;
}

// The span views the vector's own storage, so the next registration may invalidate it.
std::span<const DialogTemplate* const> RegisteredDialogTemplates() { return Registry(); }

}  // namespace zelp
