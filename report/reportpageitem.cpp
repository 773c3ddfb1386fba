/*
 * Holds a report's paper: six lengths kept in FValues in an internal unit, plus orientation, paper
 * size and ruler flags. GetValue and SetValue convert through TUnitItem's LoadUnit and SaveUnit in
 * the current unit, and every accepted change reaches the owning report through SetParentSizes. A
 * listed paper size writes width and length from its metrics table, in millimetres, while the size
 * is briefly Custom. Files carry the lengths as the single "Values" list.
 */
#include "report/reportpageitem.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "report/paperowner.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/filer.h"
#include "toolkit/core/scopeguard.h"

namespace kv {

KV_IMPLEMENT_CLASS(TReportPageItem)
void TReportPageItem::RegisterMembers(TClassBuilder<TReportPageItem>& c) {
  // The lengths travel in "Values", in the internal unit, not one by one.
  static const char* const names[ValueCount] = {"BottomMargin", "Length",     "TopMargin",
                                                "Width",        "LeftMargin", "RightMargin"};
  // Each name becomes a property bound to its index by the lambdas; none is stored, since "Values"
  // carries them all.
  for (int index = 0; index < ValueCount; ++index)
    c.Prop(
         names[index], [index](const TReportPageItem* item) { return item->GetValue(index); },
         [index](TReportPageItem* item, long double value) { item->SetValue(index, value); })
        .Stored(false);
  c.Prop("Orientation", &TReportPageItem::Orientation, &TReportPageItem::SetOrientation).NoDefault();
  c.Prop("PaperSize", &TReportPageItem::GetPaperSize, &TReportPageItem::SetPaperSize).NoDefault();
  c.Prop("HorzRuler", &TReportPageItem::HorzRuler, &TReportPageItem::SetHorzRuler).Default(true);
  c.Prop("VertRuler", &TReportPageItem::VertRuler, &TReportPageItem::SetVertRuler).Default(true);
}

namespace {
// Width, LeftMargin and RightMargin count as horizontal; BottomMargin, Length and TopMargin count
// as vertical.
bool IsHorizontal(int index) { return index >= TReportPageItem::WidthIndex; }
bool ValidIndex(int index) { return index >= 0 && index < TReportPageItem::ValueCount; }
}  // namespace

TReportPageItem::TReportPageItem(TPaperOwner* report) : FReport(report) {
  SetUnits(TUnit::MM);
  // A4 fills width and length from the table; the margin calls that follow change nothing, because
  // FValues starts at zero and equal values return early.
  SetPaperSize(TPaperSize::A4);
  SetTopMargin(0);
  SetBottomMargin(0);
  SetLeftMargin(0);
  SetRightMargin(0);
  SetHorzRuler(true);
  SetVertRuler(true);
}

long double TReportPageItem::GetValue(int index) const {
  if (!ValidIndex(index)) return 0;
  return LoadUnit(GetUnits(), IsHorizontal(index), FValues[index]);
}

long double TReportPageItem::InternalValue(int index) const { return ValidIndex(index) ? FValues[index] : 0; }

void TReportPageItem::SetValue(int index, long double value) {
  if (!ValidIndex(index)) return;
  // Width and length are refused for listed sizes; SetPaperSize switches to Custom for its own
  // writes.
  if ((index == LengthIndex || index == WidthIndex) && FPaperSize != TPaperSize::Custom) return;
  long double internal = SaveUnit(GetUnits(), IsHorizontal(index), value);
  // Non-finite and unchanged results stop here, before the report is told.
  if (!std::isfinite(internal) || internal == FValues[index]) return;
  FValues[index] = internal;
  SetParentSizes();
}

void TReportPageItem::SetPaperSize(TPaperSize value) {
  // Values outside the enumeration are ignored.
  if (value < TPaperSize::Default || value > TPaperSize::Custom) return;
  if (const TPaperMetrics* metrics = FindPaperMetrics(value)) {
    // Width and length are written in millimetres, and only a Custom size takes them.
    SetPixels();
    SetUnits(TUnit::MM);
    FPaperSize = TPaperSize::Custom;
    bool portrait = FOrientation == TPrinterOrientation::poPortrait;
    // If a write throws, FPaperSize still records the requested size; the unit saved by SetPixels
    // is restored in every case.
    TScopeFail keepSize([&] { FPaperSize = value; });
    TScopeExit restoreUnit([this] { RestoreUnit(); });
    // Landscape swaps the table's sides: the width takes the table's length.
    SetWidth(portrait ? metrics->Width : metrics->Length);
    SetLength(portrait ? metrics->Length : metrics->Width);
  }
  FPaperSize = value;
}

void TReportPageItem::SetOrientation(TPrinterOrientation value) {
  if (value == FOrientation) return;
  if (value != TPrinterOrientation::poPortrait && value != TPrinterOrientation::poLandscape) return;
  FOrientation = value;
  // Applying the size again swaps width and length for a listed size.
  SetPaperSize(FPaperSize);
}

void TReportPageItem::SetHorzRuler(bool value) {
  if (value == FHorzRuler) return;
  FHorzRuler = value;
  // The first argument selects the horizontal ruler.
  if (FReport) FReport->SetRulerVisible(true, value);
}

void TReportPageItem::SetVertRuler(bool value) {
  if (value == FVertRuler) return;
  FVertRuler = value;
  if (FReport) FReport->SetRulerVisible(false, value);
}

void TReportPageItem::SetUnits(TUnit value) {
  TUnitItem::SetUnits(value);
  if (FReport) FReport->InvalidatePaper();
}

void TReportPageItem::SetParentSizes() {
  // FUpdating stops reentry while UpdatePaperValue runs; TRestore clears the flag at the end of
  // the block, so MakePagesNew runs outside the guard.
  if (FUpdating || !FReport) return;
  {
    TRestore updating(FUpdating, true);
    FReport->UpdatePaperValue();
  }
  FReport->MakePagesNew();
}

void TReportPageItem::ReadValues(TReader* reader) {
  // All six are read before any is taken, so a bad list changes nothing.
  long double values[ValueCount];
  reader->ReadListBegin();
  for (long double& value : values) {
    value = reader->ReadFloat();
    // A non-finite value throws before anything is copied, so FValues keeps its old contents.
    if (!std::isfinite(value)) throw EReadError("Values: a length is out of range");
  }
  reader->ReadListEnd();
  // The order is BottomMargin, Length, TopMargin, Width, LeftMargin, RightMargin, the same order
  // WriteValues uses.
  std::copy(std::begin(values), std::end(values), FValues);
  SetParentSizes();
}

void TReportPageItem::WriteValues(TWriter* writer) const {
  writer->WriteListBegin();
  // Raw internal values, with no unit conversion.
  for (long double value : FValues) writer->WriteFloat(value);
  writer->WriteListEnd();
}

// Without a report there is no font, so the Characters unit is refused.
const TFont* TReportPageItem::UnitFont() const { return FReport ? FReport->UnitFont() : nullptr; }

}  // namespace kv
