// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The plugin ZELPEDS.DLL: the desktop's address book through Evolution Data Server's client
// library. The source registry is reached, every enabled address book opened and a view of its
// cards with a phone number started, all with the library's asynchronous calls, whose answers
// come on the default GLib main context: the dialer's Qt event loop runs it. A book is opened
// without waiting for a remote store to connect (the library would otherwise wait out its whole
// wait for a local book, which never reports itself connected): what the book has is read at once.
#include <libebook/libebook.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dialer/app/addressbookengine.h"

namespace zelp {
namespace {

// What the library takes as "do not wait for the book's store to connect".
constexpr guint32 kDoNotWaitForConnected = static_cast<guint32>(-1);
constexpr char kCardsWithANumber[] = "(exists \"tel\")";
constexpr char kNoRegistry[] =
    "no source registry (org.gnome.evolution.dataserver.Sources) answers on the session bus";

std::string ErrorText(const GError* error) {
  if (!error || !error->message) return "unknown error";
  // A D-Bus error's message starts with its remote name, which says nothing to a user.
  gchar* stripped = g_strdup(error->message);
  if (g_dbus_error_is_remote_error(error)) {
    GError* copy = g_error_copy(error);
    g_dbus_error_strip_remote_error(copy);
    g_free(stripped);
    stripped = g_strdup(copy->message);
    g_error_free(copy);
  }
  std::string text = stripped;
  g_free(stripped);
  return text;
}

// No address book service on the bus, and none the bus can start.
bool MeansNoService(const GError* error) {
  if (!error) return false;
  if (error->domain == G_IO_ERROR) return error->code == G_IO_ERROR_NOT_FOUND;
  if (error->domain != G_DBUS_ERROR) return false;
  switch (error->code) {
    case G_DBUS_ERROR_SERVICE_UNKNOWN:
    case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
    case G_DBUS_ERROR_SPAWN_EXEC_FAILED:
    case G_DBUS_ERROR_SPAWN_CHILD_EXITED:
    case G_DBUS_ERROR_SPAWN_CHILD_SIGNALED:
    case G_DBUS_ERROR_SPAWN_FAILED:
    case G_DBUS_ERROR_SPAWN_SERVICE_INVALID:
    case G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND:
    case G_DBUS_ERROR_SPAWN_FILE_INVALID: return true;
    default: return false;
  }
}

std::vector<AddressBookCard> CardsOf(const GSList* contacts) {
  std::vector<AddressBookCard> cards;
  for (const GSList* item = contacts; item; item = item->next) {
    auto* contact = static_cast<EContact*>(item->data);
    const auto* uid = static_cast<const char*>(e_contact_get_const(contact, E_CONTACT_UID));
    if (!uid) continue;
    gchar* vcard = e_vcard_to_string(E_VCARD(contact), EVC_FORMAT_VCARD_30);
    cards.push_back({uid, vcard ? vcard : ""});
    g_free(vcard);
  }
  return cards;
}

class EdsAddressBook;

// One asynchronous call under way. Its answer is taken (so the library frees what it made) even
// when the engine has gone meanwhile; then nothing else is done with it.
struct Pending {
  std::weak_ptr<EdsAddressBook*> engine;
  std::string book;
  EdsAddressBook* Engine() const {
    auto alive = engine.lock();
    return alive ? *alive : nullptr;
  }
};

class EdsAddressBook final : public AddressBookEngine {
 public:
  EdsAddressBook(AddressBookEvents& events, unsigned limitMs)
      : events_(events),
        alive_(std::make_shared<EdsAddressBook*>(this)),
        cancellable_(g_cancellable_new()),
        limitMs_(limitMs) {
    limit_ = g_timeout_add(limitMs, &EdsAddressBook::LimitReached, this);
    // GLib's connection to the session bus is the process's one, and by default it ends the
    // process (SIGTERM) when the bus goes; the address book going is no reason for the dialer to
    // end. It is made here, before anything of the library can make it with that default (the
    // bus answers at once, as it does the dialer's own connection), and held for the engine's
    // life: GLib makes it anew, with the default again, once nobody holds it.
    GError* error = nullptr;
    bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus_) {
      noBus_ = ErrorText(error);
      g_clear_error(&error);
      idle_ = g_idle_add(&EdsAddressBook::NoBus, this);
      return;
    }
    g_dbus_connection_set_exit_on_close(bus_, FALSE);
    e_source_registry_new(cancellable_, &EdsAddressBook::RegistryReady, NewPending(""));
  }

