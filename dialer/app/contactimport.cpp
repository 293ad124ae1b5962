// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/contactimport.h"

#include "dialer/app/contactnames.h"
#include "dialer/app/numbermatcher.h"
#include "dialer/app/phonelistorder.h"

namespace zelp {
namespace {

std::string CutAtCharacter(std::string text, size_t most) {
  if (text.size() <= most) return text;
  // Steps back over UTF-8 continuation bytes, which have the form 10xxxxxx. If a two-byte
  // character occupies bytes 254 and 255 and the limit is 255, the end moves to 254 and the
  // character is dropped whole.
  size_t end = most;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

}  // namespace

ImportPlan PlanImport(const std::vector<Contact>& contacts,
                      const std::vector<PhoneListEntry>& existing,
                      const NumberComparison& comparison) {
  ImportPlan plan;
  // Holds the existing numbers and each one accepted below, so a number given twice in the file is
  // added once and counted as known after that.
  NumberMatcher known(comparison);
  for (const PhoneListEntry& entry : existing) known.Add(entry.number.View());
  for (const Contact& contact : contacts) {
    // names[i] belongs to numbers[i], so both must keep the same order and length. A long name is
    // cut before the kind is appended, which keeps the label whole.
    const std::vector<std::string> names =
        contact.name.size() <= kLongestImportedText
            ? EntryNamesOf(contact)
            : EntryNamesOf({CutAtCharacter(contact.name, kLongestImportedText), contact.numbers});
    for (size_t i = 0; i < contact.numbers.size(); ++i) {
      const std::string& number = contact.numbers[i].number;
      if (number.size() > kLongestImportedText) {
        ++plan.tooLong;
        continue;
      }
      if (known.Contains(number)) {
        ++plan.known;
        continue;
      }
      known.Add(number);
      plan.added.push_back({MString(names[i]), MString(number)});
    }
  }
  return plan;
}

bool AddToPhoneList(const MString& path, const std::vector<PhoneListEntry>& added) {
  // Works on the stored lines, read again here, so existing entries are not recomposed.
  std::vector<std::string> lines = ReadPhoneListLines(path);
  lines.reserve(lines.size() + added.size());
  for (const PhoneListEntry& entry : added)
    lines.emplace_back(ComposePhoneListLine(entry.name, QuotePhoneListField(entry.number)).View());
  SortPhoneListLines(lines);
  return WritePhoneListLines(path, lines);
}

}  // namespace zelp
