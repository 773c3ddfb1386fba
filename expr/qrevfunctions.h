#pragma once
// The library's functions that compute from their arguments alone (no running state).
#include "expr/qrevfunction.h"

namespace kv {

#define KV_EV_FUNCTION(Name)                      \
  class Name : public TQREvElementFunction {      \
  public:                                         \
    EvalResult ComputeResult() override;          \
  };

KV_EV_FUNCTION(TQREvIfFunction)
KV_EV_FUNCTION(TQREvStrFunction)
KV_EV_FUNCTION(TQREvUpperFunction)
KV_EV_FUNCTION(TQREvLowerFunction)
KV_EV_FUNCTION(TQREvPrettyFunction)
KV_EV_FUNCTION(TQREvTimeFunction)
KV_EV_FUNCTION(TQREvDateFunction)
KV_EV_FUNCTION(TQREvCopyFunction)
KV_EV_FUNCTION(TQREvTrue)
KV_EV_FUNCTION(TQREvFalse)
KV_EV_FUNCTION(TQREvIntFunction)
KV_EV_FUNCTION(TQREvFracFunction)
KV_EV_FUNCTION(TQREvSQRTFunction)
KV_EV_FUNCTION(TQREvDivFunction)
KV_EV_FUNCTION(TQREvTypeOfFunction)
KV_EV_FUNCTION(TQREvFormatNumericFunction)

#undef KV_EV_FUNCTION

// PAGE and PAGECOUNT: the numbers of the page being drawn (0 at other times).
class TQREvPageFunction : public TQREvElementFunction {
public:
  TQREvPageFunction() { ReadsPageNumbers = true; }
  EvalResult ComputeResult() override;
};

class TQREvPageCountFunction : public TQREvElementFunction {
public:
  TQREvPageCountFunction() { ReadsPageNumbers = true; }
  EvalResult ComputeResult() override;
};

}  // namespace kv
