/*
 * Runs expressions through Eval, which returns the result's type name and its text, and compares
 * them with the expected strings. A wrong argument count or type, or an error raised inside an
 * argument that is used, gives "ERROR ERROR". A guard copies the global format settings when it is
 * built and writes them back when it is destroyed. This lets the date and time test change the
 * shared settings without affecting later tests.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "evalhelpers.h"
#include "toolkit/core/formatsettings.h"

using namespace kv;
using kv::test::Eval;

namespace {
// One expression and the text Eval must give for it: the type name, a space, then the value.
struct Case {
  const char* expression;
  const char* expected;
};

// Restores the format settings a test changes.
class TFormatSettingsGuard {
public:
  TFormatSettingsGuard() : FSaved(FormatSettings()) {}
  ~TFormatSettingsGuard() { FormatSettings() = FSaved; }

private:
  // Taken at construction; the destructor assigns it back, so whatever the test changes after
  // building the guard is undone however the scope is left.
  TFormatSettings FSaved;
};
}  // namespace

TEST(Functions, GoodAndBadArguments) {
  // Cases worth knowing. IF evaluates only the chosen branch, so IF(FALSE, 1 / 0, 2) gives 2. COPY
  // counts from 1 and treats starts below 1 as 1, so starts 0 and -5 both give "ab". DIV rounds
  // its arguments halves to even before dividing, so a divisor of 0.4 becomes 0 and is an error.
  // Results too large for INTEGER, such as INT(1E10) or DIV(1E12, 2), are errors.
  const Case cases[] = {
      {"IF(TRUE, 1, 'x')", "INTEGER 1"},
      {"IF(FALSE, 1, 'x')", "STRING x"},
      {"IF(1 < 2, 'a', 'b')", "STRING a"},
      {"IF(TRUE, 1 / 0, 2)", "ERROR ERROR"},
      {"IF(FALSE, 1 / 0, 2)", "INTEGER 2"},
      {"IF(1, 2, 3)", "ERROR ERROR"},
      {"IF(TRUE, 1)", "ERROR ERROR"},
      {"IF(TRUE, 1, 2, 3)", "ERROR ERROR"},

      {"STR(42)", "STRING 42"},
      {"STR(-7)", "STRING -7"},
      {"STR(2.5)", "STRING 2.5"},
      {"STR(1 / 3)", "STRING 0.333333333333333"},
      {"STR(1E20)", "STRING 1E20"},
      {"STR(FALSE)", "STRING False"},
      {"STR('x')", "ERROR ERROR"},
      {"STR(1 / 0)", "ERROR ERROR"},
      {"STR()", "ERROR ERROR"},
      {"STR(1, 2)", "ERROR ERROR"},

      {"UPPER('abc dé')", "STRING ABC DÉ"},
      {"UPPER(1)", "ERROR ERROR"},
      {"UPPER()", "ERROR ERROR"},
      {"LOWER('ÀBC Ü')", "STRING àbc ü"},
      {"LOWER(TRUE)", "ERROR ERROR"},
      {"PRETTY('hELLO wORLD')", "STRING Hello world"},
      {"PRETTY('élan')", "STRING Élan"},
      {"PRETTY('')", "STRING "},
      {"PRETTY(5)", "ERROR ERROR"},

      {"COPY('abcdef', 0, 2)", "STRING ab"},
      {"COPY('abcdef',-5, 2)", "STRING ab"},
      {"COPY('abc', 4, 1)", "STRING "},
      {"COPY('abc', 99, 1)", "STRING "},
      {"COPY('abc', 2, 99)", "STRING bc"},
      {"COPY('abc', 2, 0)", "STRING "},
      {"COPY('abc', 2,-1)", "STRING "},
      {"COPY('héllo', 2, 2)", "STRING él"},
      {"COPY('abc', 2)", "ERROR ERROR"},
      {"COPY(1, 1, 1)", "ERROR ERROR"},
      {"COPY('abc', '1', 1)", "ERROR ERROR"},

      {"TRUE", "BOOLEAN True"},
      {"true", "BOOLEAN True"},
      {"FALSE", "BOOLEAN False"},
      {"TRUE(1)", "ERROR ERROR"},
      {"TRUE()", "BOOLEAN True"},

      {"INT(7)", "INTEGER 7"},
      {"INT(7.9)", "INTEGER 7"},
      {"INT(-7.9)", "INTEGER -7"},
      {"INT(1E10)", "ERROR ERROR"},
      {"INT('a')", "ERROR ERROR"},
      {"INT()", "ERROR ERROR"},
      {"FRAC(7)", "FLOAT 0"},
      {"FRAC(7.25)", "FLOAT 0.25"},
      {"FRAC(-7.25)", "FLOAT -0.25"},
      {"FRAC(TRUE)", "ERROR ERROR"},
      {"SQRT(16)", "FLOAT 4"},
      {"SQRT(2.25)", "FLOAT 1.5"},
      {"SQRT(-1)", "ERROR ERROR"},
      {"SQRT('a')", "ERROR ERROR"},

      {"DIV(7, 2)", "INTEGER 3"},
      {"DIV(-7, 2)", "INTEGER -3"},
      {"DIV(7.5, 2)", "INTEGER 4"},  // 7.5 rounds to 8
      {"DIV(6.5, 2)", "INTEGER 3"},  // 6.5 rounds to 6
      {"DIV(7, 0)", "ERROR ERROR"},
      {"DIV(7, 0.4)", "ERROR ERROR"},
      {"DIV(7, 'a')", "ERROR ERROR"},
      {"DIV(7)", "ERROR ERROR"},
      {"DIV(1E12, 2)", "ERROR ERROR"},

      {"TYPEOF(1)", "STRING INTEGER"},
      {"TYPEOF(1.5)", "STRING FLOAT"},
      {"TYPEOF('a')", "STRING STRING"},
      {"TYPEOF(TRUE)", "STRING BOOLEAN"},
      {"TYPEOF(1 / 0)", "STRING ERROR"},
      {"TYPEOF()", "ERROR ERROR"},

      {"FORMATNUMERIC('#,##0.00', 1234.5)", "STRING 1,234.50"},
      {"FORMATNUMERIC('000', 7)", "STRING 007"},
      {"FORMATNUMERIC('0.0', 'a')", "ERROR ERROR"},
      {"FORMATNUMERIC(1, 2)", "ERROR ERROR"},
      {"FORMATNUMERIC('0')", "ERROR ERROR"},

      {"TIME(1)", "ERROR ERROR"},
      {"DATE(1)", "ERROR ERROR"},
      {"FOO(1)", "ERROR ERROR"},
      {"foo", "ERROR ERROR"},
  };
  // The streamed expression names the failing case, since the whole table runs inside one test.
  for (const Case& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
}

TEST(Functions, DateAndTimeUseTheFormatSettings) {
  TFormatSettingsGuard guard;
  // Single-field formats keep the expected text simple to build from the local clock with
  // std::to_string: year and day of month for the date, the hour for the time.
  FormatSettings().ShortDateFormat = "yyyy d";
  FormatSettings().LongTimeFormat = "h";
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // tm_year counts years from 1900, hence the addition in the expected date.
  localtime_r(&now, &local);
  EXPECT_EQ(Eval("DATE"), "STRING " + std::to_string(local.tm_year + 1900) + " " + std::to_string(local.tm_mday));
  EXPECT_EQ(Eval("TIME"), "STRING " + std::to_string(local.tm_hour));
}
