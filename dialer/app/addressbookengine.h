// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// AddressBookEngine: the desktop's address book service as the dialer's plugin ZELPEDS.DLL offers
// it. The engine lists the service's enabled address books, opens each and keeps a live view of
// its cards that have a phone number, telling its events every card added, changed or removed
// (as vCard text: the dialer reads them as it reads a vCard file). Everything runs on the GLib
// main loop Qt's event loop runs on: the engine never blocks, and its events come from that loop.
// The dialer and the plugin are built together, so the classes cross the library boundary as
// they are.
#pragma once

#include <string>
#include <vector>

namespace zelp {

struct AddressBookCard {
  std::string uid;    // unique within its book
  std::string vcard;  // the card as vCard 3.0 text
};

class AddressBookEvents {
 public:
  // Cards added to one of the books, or changed in it (book: the book's own id).
  virtual void CardsChanged(const std::string& book, const std::vector<AddressBookCard>& cards) = 0;
  // Cards the book no longer has (or all of a book that went away or was turned off).
  virtual void CardsRemoved(const std::string& book, const std::vector<std::string>& uids) = 0;
  // Every book the service listed has been read once; problems names each one that could not
  // be opened or read, and why. Told once.
  virtual void BooksRead(const std::vector<std::string>& problems) = 0;
  // The service cannot be reached: noService when none runs on the session bus or can be
  // started by it, else why is the error. Told once; nothing follows.
  virtual void ServiceFailed(bool noService, const std::string& why) = 0;

 protected:
  ~AddressBookEvents() = default;
};

class AddressBookEngine {
 public:
  virtual ~AddressBookEngine() = default;
};

// The plugin's entry point: the engine starts at once (the service is reached asynchronously).
// events must outlive it; none is told after it is destroyed. A first reading that takes longer
// than limitMs ends there: a service that has not answered by then fails, a book that has not is
// told as a problem (and followed still when it comes).
using OpenAddressBookEntry = AddressBookEngine* (*)(AddressBookEvents& events, unsigned limitMs);
inline constexpr char kOpenAddressBookName[] = "ZELPEDSOpenAddressBook";
inline constexpr char kAddressBookLibraryName[] = "ZELPEDS.DLL";

}  // namespace zelp
