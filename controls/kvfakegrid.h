#pragma once
// TFakeGrid: what the stretcher needs of a grid control, the number of columns
// and rows and each column's width and row's height. A grid control inherits
// it beside its control class; the stretcher finds it by dynamic_cast.
namespace kv {

class TFakeGrid {
public:
  virtual ~TFakeGrid() = default;
  virtual int ColCount() const = 0;
  virtual int RowCount() const = 0;
  virtual int ColWidths(int index) const = 0;
  virtual void SetColWidths(int index, int value) = 0;
  virtual int RowHeights(int index) const = 0;
  virtual void SetRowHeights(int index, int value) = 0;
};

}  // namespace kv
