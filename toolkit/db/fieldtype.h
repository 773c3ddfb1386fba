#pragma once
// The data types of fields and how the column types of the SQL drivers map to them.
#include <string>

namespace kv {

struct TTypeInfo;

enum class TFieldType { ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency,
                        ftBCD, ftDate, ftTime, ftDateTime, ftBlob, ftMemo, ftGraphic };
// Published-property information (the KV_ENUM_DECL declaration, spelt out to keep
// this header light).
const TTypeInfo* KVTypeInfo(TFieldType*);

// SQLite: from the declared type of a column ("VARCHAR(30)", "DATE", "numeric(10,2)",
// or empty for an expression); storageClass (1 integer, 2 float, 3 text, 4 blob,
// 5 null) types a column that has no declared type. size gets the declared length
// of strings and the scale of decimals.
TFieldType SqliteFieldType(const std::string& declaredType, int storageClass, int& size);

// PostgreSQL: from the column's type OID, with length and precision as the driver
// reports them (varchar length, numeric scale).
TFieldType PostgresFieldType(int typeOid, int length, int precision, int& size);

}  // namespace kv
