// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The default program for telephone links: found as the desktop finds it, taken by the dialer's
// item without a question when no program has it, only after a Yes when another one has.
#include "installer/engine/tellinkhandler.h"

#include "installer/engine/runremoval.h"

#include "installer/engine/tests/installer_fixture.h"
#include "platform/progman/xdgprogramgroup.h"

namespace zelp::installer::testing {
namespace {

// The tests run the link offer and the removal against a desktop built under the test root, then
// read back which .desktop entry opens a scheme. The constructor points the XDG variables at that
// root, DialerItem writes the menu entries, and a test adds the mimeapps.list or mimeinfo.cache it
// needs. OfferTelLinkHandler and RunRemoval then change the user's list, which UserList returns as
// text and DefaultLinkHandler interprets. An answer must be queued with host_.Expect before the
// call that asks the question.
class TelLinkHandlerTest : public InstallerTest {
 protected:
  TelLinkHandlerTest() {
    // The data and config directories play the user's own, sysdata and sysconfig the system-wide
    // ones, so the precedence between them can be tested.
    for (const char* dir : {"data/applications", "config", "sysdata/applications", "sysconfig"})
      std::filesystem::create_directories(root_.path() + "/" + dir);
    // The last argument 1 overwrites a value inherited from the session, so the lookup reads the
    // test's data directory and not that of the person running the tests.
    setenv("XDG_DATA_HOME", (root_.path() + "/data").c_str(), 1);
    setenv("XDG_DATA_DIRS", (root_.path() + "/sysdata").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root_.path() + "/sysconfig").c_str(), 1);
    // The group name decides the file names: "ZELP Dialer" gives the "zelp-zelp-dialer-" that
    // DialerItem must use.
    Script("[PMGroup]\nGroupName=ZELP Dialer\n");
  }
  // Only the second entry declares the two schemes. A result ending in "-2.desktop" therefore
  // shows that the Readme entry before it was passed over.
  void DialerItem() {
    std::filesystem::create_directories(root_.path() + "/data/applications");
    zelp::testing::WriteHostFile(
        root_.path() + "/data/applications/zelp-zelp-dialer-1.desktop",
        "[Desktop Entry]\nType=Application\nName=Readme\nExec=xdg-open x\n");
    zelp::testing::WriteHostFile(
        root_.path() + "/data/applications/zelp-zelp-dialer-2.desktop",
        "[Desktop Entry]\nType=Application\nName=ZELP Dialer\nExec=zelpdial %u\n"
        "MimeType=x-scheme-handler/tel;x-scheme-handler/callto;\n");
  }
  // The tests compare the whole text, so a moved line or a changed line ending counts as a
  // difference.
  std::string UserList() {
    return zelp::testing::ReadHostFile(root_.path() + "/config/mimeapps.list");
  }
};

// The files pile up from case to case. In the third, cached.desktop and vendor.desktop are still
// on disk and site.desktop must win, and added.desktop must lose although its section comes first.
// The last case also covers CRLF line endings.
TEST_F(TelLinkHandlerTest, TheDefaultIsFoundInTheOrderTheDesktopReadsIt) {
  struct Case {
    const char* file;
    const char* text;
    const char* handler;
  };
  // Each case adds a file that takes precedence over the ones before it.
  const Case cases[] = {
      {"sysdata/applications/mimeinfo.cache",
       "[MIME Cache]\nx-scheme-handler/tel=cached.desktop;other.desktop;\n", "cached.desktop"},
      {"sysdata/applications/mimeapps.list",
       "[Default Applications]\nx-scheme-handler/tel=vendor.desktop\n", "vendor.desktop"},
      {"sysconfig/mimeapps.list",
       "[Added Associations]\nx-scheme-handler/tel=added.desktop\n"
       "[Default Applications]\nx-scheme-handler/tel=site.desktop;\n",
       "site.desktop"},
      {"config/mimeapps.list",
       "[Default Applications]\r\ntext/plain=editor.desktop\r\n"
       "x-scheme-handler/tel=user.desktop\r\n",
       "user.desktop"},
  };
  EXPECT_EQ(DefaultLinkHandler("x-scheme-handler/tel"), "");
  zelp::testing::WriteHostFile(root_.path() + "/data/applications/mimeinfo.cache",
                               "[MIME Cache]\nx-scheme-handler/tel=ours.desktop;theirs.desktop;\n");
  // The second argument names an entry to pass over: ours.desktop heads the cache line, so the
  // answer is the next one.
  EXPECT_EQ(DefaultLinkHandler("x-scheme-handler/tel", "ours.desktop"), "theirs.desktop");
  // If it stayed, this cache would compete with the system cache of the first case, where
  // cached.desktop is expected.
  std::filesystem::remove(root_.path() + "/data/applications/mimeinfo.cache");
  for (const Case& c : cases) {
    zelp::testing::WriteHostFile(root_.path() + "/" + c.file, c.text);
    EXPECT_EQ(DefaultLinkHandler("x-scheme-handler/tel"), c.handler) << c.file;
  }
}

TEST_F(TelLinkHandlerTest, NoHandlerYetMakesTheDialerTheDefaultWithoutAsking) {
  DialerItem();
  // The desktop database already lists the new item; that alone is no one's choice.
  zelp::testing::WriteHostFile(root_.path() + "/data/applications/mimeinfo.cache",
                               "[MIME Cache]\nx-scheme-handler/tel=zelp-zelp-dialer-2.desktop;\n");
  OfferTelLinkHandler(ctx_, TestHost::kDialog);
  EXPECT_EQ(DefaultLinkHandler("x-scheme-handler/tel"), "zelp-zelp-dialer-2.desktop");
  EXPECT_EQ(DefaultLinkHandler("x-scheme-handler/callto"), "zelp-zelp-dialer-2.desktop");
  OfferTelLinkHandler(ctx_, TestHost::kDialog);  // already ours: nothing to ask
}

// The same offer is made twice on the same file: No must leave it byte for byte as it was, so the
// Yes starts from the same state.
TEST_F(TelLinkHandlerTest, AnotherHandlerIsReplacedOnlyAfterAYes) {
  DialerItem();
  const std::string list =
      "[Default Applications]\ntext/plain=editor.desktop\nx-scheme-handler/tel=phone.desktop\n"
      "[Added Associations]\nx-scheme-handler/tel=phone.desktop;\n";
  zelp::testing::WriteHostFile(root_.path() + "/config/mimeapps.list", list);
  // The two expected texts are the first and the last sentence of one message, so together the
  // runs check both its halves.
  host_.Expect("Telephone links (tel: and callto:) now open in phone.desktop.",
               MB_ICONQUESTION | MB_YESNO, IDNO);
  OfferTelLinkHandler(ctx_, TestHost::kDialog);
  EXPECT_EQ(UserList(), list);

  host_.Expect("Would you like ZELP Dialer to dial them instead?", MB_ICONQUESTION | MB_YESNO,
               IDYES);
  OfferTelLinkHandler(ctx_, TestHost::kDialog);
  // callto had no line and gets a new one at the top of the section. tel had phone.desktop, which
  // stays behind the dialer's entry in the same line.
  EXPECT_EQ(UserList(),
            "[Default Applications]\nx-scheme-handler/callto=zelp-zelp-dialer-2.desktop\n"
            "text/plain=editor.desktop\n"
            "x-scheme-handler/tel=zelp-zelp-dialer-2.desktop;phone.desktop\n"
            "[Added Associations]\nx-scheme-handler/tel=phone.desktop;\n");
  EXPECT_EQ(DefaultLinkHandler("x-scheme-handler/tel"), "zelp-zelp-dialer-2.desktop");
}

// After Remove no link names the removed menu entry; what the user had before the install is
// the file again, byte for byte, and another group's entry keeps what it has.
TEST_F(TelLinkHandlerTest, RemovalTakesOutOnlyWhatTheInstallAdded) {
  struct Case {
    const char* name;
    std::string list;  // the user's file before the install, "" for none
    std::string afterRemoval;
  };
  // The first case leaves an empty section, not a missing file. In the second the user's own
  // mention of the dialer's item must survive. In the third the other entry's name also begins
  // with "zelp-zelp-dialer-", so removing by that beginning alone would take too much.
  const Case cases[] = {
      {"NoFileBefore", "", "[Default Applications]\n"},
      {"AnotherHandlerBefore",
       "[Default Applications]\r\ntext/plain=editor.desktop\r\n"
       "x-scheme-handler/tel=phone.desktop;\r\n[Added Associations]\r\n"
       "x-scheme-handler/tel=zelp-zelp-dialer-2.desktop;\r\n",
       "[Default Applications]\r\ntext/plain=editor.desktop\r\n"
       "x-scheme-handler/tel=phone.desktop;\r\n[Added Associations]\r\n"
       "x-scheme-handler/tel=zelp-zelp-dialer-2.desktop;\r\n"},
      {"AnotherGroupsEntry",
       "[Default Applications]\nx-scheme-handler/callto=zelp-zelp-dialer-x-2.desktop\n",
       "[Default Applications]\nx-scheme-handler/callto=zelp-zelp-dialer-x-2.desktop\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must start from its own list, not from what the last removal left; removing a file
    // that is not there is no error.
    std::filesystem::remove(root_.path() + "/config/mimeapps.list");
    if (!c.list.empty())
      zelp::testing::WriteHostFile(root_.path() + "/config/mimeapps.list", c.list);
    DialerItem();
    // Only another program's hold on tel: brings the question. The third case has a foreign
    // callto: entry, yet the offer takes that scheme without asking.
    if (c.list.find("x-scheme-handler/tel=phone") != std::string::npos)
      host_.Expect("Telephone links (tel: and callto:) now open in phone.desktop.",
                   MB_ICONQUESTION | MB_YESNO, IDYES);
    OfferTelLinkHandler(ctx_, TestHost::kDialog);
    // Stop here if the offer did nothing, since the checks after the removal could then pass
    // without proving anything.
    ASSERT_EQ(DefaultLinkHandler("x-scheme-handler/callto"), "zelp-zelp-dialer-2.desktop");

    RunRemoval(ctx_, TestHost::kDialog);
    EXPECT_EQ(UserList(), c.afterRemoval);
    EXPECT_NE(DefaultLinkHandler("x-scheme-handler/tel"), "zelp-zelp-dialer-2.desktop");
    EXPECT_NE(DefaultLinkHandler("x-scheme-handler/callto"), "zelp-zelp-dialer-2.desktop");
  }
}

TEST_F(TelLinkHandlerTest, NoDialerItemOffersNothing) {
  zelp::testing::WriteHostFile(root_.path() + "/config/mimeapps.list",
                               "[Default Applications]\nx-scheme-handler/tel=phone.desktop\n");
  OfferTelLinkHandler(ctx_, TestHost::kDialog);
  EXPECT_EQ(DefaultLinkHandler("x-scheme-handler/tel"), "phone.desktop");
}

}  // namespace
}  // namespace zelp::installer::testing
