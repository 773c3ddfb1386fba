/*
 * Checks the global function library. It tests the order, names, descriptions and argument specs
 * of its entries, and the bounds checks on GetEntry. It also checks creation by name without
 * regard to case, with a new element on every call and an error element for unknown names. Last,
 * it checks that a separately built library starts empty and holds only what is registered into
 * it.
 */
#include <gtest/gtest.h>

#include "expr/qrevaggregates.h"
#include "expr/qrevelement.h"
#include "expr/qrlibrary.h"
#include "toolkit/core/exceptions.h"

using namespace kv;

TEST(FunctionLibrary, RegistersTheFunctionsInTheBuildersOrder) {
  struct Entry {
    const char* name;
    const char* description;
    const char* argumentSpec;
  };
  // Compared position by position, so reordering the registrations means reordering this table.
  // After the leading digit, each letter of a spec matches one argument: IF has three, STR one,
  // TIME none.
  const Entry expected[] = {
      {"IF", "IF(<Exp>, <X>, <Y>)|Returns <X> or <Y> depending on the boolean expression <Exp>", "5BVV"},
      {"STR", "STR(<X>)|Convert a numeric <X> to a string", "7N"},
      {"UPPER", "UPPER(<X>)|Converts a string to upper case letters", "7S"},
      {"LOWER", "LOWER(<X>)|Converts a string to lower case letters", "7S"},
      {"PRETTY", "PRETTY(<X>)|Makes the first character upper case and the rest lower case", "7S"},
      {"TIME", "TIME|Return current time as a string", "1"},
      {"DATE", "DATE|Return current date as a string", "1"},
      {"COPY", "COPY(<X>, <St>,<Len>)|Returns a substring of string X", "7SNN"},
      {"SUM", "SUM(<X>)|Sums the numeric <X>", "3N"},
      {"COUNT", "COUNT|Increments for each iteration", "3"},
      {"MAX", "MAX(<X>)|Returns the highest <X>", "3V"},
      {"MIN", "MIN(<X>)|Returns the lowest <X>", "3V"},
      {"AVERAGE", "AVERAGE(<X>)|Returns the average of numeric <X>", "3N"},
      {"TRUE", "TRUE|boolean value", "5"},
      {"FALSE", "FALSE|boolean value", "5"},
      {"INT", "INT(<X>)|Returns the integer part of <X>", "2N"},
      {"FRAC", "FRAC(<X>)|Returns the fractional part of <X>", "2N"},
      {"SQRT", "SQRT(<X>)|Returns square root of <X>", "2N"},
      {"DIV", "DIV(<X>, <Y> | ", "2NN"},
      {"TYPEOF", "TYPEOF(<Exp>)|Returns the data type of <Exp>", "6N"},
      {"FORMATNUMERIC", "FORMATNUMERIC(<F>,<N>|Formats numeric <N> using the mask in <F>", "7SN"},
      {"PAGE", "PAGE|The number of the page being printed, counted over the whole report", "7"},
      {"PAGECOUNT", "PAGECOUNT|The number of pages of the report", "7"},
  };
  const TQRLibrary& library = QRFunctionLibrary();
  // ASSERT stops the test when the counts differ, so the loop never indexes past the expected
  // table.
  ASSERT_EQ(library.EntryCount(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < library.EntryCount(); ++i) {
    const TQRLibraryEntry& entry = library.GetEntry(i);
    EXPECT_EQ(entry.Name, expected[i].name);
    EXPECT_EQ(entry.Description, expected[i].description);
    EXPECT_EQ(entry.ArgumentSpec, expected[i].argumentSpec);
    // Only checked to be non-empty; its value is not fixed here.
    EXPECT_FALSE(entry.Vendor.empty());
  }
  // Valid indexes run from 0 to EntryCount() - 1; one step past either end raises EListError.
  EXPECT_THROW(library.GetEntry(-1), EListError);
  EXPECT_THROW(library.GetEntry(library.EntryCount()), EListError);
}

TEST(FunctionLibrary, CreatesByNameWithoutRegardToCase) {
  const TQRLibrary& library = QRFunctionLibrary();
  // Mixed case still finds SUM.
  auto sum = library.CreateFunction("sUm");
  EXPECT_NE(dynamic_cast<TQREvSumFunction*>(sum.get()), nullptr);
  EXPECT_TRUE(sum->IsAggregate);
  auto average = library.CreateFunction("AVERAGE");
  EXPECT_NE(dynamic_cast<TQREvAverageFunction*>(average.get()), nullptr);
  // Each call makes a new element: aggregate states are never shared.
  EXPECT_NE(library.CreateFunction("SUM").get(), library.CreateFunction("SUM").get());
  // An unknown name yields an error element, not null; the trailing space in "SUM " shows that
  // names are not trimmed.
  for (const char* unknown : {"NOSUCH", "", "SUM "})
    EXPECT_NE(dynamic_cast<TQREvElementError*>(library.CreateFunction(unknown).get()), nullptr) << unknown;
}

TEST(FunctionLibrary, AnotherLibraryTakesItsOwnRegistrations) {
  // A default-built library has none of the global library's entries.
  TQRLibrary library;
  EXPECT_EQ(library.EntryCount(), 0);
  // Registers a factory under a new name with the vendor as the last argument; the lookup below in
  // lower case finds it.
  library.RegisterLibraryFunction(NewElement<TQREvCountFunction>, "TALLY", "TALLY|Counts", "3", "Us");
  EXPECT_EQ(library.GetEntry(0).Vendor, "Us");
  EXPECT_NE(dynamic_cast<TQREvCountFunction*>(library.CreateFunction("tally").get()), nullptr);
}
