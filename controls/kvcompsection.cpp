/*
 * Records a layout as proportions and replays it at other sizes. A TCompSection holds either a
 * control's bounds as ratios of the container size, or the value of one ordinal property of an
 * object as ratios of the height and of the width; it can also hold recorded grid column and row
 * sizes. SaveControlProp walks an object and, recursively, its class-typed properties and
 * collection items, creating sections for the list lines that name each object's class. Resize
 * applies the ratios at a new size in a bounds pass or a property pass, CheckProps turns changes
 * made at the present size back into ratios, and the grid helpers scale cell sizes. Sections hold
 * plain pointers, which is why the stretcher is asked to watch for destruction and why ClearComps
 * drops sections whose control is being destroyed.
 */
#include "controls/kvcompsection.h"

#include <algorithm>
#include <cmath>

#include "controls/kvfakegrid.h"
#include "controls/kvpropli.h"
#include "controls/kvstretcher.h"
#include "toolkit/controls/control.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/numbers.h"
#include "toolkit/core/strings.h"
#include "toolkit/core/textutils.h"

namespace kv {

KV_IMPLEMENT_CLASS(TCompSection)
void TCompSection::RegisterMembers(TClassBuilder<TCompSection>&) {}

KV_IMPLEMENT_CLASS(TCompSections)
void TCompSections::RegisterMembers(TClassBuilder<TCompSections>&) {}

namespace {

// Property values round half away from zero, bounds half to even.
int64_t RoundValue(double value) { return std::llround(value); }

// Gives null both for a null control and for a control that is not a TFakeGrid.
TFakeGrid* AsGrid(TControl* control) { return dynamic_cast<TFakeGrid*>(control); }

bool BeingDestroyed(const TComponent* component) {
  return component && component->ComponentState().Contains(TComponentStateItem::csDestroying);
}

// The scaled value of a cell recorded at base for the new size.
int ScaledCell(const TCellSize& cell, int size) {
  // A Base of 0 means the cell has no base size, so the size is kept as it is. Otherwise the size
  // is scaled: 64 recorded at 400 becomes 80 at 500.
  return cell.Base == 0 ? cell.Size : static_cast<int>(Round(static_cast<long double>(cell.Size) / cell.Base * size));
}

// The value a property section gives at a container size: the smaller of the
// width-scaled and the height-scaled value.
int64_t TargetValue(const TCompSection* section, int height, int width) {
  // A value of 12 recorded at 300 × 400 has HeightRatio 0.04 and WidthRatio 0.03. At height 600
  // and width 400, rh is 24 and rw is 12, so 12 is applied.
  int64_t rh = RoundValue(section->HeightRatio() * height);
  int64_t rw = RoundValue(section->WidthRatio() * width);
  return rw < rh ? rw : rh;
}

// The ordinal property of a class named by the part of a list line after the full stop.
const TPropInfo* OrdinalProp(const TObject* object, const std::string& name) {
  const TPropInfo* prop = GetPropInfo(object, name);
  // Only ordinal properties that have a getter qualify; a name that is unknown or not ordinal
  // gives null and the line is skipped.
  if (!prop || !tkOrdinal.Contains(prop->Kind()) || !prop->GetOrd) return nullptr;
  return prop;
}

}  // namespace

// Section -------------------------------------------------------------------------

TCompSection::TCompSection(TCollection* collection) : TCollectionItem(collection) {}

// The copy includes the Instance and Control pointers, so both sections then refer to the same
// objects.
void TCompSection::Assign(const TPersistent* source) {
  auto* other = dynamic_cast<const TCompSection*>(source);
  if (!other) {
    TCollectionItem::Assign(source);
    return;
  }
  FColCells = other->FColCells;
  FRowCells = other->FRowCells;
  FLeftRatio = other->FLeftRatio;
  FHeightRatio = other->FHeightRatio;
  FWidthRatio = other->FWidthRatio;
  FTopRatio = other->FTopRatio;
  FInstance = other->FInstance;
  FControl = other->FControl;
  FIsBounds = other->FIsBounds;
  FPropName = other->FPropName;
}

void TCompSection::SaveGridCells(int width, int height, TControl* grid) {
  TFakeGrid* g = AsGrid(FControl);
  // Cells are recorded only once, while both lists are empty, each taking the present size as its
  // base.
  if (!g || FControl != grid || !FColCells.empty() || !FRowCells.empty()) return;
  for (int i = 0; i < g->ColCount(); ++i) FColCells.push_back({width, g->ColWidths(i)});
  for (int j = 0; j < g->RowCount(); ++j) FRowCells.push_back({height, g->RowHeights(j)});
}

void TCompSection::CheckGridCells(int width, int height, TControl* grid) {
  TFakeGrid* g = AsGrid(FControl);
  if (!g || FControl != grid) return;
  // An entry is replaced only when the grid no longer shows its scaled value, so a cell untouched
  // since the last scaling keeps its first base. Columns or rows beyond the recorded ones are
  // appended.
  auto check = [](std::vector<TCellSize>& cells, int count, int size, auto current) {
    for (int i = 0; i < count; ++i) {
      int now = current(i);
      if (static_cast<size_t>(i) < cells.size()) {
        if (now != ScaledCell(cells[static_cast<size_t>(i)], size)) cells[static_cast<size_t>(i)] = {size, now};
      } else {
        cells.push_back({size, now});
      }
    }
  };
  check(FColCells, g->ColCount(), width, [g](int i) { return g->ColWidths(i); });
  check(FRowCells, g->RowCount(), height, [g](int i) { return g->RowHeights(i); });
}

void TCompSection::SizingGridCells(int width, int height, TControl* grid) {
  TFakeGrid* g = AsGrid(FControl);
  if (!g || FControl != grid) return;
  // Only the cells present both in the record and in the grid are set; any others are left as they
  // are.
  int cols = std::min(static_cast<int>(FColCells.size()), g->ColCount());
  for (int i = 0; i < cols; ++i) g->SetColWidths(i, ScaledCell(FColCells[static_cast<size_t>(i)], width));
  int rows = std::min(static_cast<int>(FRowCells.size()), g->RowCount());
  for (int j = 0; j < rows; ++j) g->SetRowHeights(j, ScaledCell(FRowCells[static_cast<size_t>(j)], height));
}

// Sections ------------------------------------------------------------------------

TCompSections::TCompSections() : TCollection(TCompSection::StaticClass()) {}

// The collection is created with TCompSection as its item class, so the casts hold.
TCompSection* TCompSections::Add() { return static_cast<TCompSection*>(TCollection::Add()); }

TCompSection* TCompSections::Items(int index) const { return static_cast<TCompSection*>(TCollection::Items(index)); }

// Copies into the existing section at index; value itself is not stored.
void TCompSections::SetItem(int index, TCompSection* value) { Items(index)->Assign(value); }

bool TCompSections::NameEqual(TObject* object, const std::string& line) {
  // A stretcher, when present, decides which list lines name an object; otherwise the class name
  // is matched.
  if (FStretcher) return FStretcher->NameEqual(object, line);
  return ClassNameMatches(object, line);
}

TCompSection* TCompSections::NewSection(TControl* control, TObject* instance) {
  TCompSection* section = Add();
  section->SetControl(control);
  section->SetInstance(instance);
  // Sections hold plain references: the stretcher must hear of their end.
  if (FStretcher) {
    FStretcher->WatchDestruction(control);
    FStretcher->WatchDestruction(dynamic_cast<TComponent*>(instance));
  }
  return section;
}

void TCompSections::SaveControlProp(TControl* parent, TObject* object, int height, int width, const TStrings* list,
                                    bool withBounds, bool relative) {
  std::unordered_set<const TObject*> visited;
  // A new visited set for each recording, so an object reached again in a later call is recorded
  // again.
  Save(parent, object, height, width, list, withBounds, relative, visited);
}

void TCompSections::Save(TControl* parent, TObject* object, int height, int width, const TStrings* list,
                         bool withBounds, bool relative, std::unordered_set<const TObject*>& visited) {
  // Non-positive base sizes would give meaningless or infinite ratios.
  if (height <= 0 || width <= 0 || !object || object->ClassType()->Properties().empty()) return;
  // Objects reached once in this recording are not walked again: references may form circles.
  if (!visited.insert(object).second) return;
  // The object's own sections come first, then those of the objects its class- and component-typed
  // properties lead to.
  RecordObject(parent, object, height, width, list, withBounds, relative);
  TKVPropInfoList props(object, TTypeKinds{TTypeKind::tkClass, TTypeKind::tkComponent});
  for (int i = 0; i < props.Count(); ++i) {
    TObject* value = nullptr;
    try {
      // A getter that throws skips only that property.
      value = GetObjectProp(object, props.Get(i));
    } catch (const Exception&) {
      continue;
    }
    if (value && visited.count(value)) continue;
    if (value) RecordObject(parent, value, height, width, list, withBounds, relative);
    try {
      // Every item of a collection is walked as an object of its own.
      if (auto* collection = dynamic_cast<TCollection*>(value))
        for (int k = 0; k < collection->Count(); ++k)
          Save(parent, collection->Items(k), height, width, list, withBounds, relative, visited);
      // A control becomes the parent for everything found under it, so its sections follow its own
      // size.
      if (auto* control = dynamic_cast<TControl*>(value))
        Save(control, control, height, width, list, withBounds, relative, visited);
      else
        Save(parent, value, height, width, list, withBounds, relative, visited);
      // Grid cells are recorded when the parent is a grid, using the same base size.
      SaveGridCells(width, height, parent);
    } catch (const Exception&) {
      // A property that cannot be walked is left out; the others are recorded.
    }
  }
}

void TCompSections::RecordObject(TControl* parent, TObject* object, int height, int width, const TStrings* list,
                                 bool withBounds, bool relative) {
  // An object without published properties adds no section.
  if (object->ClassType()->Properties().empty()) return;
  for (int i = 0; list && i < list->Count(); ++i) {
    std::string line = list->Strings(i);
    std::string name;
    GetPropName('.', line, false, name);
    // Lines for another class are skipped, and so are properties this object already has a section
    // for.
    if (!NameEqual(object, line) || HasPropSection(object, name)) continue;
    const TPropInfo* prop = OrdinalProp(object, name);
    if (!prop) continue;
    double value = static_cast<double>(GetOrdProp(object, prop));
    TCompSection* section = NewSection(parent, object);
    section->SetIsBounds(false);
    section->SetPropName(name);
    // The one value becomes two ratios; for example, 13 at height 260 and width 520 gives 0.05 and
    // 0.025.
    section->SetHeightRatio(value / height);
    section->SetWidthRatio(value / width);
  }
  auto* control = dynamic_cast<TControl*>(object);
  // Bounds are recorded only when asked for, and never for the stretch control itself.
  if (!withBounds || !control || (FStretcher && control == FStretcher->StretchControl())) return;
  int baseWidth = width;
  int baseHeight = height;
  if (relative && FStretcher) {
    // A control added while scaled keeps its place in the present container.
    baseWidth = static_cast<int>(Round(std::max(FStretcher->GetWidth(), 1)));
    baseHeight = static_cast<int>(Round(std::max(FStretcher->GetHeight(), 1)));
  }
  TCompSection* section = NewSection(control, control);
  section->SetIsBounds(true);
  section->SetLeftRatio(static_cast<double>(control->Left()) / baseWidth);
  section->SetTopRatio(static_cast<double>(control->Top()) / baseHeight);
  section->SetWidthRatio(static_cast<double>(control->Width()) / width);
  section->SetHeightRatio(static_cast<double>(control->Height()) / height);
}

// Exactly one property section per (object, property); the documented lookup
// PropIndexof also matches sections of the object as a control, which would
// keep a line added later from reaching a control recorded before.
bool TCompSections::HasPropSection(const TObject* object, const std::string& propName) const {
  for (int i = 0; i < Count(); ++i) {
    const TCompSection* s = Items(i);
    if (!s->IsBounds() && s->Instance() == object && SameText(s->PropName(), propName)) return true;
  }
  return false;
}

void TCompSections::SaveGridCells(int width, int height, TControl* grid) {
  if (!AsGrid(grid)) return;  // most controls are no grids: spare the walk
  for (int i = 0; i < Count(); ++i)
    if (!BeingDestroyed(Items(i)->Control())) Items(i)->SaveGridCells(width, height, grid);
}

void TCompSections::CheckGridCells(int width, int height, TControl* grid) {
  if (!AsGrid(grid)) return;  // most controls are no grids: spare the walk
  for (int i = 0; i < Count(); ++i)
    if (!BeingDestroyed(Items(i)->Control())) Items(i)->CheckGridCells(width, height, grid);
}

void TCompSections::SizingGridCells(int width, int height, TControl* grid) {
  if (!AsGrid(grid)) return;  // most controls are no grids: spare the walk
  for (int i = 0; i < Count(); ++i)
    if (!BeingDestroyed(Items(i)->Control())) Items(i)->SizingGridCells(width, height, grid);
}

namespace {
bool Belongs(const TCompSection* section, const TControl* control) {
  // A null control matches every section; otherwise the section must be for that control or
  // related to it by IsParent.
  return !control || section->Control() == control || IsParent(section->Control(), control);
}
}  // namespace

void TCompSections::Resize(TControl* control, int height, int width, const TStrings* list, bool boundsPass) {
  TControl* stretchControl = FStretcher ? FStretcher->StretchControl() : nullptr;
  for (int i = 0; i < Count(); ++i) {
    TCompSection* s = Items(i);
    if (!Belongs(s, control)) continue;
    if (boundsPass) {
      // The bounds pass skips property sections, sections without a control, and the stretch
      // control.
      if (!s->IsBounds() || !s->Control() || s->Control() == stretchControl) continue;
      TControl* c = s->Control();
      // Grid cells are scaled before SetBounds changes the grid's size.
      SizingGridCells(width, height, c);
      // With LeftRatio 0.1 and width 500, the control is placed at Left 50.
      c->SetBounds(static_cast<int>(Round(s->LeftRatio() * width)), static_cast<int>(Round(s->TopRatio() * height)),
                   static_cast<int>(Round(s->WidthRatio() * width)), static_cast<int>(Round(s->HeightRatio() * height)));
      continue;
    }
    // The property pass handles only property sections whose object is still set.
    if (s->IsBounds() || !s->Instance()) continue;
    int64_t target = TargetValue(s, height, width);
    for (int k = 0; list && k < list->Count(); ++k) {
      std::string line = list->Strings(k);
      std::string className, name;
      GetPropName('.', line, true, className);
      GetPropName('.', line, false, name);
      if (!NameEqual(s->Instance(), line) || !SameText(s->PropName(), name)) continue;
      // A control that takes its parent's font keeps following it.
      if (SameText(className, "TFont") && s->Control() && s->Control()->ParentFont()) continue;
      const TPropInfo* prop = OrdinalProp(s->Instance(), name);
      // The setter is called only when the value would change.
      if (prop && GetOrdProp(s->Instance(), prop) != target) SetOrdProp(s->Instance(), prop, target);
    }
  }
}

bool TCompSections::CheckProps(TControl* control, int height, int width, const TStrings* list) {
  // A zero size would divide by zero below, so nothing is checked and the result is false.
  if (height == 0 || width == 0 || !control) return false;
  bool result = false;
  for (int i = 0; i < Count(); ++i) {
    // Checked on each step; once the control is being destroyed, the result found so far is
    // returned.
    if (BeingDestroyed(control)) return result;
    TCompSection* s = Items(i);
    if (!Belongs(s, control)) continue;
    // The result is true when at least one section belongs to the control.
    result = true;
    if (s->IsBounds() && s->Control()) {
      TControl* c = s->Control();
      // A ratio is recomputed only when the control differs from what the ratio gives: LeftRatio
      // 0.1 at width 500 expects 50, and a Left of 60 makes the ratio 0.12.
      if (c->Left() != Round(s->LeftRatio() * width)) s->SetLeftRatio(static_cast<double>(c->Left()) / width);
      if (c->Top() != Round(s->TopRatio() * height)) s->SetTopRatio(static_cast<double>(c->Top()) / height);
      if (c->Width() != Round(s->WidthRatio() * width)) s->SetWidthRatio(static_cast<double>(c->Width()) / width);
      if (c->Height() != Round(s->HeightRatio() * height))
        s->SetHeightRatio(static_cast<double>(c->Height()) / height);
      continue;
    }
    if (!s->Instance()) continue;
    int64_t target = TargetValue(s, height, width);
    for (int k = 0; list && k < list->Count(); ++k) {
      std::string line = list->Strings(k);
      std::string name;
      GetPropName('.', line, false, name);
      if (s->IsBounds() || !NameEqual(s->Instance(), line) || !SameText(s->PropName(), name)) continue;
      const TPropInfo* prop = OrdinalProp(s->Instance(), name);
      if (!prop) continue;
      int64_t present = GetOrdProp(s->Instance(), prop);
      if (present != target) {
        // The present value is taken as the new base, scaled against the present height and width.
        s->SetHeightRatio(static_cast<double>(present) / height);
        s->SetWidthRatio(static_cast<double>(present) / width);
      }
    }
  }
  // Grid cells are checked after every section has been visited.
  CheckGridCells(width, height, control);
  return result;
}

int TCompSections::Indexof(const TObject* object) const {
  for (int i = 0; i < Count(); ++i) {
    const TCompSection* s = Items(i);
    // Gives the first section whose control or instance is the object, or -1 when there is none.
    if (static_cast<const TObject*>(s->Control()) == object || s->Instance() == object) return i;
  }
  return -1;
}

int TCompSections::PropIndexof(const TObject* object, const std::string& propName) const {
  for (int i = 0; i < Count(); ++i) {
    const TCompSection* s = Items(i);
    // A match on the control wins whatever propName is.
    if (static_cast<const TObject*>(s->Control()) == object ||
        (s->Instance() == object && SameText(s->PropName(), propName)))
      return i;
  }
  return -1;
}

void TCompSections::ClearComps() {
  // Deleting from the end leaves the indexes still to be visited in place; the bound is checked
  // again because Count can drop while deleting.
  for (int i = Count() - 1; i >= 0; --i)
    if (i < Count() && BeingDestroyed(Items(i)->Control())) Delete(i);
}

}  // namespace kv
