#pragma once
// Test helper: replaces a control's WindowProc and records every message that
// passes, then hands it on to the saved procedure, as a window hook does.
#include <ostream>
#include <string>
#include <vector>

#include "toolkit/controls/control.h"

namespace kv {
// Readable rectangles and points in test failures.
inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
}  // namespace kv

namespace kv::testing {

struct TRecord {
  TControl* Control;
  uint32_t Msg;
  intptr_t WParam;
  intptr_t LParam;
};

class TRecorder {
public:
  void Watch(TControl* control) {
    TWndMethod saved = control->WindowProc;
    FWatched.push_back({control, saved});
    control->WindowProc = [this, control, saved](TMessage& m) {
      Records.push_back({control, m.Msg, m.WParam, m.LParam});
      saved(m);
    };
  }
  ~TRecorder() {
    for (auto it = FWatched.rbegin(); it != FWatched.rend(); ++it) it->first->WindowProc = it->second;
  }
  void Forget(TControl* control) {
    for (auto& w : FWatched)
      if (w.first == control) w.first = nullptr;
    std::erase_if(FWatched, [](auto& w) { return w.first == nullptr; });
  }
  // The numbers of the recorded messages that are among the wanted ones.
  std::vector<uint32_t> Numbers(std::initializer_list<uint32_t> wanted) const {
    std::vector<uint32_t> result;
    for (const auto& r : Records)
      for (uint32_t w : wanted)
        if (r.Msg == w) result.push_back(r.Msg);
    return result;
  }
  std::vector<TRecord> Records;

private:
  std::vector<std::pair<TControl*, TWndMethod>> FWatched;
};

}  // namespace kv::testing
