// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A real address book service (Evolution Data Server) for a test: the test process gets a session
// bus of its own whose only activatable services are the service's source registry and address
// book factory (the bus starts them from their installed service files when first asked), and a
// HOME and XDG directories of its own, where the service keeps its books; bus, service and
// directories go when the test binary ends. TestAddressBook is a local book made through the
// registry and filled through the client library, as another program would fill it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class QProcess;

namespace zelp::testing {

class AddressBookServiceBus : public ::testing::Environment {
 public:
  // registryAnswers false: the bus starts, in the source registry's place, a program that takes
  // its activation and never answers (it ends with the bus), as a hung service would.
  explicit AddressBookServiceBus(bool registryAnswers = true);
  ~AddressBookServiceBus() override;
  void SetUp() override;
  void TearDown() override;
  // Why the service cannot run here (for a skip); "" when it runs.
  static const std::string& Missing();
  // Ends the address book factory at once (SIGKILL), as a crash would; false when none ran.
  static bool KillFactory();

 private:
  bool registryAnswers_;
  std::unique_ptr<QProcess> daemon_;
  std::string directory_;
};

class TestAddressBook {
 public:
  // A new local book of that name (its uid made from it), enabled; removed again when the object
  // goes. Failed says why when not.
  explicit TestAddressBook(const std::string& name);
  ~TestAddressBook();
  TestAddressBook(const TestAddressBook&) = delete;
  TestAddressBook& operator=(const TestAddressBook&) = delete;

  const std::string& Failed() const { return failed_; }
  // The card's uid, or "" (with Failed set) when it could not be added.
  std::string Add(const std::string& vcard);
  bool Remove(const std::string& uid);
  // The card of that uid replaced by the vCard.
  bool Change(const std::string& uid, const std::string& vcard);
  // Opens the book again (after its factory ended, say), which starts a factory if none runs.
  bool Reopen();
  // How long the registry took to answer and the book took to open, in ms (measured).
  double OpenMs() const { return openMs_; }

 private:
  struct Handles;
  std::unique_ptr<Handles> handles_;
  std::string failed_;
  double openMs_ = 0;
};

}  // namespace zelp::testing
