// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// VerFindFile and VerInstallFile of the version library over the drive tree: where a file of a
// given name already is and where it belongs, and the version-checked copy into place. The copy
// always goes through a temporary file beside the target and a rename, so an interrupted or
// failed install leaves the old file or the new one, never a cut file. Results are the library's
// bits; a file without a version record is never judged older.
#pragma once

#include <cstdint>

namespace zelp {

// VerFindFile flags and results.
constexpr uint16_t VFFF_ISSHAREDFILE = 0x0001;
constexpr uint16_t VFF_CURNEDEST = 0x0001;
constexpr uint16_t VFF_FILEINUSE = 0x0002;
constexpr uint16_t VFF_BUFFTOOSMALL = 0x0004;

// VerInstallFile flags and results.
constexpr uint16_t VIFF_FORCEINSTALL = 0x0001;
constexpr uint16_t VIFF_DONTDELETEOLD = 0x0002;
constexpr uint32_t VIF_TEMPFILE = 0x00000001;
constexpr uint32_t VIF_MISMATCH = 0x00000002;
constexpr uint32_t VIF_SRCOLD = 0x00000004;
constexpr uint32_t VIF_DIFFLANG = 0x00000008;
constexpr uint32_t VIF_DIFFCODEPG = 0x00000010;
constexpr uint32_t VIF_DIFFTYPE = 0x00000020;
constexpr uint32_t VIF_WRITEPROT = 0x00000040;
constexpr uint32_t VIF_FILEINUSE = 0x00000080;
constexpr uint32_t VIF_OUTOFSPACE = 0x00000100;
constexpr uint32_t VIF_ACCESSVIOLATION = 0x00000200;
constexpr uint32_t VIF_SHARINGVIOLATION = 0x00000400;
constexpr uint32_t VIF_CANNOTCREATE = 0x00000800;
constexpr uint32_t VIF_CANNOTDELETE = 0x00001000;
constexpr uint32_t VIF_CANNOTRENAME = 0x00002000;
constexpr uint32_t VIF_CANNOTDELETECUR = 0x00004000;
constexpr uint32_t VIF_OUTOFMEMORY = 0x00008000;
constexpr uint32_t VIF_CANNOTREADSRC = 0x00010000;
constexpr uint32_t VIF_CANNOTREADDST = 0x00020000;
constexpr uint32_t VIF_BUFFTOOSMALL = 0x00040000;

// Directories are DOS paths without a final backslash (a drive root keeps it). A shared file
// belongs in the system directory, or in the Windows or system directory where a copy already
// is; any other file belongs in appDir. curDir receives the directory of an existing copy
// (appDir first for a private file), or "". windowsDir nullptr means the Windows directory.
uint16_t VerFindFile(uint16_t flags, const char* fileName, const char* windowsDir,
                     const char* appDir, char* curDir, uint16_t* curDirLen, char* destDir,
                     uint16_t* destDirLen);

// Installs srcDir\srcFileName as destDir\destFileName. Without VIFF_FORCEINSTALL an existing
// target (or the copy in curDir) that is newer, of another language, code page or type, or
// read-only is kept and the reason returned. tmpFile receives the name of a temporary file only
// when the result holds VIF_TEMPFILE; a name left there by an earlier call is removed first.
// Returns 0 when the file was installed.
uint32_t VerInstallFile(uint16_t flags, const char* srcFileName, const char* destFileName,
                        const char* srcDir, const char* destDir, const char* curDir, char* tmpFile,
                        uint16_t* tmpFileLen);

}  // namespace zelp
