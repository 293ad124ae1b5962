// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A library for the library loader's tests: one plain entry, which says it is this library.
extern "C" int ZelpLibraryProbe() { return 1234; }
