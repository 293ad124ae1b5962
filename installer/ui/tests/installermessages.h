// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The installer's end-of-run messages as the user reads them, written out once for the tests that
// answer its boxes. They stand here in full, not read from the string table, so that a changed
// text fails the tests that expect it.
#pragma once

namespace zelp::installer {

// The install is done; the programs of the login start run from the next session on.
inline constexpr const char* kInstallCompleteText =
    "ZELP Install processing is complete, select OK to close Install. What starts with your "
    "session starts the next time you log in. \r\nIf the product includes a registration card, "
    "please take a moment to fill it out.";
// Removal: the question, and the message once the files are gone.
inline constexpr const char* kRemoveQuestionText = "Are you sure you want to remove the files?";
inline constexpr const char* kRemovedText =
    "The main application files have been deleted.  Additional configuration and shared files "
    "may still remain on your system.  The files can be located as ZELP*.*.  Select OK to close "
    "Install.";

}  // namespace zelp::installer