  ~EdsAddressBook() override {
    alive_.reset();
    StopLimit();
    if (idle_) g_source_remove(idle_);
    g_cancellable_cancel(cancellable_);
    if (registry_) {
      g_signal_handlers_disconnect_by_data(registry_, this);
      g_object_unref(registry_);
    }
    for (auto& [uid, book] : books_) Drop(book);
    g_object_unref(cancellable_);
    if (bus_) g_object_unref(bus_);
  }

 private:
  struct Book {
    ESource* source = nullptr;
    EBookClient* client = nullptr;
    EBookClientView* view = nullptr;
    std::set<std::string> cards;  // the uids told
    std::set<std::string> stale;  // told before the book was reopened, not seen again yet
    bool firstRead = false;       // counted in the first BooksRead
    bool reopened = false;
  };

  Pending* NewPending(const std::string& book) { return new Pending{alive_, book}; }

  static gboolean NoBus(gpointer data) {
    auto* self = static_cast<EdsAddressBook*>(data);
    self->idle_ = 0;
    self->Failed(true, self->noBus_);
    return G_SOURCE_REMOVE;
  }

  static void RegistryReady(GObject*, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    GError* error = nullptr;
    ESourceRegistry* registry = e_source_registry_new_finish(result, &error);
    EdsAddressBook* self = pending->Engine();
    if (!self || self->toldFailed_) {
      if (registry) g_object_unref(registry);
      g_clear_error(&error);
      return;
    }
    if (!registry) {
      const bool noService = MeansNoService(error);
      const std::string why = ErrorText(error);
      g_clear_error(&error);
      self->Failed(noService, why);
      return;
    }
    // A registry is made whatever the bus has; one that lists no source at all, not even the
    // service's own built-in ones, has no service behind it.
    GList* all = e_source_registry_list_sources(registry, nullptr);
    const bool served = all != nullptr;
    g_list_free_full(all, g_object_unref);
    if (!served) {
      g_object_unref(registry);
      self->Failed(true, kNoRegistry);
      return;
    }
    self->registry_ = registry;
    g_signal_connect(registry, "source-added", G_CALLBACK(&EdsAddressBook::SourceAppeared), self);
    g_signal_connect(registry, "source-enabled", G_CALLBACK(&EdsAddressBook::SourceAppeared), self);
    g_signal_connect(registry, "source-removed", G_CALLBACK(&EdsAddressBook::SourceWent), self);
    g_signal_connect(registry, "source-disabled", G_CALLBACK(&EdsAddressBook::SourceWent), self);
    GList* sources = e_source_registry_list_enabled(registry, E_SOURCE_EXTENSION_ADDRESS_BOOK);
    for (GList* item = sources; item; item = item->next)
      self->Open(static_cast<ESource*>(item->data), true);
    g_list_free_full(sources, g_object_unref);
    self->listed_ = true;
    self->TellFirstReadWhenDone();
  }

  static void SourceAppeared(ESourceRegistry* registry, ESource* source, gpointer data) {
    auto* self = static_cast<EdsAddressBook*>(data);
    if (!e_source_has_extension(source, E_SOURCE_EXTENSION_ADDRESS_BOOK) ||
        !e_source_registry_check_enabled(registry, source))
      return;
    self->Open(source, false);
  }

  static void SourceWent(ESourceRegistry*, ESource* source, gpointer data) {
    auto* self = static_cast<EdsAddressBook*>(data);
    auto found = self->books_.find(e_source_get_uid(source));
    if (found == self->books_.end()) return;
    const std::string uid = found->first;
    Book book = std::move(found->second);
    self->books_.erase(found);
    std::vector<std::string> gone(book.cards.begin(), book.cards.end());
    self->Drop(book);
    if (!gone.empty()) self->events_.CardsRemoved(uid, gone);
    self->Counted(book);  // a book of the first listing that went before it was read
  }

  void Open(ESource* source, bool countedInFirstRead) {
    const std::string uid = e_source_get_uid(source);
    if (books_.count(uid)) return;
    Book& book = books_[uid];
    book.source = E_SOURCE(g_object_ref(source));
    book.firstRead = !countedInFirstRead;  // a book that appears later is not waited for
    if (countedInFirstRead) ++waiting_;
    Connect(uid, book);
  }

