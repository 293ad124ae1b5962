// Loading ZELPR.DLL.
#include "installer/ui/zelprlibrary.h"

#include <dlfcn.h>

#include "installer/zelpr/zelpr.h"
#include "platform/desktop/controlclass.h"
#include "platform/dospath.h"

namespace zelp::installer {
namespace {

void RegisterFromLibrary(const char* className, ZelprCreateFunction create) {
  RegisterControlClass(className, [create](const ControlTemplate&, QWidget* dialog) { return create(dialog); });
}

}  // namespace

bool ZelprLibrary::Load(const std::string& dosPath) {
  Free();
  std::string host = DosToHostPath(dosPath);
  handle_ = host.empty() ? nullptr : dlopen(host.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = why ? why : "no such file";
    return false;
  }
  auto entry = reinterpret_cast<int (*)(ZelprRegistrar)>(dlsym(handle_, kZelprRegisterEntry));
  if (!entry || entry(RegisterFromLibrary) != 1) {
    error_ = "the library has no usable ZelprRegister";
    Free();
    return false;
  }
  return true;
}

void ZelprLibrary::Free() {
  if (!handle_) return;
  UnregisterControlClass(kZelprClassName);
  dlclose(handle_);
  handle_ = nullptr;
}

}  // namespace zelp::installer
