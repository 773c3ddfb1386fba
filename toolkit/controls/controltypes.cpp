/*
 * Gives the shared control enumerations their streamed names, lets cursor values stream by
 * identifier through a two-way lookup over one table, and turns the key flags of a mouse message
 * into a shift state. The cursor type info is built on first use, and every later call returns
 * that same object.
 */
#include "toolkit/controls/controltypes.h"

#include <array>
#include <utility>

#include "toolkit/controls/messages.h"
#include "toolkit/core/textutils.h"

namespace kv {

// Each name list follows the order of the enumerators declared in controltypes.h, so adding an
// enumerator there needs its name added here at the same place.
KV_ENUM_IMPL(TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient")
KV_ENUM_IMPL(TMouseButton, "mbLeft", "mbRight", "mbMiddle")
KV_ENUM_IMPL(TShiftStateItem, "ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble")
KV_ENUM_IMPL(TDragMode, "dmManual", "dmAutomatic")
KV_ENUM_IMPL(TDragState, "dsDragEnter", "dsDragLeave", "dsDragMove")
KV_ENUM_IMPL(TBorderStyle, "bsNone", "bsSingle")
KV_ENUM_IMPL(TAlignment, "taLeftJustify", "taRightJustify", "taCenter")

namespace {
// The template count must equal the number of pairs listed; a lookup takes the first entry that
// matches.
constexpr std::array<std::pair<TCursor, const char*>, 22> CursorNames{{
    {crDefault, "crDefault"},   {crNone, "crNone"},         {crArrow, "crArrow"},
    {crCross, "crCross"},       {crIBeam, "crIBeam"},       {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},     {crSizeNWSE, "crSizeNWSE"}, {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},   {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},     {crHSplit, "crHSplit"},     {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"}, {crNo, "crNo"},
    {crAppStart, "crAppStart"}, {crHelp, "crHelp"},         {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
}};

// The first lambda turns a value into its name and the second turns a name into a value, matched
// with SameText; both return false and leave the output untouched when no entry matches.
const TIdentMap CursorIdents{
    [](int64_t value, std::string& ident) {
      for (const auto& [cursor, name] : CursorNames)
        if (cursor == value) {
          ident = name;
          return true;
        }
      return false;
    },
    [](std::string_view ident, int64_t& value) {
      for (const auto& [cursor, name] : CursorNames)
        if (SameText(name, ident)) {
          value = cursor;
          return true;
        }
      return false;
    },
};
}  // namespace

const TTypeInfo* CursorTypeInfo() {
  // A function-local static, so MakeIntegerTypeInfo runs once and concurrent first calls are
  // serialised by the language.
  static const TTypeInfo* info = MakeIntegerTypeInfo("TCursor", &CursorIdents);
  return info;
}

// Only shift, control and the three buttons are read, so ssAlt and ssDouble are never set here;
// for example MK_SHIFT | MK_LBUTTON gives {ssShift, ssLeft}.
TShiftState KeysToShiftState(uintptr_t keys) {
  TShiftState shift;
  if (keys & MK_SHIFT) shift.Include(TShiftStateItem::ssShift);
  if (keys & MK_CONTROL) shift.Include(TShiftStateItem::ssCtrl);
  if (keys & MK_LBUTTON) shift.Include(TShiftStateItem::ssLeft);
  if (keys & MK_RBUTTON) shift.Include(TShiftStateItem::ssRight);
  if (keys & MK_MBUTTON) shift.Include(TShiftStateItem::ssMiddle);
  return shift;
}

}  // namespace kv
