/*
 * Assignment is a double dispatch: Assign asks the source to AssignTo this object, and the base
 * AssignTo raises. A copy therefore succeeds only when a derived class overrides Assign or
 * AssignTo. GetNamePath prefixes the owner's path.
 */
#include "toolkit/core/persistent.h"

#include "toolkit/core/classbuilder.h"

namespace kv {

KV_IMPLEMENT_CLASS(TPersistent)
void TPersistent::RegisterMembers(TClassBuilder<TPersistent>&) {}

// A null source raises "Cannot assign a nil to a ...".
void TPersistent::Assign(const TPersistent* source) {
  if (source != nullptr)
    source->AssignTo(this);
  else
    AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* dest) const { dest->AssignError(this); }

void TPersistent::AssignError(const TPersistent* source) const {
  std::string sourceName = source ? source->ClassName() : "nil";
  throw EConvertError("Cannot assign a " + sourceName + " to a " + ClassName());
}

// Example: an owner whose path is "Form1" gives "Form1.TFont". An owner with an empty path adds no
// prefix and no dot.
std::string TPersistent::GetNamePath() const {
  std::string result = ClassName();
  if (TPersistent* owner = GetOwner()) {
    std::string ownerPath = owner->GetNamePath();
    if (!ownerPath.empty()) result = ownerPath + "." + result;
  }
  return result;
}

}  // namespace kv
