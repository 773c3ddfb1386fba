#pragma once
// TDataModule: a root component for non-visual components (datasets, data
// sources) that the screen lists beside the forms.
#include "toolkit/core/component.h"

namespace kv {

class TDataModule : public TComponent {
  KV_CLASS(TDataModule, TComponent)
public:
  explicit TDataModule(TComponent* owner);
  ~TDataModule() override;
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  TComponent* GetChildOwner() override { return this; }
};

}  // namespace kv
