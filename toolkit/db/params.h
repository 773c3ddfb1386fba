#pragma once
// Query parameters: the ":Name" markers of a query's SQL, with their values.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kv {

class TField;

// Null, integer, float, Boolean or text.
using TParamValue = std::variant<std::monostate, int64_t, double, bool, std::string>;

class TParam {
public:
  explicit TParam(std::string name) : FName(std::move(name)) {}
  const std::string& Name() const { return FName; }
  const TParamValue& Value() const { return FValue; }
  bool IsNull() const { return FValue.index() == 0; }
  void Clear() { FValue = std::monostate{}; }
  void SetAsInteger(int64_t v) { FValue = v; }
  void SetAsFloat(double v) { FValue = v; }
  void SetAsBoolean(bool v) { FValue = v; }
  void SetAsString(const std::string& v) { FValue = v; }
  // The field's current value in the form that fits its type (dates as ISO text).
  void AssignField(const TField* field);

private:
  std::string FName;
  TParamValue FValue;
};

class TParams {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TParam& Items(int index);
  const TParam& Items(int index) const;
  // Without regard to case; nullptr when absent.
  TParam* FindParam(const std::string& name);
  // Raises EDatabaseError naming the parameter when absent.
  TParam& ParamByName(const std::string& name);
  // Keeps the values of parameters whose names stay.
  void SetNames(const std::vector<std::string>& names);

private:
  std::vector<TParam> FItems;
};

// An SQL text with its ":Name" markers replaced by "?", and the names in order
// of appearance (a name used twice appears twice). Markers inside quotes or
// comments, and PostgreSQL's "::" casts, are left alone.
struct TParsedSql {
  std::string Sql;
  std::vector<std::string> Names;
};
TParsedSql ParseSqlParams(const std::string& sql);

}  // namespace kv
