#include "resources/zelpdial/dialerresources.h"

#include "resources/zelpdial/menus.h"
#include "resources/zelpdial/strings.h"

namespace zelp {

void RegisterDialerResources() {
  RegisterDialerStrings();
  RegisterDialerMenus();
}

}  // namespace zelp
