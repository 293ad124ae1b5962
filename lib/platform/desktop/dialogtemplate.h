// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog resources as C++ data: a dialog template (number or name, style, geometry in dialog
// units, caption, font) and its control templates, written as constexpr arrays in resources/.
// The registry keeps pointers only: templates must be static data that outlives every lookup.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/desktop/windowstyles.h"

namespace zelp {

struct ControlTemplate {
  uint16_t id;                 // IDC_STATIC for a control nobody addresses
  std::string_view className;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX", "SCROLLBAR"
                               // or a registered custom class such as "ZELPDIL"
  std::string_view text;
  uint32_t style;        // WS_* | BS_*/ES_*/SS_*/LBS_*/CBS_*/SBS_*
  int16_t x, y, cx, cy;  // dialog units
};

struct DialogTemplate {
  uint16_t number;        // 0 for a dialog known by name
  std::string_view name;  // "DIALOGDIAL"; empty for a numbered dialog
  uint32_t style;         // WS_* | DS_*
  int16_t x, y, cx, cy;   // dialog units; cx, cy are the client area
  std::string_view caption;
  int16_t pointSize;
  std::string_view faceName;  // "Helv" and its relatives map to a Helvetica-like sans
  std::span<const ControlTemplate> controls;
};

// A later template with the same number or name replaces the earlier one.
void RegisterDialogTemplate(const DialogTemplate& dialog);
void RegisterDialogTemplates(std::span<const DialogTemplate> dialogs);

// nullptr when there is no such resource. Names compare without regard to case.
const DialogTemplate* FindDialogTemplate(unsigned number);
const DialogTemplate* FindDialogTemplate(std::string_view name);
// Every template registered so far, in the order of registration.
std::span<const DialogTemplate* const> RegisteredDialogTemplates();

}  // namespace zelp
