/*
 * Tells whether a control's window peer is a native widget, by checking the peer's dynamic type.
 */
#include "toolkit/controls/nativepeer.h"

#include "toolkit/controls/host.h"
#include "toolkit/controls/wincontrol.h"

namespace kv {

bool HasNativePeer(const TWinControl* control) {
  return control && dynamic_cast<const TNativeWidgetPeer*>(control->Peer()) != nullptr;
}

}  // namespace kv
