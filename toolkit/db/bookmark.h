#pragma once
// TBookmark: an opaque handle on a record of a dataset, valid until freed.
#include <cstdint>

namespace kv {

struct TBookmark {
  uint32_t Owner = 0;       // serial number of the dataset that made it
  uint32_t Slot = 0;        // entry in that dataset's bookmark table, from 1
  uint32_t Generation = 0;  // tells a freed and reused entry apart

  bool Empty() const { return Slot == 0; }
  explicit operator bool() const { return !Empty(); }
  bool operator==(const TBookmark&) const = default;
};

}  // namespace kv
