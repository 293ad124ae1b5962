// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/zelpdial/dialerresources.h"

#include "platform/desktop/iconresource.h"
#include "resources/zelpdial/calllogdialog.h"
#include "resources/zelpdial/dialericon.h"
#include "resources/zelpdial/codesdialogs.h"
#include "resources/zelpdial/dialdialog.h"
#include "resources/zelpdial/dialogs.h"
#include "resources/zelpdial/linedialog.h"
#include "resources/zelpdial/menus.h"
#include "resources/zelpdial/modemsettingsdialog.h"
#include "resources/zelpdial/modemstrings.h"
#include "resources/zelpdial/preferencesdialog.h"
#include "resources/zelpdial/sipstrings.h"
#include "resources/zelpdial/strings.h"

namespace zelp {

// Fills the program's resource registries in one pass: the string tables first, then the menus,
// the dialog templates and the icon. Resources refer to each other by number or name, not by
// pointer, so both sides must agree: the icon name "#256" given here is the text of the SS_ICON
// control in the About box's template.
void RegisterDialerResources() {
  RegisterDialerStrings();
  RegisterModemStrings();
  RegisterSipStrings();
  RegisterDialerMenus();
  RegisterDialerDialogs();
  RegisterCodesDialogs();
  RegisterPreferencesDialog();
  RegisterLineDialog();
  RegisterModemSettingsDialog();
  RegisterDialDialogResources();
  RegisterCallLogDialog();
  RegisterIconResource("#256", DialerIcon());  // the program icon, as the About box shows it
}

}  // namespace zelp
