// LoadLibrary, GetProcAddress and FreeLibrary over dlopen: a "DLL" here is an ELF shared object
// that carries its DOS file name ("ZELPX.DLL"), found on the ZELP drives. Entry points are looked
// up by their plain (unmangled) names. Also OpenFile's existence test and the search it makes
// for a bare file name.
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
// How many times LoadLibrary was called in this process (a diagnostic).
int LoadLibraryCalls();

// OpenFile(OF_EXIST): the DOS path names an existing file that can be read.
bool DosFileExists(std::string_view dosPath);
// The DOS path OpenFile finds for a bare name: the current directory, the Windows and system
// directories, the program's directory, then each directory of the host PATH. "" when none.
std::string SearchDosFile(std::string_view fileName);

}  // namespace zelp
