// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes with the platform's styles and results, the only way the programs report
// errors. A test arms MessageBoxReplies: while it lives no box is shown, each box takes the next
// reply after checking its text and style, and a box nobody expected fails the test, never blocks.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messageboxcodes.h"

class QMessageBox;
class QWidget;

namespace zelp {

// Texts are the program's bytes (UTF-8, Latin-1 when not valid UTF-8); a null caption is
// "Error". Returns IDOK ... IDNO (messageboxcodes.h). Escape answers IDCANCEL when the box has a
// Cancel button, IDOK when OK is its only button, and nothing otherwise.
int MessageBox(QWidget* parent, const char* text, const char* caption, unsigned style);

// The sound of a box of that icon (MB_ICON*; 0 or 0xFFFFFFFF the plain beep).
void MessageBeep(unsigned style);

// The box MessageBox shows, built but not run: its buttons carry their result as property
// "zelpResult". For tests of the box itself and for callers that need a non-blocking box.
QMessageBox* BuildMessageBox(QWidget* parent, const char* text, const char* caption,
                             unsigned style);
// The results a style's buttons give, left to right.
std::vector<int> MessageBoxResults(unsigned style);

class MessageBoxReplies {
 public:
  using FailureHook = std::function<void(const std::string& message)>;
  struct Asked {
    std::string text;
    std::string caption;
    unsigned style;
  };

  // onFailure receives each mismatch; without one the process-wide hook is used.
  explicit MessageBoxReplies(FailureHook onFailure = {});
  // Replies left unused are a failure too.
  ~MessageBoxReplies();
  MessageBoxReplies(const MessageBoxReplies&) = delete;
  MessageBoxReplies& operator=(const MessageBoxReplies&) = delete;

  void Push(std::string_view expectedText, unsigned expectedStyle, int reply);
  size_t Pending() const { return replies_.size(); }
  const std::vector<Asked>& AskedSoFar() const { return asked_; }

  // The hook for queues made without one; by default it prints and aborts the process.
  static void SetDefaultFailureHook(FailureHook hook);

  // MessageBox's side: answers from the armed queue, if any.
  static bool Armed();
  static int Answer(std::string_view text, std::string_view caption, unsigned style);

 private:
  struct Reply {
    std::string text;
    unsigned style;
    int reply;
  };
  std::deque<Reply> replies_;
  std::vector<Asked> asked_;
  FailureHook onFailure_;
  MessageBoxReplies* previous_;
  void Fail(const std::string& message) const;
};

}  // namespace zelp
