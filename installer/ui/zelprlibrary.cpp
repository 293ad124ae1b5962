// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Loading ZELPR.DLL.
#include "installer/ui/zelprlibrary.h"

#include "installer/zelpr/zelpr.h"
#include "platform/desktop/controlclass.h"

namespace zelp::installer {
namespace {

// Joins the library's plain function-pointer interface to the dialog builder: Load opens the
// module, finds its one entry point and hands it this function, which wraps the given creator in a
// closure that drops the control template.
void RegisterFromLibrary(const char* className, ZelprCreateFunction create) {
  RegisterControlClass(
      className, [create](const ControlTemplate&, QWidget* dialog) { return create(dialog); });
}

}  // namespace

bool ZelprLibrary::Load(const std::string& dosPath) {
  Free();
  module_ = LoadLibrary(dosPath);
  if (!module_) {
    error_ = LibraryError();
    return false;
  }
  auto entry =
      reinterpret_cast<int (*)(ZelprRegistrar)>(GetProcAddress(module_, kZelprRegisterEntry));
  // An opened library that lacks the entry or answers anything but 1 is closed again, so Loaded()
  // is true only after the entry has succeeded.
  if (!entry || entry(RegisterFromLibrary) != 1) {
    error_ = "the library has no usable ZelprRegister";
    Free();
    return false;
  }
  return true;
}

void ZelprLibrary::Free() {
  if (!module_) return;
  UnregisterControlClass(kZelprClassName);
  FreeLibrary(module_);
  module_ = nullptr;
}

}  // namespace zelp::installer
