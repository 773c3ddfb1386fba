/*
 * Maps each TPub tag to one property registration on a class builder, so each control lists its
 * common properties in its own order. Tags backed by TControl work for any class. The windowed
 * tags are compiled only when C derives from TWinControl, and on any other class they throw
 * EPropertyError when the class is registered. PublishProps applies the tags in list order.
 */
#pragma once
// Publishing the common control properties in a class's own order. Included
// only by the .cpp files that register controls.
#include <initializer_list>
#include <type_traits>

#include "toolkit/controls/control.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/wincontrol.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/graphics/color.h"
#include "toolkit/graphics/font.h"

namespace kv {

// Ctl3D, ParentCtl3D, TabOrder, TabStop, OnEnter, OnExit and the three key events are accepted
// only for windowed classes.
enum class TPub {
  Align, Caption, Color, Ctl3D, DragCursor, DragMode, Enabled, Font, ParentColor, ParentCtl3D,
  ParentFont, ParentShowHint, PopupMenu, ShowHint, TabOrder, TabStop, Visible, OnClick, OnDblClick,
  OnDragDrop, OnDragOver, OnEndDrag, OnEnter, OnExit, OnKeyDown, OnKeyPress, OnKeyUp, OnMouseDown,
  OnMouseMove, OnMouseUp, OnResize, OnStartDrag
};

template <typename C>
void PublishProp(TClassBuilder<C>& c, TPub prop) {
  // Decided at compile time. It selects the second switch and the default for ParentColor.
  constexpr bool windowed = std::is_base_of_v<TWinControl, C>;
  switch (prop) {
    case TPub::Align: c.Prop("Align", &TControl::Align, &TControl::SetAlign).Default(TAlign::alNone); return;
    case TPub::Caption: c.Prop("Caption", &TControl::Caption, &TControl::SetCaption); return;
    case TPub::DragCursor:
      c.Prop("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor).Type(CursorTypeInfo()).Default(crDrag);
      return;
    case TPub::DragMode: c.Prop("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(TDragMode::dmManual); return;
    case TPub::Enabled: c.Prop("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true); return;
    case TPub::ParentShowHint:
      c.Prop("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
      return;
    case TPub::PopupMenu: c.Prop("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu); return;
    case TPub::ShowHint:
      c.Prop("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TControl::IsShowHintStored);
      return;
    case TPub::Visible: c.Prop("Visible", &TControl::Visible, &TControl::SetVisible).Default(true); return;
    case TPub::OnClick: c.Prop("OnClick", &TControl::OnClick, &TControl::OnClick); return;
    case TPub::OnDblClick: c.Prop("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick); return;
    case TPub::OnDragDrop: c.Prop("OnDragDrop", &TControl::OnDragDrop, &TControl::OnDragDrop); return;
    case TPub::OnDragOver: c.Prop("OnDragOver", &TControl::OnDragOver, &TControl::OnDragOver); return;
    case TPub::OnEndDrag: c.Prop("OnEndDrag", &TControl::OnEndDrag, &TControl::OnEndDrag); return;
    case TPub::OnMouseDown: c.Prop("OnMouseDown", &TControl::OnMouseDown, &TControl::OnMouseDown); return;
    case TPub::OnMouseMove: c.Prop("OnMouseMove", &TControl::OnMouseMove, &TControl::OnMouseMove); return;
    case TPub::OnMouseUp: c.Prop("OnMouseUp", &TControl::OnMouseUp, &TControl::OnMouseUp); return;
    case TPub::OnResize: c.Prop("OnResize", &TControl::OnResize, &TControl::OnResize); return;
    case TPub::OnStartDrag: c.Prop("OnStartDrag", &TControl::OnStartDrag, &TControl::OnStartDrag); return;
    // Windowed controls start with their own colour, graphic ones with the parent's.
    case TPub::Color:
      // The clBtnFace default applies, but whether the value is written is decided by
      // IsColorStored.
      c.Prop("Color", &TControl::Color, &TControl::SetColor)
          .Type(ColorTypeInfo())
          .Default(clBtnFace)
          .Stored(&TControl::IsColorStored);
      return;
    case TPub::Font: c.Prop("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored); return;
    case TPub::ParentColor:
      // The default is false for a windowed class such as TPanel and true for a graphic control.
      c.Prop("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(!windowed);
      return;
    case TPub::ParentFont: c.Prop("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true); return;
    default: break;
  }
  // The TWinControl member pointers below are instantiated only for windowed classes. For other
  // classes these tags fall through to the throw.
  if constexpr (windowed) {
    switch (prop) {
      case TPub::Ctl3D: c.Prop("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Stored(&TWinControl::IsCtl3DStored); return;
      case TPub::ParentCtl3D:
        c.Prop("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D).Default(true);
        return;
      // The default is -1.
      case TPub::TabOrder: c.Prop("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1); return;
      case TPub::TabStop: c.Prop("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false); return;
      case TPub::OnEnter: c.Prop("OnEnter", &TWinControl::OnEnter, &TWinControl::OnEnter); return;
      case TPub::OnExit: c.Prop("OnExit", &TWinControl::OnExit, &TWinControl::OnExit); return;
      case TPub::OnKeyDown: c.Prop("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::OnKeyDown); return;
      case TPub::OnKeyPress: c.Prop("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::OnKeyPress); return;
      case TPub::OnKeyUp: c.Prop("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::OnKeyUp); return;
      default: break;
    }
  }
  // Every tag is handled by one of the two switches, so this is reached only when a windowed-only
  // tag is used on a non-windowed class.
  throw EPropertyError("This property cannot be published by a graphic control");
}

template <typename C>
void PublishProps(TClassBuilder<C>& c, std::initializer_list<TPub> props) {
  // If a tag throws, the tags before it are already registered and the ones after it are not.
  for (TPub prop : props) PublishProp(c, prop);
}

}  // namespace kv
