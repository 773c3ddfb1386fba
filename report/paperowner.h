#pragma once
// What the paper item asks of the report that owns it. The report container
// implements it; the item may also live without one.
namespace kv {

class TFont;

class TPaperOwner {
public:
  // Resizes the report pages to the paper (the item's Updating() is True).
  virtual void UpdatePaperValue() = 0;
  // Lays every report page out again.
  virtual void MakePagesNew() = 0;
  // Repaints after the unit changed.
  virtual void InvalidatePaper() = 0;
  virtual void SetRulerVisible(bool horizontal, bool visible) = 0;
  // The font the Characters unit counts in (the report's own), or nullptr.
  virtual const TFont* UnitFont() const = 0;

protected:
  ~TPaperOwner() = default;
};

}  // namespace kv
