// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/linedialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "dialer/app/dialersettings.h"
#include "dialer/modem/line.h"
#include "dialer/sip/linechoice.h"
#include "dialer/sip/sipline.h"
#include "dialer/sip/sippassword.h"
#include "dialer/ui/helpcontexts.h"
#include "dialer/ui/savefailedmessage.h"
#include "platform/desktop/messagebox.h"
#include "platform/asciicase.h"
#include "platform/desktop/uitext.h"
#include "platform/help/winhelp.h"
#include "platform/profile.h"
#include "resources/zelpdial/linedialog.h"
#include "resources/zelpdial/strings.h"

namespace zelp {

// A check registers only: a call the server might offer meanwhile is turned away.
class LineEventsSink final : public IgnoredLineEvents {
 public:
  // Null while the line is being built, because the line's constructor already needs this sink; a
  // call reported that early is simply not answered.
  SipLine* line = nullptr;
  void LineIncomingCall(const IncomingCall&) override {
    if (line) line->Reject();
  }
};

namespace {

QString LineText(unsigned id) { return TextToQString(std::string(MString(MStringId(id)).View())); }

std::string FieldText(const QLineEdit* edit) {
  return edit ? QStringToText(edit->text().trimmed(), MString::kMaxLength) : std::string();
}

}  // namespace

// Fills the fields from the settings file and the secret store, then hooks up the choice and the
// timer. That order matters: setChecked would otherwise run ShowChoice, which uses look_, before
// the timer exists.
ALineDialog::ALineDialog(QWidget* parent, const MString& settingsFile)
    : ADialerDialog(IDD_LINE, parent), file_(settingsFile) {
  modem_ = qobject_cast<QRadioButton*>(Control(IDC_LINEMODEM));
  sip_ = qobject_cast<QRadioButton*>(Control(IDC_LINESIP));
  address_ = qobject_cast<QLineEdit*>(Control(IDC_SIPADDRESS));
  registrar_ = qobject_cast<QLineEdit*>(Control(IDC_SIPREGISTRAR));
  user_ = qobject_cast<QLineEdit*>(Control(IDC_SIPUSER));
  password_ = qobject_cast<QLineEdit*>(Control(IDC_SIPPASSWORD));
  audio_ = qobject_cast<QLineEdit*>(Control(IDC_SIPAUDIODEVICE));
  state_ = qobject_cast<QLabel*>(Control(IDC_SIPSTATE));
  SetHelp(kLineHelp, HELP_CONTEXT);
  // The code below and the methods it connects use these pointers without testing them, so a
  // missing control ends the setup here.
  if (!modem_ || !sip_ || !address_ || !registrar_ || !user_ || !password_ || !audio_ || !state_)
    return;
  state_->setWordWrap(true);
  state_->setTextFormat(Qt::PlainText);  // a server's words are outside input
  const SipAccount account = ReadSipAccount(file_);
  address_->setText(TextToQString(account.address));
  registrar_->setText(TextToQString(account.registrar));
  user_->setText(TextToQString(account.user));
  audio_->setText(TextToQString(account.audioDevice));
  // Must come before ShowChoice, which adds secretProblem_ to the state line.
  storedPassword_ = LookUpSipPassword(account, &secretProblem_);
  password_->setText(TextToQString(storedPassword_));
  MIniString line = DialerSettings(file_).Line();
  const bool onSip = NamesSipLine(line.Get().View());
  (onSip ? sip_ : modem_)->setChecked(true);
  // One button is enough to watch, since toggled fires when it is switched on and also when it is
  // switched off.
  connect(sip_, &QRadioButton::toggled, this, [this] { ShowChoice(); });
  look_ = new QTimer(this);
  look_->setInterval(kStateLookMs);
  connect(look_, &QTimer::timeout, this, [this] { ShowState(); });
  // Called by hand because the initial choice was set before the signal was connected.
  ShowChoice();
  if (onSip && !account.address.empty()) Check();
}

ALineDialog::~ALineDialog() = default;

SipAccount ALineDialog::FieldsAccount() const {
  return {FieldText(address_), FieldText(registrar_), FieldText(user_), FieldText(audio_)};
}

std::string ALineDialog::StateText() const {
  return state_ ? QStringToText(state_->text(), MString::kMaxLength) : std::string();
}

// Brings the fields, the timer and the state line into step with the selected button.
void ALineDialog::ShowChoice() {
  const bool onSip = sip_->isChecked();
  for (QWidget* field : {static_cast<QWidget*>(address_), static_cast<QWidget*>(registrar_),
                         static_cast<QWidget*>(user_), static_cast<QWidget*>(password_),
                         static_cast<QWidget*>(audio_), Control(IDC_SIPCHECK)})
    if (field) field->setEnabled(onSip);
  if (!onSip) {
    // Choosing the modem drops the line under check and stops the looks at it, so a return to SIP
    // starts again from the "not checked" text.
    check_.reset();
    look_->stop();
    state_->setText(LineText(IDS_LINEMODEMSTATE));
    return;
  }
  if (!check_) {
    QString text = LineText(IDS_LINENOTCHECKED);
    if (!secretProblem_.empty())
      text += "\n" + LineText(IDS_LINENOSECRETSERVICE) + TextToQString(secretProblem_);
    state_->setText(text);
  }
}

// Registers with what the fields hold now, saved or not. The old line goes first because it was
// built on the old events_ object, which the next statement destroys; swapping the two would leave
// that line with a dangling sink for a moment.
void ALineDialog::Check() {
  check_.reset();
  events_ = std::make_unique<LineEventsSink>();
  // The check gets a "/check" subdirectory of its own below the SIP data directory.
  check_ = std::make_unique<SipLine>(FieldsAccount(), FieldText(password_),
                                     SipDataDirectory(file_) + "/check", *events_);
  events_->line = check_.get();
  // The problem text is copied to the label before the line that supplies it is destroyed.
  if (!check_->Usable()) {
    state_->setText(TextToQString(check_->Problem()));
    check_.reset();
    return;
  }
  state_->setText(LineText(IDS_LINECHECKING));
  look_->start();
}

// Runs every kStateLookMs (200 ms, five times a second) and copies the line's own wording. An
// empty text leaves the label as it is, so "checking" stays until the line has something to say.
void ALineDialog::ShowState() {
  // A check that proved unusable may have replaced a running one without stopping the timer; the
  // next look ends it here.
  if (!check_) return look_->stop();
  const std::string text = check_->RegistrationText();
  if (!text.empty()) state_->setText(TextToQString(text));
}

void ALineDialog::OnCommand(unsigned id) {
  if (id == IDC_SIPCHECK) return Check();
  if (id == IDOK && state_ && !Save()) return;  // the dialog stays, as the user left it
  // The checked line is released before the base class handles the button, not when the dialog
  // object is destroyed.
  if (id == IDOK || id == IDCANCEL) check_.reset();
  ADialerDialog::OnCommand(id);
}

// Works in two steps, the settings file first and the password second. A failure in the first
// leaves the password untouched; a failure in the second keeps the dialog open with the settings
// already written.
bool ALineDialog::Save() {
  const SipAccount account = FieldsAccount();
  const SipSettings settings(file_);
  const std::pair<MIniString, std::string> values[] = {
      {DialerSettings(file_).Line(), sip_->isChecked() ? line_value::kSip : line_value::kModem},
      {settings.Address(), account.address},
      {settings.Registrar(), account.registrar},
      {settings.User(), account.user},
      {settings.AudioDevice(), account.audioDevice},
  };
  // The keys span two sections; they are written in one go, so that a failure leaves every one
  // as it was rather than the line new and the account old.
  std::vector<ProfileSectionKeys> sections;
  // Groups the records by section, whatever order they come in: the first record of a section
  // opens its entry and later ones add their keys to it. Names differing only in ASCII case count
  // as the same section.
  for (const auto& [record, value] : values) {
    const std::string_view section = record.GetSection().View();
    auto same = [&](const ProfileSectionKeys& s) { return EqualsNoCaseAscii(s.section, section); };
    auto it = std::find_if(sections.begin(), sections.end(), same);
    // insert returns an iterator to the new entry, valid even if the vector moved its storage.
    if (it == sections.end()) it = sections.insert(sections.end(), {std::string(section), {}});
    it->keys.emplace_back(record.GetKey().View(), value);
  }
  if (!WritePrivateProfileKeys(sections, file_.GetText())) {
    ShowSaveFailed(this, MStringId{IDS_SETTINGSSAVEFAILED}, file_);
    return false;
  }
  const std::string password = FieldText(password_);
  if (password == storedPassword_) return true;
  std::string problem;
  if (!StoreSipPassword(account, password, &problem)) {
    const std::string text =
        std::string(MString(MStringId(IDS_LINEPASSWORDNOTSTORED)).View()) + "\n\n" + problem;
    const MString caption{MStringId{IDS_APPNAME}};
    MessageBox(this, text.c_str(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  storedPassword_ = password;
  return true;
}

bool RunLineDialog(QWidget* parent, const MString& settingsFile) {
  ALineDialog dialog(parent, settingsFile);
  return dialog.exec() == IDOK;
}

}  // namespace zelp
