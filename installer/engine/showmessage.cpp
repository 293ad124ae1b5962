// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The installer's message boxes.
#include "installer/engine/showmessage.h"

#include "installer/resources/installerstrings.h"
#include "platform/messageboxcodes.h"
#include "platform/stringtable.h"

namespace zelp::installer {
namespace {

std::string LoadText(unsigned id) {
  char buffer[1024];
  int n = LoadString(id, buffer, sizeof buffer);
  return std::string(buffer, size_t(n > 0 ? n : 0));
}

}  // namespace

// The flag decides, not the text, so an empty literal stays a literal and is not taken for a
// missing one.
std::string MessageText::Resolve() const {
  if (isLiteral_) return literal_;
  return id_ ? LoadText(id_) : std::string();
}

int ShowMessage(InstallerContext& ctx, Owner owner, const MessageText& text,
                const MessageText& caption, unsigned style,
                std::initializer_list<std::string_view> args) {
  // An owner window that no longer exists counts as none. This must come first, because both the
  // modality and the default title below depend on it.
  if (owner && !ctx.host.IsWindow(owner)) owner = nullptr;
  if (!owner && !(style & MB_SYSTEMMODAL)) style |= MB_TASKMODAL;
  std::string body = FormatMessageText(text.Resolve(), args);
  std::string title;
  // Without a caption, the box takes the owner's window title, or the general error title when
  // there is no owner.
  if (!caption.IsNone()) title = caption.Resolve();
  else title = owner ? ctx.host.WindowTitle(owner) : LoadText(IDS_ERROR);
  return ctx.host.MessageBox(owner, body, title, style);
}

}  // namespace zelp::installer
