// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/inisection.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/inirecords.h"
#include "platform/profile.h"

namespace zelp {
namespace {

constexpr int kFirstKeyListSize = 512;
constexpr int kKeyListGrowth = 1024;
constexpr int kLargestGrowableSize = 31743;  // above it a cut list is taken as it is

bool IsDigitsOnly(std::string_view name) {
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// The NUL-separated key list, grown until it fits or reaches its largest size.
std::vector<char> ReadKeyList(const MString& file, const MString& section) {
  int size = kFirstKeyListSize;
  for (;;) {
    std::vector<char> list(static_cast<std::size_t>(size), '\0');
    const int length = GetPrivateProfileString(section.GetText(), nullptr, "", list.data(),
                                               size - 2, file.GetText());
    if (length < size - 4 || size > kLargestGrowableSize) return list;
    size += kKeyListGrowth;
  }
}

}  // namespace

MRef<MArray> ReadSectionKeys(const MString& file, const MString& section, bool digitsOnly) {
  const std::vector<char> list = ReadKeyList(file, section);
  auto keys = MakeRef<MArray>();
  // The buffer's last two bytes are never written, so every name ends in a NUL.
  for (std::size_t pos = 0; pos < list.size() && list[pos] != '\0';) {
    const std::string_view name(list.data() + pos);
    if (!digitsOnly || IsDigitsOnly(name)) keys->Add(MakeRef<MString>(name));
    pos += name.size() + 1;
  }
  return keys;
}

std::vector<std::string> ReadAllSectionKeyNames(const MString& file, const MString& section) {
  std::vector<char> list(std::size_t(kFirstKeyListSize) * 64);
  for (;;) {
    const int size = static_cast<int>(list.size());
    const int length =
        GetPrivateProfileString(section.GetText(), nullptr, "", list.data(), size, file.GetText());
    if (length < size - 2 || size >= (1 << 30)) break;  // a cut list comes back as size - 2
    list.assign(list.size() * 4, '\0');
  }
  std::vector<std::string> names;
  for (std::size_t pos = 0; pos < list.size() && list[pos] != '\0';) {
    names.emplace_back(list.data() + pos);
    pos += names.back().size() + 1;
  }
  return names;
}

MRef<MArray> ReadSectionValues(const MString& file, const MString& section, const MArray* keys,
                               bool digitsOnly) {
  MRef<MArray> sectionKeys;
  const MArray* keyList = keys;
  if (!keyList) {
    sectionKeys = ReadSectionKeys(file, section, digitsOnly);
    keyList = sectionKeys.Get();
  }
  auto values = MakeRef<MArray>();
  values->SetSize(keyList->GetCount());
  for (int i = 0; i < keyList->GetCount(); ++i) {
    const MString* key = keyList->GetAt<MString>(i);
    if (!key) continue;  // a null key would read the key list instead
    char buffer[kIniValueBufferSize] = {};
    GetPrivateProfileString(section.GetText(), key->GetText(), "", buffer, sizeof buffer,
                            file.GetText());
    values->SetAt(i, MakeRef<MString>(buffer).Get(), 1);
  }
  return values;
}

void WriteSectionList(const MString& file, const MString& section, std::string_view keyPrefix,
                      const MArray& items) {
  // One write for the whole list: a long trace or code table is not rewritten once per line.
  std::vector<std::pair<std::string, std::string>> keys;
  keys.reserve(items.GetCount());
  for (int i = 0; i < items.GetCount(); ++i) {
    const MString* item = items.GetAt<MString>(i);
    if (!item) continue;
    keys.emplace_back(std::string(keyPrefix) + std::to_string(i), std::string(item->View()));
  }
  ReplacePrivateProfileSection(section.GetText(), keys, file.GetText());
}

}  // namespace zelp
