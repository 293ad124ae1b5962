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

class QMessageBox;
class QWidget;

namespace zelp {

constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_OKCANCEL = 0x0001;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x0002;
constexpr unsigned MB_YESNOCANCEL = 0x0003;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_RETRYCANCEL = 0x0005;
constexpr unsigned MB_TYPEMASK = 0x000F;
constexpr unsigned MB_ICONHAND = 0x0010;
constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
constexpr unsigned MB_ICONASTERISK = 0x0040;
constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr unsigned MB_ICONMASK = 0x00F0;
constexpr unsigned MB_DEFBUTTON1 = 0x0000;
constexpr unsigned MB_DEFBUTTON2 = 0x0100;
constexpr unsigned MB_DEFBUTTON3 = 0x0200;
constexpr unsigned MB_DEFMASK = 0x0F00;
constexpr unsigned MB_APPLMODAL = 0x0000;
constexpr unsigned MB_SYSTEMMODAL = 0x1000;
constexpr unsigned MB_TASKMODAL = 0x2000;

// Texts are the program's bytes (UTF-8, Latin-1 when not valid UTF-8); a null caption is
// "Error". Returns IDOK ... IDNO (windowstyles.h). Escape answers IDCANCEL when the box has a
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
