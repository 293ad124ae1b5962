// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/modem/modemsettingsdialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "dialer/modem/porthandover.h"
#include "dialer/ui/helpcontexts.h"
#include "dialer/ui/savefailedmessage.h"
#include "platform/desktop/combobox.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/uitext.h"
#include "platform/messagetext.h"
#include "resources/zelpdial/modemsettingsdialog.h"
#include "resources/zelpdial/modemstrings.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

// FillLists puts the "none" entry at index 0 and then this many ports, so a port's list index is
// its number: 1 is the first port, 9 the last. The saved setting, AutoConfig and Accept rely on
// that.
constexpr int kPortCount = 9;
// With the eight speeds listed below, AutoConfig hands over indexes 0 to 5. The two left out must
// stay last in the list, since they are dropped by position and not by value.
constexpr int kBaudsNotSearched = 2;  // "14400" and "19200" are past what AutoConfig tries
// What the settings store reads back of a value: a longer field would be cut at the next start.
constexpr int kSettingValueLimit = 254;

struct ListItems {
  unsigned control;
  // Sized for the longest list. Slots past count hold 0, which is no entry of the list, so count
  // must match the ids given.
  std::array<unsigned, 8> strings;
  int count;
};
// The fixed lists, in the order shown; none is sorted.
constexpr ListItems kListItems[] = {
    {IDC_MSBAUD, {7003, 7004, 7005, 7006, 7007, 7008, 7009, 7010}, 8},
    {IDC_MSTYPE, {IDS_PULSE, IDS_TONE}, 2},
    {IDC_MSSPEAKER, {IDS_SPEAKERON, IDS_SPEAKEROFF, IDS_SPEAKERNONE}, 3},
    {IDC_MSVOLUME, {IDS_VOLUMEHIGH, IDS_VOLUMEMEDIUM, IDS_VOLUMELOW}, 3},
};

QString StringText(unsigned id) {
  return TextToQString(MString(MStringId{static_cast<uint16_t>(id)}).View());
}

// A missing control reads as empty text, so the checks in Accept treat it like a field left blank.
MString FieldText(QLineEdit* field) {
  return field ? MString(QStringToText(field->text(), kSettingValueLimit)) : MString();
}

MString SelectedText(ComboBox* list) {
  return list && list->currentIndex() >= 0 ? MString(QStringToText(list->currentText()))
                                           : MString();
}

// The first item that begins with the text, ignoring case; none leaves the list unselected.
void SelectByPrefix(ComboBox* list, const MString& text) {
  if (!list) return;
  QString wanted = TextToQString(text.View());
  // The first match wins, so an item that begins like a later one must be placed with care. An
  // empty text is a prefix of any item and picks item 0.
  for (int i = 0; i < list->count(); ++i) {
    if (list->itemText(i).startsWith(wanted, Qt::CaseInsensitive)) {
      list->setCurrentIndex(i);
      return;
    }
  }
  list->setCurrentIndex(-1);
}

// The fields that show a setting's text as it is stored.
std::array<std::pair<unsigned, MString*>, 9> TextFields(ModemSettings& settings) {
  // ShowSettings reads through these pointers and WriteSettings writes through them, so a field
  // added here is both shown and saved. The pointers hold only as long as the settings passed in.
  // The baud text is handled apart from this table by both methods.
  return {{
      {IDC_MSUSERINIT, &settings.userModemInit},
      {IDC_MSPREFIX, &settings.dialing.prefix},
      {IDC_MSSUFFIX, &settings.dialing.suffix},
      {IDC_MSDIALTIMEOUT, &settings.dialTimeout},
      {IDC_MSREDIALPAUSE, &settings.redialPause},
      {IDC_MSREDIALMAXIMUM, &settings.redialMaximum},
      {IDC_MSLONGDISTANCE, &settings.dialing.longDistance},
      {IDC_MSINTERNATIONAL, &settings.dialing.international},
      {IDC_MSAREACODE, &settings.dialing.areaCode},
  }};
}

}  // namespace

// Members are built in the order the class declares them, and that order matters: settings_ is
// read from file_, and probe_ takes two values out of settings_. Input that arrives on the watched
// descriptor goes to probe_ through the lambda.
AModemSettingsDialog::AModemSettingsDialog(QWidget* parent, const MString& file)
    : ADialerDialog(kModemSettingsDialogName, parent),
      file_(file),
      settings_(ReadModemSettings(file_)),
      probe_(*this, settings_.buildDcb, settings_.debug, this),
      input_(this, [this] { probe_.InputReady(); }) {
  if (!Built()) return;
  for (unsigned id : {IDC_MSBAUD, IDC_MSUSERINIT, IDC_MSPREFIX, IDC_MSSUFFIX, IDC_MSDIALTIMEOUT,
                      IDC_MSREDIALPAUSE, IDC_MSREDIALMAXIMUM, IDC_MSLONGDISTANCE,
                      IDC_MSINTERNATIONAL, IDC_MSAREACODE})
    if (QLineEdit* field = Field(id)) field->setMaxLength(kSettingValueLimit);
  // The lists must be filled before the settings are shown: ShowSettings checks the port against
  // the item count and looks for the stored texts among the items, so on empty lists nothing would
  // be selected.
  FillLists();
  ShowSettings();
  SetHelp(kModemSettingsHelp, HELP_CONTEXT);
}

