/*
 * Binds named text values to the parameters of the queries that a root component owns directly.
 * SetReportParams first checks that each given name is used by some query and that every parameter
 * of those queries has a value, and only then closes each query and assigns typed values through
 * Assign.
 */
#include "report/reportparams.h"

#include <charconv>
#include <regex>

#include "toolkit/core/component.h"
#include "toolkit/core/textutils.h"
#include "toolkit/db/query.h"

namespace kv {

namespace {

const std::string* FindValue(const TReportParams& params, const std::string& name) {
  for (const auto& [given, value] : params)
    if (SameText(given, name)) return &value;
  return nullptr;
}

void Assign(TParam& param, const std::string& value) {
  int64_t whole = 0;
  const char* end = value.data() + value.size();
  // The whole string must be an integer: "42" becomes an integer, while "42x" and "4.2" do not.
  if (auto [p, ec] = std::from_chars(value.data(), end, whole); ec == std::errc() && p == end && !value.empty()) {
    param.SetAsInteger(whole);
    return;
  }
  double number = 0;
  // A string such as "1e3" fails the integer parse at "e", then matches here and becomes the float
  // 1000.
  static const std::regex decimal(R"([-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)");
  if (std::regex_match(value, decimal)) {
    std::from_chars(value.data(), end, number);
    param.SetAsFloat(number);
    return;
  }
  // Dates in ISO form stay text: that is how SQLite keeps them, and how
  // PostgreSQL reads a date literal.
  param.SetAsString(value);
}

}  // namespace

bool SetReportParams(TComponent* root, const TReportParams& params) {
  std::vector<TQuery*> queries;
  // Only direct components of root count; queries with a master, and queries without parameters,
  // are skipped.
  for (TComponent* c : root->ComponentList())
    if (auto* query = dynamic_cast<TQuery*>(c); query && !query->Master() && query->ParamCount() > 0)
      queries.push_back(query);
  // Everything is checked before anything changes.
  for (const auto& [name, value] : params) {
    bool used = false;
    for (TQuery* query : queries) used = used || query->Params().FindParam(name);
    if (!used) throw EReportParameter("parameter " + name + ": no query without a master uses :" + name);
  }
  for (TQuery* query : queries)
    for (int i = 0; i < query->ParamCount(); ++i) {
      const std::string& name = query->Params().Items(i).Name();
      // Every parameter of each selected query must have a given value.
      if (!FindValue(params, name))
        throw EReportParameter("query " + query->Name() + ": parameter :" + name + " has no value");
    }
  for (TQuery* query : queries) {
    query->Close();
    for (int i = 0; i < query->ParamCount(); ++i) {
      TParam& param = query->Params().Items(i);
      // The lookup cannot fail, since the pass before checked every name.
      Assign(param, *FindValue(params, param.Name()));
    }
  }
  // Every selected query has parameters, so true means that at least one query took values.
  return !queries.empty();
}

}  // namespace kv
