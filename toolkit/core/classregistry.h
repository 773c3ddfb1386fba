#pragma once
// The registry of classes that the stream reader may create by name.
#include <initializer_list>
#include <string_view>

#include "toolkit/core/object.h"

namespace kv {

class TComponent;

// Registering the same class twice is harmless; another class of the same name
// raises EFilerError.
void RegisterClass(TClass cls);
void RegisterClasses(std::initializer_list<TClass> classes);
void UnRegisterClass(TClass cls);
template <typename... C>
void RegisterClasses() {
  RegisterClasses({C::StaticClass()...});
}

// Class names are compared without regard to case.
TClass GetClass(std::string_view name);   // nullptr when not registered
TClass FindClass(std::string_view name);  // raises EClassNotFound naming the class

// Creates a registered or known component class with an owner, completing its
// construction; raises EComponentError when the class cannot be created.
TComponent* CreateComponent(TClass cls, TComponent* owner);

}  // namespace kv
