/*
 * Maps the column types reported by the SQLite and PostgreSQL drivers to TFieldType and fills size
 * alongside. SqliteFieldType tests specific type names before SQLite's generic affinity rules, so
 * the order of its checks decides the result.
 */
#include "toolkit/db/fieldtype.h"

#include <cstdlib>

#include "toolkit/core/textutils.h"
#include "toolkit/core/typinfo.h"

namespace kv {

KV_ENUM_IMPL(TFieldType, "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat",
             "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftBlob", "ftMemo", "ftGraphic")

namespace {
// The first number in parentheses: VARCHAR(30) -> 30; NUMERIC(10,2) -> 2 with second.
int DeclaredNumber(const std::string& type, bool second) {
  size_t open = type.find('(');
  if (open == std::string::npos) return 0;
  size_t pos = open + 1;
  if (second) {
    size_t comma = type.find(',', open);
    if (comma == std::string::npos) return 0;
    pos = comma + 1;
  }
  // With no parenthesis, or no comma when second is asked for, the result is 0; "DECIMAL(10)"
  // gives scale 0. atoi stops at the first non-digit, so "30)" reads as 30.
  return std::atoi(type.c_str() + pos);
}
}  // namespace

TFieldType SqliteFieldType(const std::string& declaredType, int storageClass, int& size) {
  size = 0;
  const std::string t = UpperCase(declaredType);
  // The base name, before any length or precision.
  const std::string base = t.substr(0, t.find('('));
  // has matches anywhere in the base name. is matches the whole base name or its first word only:
  // is("TIME") accepts "TIME WITH TIME ZONE" but not "TIMESTAMP".
  auto has = [&](const char* word) { return base.find(word) != std::string::npos; };
  auto is = [&](const char* word) { return base == word || base.rfind(std::string(word) + " ", 0) == 0; };

  // With no declared type, the storage class decides; text (3) and null (5) reach the default and
  // become ftString.
  if (t.empty()) {
    switch (storageClass) {
      case 1: return TFieldType::ftInteger;
      case 2: return TFieldType::ftFloat;
      case 4: return TFieldType::ftBlob;
      default: return TFieldType::ftString;
    }
  }
  // Names that say more than SQLite's type affinity first.
  if (is("BOOLEAN") || is("BOOL")) return TFieldType::ftBoolean;
  if (is("DATETIME") || has("TIMESTAMP")) return TFieldType::ftDateTime;
  if (is("DATE")) return TFieldType::ftDate;
  if (is("TIME")) return TFieldType::ftTime;
  if (is("SMALLINT") || is("INT2")) return TFieldType::ftSmallint;
  // This check must come before has("INT"). "UNSIGNED SMALLINT" does not start with SMALLINT, so
  // the test above misses it, and has("INT") would make it ftInteger.
  if (is("WORD") || is("UNSIGNED SMALLINT")) return TFieldType::ftWord;
  if (is("MONEY") || is("CURRENCY")) return TFieldType::ftCurrency;
  if (is("DECIMAL") || is("NUMERIC")) {
    size = DeclaredNumber(t, true);
    return TFieldType::ftBCD;
  }
  // This check must also precede has("TEXT"), or "LONGTEXT" would become a plain ftString.
  if (is("MEMO") || has("CLOB") || is("LONGTEXT") || is("MEDIUMTEXT")) return TFieldType::ftMemo;
  if (is("GRAPHIC") || is("IMAGE") || is("PICTURE")) return TFieldType::ftGraphic;
  // SQLite's affinity rules, in their order.
  if (has("INT")) return TFieldType::ftInteger;
  if (has("CHAR") || has("TEXT")) {
    size = DeclaredNumber(t, false);
    return TFieldType::ftString;
  }
  if (has("BLOB")) return TFieldType::ftBlob;
  // A name matching nothing, such as "NUMBER", takes the final numeric-affinity return below,
  // which is also ftFloat.
  if (has("REAL") || has("FLOA") || has("DOUB")) return TFieldType::ftFloat;
  return TFieldType::ftFloat;  // numeric affinity
}

// size takes the reported length for the character types and the precision argument for numeric; a
// value of 0 or less gives 0.
TFieldType PostgresFieldType(int typeOid, int length, int precision, int& size) {
  size = 0;
  switch (typeOid) {
    case 16: return TFieldType::ftBoolean;
    case 17: return TFieldType::ftBlob;
    case 20: case 23: case 26: return TFieldType::ftInteger;  // int8, int4, oid
    case 21: return TFieldType::ftSmallint;
    case 700: case 701: return TFieldType::ftFloat;
    case 790: return TFieldType::ftCurrency;
    case 1700:
      size = precision > 0 ? precision : 0;
      return TFieldType::ftBCD;
    case 1082: return TFieldType::ftDate;
    case 1083: case 1266: return TFieldType::ftTime;
    case 1114: case 1184: return TFieldType::ftDateTime;
    case 18: case 19: case 1042: case 1043:  // char, name, bpchar, varchar
      size = length > 0 ? length : 0;
      return TFieldType::ftString;
    default: return TFieldType::ftString;  // text, json, uuid, ...: their text form
  }
}

}  // namespace kv
