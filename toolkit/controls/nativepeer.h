#pragma once
// Native peers: a window peer that is a native widget draws its control and
// interprets the user's input itself. A control shown through one leaves its
// own reactions to mouse and keys out and follows what the peer reports
// through the control's methods.
namespace kv {

class TWinControl;

// Mixed into the peers that are native widgets.
class TNativeWidgetPeer {
public:
  virtual ~TNativeWidgetPeer() = default;
};

// True when the control is shown through a native widget peer.
bool HasNativePeer(const TWinControl* control);

}  // namespace kv
