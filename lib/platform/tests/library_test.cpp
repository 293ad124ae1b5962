// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/library.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dospath.h"
#include "platform/testing/temproot.h"

namespace zelp {
namespace {

// Loads libraries by DOS path and looks up an entry in the same call, with the module handed back
// through the last argument. Each case gets a fresh root holding a real library, PROBE.DLL, and a
// text file that merely has a library's name. On success the caller owns the module and frees it;
// on failure there must be nothing to free.
class LibraryEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(DosToHostPath("C:\\ZELP"));
    std::filesystem::copy_file(ZELP_LIBRARY_PROBE, DosToHostPath("C:\\ZELP\\PROBE.DLL"));
    testing::WriteHostFile(DosToHostPath("C:\\ZELP\\TEXT.DLL"), "not a library");
  }
  testing::TempRoot root_;
};

TEST_F(LibraryEntryTest, AnEntryComesWithItsLibraryKept) {
  LibraryModule* module = nullptr;
  auto probe = reinterpret_cast<int (*)()>(
      LoadLibraryEntry("C:\\ZELP\\PROBE.DLL", "ZelpLibraryProbe", module));
  ASSERT_NE(probe, nullptr) << LibraryError();
  ASSERT_NE(module, nullptr);
  // The call must come before FreeLibrary, as the code behind the pointer may be unmapped after
  // it.
  EXPECT_EQ(probe(), 1234);
  EXPECT_EQ(GetProcAddress(module, "ZelpLibraryProbe"), reinterpret_cast<void*>(probe));
  FreeLibrary(module);
}

// Whatever failed, the caller holds no library afterwards and has the loader's words for why.
TEST_F(LibraryEntryTest, NoEntryLeavesNoLibraryHeld) {
  // Three stages of failure: the library loads but lacks the entry, the file is no library, and
  // the file does not exist.
  const struct {
    const char* path;
    const char* entry;
  } cases[] = {
      {"C:\\ZELP\\PROBE.DLL", "ZelpNoSuchEntry"},
      {"C:\\ZELP\\TEXT.DLL", "ZelpLibraryProbe"},
      {"C:\\ZELP\\MISSING.DLL", "ZelpLibraryProbe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.entry);
    // A non-null marker that is never dereferenced: starting from null, an untouched argument
    // would pass unnoticed.
    LibraryModule* module = reinterpret_cast<LibraryModule*>(&root_);  // must be overwritten
    EXPECT_EQ(LoadLibraryEntry(c.path, c.entry, module), nullptr);
    EXPECT_EQ(module, nullptr);
  }
  LibraryModule* module = nullptr;
  LoadLibraryEntry("C:\\ZELP\\MISSING.DLL", "ZelpLibraryProbe", module);
  EXPECT_NE(LibraryError().find("MISSING.DLL"), std::string::npos) << LibraryError();
}

}  // namespace
}  // namespace zelp
