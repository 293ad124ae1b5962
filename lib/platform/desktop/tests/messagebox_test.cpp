// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "platform/desktop/windowstyles.h"

namespace zelp {
namespace {

// Checks message boxes in three ways: answered from a queue of prepared replies without being
// shown, built and inspected without being run, and run for real with a key pressed from a timer.
// While a MessageBoxReplies object lives, MessageBox takes its answers from it, and differences
// from the expected text or style go to a failure hook. This struct collects those reports, so
// that a test can expect a failure without failing itself. The hook keeps a pointer to the struct,
// which therefore has to outlive the queue using it.
struct Failures {
  std::vector<std::string> messages;
  MessageBoxReplies::FailureHook Hook() {
    return [this](const std::string& m) { messages.push_back(m); };
  }
};

TEST(MessageBoxReplies, ArmedQueueAnswersWithoutShowing) {
  Failures failures;
  MessageBoxReplies replies(failures.Hook());
  replies.Push("Are you sure you want to delete this item?", MB_YESNO, IDNO);
  EXPECT_EQ(
      MessageBox(nullptr, "Are you sure you want to delete this item?", "Area Codes", MB_YESNO),
      IDNO);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(failures.messages.empty());
  // Stops the test here if nothing was recorded, since the next line reads element 0.
  ASSERT_EQ(replies.AskedSoFar().size(), 1u);
  EXPECT_EQ(replies.AskedSoFar()[0].caption, "Area Codes");
  EXPECT_EQ(replies.Pending(), 0u);
}

TEST(MessageBoxReplies, MismatchedTextOrStyleIsAFailure) {
  Failures failures;
  {
    MessageBoxReplies replies(failures.Hook());
    replies.Push("Port busy", MB_OK | MB_ICONEXCLAMATION, IDOK);
    replies.Push("Retry?", MB_RETRYCANCEL, IDRETRY);
    // The text differs from the pushed one, which is reported, but the prepared IDOK is still
    // returned.
    EXPECT_EQ(MessageBox(nullptr, "Port is busy", nullptr, MB_OK | MB_ICONEXCLAMATION), IDOK);
    // This box causes two reports: its style differs, and the prepared reply has no button in an
    // OK/Cancel box. The default button, OK, answers instead.
    EXPECT_EQ(MessageBox(nullptr, "Retry?", nullptr, MB_OKCANCEL), IDOK);  // IDRETRY is no button
  }
  // Counted after the queue has ended: both replies were used up, so its end adds no fourth
  // report.
  ASSERT_EQ(failures.messages.size(), 3u);  // text, style, impossible reply
  EXPECT_NE(failures.messages[0].find("Port is busy"), std::string::npos);
}

TEST(MessageBoxReplies, UnexpectedBoxFailsAndGetsTheDefaultButton) {
  Failures failures;
  MessageBoxReplies replies(failures.Hook());
  // Nothing was pushed, so the default button answers. MB_DEFBUTTON2 makes that the second of Yes,
  // No and Cancel.
  EXPECT_EQ(MessageBox(nullptr, "Surprise", "X", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
  ASSERT_EQ(failures.messages.size(), 1u);
  EXPECT_NE(failures.messages[0].find("unexpected"), std::string::npos);
}

TEST(MessageBoxReplies, ReplyNeverAskedForFailsWhenTheQueueEnds) {
  Failures failures;
  {
    MessageBoxReplies replies(failures.Hook());
    replies.Push("Never", MB_OK, IDOK);
  }
  // The report comes from the end of the queue's life, which is why the queue has a block of its
  // own.
  ASSERT_EQ(failures.messages.size(), 1u);
  EXPECT_NE(failures.messages[0].find("never came"), std::string::npos);
}

TEST(MessageBoxReplies, QueueWithoutHookUsesTheDefaultHook) {
  Failures failures;
  MessageBoxReplies::SetDefaultFailureHook(failures.Hook());
  {
    MessageBoxReplies replies;
    MessageBox(nullptr, "Surprise", nullptr, MB_OK);
  }
  // The default hook is static and points at the local failures object, so it has to be cleared
  // before this test returns.
  MessageBoxReplies::SetDefaultFailureHook(nullptr);
  EXPECT_EQ(failures.messages.size(), 1u);
}

// One style with the button results expected from left to right, the result of the default button
// and that of Escape.
struct StyleCase {
  unsigned style;
  std::vector<int> results;
  int defaultResult;
  int escapeResult;  // 0: Escape does nothing
};

// Escape stands for Cancel where there is one and for a lone OK; Abort/Retry/Ignore and Yes/No
// have no escape button. A default number beyond the last button falls back to the first:
// MB_DEFBUTTON3 with Retry and Cancel gives Retry.
TEST(MessageBoxBuild, ButtonsDefaultAndEscapeFollowTheStyle) {
  const StyleCase cases[] = {
      {MB_OK, {IDOK}, IDOK, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE, 0},
      {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDYES, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, 0},
      {MB_RETRYCANCEL | MB_DEFBUTTON3, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL},  // no third button
  };
  for (const StyleCase& c : cases) {
    EXPECT_EQ(MessageBoxResults(c.style), c.results) << c.style;
    // The box has no parent that would delete it, so the test owns it.
    std::unique_ptr<QMessageBox> box(BuildMessageBox(nullptr, "t", "c", c.style));
    ASSERT_NE(box->defaultButton(), nullptr);
    // Each button carries its result number in this property.
    EXPECT_EQ(box->defaultButton()->property("zelpResult").toInt(), c.defaultResult) << c.style;
    QAbstractButton* escape = box->escapeButton();
    EXPECT_EQ(escape ? escape->property("zelpResult").toInt() : 0, c.escapeResult) << c.style;
  }
}

TEST(MessageBoxBuild, IconCaptionAndTextAreThoseAskedFor) {
  std::unique_ptr<QMessageBox> box(
      BuildMessageBox(nullptr, "Line 1\nLine <2>", nullptr, MB_ICONHAND));
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
  // A null caption becomes the title Error.
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Error"));
  EXPECT_EQ(box->text(), QStringLiteral("Line 1\nLine <2>"));
  // Plain text keeps "<2>" visible; read as rich text it could be taken for a tag.
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  const std::pair<unsigned, QMessageBox::Icon> icons[] = {
      {MB_ICONQUESTION, QMessageBox::Question},
      {MB_ICONEXCLAMATION, QMessageBox::Warning},
      {MB_ICONASTERISK, QMessageBox::Information},
      {0, QMessageBox::NoIcon}};
  for (auto [style, icon] : icons)
    EXPECT_EQ(std::unique_ptr<QMessageBox>(BuildMessageBox(nullptr, "", "", style))->icon(), icon);
}

// A short question under a long caption: the box is wide enough for the caption in a window
// manager's title bar, bold and larger than the dialog font, beside the bar's icon and buttons.
TEST(MessageBoxBuild, AShortQuestionsBoxIsAsWideAsItsCaptionNeeds) {
  const char* caption = "ZELP Dialer Install Program";
  std::unique_ptr<QMessageBox> box(BuildMessageBox(nullptr, "Continue?", caption, MB_YESNO));
  box->show();
  // Lets pending layout and resize events run before the width is measured.
  QApplication::processEvents();
  QFont title = QApplication::font();
  title.setBold(true);
  const int text = QFontMetrics(title).horizontalAdvance(QString::fromLatin1(caption));
  // The bold caption gets four text heights on top, as room for the title bar's icon and buttons.
  EXPECT_GE(box->width(), text + 4 * QFontMetrics(title).height()) << "caption " << text;
  box->hide();
}

// Runs a real box and presses key once it is up.
int RunBoxPressing(unsigned style, Qt::Key key) {
  bool pressed = false;
  QTimer press;
  press.setInterval(5);
  // MessageBox blocks in its own event loop, so the key must come from a timer that runs inside
  // it. The first timeout that finds a box presses the key; if the box is still open at a later
  // one, its default button is clicked so that the test cannot hang.
  QObject::connect(&press, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    // The box may not be up yet at this timeout; the timer repeats, so a later one tries again.
    if (!box) return;
    if (!pressed) {
      QTest::keyClick(box, key);
      pressed = true;
    } else {
      // The key did not answer the box: the default button does.
      static_cast<QMessageBox*>(box)->defaultButton()->click();
    }
  });
  press.start();
  return MessageBox(nullptr, "Question", "Test", style);
}

TEST(MessageBoxShown, EscapeAnswersCancelOrLoneOkAndNothingElse) {
  EXPECT_EQ(RunBoxPressing(MB_OKCANCEL, Qt::Key_Escape), IDCANCEL);
  EXPECT_EQ(RunBoxPressing(MB_OK, Qt::Key_Escape), IDOK);
  // Escape leaves a Yes/No box open (the default button answers it afterwards).
  EXPECT_EQ(RunBoxPressing(MB_YESNO, Qt::Key_Escape), IDYES);
  // Escape does nothing here, so the answer comes from the click on the default button, the second
  // of the three: Retry.
  EXPECT_EQ(RunBoxPressing(MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, Qt::Key_Escape), IDRETRY);
  EXPECT_EQ(RunBoxPressing(MB_YESNO | MB_DEFBUTTON2, Qt::Key_Return), IDNO);
}

}  // namespace
}  // namespace zelp
