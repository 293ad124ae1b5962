#include "foundation/delimited.h"

namespace zelp {
namespace {

// Applied to a field that ends outside quotes: drops a final CR LF and the enclosing quotes, and
// reduces every run of quotes inside to one.
void FinishField(MString& field) {
  if (field.View().ends_with("\r\n")) field = field.Left(field.GetLength() - 2);
  if (field.View().starts_with('"')) field = field.Mid(1);
  if (field.View().ends_with('"')) field = field.Left(field.GetLength() - 1);
  field.ReplaceAll("\"\"", "\"", true);
}

void AddField(MArray& fields, const MString& field) { fields.Add(MakeRef<MString>(field)); }

}  // namespace

void SplitDelimited(std::string_view text, char separator, MArray& fields) {
  text = text.substr(0, text.find('\0'));  // the text ends at its NUL
  MString field;
  bool inQuotes = false;
  int quotes = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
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
      FinishField(field);
      AddField(fields, field);
      field = MString();
      quotes = 0;
    } else {
      field.Append(ch);
    }
  }
  if (field.IsEmpty()) return;
  if (!inQuotes) FinishField(field);  // a field still in quotes is taken as it stands
  if (!field.IsEmpty()) AddField(fields, field);
}

MString QuoteIfNeeded(const MString& field, char separator) {
  if (field.FindChar(separator) < 0) return field;
  return "\"" + field + "\"";
}

}  // namespace zelp
