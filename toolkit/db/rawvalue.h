#pragma once
// TRawValue: one value as a driver delivers it, before it is converted to its
// column's type. Text and bytes point into the driver's buffers.
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/db/datetime.h"
#include "toolkit/db/fieldtype.h"

namespace kv {

class TRecordCache;

struct TRawValue {
  enum TKind { rkNull, rkInt, rkFloat, rkText, rkBlob, rkDateTime };
  TKind Kind = rkNull;
  int64_t Int = 0;
  double Float = 0;
  std::string_view Bytes;  // rkText (UTF-8) and rkBlob
  TDateTime DateTime = 0;

  // The value as text, for error messages.
  std::string ToString() const;
};

// Stores a value into the last row of the cache as its column's type wants it;
// false when the value does not fit the type (text in an integer column, a
// number in a date column). scale is the decimal places of exact decimals.
bool StoreRawValue(TRecordCache& cache, int column, TFieldType type, int scale, const TRawValue& value);

}  // namespace kv
