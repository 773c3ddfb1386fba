#pragma once
// TKVRuler: a thin windowed control that draws a measuring scale along one
// edge of a work area: labelled and plain ticks, a shaded background showing
// where the scale and its active range lie, an optional line that follows the
// mouse and an optional triangular marker for a cursor position.
//
// Base units are the ruler's model coordinates (BaseExtent of them span
// PixelExtent pixels); scale units are what the ticks count (ScaleExtent of
// them span ScalePixelExtent pixels). An extent of 0 takes the resolution of
// the parent form (of the screen without one).
#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/controls/customcontrol.h"

namespace kv {

class TBitmap;

enum class TKVRulerKind : uint8_t { rbHorizontal, rbVertical };
KV_ENUM_DECL(TKVRulerKind)
enum class TKVRulerOption : uint8_t { roShowMousePos, roShowCursorPos, roShowTabMarks, roTabEditing };
KV_ENUM_DECL(TKVRulerOption)
using TKVRulerOptions = TSet<TKVRulerOption>;
// Kinds of tab marks; declared for tab marks, which nothing draws yet.
enum class TKVRulerTabKind : uint8_t { tkDefault, tkLeftJustify, tkCenter, tkRightJustify, tkDecimal };
KV_ENUM_DECL(TKVRulerTabKind)

// A column of the ruler: two values whose meaning is its user's.
struct TKVRulerColumn {
  int32_t Value1 = 0;
  int32_t Value2 = 0;
  bool operator==(const TKVRulerColumn&) const = default;
};

class TKVRuler : public TCustomControl {
  KV_CLASS(TKVRuler, TCustomControl)
public:
  explicit TKVRuler(TComponent* owner);
  ~TKVRuler() override;

  int BaseExtent() const { return FBaseExtent; }
  void SetBaseExtent(int value);
  int BaseOrigin() const { return FBaseOrigin; }
  void SetBaseOrigin(int value);
  TBorderStyle BorderStyle() const;
  void SetBorderStyle(TBorderStyle value);
  TKVRulerKind Kind() const { return FKind; }
  void SetKind(TKVRulerKind value);
  int Max() const { return FMax; }
  void SetMax(int value);
  int Min() const { return FMin; }
  void SetMin(int value);
  TKVRulerOptions Options() const { return FOptions; }
  void SetOptions(TKVRulerOptions value);
  int PixelExtent() const { return FPixelExtent; }
  void SetPixelExtent(int value);
  int PixelOrigin() const { return FPixelOrigin; }
  void SetPixelOrigin(int value);
  int ScaleDivision() const { return FScaleDivision; }
  void SetScaleDivision(int value);
  int ScaleExtent() const { return FScaleExtent; }
  void SetScaleExtent(int value);
  int ScaleInterval() const { return FScaleInterval; }
  void SetScaleInterval(int value);
  int ScaleOrigin() const { return FScaleOrigin; }
  void SetScaleOrigin(int value);
  int ScalePixelExtent() const { return FScalePixelExtent; }
  void SetScalePixelExtent(int value);
  int ScaleUnit() const { return FScaleUnit; }
  void SetScaleUnit(int value);
  int Size() const { return FSize; }
  void SetSize(int value);
  bool Transparent() const;
  void SetTransparent(bool value);

  // Pixels relative to PixelOrigin; -1: no marker.
  int CursorPos() const { return FCursorPos; }
  void SetCursorPos(int value);
  // Pixels in the ruler's own coordinates; -1: no line.
  int MousePos() const { return FMousePos; }
  void SetMousePos(int value);

  // The extents in use, with the defaults of the table applied.
  int EffPixelExtent() const { return FPixelExtent ? FPixelExtent : FPixelsPerInch; }
  int EffBaseExtent() const { return FBaseExtent ? FBaseExtent : EffPixelExtent(); }
  int EffScalePixelExtent() const { return FScalePixelExtent ? FScalePixelExtent : FPixelsPerInch; }
  int EffScaleExtent() const { return FScaleExtent ? FScaleExtent : EffScalePixelExtent(); }
  int FontLeading() const { return FFontLeading; }
  int FontCapHeight() const { return FFontCapHeight; }
  // Measures the font and takes the resolution of the parent form or the screen.
  void AdjustFontMetrics();
  // The pixel at which a base value lies.
  int BasePixel(int value) const;

  // The marker glyphs in use: the shared bitmap, or a copy in this ruler's colour.
  TBitmap* Glyphs() const;

  void InsertColumn(const TKVRulerColumn& column);
  void RemoveColumn(const TKVRulerColumn& column);
  TKVRulerColumn GetColumn(int index) const;
  int GetColumnCount() const;

  void SetParent(TWinControl* parent) override;

  TNotifyEvent OnPaint;

protected:
  void Paint() override;
  void CreateParams(TCreateParams& params) override;
  void WMPaint(TMessage& message) override;
  void WMEraseBkgnd(TMessage& message) override;
  void CMFontChanged(TMessage& message) override;
  void CMCtl3DChanged(TMessage& message) override;
  void CMColorChanged(TMessage& message) override;
  virtual void DrawTabMarks() {}
  void UpdateMousePos(bool show);
  void UpdateCursorPos(bool show);

private:
  void SetIntProp(int& field, int value);
  void PaintBand(int from, int to, TColor color);
  void PaintTick(int64_t k, int pos, int start, int end, int textPos, const TRect& labelClip);
  // Draws on the canvas of the paint in progress, or outside a paint on the
  // host's screen canvas at the ruler's place.
  template <typename F>
  void DrawOverlay(F draw);
  TRect MarkerCell() const;

  int FBaseExtent = 0;
  int FBaseOrigin = 0;
  TKVRulerKind FKind = TKVRulerKind::rbHorizontal;
  int FMax = INT32_MAX;
  int FMin = 0;
  TKVRulerOptions FOptions;
  int FPixelExtent = 0;
  int FPixelOrigin = 0;
  int FScaleDivision = 25;
  int FScaleExtent = 0;
  int FScaleInterval = 100;
  int FScaleOrigin = 0;
  int FScalePixelExtent = 0;
  int FScaleUnit = 100;
  int FSize = -1;
  int FCursorPos = -1;
  int FMousePos = -1;
  int FPixelsPerInch = 96;
  int FFontLeading = 0;
  int FFontCapHeight = 0;
  bool FPainting = false;
  bool FMarkerSaved = false;  // MarkerBackground holds what the shown marker covers
  std::unique_ptr<TBitmap> FOwnGlyphs;
  std::unique_ptr<TBitmap> FMarkerBackground;
  std::unique_ptr<std::vector<TKVRulerColumn>> FColumns;
};

}  // namespace kv
