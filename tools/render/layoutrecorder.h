#pragma once
// TLayoutRecorder: takes down what each band instance shows while the pages
// are printed (through the bands' AfterPrint), so that the texts are the
// ones on paper, and writes the layout as JSON: report pages, their output
// pages, the band instances with their rectangles and texts.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "report/kvband.h"

namespace kv {

class TCustomReportPage;
class TKVReport;

class TLayoutRecorder {
public:
  // Chains onto the AfterPrint of every band of the report.
  explicit TLayoutRecorder(TKVReport* report);
  // Gives the bands their own AfterPrint back.
  ~TLayoutRecorder();
  TLayoutRecorder(const TLayoutRecorder&) = delete;
  TLayoutRecorder& operator=(const TLayoutRecorder&) = delete;

  // The layout as a JSON document; instances of pages that were not printed
  // have no texts.
  std::string ToJson() const;

private:
  using TTexts = std::vector<std::pair<std::string, std::string>>;
  struct TInstance {
    TKVBand* Band;
    TTexts Texts;
  };

  void Record(TKVBand* band);

  TKVReport* FReport;
  std::vector<std::pair<TKVBand*, TKVBandPrintEvent>> FSaved;
  // Per report page and output page number, the instances in printing order.
  std::map<std::pair<const TCustomReportPage*, int>, std::vector<TInstance>> FPrinted;
};

}  // namespace kv
