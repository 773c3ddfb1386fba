/*
 * Gives TObject its class information, built once on the first StaticClass call, and answers name
 * and ancestry questions through the most derived ClassType.
 */
#include "toolkit/core/object.h"

#include "toolkit/core/classbuilder.h"

namespace kv {

TClass TObject::StaticClass() {
  static const TClassInfo* info = MakeClassInfo<TObject>("TObject");
  return info;
}

const std::string& TObject::ClassName() const { return ClassType()->Name; }

bool TObject::InheritsFrom(TClass ancestor) const { return ClassType()->InheritsFrom(ancestor); }

}  // namespace kv
