/*
 * Keeps the registered classes in one process-wide list, created on first use, that lookups scan
 * in order and compare by name without regard to case. Registration refuses a second class under a
 * name already taken. Component creation goes through the class's CreateComponent function and
 * then completes construction.
 */
#include "toolkit/core/classregistry.h"

#include <vector>

#include "toolkit/core/component.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/textutils.h"
#include "toolkit/core/typinfo.h"

namespace kv {

namespace {
std::vector<TClass>& Registry() {
  static std::vector<TClass> classes;
  return classes;
}
}  // namespace

void RegisterClass(TClass cls) {
  TClass existing = GetClass(cls->Name);
  // The same class object registered again is a no-op.
  if (existing == cls) return;
  if (existing) throw EFilerError("A class named " + cls->Name + " already exists");
  Registry().push_back(cls);
}

void RegisterClasses(std::initializer_list<TClass> classes) {
  for (TClass cls : classes) RegisterClass(cls);
}

void UnRegisterClass(TClass cls) {
  auto& list = Registry();
  std::erase(list, cls);
}

TClass GetClass(std::string_view name) {
  for (TClass cls : Registry())
    if (SameText(cls->Name, name)) return cls;
  return nullptr;
}

TClass FindClass(std::string_view name) {
  TClass cls = GetClass(name);
  if (!cls) throw EClassNotFound("Class " + std::string(name) + " not found");
  return cls;
}

TComponent* CreateComponent(TClass cls, TComponent* owner) {
  if (!cls->CreateComponent) throw EComponentError("Cannot create an instance of " + cls->Name);
  TComponent* component = cls->CreateComponent(owner);
  // AfterConstruction sends the owner's held-back insertion notice now that the object is fully
  // built.
  component->AfterConstruction();
  return component;
}

}  // namespace kv
