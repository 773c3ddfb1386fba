#pragma once
// What evaluations ask of the band and the report page they live on. The band
// and the report page implement these; the evaluations know them only so.
#include <vector>

#include "expr/qrevaluator.h"

namespace kv {

class TEvalCollection;

class TEvalBand {
public:
  // The datasets expressions read their fields from: those of the report page
  // that holds the band; nullptr when it is on none.
  virtual const TQRDataSetList* EvalDataSets() const = 0;
  // An evaluation that feeds a control changed: the report page that holds
  // the band lays itself out again and repaints, unless it is loading.
  virtual void EvaluationsChanged() = 0;

protected:
  ~TEvalBand() = default;
};

class TEvalPage {
public:
  // The evaluations of the page's bands, in band order.
  virtual std::vector<TEvalCollection*> BandEvaluations() const = 0;

protected:
  ~TEvalPage() = default;
};

}  // namespace kv
