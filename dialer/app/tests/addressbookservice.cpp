// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "addressbookservice.h"

#include <libebook/libebook.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "peerprocess.h"
#include "platform/testing/waitfor.h"

namespace zelp::testing {
namespace {

// Runs a private D-Bus session bus for a test program and makes a local address book on it through
// libebook. SetUp comes first: it links the installed service files into a temporary directory and
// points the process's environment there and at the new bus. TestAddressBook then connects through
// that environment, registers a source, waits until the registry shows it and opens the client
// that Add, Change and Remove use. Its failures are kept as text in failed_, not thrown.
constexpr char kInstalledServices[] = "/usr/share/dbus-1/services";
// The registry of the books and the factory that serves them: all a local book needs.
constexpr const char* kServicePrefixes[] = {"org.gnome.evolution.dataserver.Sources",
                                            "org.gnome.evolution.dataserver.AddressBook"};
// What the library takes as "do not wait for the book's store to connect": a local book never
// reports itself connected, so any other wait is waited out in full.
constexpr guint32 kDoNotWait = static_cast<guint32>(-1);

// Gives at most one file for each prefix, so a result as long as kServicePrefixes means that both
// services are installed. A directory that cannot be opened sets the error code and adds no file.
std::vector<std::filesystem::path> ServiceFiles() {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const char* prefix : kServicePrefixes) {
    for (const auto& entry : std::filesystem::directory_iterator(kInstalledServices, error)) {
      const std::string name = entry.path().filename().string();
      // Matching by prefix accepts a name with a number after it, such as "...Sources5.service".
      // The suffix has 8 characters, and the size check keeps size() - 8 from wrapping.
      if (name.rfind(prefix, 0) == 0 && name.size() > 8 &&
          name.compare(name.size() - 8, 8, ".service") == 0) {
        files.push_back(entry.path());
        break;
      }
    }
  }
  return files;
}

// Takes over the error and frees it. Only the local pointer is cleared, so the caller must not use
// its own afterwards. A null error gives "unknown error".
std::string Message(GError* error) {
  std::string text = error && error->message ? error->message : "unknown error";
  g_clear_error(&error);
  return text;
}

}  // namespace

AddressBookServiceBus::AddressBookServiceBus(bool registryAnswers)
    : registryAnswers_(registryAnswers) {}
AddressBookServiceBus::~AddressBookServiceBus() = default;

// Worked out once in the process, on the first call; the reference stays valid because the string
// is static.
const std::string& AddressBookServiceBus::Missing() {
  static const std::string missing = [] {
    if (ServiceFiles().size() != std::size(kServicePrefixes))
      return std::string("evolution-data-server is not installed (scripts/setup installs it)");
    return std::string();
  }();
  return missing;
}

// The file's stem is the bus name, and the bus tells which process owns it. SIGKILL leaves the
// factory no chance to clean up. The result is false when nobody owns the name, as before the
// factory's first start.
bool AddressBookServiceBus::KillFactory() {
  for (const std::filesystem::path& file : ServiceFiles()) {
    const std::string name = file.stem().string();
    if (name.find("AddressBook") == std::string::npos) continue;
    const QDBusReply<uint> pid =
        QDBusConnection::sessionBus().interface()->servicePid(QString::fromStdString(name));
    return pid.isValid() && pid.value() > 0 && kill(static_cast<pid_t>(pid.value()), SIGKILL) == 0;
  }
  return false;
}

