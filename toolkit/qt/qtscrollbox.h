#pragma once
// The peer of a scrolling control (TScrollBox, the report container): Qt
// scroll bars in the strips the model keeps for them, showing its ranges and
// positions. Moving one sets the model's Position, which scrolls the children
// as ScrollBy does, so their design positions stay right.
namespace kv {

void RegisterScrollBoxPeer();

}  // namespace kv