// The probe is cancelled here, while input_ and this class's overrides still exist; once the body
// ends, input_ is destroyed before probe_.
AModemSettingsDialog::~AModemSettingsDialog() { probe_.Cancel(); }

ComboBox* AModemSettingsDialog::List(unsigned id) const {
  return qobject_cast<ComboBox*>(Control(id));
}
QLineEdit* AModemSettingsDialog::Field(unsigned id) const {
  // An editable list, such as the baud one, is reached through its line edit, so a typed speed is
  // read like any text field. A list that can't be edited gives null.
  if (auto* list = qobject_cast<ComboBox*>(Control(id))) return list->lineEdit();
  return qobject_cast<QLineEdit*>(Control(id));
}
QAbstractButton* AModemSettingsDialog::Box(unsigned id) const {
  return qobject_cast<QAbstractButton*>(Control(id));
}

void AModemSettingsDialog::FillLists() {
  if (ComboBox* ports = List(IDC_MSPORT)) {
    ports->InsertString(-1, StringText(IDS_PORTNONE));
    std::string format = MString(MStringId{IDS_PORTFORMAT}).GetText();
    // The format comes from the string resources and its conversion must fit a long, so keep the
    // type of port in step with that text.
    for (long port = 1; port <= kPortCount; ++port) {
      char name[32];
      std::snprintf(name, sizeof name, format.c_str(), port);
      ports->InsertString(-1, TextToQString(name));
    }
  }
  for (const ListItems& items : kListItems)
    if (ComboBox* list = List(items.control))
      for (int i = 0; i < items.count; ++i) list->InsertString(-1, StringText(items.strings[i]));
}

void AModemSettingsDialog::ShowSettings() {
  if (ComboBox* ports = List(IDC_MSPORT)) {
    const int index = settings_.port;
    // With "none" and nine ports the valid indexes are 0 to 9; a stored 10 or a negative number
    // leaves the list unselected.
    ports->setCurrentIndex(index >= 0 && index < ports->count() ? index : -1);
  }
  if (QLineEdit* baud = Field(IDC_MSBAUD)) baud->setText(TextToQString(settings_.baud.View()));
  SelectByPrefix(List(IDC_MSTYPE), settings_.type);
  SelectByPrefix(List(IDC_MSSPEAKER), settings_.speaker);
  SelectByPrefix(List(IDC_MSVOLUME), settings_.volume);
  for (const auto& [id, text] : TextFields(settings_))
    if (QLineEdit* field = Field(id)) field->setText(TextToQString(text->View()));
  if (QAbstractButton* redial = Box(IDC_MSREDIAL)) redial->setChecked(settings_.redial);
  if (QAbstractButton* alpha = Box(IDC_MSDIALALPHA))
    alpha->setChecked(settings_.dialing.enableDialAlpha);
}

