// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/calllogdialog.h"

#include <QCheckBox>
#include <QFileSystemWatcher>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "dialer/app/callername.h"
#include "dialer/app/dialersettings.h"
#include "dialer/app/namenumberdialog.h"
#include "dialer/app/phonelistfile.h"
#include "dialer/ui/savefailedmessage.h"
#include "foundation/inirecords.h"
#include "platform/desktop/listbox.h"
#include "platform/dospath.h"
#include "platform/openfile.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/uitext.h"
#include "resources/zelpdial/calllogdialog.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

// Shows the call log with the newest call first and acts on the selected call. Reload reads the
// log into records_ and fills the list in the same order, so a row's index is also its record's
// index, which Selected relies on. A change in the log's folder leads to Follow, which reloads
// only when the calls differ. Dialing, and news of a changed setting or phone list, go out through
// hooks_, where each hook may be empty and is tested before its call.
constexpr std::array kTabStops = {64, 80, 170, 192};  // dialog units: direction, who, time, outcome

// textId may hold a "%s" for the file's path.
void Complain(QWidget* parent, unsigned textId, const MString& path) {
  std::string text = MString(MStringId{static_cast<uint16_t>(textId)}).GetText();
  // Plain replacement of the first "%s", not formatting, so a percent sign in the path stays as it
  // is.
  if (size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, path.GetText());
  MString caption(MStringId{IDS_APPNAME});
  MessageBox(parent, text.c_str(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// Makes the five tab-separated columns of a row. A call at "2026-12-21T14:39:05" lasting 65
// seconds gives "2026-12-21 14:39" and "1:05"; the number stands in for an empty name.
MString CallLogLine(const CallRecord& record) {
  std::string when = record.when.substr(0, 16);  // to the minute
  // Position 10 holds the "T" between date and time; a shorter text has none to replace.
  if (when.size() > 10) when[10] = ' ';
  const std::string who = record.name.empty() ? record.number : record.name;
  // Minutes are not carried into hours: 3725 seconds show as "62:05".
  const int64_t minutes = record.seconds / 60, seconds = record.seconds % 60;
  std::string duration =
      std::to_string(minutes) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
  const MString direction(
      MStringId{static_cast<uint16_t>(record.incoming ? IDS_CALLIN : IDS_CALLOUT)});
  return MString(when + "\t" + std::string(direction.View()) + "\t" + who + "\t" + duration + "\t" +
                 record.outcome);
}

ACallLogDialog::ACallLogDialog(QWidget* parent, const MString& iniFile, Hooks hooks)
    : ADialerDialog(kCallLogDialogName, parent), iniFile_(iniFile), hooks_(std::move(hooks)) {
  calls_ = qobject_cast<ListBox*>(Control(IDC_CALLLIST));
  watch_ = qobject_cast<QCheckBox*>(Control(IDC_CALLWATCH));
  if (!calls_ || !watch_) return;
  calls_->SetTabStops(kTabStops);
  calls_->SetColumns(true);
  connect(calls_, &ListBox::SelChange, this, &ACallLogDialog::UpdateButtons);
  connect(calls_, &ListBox::DoubleClick, this, &ACallLogDialog::CallBack);
  // Set before the signal is connected, so that opening the dialog does not run WatchToggled and
  // write the setting back.
  watch_->setChecked(DialerSettings(iniFile_).WatchCalls().Get());
  connect(watch_, &QCheckBox::toggled, this, &ACallLogDialog::WatchToggled);
  SetHelp(kHelpContext, HELP_CONTEXT);
  Reload();
  // The log is replaced whole by each write (a rename in its folder): the folder tells.
  logWatch_ = new QFileSystemWatcher(this);
  const std::string logFile = DosToHostPath(CallLogPath().View());
  if (!logFile.empty())
    logWatch_->addPath(
        QString::fromStdString(std::filesystem::path(logFile).parent_path().string()));
  connect(logWatch_, &QFileSystemWatcher::directoryChanged, this, &ACallLogDialog::Follow);
}

void ACallLogDialog::Follow() {
  std::vector<CallRecord> now = ReadCallLog(CallLogPath());
  std::reverse(now.begin(), now.end());
  // The folder also reports changes to other files. Stopping here when the calls are the same
  // keeps the list and its selection untouched.
  if (now == records_) return;
  const CallRecord* selected = Selected();
  // A copy, because Selected points into records_, which Reload replaces.
  const std::optional<CallRecord> keep = selected ? std::optional<CallRecord>(*selected)
                                                  : std::nullopt;
  Reload();
  if (!keep) return;
  // The call is found again by all its fields, since new calls shift the rows: one call added at
  // the top moves row 2 to row 3. If it is no longer in the log, Reload's choice of the newest
  // call stands.
  const auto same = std::find(records_.begin(), records_.end(), *keep);
  if (same != records_.end())
    calls_->SetCurrentSelection(static_cast<int>(same - records_.begin()));
  UpdateButtons();
}

void ACallLogDialog::WatchToggled(bool on) {
  MIniBool record = DialerSettings(iniFile_).WatchCalls();
  // The setting is saved first, and the hook hears of it only when that worked, so the running
  // watch and the file do not part.
  if (!record.Set(on)) {
    // The box shows what the file holds, and the watch stays as it is.
    const QSignalBlocker quiet(watch_);
    // With its signals blocked, putting the box back does not enter this method again.
    watch_->setChecked(!on);
    ShowSaveFailed(this, MStringId{IDS_SETTINGSSAVEFAILED}, iniFile_);
    return;
  }
  if (hooks_.watchChanged) hooks_.watchChanged(on);
}

void ACallLogDialog::Reload() {
  records_ = ReadCallLog(CallLogPath());
  // The file has the oldest call first; the reversal must come before the rows are inserted, as
  // rows and records_ share their indexes.
  std::reverse(records_.begin(), records_.end());
  calls_->clear();
  for (const CallRecord& record : records_)
    calls_->InsertString(-1, TextToQString(CallLogLine(record).View()));
  if (!records_.empty()) calls_->SetCurrentSelection(0);
  UpdateButtons();
}

// Null when no row is selected or the list control is missing. The pointer holds only until
// records_ is next replaced.
const CallRecord* ACallLogDialog::Selected() const {
  const int index = calls_ ? calls_->CurrentSelection() : -1;
  return index >= 0 && index < static_cast<int>(records_.size())
             ? &records_[static_cast<size_t>(index)]
             : nullptr;
}

void ACallLogDialog::UpdateButtons() {
  const CallRecord* record = Selected();
  // A call without a digit in its number, such as one from a withheld number, can be neither
  // called back nor added.
  const bool number = record && !DigitsOf(record->number).empty();
  for (unsigned id : {IDC_CALLBACK, IDC_CALLADD})
    if (QWidget* button = Control(id)) button->setEnabled(number);
  if (QWidget* clear = Control(IDC_CALLCLEAR)) clear->setEnabled(!records_.empty());
}

void ACallLogDialog::CallBack() {
  const CallRecord* record = Selected();
  if (!record || DigitsOf(record->number).empty() || !hooks_.dial) return;
  // Copied before the hook runs: if events are handled during the dial, Follow may replace
  // records_ and leave the pointer dangling.
  const CallRecord call = *record;
  hooks_.dial(MString(call.number), MString(call.name));
  Reload();  // the dial is in the log now
}

void ACallLogDialog::AddToList() {
  const CallRecord* record = Selected();
  if (!record) return;
  // The dialog is given its own strings, and record is not used after exec, during which Follow
  // may replace records_.
  ANameNumberDialog entry(this, MString(record->name), MString(record->number));
  if (entry.exec() != IDOK) return;
  const MString path = PhoneListPath();
  // The list is read from disk now and written back whole with the new line last; a phone list
  // that does not exist yet starts empty.
  std::vector<std::string> lines = DosFileExists(path.View()) ? ReadPhoneListLines(path)
                                                              : std::vector<std::string>{};
  lines.emplace_back(ComposePhoneListLine(entry.Name(), entry.Number()).View());
  if (!WritePhoneListLines(path, lines)) {
    Complain(this, IDS_SAVEFAILED, path);  // the list on disk is as it was
    return;
  }
  if (hooks_.phoneListChanged) hooks_.phoneListChanged();
}

void ACallLogDialog::ClearLog() {
  MString question(MStringId{IDS_CALLCLEARQUESTION});
  MString caption(MStringId{IDS_APPNAME});
  if (MessageBox(this, question.GetText(), caption.GetText(), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (!ClearCallLog(CallLogPath())) Complain(this, IDS_CALLLOGWRITEFAILED, CallLogPath());
  // Reloads after a failure too, so that the rows show what the file still holds.
  Reload();
}

void ACallLogDialog::OnCommand(unsigned id) {
  switch (id) {
    case IDC_CALLBACK: return CallBack();
    case IDC_CALLADD: return AddToList();
    case IDC_CALLCLEAR: return ClearLog();
    case IDOK: return CallBack();  // Enter: the default button
    default: ADialerDialog::OnCommand(id);
  }
}

}  // namespace zelp
