/*
 * Maps a stored integer to a boolean: any nonzero value is true, and null reads as false or 0 in
 * boolean and numeric form but as an empty string.
 */
#include "toolkit/db/booleanfield.h"

#include "toolkit/core/classbuilder.h"

namespace kv {

KV_IMPLEMENT_CLASS(TBooleanField)
void TBooleanField::RegisterMembers(TClassBuilder<TBooleanField>&) {}

std::string TBooleanField::AsString() const {
  if (IsNull()) return {};
  return RawInt() ? "True" : "False";
}
int64_t TBooleanField::AsLargeInt() const { return AsBoolean() ? 1 : 0; }
double TBooleanField::AsFloat() const { return AsBoolean() ? 1 : 0; }
bool TBooleanField::AsBoolean() const { return !IsNull() && RawInt() != 0; }

}  // namespace kv
