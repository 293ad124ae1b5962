// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// "zelpdial --import FILE" while a dialer runs: the file's absolute path goes to the running
// dialer over the session bus (org.zelp.Dialer.ImportNames at /org/zelp/dialer, through the
// name of its single-instance atom), which reads the file itself, with the checks of File >
// Import Names..., answers once it has read it, and opens the preview over its own window.
#pragma once

#include <functional>
#include <string>

namespace zelp {

// The running dialer's part: called from the event queue (never inside the bus dispatch) with
// the path as handed over. "" once the file has been read (the preview opens after the answer
// has gone out), else why not, in words for the user.
using HandedImportHandler = std::function<std::string(const std::string& hostPath)>;
// Called from the event queue once another program has rewritten the phone list.
using ListRewrittenHandler = std::function<void()>;

// Exports org.zelp.Dialer on the program's bus connection for as long as it lives.
class ImportNamesService {
 public:
  ImportNamesService(HandedImportHandler handler, ListRewrittenHandler rewritten);
  ~ImportNamesService();
  ImportNamesService(const ImportNamesService&) = delete;
  ImportNamesService& operator=(const ImportNamesService&) = delete;

  // False, with why in *error, without a bus or with the object exported already.
  bool Start(std::string* error = nullptr);

 private:
  class Endpoint;
  Endpoint* endpoint_;  // a QObject, deleted from the event queue
  bool started_ = false;
};

// The second program's part: the file (made absolute against this program's working directory)
// to the dialer that runs, waiting for its answer. False after telling the user why: on stderr
// what the dialer said (it shows that itself), else on stderr and in a message box.
bool HandImportToRunningDialer(const std::string& file);

// After "zelpdial --import FILE --yes" wrote the list: the dialer that runs, if one does, shows
// the additions at once rather than when its list is next loaded. Nothing is said when it cannot.
void TellRunningDialerTheListChanged();

}  // namespace zelp