  void Connect(const std::string& uid, Book& book) {
    e_book_client_connect(book.source, kDoNotWaitForConnected, cancellable_,
                          &EdsAddressBook::ClientReady, NewPending(uid));
  }

  static void ClientReady(GObject*, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    GError* error = nullptr;
    EClient* client = e_book_client_connect_finish(result, &error);
    EdsAddressBook* self = pending->Engine();
    Book* book = self ? self->Find(pending->book) : nullptr;
    if (!book || book->client) {
      if (client) g_object_unref(client);
      g_clear_error(&error);
      return;
    }
    if (!client) {
      self->BookFailed(*book, error);
      return;
    }
    book->client = E_BOOK_CLIENT(client);
    g_signal_connect(client, "backend-died", G_CALLBACK(&EdsAddressBook::BackendDied), self);
    e_book_client_get_view(book->client, kCardsWithANumber, self->cancellable_,
                           &EdsAddressBook::ViewReady, self->NewPending(pending->book));
  }

  static void ViewReady(GObject* client, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    GError* error = nullptr;
    EBookClientView* view = nullptr;
    const bool made = e_book_client_get_view_finish(E_BOOK_CLIENT(client), result, &view, &error) &&
                      view;
    EdsAddressBook* self = pending->Engine();
    Book* book = self ? self->Find(pending->book) : nullptr;
    if (!book || book->view || E_CLIENT(book->client) != E_CLIENT(client)) {
      if (view) g_object_unref(view);
      g_clear_error(&error);
      return;
    }
    if (!made) {
      if (view) g_object_unref(view);
      self->BookFailed(*book, error);
      return;
    }
    book->view = view;
    // Only what the dialer reads of a card is asked for; a backend may send whole cards anyway
    // (the local one does; it keeps photos as files, so they do not cross the bus).
    GSList* fields = nullptr;
    for (EContactField field :
         {E_CONTACT_UID, E_CONTACT_FULL_NAME, E_CONTACT_NAME, E_CONTACT_ORG, E_CONTACT_TEL})
      fields = g_slist_prepend(fields, const_cast<char*>(e_contact_field_name(field)));
    e_book_client_view_set_fields_of_interest(view, fields, nullptr);
    g_slist_free(fields);
    g_signal_connect(view, "objects-added", G_CALLBACK(&EdsAddressBook::CardsAdded), self);
    g_signal_connect(view, "objects-modified", G_CALLBACK(&EdsAddressBook::CardsAdded), self);
    g_signal_connect(view, "objects-removed", G_CALLBACK(&EdsAddressBook::CardsGone), self);
    g_signal_connect(view, "complete", G_CALLBACK(&EdsAddressBook::ViewComplete), self);
    e_book_client_view_start(view, &error);
    if (error) self->BookFailed(*book, error);
  }

  // The book of a view or a client, by the source it was opened for.
  std::pair<std::string, Book*> BookOf(EBookClientView* view) {
    for (auto& [uid, book] : books_)
      if (book.view == view) return {uid, &book};
    return {"", nullptr};
  }

  static void CardsAdded(EBookClientView* view, const GSList* contacts, gpointer data) {
    auto* self = static_cast<EdsAddressBook*>(data);
    auto [uid, book] = self->BookOf(view);
    if (!book) return;
    std::vector<AddressBookCard> cards = CardsOf(contacts);
    for (const AddressBookCard& card : cards) {
      book->cards.insert(card.uid);
      book->stale.erase(card.uid);
    }
    if (!cards.empty()) self->events_.CardsChanged(uid, cards);
  }

  static void CardsGone(EBookClientView* view, const GSList* uids, gpointer data) {
    auto* self = static_cast<EdsAddressBook*>(data);
    auto [uid, book] = self->BookOf(view);
    if (!book) return;
    std::vector<std::string> gone;
    for (const GSList* item = uids; item; item = item->next) {
      const auto* card = static_cast<const char*>(item->data);
      if (card && book->cards.erase(card)) gone.emplace_back(card);
    }
    if (!gone.empty()) self->events_.CardsRemoved(uid, gone);
  }

