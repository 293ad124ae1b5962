// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The codes of a message box: the MB_* style bits a box is asked for with and the IDOK ... IDNO
// results its buttons give (also the ids of a dialog's standard buttons). Plain constants with
// the platform's values, free of Qt, so that logic which asks the user (the installer's engine)
// needs no part of the desktop layer; platform/desktop/messagebox shows the boxes.
#pragma once

#include <cstdint>

namespace zelp {

constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_OKCANCEL = 0x0001;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x0002;
constexpr unsigned MB_YESNOCANCEL = 0x0003;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_RETRYCANCEL = 0x0005;
constexpr unsigned MB_TYPEMASK = 0x000F;
constexpr unsigned MB_ICONHAND = 0x0010;
constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
constexpr unsigned MB_ICONASTERISK = 0x0040;
constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr unsigned MB_ICONMASK = 0x00F0;
constexpr unsigned MB_DEFBUTTON1 = 0x0000;
constexpr unsigned MB_DEFBUTTON2 = 0x0100;
constexpr unsigned MB_DEFBUTTON3 = 0x0200;
constexpr unsigned MB_DEFMASK = 0x0F00;
constexpr unsigned MB_APPLMODAL = 0x0000;
constexpr unsigned MB_SYSTEMMODAL = 0x1000;
constexpr unsigned MB_TASKMODAL = 0x2000;

constexpr uint16_t IDOK = 1;
constexpr uint16_t IDCANCEL = 2;
constexpr uint16_t IDABORT = 3;
constexpr uint16_t IDRETRY = 4;
constexpr uint16_t IDIGNORE = 5;
constexpr uint16_t IDYES = 6;
constexpr uint16_t IDNO = 7;

}  // namespace zelp
