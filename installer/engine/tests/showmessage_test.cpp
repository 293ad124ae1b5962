// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ShowMessage: owners, captions, modality and formatting.
#include "installer/engine/showmessage.h"

#include "installer/engine/tests/installer_fixture.h"

namespace zelp::installer::testing {
namespace {

// Checks which modality and caption ShowMessage gives a message box. host_.Expect states the text,
// style and answer, and the caption is read from host_.captions afterwards. Without a usable owner
// window kTask is added to the style, and the caption falls back to "Error!".
class ShowMessageTest : public InstallerTest {};

TEST_F(ShowMessageTest, NoOwnerIsTaskModalWithTheErrorCaption) {
  host_.Expect("Invalid Drive", MB_OK | kTask, IDOK);
  ShowMessage(ctx_, nullptr, IDS_INVALID_DRIVE, MessageText(), MB_OK);
  EXPECT_EQ(host_.captions.back(), "Error!");
}

TEST_F(ShowMessageTest, AnOwnerThatIsNoWindowCountsAsNone) {
  // The address of an int is not null, yet it is no window, so testing the owner for null would
  // not be enough.
  int notAWindow = 0;
  host_.Expect("x", MB_OK | kTask, IDOK);
  ShowMessage(ctx_, &notAWindow, "x", MessageText(), MB_OK);
  EXPECT_EQ(host_.captions.back(), "Error!");
}

TEST_F(ShowMessageTest, SystemModalStaysWithoutTaskModal) {
  host_.Expect("x", MB_OK | MB_SYSTEMMODAL, IDOK);
  // MB_SYSTEMMODAL already sets the modality, so kTask is not added to it.
  ShowMessage(ctx_, nullptr, "x", IDS_TITLE, MB_OK | MB_SYSTEMMODAL);
  EXPECT_EQ(host_.captions.back(), "ZELP Dialer Install Program");
}

TEST_F(ShowMessageTest, OwnerTitleIsTheCaptionWhenNoneIsGiven) {
  // A real owner makes the box modal to that window, so the expected style has no kTask.
  host_.Expect("Continue?", MB_YESNO, IDYES);
  EXPECT_EQ(ShowMessage(ctx_, TestHost::kDialog, IDS_CONTINUE, MessageText(), MB_YESNO), IDYES);
  EXPECT_EQ(host_.captions.back(), "Dialog Title");
}

}  // namespace
}  // namespace zelp::installer::testing