void AddressBookServiceBus::SetUp() {
  // Returns without a failure, so that fixtures can skip their tests by asking Missing()
  // themselves.
  if (!Missing().empty()) return;
  // mkdtemp writes the final name into this array, so it cannot be a string literal.
  char pattern[] = "/tmp/zelp-eds-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  directory_ = pattern;
  const std::filesystem::path dir(directory_);
  for (const char* sub : {"home", "config", "data", "cache", "runtime", "services"})
    std::filesystem::create_directories(dir / sub);
  chmod((dir / "runtime").c_str(), 0700);
  for (const std::filesystem::path& file : ServiceFiles()) {
    const std::filesystem::path placed = dir / "services" / file.filename();
    // With registryAnswers_ false only the Sources service is replaced: the bus starts its
    // process, which never takes the name, so callers are left waiting. The AddressBook file is
    // linked either way.
    if (registryAnswers_ || file.filename().string().find("Sources") == std::string::npos) {
      std::filesystem::create_symlink(file, placed);
      continue;
    }
    // Watches the bus, so that it has a connection to lose, and owns nothing.
    std::ofstream(placed) << "[D-BUS Service]\nName=" << file.stem().string()
                          << "\nExec=/bin/sh -c 'exec dbus-monitor --address "
                             "\"$DBUS_STARTER_ADDRESS\" >/dev/null'\n";
  }
  // The service and everything it starts keep their files here, and their settings in memory.
  setenv("HOME", (dir / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (dir / "runtime").c_str(), 1);
  setenv("GSETTINGS_BACKEND", "memory", 1);
  const std::filesystem::path config = dir / "bus.conf";
  std::ofstream(config)
      << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
         "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
         "<servicedir>"
      << (dir / "services").string()
      << "</servicedir><policy context=\"default\"><allow send_destination=\"*\" "
         "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
         "</busconfig>\n";
  daemon_ = std::make_unique<QProcess>();
  EndWithThisProcess(*daemon_);
  daemon_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // The daemon inherits the environment set above and hands it on to the services it starts, so
  // the setenv calls must come before this. With --nofork it stays this QProcess's own child,
  // which TearDown can kill.
  daemon_->start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--config-file=") + QString::fromStdString(config.string()),
                  QStringLiteral("--nofork"), QStringLiteral("--print-address")});
  ASSERT_TRUE(daemon_->waitForStarted(5000)) << "dbus-daemon cannot be started";
  // The socket's name under /tmp is chosen by the daemon, so the address is known only from its
  // output, which may arrive in pieces: wait for a whole line.
  while (!daemon_->canReadLine())
    ASSERT_TRUE(daemon_->waitForReadyRead(5000)) << "dbus-daemon printed no address";
  const QByteArray address = daemon_->readLine().trimmed();
  ASSERT_FALSE(address.isEmpty());
  // Must be set before anything in the process asks for the session bus, because Qt keeps the
  // connection it made first.
  setenv("DBUS_SESSION_BUS_ADDRESS", address.constData(), 1);
}

void AddressBookServiceBus::TearDown() {
  // Null when SetUp returned before it made the daemon.
  if (daemon_) {
    // The service's processes end with their bus.
    daemon_->kill();
    daemon_->waitForFinished(5000);
    daemon_.reset();
  }
  std::error_code ignored;
  if (!directory_.empty()) std::filesystem::remove_all(directory_, ignored);
}

// Owns one reference to each object and releases the client first, the registry last. Members that
// a failed constructor never set stay null and are passed over.
struct TestAddressBook::Handles {
  ESourceRegistry* registry = nullptr;
  ESource* source = nullptr;
  EBookClient* client = nullptr;
  ~Handles() {
    if (client) g_object_unref(client);
    if (source) g_object_unref(source);
    if (registry) g_object_unref(registry);
  }
};

