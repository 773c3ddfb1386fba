/*
 * Implements query parameters and the scan that turns ":Name" markers into "?" placeholders.
 * ParseSqlParams returns the rewritten SQL and the marker names. TParams::SetNames rebuilds the
 * list from those names, carrying over the values of names already present. AssignField fills a
 * parameter from a field's current value.
 */
#include "toolkit/db/params.h"

#include <cctype>

#include "toolkit/core/textutils.h"
#include "toolkit/db/dberror.h"
#include "toolkit/db/field.h"

namespace kv {

void TParam::AssignField(const TField* field) {
  // A missing field and a null value both leave the parameter null.
  if (!field || field->IsNull()) {
    Clear();
    return;
  }
  switch (field->DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
      FValue = field->AsLargeInt();
      break;
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
      FValue = field->AsFloat();
      break;
    case TFieldType::ftBoolean:
      FValue = field->AsBoolean();
      break;
    case TFieldType::ftDate:
      // Dates and times are passed as ISO-style text, not as the TDateTime number.
      FValue = FormatDateTime("yyyy-mm-dd", field->AsDateTime());
      break;
    case TFieldType::ftTime:
      FValue = FormatDateTime("hh:nn:ss", field->AsDateTime());
      break;
    case TFieldType::ftDateTime:
      FValue = FormatDateTime("yyyy-mm-dd hh:nn:ss", field->AsDateTime());
      break;
    default:  // text, exact decimals, blobs: as stored
      FValue = field->AsString();
      break;
  }
}

TParam& TParams::Items(int index) {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  return FItems[static_cast<size_t>(index)];
}

const TParam& TParams::Items(int index) const {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  return FItems[static_cast<size_t>(index)];
}

TParam* TParams::FindParam(const std::string& name) {
  for (auto& p : FItems)
    if (SameText(p.Name(), name)) return &p;
  return nullptr;
}

TParam& TParams::ParamByName(const std::string& name) {
  if (TParam* p = FindParam(name)) return *p;
  throw EDatabaseError("Parameter '" + name + "' not found");
}

// Names are merged case-insensitively. For example, {"Id", "ID", "Name"} with an old "id" holding
// 5 gives "id" (5) and a null "Name". A kept parameter is copied whole, so it keeps its old
// spelling.
void TParams::SetNames(const std::vector<std::string>& names) {
  std::vector<TParam> items;
  for (const auto& name : names) {
    bool seen = false;
    for (const auto& p : items) seen = seen || SameText(p.Name(), name);
    if (seen) continue;
    TParam* old = FindParam(name);
    items.push_back(old ? *old : TParam(name));
  }
  FItems = std::move(items);
}

TParsedSql ParseSqlParams(const std::string& sql) {
  TParsedSql out;
  const size_t n = sql.size();
  auto isNameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (size_t i = 0; i < n;) {
    char c = sql[i];
    // For example, 'it''s :x' stays one literal, so :x is not taken as a marker.
    if (c == '\'' || c == '"') {  // quoted text or identifier; doubled quotes stay inside
      size_t j = i + 1;
      while (j < n) {
        if (sql[j] == c) {
          if (j + 1 < n && sql[j + 1] == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      // An unclosed quote runs to the end of the text, and min keeps j from passing n.
      j = std::min(j + 1, n);
      out.Sql.append(sql, i, j - i);
      i = j;
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      // The newline itself is left for the next pass to copy.
      size_t j = sql.find('\n', i);
      j = j == std::string::npos ? n : j;
      out.Sql.append(sql, i, j - i);
      i = j;
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      size_t j = sql.find("*/", i + 2);
      j = j == std::string::npos ? n : j + 2;
      out.Sql.append(sql, i, j - i);
      i = j;
    } else if (c == ':' && i + 1 < n && sql[i + 1] == ':') {
      out.Sql += "::";
      i += 2;
    } else if (c == ':' && i + 1 < n && isNameChar(sql[i + 1]) &&
               !std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
      size_t j = i + 1;
      while (j < n && isNameChar(sql[j])) ++j;
      // For example, "a = :Id OR b = :Id" becomes "a = ? OR b = ?" with Names {"Id", "Id"}.
      out.Names.push_back(sql.substr(i + 1, j - i - 1));
      out.Sql += '?';
      i = j;
    } else {
      out.Sql += c;
      ++i;
    }
  }
  return out;
}

}  // namespace kv
