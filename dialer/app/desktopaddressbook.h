// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// DesktopAddressBook: the desktop's address book as the dialer holds it, for the import and for
// naming callers. Open loads the plugin ZELPEDS.DLL (through LoadLibrary, found like the other
// plugins) and lets it read every book of the address book service in the background; the cards
// with a phone number are then kept here, read as vCards, and kept up to date by the books' views,
// so that a caller is named at once, from memory. Where the plugin is not installed or no service
// runs, the book says so in a sentence for the user and the dialer goes on without it.
#pragma once

#include <QObject>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dialer/app/addressbookengine.h"
#include "dialer/app/contact.h"

namespace zelp {

class NumberComparison;
struct LibraryModule;

class DesktopAddressBook final : public QObject, private AddressBookEvents {
  Q_OBJECT
 public:
  enum class State {
    kClosed,        // not opened yet
    kNotInstalled,  // the plugin is missing or cannot be loaded
    kReading,       // the books are being read
    kReady,         // every book read once; the views keep the cards up to date
    kNoService,     // no address book service runs (or can be started) on the session bus
    kFailed,        // the service answered with an error
  };
  // What a user without the plugin installs.
  static constexpr char kPackageName[] = "zelp-dialer-eds";
  static constexpr char kServicePackageName[] = "evolution-data-server";

  DesktopAddressBook();
  ~DesktopAddressBook() override;

  // How long the first reading may take before what has not answered is said so.
  static constexpr unsigned kFirstReadLimitMs = 30000;
  void SetFirstReadLimit(unsigned ms) { firstReadLimitMs_ = ms; }

  // Starts reading, once: later calls do nothing (a book that could not be reached is tried
  // again by Reopen).
  void Open();
  // Starts anew where the last try failed (the plugin installed, the service started since).
  void Reopen();
  State GetState() const { return state_; }
  bool Failed() const {
    return state_ == State::kNotInstalled || state_ == State::kNoService ||
           state_ == State::kFailed;
  }
  // Why it failed, as the user reads it; "" while it has not.
  const std::string& Problem() const { return problem_; }
  // The books that could not be read, with why (the others were).
  const std::vector<std::string>& BookProblems() const { return bookProblems_; }

  // The contacts of every book, by name (then by book and card, so the order is always the same).
  std::vector<Contact> Contacts() const;
  size_t CardCount() const { return cards_.size(); }
  // The name of the first contact, in that order, with a number that agrees; "" when none does.
  std::string NameForNumber(std::string_view number, const NumberComparison& comparison) const;

 signals:
  // Reading ended (GetState is kReady or one of the failures).
  void StateChanged();
  // Cards were added, changed or removed.
  void ContactsChanged();

 private:
  void CardsChanged(const std::string& book, const std::vector<AddressBookCard>& cards) override;
  void CardsRemoved(const std::string& book, const std::vector<std::string>& uids) override;
  void BooksRead(const std::vector<std::string>& problems) override;
  void ServiceFailed(bool noService, const std::string& why) override;
  void Fail(State state, std::string problem);
  void Close();
  // A card's numbers into NumberMatcher's buckets, and out again.
  void Index(const Contact& contact);
  void Unindex(const Contact& contact);

  State state_ = State::kClosed;
  unsigned firstReadLimitMs_ = kFirstReadLimitMs;
  std::string problem_;
  std::vector<std::string> bookProblems_;
  LibraryModule* module_ = nullptr;
  std::unique_ptr<AddressBookEngine> engine_;
  // By book and card; cards without a number are not kept. The map's nodes stay where they are,
  // so the index points at them.
  std::map<std::pair<std::string, std::string>, Contact> cards_;
  struct IndexedNumber {
    std::string number;
    const Contact* contact;
  };
  std::unordered_map<std::string, std::vector<IndexedNumber>> numbers_;
};

}  // namespace zelp