// Stops at the first failure with failed_ set and no client, after which Add and Change return at
// once. openMs_ is set only when every step succeeded.
TestAddressBook::TestAddressBook(const std::string& name) : handles_(std::make_unique<Handles>()) {
  QElapsedTimer timer;
  timer.start();
  GError* error = nullptr;
  handles_->registry = e_source_registry_new_sync(nullptr, &error);
  if (!handles_->registry) {
    failed_ = "no source registry: " + Message(error);
    return;
  }
  static int made = 0;  // a book of each test of the binary, when they run in one process
  // The first book named "Friends" gets "zelp-test-Friends-1", the next one made in the process
  // "zelp-test-Friends-2", so their sources never share a uid.
  const std::string uid = "zelp-test-" + name + "-" + std::to_string(++made);
  ESource* scratch = e_source_new_with_uid(uid.c_str(), nullptr, &error);
  if (!scratch) {
    failed_ = Message(error);
    return;
  }
  // "local-stub" is the service's built-in parent for books kept on this computer; it goes with
  // the "local" backend set below.
  e_source_set_parent(scratch, "local-stub");
  e_source_set_display_name(scratch, name.c_str());
  auto* backend = static_cast<ESourceBackend*>(
      e_source_get_extension(scratch, E_SOURCE_EXTENSION_ADDRESS_BOOK));
  e_source_backend_set_backend_name(backend, "local");
  const bool committed =
      e_source_registry_commit_source_sync(handles_->registry, scratch, nullptr, &error);
  // The scratch source only describes the book to the registry. The source to open is the
  // registry's own, fetched by uid below.
  g_object_unref(scratch);
  if (!committed) {
    failed_ = "the book was not made: " + Message(error);
    return;
  }
  // The registry tells of the new source on the main loop.
  if (!WaitFor([&] {
        // Each successful lookup returns a new reference. The wait ends at the first one, so
        // Handles has exactly one to release.
        return (handles_->source = e_source_registry_ref_source(handles_->registry, uid.c_str())) !=
               nullptr;
      })) {
    failed_ = "the new book never appeared in the registry";
    return;
  }
  if (!Reopen()) return;
  openMs_ = static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Opens the book for the constructor, and again for a test that has killed the factory, since the
// old client belongs to the ended process. The pointer is cleared before connecting, so a failure
// leaves no released client behind.
bool TestAddressBook::Reopen() {
  if (handles_->client) g_object_unref(handles_->client);
  handles_->client = nullptr;
  GError* error = nullptr;
  EClient* client = e_book_client_connect_sync(handles_->source, kDoNotWait, nullptr, &error);
  if (!client) {
    failed_ = "the book cannot be opened: " + Message(error);
    return false;
  }
  handles_->client = E_BOOK_CLIENT(client);
  return true;
}

// The book goes from the registry, so that the next test of the process starts without it.
TestAddressBook::~TestAddressBook() {
  // handles_ is destroyed after this body, so the source is still held here. It is null when the
  // constructor failed before finding it.
  if (handles_->source) e_source_remove_sync(handles_->source, nullptr, nullptr);
}

// Returns the uid the book gave the card, which Change and Remove need to name it later; "" means
// failure, with the reason in failed_ if there was a client.
std::string TestAddressBook::Add(const std::string& vcard) {
  if (!handles_->client) return "";
  EContact* contact = e_contact_new_from_vcard(vcard.c_str());
  gchar* uid = nullptr;
  GError* error = nullptr;
  const bool added = e_book_client_add_contact_sync(
      handles_->client, contact, E_BOOK_OPERATION_FLAG_NONE, &uid, nullptr, &error);
  g_object_unref(contact);
  if (!added) {
    failed_ = "the card was not added: " + Message(error);
    return "";
  }
  std::string kept = uid ? uid : "";
  // The library allocated the uid, so it is freed here, after the copy into kept.
  g_free(uid);
  return kept;
}

bool TestAddressBook::Change(const std::string& uid, const std::string& vcard) {
  if (!handles_->client) return false;
  // The uid is put into the new contact because the book finds the card to replace by it. The
  // whole card is replaced, so a number absent from the new text is gone.
  EContact* contact = e_contact_new_from_vcard_with_uid(vcard.c_str(), uid.c_str());
  GError* error = nullptr;
  const bool changed = e_book_client_modify_contact_sync(
      handles_->client, contact, E_BOOK_OPERATION_FLAG_NONE, nullptr, &error);
  g_object_unref(contact);
  if (!changed) failed_ = "the card was not changed: " + Message(error);
  return changed;
}

bool TestAddressBook::Remove(const std::string& uid) {
  GError* error = nullptr;
  // Without a client no call is made and the error stays null, so the message ends in "unknown
  // error".
  if (handles_->client &&
      e_book_client_remove_contact_by_uid_sync(handles_->client, uid.c_str(),
                                               E_BOOK_OPERATION_FLAG_NONE, nullptr, &error))
    return true;
  failed_ = "the card was not removed: " + Message(error);
  return false;
}

}  // namespace zelp::testing
