#include "resources/zelpdial/dialerresources.h"

#include "platform/desktop/iconresource.h"
#include "resources/zelpdial/dialericon.h"
#include "resources/zelpdial/dialogs.h"
#include "resources/zelpdial/menus.h"
#include "resources/zelpdial/strings.h"

namespace zelp {

void RegisterDialerResources() {
  RegisterDialerStrings();
  RegisterDialerMenus();
  RegisterDialerDialogs();
  RegisterIconResource("#256", DialerIcon());  // the program icon, as the About box shows it
}

}  // namespace zelp
