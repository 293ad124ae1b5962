// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A program whose version record and icon the tests know in full.
#include "platform/version/versionrecord.h"

// The record tests expect these values literally, down to the number of strings, so a change here
// must be matched there. No translation is named; the tests look the strings up under 040904E4.
ZELP_VERSION_RECORD(.fileVersion = {2, 5, 300, 7}, .productVersion = {2, 5, 0, 0},
                    .fileFlags = zelp::VS_FF_PRERELEASE, .fileType = zelp::VFT_APP,
                    .strings = {{{"CompanyName", "ZELP Test Works"},
                                 {"FileDescription", "Version fixture"},
                                 {"FileVersion", "2.5.300.7"},
                                 {"InternalName", "FIXTURE"},
                                 {"OriginalFilename", "FIXTURE.EXE"},
                                 {"ProductName", "Fixture"},
                                 {"ProductVersion", "2.50"}}});

// The tests only read the program's file, so running it needs to do nothing.
int main() { return 0; }
