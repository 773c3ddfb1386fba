/*
 * Registers each data module with the screen for as long as it exists, and, when it is the
 * streaming root, reports the owned components that have no parent.
 */
#include "toolkit/controls/datamodule.h"

#include "toolkit/controls/screen.h"
#include "toolkit/core/classbuilder.h"

namespace kv {

KV_IMPLEMENT_CLASS(TDataModule)
void TDataModule::RegisterMembers(TClassBuilder<TDataModule>&) {}

TDataModule::TDataModule(TComponent* owner) : TComponent(owner) { Screen().AddDataModule(this); }

TDataModule::~TDataModule() { Screen().RemoveDataModule(this); }

void TDataModule::GetChildren(const TGetChildProc& proc, TComponent* root) {
  // The loop runs over a copy of the component list, so proc may change ownership without
  // disturbing the iteration.
  if (root == this)
    for (TComponent* c : std::vector<TComponent*>(ComponentList()))
      if (!c->HasParent()) proc(c);
}

}  // namespace kv
