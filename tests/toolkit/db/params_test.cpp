// Parameter markers in SQL text.
#include <gtest/gtest.h>

#include "toolkit/db/params.h"

namespace kvtest {
namespace {

using namespace kv;

// Checks that the parser replaces each named marker with '?' and records the names in order of
// use, and that a parameter list keeps one entry per name regardless of case. When the list's
// names are reset, it keeps the value of any name that stays.
TEST(SqlParamsTest, MarkersOutsideQuotesAndCommentsBecomePlaceholders) {
  struct Case {
    const char* sql;
    const char* parsed;
    std::vector<std::string> names;
  };
  // Markers inside single or double quotes are left alone, as are markers inside a quote with a
  // doubled quote, '::' casts, line and block comments, an unterminated quote and ':1'. A repeated
  // name is listed once for each use.
  const Case cases[] = {
      {"select * from t where a = :A and b=:b_2", "select * from t where a = ? and b=?", {"A", "b_2"}},
      {"where a = ':no' and b = \":no\"", "where a = ':no' and b = \":no\"", {}},
      {"where a = 'it''s :no' and c = :yes", "where a = 'it''s :no' and c = ?", {"yes"}},
      {"select x::int, '12:30' -- :no\nfrom t /* :no */ where y = :y", "select x::int, '12:30' -- :no\nfrom t /* :no */ where y = ?", {"y"}},
      {"where a = :id or b = :id", "where a = ? or b = ?", {"id", "id"}},
      {"select :1, 'unterminated :x", "select :1, 'unterminated :x", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    TParsedSql parsed = ParseSqlParams(c.sql);
    EXPECT_EQ(parsed.Sql, c.parsed);
    EXPECT_EQ(parsed.Names, c.names);
  }
}

TEST(SqlParamsTest, ParamsKeepValuesOfNamesThatStay) {
  TParams params;
  params.SetNames({"id", "Name", "ID"});
  ASSERT_EQ(params.Count(), 2);  // one entry per name, without regard to case
  params.ParamByName("name").SetAsString("Ada");
  // 'Name' was set through "name" and matches "NAME", so its value "Ada" survives; 'id' and 'ID'
  // are dropped.
  params.SetNames({"NAME", "city"});
  ASSERT_EQ(params.Count(), 2);
  EXPECT_EQ(std::get<std::string>(params.ParamByName("name").Value()), "Ada");
  EXPECT_TRUE(params.ParamByName("city").IsNull());
  // A dropped name gives nullptr from FindParam.
  EXPECT_EQ(params.FindParam("id"), nullptr);
}

}  // namespace
}  // namespace kvtest
