#pragma once
// The stretcher's memory: for one control's bounds, or for one ordinal
// property of one object, the recorded values divided by the container's
// width and height. From these ratios bounds and property values follow for
// any container size; they are re-learned when a control is changed while
// the container is scaled. Grid controls also keep their cell sizes.
#include <string>
#include <unordered_set>
#include <vector>

#include "toolkit/core/collection.h"

namespace kv {

class TControl;
class TStrings;
class TKVStretcher;

// One recorded cell size and the container size it was recorded at.
struct TCellSize {
  int Base = 0;
  int Size = 0;
};

class TCompSection : public TCollectionItem {
  KV_CLASS(TCompSection, TCollectionItem)
public:
  explicit TCompSection(TCollection* collection);
  void Assign(const TPersistent* source) override;

  std::vector<TCellSize>& ColCells() { return FColCells; }
  std::vector<TCellSize>& RowCells() { return FRowCells; }
  double LeftRatio() const { return FLeftRatio; }
  void SetLeftRatio(double value) { FLeftRatio = value; }
  double HeightRatio() const { return FHeightRatio; }
  void SetHeightRatio(double value) { FHeightRatio = value; }
  double WidthRatio() const { return FWidthRatio; }
  void SetWidthRatio(double value) { FWidthRatio = value; }
  double TopRatio() const { return FTopRatio; }
  void SetTopRatio(double value) { FTopRatio = value; }
  TObject* Instance() const { return FInstance; }
  void SetInstance(TObject* value) { FInstance = value; }
  TControl* Control() const { return FControl; }
  void SetControl(TControl* value) { FControl = value; }
  bool IsBounds() const { return FIsBounds; }
  void SetIsBounds(bool value) { FIsBounds = value; }
  const std::string& PropName() const { return FPropName; }
  void SetPropName(const std::string& value) { FPropName = value; }

  // Grid cells; each acts only when Control is a grid and is the given one.
  void SaveGridCells(int width, int height, TControl* grid);
  void CheckGridCells(int width, int height, TControl* grid);
  void SizingGridCells(int width, int height, TControl* grid);

private:
  std::vector<TCellSize> FColCells;
  std::vector<TCellSize> FRowCells;
  double FLeftRatio = 0;
  double FHeightRatio = 0;
  double FWidthRatio = 0;
  double FTopRatio = 0;
  TObject* FInstance = nullptr;
  TControl* FControl = nullptr;
  bool FIsBounds = false;
  std::string FPropName;
};

class TCompSections : public TCollection {
  KV_CLASS(TCompSections, TCollection)
public:
  TCompSections();

  TCompSection* Add();
  TCompSection* Items(int index) const;
  TCompSection* GetItem(int index) const { return Items(index); }
  void SetItem(int index, TCompSection* value);

  TKVStretcher* Stretcher() const { return FStretcher; }
  void SetStretcher(TKVStretcher* value) { FStretcher = value; }

  // Records the object, and what it reaches through class-typed published
  // properties, against the base height and width.
  void SaveControlProp(TControl* parent, TObject* object, int height, int width, const TStrings* list,
                       bool withBounds, bool relative);
  void SaveGridCells(int width, int height, TControl* grid);
  void CheckGridCells(int width, int height, TControl* grid);
  void SizingGridCells(int width, int height, TControl* grid);
  // Applies the ratios to control and everything below it (all sections when
  // control is nil): listed properties, or bounds in the bounds pass.
  void Resize(TControl* control, int height, int width, const TStrings* list, bool boundsPass);
  // Re-learns the ratios of control and everything below it from their present
  // state; true when any of their sections was examined.
  bool CheckProps(TControl* control, int height, int width, const TStrings* list);
  int Indexof(const TObject* object) const;
  int PropIndexof(const TObject* object, const std::string& propName) const;
  // Frees the sections of controls being destroyed.
  void ClearComps();

private:
  void Save(TControl* parent, TObject* object, int height, int width, const TStrings* list, bool withBounds,
            bool relative, std::unordered_set<const TObject*>& visited);
  void RecordObject(TControl* parent, TObject* object, int height, int width, const TStrings* list,
                    bool withBounds, bool relative);
  bool HasPropSection(const TObject* object, const std::string& propName) const;
  bool NameEqual(TObject* object, const std::string& line);
  TCompSection* NewSection(TControl* control, TObject* instance);

  TKVStretcher* FStretcher = nullptr;
};

}  // namespace kv
