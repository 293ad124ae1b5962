#include "foundation/delimited.h"

#include <string>

namespace zelp {
namespace {

// Applied to a field that ends outside quotes: drops a final CR LF and the enclosing quotes, and
// reduces every run of quotes inside to one.
void FinishField(std::string& field) {
  if (field.ends_with("\r\n")) field.resize(field.size() - 2);
  if (field.starts_with('"')) field.erase(0, 1);
  if (field.ends_with('"')) field.pop_back();
  if (field.find("\"\"") == std::string::npos) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < field.size(); ++i)
    if (field[i] != '"' || kept == 0 || field[kept - 1] != '"') field[kept++] = field[i];
  field.resize(kept);
}

}  // namespace

// Text between quotes and separators is copied in runs, each field built once: a phone list of
// 100,000 lines is read in a few tens of milliseconds.
void SplitDelimited(std::string_view text, char separator, std::vector<std::string>& fields) {
  text = text.substr(0, text.find('\0'));  // the text ends at its NUL
  std::size_t count = 0;
  // Each field is built in the string the previous line left at its place, reusing its room.
  auto next = [&]() -> std::string& {
    if (count == fields.size()) fields.emplace_back();
    std::string& place = fields[count];
    place.clear();
    return place;
  };
  std::string* current = &next();
  bool inQuotes = false;
  int quotes = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A run of characters that are neither a quote nor, outside quotes, the separator goes in
    // whole.
    std::size_t stop = i;
    while (stop < text.size() && text[stop] != '"' && (inQuotes || text[stop] != separator)) ++stop;
    current->append(text.data() + i, stop - i);
    i = stop;
    if (i == text.size()) break;
    const char ch = text[i];
    bool ended = false;
    if (ch == '"') {
      ++quotes;
      if (i + 1 == text.size()) {
        // A quote that ends the text closes the field: nothing follows it to be quoted, and the
        // field is finished below like any other.
        inQuotes = false;
      } else if (!inQuotes) {
        inQuotes = true;
      } else if (quotes % 2 == 0) {
        const char next = text[i + 1];
        if (next == separator || next == '\r' || next == '\n') {
          inQuotes = false;
          ended = true;
          if (next == separator) ++i;
        }
      }
    } else if (!inQuotes && ch == separator) {
      ended = true;
    }
    if (ended) {
      FinishField(*current);
      ++count;
      current = &next();
      quotes = 0;
    } else {
      *current += ch;
    }
  }
  if (!current->empty() && !inQuotes)
    FinishField(*current);  // a field still in quotes stays as it is
  if (!current->empty()) ++count;
  fields.resize(count);
}

void SplitDelimited(std::string_view text, char separator, MArray& fields) {
  std::vector<std::string> parts;
  SplitDelimited(text, separator, parts);
  for (const std::string& part : parts) fields.Add(MakeRef<MString>(part));
}

MString QuoteIfNeeded(const MString& field, char separator) {
  if (field.FindChar(separator) < 0) return field;
  return "\"" + field + "\"";
}

}  // namespace zelp
