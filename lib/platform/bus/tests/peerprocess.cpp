// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "peerprocess.h"

#include <sys/prctl.h>

#include <csignal>

#include <QDeadlineTimer>

#include <algorithm>

// A test that crashes must not leave its peers behind.
void EndWithThisProcess(QProcess& process) {
  // Runs in the child between fork and exec. The kernel ties the signal to the thread that started
  // the child, so that thread must live as long as the peer is needed.
  process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

PeerProcess::~PeerProcess() { Kill(); }

bool PeerProcess::Start(const QStringList& arguments, const QProcessEnvironment& environment) {
  process_.setProcessEnvironment(environment);
  EndWithThisProcess(process_);
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start(QStringLiteral(ZELP_BUS_PEER), arguments);
  if (!process_.waitForStarted(5000)) return false;
  return NextLine(10000) == "ready";
}

std::string PeerProcess::NextLine(int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!process_.canReadLine()) {
    // A zero wait still looks at what is already in the pipe.
    int wait = int(std::max<qint64>(deadline.remainingTime(), 0));
    // New data may be only part of a line, so the loop goes on with whatever time is left.
    bool more = process_.waitForReadyRead(wait);
    if (process_.canReadLine()) break;
    if (!more || deadline.hasExpired()) return {};
  }
  return process_.readLine().trimmed().toStdString();
}

void PeerProcess::Kill() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.kill();
  process_.waitForFinished(5000);
}
