// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The DDE execute commands on arbitrary text: normalisation never lets a control character or
// blank through, the match takes its dial text from the normalised command, and executing runs
// DialText against a host whose dialog executes the next command while it is open.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dialer/app/ddecommands.h"

namespace {

bool Clean(std::string_view text) {
  for (unsigned char c : text)
    if (c <= 0x20 || c == 0x7f || (c >= 'a' && c <= 'z')) return false;
  return true;
}

// A Dial dialog that checks every number it is handed.
class CheckingDialog : public zelp::DialDialogEntryPoints {
 public:
  void HangUp(bool) override {}
  void SetName(const zelp::MString&) override {}
  void Compose(const zelp::MString& number) override {
    if (!Clean(number.View())) std::abort();
  }
  bool Refuse(const zelp::MString& number) override {
    if (!Clean(number.View())) std::abort();
    return number.View().find(';') != std::string_view::npos;
  }
  void StartDial() override {}
  void EndAsClose() override {}
  zelp::DialDialogState State() const override { return state; }
  zelp::DialDialogState state = zelp::DialDialogState::kOpen;
};

class Host : public zelp::DialTextHost {
 public:
  explicit Host(std::vector<std::string_view> commands) : commands_(std::move(commands)) {}
  void Run() {
    zelp::DialTextRule rule(*this);
    rule_ = &rule;
    while (next_ < commands_.size()) ExecuteNext();
  }

  bool FocusWindowExists() override { return next_ % 3 != 1; }
  bool FrameEnabled() override { return enabled_; }
  void EnableFrame(bool enable) override { enabled_ = enable; }
  zelp::DialRunEnd RunDialDialog(
      const zelp::MString& number,
      const std::function<void(zelp::DialDialogEntryPoints*)>& opened) override {
    if (!Clean(number.View())) std::abort();
    if (next_ % 5 == 4) return zelp::DialRunEnd::kNotOpened;
    CheckingDialog dialog;
    // Some dialogs fail on their port, some have ended while their run returns.
    dialog.state = static_cast<zelp::DialDialogState>(next_ % 3);
    opened(&dialog);
    if (next_ < commands_.size()) ExecuteNext();  // a command arriving while the dialog runs
    return dialog.state == zelp::DialDialogState::kPortUnavailable
               ? zelp::DialRunEnd::kPortUnavailable
               : zelp::DialRunEnd::kEnded;
  }
  void KeepNumber(const zelp::MString& number) override {
    if (!Clean(number.View())) std::abort();
  }

 private:
  void ExecuteNext() {
    unsigned ack = zelp::ExecuteDdeCommand(commands_[next_++], *rule_);
    if (ack != 0 && ack != 32768) std::abort();
  }

  std::vector<std::string_view> commands_;
  size_t next_ = 0;
  bool enabled_ = true;
  zelp::DialTextRule* rule_ = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string normalised = zelp::NormaliseDdeCommand(input);
  if (!Clean(normalised)) std::abort();
  zelp::DdeCommand command = zelp::MatchDdeCommand(normalised);
  if (!Clean(command.dialText) || normalised.find(command.dialText) == std::string::npos)
    std::abort();

  // The input as several commands, split at NUL bytes, executed in order.
  std::vector<std::string_view> commands;
  for (size_t at = 0; at <= input.size() && commands.size() < 16;) {
    size_t end = input.find('\0', at);
    if (end == std::string_view::npos) end = input.size();
    commands.push_back(input.substr(at, end - at));
    at = end + 1;
  }
  Host(std::move(commands)).Run();
  return 0;
}
