#pragma once
// TField: one column of a dataset, read on the dataset's current record.
//
// A dataset that has no persistent fields creates one field object per column
// when it opens (owned by the dataset) and frees them when it closes. Values are
// read-only: reports only read their data. A null value reads as "", 0 or false.
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/core/component.h"
#include "toolkit/db/datetime.h"
#include "toolkit/db/fieldtype.h"

namespace kv {

class TDataSet;

class TField : public TComponent {
  KV_CLASS(TField, TComponent)
public:
  explicit TField(TComponent* owner);

  TDataSet* DataSet() const { return FDataSet; }
  const std::string& FieldName() const { return FFieldName; }
  // 1 for the first column of the result.
  int FieldNo() const { return FFieldNo; }
  // Position in the dataset's Fields, from 0.
  int Index() const { return FFieldNo - 1; }
  TFieldType DataType() const { return FDataType; }
  // Declared length of strings, scale of decimals, else 0.
  int Size() const { return FSize; }

  bool IsNull() const;
  virtual std::string AsString() const;
  // Raises EConvertError naming the field when the value does not fit 32 bits.
  virtual int32_t AsInteger() const;
  virtual int64_t AsLargeInt() const;
  virtual double AsFloat() const;
  virtual bool AsBoolean() const;
  virtual TDateTime AsDateTime() const;
  // The value as a user reads it: "" for null, dates in the short date format.
  virtual std::string DisplayText() const { return AsString(); }

  // Set by the dataset when it creates the field for a column.
  void Bind(TDataSet* dataSet, int fieldNo, const std::string& fieldName, TFieldType dataType, int size);
  // The dataset made a new field for the column (its type changed); this one
  // reads as null from now on instead of misreading the column.
  void Retire() { FRetired = true; }

protected:
  // The current record's row in the dataset's cache, or -1 when there is none.
  int CurrentRow() const;
  int Column() const { return FFieldNo - 1; }
  // Raw values of the current record (callers check IsNull first).
  int64_t RawInt() const;
  double RawFloat() const;
  std::string_view RawBytes() const;
  [[noreturn]] void ConversionError(const char* what) const;
  [[noreturn]] void ValueError(const std::string& text, const char* what) const;

private:
  TDataSet* FDataSet = nullptr;
  bool FRetired = false;
  std::string FFieldName;
  int FFieldNo = 0;
  TFieldType FDataType = TFieldType::ftUnknown;
  int FSize = 0;
};

// How each column type is kept in the record cache.
enum class TStorage { stInt, stFloat, stBytes };
TStorage StorageOf(TFieldType type);

// Creates the field class that fits a column type, owned by owner.
TField* CreateFieldForType(TFieldType type, TComponent* owner);

}  // namespace kv
