// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QFontMetrics>
#include <QSpacerItem>
#include <QGridLayout>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

#include "platform/desktop/modalrun.h"
#include "platform/desktop/uitext.h"
#include "platform/desktop/windowstyles.h"

namespace zelp {
namespace {

// Shows a message box and returns the result of the button chosen, or takes the answer from a
// queue of prepared replies without building a box. MessageBox asks for an armed queue first;
// otherwise it builds the box, runs it inside a ModalRun and reads the result from the clicked
// button's property. Both ways use MessageBoxResults, so a prepared reply is held to the buttons
// the real box would have. Queues nest like a stack through previous_ and must be destroyed in
// reverse order of creation.
constexpr const char* kResultProperty = "zelpResult";

struct ButtonText {
  int result;
  const char* text;
  QMessageBox::ButtonRole role;
};

constexpr ButtonText kButtonTexts[] = {
    {IDOK, "OK", QMessageBox::AcceptRole},
    {IDCANCEL, "Cancel", QMessageBox::RejectRole},
    {IDABORT, "&Abort", QMessageBox::RejectRole},
    {IDRETRY, "&Retry", QMessageBox::AcceptRole},
    {IDIGNORE, "&Ignore", QMessageBox::AcceptRole},
    {IDYES, "&Yes", QMessageBox::YesRole},
    {IDNO, "&No", QMessageBox::NoRole},
};

struct ButtonSet {
  unsigned type;
  std::vector<int> results;
};

// The order within a set matters: the default-button bits of the style select by position.
const ButtonSet kButtonSets[] = {
    {MB_OK, {IDOK}},
    {MB_OKCANCEL, {IDOK, IDCANCEL}},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
    {MB_YESNO, {IDYES, IDNO}},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
};

const ButtonText& TextOf(int result) {
  for (const ButtonText& b : kButtonTexts)
    if (b.result == result) return b;
  return kButtonTexts[0];
}

QMessageBox::Icon IconOf(unsigned style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// MB_DEFBUTTON2 is 0x100, which shifts down to index 1, so with MB_YESNO the default is IDNO. An
// index past the last button falls back to the first.
int DefaultResult(unsigned style) {
  std::vector<int> results = MessageBoxResults(style);
  size_t index = (style & MB_DEFMASK) >> 8;
  return index < results.size() ? results[index] : results.front();
}

// The result Escape and the close box give: Cancel, else a lone OK, else none (the box stays).
int EscapeResult(const std::vector<int>& results) {
  for (int r : results)
    if (r == IDCANCEL) return IDCANCEL;
  if (results.size() == 1 && results[0] == IDOK) return IDOK;
  // 0 is no button's result, so callers can use it as "no escape answer".
  return 0;
}

// Keeps Escape and the close box from answering a box that has no Cancel (Yes/No, Abort/...).
class NoEscape : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      // Swallowing the event is not enough here: QWidget::close looks at whether it was accepted,
      // and an accepted one would hide the box.
      event->ignore();
      return true;
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
      return true;
    return false;
  }
};

// Returns a reference so that SetDefaultFailureHook can replace the hook in place.
MessageBoxReplies::FailureHook& DefaultHook() {
  static MessageBoxReplies::FailureHook hook = [](const std::string& message) {
    std::fprintf(stderr, "MessageBox: %s\n", message.c_str());
    std::abort();
  };
  return hook;
}

// Null while no queue is armed, otherwise the innermost one; the queue's constructor and
// destructor assign through the reference.
MessageBoxReplies*& ArmedQueue() {
  static MessageBoxReplies* queue = nullptr;
  return queue;
}

std::string Describe(std::string_view text, unsigned style) {
  char styleText[16];
  std::snprintf(styleText, sizeof styleText, "0x%04X", style);
  return "\"" + std::string(text) + "\" (style " + styleText + ")";
}

}  // namespace

std::vector<int> MessageBoxResults(unsigned style) {
  // Compares the type bits alone, so icon, default-button and modality bits do not affect which
  // buttons appear.
  for (const ButtonSet& set : kButtonSets)
    if (set.type == (style & MB_TYPEMASK)) return set.results;
  return {IDOK};  // an unknown kind shows OK, so the box can always be answered
}

