// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// bench_find_name: how long each keystroke takes to answer in the main window's names list and in
// the Find Name dialog over a phone list of 10,000 entries, on the offscreen platform unless a
// display is given. The words are typed one character at a time; the slowest keystroke of each
// is reported, with the dialog's list refilled and painted. The goal is under 16 ms.
//   bench_find_name [--entries N]      prints find_ms=..., typeahead_ms=... and entries=...
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/countoptions.h"
#include "bench/phonelistapp.h"
#include "dialer/app/dialform.h"
#include "dialer/app/findnamedialog.h"
#include "platform/desktop/combobox.h"
#include "platform/desktop/listbox.h"

namespace {
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

constexpr const char* kWords[] = {"caller 09", "firm 99", "555-12", "zzz", "c"};
}  // namespace

int main(int argc, char** argv) {
  long entries = 10000;
  if (!zelp::bench::ReadCountOptions(argc, argv, {{"--entries", &entries}},
                                     "bench_find_name [--entries N]"))
    return 2;
  zelp::bench::PhoneListApp app(argc, argv, entries);
  if (!app.Ok()) return 1;
  const zelp::MString settings(zelp::bench::PhoneListApp::kSettings);
  zelp::ADialForm form(nullptr, settings);
  form.LoadPhoneList();

  // The names list: letters typed in quick succession, the first of them making the keys.
  double typeAhead = 0;
  uint64_t time = 0;
  for (const char* word : kWords) {
    time += 100000;  // a pause before each word
    for (const char* c = word; *c; ++c) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(*c)));
      press.setTimestamp(time++);
      const auto start = Clock::now();
      QApplication::sendEvent(form.Names(), &press);
      typeAhead = std::max(typeAhead, Since(start));
    }
  }

  zelp::AFindNameDialog find(nullptr, form.ShownEntries());
  find.show();
  QApplication::processEvents();
  double slowest = 0;
  for (const char* word : kWords) {
    find.Text()->clear();
    QApplication::processEvents();
    for (const char* c = word; *c; ++c) {
      const auto start = Clock::now();
      find.Text()->insert(QString(QChar(*c)));
      find.Found()->repaint();
      slowest = std::max(slowest, Since(start));
    }
  }
  std::printf("entries=%d\nfind_ms=%.1f\ntypeahead_ms=%.1f\n", form.Names()->count(), slowest,
              typeAhead);
  return 0;
}
