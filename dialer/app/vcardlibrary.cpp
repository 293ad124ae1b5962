// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/vcardlibrary.h"

#include <dlfcn.h>

#include <string>

namespace zelp {
namespace {

// The library's name with its interface version, as the package that provides it installs it.
constexpr const char* kLibraryName = "libebook-contacts-1.2.so.4";

// The lasting result of the one load attempt. calls may be used only while ok is true, since a
// failed load can leave some pointers null; error then holds the reason and is empty after a
// success.
struct Loaded {
  VCardLibrary calls{};
  std::string error;
  bool ok = false;
};

// Casts the symbol's address to the type of the field it fills, so the header's declaration
// decides the signature. A later miss does not overwrite the first: without e_vcard_new the error
// stays "libebook-contacts-1.2.so.4: no e_vcard_new".
template <typename Call>
bool Find(void* handle, const char* name, Call& call, std::string& error) {
  call = reinterpret_cast<Call>(dlsym(handle, name));
  if (!call && error.empty()) error = std::string(kLibraryName) + ": no " + name;
  return call != nullptr;
}

Loaded Load() {
  Loaded loaded;
  void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror may return null, which a std::string cannot be built from.
    const char* why = dlerror();
    loaded.error = why ? why : kLibraryName;
    return loaded;
  }
  VCardLibrary& c = loaded.calls;
  std::string& e = loaded.error;
  // The single & has no short circuit, so each name is looked up even after a miss.
  loaded.ok = Find(handle, "e_vcard_new", c.newCard, e) &
              Find(handle, "e_vcard_new_from_string", c.newFromString, e) &
              Find(handle, "e_vcard_to_string", c.toString, e) &
              Find(handle, "e_vcard_get_attributes", c.attributes, e) &
              Find(handle, "e_vcard_add_attribute", c.addAttribute, e) &
              Find(handle, "e_vcard_add_attribute_with_value", c.addAttributeWithValue, e) &
              Find(handle, "e_vcard_attribute_new", c.newAttribute, e) &
              Find(handle, "e_vcard_attribute_get_name", c.attributeName, e) &
              Find(handle, "e_vcard_attribute_get_values", c.attributeValues, e) &
              Find(handle, "e_vcard_attribute_get_param", c.attributeParam, e) &
              Find(handle, "e_vcard_attribute_has_type", c.attributeHasType, e) &
              Find(handle, "e_vcard_attribute_add_value", c.addValue, e) &
              Find(handle, "e_vcard_attribute_add_param_with_value", c.addParamWithValue, e) &
              Find(handle, "e_vcard_attribute_param_new", c.newParam, e) &
              Find(handle, "g_object_unref", c.unref, e);
  return loaded;
}

const Loaded& Library() {
  static const Loaded loaded = Load();  // the first caller loads it, others wait for it
  return loaded;
}

}  // namespace

// Points into the static result, so callers may keep it.
const VCardLibrary* LoadedVCardLibrary() { return Library().ok ? &Library().calls : nullptr; }

// Loads the library too if nothing has yet; "" means it is ready.
const char* VCardLibraryError() { return Library().error.c_str(); }

}  // namespace zelp