// The message box is answered first and only then does the focus move, so the user lands in the
// field to correct.
void AModemSettingsDialog::Refuse(unsigned focusId, unsigned message) {
  MString text(MStringId{static_cast<uint16_t>(message)});
  MString caption(MStringId{IDS_APPNAME});
  MessageBox(this, text.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
  if (QWidget* field = Control(focusId)) field->setFocus();
}

bool AModemSettingsDialog::RefuseAtPrefix(unsigned id, unsigned message) {
  if (!HasAtPrefix(FieldText(Field(id)).View())) return false;
  Refuse(id, message);
  return true;
}

// The checks that need no modem run first, and each one that fails returns with the dialog still
// open. If a port has to be asked, the method only starts the probe; SettingsChecked later does
// the writing and ends the dialog.
void AModemSettingsDialog::Accept() {
  if (Busy()) return;
  if (RefuseAtPrefix(IDC_MSPREFIX, IDS_PREFIXHASAT)) return;
  if (RefuseAtPrefix(IDC_MSSUFFIX, IDS_SUFFIXHASAT)) return;
  if (!IsSecondsText(FieldText(Field(IDC_MSDIALTIMEOUT)).View())) {
    Refuse(IDC_MSDIALTIMEOUT, IDS_DIALTIMEOUTNOTNUMBER);
    return;
  }

  ComboBox* ports = List(IDC_MSPORT);
  const int portIndex = ports ? ports->currentIndex() : -1;
  const MString baud = FieldText(Field(IDC_MSBAUD));
  if (portIndex == 0 || baud.IsEmpty()) {
    // No port to test or derive on: "PhoModemInit" stays as it is.
    if (WriteSettings(portIndex)) EndDialog(IDOK);
    // Reached as well when the write failed: WriteSettings has then shown the message and the
    // dialog stays open with the user's edits.
    return;
  }
  // The user's init command first; then the derived line, checked as a whole: a probe a modem
  // accepts alone may still make it drop the rest of the line, the dial included, and is then
  // left out.
  SettingsCheck check;
  check.port = static_cast<int16_t>(portIndex);
  check.baud = BaudFromText(baud.View());
  check.userInit = FieldText(Field(IDC_MSUSERINIT));
  check.derive = true;
  check.dialTimeout = FieldText(Field(IDC_MSDIALTIMEOUT));
  // The controls are disabled before the probe starts. Should the outcome arrive before
  // CheckSettings returns, SettingsChecked would enable them first, and a later SetWorking(true)
  // would leave them disabled.
  SetWorking(true);
  probe_.CheckSettings(check);
}

void AModemSettingsDialog::SettingsChecked(const SettingsCheckOutcome& outcome) {
  // Controls come back before anything else, because Refuse sets the focus and a disabled field
  // can't take it.
  SetWorking(false);
  ShowStatus({});
  if (outcome.initRefused) return Refuse(IDC_MSUSERINIT, IDS_INITFAILED);
  // WriteSettings starts from a copy of settings_, so the derived line has to be put there first.
  // Without a derived line the stored one is kept.
  if (outcome.phoModemInit) settings_.phoModemInit = *outcome.phoModemInit;
  ComboBox* ports = List(IDC_MSPORT);
  if (WriteSettings(ports ? ports->currentIndex() : -1)) EndDialog(IDOK);
}

bool AModemSettingsDialog::WriteSettings(int portIndex) {
  // Editing a copy keeps settings_ as it was when the write fails, and carries over the values
  // that have no control here, such as phoModemInit, debug and buildDcb.
  ModemSettings edited = settings_;
  edited.port = static_cast<int16_t>(portIndex);
  edited.baud = FieldText(Field(IDC_MSBAUD));
  edited.type = SelectedText(List(IDC_MSTYPE));
  edited.speaker = SelectedText(List(IDC_MSSPEAKER));
  edited.volume = SelectedText(List(IDC_MSVOLUME));
  for (const auto& [id, text] : TextFields(edited)) *text = FieldText(Field(id));
  edited.redial = Box(IDC_MSREDIAL) && Box(IDC_MSREDIAL)->isChecked();
  edited.dialing.enableDialAlpha = Box(IDC_MSDIALALPHA) && Box(IDC_MSDIALALPHA)->isChecked();
  if (!WriteModemSettings(file_, edited)) {
    ShowSaveFailed(this, MStringId{IDS_SETTINGSSAVEFAILED}, file_);
    return false;
  }
  settings_ = edited;
  return true;
}

void AModemSettingsDialog::AutoConfig() {
  ComboBox* ports = List(IDC_MSPORT);
  ComboBox* bauds = List(IDC_MSBAUD);
  if (!ports || !bauds || Busy()) return;
  std::vector<MString> baudTexts;
  // Texts are collected from index 0 without gaps, so the baudIndex that SearchDone receives can
  // be used directly as a list index.
  for (int i = 0; i + kBaudsNotSearched < bauds->count(); ++i)
    baudTexts.emplace_back(QStringToText(bauds->itemText(i)));
  SetWorking(true);
  // The "none" entry is not a port to search: ten items give min(9, 10 - 1) = 9 ports.
  probe_.Search(std::min(kPortCount, ports->count() - 1), baudTexts);
}

void AModemSettingsDialog::SearchDone(const AutoConfigResult& found) {
  SetWorking(false);
  ShowStatus({});
  ComboBox* ports = List(IDC_MSPORT);
  ComboBox* bauds = List(IDC_MSBAUD);
  // Port 0 is the "none" entry and so means nothing was found, while baud index 0 is a real speed;
  // hence the two different tests. Only the selections change here, and OK has to save them.
  if (ports && found.port > 0) ports->setCurrentIndex(found.port);
  if (bauds && found.baudIndex >= 0) bauds->setCurrentIndex(found.baudIndex);
  MString caption(MStringId{IDS_APPNAME});
  if (found.port > 0) {
    MessageBeep(0);
    MString text(MStringId{IDS_AUTOCONFIGFOUND});
    MessageBox(this, text.GetText(), caption.GetText(), MB_OK);
  } else {
    MessageBeep(MB_ICONEXCLAMATION);
    MString text(MStringId{IDS_AUTOCONFIGNONE});
    MessageBox(this, text.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
  }
}

void AModemSettingsDialog::ProbeStarted(const ProbeStep& step) {
  unsigned id = IDS_PROBEPORT;
  switch (step.kind) {
    case ProbeStep::kPortSearch: id = IDS_PROBEPORT; break;
    case ProbeStep::kBaudSearch: id = IDS_PROBEBAUD; break;
    case ProbeStep::kInitTest: id = IDS_PROBEINITTEST; break;
    case ProbeStep::kInitDerivation: id = IDS_PROBEINITDERIVE; break;
    case ProbeStep::kInitCheck: id = IDS_PROBEINITCHECK; break;
  }
  const MString format(MStringId{static_cast<uint16_t>(id)});
  const std::string port = std::to_string(step.port);
  const std::string baud = std::to_string(step.baud);
  ShowStatus(TextToQString(FormatMessageText(format.View(), {port, baud})));
}

QString AModemSettingsDialog::StatusText() const {
  auto* status = qobject_cast<QLabel*>(Control(IDC_MSSTATUS));
  return status ? status->text() : QString();
}

void AModemSettingsDialog::ShowStatus(const QString& text) {
  if (auto* status = qobject_cast<QLabel*>(Control(IDC_MSSTATUS))) status->setText(text);
}

// Disabling records in waiting_ just the controls that were enabled, so one that was already
// disabled for another reason stays so afterwards. Enabling with an empty waiting_ does nothing,
// which lets done call it without a check.
void AModemSettingsDialog::SetWorking(bool working) {
  if (!working) {
    for (QWidget* control : waiting_) control->setEnabled(true);
    waiting_.clear();
    return;
  }
  const QWidget* keep[] = {Control(IDCANCEL), Control(ID_HELP), Control(IDC_MSSTATUS)};
  // Direct children are enough, because disabling a widget also disables what lies inside it, such
  // as the line edit of a list.
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (std::find(std::begin(keep), std::end(keep), control) != std::end(keep)) continue;
    if (!control->isEnabled()) continue;
    control->setEnabled(false);
    waiting_.push_back(control);
  }
  // Focus on a control that waits would leave the keyboard nowhere: Cancel takes it.
  if (QWidget* cancel = Control(IDCANCEL)) cancel->setFocus();
}

// The user stopped the modem's talk: the port is let go at once, nothing is changed.
void AModemSettingsDialog::Stop() {
  // The probe is cancelled before the controls return, so OK or AutoConfig can't be pressed while
  // the old talk still holds the port.
  probe_.Cancel();
  SetWorking(false);
  ShowStatus(StringText(IDS_PROBESTOPPED));
}

void AModemSettingsDialog::done(int result) {
  // An end that comes while the modem is being asked cancels the probe first; otherwise its
  // outcome could reach a dialog that has already ended.
  if (Busy()) probe_.Cancel();
  SetWorking(false);
  ADialerDialog::done(result);
}

// The close box and Escape close the dialog, also while the modem is being asked.
void AModemSettingsDialog::reject() {
  if (Busy()) Stop();
  ADialerDialog::reject();
}

// The modem line names the descriptor to watch; when input arrives there, input_ calls
// probe_.InputReady and the talk goes on from the event loop.
bool AModemSettingsDialog::WatchInput(int descriptor) { return input_.Watch(descriptor); }

void AModemSettingsDialog::OnCommand(unsigned id) {
  if (Busy()) {
    // Only Cancel and Help answer while the modem is asked; Cancel stops it.
    if (id == IDCANCEL) return Stop();
    if (id != ID_HELP) return;
  }
  switch (id) {
    case IDOK:
      // The signal goes out before Accept, which may end the dialog within the call.
      emit Command(id);
      Accept();
      return;
    case IDC_MSAUTOCONFIG:
      emit Command(id);
      AutoConfig();
      return;
    default: ADialerDialog::OnCommand(id);
  }
}

int RunModemSettingsDialog(QWidget* parent, const MString& file, PortHandover* ports) {
  // The dialog tests and searches ports: a call watch waits till it closes.
  PortClaim everyPort(ports);
  // Declared after the claim, the dialog is destroyed before it, so its destructor has cancelled
  // any probe by the time the ports are given back.
  AModemSettingsDialog dialog(parent, file);
  return dialog.exec();
}

}  // namespace zelp
