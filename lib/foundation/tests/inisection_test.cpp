// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/inisection.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/profile.h"
#include "temp_settings_file.h"

namespace zelp {
namespace {

// Reads the key names and values of a whole INI section into arrays and writes an array back as
// numbered keys, each time on a temporary file. The helper below joins an array into one line,
// with "-" for an absent item and nothing between the commas for an empty string, so the
// expectations can tell the two apart. The large sections come from NumberedSection and probe the
// buffer growth and the size limit of the key list.
std::string Texts(const MArray& array) {
  std::string out;
  for (int i = 0; i < array.GetCount(); ++i) {
    if (i) out += ",";
    const MString* text = array.GetAt<MString>(i);
    out += text ? std::string(text->View()) : "-";
  }
  return out;
}

class IniSectionTest : public ::testing::Test {
 protected:
  // A section of count keys named prefix + a zero-padded number of width digits.
  static std::string NumberedSection(const char* prefix, int count, int width) {
    std::string text = "[Codes]\r\n";
    for (int i = 0; i < count; ++i) {
      std::string number = std::to_string(i);
      // width must be at least the number of digits of count - 1: the subtraction is unsigned and
      // would wrap to a huge length for the padding.
      text += prefix + std::string(width - number.size(), '0') + number + "=v" + number + "\r\n";
    }
    return text;
  }

  testing::TempSettingsFile file;
  const MString section{"Codes"};
};

TEST_F(IniSectionTest, KeysComeInFileOrder) {
  // The blank line and the "=d" line, which has no name, add no key; the others keep the file's
  // order and are not sorted.
  file.Write("[Other]\nx=1\n[Codes]\n30=a\nZed=b\n1=c\n\n=d\n4a=e\n");
  EXPECT_EQ(Texts(*ReadSectionKeys(file.path(), section, false)), "30,Zed,1,4a");
}

TEST_F(IniSectionTest, DigitsOnlyKeepsNamesOfDigits) {
  file.Write("[Codes]\n30=a\nZed=b\n1=c\n4a=e\n007=f\n");
  EXPECT_EQ(Texts(*ReadSectionKeys(file.path(), section, true)), "30,1,007");
}

TEST_F(IniSectionTest, MissingSectionOrFileHasNoKeys) {
  EXPECT_EQ(ReadSectionKeys(file.path(), section, false)->GetCount(), 0);
  file.Write("[Other]\nx=1\n");
  EXPECT_EQ(ReadSectionKeys(file.path(), section, false)->GetCount(), 0);
}

TEST_F(IniSectionTest, SectionOf2000KeysIsReadWhole) {
  // Read with digits only, so the filter too has to work across the whole list, up to its last
  // name.
  file.Write(NumberedSection("", 2000, 4));
  MRef<MArray> keys = ReadSectionKeys(file.path(), section, true);
  ASSERT_EQ(keys->GetCount(), 2000);
  EXPECT_EQ(*keys->GetAt<MString>(0), "0000");
  EXPECT_EQ(*keys->GetAt<MString>(1999), "1999");
}

TEST_F(IniSectionTest, KeyListJustPastTheFirstBufferIsReadWhole) {
  // 103 names of 4 characters and a NUL: 515 bytes, more than the first 512-byte read holds.
  file.Write(NumberedSection("", 103, 4));
  EXPECT_EQ(ReadSectionKeys(file.path(), section, false)->GetCount(), 103);
}

TEST_F(IniSectionTest, KeyListOver32KilobytesIsCut) {
  // 4000 names of 10 characters and a NUL: 44,000 bytes; the largest read holds 32,254.
  file.Write(NumberedSection("Key", 4000, 7));
  MRef<MArray> keys = ReadSectionKeys(file.path(), section, false);
  EXPECT_LT(keys->GetCount(), 4000);
  // 32254 / 11 is 2932 whole names, and one name either way is allowed for how the cut falls.
  EXPECT_GE(keys->GetCount(), 32254 / 11 - 1);
  EXPECT_LE(keys->GetCount(), 32254 / 11 + 1);
  // The last key is left out because the cut may fall inside its name; all before it must be
  // complete and in order.
  for (int i = 0; i < keys->GetCount() - 1; ++i) {
    std::string number = std::to_string(i);
    ASSERT_EQ(*keys->GetAt<MString>(i), "Key" + std::string(7 - number.size(), '0') + number);
  }
}

TEST_F(IniSectionTest, ValuesOfTheSectionsOwnKeys) {
  file.Write("[Codes]\n1=one\nname=x\n2=\n3=three\n");
  // The key "2" has no text after its equals sign and still yields an item, an empty string, so
  // values stay in step with the keys.
  EXPECT_EQ(Texts(*ReadSectionValues(file.path(), section, nullptr, true)), "one,,three");
  EXPECT_EQ(Texts(*ReadSectionValues(file.path(), section, nullptr, false)), "one,x,,three");
}

TEST_F(IniSectionTest, ValuesOfAGivenKeyListKeepTheirIndexes) {
  file.Write("[Codes]\n1=one\n3=three\n");
  MArray keys;
  keys.Add(MakeRef<MString>("3"));
  keys.Add(nullptr);
  keys.Add(MakeRef<MString>("missing"));
  keys.Add(MakeRef<MString>("1"));
  // An absent key gives an absent value and a key missing from the file gives an empty string.
  // Neither shortens the result, so value i belongs to key i.
  EXPECT_EQ(Texts(*ReadSectionValues(file.path(), section, &keys, false)), "three,-,,one");
}

TEST_F(IniSectionTest, ValuesAreCutTo254Characters) {
  file.Write("[Codes]\n1=" + std::string(400, 'v') + "\n");
  MRef<MArray> values = ReadSectionValues(file.path(), section, nullptr, true);
  EXPECT_EQ(values->GetAt<MString>(0)->GetLength(), 254);
}

TEST_F(IniSectionTest, WriteSectionListReplacesTheSectionWithNumberedKeys) {
  file.Write("[Codes]\nold=1\nCode9=gone\n[Other]\nx=1\n");
  MArray items;
  items.Add(MakeRef<MString>("zero"));
  items.Add(nullptr);
  items.Add(MakeRef<MString>("two"));
  WriteSectionList(file.path(), section, "Code", items);
  // The number in a key is the item's index, so the absent item 1 leaves a gap and "two" is stored
  // as Code2. The earlier keys are gone, including Code9 with the same prefix.
  EXPECT_EQ(Texts(*ReadSectionKeys(file.path(), section, false)), "Code0,Code2");
  EXPECT_EQ(Texts(*ReadSectionValues(file.path(), section, nullptr, false)), "zero,two");
  EXPECT_EQ(GetPrivateProfileInt("Other", "x", 0, file.path().GetText()), 1);
}

TEST_F(IniSectionTest, EmptyListRemovesTheSection) {
  file.Write("[Codes]\n1=a\n");
  WriteSectionList(file.path(), section, "", MArray());
  EXPECT_EQ(ReadSectionKeys(file.path(), section, false)->GetCount(), 0);
}

}  // namespace
}  // namespace zelp
