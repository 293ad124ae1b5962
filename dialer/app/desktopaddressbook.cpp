// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/desktopaddressbook.h"

#include <algorithm>
#include <utility>

#include "dialer/app/callername.h"
#include "dialer/app/numbercomparison.h"
#include "dialer/app/numbermatcher.h"
#include "dialer/app/vcardcontacts.h"
#include "foundation/directorypaths.h"
#include "foundation/mstring.h"
#include "platform/library.h"
#include "platform/messagetext.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

std::string BookText(uint16_t id, std::initializer_list<std::string_view> args) {
  return FormatMessageText(MString(MStringId{id}).View(), args);
}

}  // namespace

DesktopAddressBook::DesktopAddressBook() = default;

DesktopAddressBook::~DesktopAddressBook() { Close(); }

// The plugin is never freed: the client library registers its types with GLib's type system,
// which keeps them for the life of the process, so unloading it would leave GLib pointing into
// code that went. A later Open loads the same library again (the loader counts it once more).
void DesktopAddressBook::Close() {
  engine_.reset();
  module_ = nullptr;
}

void DesktopAddressBook::Open() {
  if (state_ != State::kClosed) return;
  const std::string path = FindProgramLibrary(kAddressBookLibraryName);
  if (path.empty()) {
    Fail(State::kNotInstalled,
         BookText(IDS_ADDRESSBOOKNOTINSTALLED, {kPackageName, kServicePackageName}));
    return;
  }
  auto open =
      reinterpret_cast<OpenAddressBookEntry>(LoadLibraryEntry(path, kOpenAddressBookName, module_));
  if (!open) {
    Fail(State::kNotInstalled, BookText(IDS_ADDRESSBOOKNOTLOADED, {LibraryError(), kPackageName}));
    return;
  }
  state_ = State::kReading;
  AddressBookEvents& events = *this;
  engine_.reset(open(events, firstReadLimitMs_));
}

void DesktopAddressBook::Reopen() {
  if (!Failed()) return;
  Close();
  cards_.clear();
  numbers_.clear();
  problem_.clear();
  bookProblems_.clear();
  state_ = State::kClosed;
  Open();
}

void DesktopAddressBook::Fail(State state, std::string problem) {
  state_ = state;
  problem_ = std::move(problem);
  emit StateChanged();
}

std::vector<Contact> DesktopAddressBook::Contacts() const {
  std::vector<const Contact*> sorted;
  sorted.reserve(cards_.size());
  for (const auto& [key, contact] : cards_) sorted.push_back(&contact);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Contact* a, const Contact* b) { return a->name < b->name; });
  std::vector<Contact> contacts;
  contacts.reserve(sorted.size());
  for (const Contact* contact : sorted) contacts.push_back(*contact);
  return contacts;
}

// Only the numbers of the caller's bucket are compared (each comparison reads both numbers with
// libphonenumber): a ring is named at once whatever the size of the book.
std::string DesktopAddressBook::NameForNumber(std::string_view number,
                                              const NumberComparison& comparison) const {
  const std::string digits = DigitsOf(number);
  if (digits.empty()) return "";
  const auto bucket = numbers_.find(NumberMatcher::KeyOf(digits));
  if (bucket == numbers_.end()) return "";
  const Contact* named = nullptr;
  for (const IndexedNumber& own : bucket->second) {
    if (named && own.contact->name >= named->name) continue;
    if (comparison.Agree(own.number, number)) named = own.contact;
  }
  return named ? named->name : "";
}

void DesktopAddressBook::Index(const Contact& contact) {
  for (const ContactNumber& own : contact.numbers) {
    const std::string digits = DigitsOf(own.number);
    if (!digits.empty()) numbers_[NumberMatcher::KeyOf(digits)].push_back({own.number, &contact});
  }
}

void DesktopAddressBook::Unindex(const Contact& contact) {
  for (const ContactNumber& own : contact.numbers) {
    const std::string digits = DigitsOf(own.number);
    if (digits.empty()) continue;
    const auto bucket = numbers_.find(NumberMatcher::KeyOf(digits));
    if (bucket == numbers_.end()) continue;  // two of its numbers shared it
    std::erase_if(bucket->second,
                  [&](const IndexedNumber& indexed) { return indexed.contact == &contact; });
    if (bucket->second.empty()) numbers_.erase(bucket);
  }
}

// A card is indexed as it comes and unindexed as it goes: a book's first reading comes in many
// small batches, each of which must cost only its own cards.
void DesktopAddressBook::CardsChanged(const std::string& book,
                                      const std::vector<AddressBookCard>& cards) {
  for (const AddressBookCard& card : cards) {
    std::vector<Contact> read = ContactsFromVCards(card.vcard);
    auto found = cards_.find({book, card.uid});
    if (found != cards_.end()) Unindex(found->second);
    if (read.empty()) {
      if (found != cards_.end()) cards_.erase(found);
      continue;
    }
    if (found == cards_.end()) found = cards_.emplace(std::pair{book, card.uid}, Contact{}).first;
    found->second = std::move(read.front());
    Index(found->second);
  }
  emit ContactsChanged();
}

void DesktopAddressBook::CardsRemoved(const std::string& book,
                                      const std::vector<std::string>& uids) {
  for (const std::string& uid : uids) {
    auto found = cards_.find({book, uid});
    if (found == cards_.end()) continue;
    Unindex(found->second);
    cards_.erase(found);
  }
  emit ContactsChanged();
}

void DesktopAddressBook::BooksRead(const std::vector<std::string>& problems) {
  bookProblems_ = problems;
  for (const std::string& problem : problems)
    qWarning("ZELP Dialer: an address book could not be read (%s)", problem.c_str());
  state_ = State::kReady;
  emit StateChanged();
}

void DesktopAddressBook::ServiceFailed(bool noService, const std::string& why) {
  if (noService)
    Fail(State::kNoService, BookText(IDS_ADDRESSBOOKNOSERVICE, {kServicePackageName, why}));
  else Fail(State::kFailed, BookText(IDS_ADDRESSBOOKFAILED, {why}));
}

}  // namespace zelp
