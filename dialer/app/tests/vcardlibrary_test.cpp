// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The vCard parser's library comes in with the first card read, not with the program: a
// program that links what the dialer links has not loaded it, and a vCard file read through
// the import's own reader loads it and gives its contacts.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialer/app/contactfile.h"
#include "platform/testing/libraryloaded.h"

namespace zelp {
namespace {

bool ParserLoaded() { return testing::LibraryLoaded("libebook-contacts-1.2.so.4"); }

// The one case of this program: it must run before anything else here has read a card.
TEST(VCardLibraryTest, TheParserIsLoadedByTheFirstCardReadNotWithTheProgram) {
  EXPECT_FALSE(ParserLoaded()) << "the dialer's start loads the vCard parser's library";
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("vcardlibrary-" + std::to_string(getpid()) + ".vcf");
  std::ofstream(file) << "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lee\r\nTEL;TYPE=CELL:555-0101\r\n"
                         "END:VCARD\r\n";
  std::vector<Contact> contacts;
  std::string error;
  const bool read = ReadContactFile(file.string(), contacts, error);
  std::filesystem::remove(file);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].name, "Ann Lee");
  ASSERT_EQ(contacts[0].numbers.size(), 1u);
  EXPECT_EQ(contacts[0].numbers[0].number, "555-0101");
  EXPECT_EQ(contacts[0].numbers[0].kind, "mobile");
  EXPECT_TRUE(ParserLoaded());
}

}  // namespace
}  // namespace zelp
