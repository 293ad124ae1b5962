// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/ui/savefailedmessage.h"

#include <string>

#include "platform/desktop/messagebox.h"
#include "platform/messagetext.h"
#include "resources/zelpdial/strings.h"

namespace zelp {

// Loads the message by its id, puts the file's path into it and shows the result in a message box.
void ShowSaveFailed(QWidget* owner, MStringId message, const MString& file) {
  const MString format{message};
  const std::string text = FormatMessageText(format.View(), {file.View()});
  const MString caption{MStringId{IDS_APPNAME}};
  // The box gets plain pointers, so text and caption are locals that live through the call.
  MessageBox(owner, text.c_str(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace zelp
