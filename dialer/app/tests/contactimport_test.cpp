// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Contacts from the files other programs export: vCards of every version with the exporters'
// quirks, CSV files of each exporter's columns in each character set, the plan the preview
// shows, the addition to the phone list, and export and import again giving the same list.
#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialer/app/contactfile.h"
#include "dialer/app/contactimport.h"
#include "dialer/app/csvcontacts.h"
#include "dialer/app/numbercomparison.h"
#include "dialer/app/phonelistfile.h"
#include "dialer/app/tests/programdirectory.h"
#include "dialer/app/vcardcontacts.h"

namespace zelp {

// Follows contacts from a file into the phone list. ContactsFromVCards and ContactsFromCsv turn
// text into contacts, ReadContactFile does so for a file on disk after finding its character set,
// PlanImport names the new entries and leaves out known numbers, and AddToPhoneList writes them;
// the last test also goes the other way with WriteContactFile. The comparisons and PrintTo stand
// outside the unnamed namespace because std::vector and GoogleTest find them by argument-dependent
// lookup, which does not look inside it.
bool operator==(const ContactNumber& a, const ContactNumber& b) {
  return a.number == b.number && a.kind == b.kind;
}
// Numbers compare in order, so the tests below also fix the order in which a contact's numbers are
// read.
bool operator==(const Contact& a, const Contact& b) {
  return a.name == b.name && a.numbers == b.numbers;
}
// GoogleTest calls this for the contacts in a failure message, which would otherwise be a dump of
// bytes.
void PrintTo(const Contact& contact, std::ostream* out) {
  *out << "{" << contact.name;
  for (const ContactNumber& n : contact.numbers) *out << " [" << n.number << " " << n.kind << "]";
  *out << "}";
}

namespace {

using Contacts = std::vector<Contact>;

// Besides the name, each case fixes the kind made from a number's types: CELL gives "mobile", fax
// wins over work in "work,fax", and VOICE and PREF give no kind of their own. A label such as
// X-CUSTOM(...) or no type at all leaves the kind empty, and the number is kept.
TEST(VCardContactsTest, EveryVersionAndTheExportersQuirks) {
  struct Case {
    const char* what;
    std::string text;
    Contacts contacts;
  };
  // Some results come from small details. Unfolding removes the line break and one space, so the
  // second space in "Ann\r\n  Smith" stays as the space of the name. "Ay=C5=9Fe" is kept as
  // written because that FN names no ENCODING. The ";ext=12" of a tel: URI is dropped, while the
  // number's hyphens stay. N is given as family, first, middle, prefix, so "Doe;Jane;Q.;Dr.;"
  // reads "Dr. Jane Q. Doe", and ORG gives its first part. A card with a number but no name is
  // kept with an empty name; the card without END is not.
  const std::vector<Case> cases = {
      {"2.1 from a phone: bare types, QUOTED-PRINTABLE and CHARSET, a soft line break",
       "BEGIN:VCARD\r\nVERSION:2.1\r\n"
       "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=BCrgen;;;\r\n"
       "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=BCrgen M=\r\n=C3=BCller\r\n"
       "TEL;CELL;PREF:+49 170 1234567\r\nTEL;HOME:030 123456\r\nEND:VCARD\r\n",
       {{"Jürgen Müller", {{"+49 170 1234567", "mobile"}, {"030 123456", "home"}}}}},
      {"2.1 from a phone: a label of the user's own as X-CUSTOM(...), a parenthesised parameter",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Ay=C5=9Fe\r\nTEL;PREF;CELL:+90 532 123 45 67\r\n"
       "TEL;X-CUSTOM(CHARSET=UTF-8,ENCODING=QUOTED-PRINTABLE,B=C3=BCro):+90 212 000 00 00\r\n"
       "END:VCARD\r\nBEGIN:VCARD\r\nVERSION:2.1\r\nFN:Cem\r\nTEL:555 0101\r\nEND:VCARD\r\n",
       {{"Ay=C5=9Fe", {{"+90 532 123 45 67", "mobile"}, {"+90 212 000 00 00", ""}}},
        {"Cem", {{"555 0101", ""}}}}},
      {"2.1 in Windows-1252 by its CHARSET",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=WINDOWS-1252;ENCODING=QUOTED-PRINTABLE:Ren=E9\r\n"
       "TEL;WORK;VOICE:555 0100\r\nEND:VCARD\r\n",
       {{"René", {{"555 0100", "work"}}}}},
      {"3.0 from Evolution and Thunderbird: TYPE lists, folded lines, a photo",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\n  Smith\r\nN:Smith;Ann;;;\r\n"
       "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQEASABIAAD/2wBDAP//////////////////\r\n"
       " ////////////////////////////////////////////////////////wgALCAABAAEBAREA\r\n"
       "TEL;TYPE=CELL,VOICE:(555) 123-4567\r\nTEL;TYPE=\"work,fax\":555 765 4321\r\n"
       "EMAIL;TYPE=INTERNET:ann@example.org\r\nEND:VCARD\r\n",
       {{"Ann Smith", {{"(555) 123-4567", "mobile"}, {"555 765 4321", "fax"}}}}},
      {"4.0 with tel: URIs, LF line ends, lower case",
       "begin:vcard\nversion:4.0\nfn:Bob\ntel;value=uri;type=\"voice,home\":tel:+1-555-555-0199;ext=12\n"
       "TEL;VALUE=uri;TYPE=cell:tel:+44 20 7946 0958\nend:vcard\n",
       {{"Bob", {{"+1-555-555-0199", "home"}, {"+44 20 7946 0958", "mobile"}}}}},
      {"no FN: the name from N, else ORG; a card without a number is left out",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane;Q.;Dr.;\r\nTEL:111 2222\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:Pizza Place;Kitchen\r\nTEL:333 4444\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Nobody\r\nEMAIL:n@example.org\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:3.0\r\nTEL:555 0000\r\nEND:VCARD\r\n",
       {{"Dr. Jane Q. Doe", {{"111 2222", ""}}},
        {"Pizza Place", {{"333 4444", ""}}},
        {"", {{"555 0000", ""}}}}},
      {"text around the cards and a card never ended",
       "junk\r\nBEGIN:VCARD\r\nFN:Cy\r\nTEL:1\r\nEND:VCARD\r\nmore junk\r\nBEGIN:VCARD\r\nFN:X\r\n",
       {{"Cy", {{"1", ""}}}}},
  };
  for (const Case& c : cases) {
    // Starts at a wrong value, so the check for 0 shows that the call sets the count even when
    // there is nothing to count.
    size_t malformed = 99;
    EXPECT_EQ(ContactsFromVCards(c.text, &malformed), c.contacts) << c.what;
    EXPECT_EQ(malformed, 0u) << c.what;
  }
}

TEST(VCardContactsTest, TheParsersWarningsAreCountedNotPrinted) {
  // Two values with an invalid escape, \q and \z. The text is parsed with the card in it twice,
  // which makes the count of 4, and the values come back with their backslashes.
  const std::string card =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\\q\r\nTEL:555\\z 1\r\nEND:VCARD\r\n";
  ::testing::internal::CaptureStderr();
  size_t malformed = 0;
  const Contacts contacts = ContactsFromVCards(card + card, &malformed);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(contacts, (Contacts{{"Ann\\q", {{"555\\z 1", ""}}}, {"Ann\\q", {{"555\\z 1", ""}}}}));
  EXPECT_EQ(malformed, 4u);
  // The parser's warnings would have gone to stderr while it was captured.
  EXPECT_EQ(printed, "");
}

TEST(CsvContactsTest, EachExportersColumns) {
  struct Case {
    const char* what;
    std::string text;
    Contacts contacts;
  };
  // The name comes from the full name column when it is filled ("Eddie Ek", not "Ed Ek"), else
  // from the parts ("Bo Li"), else from the company ("ACME, Inc."). " ::: " splits a field into
  // several numbers that share its label, and "* Mobile" reads as "mobile". Empty phone fields
  // give no number, and a row without any, such as "No Number", gives no contact. A quoted field
  // may hold the separator or a line break, as Outlook's note does. Comma, semicolon and tab are
  // each recognised as the separator without being told.
  const std::vector<Case> cases = {
      {"Google Contacts: labelled values, several numbers in one field",
       "Name,Given Name,Family Name,Phone 1 - Type,Phone 1 - Value,Phone 2 - Type,Phone 2 - "
       "Value\r\nAnn Smith,Ann,Smith,* Mobile,+1 555 123 4567 ::: +1 555 000 1111,Work,555 "
       "2222\r\n,Bo,Li,Home,030 1234,,\r\n",
       {{"Ann Smith",
         {{"+1 555 123 4567", "mobile"}, {"+1 555 000 1111", "mobile"}, {"555 2222", "work"}}},
        {"Bo Li", {{"030 1234", "home"}}}}},
      {"Google's newer columns",
       "First Name,Middle Name,Last Name,Phone 1 - Label,Phone 1 - Value\nCy,,Young,Mobile,0170 "
       "1\n",
       {{"Cy Young", {{"0170 1", "mobile"}}}}},
      {"Outlook: fixed columns, a note with a line break, a company without a person",
       "\"First Name\",\"Middle Name\",\"Last Name\",\"Company\",\"Business Phone\",\"Home "
       "Phone\",\"Mobile Phone\",\"Notes\"\r\n\"Dee\",\"\",\"Lane\",\"\",\"555 1\",\"\",\"555 "
       "2\",\"line one\r\nline two\"\r\n\"\",\"\",\"\",\"ACME, Inc.\",\"555 3\",\"\",\"\",\"\"\r\n",
       {{"Dee Lane", {{"555 1", "work"}, {"555 2", "mobile"}}},
        {"ACME, Inc.", {{"555 3", "work"}}}}},
      {"Thunderbird",
       "First Name,Last Name,Display Name,Nickname,Primary Email,Work Phone,Home Phone,Fax "
       "Number,Pager Number,Mobile Number\r\nEd,Ek,Eddie Ek,,e@example.org,,555 4,,,555 5\r\n",
       {{"Eddie Ek", {{"555 4", "home"}, {"555 5", "mobile"}}}}},
      {"semicolons (a European spreadsheet) and this dialer's own export",
       "Name;Phone\r\n\"Smith; John\";555 6\r\nNo Number;\r\n",
       {{"Smith; John", {{"555 6", ""}}}}},
      {"tabs", "Name\tPhone\nTab Person\t555 7\n", {{"Tab Person", {{"555 7", ""}}}}},
  };
  for (const Case& c : cases) {
    Contacts contacts;
    std::string error;
    EXPECT_TRUE(ContactsFromCsv(c.text, contacts, error)) << c.what << ": " << error;
    EXPECT_EQ(contacts, c.contacts) << c.what;
  }
  Contacts contacts;
  std::string error;
  // Without a phone column the whole text is refused with a reason, rather than read as an empty
  // list.
  EXPECT_FALSE(ContactsFromCsv("Name,Email\r\nAnn,a@example.org\r\n", contacts, error));
  EXPECT_NE(error.find("column of phone numbers"), std::string::npos) << error;
}

// A real file in each character set an exporter writes.
class ContactFileTest : public ProgramDirectoryTest {
 protected:
  // Returns the full path, as ReadContactFile is given a path and not a name in the program
  // directory.
  std::string Write(const std::string& name, const std::string& bytes) {
    WriteProgramFile(name, bytes);
    return (programDir_ / name).string();
  }
  // The bytes of a UTF-16 file: the byte order mark, then each code unit as two bytes. For
  // example, ë (U+00EB) becomes EB 00 in little-endian order and 00 EB in big-endian order.
  static std::string Utf16(const std::u16string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : text) {
      const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
      bytes += bigEndian ? high : low;
      bytes += bigEndian ? low : high;
    }
    return bytes;
  }
};

TEST_F(ContactFileTest, CharacterSetIsFoundFromTheFile) {
  const Contacts expected = {{"Zoë Núñez", {{"555 8", "mobile"}}}};
  const std::u16string csv = u"Name,Mobile Phone\r\nZoë Núñez,555 8\r\n";
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The literals are split before "ez" because a hex escape takes every hex digit that follows:
  // "\xB1ez" would read the e as part of the escape.
  const Case cases[] = {
      {"UTF-8", "Name,Mobile Phone\r\nZo\xC3\xAB N\xC3\xBA\xC3\xB1"
                "ez,555 8\r\n"},
      {"UTF-8 with a BOM", "\xEF\xBB\xBFName,Mobile Phone\r\nZo\xC3\xAB N\xC3\xBA\xC3\xB1"
                           "ez,555 8\r\n"},
      {"UTF-16 LE with a BOM", Utf16(csv, false)},
      {"UTF-16 BE with a BOM", Utf16(csv, true)},
      {"Windows-1252", "Name,Mobile Phone\r\nZo\xEB N\xFA\xF1"
                       "ez,555 8\r\n"},
      {"a vCard in UTF-16",
       Utf16(u"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Zoë Núñez\r\nTEL;TYPE=CELL:555 8\r\nEND:VCARD\r\n",
             false)},
  };
  for (const Case& c : cases) {
    Contacts contacts;
    std::string error;
    // Each case is written as in.csv, the vCard too, so that one is recognised by its content in
    // spite of its extension.
    EXPECT_TRUE(ReadContactFile(Write("in.csv", c.bytes), contacts, error)) << c.what << error;
    EXPECT_EQ(contacts, expected) << c.what;
  }
}

TEST_F(ContactFileTest, BadInputEndsInBoundedTimeWithAClearMessage) {
  Contacts contacts;
  std::string error;
  // Larger than any export: refused before it is read (a sparse file, so the test stays fast).
  const std::string huge = Write("huge.vcf", "");
  // One byte over the limit.
  std::filesystem::resize_file(huge, kLargestContactFile + 1);
  EXPECT_FALSE(ReadContactFile(huge, contacts, error));
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;

  std::string junk;
  for (int i = 0; i < 1 << 20; ++i) junk += static_cast<char>((i * 7919) % 251);
  EXPECT_FALSE(ReadContactFile(Write("junk.bin", junk), contacts, error));
  EXPECT_FALSE(error.empty());
  // The same bytes under a .vcf name are refused as a file without a vCard.
  EXPECT_FALSE(ReadContactFile(Write("junk.vcf", junk), contacts, error));
  EXPECT_EQ(error, "it holds no vCard");

  // A thousand columns, then one line of 10 MB.
  std::string wide = "Name";
  // With Name and Phone this makes 1,002 columns. The filler columns have names that mean no
  // phone, so their x values must not turn up as numbers.
  for (int i = 0; i < 1000; ++i) wide += ",Column " + std::to_string(i);
  wide += ",Phone\r\nWide";
  for (int i = 0; i < 1000; ++i) wide += ",x";
  wide += ",555 9\r\n";
  contacts.clear();
  EXPECT_TRUE(ReadContactFile(Write("wide.csv", wide), contacts, error)) << error;
  EXPECT_EQ(contacts, (Contacts{{"Wide", {{"555 9", ""}}}}));
  std::string longLine = "Name,Phone\r\nLong," + std::string(10 << 20, '5') + "\r\n";
  contacts.clear();
  EXPECT_TRUE(ReadContactFile(Write("long.csv", longLine), contacts, error)) << error;
  ASSERT_EQ(contacts.size(), 1u);
  // Reading keeps the number at its full length of 10,485,760 digits; PlanImport is what leaves
  // out overlong ones.
  EXPECT_EQ(contacts[0].numbers[0].number.size(), size_t{10} << 20);
  EXPECT_FALSE(ReadContactFile((programDir_ / "missing.vcf").string(), contacts, error));
  EXPECT_FALSE(error.empty());
}

// A file of 50 MB is read in full (its photos skipped), 100,000 contacts are taken; a file of
// more numbers than one import takes is refused, however they are spread over contacts.
TEST_F(ContactFileTest, LargeFilesAreReadInFullUpToTheMostNumbersAnImportTakes) {
  std::string photo = "PHOTO;ENCODING=b;TYPE=JPEG:";
  // Each group is four characters, and a fold (line break and space) follows every 18th, so a line
  // carries 72. The last group, number 12,999, is not followed by a fold; otherwise the TEL line
  // after the photo would not start cleanly.
  for (int i = 0; i < 13000; ++i) photo += (i % 18 == 17) ? "QUJD\r\n " : "QUJD";  // 52 KB
  std::string photos;
  for (int i = 0; i < 1000; ++i)
    photos += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Caller " + std::to_string(i) + "\r\n" + photo +
              "\r\nTEL;TYPE=CELL:555 " + std::to_string(i) + "\r\nEND:VCARD\r\n";
  // The cards come to about 54 million bytes, between the 52,428,800 asked for here and the
  // largest file that is read. The two assertions keep the input in that range if a constant
  // changes.
  ASSERT_GT(photos.size(), size_t{50} << 20);
  ASSERT_LT(photos.size(), kLargestContactFile);
  Contacts contacts;
  std::string error;
  ASSERT_TRUE(ReadContactFile(Write("photos.vcf", photos), contacts, error)) << error;
  ASSERT_EQ(contacts.size(), 1000u);
  // The last card is compared, which shows that reading went on past the 999 photos before it.
  EXPECT_EQ(contacts[999], (Contact{"Caller 999", {{"555 999", "mobile"}}}));

  std::string many = "Name,Phone\r\n";
  for (int i = 0; i < 100000; ++i)
    many += "C" + std::to_string(i) + "," + std::to_string(i) + "\r\n";
  ASSERT_TRUE(ReadContactFile(Write("many.csv", many), contacts, error)) << error;
  // contacts still held the 1,000 callers from the photo file, so this count also shows that a
  // read replaces the old contents instead of adding to them.
  EXPECT_EQ(contacts.size(), 100000u);
  EXPECT_EQ(contacts.back(), (Contact{"C99999", {{"99999", ""}}}));

  // 1,000 contacts of 201 numbers each: one card, or one Google field, holds them all.
  std::string tels, numbers;
  // 201 numbers for each of 1,000 contacts are 201,000, where 200 would be exactly the 200,000
  // allowed. The limit is on the total: no single contact here is large.
  for (int i = 0; i < 201; ++i) {
    tels += "TEL:" + std::to_string(i) + "\r\n";
    numbers += (i ? " ::: " : "") + std::to_string(i);
  }
  std::string cards, rows = "Name,Phone 1 - Value\r\n";
  for (int i = 0; i < 1000; ++i) {
    cards += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:C\r\n" + tels + "END:VCARD\r\n";
    rows += "C," + numbers + "\r\n";
  }
  // Keeps the case meaningful if the limit is raised.
  ASSERT_GT(1000u * 201u, kMostImportedNumbers);
  for (const auto& [name, text] :
       {std::pair{"toomany.vcf", cards}, std::pair{"toomany.csv", rows}}) {
    // Filled beforehand so that the check for empty below shows that a refused file clears what
    // the caller had, instead of leaving old or half-read contacts.
    contacts = {{"Old", {{"1", ""}}}};
    EXPECT_FALSE(ReadContactFile(Write(name, text), contacts, error)) << name;
    EXPECT_EQ(error, "it holds more than 200,000 phone numbers, more than one import takes");
    EXPECT_TRUE(contacts.empty()) << name;
  }
}

// A field of an export gone wrong: a number longer than the number field takes is no number and
// is left out (the list's entries could not hold it); a name that long is cut, at a character.
TEST_F(ContactFileTest, AnOverlongNumberIsLeftOutAndAnOverlongNameCut) {
  const std::string longName(10 << 20, 'x');
  std::string accents;
  // 300 letters of two bytes each, 600 bytes, so a cut at an odd byte count would split a letter.
  for (int i = 0; i < 300; ++i) accents += "\xC3\xA9";  // é
  Contacts contacts;
  std::string error;
  ASSERT_TRUE(ReadContactFile(
      Write("long.csv", "Name,Mobile Phone,Home Phone\r\nLong," + std::string(10 << 20, '5') +
                            ",555 1\r\n" + longName + ",555 2,\r\n" + accents + ",555 3,555 4\r\n"),
      contacts, error))
      << error;
  const ImportPlan plan = PlanImport(contacts, {}, NumberComparison("1"));
  // Counts numbers left out, not contacts: "Long" loses its mobile number and keeps its home
  // number.
  EXPECT_EQ(plan.tooLong, 1u);
  ASSERT_EQ(plan.added.size(), 4u);
  // The kind is added because the contact came with two numbers, even though one is left. The next
  // contact has a single number and gets no kind.
  EXPECT_EQ(plan.added[0].name.View(), "Long (home)");
  EXPECT_EQ(plan.added[1].name.View(), std::string(kLongestImportedText, 'x'));
  // The limit is 255 bytes and a letter takes two, so the cut falls at 254. The kind is added
  // after the cut and does not count towards the limit.
  const std::string cut = accents.substr(0, kLongestImportedText - 1);  // 127 whole letters
  EXPECT_EQ(plan.added[2].name.View(), cut + " (mobile)");
  EXPECT_EQ(plan.added[3].name.View(), cut + " (home)");
}

TEST_F(ContactFileTest, PlanNamesEachNumberAndLeavesOutNumbersTheListHas) {
  const std::vector<PhoneListEntry> existing = {{MString("Ann"), MString("(555) 123-4567")},
                                                {MString("Old"), MString("030 99")}};
  const Contacts contacts = {
      {"Ann Smith", {{"+1 555 123 4567", "mobile"}, {"555 222 3333", "home"}}},
      {"Bob", {{"15552223333", ""}}},  // the same number as Ann's home, written otherwise
      {"Cy", {{"030 99", "work"}}},
      {"Dee", {{"777 1", "home"}, {"777 2", "home"}, {"777 3", ""}}},
      {"", {{"888", ""}}},
  };
  // A number is compared with the list and also with those already planned from the same file.
  // Three are known: Ann Smith's mobile is Ann's number in the list, Bob's 15552223333 is the home
  // number planned just before it, and Cy's 030 99 is Old's.
  const ImportPlan plan = PlanImport(contacts, existing, NumberComparison("1"));
  std::vector<std::pair<std::string, std::string>> added;
  for (const PhoneListEntry& entry : plan.added)
    added.emplace_back(entry.name.View(), entry.number.View());
  // A kind is added to the name when a contact has several numbers. A second number of the same
  // kind is counted, "(home 2)", and one without a kind among several becomes "(other)". A contact
  // without a name stays without one.
  EXPECT_EQ(added,
            (std::vector<std::pair<std::string, std::string>>{{"Ann Smith (home)", "555 222 3333"},
                                                              {"Dee (home)", "777 1"},
                                                              {"Dee (home 2)", "777 2"},
                                                              {"Dee (other)", "777 3"},
                                                              {"", "888"}}));
  EXPECT_EQ(plan.known, 3u);
}

TEST_F(ContactFileTest, AdditionWritesAsTheEditorSavesAndKeepsEveryLine) {
  // \xE9 on its own is not valid UTF-8; the line must come through with its bytes unchanged. The
  // blank line is gone after the addition, while the three entries stay.
  WriteProgramFile("ZELPDIAL.CSV", "zed,9\r\nR\xE9my,\"1,2\"\r\n\r\nann,1\r\n");
  const std::vector<PhoneListEntry> added = {{MString("Bob \"B\" Smith"), MString("555 1")},
                                             {MString("Cy"), MString("555,2")}};
  ASSERT_TRUE(AddToPhoneList(PhoneListPath(), added));
  // Sorted by the stored text, as the editor sorts: a quoted name by its quote.
  EXPECT_EQ(
      ReadProgramFile("ZELPDIAL.CSV"),
      "\"Bob \"\"B\"\" Smith\",555 1\r\nann,1\r\nCy,\"555,2\"\r\nR\xE9my,\"1,2\"\r\nzed,9\r\n");

  // A list that cannot be replaced stays whole: here its name is a directory's.
  std::filesystem::remove(programDir_ / "ZELPDIAL.CSV");
  std::filesystem::create_directory(programDir_ / "ZELPDIAL.CSV");
  EXPECT_FALSE(AddToPhoneList(PhoneListPath(), added));
  EXPECT_TRUE(std::filesystem::is_directory(programDir_ / "ZELPDIAL.CSV"));
}

TEST_F(ContactFileTest, ExportImportedAgainGivesTheSameList) {
  // The last two lines are not in the plain form of two fields: one has an extra comma, the other
  // no comma at all. What ReadPhoneList makes of them has to survive the round trip as well.
  const std::string list =
      "Ann (mobile),555 1\r\nAnn (work),555 2\r\n\"Bob \"\"Q\"\" Li\",\"555,3\"\r\n"
      "J\xC3\xBCrgen M\xC3\xBCller,+49 30 1234\r\nSmith,John,555 4\r\n555 5\r\n";
  for (const char* file : {"out.vcf", "out.csv"}) {
    WriteProgramFile("ZELPDIAL.CSV", list);
    const std::vector<PhoneListEntry> before = ReadPhoneList(PhoneListPath());
    std::string error;
    const std::string path = (programDir_ / file).string();
    ASSERT_TRUE(WriteContactFile(path, before, error)) << error;
    // The list is emptied so that what is read afterwards can come from the exported file alone.
    WriteProgramFile("ZELPDIAL.CSV", "");
    Contacts contacts;
    ASSERT_TRUE(ReadContactFile(path, contacts, error)) << file << error;
    // An empty list and no country leave the digits' rule, by which short numbers agree only when
    // equal. The numbers in the list all differ, so none is left out as a repeat.
    const ImportPlan plan = PlanImport(contacts, {}, NumberComparison(""));
    ASSERT_TRUE(AddToPhoneList(PhoneListPath(), plan.added));
    const std::vector<PhoneListEntry> after = ReadPhoneList(PhoneListPath());
    ASSERT_EQ(after.size(), before.size()) << file;
    std::vector<std::string> a, b;
    for (const PhoneListEntry& e : before)
      b.push_back(std::string(e.name.View()) + "|" + std::string(e.number.View()));
    for (const PhoneListEntry& e : after)
      a.push_back(std::string(e.name.View()) + "|" + std::string(e.number.View()));
    // AddToPhoneList sorts by the stored text, which puts the quoted Bob line first, so the order
    // may differ from the list as written. Both sides are sorted to compare the entries alone.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b) << file;
  }
  // Left over from the first round of the loop; the second wrote out.csv.
  std::ifstream in(programDir_ / "out.vcf", std::ios::binary);
  const std::string vcf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(vcf.find("VERSION:3.0"), std::string::npos) << vcf;
  // The phone list has no column for the kind. This type can come from nothing but the "(mobile)"
  // at the end of Ann's name, so the export turns that ending back into a vCard type.
  EXPECT_NE(vcf.find("TYPE=CELL"), std::string::npos) << vcf;
}

}  // namespace
}  // namespace zelp
