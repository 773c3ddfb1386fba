/*
 * Fills the function library with the expression language's built-in functions, one entry per row
 * of a fixed table. Each row pairs a factory for one evaluation class with the name the function
 * is called by, its description and its argument spec, and every row is registered under the same
 * vendor name.
 */
#include "expr/qrevaggregates.h"
#include "expr/qrevfunctions.h"
#include "expr/qrlibrary.h"

namespace kv {

namespace {
// The vendor name recorded with every entry this constructor registers.
const char* const Vendor = "Ostraline";
}  // namespace

TQRFunctionLibrary::TQRFunctionLibrary() {
  // One table row. The factory is a NewElement instantiation, so registering makes no element, and
  // each later CreateFunction call makes a fresh one.
  struct Registration {
    TQREvElementClass FunctionClass;
    const char* Name;
    const char* Description;
    const char* ArgumentSpec;
  };
  // The expression builder lists the functions in this order.
  const Registration functions[] = {
      {NewElement<TQREvIfFunction>, "IF",
       "IF(<Exp>, <X>, <Y>)|Returns <X> or <Y> depending on the boolean expression <Exp>", "5BVV"},
      {NewElement<TQREvStrFunction>, "STR", "STR(<X>)|Convert a numeric <X> to a string", "7N"},
      {NewElement<TQREvUpperFunction>, "UPPER", "UPPER(<X>)|Converts a string to upper case letters", "7S"},
      {NewElement<TQREvLowerFunction>, "LOWER", "LOWER(<X>)|Converts a string to lower case letters", "7S"},
      {NewElement<TQREvPrettyFunction>, "PRETTY",
       "PRETTY(<X>)|Makes the first character upper case and the rest lower case", "7S"},
      {NewElement<TQREvTimeFunction>, "TIME", "TIME|Return current time as a string", "1"},
      {NewElement<TQREvDateFunction>, "DATE", "DATE|Return current date as a string", "1"},
      {NewElement<TQREvCopyFunction>, "COPY", "COPY(<X>, <St>,<Len>)|Returns a substring of string X", "7SNN"},
      {NewElement<TQREvSumFunction>, "SUM", "SUM(<X>)|Sums the numeric <X>", "3N"},
      {NewElement<TQREvCountFunction>, "COUNT", "COUNT|Increments for each iteration", "3"},
      {NewElement<TQREvMaxFunction>, "MAX", "MAX(<X>)|Returns the highest <X>", "3V"},
      {NewElement<TQREvMinFunction>, "MIN", "MIN(<X>)|Returns the lowest <X>", "3V"},
      {NewElement<TQREvAverageFunction>, "AVERAGE", "AVERAGE(<X>)|Returns the average of numeric <X>", "3N"},
      {NewElement<TQREvTrue>, "TRUE", "TRUE|boolean value", "5"},
      {NewElement<TQREvFalse>, "FALSE", "FALSE|boolean value", "5"},
      {NewElement<TQREvIntFunction>, "INT", "INT(<X>)|Returns the integer part of <X>", "2N"},
      {NewElement<TQREvFracFunction>, "FRAC", "FRAC(<X>)|Returns the fractional part of <X>", "2N"},
      {NewElement<TQREvSQRTFunction>, "SQRT", "SQRT(<X>)|Returns square root of <X>", "2N"},
      {NewElement<TQREvDivFunction>, "DIV", "DIV(<X>, <Y> | ", "2NN"},
      {NewElement<TQREvTypeOfFunction>, "TYPEOF", "TYPEOF(<Exp>)|Returns the data type of <Exp>", "6N"},
      {NewElement<TQREvFormatNumericFunction>, "FORMATNUMERIC",
       "FORMATNUMERIC(<F>,<N>|Formats numeric <N> using the mask in <F>", "7SN"},
      {NewElement<TQREvPageFunction>, "PAGE", "PAGE|The number of the page being printed, counted over the whole report",
       "7"},
      {NewElement<TQREvPageCountFunction>, "PAGECOUNT", "PAGECOUNT|The number of pages of the report", "7"},
  };
  // Entries are appended in table order, which is the order GetEntry indexes. Specs read as the
  // header describes: COPY's "7SNN" is group 7 with a string and two numeric arguments, and TIME's
  // "1" is group 1 with none. A repeated name would be stored twice, and CreateFunction would
  // return the first.
  for (const Registration& f : functions)
    RegisterLibraryFunction(f.FunctionClass, f.Name, f.Description, f.ArgumentSpec, Vendor);
}

}  // namespace kv
