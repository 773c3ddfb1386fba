#pragma once
// Makes the toolkit's control classes known to the stream reader by name.
namespace kv {

// Registers the forms, controls and menus of this layer; harmless to repeat.
void RegisterControlClasses();

}  // namespace kv
