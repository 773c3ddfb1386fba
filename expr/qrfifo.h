#pragma once
// TQRFiFo: the prepared expression, a flat list of elements in prefix order,
// read front to back once per evaluation.
#include <memory>
#include <vector>

namespace kv {

class TQREvElement;

class TQRFiFo {
public:
  TQRFiFo();
  ~TQRFiFo();
  TQRFiFo(const TQRFiFo&) = delete;
  TQRFiFo& operator=(const TQRFiFo&) = delete;

  // Takes ownership.
  void Add(std::unique_ptr<TQREvElement> element);
  void Start() { NextIndex = 0; }
  // The element at NextIndex, advancing; null when the list is exhausted.
  TQREvElement* Next() {
    return NextIndex < Items.size() ? Items[NextIndex++].get() : nullptr;
  }

  std::vector<std::unique_ptr<TQREvElement>> Items;
  bool Aggregating = false;  // set by the evaluator's caller around accumulating evaluations
  size_t NextIndex = 0;
};

}  // namespace kv
