// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/sip/sippassword.h"

#include <string>

#include "foundation/mstring.h"
#include "platform/messagetext.h"
#include "resources/zelpdial/sipstrings.h"

#ifdef ZELP_HAVE_LIBSECRET
#include <dlfcn.h>
#include <libsecret/secret.h>
#endif

namespace zelp {

#ifdef ZELP_HAVE_LIBSECRET
namespace {

// Keeps one password for each pair of account address and user in the desktop's Secret Service. A
// look-up or a store first asks Secrets for the library's calls, found at run time, then passes
// Schema and the same two attributes, so that the one finds what the other put there. A failure
// comes back as an empty password or false, with its words in the caller's problem when one was
// given. A build without libsecret gets the two short functions at the end instead.
const SecretSchema* Schema() {
  // The entry with the null name ends the attribute list. The schema's name takes part in
  // matching, so under another name the passwords already stored would no longer be found.
  static const SecretSchema schema = {"org.zelp.Dialer.SipAccount",
                                      SECRET_SCHEMA_NONE,
                                      {{"address", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                      0,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr};
  return &schema;
}

// The Secret Service's client library, loaded when a password is first looked up or kept: linked,
// it and the GIO stack behind it would load at every start of the dialer, which on the modem line
// never asks for a password. It stays loaded for the life of the process (it registers GLib types).
struct SecretLibrary {
  decltype(&::secret_password_lookup_sync) lookup = nullptr;
  decltype(&::secret_password_store_sync) store = nullptr;
  decltype(&::secret_password_clear_sync) clear = nullptr;
  decltype(&::secret_password_free) free = nullptr;
  std::string error;  // why it could not be loaded
};

// Call is deduced from the pointer being filled, so the symbol gets the exact type libsecret's
// header declares. A name the library lacks leaves the pointer null.
template <typename Call>
void Find(void* handle, const char* name, Call& call) {
  call = reinterpret_cast<Call>(dlsym(handle, name));
}

// The library, or nullptr with problem saying why not.
const SecretLibrary* Secrets(std::string* problem) {
  // Runs once, at the first call. A failed load is kept as well, so it is not tried again before
  // the program's next start.
  static const SecretLibrary library = [] {
    SecretLibrary loaded;
    void* handle = dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      loaded.error = dlerror();
      return loaded;
    }
    Find(handle, "secret_password_lookup_sync", loaded.lookup);
    Find(handle, "secret_password_store_sync", loaded.store);
    Find(handle, "secret_password_clear_sync", loaded.clear);
    Find(handle, "secret_password_free", loaded.free);
    // All four or none: the callers use the pointers without testing them.
    if (!loaded.lookup || !loaded.store || !loaded.clear || !loaded.free)
      loaded.error = "libsecret-1.so.0: a password call is missing";
    return loaded;
  }();
  if (library.error.empty()) return &library;
  if (problem) *problem = FormatMessageText(TableText(IDS_SIPNOSECRETSERVICE), {library.error});
  return nullptr;
}

// Takes the error over: it is freed here even when problem is null, and the caller must not read
// it afterwards.
void Report(GError* error, std::string* problem) {
  if (!error) return;
  if (problem) *problem = FormatMessageText(TableText(IDS_SIPNOSECRETSERVICE), {error->message});
  g_error_free(error);
}

}  // namespace

std::string LookUpSipPassword(const SipAccount& account, std::string* problem) {
  const SecretLibrary* secrets = Secrets(problem);
  if (!secrets) return {};
  GError* error = nullptr;
  // The last nullptr ends the name and value pairs. A null result means either no such item or a
  // failure, and only a failure sets error.
  gchar* secret = secrets->lookup(Schema(), nullptr, &error, "address", account.address.c_str(),
                                  "user", account.user.c_str(), nullptr);
  Report(error, problem);
  if (!secret) return {};
  std::string password = secret;
  secrets->free(secret);
  return password;
}

bool StoreSipPassword(const SipAccount& account, const std::string& password,
                      std::string* problem) {
  const SecretLibrary* secrets = Secrets(problem);
  if (!secrets) return false;
  GError* error = nullptr;
  if (password.empty()) {
    secrets->clear(Schema(), nullptr, &error, "address", account.address.c_str(), "user",
                   account.user.c_str(), nullptr);
    // The error decides, not the call's result, which is false also when there was nothing to
    // remove. Removing a password that was never stored thus counts as done.
    const bool cleared = error == nullptr;
    Report(error, problem);
    return cleared;
  }
  const std::string label = "ZELP Dialer SIP account " + account.address;
  const gboolean stored = secrets->store(
      Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(), nullptr, &error,
      "address", account.address.c_str(), "user", account.user.c_str(), nullptr);
  Report(error, problem);
  return stored;
}

#else

std::string LookUpSipPassword(const SipAccount&, std::string* problem) {
  if (problem) *problem = TableText(IDS_SIPNOPASSWORDS);
  return {};
}

bool StoreSipPassword(const SipAccount&, const std::string&, std::string* problem) {
  if (problem) *problem = TableText(IDS_SIPNOPASSWORDS);
  return false;
}

#endif

}  // namespace zelp