QMessageBox* BuildMessageBox(QWidget* parent, const char* text, const char* caption,
                             unsigned style) {
  auto* box = new QMessageBox(parent);
  box->setTextFormat(Qt::PlainText);
  box->setText(TextToQString(text));
  box->setWindowTitle(caption ? TextToQString(caption) : QStringLiteral("Error"));
  box->setIcon(IconOf(style));
  // Window modality blocks the parent's window, so a box without a parent has to block the whole
  // application instead.
  if (style & (MB_SYSTEMMODAL | MB_TASKMODAL) || !parent)
    box->setWindowModality(Qt::ApplicationModal);
  else box->setWindowModality(Qt::WindowModal);
  if (style & MB_SYSTEMMODAL) box->setWindowFlag(Qt::WindowStaysOnTopHint);
  std::vector<int> results = MessageBoxResults(style);
  int defaultResult = DefaultResult(style);
  int escapeResult = EscapeResult(results);
  for (int result : results) {
    const ButtonText& button = TextOf(result);
    QPushButton* pushButton = box->addButton(QString::fromLatin1(button.text), button.role);
    pushButton->setProperty(kResultProperty, result);
    if (result == defaultResult) box->setDefaultButton(pushButton);
    if (result == escapeResult) box->setEscapeButton(pushButton);
  }
  // With no escape button set, Qt picks one by role, here Abort or No. The filter stops Escape and
  // the close box before QMessageBox can act on that choice.
  if (escapeResult == 0) box->installEventFilter(new NoEscape(box));
  // At least as wide as its caption in a window manager's title bar, with room for the bar's
  // icon and three buttons: Qt allows 50 pixels beside the text, and openbox cut
  // "ZELP Dialer Install Program" to "ZELP Di...rogram" over a short question.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
    QFont title = QApplication::font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.25);
    const QFontMetrics metrics(title);
    // With a title font 20 pixels high, the room beside the caption is 5 * 28 = 140 pixels.
    const int width = metrics.horizontalAdvance(box->windowTitle()) + 5 * (metrics.height() + 8);
    // Takes a new row across all columns, so it widens the box without disturbing the cells in
    // use. The layout owns the spacer.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  return box;
}

int MessageBox(QWidget* parent, const char* text, const char* caption, unsigned style) {
  // Comes before the beep and any widget, so an armed queue keeps the call silent and free of
  // waiting.
  if (MessageBoxReplies::Armed())
    return MessageBoxReplies::Answer(text ? text : "", caption ? caption : "Error", style);
  if (style & MB_ICONMASK) MessageBeep(style);
  QMessageBox* box = BuildMessageBox(parent, text, caption, style);
  {
    // The inner scope ends the count as soon as the loop returns, before the result is read and
    // the box deleted.
    ModalRun run;
    box->exec();
  }
  QAbstractButton* clicked = box->clickedButton();
  // The box can end without a clicked button; then the Escape result applies, and if that is 0 the
  // default result is returned below.
  int result = clicked ? clicked->property(kResultProperty).toInt()
                       : EscapeResult(MessageBoxResults(style));
  delete box;
  return result != 0 ? result : DefaultResult(style);
}

void MessageBeep(unsigned) { QApplication::beep(); }

// previous_ takes the queue armed so far before this one replaces it, so an outer queue rests
// until the inner one is gone.
MessageBoxReplies::MessageBoxReplies(FailureHook onFailure)
    : onFailure_(std::move(onFailure)), previous_(ArmedQueue()) {
  ArmedQueue() = this;
}

MessageBoxReplies::~MessageBoxReplies() {
  // Disarmed before reporting, so a box raised by the failure hook does not draw from the queue
  // being destroyed.
  ArmedQueue() = previous_;
  for (const Reply& reply : replies_)
    Fail("expected message box never came: " + Describe(reply.text, reply.style));
}

void MessageBoxReplies::Push(std::string_view expectedText, unsigned expectedStyle, int reply) {
  replies_.push_back({std::string(expectedText), expectedStyle, reply});
}

void MessageBoxReplies::SetDefaultFailureHook(FailureHook hook) { DefaultHook() = std::move(hook); }

bool MessageBoxReplies::Armed() { return ArmedQueue() != nullptr; }

// Call it while Armed() is true, since the queue pointer is used unchecked. The request is
// recorded before any check, so AskedSoFar also lists unexpected boxes.
int MessageBoxReplies::Answer(std::string_view text, std::string_view caption, unsigned style) {
  MessageBoxReplies& queue = *ArmedQueue();
  queue.asked_.push_back({std::string(text), std::string(caption), style});
  if (queue.replies_.empty()) {
    queue.Fail("unexpected message box " + Describe(text, style));
    // A failure hook may return, and the caller still needs a result one of the box's buttons
    // could give.
    return DefaultResult(style);
  }
  Reply reply = queue.replies_.front();
  queue.replies_.pop_front();
  // Text and the entire style must match, icon and default bits included. A mismatch still uses up
  // the reply, and its answer is returned if the box has that button.
  if (reply.text != text || reply.style != style)
    queue.Fail("message box " + Describe(text, style) + " where " +
               Describe(reply.text, reply.style) + " was expected");
  std::vector<int> possible = MessageBoxResults(style);
  // Catches, for example, IDCANCEL prepared for an MB_YESNO box.
  if (std::find(possible.begin(), possible.end(), reply.reply) == possible.end()) {
    queue.Fail("reply " + std::to_string(reply.reply) + " is no button of " +
               Describe(text, style));
    return DefaultResult(style);
  }
  return reply.reply;
}

void MessageBoxReplies::Fail(const std::string& message) const {
  // The queue's own hook replaces the process-wide one; if both are empty the failure goes
  // unreported.
  if (onFailure_) onFailure_(message);
  else if (DefaultHook()) DefaultHook()(message);
}

}  // namespace zelp
