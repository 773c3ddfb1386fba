#pragma once
// TCollection and TCollectionItem: an owned, ordered list of items of one class,
// streamed in place as "<item ... end>".
#include <string>
#include <vector>

#include "toolkit/core/persistent.h"

namespace kv {

class TCollection;

class TCollectionItem : public TPersistent {
  KV_CLASS(TCollectionItem, TPersistent)
public:
  explicit TCollectionItem(TCollection* collection);
  ~TCollectionItem() override;

  TCollection* Collection() const { return FCollection; }
  virtual void SetCollection(TCollection* collection);
  int Index() const;
  virtual void SetIndex(int index);
  int ID() const { return FID; }
  // The name shown in designers; by default the class name.
  virtual std::string GetDisplayName() const { return ClassName(); }
  virtual void SetDisplayName(const std::string&) {}
  std::string DisplayName() const { return GetDisplayName(); }

  TPersistent* GetOwner() const override;
  std::string GetNamePath() const override;

protected:
  // Tells the collection: this item changed, or (allItems) the whole list did.
  virtual void Changed(bool allItems);

private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
  int FID = 0;
};

class TCollection : public TPersistent {
  KV_CLASS(TCollection, TPersistent)
public:
  TCollection(TClass itemClass, TPersistent* owner = nullptr, std::string propName = "");
  ~TCollection() override;

  TCollectionItem* Add();
  TCollectionItem* Insert(int index);
  void Delete(int index);
  void Clear();
  TCollectionItem* Items(int index) const;
  int Count() const { return static_cast<int>(FItems.size()); }
  TClass ItemClass() const { return FItemClass; }
  TCollectionItem* FindItemID(int id) const;

  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  void Assign(const TPersistent* source) override;
  TPersistent* GetOwner() const override { return FOwner; }
  std::string GetNamePath() const override;

protected:
  // Called after changes when no update is running; item is nullptr when the
  // whole collection changed.
  virtual void Update(TCollectionItem* item) {}
  void Changed();

private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* item);
  void RemoveItem(TCollectionItem* item);

  TClass FItemClass;
  TPersistent* FOwner;
  std::string FPropName;
  std::vector<TCollectionItem*> FItems;
  int FUpdateCount = 0;
  int FNextID = 0;
};

}  // namespace kv
