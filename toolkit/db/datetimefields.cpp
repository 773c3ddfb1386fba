/*
 * Date and time fields read their stored value through RawFloat. A null value gives 0 as a number
 * and an empty string as text. The three classes differ only in their text: date and time (the
 * date alone at midnight), the date alone, or the time alone.
 */
#include "toolkit/db/datetimefields.h"

#include "toolkit/core/classbuilder.h"

namespace kv {

KV_IMPLEMENT_CLASS(TDateTimeField)
void TDateTimeField::RegisterMembers(TClassBuilder<TDateTimeField>&) {}
KV_IMPLEMENT_CLASS(TDateField)
void TDateField::RegisterMembers(TClassBuilder<TDateField>&) {}
KV_IMPLEMENT_CLASS(TTimeField)
void TTimeField::RegisterMembers(TClassBuilder<TTimeField>&) {}

TDateTime TDateTimeField::AsDateTime() const { return IsNull() ? 0 : RawFloat(); }
double TDateTimeField::AsFloat() const { return AsDateTime(); }
std::string TDateTimeField::AsString() const { return IsNull() ? std::string() : DateTimeToStr(RawFloat()); }
std::string TDateField::AsString() const { return IsNull() ? std::string() : DateToStr(RawFloat()); }
std::string TTimeField::AsString() const { return IsNull() ? std::string() : TimeToStr(RawFloat()); }

}  // namespace kv
