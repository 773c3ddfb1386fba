/*
 * Implements the base field: binding to a dataset column, reading the current record's raw values
 * from the dataset's record cache, and the conversion errors. Subclasses override the As readers
 * for the types they hold. The base versions raise EConvertError naming the field, so asking for a
 * form the class does not override fails with a clear message. StorageOf and CreateFieldForType
 * map a column type to its cache storage and to its field class.
 */
#include "toolkit/db/field.h"

#include <limits>

#include "toolkit/core/classbuilder.h"
#include "toolkit/core/textutils.h"
#include "toolkit/db/blobfields.h"
#include "toolkit/db/booleanfield.h"
#include "toolkit/db/dataset.h"
#include "toolkit/db/datetimefields.h"
#include "toolkit/db/numericfields.h"
#include "toolkit/db/recordcache.h"
#include "toolkit/db/stringfield.h"

namespace kv {

KV_IMPLEMENT_CLASS(TField)
void TField::RegisterMembers(TClassBuilder<TField>&) {}

TField::TField(TComponent* owner) : TComponent(owner) {}

void TField::Bind(TDataSet* dataSet, int fieldNo, const std::string& fieldName, TFieldType dataType, int size) {
  FDataSet = dataSet;
  FFieldNo = fieldNo;
  FFieldName = fieldName;
  FDataType = dataType;
  FSize = size;
}

// The result is -1 with no bound dataset or after Retire. IsNull then reports null, so readers
// that check IsNull first never reach the cache.
int TField::CurrentRow() const { return FDataSet && !FRetired ? FDataSet->ActiveRow() : -1; }

bool TField::IsNull() const {
  int row = CurrentRow();
  return row < 0 || FDataSet->RecordCache().IsNull(row, Column());
}

// CurrentRow is used unchecked here, so callers must have seen IsNull return false.
int64_t TField::RawInt() const { return FDataSet->RecordCache().Int(CurrentRow(), Column()); }
double TField::RawFloat() const { return FDataSet->RecordCache().Float(CurrentRow(), Column()); }
std::string_view TField::RawBytes() const { return FDataSet->RecordCache().Bytes(CurrentRow(), Column()); }

void TField::ConversionError(const char* what) const {
  throw EConvertError(Format("Field '%s' cannot be read as %s", {FFieldName, what}));
}

void TField::ValueError(const std::string& text, const char* what) const {
  throw EConvertError(Format("'%s' is not a valid %s value for field '%s'", {text, what, FFieldName}));
}

std::string TField::AsString() const { ConversionError("text"); }

// Narrows the subclass's 64-bit value. For example, 3000000000 exceeds 2147483647 and raises
// "'3000000000' is not a valid 32-bit integer value for field ...".
int32_t TField::AsInteger() const {
  int64_t v = AsLargeInt();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    ValueError(IntToStr(v), "32-bit integer");
  return static_cast<int32_t>(v);
}

int64_t TField::AsLargeInt() const { ConversionError("an integer"); }
double TField::AsFloat() const { ConversionError("a float"); }
bool TField::AsBoolean() const { ConversionError("a Boolean"); }
TDateTime TField::AsDateTime() const { ConversionError("a date"); }

// Booleans are kept as integers, and dates and times as floats. Strings, exact decimals, blobs and
// unknown types fall to bytes.
TStorage StorageOf(TFieldType type) {
  switch (type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftBoolean:
      return TStorage::stInt;
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
      return TStorage::stFloat;
    default:
      return TStorage::stBytes;
  }
}

// ftString and ftUnknown both reach the default and get a TStringField.
TField* CreateFieldForType(TFieldType type, TComponent* owner) {
  switch (type) {
    case TFieldType::ftSmallint: return TSmallintField::Create(owner);
    case TFieldType::ftInteger: return TIntegerField::Create(owner);
    case TFieldType::ftWord: return TWordField::Create(owner);
    case TFieldType::ftBoolean: return TBooleanField::Create(owner);
    case TFieldType::ftFloat: return TFloatField::Create(owner);
    case TFieldType::ftCurrency: return TCurrencyField::Create(owner);
    case TFieldType::ftBCD: return TBCDField::Create(owner);
    case TFieldType::ftDate: return TDateField::Create(owner);
    case TFieldType::ftTime: return TTimeField::Create(owner);
    case TFieldType::ftDateTime: return TDateTimeField::Create(owner);
    case TFieldType::ftBlob: return TBlobField::Create(owner);
    case TFieldType::ftMemo: return TMemoField::Create(owner);
    case TFieldType::ftGraphic: return TGraphicField::Create(owner);
    default: return TStringField::Create(owner);
  }
}

}  // namespace kv
