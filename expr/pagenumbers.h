#pragma once
// The numbers of the page being drawn, for PAGE and PAGECOUNT. The report sets
// them while it paints or prints an output page; at any other time both are 0.

namespace kv {

struct TPageNumbers {
  int Page = 0;       // the global output page number, from 1
  int PageCount = 0;  // the number of output pages of the report
};

const TPageNumbers& CurrentPageNumbers();

// Sets the numbers for its scope and puts back the ones before it.
class TPageNumbersScope {
public:
  explicit TPageNumbersScope(TPageNumbers numbers);
  ~TPageNumbersScope();
  TPageNumbersScope(const TPageNumbersScope&) = delete;
  TPageNumbersScope& operator=(const TPageNumbersScope&) = delete;

private:
  TPageNumbers FSaved;
};

}  // namespace kv
