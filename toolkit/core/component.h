#pragma once
// TComponent: the unit of ownership, naming and streaming.
//
// An owner frees what it owns, the last inserted first. Create components with
// T::Create(owner, ...): it completes the insertion into the owner, which tells
// the owner's components about the newcomer with its full class known. A plain
// `new T(owner)` is owned at once, and its insertion notice goes out at the
// owner's next InsertComponent or removal. Free components with Free(): removal
// notices then reach their receivers while the object is still whole.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/persistent.h"
#include "toolkit/core/set.h"

namespace kv {

class TComponent;
class TReader;
class TWriter;

enum class TOperation { opInsert, opRemove };

enum class TComponentStateItem { csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor,
                                 csUpdating, csFixups, csFreeNotification, csInline, csDesignInstance };
using TComponentState = TSet<TComponentStateItem, uint16_t>;

enum class TComponentStyleItem { csInheritable, csCheckPropAvail, csSubComponent, csTransient };
using TComponentStyle = TSet<TComponentStyleItem, uint8_t>;

using TGetChildProc = std::function<void(TComponent*)>;

class TComponent : public TPersistent {
  KV_CLASS(TComponent, TPersistent)
public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  // Completes construction: the owner's components learn of this one.
  void AfterConstruction() override;
  // Sends the removal notices while the object is whole, then deletes it.
  void Free();

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int index) const;
  const std::vector<TComponent*>& ComponentList() const { return FComponents; }
  int ComponentIndex() const;
  void SetComponentIndex(int index);

  const std::string& Name() const { return FName; }
  virtual void SetName(const std::string& newName);
  int32_t Tag() const { return FTag; }
  void SetTag(int32_t tag) { FTag = tag; }
  int32_t DesignInfo() const { return FDesignInfo; }
  void SetDesignInfo(int32_t info) { FDesignInfo = info; }

  // Includes csDestroying also while an owner further up is being destroyed.
  TComponentState ComponentState() const;
  TComponentStyle ComponentStyle() const { return FComponentStyle; }
  void SetSubComponent(bool isSubComponent);
  // For the stream reader and designers, which drive loading and design state.
  void IncludeState(TComponentStateItem item) { FComponentState.Include(item); }
  void ExcludeState(TComponentStateItem item) { FComponentState.Exclude(item); }

  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  void DestroyComponents();
  // Marks this component as being destroyed; what it owns reads the mark
  // through its owner, so that freeing a million components needs no extra pass.
  void Destroying();
  TComponent* FindComponent(std::string_view name) const;

  // Asks to be told (Notification with opRemove) when component is destroyed.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  virtual void Notification(TComponent* component, TOperation operation);
  virtual void Loaded();
  virtual void SetDesigning(bool value, bool setChildren = true);
  virtual void Updating() { FComponentState.Include(TComponentStateItem::csUpdating); }
  virtual void Updated() { FComponentState.Exclude(TComponentStateItem::csUpdating); }

  // Streaming hooks.
  virtual void GetChildren(const TGetChildProc& proc, TComponent* root) {}
  virtual TComponent* GetChildOwner() { return nullptr; }
  virtual TComponent* GetChildParent() { return this; }
  virtual void SetChildOrder(TComponent* child, int order) {}
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* parent) {}
  virtual void ReadState(TReader* reader);
  virtual void WriteState(TWriter* writer);
  void DefineProperties(TFiler* filer) override;

  std::string GetNamePath() const override { return FName; }
  TPersistent* GetOwner() const override { return FOwner; }

protected:
  void SetComponentStyle(TComponentStyle style) { FComponentStyle = style; }
  virtual void ValidateRename(TComponent* component, const std::string& curName, const std::string& newName);
  virtual void ValidateInsert(TComponent* component) {}
  virtual void ValidateRemove(TComponent* component) {}

private:
  void Insert(TComponent* component);
  void Remove(TComponent* component);
  void CompleteInsert(TComponent* component);
  void FlushPendingInserts();
  void SendRemovalNotices();
  void RemoveNotification(TComponent* component);
  void IndexName(TComponent* component);
  void UnindexName(TComponent* component);

  // Large members first and the small ones packed at the end: a report page
  // may hold millions of components (band instances).
  TComponent* FOwner = nullptr;
  std::string FName;
  struct TLinks;
  TLinks& Links();

  std::vector<TComponent*> FComponents;
  // Listeners, pending insertions, free-notification links and the index of
  // owned components by name, allocated when first needed: most components
  // never have any, and a page may own millions.
  std::unique_ptr<TLinks> FLinks;
  int32_t FTag = 0;
  int32_t FDesignInfo = 0;  // left in the low, top in the high 16 bits
  TComponentState FComponentState;
  TComponentStyle FComponentStyle{TComponentStyleItem::csInheritable};
  bool FInsertPending = false;
  bool FRemovalNoticesSent = false;
};

}  // namespace kv