  static void ViewComplete(EBookClientView* view, const GError* error, gpointer data) {
    auto* self = static_cast<EdsAddressBook*>(data);
    auto [uid, book] = self->BookOf(view);
    if (!book) return;
    if (!book->stale.empty()) {
      // Cards that went while the book was closed.
      std::vector<std::string> gone(book->stale.begin(), book->stale.end());
      for (const std::string& card : gone) book->cards.erase(card);
      book->stale.clear();
      self->events_.CardsRemoved(uid, gone);
    }
    if (error) self->problems_.push_back(self->Named(*book) + ": " + ErrorText(error));
    self->Counted(*book);
  }

  // The book's service went (the factory ended): it is opened again, which starts the factory
  // anew; the cards stay known meanwhile.
  static void BackendDied(EClient* client, gpointer data) {
    auto* self = static_cast<EdsAddressBook*>(data);
    for (auto& [uid, book] : self->books_) {
      if (E_CLIENT(book.client) != client || book.reopened) continue;
      book.reopened = true;
      book.stale = book.cards;
      self->Release(book);
      self->Connect(uid, book);
      return;
    }
  }

  void BookFailed(Book& book, GError* error) {
    problems_.push_back(Named(book) + ": " + ErrorText(error));
    g_clear_error(&error);
    Counted(book);
  }

  std::string Named(const Book& book) const {
    const gchar* name = e_source_get_display_name(book.source);
    return name && *name ? name : e_source_get_uid(book.source);
  }

  void Counted(Book& book) {
    if (book.firstRead) return;
    book.firstRead = true;
    --waiting_;
    TellFirstReadWhenDone();
  }

  void TellFirstReadWhenDone() {
    if (!listed_ || waiting_ > 0 || toldRead_) return;
    toldRead_ = true;
    StopLimit();
    events_.BooksRead(problems_);
  }

  void Failed(bool noService, const std::string& why) {
    toldFailed_ = true;
    StopLimit();
    events_.ServiceFailed(noService, why);
  }

  void StopLimit() {
    if (limit_) g_source_remove(limit_);
    limit_ = 0;
  }

  // The first reading took too long: what has not answered yet is said so, and a book that
  // answers later is followed all the same.
  static gboolean LimitReached(gpointer data) {
    auto* self = static_cast<EdsAddressBook*>(data);
    self->limit_ = 0;
    const unsigned seconds = (self->limitMs_ + 999) / 1000;
    const std::string late = "did not answer within " + std::to_string(seconds) +
                             (seconds == 1 ? " second" : " seconds");
    if (!self->listed_) {
      self->Failed(false, "the address book service " + late);
      return G_SOURCE_REMOVE;
    }
    for (auto& [uid, book] : self->books_) {
      if (book.firstRead) continue;
      self->problems_.push_back(self->Named(book) + ": " + late);
      self->Counted(book);
    }
    return G_SOURCE_REMOVE;
  }

  Book* Find(const std::string& uid) {
    auto found = books_.find(uid);
    return found == books_.end() ? nullptr : &found->second;
  }

  void Release(Book& book) {
    if (book.view) {
      g_signal_handlers_disconnect_by_data(book.view, this);
      e_book_client_view_stop(book.view, nullptr);
      g_object_unref(book.view);
      book.view = nullptr;
    }
    if (book.client) {
      g_signal_handlers_disconnect_by_data(book.client, this);
      g_object_unref(book.client);
      book.client = nullptr;
    }
  }

  void Drop(Book& book) {
    Release(book);
    if (book.source) g_object_unref(book.source);
    book.source = nullptr;
  }

  AddressBookEvents& events_;
  std::shared_ptr<EdsAddressBook*> alive_;  // the pending calls' way to see the engine went
  GCancellable* cancellable_;
  GDBusConnection* bus_ = nullptr;
  std::string noBus_;  // why there is no session bus
  guint idle_ = 0;     // telling that, from the loop
  ESourceRegistry* registry_ = nullptr;
  std::map<std::string, Book> books_;  // by the source's uid
  std::vector<std::string> problems_;
  int waiting_ = 0;      // books of the first listing not yet read
  bool listed_ = false;  // the registry answered
  bool toldRead_ = false;
  bool toldFailed_ = false;  // nothing follows
  unsigned limitMs_;
  guint limit_ = 0;  // the first reading's limit, while it runs
};

}  // namespace
}  // namespace zelp

extern "C" __attribute__((visibility("default"))) zelp::AddressBookEngine* ZELPEDSOpenAddressBook(
    zelp::AddressBookEvents& events, unsigned limitMs) {
  return new zelp::EdsAddressBook(events, limitMs);
}
