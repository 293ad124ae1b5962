// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The entry points of ZELPR.DLL, the library that supplies the installer's progress control
// (window class "zelpr"). The installer loads it at run time and hands it the registration
// function; the control answers SetRange(int steps) and SetPosition(int done), invokable
// through Qt's meta-object system (the range and position messages of the status window).
#pragma once

class QWidget;

extern "C" {
// Creates one control as a child of the dialog.
using ZelprCreateFunction = QWidget* (*)(QWidget* dialog);
// The program's class registration: the class name and how to create a control of it.
using ZelprRegistrar = void (*)(const char* className, ZelprCreateFunction create);

// Registers "zelpr" through registrar; returns 1.
int ZelprRegister(ZelprRegistrar registrar);
}

inline constexpr const char* kZelprClassName = "zelpr";
inline constexpr const char* kZelprRegisterEntry = "ZelprRegister";
