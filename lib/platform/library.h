// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// LoadLibrary, GetProcAddress and FreeLibrary over dlopen: a "DLL" here is an ELF shared object
// that carries its DOS file name ("ZELPX.DLL"), found on the ZELP drives. Entry points are looked
// up by their plain (unmangled) names.
#pragma once

#include <string>
#include <string_view>

namespace zelp {

struct LibraryModule;  // opaque: what LoadLibrary returns

// nullptr when the file is missing or is no loadable library (LibraryError says why).
LibraryModule* LoadLibrary(std::string_view dosPath);
void* GetProcAddress(LibraryModule* module, const char* name);
void FreeLibrary(LibraryModule* module);
std::string LibraryError();
// A plugin's way in: loads the library at dosPath and returns its entry name, with module holding
// the library. nullptr when the library cannot be loaded or has no such entry; module is then
// null (a library without the entry is freed again) and LibraryError says why.
void* LoadLibraryEntry(std::string_view dosPath, const char* name, LibraryModule*& module);
// How many times LoadLibrary was called in this process (a diagnostic).
int LoadLibraryCalls();

}  // namespace zelp
