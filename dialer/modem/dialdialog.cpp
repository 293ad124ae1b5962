// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/modem/dialdialog.h"

#include <QPointer>

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QWindow>

#include "controls/dilpanel.h"
#include "controls/diltimer.h"
#include "dialer/ui/helpcontexts.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/modalrun.h"
#include "platform/desktop/uitext.h"
#include "platform/help/winhelp.h"
#include "resources/zelpdial/dialdialog.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

MString FromQString(const QString& text) {
  return MString(QStringToText(text, MString::kMaxLength));
}

ModemSettings WithOwnCountryCode(ModemSettings settings, std::string_view ownCountryCode) {
  settings.dialing.ownCountryCode = std::string(ownCountryCode);
  return settings;
}

}  // namespace

ADialDialog::ADialDialog(QWidget* parent, const MString& iniFile, const MString& number,
                         const MString* name, DialAttemptObserver* attempts, PortHandover* ports,
                         std::string_view ownCountryCode, const LineMaker& makeLine)
    : ADialerDialog(kDialDialogName, parent),
      settingsFile_(iniFile),
      session_(WithOwnCountryCode(ReadModemSettings(settingsFile_), ownCountryCode), number,
               name ? *name : MString(), attempts, ports, makeLine) {
  SetPlacement(Placement::OnScreen);
  Bind();
  SetHelp(0, 0);
}

ADialDialog::~ADialDialog() { session_.Detach(); }

void ADialDialog::Bind() {
  name_ = qobject_cast<QLabel*>(Control(IDC_DIALNAME));
  dialString_ = qobject_cast<QLineEdit*>(Control(IDC_DIALSTRING));
  redial_ = qobject_cast<QCheckBox*>(Control(IDC_DIALREDIAL));
  dialButton_ = qobject_cast<QPushButton*>(Control(IDOK));
  status_ = qobject_cast<MDilPanel*>(Control(IDC_DIALSTATUS));
  callTimer_ = qobject_cast<MDilTimer*>(Control(IDC_DIALTIMER));
  if (dialString_) {
    dialString_->setMaxLength(kDialStringLimit);
    // Every change counts, the program's own included, as the edit control reports them all.
    connect(dialString_, &QLineEdit::textChanged, this, [this] { session_.DialStringChanged(); });
  }
}

int ADialDialog::exec() {
  if (!Built()) return -1;
  ModalRun run;  // from the first wait on the modem on, before the dialog's own loop
  const bool first = !started_;
  if (first) {
    started_ = true;
    if (!session_.Open(this)) return 0;
  }
  // Posted, so that the modem's first wait comes once the dialog is on screen and painted; a
  // dialog that ended first does not dial.
  QMetaObject::invokeMethod(
      this,
      [this, first] {
        if (!isVisible()) return;
        PaintNow();
        if (first) session_.SendUserInit();
        if (isVisible()) OnCommand(IDOK);
      },
      Qt::QueuedConnection);
  return ADialerDialog::exec();
}

// The window system shows a new window a little later: wait for that (briefly), then paint.
void ADialDialog::PaintNow() {
  QElapsedTimer waited;
  waited.start();
  while (windowHandle() != nullptr && !windowHandle()->isExposed() && waited.elapsed() < 500)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  repaint();
}

void ADialDialog::done(int result) {
  // However the dialog ends, no attempt or redial goes on behind it, and the port is free at once
  // (its loop may return only later, when a wait it was inside of has returned).
  session_.Finish();
  ADialerDialog::done(result);
}

void ADialDialog::OnCommand(unsigned id) {
  switch (id) {
    case IDOK: session_.DialButton(); return;
    case IDCANCEL: session_.Escape(); return;
    case IDC_DIALCLOSE: session_.CloseButton(); return;
    default: ADialerDialog::OnCommand(id);
  }
}

MString ADialDialog::DialStringText() const {
  return dialString_ ? FromQString(dialString_->text()) : MString();
}

void ADialDialog::ShowDialString(const MString& text) {
  if (dialString_) dialString_->setText(TextToQString(text.View()));
}

void ADialDialog::ShowName(const MString& name) {
  if (name_) name_->setText(TextToQString(name.View()));
}

bool ADialDialog::RedialChecked() const { return redial_ && redial_->isChecked(); }

void ADialDialog::SetRedialChecked(bool checked) {
  if (redial_) redial_->setChecked(checked);
}

// Painted at once, as the status line is: the two never disagree on screen, also during a wait.
void ADialDialog::SetDialButtonText(const MString& text) {
  if (!dialButton_) return;
  dialButton_->setText(TextToQString(text.View()));
  if (dialButton_->isVisible()) dialButton_->repaint();
}

void ADialDialog::EnableDialButton(bool enabled) {
  if (dialButton_) dialButton_->setEnabled(enabled);
}

void ADialDialog::SetStatusText(const MString& text) {
  if (status_) status_->SetText(text.View());  // painted before it returns
}

void ADialDialog::ResetCallTimer() {
  if (callTimer_) callTimer_->Reset();
}

void ADialDialog::StopCallTimer() {
  if (callTimer_) callTimer_->Stop();
}

void ADialDialog::ResumeCallTimer() {
  if (callTimer_) callTimer_->Resume();
}

// Bytes on the port are read at once, so a result line reaches the status text as soon as it
// arrives, and nothing looks at a quiet port.
bool ADialDialog::WatchInput(int descriptor) { return input_.Watch(descriptor); }

void ADialDialog::BringToTop() {
  if (!isVisible()) return;
  raise();
  activateWindow();
}

void ADialDialog::ShowMessage(unsigned stringId, const std::string& detail) {
  MString text{MStringId(stringId)};
  if (!detail.empty()) text += "\n\n" + detail;
  const MString caption{MStringId(IDS_APPNAME)};
  QWidget* owner = isVisible() ? this : parentWidget();
  MessageBox(owner, text.GetText(), caption.IsEmpty() ? nullptr : caption.GetText(),
             MB_OK | MB_ICONEXCLAMATION);
}

int OpenDialDialog(QWidget* parent, const MString& iniFile, const MString& number,
                   const MString* name, DialAttemptObserver* attempts,
                   std::string_view ownCountryCode, const LineMaker& makeLine) {
  // On the heap: should the parent go during the modal run (a form freed while minimized), it
  // takes the dialog with it and the run ends, instead of destroying an object on our stack.
  QPointer<ADialDialog> dialog =
      new ADialDialog(parent, iniFile, number, name, attempts, nullptr, ownCountryCode, makeLine);
  dialog->SetHelp(kDialHelp, HELP_CONTEXT);
  int result = dialog->exec();
  delete dialog.data();
  return result;
}

}  // namespace zelp
