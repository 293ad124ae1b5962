// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A bus_peer child process for the bus tests: started and waited for until it says "ready",
// read line by line with a bound, killed (SIGKILL) at the latest when the test object goes.
#pragma once

#include <QProcess>
#include <QStringList>

#include <string>

// Makes the child end (SIGKILL) when the test process ends, however it ends.
void EndWithThisProcess(QProcess& process);

class PeerProcess {
 public:
  ~PeerProcess();

  // False when it did not start or did not get ready within the bound.
  bool Start(const QStringList& arguments,
             const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
  // The next line of its output without the newline; "" when none came within timeoutMs.
  std::string NextLine(int timeoutMs = 5000);
  qint64 Pid() const { return process_.processId(); }
  void CloseInput() { process_.closeWriteChannel(); }
  void Kill();

 private:
  QProcess process_;
};
