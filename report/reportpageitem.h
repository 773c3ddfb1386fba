#pragma once
// TReportPageItem: the paper of a report: size, orientation, page width and
// length, the four margins and whether the rulers show.
#include "report/papersize.h"
#include "report/unititem.h"
#include "toolkit/printers/printer.h"

namespace kv {

class TPaperOwner;

class TReportPageItem : public TUnitItem {
  KV_CLASS(TReportPageItem, TUnitItem)
public:
  // The lengths by index, as GetValue and SetValue take them and "Values" lists them.
  enum : int { BottomMarginIndex, LengthIndex, TopMarginIndex, WidthIndex, LeftMarginIndex, RightMarginIndex };
  static constexpr int ValueCount = 6;

  // A4 portrait without margins, both rulers shown; report may be nullptr.
  explicit TReportPageItem(TPaperOwner* report = nullptr);

  TPaperOwner* Report() const { return FReport; }

  // A length in the current unit; 0 for an unknown index.
  long double GetValue(int index) const;
  // Width and length are taken only while the paper size is Custom; unknown
  // indices and values that are not finite numbers are ignored.
  void SetValue(int index, long double value);
  // A length in tenths of a millimetre, whatever the unit.
  long double InternalValue(int index) const;

  long double BottomMargin() const { return GetValue(BottomMarginIndex); }
  long double Length() const { return GetValue(LengthIndex); }
  long double TopMargin() const { return GetValue(TopMarginIndex); }
  long double Width() const { return GetValue(WidthIndex); }
  long double LeftMargin() const { return GetValue(LeftMarginIndex); }
  long double RightMargin() const { return GetValue(RightMarginIndex); }
  void SetBottomMargin(long double value) { SetValue(BottomMarginIndex, value); }
  void SetLength(long double value) { SetValue(LengthIndex, value); }
  void SetTopMargin(long double value) { SetValue(TopMarginIndex, value); }
  void SetWidth(long double value) { SetValue(WidthIndex, value); }
  void SetLeftMargin(long double value) { SetValue(LeftMarginIndex, value); }
  void SetRightMargin(long double value) { SetValue(RightMarginIndex, value); }

  TPaperSize GetPaperSize() const { return FPaperSize; }
  // A listed size sets width and length from the table in the current
  // orientation; Default and Custom keep them.
  void SetPaperSize(TPaperSize value);
  TPrinterOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TPrinterOrientation value);
  bool HorzRuler() const { return FHorzRuler; }
  void SetHorzRuler(bool value);
  bool VertRuler() const { return FVertRuler; }
  void SetVertRuler(bool value);

  void SetUnits(TUnit value) override;
  // Tells the report: resize its pages, then lay them out again.
  void SetParentSizes() override;

protected:
  // The six internal values as a list; a reader takes integers as well.
  void ReadValues(TReader* reader) override;
  void WriteValues(TWriter* writer) const override;
  const TFont* UnitFont() const override;

private:
  TPaperOwner* FReport;
  long double FValues[ValueCount] = {};
  TPrinterOrientation FOrientation = TPrinterOrientation::poPortrait;
  TPaperSize FPaperSize = TPaperSize::Default;
  bool FHorzRuler = false;
  bool FVertRuler = false;
};

}  // namespace kv
