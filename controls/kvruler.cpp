/*
 * Registers the ruler's published properties and draws it: Paint shades bands for the areas before
 * the scale, outside Min and Max and inside them, then places ticks and labels using rounded
 * 64-bit ratios of the extents. The mouse line and the cursor marker go through DrawOverlay, on
 * the paint canvas during Paint and on the host's screen canvas otherwise. The line inverts, so
 * drawing it twice removes it; the marker saves the pixels it covers into FMarkerBackground and
 * puts them back when hidden.
 */
#include "controls/kvruler.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "controls/kvrulerglyphs.h"
#include "toolkit/controls/controlcanvas.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/host.h"
#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/controls/screen.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/pen.h"

namespace kv {

KV_ENUM_IMPL(TKVRulerKind, "rbHorizontal", "rbVertical")
KV_ENUM_IMPL(TKVRulerOption, "roShowMousePos", "roShowCursorPos", "roShowTabMarks", "roTabEditing")
KV_ENUM_IMPL(TKVRulerTabKind, "tkDefault", "tkLeftJustify", "tkCenter", "tkRightJustify", "tkDecimal")

KV_IMPLEMENT_CLASS(TKVRuler)
void TKVRuler::RegisterMembers(TClassBuilder<TKVRuler>& c) {
  // Each Default equals a new ruler's starting value, taken from the header's initialisers or, for
  // BorderStyle and Transparent, from the styles the constructor sets.
  c.Prop("BaseExtent", &TKVRuler::BaseExtent, &TKVRuler::SetBaseExtent).NoDefault();
  c.Prop("BaseOrigin", &TKVRuler::BaseOrigin, &TKVRuler::SetBaseOrigin).Default(0);
  c.Prop("BorderStyle", &TKVRuler::BorderStyle, &TKVRuler::SetBorderStyle).Default(TBorderStyle::bsSingle);
  c.Prop("Kind", &TKVRuler::Kind, &TKVRuler::SetKind).Default(TKVRulerKind::rbHorizontal);
  c.Prop("Max", &TKVRuler::Max, &TKVRuler::SetMax).Default(INT32_MAX);
  c.Prop("Min", &TKVRuler::Min, &TKVRuler::SetMin).Default(0);
  c.Prop("Options", &TKVRuler::Options, &TKVRuler::SetOptions).Default(TKVRulerOptions{});
  c.Prop("PixelExtent", &TKVRuler::PixelExtent, &TKVRuler::SetPixelExtent).Default(0);
  c.Prop("PixelOrigin", &TKVRuler::PixelOrigin, &TKVRuler::SetPixelOrigin).Default(0);
  c.Prop("ScaleDivision", &TKVRuler::ScaleDivision, &TKVRuler::SetScaleDivision).NoDefault();
  c.Prop("ScaleExtent", &TKVRuler::ScaleExtent, &TKVRuler::SetScaleExtent).NoDefault();
  c.Prop("ScaleInterval", &TKVRuler::ScaleInterval, &TKVRuler::SetScaleInterval).NoDefault();
  c.Prop("ScaleOrigin", &TKVRuler::ScaleOrigin, &TKVRuler::SetScaleOrigin).Default(0);
  c.Prop("ScalePixelExtent", &TKVRuler::ScalePixelExtent, &TKVRuler::SetScalePixelExtent).Default(0);
  c.Prop("ScaleUnit", &TKVRuler::ScaleUnit, &TKVRuler::SetScaleUnit).NoDefault();
  c.Prop("Size", &TKVRuler::Size, &TKVRuler::SetSize).Default(-1);
  c.Prop("Transparent", &TKVRuler::Transparent, &TKVRuler::SetTransparent).Default(false);
  PublishProps(c, {TPub::Align});
  c.Prop("Color", &TControl::Color, &TControl::SetColor)
      .Type(ColorTypeInfo())
      .Default(clWindow)
      .Stored(&TControl::IsColorStored);
  PublishProps(c, {TPub::Ctl3D, TPub::DragCursor, TPub::DragMode, TPub::Enabled, TPub::Font, TPub::ParentColor,
                   TPub::ParentCtl3D});
  c.Prop("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(false);
  PublishProps(c, {TPub::ParentShowHint, TPub::PopupMenu, TPub::ShowHint, TPub::Visible, TPub::OnClick,
                   TPub::OnDblClick, TPub::OnDragDrop, TPub::OnDragOver, TPub::OnEndDrag, TPub::OnMouseDown,
                   TPub::OnMouseMove, TPub::OnMouseUp});
  c.Prop("OnPaint", &TKVRuler::OnPaint, &TKVRuler::OnPaint);
}

namespace {

constexpr int kNone = -1;

// a * b / c in 64 bits, rounded to the nearest integer with halves away from zero.
int64_t MulDivRound(int64_t a, int64_t b, int64_t c) {
  if (c == 0) return -1;  // as the platform's MulDiv answers
  __int128 n = static_cast<__int128>(a) * b;
  __int128 q = n / c, r = n % c;
  // The remainder decides the rounding: when twice its size reaches the divisor, the quotient,
  // which C++ truncates toward zero, moves one step away from zero. For 5*3/2, q=7 and r=1, so
  // 2>=2 gives 8; for -5*3/2, q=-7 and r=-1 give -8.
  if (2 * (r < 0 ? -r : r) >= (c < 0 ? -c : c)) q += ((n < 0) != (c < 0)) ? -1 : 1;
  return static_cast<int64_t>(q);
}

int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

// csOpaque and csFramed in the initial style make a new ruler non-transparent with a single
// border, and both extents start at 254 rather than the header's 0.
TKVRuler::TKVRuler(TComponent* owner) : TCustomControl(owner), FMarkerBackground(std::make_unique<TBitmap>()) {
  SetControlStyle({TControlStyleItem::csCaptureMouse, TControlStyleItem::csClickEvents,
                   TControlStyleItem::csFramed, TControlStyleItem::csOpaque, TControlStyleItem::csDoubleClicks});
  SetBaseExtent(254);
  SetScaleExtent(254);
  SharedRulerGlyphs();
  FMarkerBackground->SetSize(kRulerGlyphCell, kRulerGlyphCell);
  SetParentColor(false);
  SetColor(clWindow);
  SetParentFont(false);
  Font()->SetName("Small Fonts");
  Font()->SetSize(7);
  SetBounds(0, 0, 121, 15);
  AdjustFontMetrics();
}

TKVRuler::~TKVRuler() = default;

TBitmap* TKVRuler::Glyphs() const { return FOwnGlyphs ? FOwnGlyphs.get() : SharedRulerGlyphs(); }

// Window ---------------------------------------------------------------------

void TKVRuler::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  if (Transparent()) params.ExStyle |= WS_EX_TRANSPARENT;
}

void TKVRuler::SetParent(TWinControl* parent) {
  TCustomControl::SetParent(parent);
  // A new parent can bring a form with a different resolution, which the default extents use; with
  // no parent nothing is measured.
  if (parent) AdjustFontMetrics();
}

// The resolution stands in for PixelExtent and ScalePixelExtent while they are 0; the cap height
// is the ascent less internal leading, and Paint uses it to centre vertical labels.
void TKVRuler::AdjustFontMetrics() {
  TCustomForm* form = ParentForm();
  FPixelsPerInch = form ? form->PixelsPerInch() : Screen().PixelsPerInch();
  TTextMetric tm = TextMetricsOf(Font());
  FFontLeading = tm.tmInternalLeading;
  FFontCapHeight = tm.tmAscent - tm.tmInternalLeading;
}

void TKVRuler::CMFontChanged(TMessage& message) {
  AdjustFontMetrics();
  TCustomControl::CMFontChanged(message);
}

void TKVRuler::CMCtl3DChanged(TMessage& message) {
  TCustomControl::CMCtl3DChanged(message);
  Invalidate();
}

void TKVRuler::CMColorChanged(TMessage& message) {
  // Against white the shared glyphs are used unchanged; any other colour gets this ruler's own
  // recoloured copy, made before the base handler runs so a repaint it causes draws the right
  // glyphs.
  if (ColorToRGB(Color()) == clWhite)
    FOwnGlyphs.reset();
  else
    FOwnGlyphs = RecolouredRulerGlyphs(ColorToRGB(Color()));
  TCustomControl::CMColorChanged(message);
}

void TKVRuler::WMEraseBkgnd(TMessage& message) {
  TCustomControl::WMEraseBkgnd(message);
  if (!Transparent()) return;
  // A transparent ruler paints over what lies below it while erasing.
  if (auto* canvas = reinterpret_cast<TCanvas*>(message.WParam))
    PaintThrough(Canvas(), canvas, this, [this] { Paint(); });
}

void TKVRuler::WMPaint(TMessage& message) {
  // A transparent ruler has painted while erasing; painting again would
  // invert the mouse line back off.
  if (Transparent()) return;
  TCustomControl::WMPaint(message);
}

// Properties -----------------------------------------------------------------

void TKVRuler::SetIntProp(int& field, int value) {
  if (field == value) return;
  field = value;
  Invalidate();
}

void TKVRuler::SetBaseExtent(int value) { SetIntProp(FBaseExtent, value); }
void TKVRuler::SetScaleExtent(int value) { SetIntProp(FScaleExtent, value); }
void TKVRuler::SetBaseOrigin(int value) { SetIntProp(FBaseOrigin, value); }
void TKVRuler::SetPixelOrigin(int value) { SetIntProp(FPixelOrigin, value); }
void TKVRuler::SetScaleOrigin(int value) { SetIntProp(FScaleOrigin, value); }
void TKVRuler::SetMin(int value) { SetIntProp(FMin, value); }
void TKVRuler::SetMax(int value) { SetIntProp(FMax, value); }
void TKVRuler::SetSize(int value) { SetIntProp(FSize, value); }

void TKVRuler::SetPixelExtent(int value) {
  if (FPixelExtent == value) return;
  FPixelExtent = value;
  // Returning to 0 puts the resolution back in use, so it is read again in case the parent or
  // screen has changed.
  if (value == 0) AdjustFontMetrics();
  Invalidate();
}

void TKVRuler::SetScalePixelExtent(int value) {
  if (FScalePixelExtent == value) return;
  FScalePixelExtent = value;
  if (value == 0) AdjustFontMetrics();
  Invalidate();
}

// Zero and negative steps are refused: the old value stays.
void TKVRuler::SetScaleDivision(int value) {
  if (value > 0) SetIntProp(FScaleDivision, value);
}
void TKVRuler::SetScaleInterval(int value) {
  if (value > 0) SetIntProp(FScaleInterval, value);
}
void TKVRuler::SetScaleUnit(int value) {
  if (value > 0) SetIntProp(FScaleUnit, value);
}

void TKVRuler::SetKind(TKVRulerKind value) {
  if (FKind == value) return;
  FKind = value;
  // Width and height are swapped so a horizontal strip becomes a vertical one, e.g. 121 by 15
  // becomes 15 by 121; while loading, the streamed bounds are left as they are.
  if (!Loading()) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TKVRuler::SetOptions(TKVRulerOptions value) {
  if (FOptions == value) return;
  TKVRulerOptions shown{TKVRulerOption::roShowMousePos, TKVRulerOption::roShowCursorPos,
                        TKVRulerOption::roShowTabMarks};
  // Only the three display options change what is painted, so toggling roTabEditing alone leaves
  // both intersections equal and skips the repaint.
  bool repaint = (FOptions * shown) != (value * shown);
  FOptions = value;
  if (repaint) Invalidate();
}

TBorderStyle TKVRuler::BorderStyle() const {
  return ControlStyle().Contains(TControlStyleItem::csFramed) ? TBorderStyle::bsSingle : TBorderStyle::bsNone;
}

void TKVRuler::SetBorderStyle(TBorderStyle value) {
  TControlStyle style = ControlStyle();
  if (value == TBorderStyle::bsSingle)
    style.Include(TControlStyleItem::csFramed);
  else
    style.Exclude(TControlStyleItem::csFramed);
  SetControlStyle(style);
  Invalidate();
}

bool TKVRuler::Transparent() const { return !ControlStyle().Contains(TControlStyleItem::csOpaque); }

void TKVRuler::SetTransparent(bool value) {
  TControlStyle style = ControlStyle();
  if (value)
    style.Exclude(TControlStyleItem::csOpaque);
  else
    style.Include(TControlStyleItem::csOpaque);
  SetControlStyle(style);
  if (HandleAllocated()) {  // the extended style is fixed when the window is made
    DestroyHandle();
    HandleNeeded();
  }
  Invalidate();
}

void TKVRuler::SetMousePos(int value) {
  if (FMousePos == value) return;
  // The inverting line is drawn at the old place to remove it, then at the new one.
  UpdateMousePos(false);
  FMousePos = value;
  UpdateMousePos(true);
}

void TKVRuler::SetCursorPos(int value) {
  if (FCursorPos == value) return;
  // The mouse line is hidden first and shown last, so the pixels the marker saves at its new cell,
  // and those it restores at the old one, never include the inverted line.
  UpdateMousePos(false);
  UpdateCursorPos(false);
  FCursorPos = value;
  UpdateCursorPos(true);
  UpdateMousePos(true);
}

// Columns --------------------------------------------------------------------

void TKVRuler::InsertColumn(const TKVRulerColumn& column) {
  if (!FColumns) FColumns = std::make_unique<std::vector<TKVRulerColumn>>();
  FColumns->push_back(column);
}

void TKVRuler::RemoveColumn(const TKVRulerColumn& column) {
  if (!FColumns) return;
  auto it = std::find(FColumns->begin(), FColumns->end(), column);
  if (it != FColumns->end()) FColumns->erase(it);
  if (FColumns->empty()) FColumns.reset();
}

TKVRulerColumn TKVRuler::GetColumn(int index) const {
  if (index < 0 || index >= GetColumnCount()) RaiseListIndexError(index);
  return (*FColumns)[static_cast<size_t>(index)];
}

int TKVRuler::GetColumnCount() const { return FColumns ? static_cast<int>(FColumns->size()) : 0; }

// Painting -------------------------------------------------------------------

int TKVRuler::BasePixel(int value) const {
  // The offset from BaseOrigin is scaled by pixels per base extent, rounded, then shifted by
  // PixelOrigin. With the defaults, 254 base units over 96 pixels, the value 100 gives 9600/254 =
  // 37.8, so pixel 38.
  return ClampToInt(MulDivRound(int64_t(value) - FBaseOrigin, EffPixelExtent(), EffBaseExtent()) + FPixelOrigin);
}

void TKVRuler::PaintBand(int from, int to, TColor color) {
  bool opaque = !Transparent();
  bool framed = ControlStyle().Contains(TControlStyleItem::csFramed);
  if (!opaque && !framed) return;
  TCanvas* canvas = Canvas();
  int w = ClientWidth(), h = ClientHeight();
  TRect r = FKind == TKVRulerKind::rbHorizontal ? TRect{from, 0, to, h} : TRect{0, from, w, to};
  canvas->Brush()->SetColor(color);
  canvas->Brush()->SetStyle(opaque ? TBrushStyle::bsSolid : TBrushStyle::bsClear);
  if (!framed) {
    canvas->Pen()->SetColor(color);
    canvas->Rectangle(r);
    return;
  }
  bool ctl3D = Ctl3D();
  // Rectangle leaves out the right and bottom edge, so flat bands grow by one pixel to share a
  // border line with the next band, except at the client edge.
  if (!ctl3D) {
    if (r.Right < w) ++r.Right;
    if (r.Bottom < h) ++r.Bottom;
  }
  // In 3D, face-coloured bands get a highlight outline with shadow along their right and bottom
  // inner edges; other bands get the window-frame outline with a face-coloured line there.
  canvas->Pen()->SetColor(ctl3D && color == clBtnFace ? clBtnHighlight : clWindowFrame);
  canvas->Rectangle(r);
  if (ctl3D) {
    canvas->Pen()->SetColor(color == clBtnFace ? clBtnShadow : clBtnFace);
    canvas->Polyline({{r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left - 1, r.Bottom - 1}});
  }
}

void TKVRuler::Paint() {
  FPainting = true;
  FMarkerSaved = false;  // the background is painted anew
  // Done clears FPainting on every exit, an exception included, so DrawOverlay stops drawing on
  // the paint canvas once Paint is over.
  struct Done {
    bool& Flag;
    ~Done() { Flag = false; }
  } done{FPainting};
  TCanvas* canvas = Canvas();
  bool horizontal = FKind == TKVRulerKind::rbHorizontal;
  int clientEnd = horizontal ? ClientWidth() : ClientHeight();
  int start = BasePixel(0);
  int minPix = FMin == INT32_MIN ? INT32_MIN : BasePixel(FMin);
  int maxPix = FMax == INT32_MAX ? INT32_MAX : BasePixel(FMax);
  int end = FSize < 0 || FSize == INT32_MAX ? INT32_MAX : BasePixel(FSize);

  canvas->Pen()->SetMode(TPenMode::pmCopy);
  // Each band is drawn only if non-empty; otherwise its boundary is clamped to the previous one so
  // the next band starts there. With the defaults on a 121-pixel ruler, start, minPix, end and
  // maxPix become 0, 0, 121 and 121, and only the Color band from 0 to 121 is painted.
  if (0 < start) PaintBand(0, start, clBtnShadow);
  else start = 0;
  if (start < minPix) PaintBand(start, minPix, clBtnFace);
  else minPix = start;
  if (clientEnd > end) PaintBand(end, clientEnd, clBtnShadow);
  else end = clientEnd;
  if (maxPix < end) PaintBand(maxPix, end, clBtnFace);
  else maxPix = end;
  if (minPix < maxPix) PaintBand(minPix, maxPix, Color());

  // The 3D frame's shading takes the last pixel, so ticks and labels stop one pixel earlier.
  if (Ctl3D() && ControlStyle().Contains(TControlStyleItem::csFramed)) --end;
  canvas->Brush()->SetStyle(TBrushStyle::bsClear);
  canvas->SetFont(Font());
  canvas->Pen()->SetColor(Font()->Color());
  TRect labelClip = horizontal ? TRect{start, 0, end, ClientHeight()} : TRect{0, start, ClientWidth(), end};
  // Horizontal labels sit about 4 pixels down once the internal leading is removed; vertical
  // labels are raised by this amount so their capitals centre on the tick.
  int textPos = horizontal ? 4 - FFontLeading : FFontLeading + FFontCapHeight / 2;

  // Ticks count scale units; a scale running backwards has no ticks to draw.
  int64_t scalePixels = EffScalePixelExtent(), scaleUnits = EffScaleExtent();
  if (scalePixels > 0 && scaleUnits > 0 && EffBaseExtent() != 0) {
    int64_t soPix = BasePixel(FScaleOrigin);
    // The sub-pixel remainder of soPix, carried into every tick.
    int64_t frac = MulDivRound((int64_t(FScaleOrigin) - FBaseOrigin) * EffPixelExtent() -
                                   (soPix - FPixelOrigin) * EffBaseExtent(),
                               scaleUnits, EffBaseExtent());
    // The first tick index comes from the start pixel converted to scale units, then cut to a
    // multiple of ScaleDivision by integer division, which truncates toward zero.
    int64_t k = MulDivRound(start - soPix, scaleUnits, scalePixels);
    k = k / FScaleDivision * FScaleDivision;
    for (;; k += FScaleDivision) {
      // Each tick is placed from soPix plus its own rounded distance rather than by adding steps,
      // so rounding never accumulates. With the defaults, k=25 gives 2400/254 = 9.4, pixel 9; k=50
      // gives pixel 19; k=100 gives pixel 38.
      int64_t pos = soPix + MulDivRound(scalePixels * k + frac, 1, scaleUnits);
      if (pos >= end) break;
      if (pos > start) PaintTick(k, static_cast<int>(pos), start, end, textPos, labelClip);
    }
  }

  OnPaint(this);
  if (FOptions.Contains(TKVRulerOption::roShowTabMarks)) DrawTabMarks();
  // The marker and mouse line go on top of everything else, through the paint canvas since
  // FPainting is still set.
  UpdateCursorPos(true);
  UpdateMousePos(true);
}

void TKVRuler::PaintTick(int64_t k, int pos, int start, int end, int textPos, const TRect& labelClip) {
  TCanvas* canvas = Canvas();
  bool horizontal = FKind == TKVRulerKind::rbHorizontal;
  // Multiples of ScaleInterval get a label instead of a line; with the defaults k=100 reads 1, and
  // so does k=-150, as the division truncates.
  if (k % FScaleInterval == 0) {
    // Labels carry no sign: the scale reads the same on both sides of its origin.
    std::string text = std::to_string(std::llabs(k / FScaleUnit));
    int width = canvas->TextWidth(text);
    if (horizontal) {
      int half = width / 2;
      if (pos - half > start && pos + half < end) canvas->TextRect(labelClip, pos - half, textPos, text);
    } else {
      int half = (width + 1) / 2;
      // A vertical label is centred on x = 7 and kept only if textPos pixels above and below the
      // tick fit between start and end.
      if (pos - textPos > start && pos + textPos < end) canvas->TextRect(labelClip, 7 - half, pos - textPos, text);
    }
    return;
  }
  int half = FScaleInterval / 2;  // an interval of 1 has no half ticks
  // Multiples of half an interval get a longer line, from 5 to 10, the rest a short one from 6 to
  // 8; with interval 100, k=50 is long and k=25 short.
  bool medium = half > 0 && k % half == 0;
  int from = medium ? 5 : 6, to = medium ? 10 : 8;
  if (horizontal) {
    canvas->MoveTo(pos, from);
    canvas->LineTo(pos, to);
  } else {
    canvas->MoveTo(from, pos);
    canvas->LineTo(to, pos);
  }
}

// Mouse line and cursor marker -----------------------------------------------

template <typename F>
void TKVRuler::DrawOverlay(F draw) {
  if (FPainting) {
    draw(Canvas());
    return;
  }
  TCanvas* screen = PlatformHost().ScreenCanvas();
  if (!screen || !Showing()) return;
  TPen pen;
  pen.Assign(screen->Pen());
  screen->SaveState();
  // The guard puts back the canvas state and the copied pen on every exit, so the shared screen
  // canvas is left as it was found.
  TScopeExit restore([&] {
    screen->RestoreState();
    screen->Pen()->Assign(&pen);
  });
  TPoint origin = ClientOrigin();
  // Moving the origin to the client area and clipping to it lets the lambda draw in client
  // coordinates, as it does during Paint.
  screen->OffsetOrigin(origin.X, origin.Y);
  screen->IntersectClipRect(ClientRect());
  draw(screen);
}

void TKVRuler::UpdateMousePos(bool show) {
  if (!FOptions.Contains(TKVRulerOption::roShowMousePos) || FMousePos < 0) return;
  // An inverting line: drawing it again removes it, so showing and hiding are one.
  DrawOverlay([this](TCanvas* canvas) {
    canvas->Pen()->SetColor(clBtnFace);
    canvas->Pen()->SetMode(TPenMode::pmNotXor);
    if (FKind == TKVRulerKind::rbHorizontal) {
      // The line stays one pixel in from both edges, off the frame; the pen returns to copy mode
      // afterwards so later drawing is not inverted.
      canvas->MoveTo(FMousePos, 1);
      canvas->LineTo(FMousePos, ClientHeight() - 1);
    } else {
      canvas->MoveTo(1, FMousePos);
      canvas->LineTo(ClientWidth() - 1, FMousePos);
    }
    canvas->Pen()->SetMode(TPenMode::pmCopy);
  });
}

TRect TKVRuler::MarkerCell() const {
  // CursorPos counts from PixelOrigin; the cell starts 3 pixels before it and 7 pixels in from the
  // bottom or right edge. With PixelOrigin 10 and CursorPos 20, a horizontal marker's cell starts
  // at x = 27.
  int p = FPixelOrigin + FCursorPos - 3;
  return FKind == TKVRulerKind::rbHorizontal ? Bounds(p, ClientHeight() - 7, kRulerGlyphCell, kRulerGlyphCell)
                                             : Bounds(ClientWidth() - 7, p, kRulerGlyphCell, kRulerGlyphCell);
}

void TKVRuler::UpdateCursorPos(bool show) {
  if (!FOptions.Contains(TKVRulerOption::roShowCursorPos) || FCursorPos < 0) return;
  // Hiding restores only what showing saved.
  if (!show && !FMarkerSaved) return;
  DrawOverlay([this, show](TCanvas* canvas) {
    TRect cell = MarkerCell();
    TRect own = Bounds(0, 0, kRulerGlyphCell, kRulerGlyphCell);
    TCanvas* saved = FMarkerBackground->Canvas();
    if (!show) {
      canvas->SetCopyMode(cmSrcCopy);
      canvas->CopyRect(cell, saved, own);
      FMarkerSaved = false;
      return;
    }
    // Showing first saves what the cell holds now, then draws the glyph as a sprite: the mask row
    // is ANDed in to cut its shape, and the glyph row is ORed in to fill it.
    saved->SetCopyMode(cmSrcCopy);
    saved->CopyRect(own, canvas, cell);
    FMarkerSaved = true;
    int glyphX = FKind == TKVRulerKind::rbHorizontal ? 0 : 5 * kRulerGlyphCell;
    TCanvas* glyphs = Glyphs()->Canvas();
    canvas->SetCopyMode(cmSrcAnd);
    canvas->CopyRect(cell, glyphs, Bounds(glyphX, kRulerGlyphMaskRow, kRulerGlyphCell, kRulerGlyphCell));
    canvas->SetCopyMode(cmSrcPaint);
    canvas->CopyRect(cell, glyphs, Bounds(glyphX, 0, kRulerGlyphCell, kRulerGlyphCell));
    canvas->SetCopyMode(cmSrcCopy);
  });
}

}  // namespace kv
