#pragma once
// TGraphicsObject: the base of fonts, pens and brushes; tells its user of changes.
#include "toolkit/core/event.h"
#include "toolkit/core/persistent.h"

namespace kv {

class TGraphicsObject : public TPersistent {
  KV_CLASS(TGraphicsObject, TPersistent)
public:
  TNotifyEvent OnChange;

protected:
  // Raised by every setter that changes a value.
  virtual void Changed();
};

}  // namespace kv
