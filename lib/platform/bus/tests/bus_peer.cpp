// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Another ZELP program for the bus tests, started as a child process:
//   bus_peer atom NAME                       holds the global atom NAME
//   bus_peer serve [--dde APP] [--hang] MSG...  registers the messages MSG and serves a window
//   bus_peer nobus                           reports what the bus layer says without a bus
// It prints "ready" once set up, and for every message its handler gets one line
// "<registered name or number> <wParam> <lParam>". With --hang the handler then blocks until its
// standard input closes, as a program that never answers.
#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/bus/busnames.h"
#include "platform/bus/globalatoms.h"
#include "platform/bus/programbus.h"
#include "platform/bus/registeredmessages.h"
#include "platform/bus/windowmessages.h"

namespace {

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

int HoldAtom(const QStringList& args) {
  if (args.size() < 3) return 2;
  if (zelp::GlobalAddAtom(args[2].toUtf8().constData()) == 0) return 1;
  Say("ready");
  return QCoreApplication::exec();
}

int ServeWindow(const QStringList& args) {
  bool hang = false;
  QString dde;
  for (int i = 2; i < args.size(); ++i) {
    if (args[i] == "--hang") {
      hang = true;
    } else if (args[i] == "--dde" && i + 1 < args.size()) {
      dde = args[++i];
    } else {
      zelp::RegisterWindowMessage(args[i].toUtf8().constData());
    }
  }
  bool served = zelp::WindowMessageService::Serve([hang](unsigned message, uint32_t w, int32_t l) {
    std::string name = zelp::GetRegisteredMessageName(message);
    Say((name.empty() ? std::to_string(message) : name) + " " + std::to_string(w) + " " +
        std::to_string(l));
    if (hang) {
      std::string rest;
      while (std::getline(std::cin, rest)) {
      }
    }
  });
  if (!served) return 1;
  if (!dde.isEmpty() && !zelp::ProgramBus().registerService(
                            QString::fromStdString(zelp::bus::DdeServiceName(dde.toStdString())))) {
    return 1;
  }
  Say("ready");
  return QCoreApplication::exec();
}

int ReportNoBus() {
  Say("ready");
  Say(zelp::ProgramBusConnected() ? "connected" : "unconnected");
  Say(std::to_string(zelp::GlobalAddAtom("MSGZELPDIAL")));
  Say(zelp::ProgramBusError());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments();
  if (args.size() < 2) return 2;
  if (args[1] == "atom") return HoldAtom(args);
  if (args[1] == "serve") return ServeWindow(args);
  if (args[1] == "nobus") return ReportNoBus();
  return 2;
}
