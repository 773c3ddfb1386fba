/*
 * Registers each standard native peer factory once; later calls return at once.
 */
#include "toolkit/qt/standardpeers.h"

namespace kv {

void RegisterStandardPeers() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterButtonPeers();
  RegisterListPeers();
  RegisterTreePeer();
  RegisterEditPeers();
  RegisterStatusBarPeer();
}

}  // namespace kv
