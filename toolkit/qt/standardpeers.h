#pragma once
// The native Qt peers of the standard controls: push buttons, check boxes,
// radio groups, group boxes, combo boxes, list boxes, tree views, memos,
// edits, spin edits and status bars. Labels, speed buttons, splitters,
// images and the controls placed on report bands keep the toolkit's painting.
namespace kv {

// Registers every factory below; harmless to repeat.
void RegisterStandardPeers();

void RegisterButtonPeers();
void RegisterListPeers();
void RegisterTreePeer();
void RegisterEditPeers();
void RegisterStatusBarPeer();

}  // namespace kv
