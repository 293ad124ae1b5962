// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// PortInputWatch: a dialog's watch on the descriptor of the port its modem line reads, as the line
// asks for it (ModemLine::InputWatch): ready runs whenever the port has bytes. The notifier is let
// go with deleteLater, since the answer that ends a watch comes from the read its own activation
// started, and it stays quiet while that read runs.
#pragma once

#include <functional>

class QObject;
class QSocketNotifier;

namespace zelp {

class PortInputWatch {
 public:
  // owner: the dialog, parent of the notifier.
  PortInputWatch(QObject* owner, std::function<void()> ready);
  PortInputWatch(const PortInputWatch&) = delete;
  PortInputWatch& operator=(const PortInputWatch&) = delete;

  // Watches descriptor (-1: nothing); true when it is watched now.
  bool Watch(int descriptor);

 private:
  QObject* owner_;
  std::function<void()> ready_;
  QSocketNotifier* notifier_ = nullptr;  // a child of owner_
};

}  // namespace zelp
