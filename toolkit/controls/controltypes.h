/*
 * Declares the vocabulary every control shares: alignment, style and state sets, mouse buttons and
 * shift states, drag modes and states, border and text alignment, the cursor constants, and the
 * event signatures handlers must match. Enumerations marked with KV_ENUM_DECL stream by name
 * through the matching KV_ENUM_IMPL lists in controltypes.cpp, and cursors stream through
 * CursorTypeInfo. KeysToShiftState turns message key flags into the TShiftState these events
 * carry.
 */
#pragma once
// Enumerations, sets and event types shared by all controls.
#include <cstdint>

#include "toolkit/core/event.h"
#include "toolkit/core/set.h"
#include "toolkit/core/typinfo.h"

namespace kv {

// Events take these only by pointer or reference, so forward declarations are enough here.
class TObject;
class TDragObject;
struct TMessage;

// The order of enumerators is the order of the streamed names in controltypes.cpp; reordering one
// requires reordering the other.
enum class TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
KV_ENUM_DECL(TAlign)

enum class TControlStyleItem : uint8_t {
  // Static traits a control sets once, usually in its constructor through SetControlStyle.
  csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed, csSetCaption,
  csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable,
  csNoStdEvents, csDisplayDragImage, csReflector, csActionClient, csMenuEvents
};
using TControlStyle = TSet<TControlStyleItem>;

// Transient flags a control's state moves through.
enum class TControlStateItem : uint8_t {
  csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing, csCreating,
  csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking
};
using TControlState = TSet<TControlStateItem>;

enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
KV_ENUM_DECL(TMouseButton)

enum class TShiftStateItem : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
KV_ENUM_DECL(TShiftStateItem)
using TShiftState = TSet<TShiftStateItem>;

enum class TDragMode : uint8_t { dmManual, dmAutomatic };
KV_ENUM_DECL(TDragMode)

enum class TDragState : uint8_t { dsDragEnter, dsDragLeave, dsDragMove };
KV_ENUM_DECL(TDragState)

enum class TBorderStyle : uint8_t { bsNone, bsSingle };
KV_ENUM_DECL(TBorderStyle)

enum class TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
KV_ENUM_DECL(TAlignment)

// Cursors are integers that stream by identifier ("crHandPoint").
using TCursor = int16_t;
// The values run from 0 down to -22 with -5 skipped; each must also appear in CursorNames in
// controltypes.cpp, or it streams as a plain number.
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;
// The type info that makes TCursor properties stream by identifier rather than by number.
const TTypeInfo* CursorTypeInfo();

using TWndMethod = TEvent<TMessage&>;
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
using TKeyEvent = TEvent<TObject*, uint16_t&, TShiftState>;
using TKeyPressEvent = TEvent<TObject*, char&>;
using TDragOverEvent = TEvent<TObject*, TObject*, int, int, TDragState, bool&>;
using TDragDropEvent = TEvent<TObject*, TObject*, int, int>;
using TStartDragEvent = TEvent<TObject*, TDragObject*&>;
using TEndDragEvent = TEvent<TObject*, TObject*, int, int>;

// Virtual key codes that the toolkit itself reacts to.
inline constexpr uint16_t VK_TAB = 0x09;
inline constexpr uint16_t VK_RETURN = 0x0D;
inline constexpr uint16_t VK_ESCAPE = 0x1B;
inline constexpr uint16_t VK_SPACE = 0x20;
inline constexpr uint16_t VK_LEFT = 0x25;
inline constexpr uint16_t VK_UP = 0x26;
inline constexpr uint16_t VK_RIGHT = 0x27;
inline constexpr uint16_t VK_DOWN = 0x28;

// The shift state of a mouse message's key flags.
TShiftState KeysToShiftState(uintptr_t keys);

}  // namespace kv
