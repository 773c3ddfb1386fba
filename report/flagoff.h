#pragma once
// TFlagOff: clears a flag of a report page (TrackBands, WatchControls) for a
// scope and puts back what it was, also when the scope ends by an exception.
// A null flag is left alone, for bands that are on no page.

namespace kv {

class TFlagOff {
public:
  explicit TFlagOff(bool* flag) : FFlag(flag), FSaved(flag && *flag) {
    if (flag) *flag = false;
  }
  ~TFlagOff() {
    if (FFlag) *FFlag = FSaved;
  }
  TFlagOff(const TFlagOff&) = delete;
  TFlagOff& operator=(const TFlagOff&) = delete;

private:
  bool* FFlag;
  bool FSaved;
};

}  // namespace kv
