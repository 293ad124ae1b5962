// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/sip/sippassword.h"

#include "foundation/mstring.h"
#include "platform/messagetext.h"
#include "resources/zelpdial/sipstrings.h"

#ifdef ZELP_HAVE_LIBSECRET
#include <libsecret/secret.h>
#endif

namespace zelp {

#ifdef ZELP_HAVE_LIBSECRET
namespace {

const SecretSchema* Schema() {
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

void Report(GError* error, std::string* problem) {
  if (!error) return;
  if (problem) *problem = FormatMessageText(TableText(IDS_SIPNOSECRETSERVICE), {error->message});
  g_error_free(error);
}

}  // namespace

std::string LookUpSipPassword(const SipAccount& account, std::string* problem) {
  GError* error = nullptr;
  gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "address",
                                              account.address.c_str(), "user", account.user.c_str(),
                                              nullptr);
  Report(error, problem);
  if (!secret) return {};
  std::string password = secret;
  secret_password_free(secret);
  return password;
}

bool StoreSipPassword(const SipAccount& account, const std::string& password,
                      std::string* problem) {
  GError* error = nullptr;
  if (password.empty()) {
    secret_password_clear_sync(Schema(), nullptr, &error, "address", account.address.c_str(),
                               "user", account.user.c_str(), nullptr);
    const bool cleared = error == nullptr;
    Report(error, problem);
    return cleared;
  }
  const std::string label = "ZELP Dialer SIP account " + account.address;
  const gboolean stored = secret_password_store_sync(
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
