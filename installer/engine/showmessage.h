// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ShowMessage: every message box of the installer. Texts and captions are string numbers of the
// installer's table or literals; "%s" in the text takes the arguments in order (nothing else is
// a format, so a path holding "%" is shown as it is). No owner makes the box task-modal.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "installer/engine/installercontext.h"
#include "platform/messagetext.h"

namespace zelp::installer {

class MessageText {
 public:
  MessageText() = default;  // none
  MessageText(unsigned stringId) : id_(stringId) {}
  MessageText(const char* literal) : literal_(literal), isLiteral_(literal != nullptr) {}
  MessageText(const std::string& literal) : literal_(literal), isLiteral_(true) {}
  bool IsNone() const { return !isLiteral_ && id_ == 0; }
  std::string Resolve() const;  // the literal, the loaded string, or ""

 private:
  unsigned id_ = 0;
  std::string literal_;
  bool isLiteral_ = false;
};

int ShowMessage(InstallerContext& ctx, Owner owner, const MessageText& text,
                const MessageText& caption, unsigned style,
                std::initializer_list<std::string_view> args = {});

}  // namespace zelp::installer
