// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/editcontrol.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/desktop/builtincontrols.h"
#include "platform/desktop/uitext.h"

namespace zelp {
namespace {

// Builds the "EDIT" control as a QLineEdit or, with ES_MULTILINE, as a MultiLineEdit, and limits
// the text length of both. QLineEdit enforces a maximum itself; QPlainTextEdit has none, so
// MultiLineEdit watches its document and cuts the excess after each change. LimitEditText changes
// the limit later, also for the field of an editable combo box. This constant replaces a limit of
// zero or less.
constexpr int kDefaultLimit = 32767;

Qt::Alignment EditAlignment(uint32_t style) {
  if (style & ES_CENTER) return Qt::AlignHCenter;
  if (style & ES_RIGHT) return Qt::AlignRight;
  return Qt::AlignLeft;
}

// ES_UPPERCASE / ES_LOWERCASE: typed and pasted letters change case as they arrive.
void ForceCase(QLineEdit* edit, bool upper) {
  // textEdited reports only the user's edits, so the setText below does not call this handler
  // again.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, upper](const QString& text) {
    QString forced = upper ? text.toUpper() : text.toLower();
    if (forced == text) return;
    // setText moves the cursor to the end, so its place is saved first; otherwise typing in
    // mid-text would jump.
    int cursor = edit->cursorPosition();
    edit->setText(forced);
    edit->setCursorPosition(cursor);
  });
}

QWidget* CreateSingleLineEdit(const ControlTemplate& control, QWidget* dialog) {
  auto* edit = new QLineEdit(dialog);
  // Set before the text, so a longer template text is cut to the limit.
  edit->setMaxLength(kDefaultLimit);
  edit->setText(TextToQString(control.text));
  edit->setFrame((control.style & WS_BORDER) != 0);
  edit->setAlignment(EditAlignment(control.style) | Qt::AlignVCenter);
  edit->setReadOnly((control.style & ES_READONLY) != 0);
  if (control.style & ES_PASSWORD) edit->setEchoMode(QLineEdit::Password);
  if (control.style & ES_UPPERCASE) ForceCase(edit, true);
  else if (control.style & ES_LOWERCASE) ForceCase(edit, false);
  return edit;
}

QWidget* CreateMultiLineEdit(const ControlTemplate& control, QWidget* dialog) {
  auto* edit = new MultiLineEdit((control.style & ES_WANTRETURN) != 0, dialog);
  // The constructor has already connected the length check, so the template's text passes through
  // it too.
  edit->setPlainText(TextToQString(control.text));
  edit->setFrameShape((control.style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
  edit->setReadOnly((control.style & ES_READONLY) != 0);
  edit->setVerticalScrollBarPolicy((control.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
  edit->setHorizontalScrollBarPolicy((control.style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAlwaysOff);
  // Without a horizontal scroll the text wraps at the edge, as such an edit does.
  edit->setLineWrapMode((control.style & (WS_HSCROLL | ES_AUTOHSCROLL))
                            ? QPlainTextEdit::NoWrap
                            : QPlainTextEdit::WidgetWidth);
  return edit;
}

}  // namespace

MultiLineEdit::MultiLineEdit(bool wantReturn, QWidget* parent)
    : QPlainTextEdit(parent), wantReturn_(wantReturn) {
  setTabChangesFocus(true);
  // Bound to the document the edit was created with; one installed later by setDocument would not
  // be watched.
  connect(document(), &QTextDocument::contentsChange, this,
          [this](int position, int, int added) { EnforceLimit(position, added); });
}

void MultiLineEdit::SetLimit(int limit) {
  limit_ = limit > 0 ? limit : kDefaultLimit;
  // Treats the whole document as just added, so a lowered limit cuts from the end: 15 characters
  // under a limit of 10 keep the first 10.
  EnforceLimit(0, document()->characterCount());
}

void MultiLineEdit::keyPressEvent(QKeyEvent* event) {
  bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter belongs to the dialog (its default button) unless the edit wants it; Ctrl+Enter
  // always starts a new line.
  if (enter && !wantReturn_ && !(event->modifiers() & Qt::ControlModifier)) {
    // An ignored key event goes on to the parent widget, which is how the dialog gets to see
    // Enter.
    event->ignore();
    return;
  }
  if (enter && (event->modifiers() & Qt::ControlModifier)) {
    insertPlainText(QStringLiteral("\n"));
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void MultiLineEdit::EnforceLimit(int position, int charsAdded) {
  // Removing text below raises contentsChange again; the flag makes that nested call return at
  // once.
  if (cutting_) return;
  int length = document()->characterCount() - 1;  // the document's closing paragraph mark
  int excess = length - limit_;
  if (excess <= 0) return;
  cutting_ = true;
  // Cut the newest text first: the end of what was just added, else the end of the document.
  int end = std::min(position + charsAdded, length);
  // With a limit of 10, pasting 5 characters at position 4 of an 8-character text gives length 13
  // and excess 3. The end is 9 and the start 6, so the last three pasted characters go and the
  // text after them stays. If the excess is larger than what was added, the cut reaches back into
  // older text, but not below 0.
  int start = std::max(end - excess, 0);
  QTextCursor cursor(document());
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  cutting_ = false;
}

QWidget* CreateEditControl(const ControlTemplate& control, QWidget* dialog) {
  return (control.style & ES_MULTILINE) ? CreateMultiLineEdit(control, dialog)
                                        : CreateSingleLineEdit(control, dialog);
}

bool LimitEditText(QWidget* edit, int limit) {
  if (limit <= 0) limit = kDefaultLimit;  // 0 asks for the largest limit
  // A combo box that is not editable has no line edit; the pointer is then null, both casts below
  // fail and the result is false.
  if (auto* combo = qobject_cast<QComboBox*>(edit)) edit = combo->lineEdit();
  if (auto* line = qobject_cast<QLineEdit*>(edit)) {
    // Text already in the field is shortened too if it exceeds the new limit.
    line->setMaxLength(limit);
    return true;
  }
  if (auto* multi = qobject_cast<MultiLineEdit*>(edit)) {
    multi->SetLimit(limit);
    return true;
  }
  return false;
}

}  // namespace zelp
