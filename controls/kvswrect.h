#pragma once
// TKVShadowRect: a windowed container painted as a filled rectangle, square or
// with rounded corners, with a drop shadow to the lower right and a frame whose
// four edges are switched on and off one by one. Aligned children keep out of
// the shadow strip. Report bands are drawn entirely by this class.
#include <cstdint>
#include <memory>

#include "toolkit/controls/customcontrol.h"
#include "toolkit/core/set.h"
#include "toolkit/core/typinfo.h"
#include "toolkit/graphics/brush.h"

namespace kv {

class TPen;

enum class TFrameOption : uint8_t { foDrawLeft, foDrawTop, foDrawRight, foDrawBottom };
KV_ENUM_DECL(TFrameOption)
using TFrameOptions = TSet<TFrameOption>;
inline constexpr TFrameOptions foAllEdges{TFrameOption::foDrawLeft, TFrameOption::foDrawTop,
                                          TFrameOption::foDrawRight, TFrameOption::foDrawBottom};

// The shadow's brush: gray unless set otherwise, and written to a stream
// whenever it is not gray, so that a white shadow reads back white.
class TShadowBrush : public TBrush {
  KV_CLASS(TShadowBrush, TBrush)
public:
  TShadowBrush();
};

class TKVShadowRect : public TCustomControl {
  KV_CLASS(TKVShadowRect, TCustomControl)
public:
  explicit TKVShadowRect(TComponent* owner);
  ~TKVShadowRect() override;

  TBrush* Brush() const { return FBrush.get(); }
  void SetBrush(TBrush* value);
  TPen* Pen() const { return FPen.get(); }
  void SetPen(TPen* value);
  TBrush* ShadowBrush() const { return FShadowBrush.get(); }
  void SetShadowBrush(TBrush* value);
  int Curve() const { return FCurve; }
  void SetCurve(int value);
  int ShadowWidth() const { return FShadowWidth; }
  void SetShadowWidth(int value);
  bool Rounded() const { return FRounded; }
  void SetRounded(bool value);
  TFrameOptions FrameOptions() const { return FFrameOptions; }
  void SetFrameOptions(TFrameOptions value);

  // Keeps the shadow strip at the right and bottom free of aligned children.
  void AlignControls(TControl* control, TRect& rect) override;

protected:
  void StyleChanged(TObject* sender);
  void Paint() override;
  // Raises OnResize after every move or size change, except while loading.
  void WMWindowPosChanged(TMessage& message) override;
  // The size change realigns only: OnResize comes from WMWindowPosChanged, once.
  void WMSize(TMessage& message) override;

private:
  void DrawEdge(TFrameOption edge);

  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TPen> FPen;
  int FCurve = 10;
  int FShadowWidth = 4;
  std::unique_ptr<TShadowBrush> FShadowBrush;
  bool FRounded = true;
  TFrameOptions FFrameOptions = foAllEdges;
};

}  // namespace kv
