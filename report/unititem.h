#pragma once
// TUnitItem: lengths kept in tenths of a millimetre and shown in the unit the
// user works in.
#include "toolkit/core/persistent.h"
#include "toolkit/core/typinfo.h"

namespace kv {

class TFont;
class TReader;
class TWriter;

// Stored by name: the identifiers and their order are fixed.
enum class TUnit { MM, Inches, Pixels, Characters, Native };
KV_ENUM_DECL(TUnit)

class TUnitItem : public TPersistent {
  KV_CLASS(TUnitItem, TPersistent)
public:
  // Takes the screen's resolution once; works in millimetres at zoom 100.
  TUnitItem();

  virtual TUnit GetUnits() const { return FUnits; }
  // Raises EConvertError for Characters when there is no font to count in.
  virtual void SetUnits(TUnit value);
  // An internal value (tenths of a millimetre) in unit, and back. Horizontal
  // matters only for Characters, whose cells are narrower than they are high.
  virtual long double LoadUnit(TUnit unit, bool horizontal, long double value) const;
  virtual long double SaveUnit(TUnit unit, bool horizontal, long double value) const;
  // Parks the current unit and works in pixels until RestoreUnit.
  void SetPixels();
  void RestoreUnit() { FUnits = FSavedUnits; }

  virtual void Loaded() { SetParentSizes(); }
  // Called after every change of a length; descendants tell their owner.
  virtual void SetParentSizes() {}
  // "Values": the lengths as one list, always written.
  void DefineProperties(TFiler* filer) override;

  int PixelsPerInch() const { return FPixelsPerInch; }
  // The scale of the Pixels unit in percent; values below 1 are ignored.
  int Zoom() const { return FZoom; }
  void SetZoom(int value);
  // True while a change is being passed on to the owner.
  bool Updating() const { return FUpdating; }

protected:
  virtual void ReadValues(TReader* reader) {}
  virtual void WriteValues(TWriter* writer) const {}
  // The font whose point size the Characters unit counts in; none here.
  virtual const TFont* UnitFont() const { return nullptr; }

  bool FUpdating = false;

private:
  // The width or height of one character in millimetres.
  long double CharacterFactor(bool horizontal) const;

  int FPixelsPerInch;
  TUnit FUnits = TUnit::MM;
  TUnit FSavedUnits = TUnit::MM;
  int FZoom = 100;
};

}  // namespace kv
