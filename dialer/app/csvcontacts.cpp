// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/csvcontacts.h"

#include <array>
#include <optional>

#include "dialer/app/contactnames.h"
#include "dialer/app/phonelistfile.h"
#include "foundation/delimited.h"
#include "platform/asciicase.h"

namespace zelp {
namespace {

// A record of more fields than any exporter writes is cut here, so that a line of a million
// separators costs no more than its reading.
constexpr size_t kMostColumns = 4096;

// Columns that hold a number, by the exporters' names, with the kind each gives.
struct NumberColumn {
  // Lower case, because ColumnsOf compares it whole with a header already put through Lower; a row
  // with a capital in it would match nothing.
  const char* header;
  const char* kind;
};
constexpr std::array kNumberColumns = {
    NumberColumn{"phone", ""},
    NumberColumn{"telephone", ""},
    NumberColumn{"mobile phone", "mobile"},
    NumberColumn{"mobile number", "mobile"},
    NumberColumn{"mobile", "mobile"},
    NumberColumn{"cell phone", "mobile"},
    NumberColumn{"home phone", "home"},
    NumberColumn{"home phone 2", "home"},
    NumberColumn{"business phone", "work"},
    NumberColumn{"business phone 2", "work"},
    NumberColumn{"work phone", "work"},
    NumberColumn{"company main phone", "work"},
    NumberColumn{"primary phone", ""},
    NumberColumn{"other phone", "other"},
    NumberColumn{"car phone", "car"},
    NumberColumn{"business fax", "fax"},
    NumberColumn{"home fax", "fax"},
    NumberColumn{"fax number", "fax"},
    NumberColumn{"fax", "fax"},
    NumberColumn{"pager", "pager"},
    NumberColumn{"pager number", "pager"},
    NumberColumn{"assistant's phone", "work"},
};

// Positions in the header record, reused for each record after it. An unset one means the header
// has no such column, and FieldOf then reads it as empty.
struct Columns {
  std::optional<size_t> name, first, middle, last, company;
  struct Number {
    size_t value;
    std::optional<size_t> label;  // Google's "Phone 1 - Type" / "Phone 1 - Label"
    // Used only where label is unset; otherwise each record's own label field gives the kind.
    std::string kind;
  };
  std::vector<Number> numbers;
};

std::string Lower(std::string_view text) { return ToLowerAscii(TrimmedContactText(text)); }

// The kind a label such as "Mobile", "* Work" or "Home Fax" gives.
std::string KindOfLabel(std::string_view label) {
  const std::string lower = Lower(label);
  // The order decides when a label holds two of these words: "Home Fax" contains both "fax" and
  // "home" and gives fax, since a fax line should not pass for a voice number.
  for (const char* kind : {"mobile", "fax", "pager", "home", "work", "car"})
    if (lower.find(kind) != std::string::npos) return kind;
  if (lower.find("cell") != std::string::npos) return "mobile";
  if (lower.find("business") != std::string::npos) return "work";
  return "";
}

// For the name columns a later header of the same meaning replaces an earlier one, while number
// columns add up in header order, which is also the order of a contact's numbers.
Columns ColumnsOf(const std::vector<std::string>& header) {
  Columns columns;
  for (size_t i = 0; i < header.size(); ++i) {
    std::string name = Lower(header[i]);
    // A BOM the decoder left, or an exporter's own.
    if (name.rfind("\xEF\xBB\xBF", 0) == 0) name.erase(0, 3);
    if (name == "name" || name == "display name" || name == "full name") columns.name = i;
    else if (name == "first name" || name == "given name") columns.first = i;
    else if (name == "middle name" || name == "additional name") columns.middle = i;
    else if (name == "last name" || name == "family name") columns.last = i;
    else if (name == "company" || name == "organization name" || name == "organization 1 - name")
      columns.company = i;
    else if (name.rfind("phone ", 0) == 0 && name.size() > 8 &&
             name.compare(name.size() - 8, 8, " - value") == 0) {
      // Google: "Phone 1 - Value" with its "Phone 1 - Type" or "Phone 1 - Label".
      const std::string stem = name.substr(0, name.size() - 8);
      Columns::Number number{i, std::nullopt, ""};
      // The whole header is searched because the label may stand on either side of its value.
      // Comparing whole names keeps "phone 1" from taking the label of "phone 10"; if both a type
      // and a label column exist, the later one is used.
      for (size_t j = 0; j < header.size(); ++j) {
        const std::string other = Lower(header[j]);
        if (other == stem + " - type" || other == stem + " - label") number.label = j;
      }
      columns.numbers.push_back(number);
    } else {
      for (const NumberColumn& known : kNumberColumns)
        if (name == known.header) columns.numbers.push_back({i, std::nullopt, known.kind});
    }
  }
  return columns;
}

// A record may be shorter than the header, so the position is checked against this record's size
// and a missing field reads as empty.
std::string FieldOf(const std::vector<std::string>& record, std::optional<size_t> column) {
  return column && *column < record.size() ? TrimmedContactText(record[*column]) : std::string();
}

// The full name comes first, then the joined parts, then the company. With first "Ann", no middle
// and last "Lee" the result is "Ann Lee", with a single space; it is empty when all these fields
// are.
std::string NameOf(const Columns& columns, const std::vector<std::string>& record) {
  if (std::string name = FieldOf(record, columns.name); !name.empty()) return name;
  std::string name;
  for (std::optional<size_t> part : {columns.first, columns.middle, columns.last}) {
    std::string text = FieldOf(record, part);
    if (text.empty()) continue;
    if (!name.empty()) name += ' ';
    name += text;
  }
  return name.empty() ? FieldOf(record, columns.company) : name;
}

// A field quoted where the reader needs it: around a comma, a quote (doubled) or a line break.
std::string CsvField(std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

bool ContactsFromCsv(std::string_view text, std::vector<Contact>& contacts, std::string& error) {
  // With no line break in the text this is npos, and substr then takes the whole text as the
  // header line.
  const size_t firstLine = text.find_first_of("\r\n");
  const char separator = FindDelimiter(text.substr(0, firstLine));
  std::optional<Columns> columns;
  size_t numbers = 0;
  ReadDelimitedRecords(text, separator, kMostColumns, [&](const std::vector<std::string>& record) {
    // The first record only sets the columns. Without a number column the reading ends here,
    // before anything is added to contacts.
    if (!columns) {
      columns = ColumnsOf(record);
      return !columns->numbers.empty();
    }
    Contact contact;
    contact.name = NameOf(*columns, record);
    for (const Columns::Number& column : columns->numbers) {
      const std::string value = FieldOf(record, column.value);
      const std::string kind = column.label ? KindOfLabel(FieldOf(record, column.label))
                                            : column.kind;
      // Google keeps several numbers of one label in one field: "555 1 ::: 555 2".
      size_t start = 0;
      // For "555 1 ::: 555 2" (15 characters) the parts are 0 to 5 and 9 to 14; start then becomes
      // 18 and the loop ends. An empty value makes one pass and adds nothing.
      while (start <= value.size()) {
        size_t end = value.find(":::", start);
        if (end == std::string::npos) end = value.size();
        std::string number = TrimmedContactText(value.substr(start, end - start));
        if (!number.empty()) contact.numbers.push_back({std::move(number), kind});
        start = end + 3;
      }
    }
    // Counted before the move below empties contact. The contact that crosses the limit is still
    // kept whole, so the total can end above kMostImportedNumbers.
    numbers += contact.numbers.size();
    if (!contact.numbers.empty()) contacts.push_back(std::move(contact));
    return numbers <= kMostImportedNumbers;
  });
  if (!columns || columns->numbers.empty()) {
    error = "its first line names no column of phone numbers (such as \"Phone\", "
            "\"Mobile Phone\" or \"Phone 1 - Value\")";
    return false;
  }
  return true;
}

// The header uses names ColumnsOf knows, so ContactsFromCsv can read the result back. "Phone"
// carries no kind, so a kind survives only as part of the entry's name.
std::string CsvOf(const std::vector<PhoneListEntry>& entries) {
  std::string text = "Name,Phone\r\n";
  for (const PhoneListEntry& entry : entries)
    text += CsvField(entry.name.View()) + "," + CsvField(entry.number.View()) + "\r\n";
  return text;
}

}  // namespace zelp
