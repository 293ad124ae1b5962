// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The address book library's vCard parser (EVCard), loaded the first time a card is read or
// written. Linking it would load it, and the dozens of libraries behind it (the address book
// service's client, its network and crypto stacks), at every start of the dialer: a third longer
// to the first painted window and megabytes more memory, for a parser only an import or an
// export uses.
#pragma once

#include <libebook-contacts/libebook-contacts.h>

namespace zelp {

// The parser's calls the vCard reader and writer make, each as the library declares it.
struct VCardLibrary {
  decltype(&::e_vcard_new) newCard;
  decltype(&::e_vcard_new_from_string) newFromString;
  decltype(&::e_vcard_to_string) toString;
  decltype(&::e_vcard_get_attributes) attributes;
  decltype(&::e_vcard_add_attribute) addAttribute;
  decltype(&::e_vcard_add_attribute_with_value) addAttributeWithValue;
  decltype(&::e_vcard_attribute_new) newAttribute;
  decltype(&::e_vcard_attribute_get_name) attributeName;
  decltype(&::e_vcard_attribute_get_values) attributeValues;
  decltype(&::e_vcard_attribute_get_param) attributeParam;
  decltype(&::e_vcard_attribute_has_type) attributeHasType;
  decltype(&::e_vcard_attribute_add_value) addValue;
  decltype(&::e_vcard_attribute_add_param_with_value) addParamWithValue;
  decltype(&::e_vcard_attribute_param_new) newParam;
  decltype(&::g_object_unref) unref;  // GObject comes with the library
};

// The library, loaded on the first call and kept for the life of the process (it registers its
// types with GLib, which keeps them); nullptr when it cannot be loaded, and VCardLibraryError
// then says why.
const VCardLibrary* LoadedVCardLibrary();
const char* VCardLibraryError();

}  // namespace zelp
