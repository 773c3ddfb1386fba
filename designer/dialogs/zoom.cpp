/*
 * Builds the zoom window and ties it to one report window at a time through free notifications.
 * Refresh moves the notification to the new window and loads that report's zoom into the spin
 * edit. The Apply button and the Enter key write the spin value back, and a freed window disables
 * the spin edit.
 */
#include "designer/dialogs/zoom.h"

#include "designer/childwin/mdichild.h"
#include "designer/dialogs/dialogparts.h"
#include "report/kvreport.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/groupbox.h"
#include "toolkit/controls/spinedit.h"
#include "toolkit/core/classbuilder.h"

namespace kv {

KV_IMPLEMENT_CLASS(TFMZoom)
void TFMZoom::RegisterMembers(TClassBuilder<TFMZoom>&) {}

TFMZoom::TFMZoom(TComponent* owner) : TForm(owner) {
  SetName("FMZoom");
  SetDialogLook(this, "Zoom", 305, 106);
  SetFormStyle(TFormStyle::fsStayOnTop);
  GroupBox1 = AddControl<TGroupBox>(this, "GroupBox1", this, Bounds(8, 8, 180, 90));
  GroupBox1->SetCaption("Zoom");
  SPZoom = AddControl<TSpinEdit>(this, "SPZoom", GroupBox1, Bounds(16, 36, 148, 24));
  // The spin edit offers zoom values from 1 to 10000 percent.
  SPZoom->SetMinValue(1);
  SPZoom->SetMaxValue(10000);
  SPZoom->SetValue(1);
  SPZoom->OnKeyDown = TKeyEvent(this, &TFMZoom::SPZoomKeyDown);
  Button1 = AddControl<TButton>(this, "Button1", this, Bounds(204, 44, 90, 28));
  Button1->SetCaption("Apply");
  Button1->SetDefault(true);
  Button1->OnClick = TNotifyEvent(this, &TFMZoom::Button1Click);
}

void TFMZoom::Refresh(TMDIChild* child) {
  if (FChild != child) {
    if (FChild) FChild->RemoveFreeNotification(this);
    FChild = child;
    if (FChild) FChild->FreeNotification(this);
  }
  // A window without a report disables the spin edit and leaves its last value showing.
  SPZoom->SetEnabled(FChild && FChild->KVReport);
  if (FChild && FChild->KVReport) SPZoom->SetValue(FChild->KVReport->GetZoom());
}

void TFMZoom::Notification(TComponent* component, TOperation operation) {
  TForm::Notification(component, operation);
  if (operation == TOperation::opRemove && component == FChild) {
    FChild = nullptr;
    // The pointer is cleared so Apply and Enter no longer reach the freed window.
    SPZoom->SetEnabled(false);
  }
}

void TFMZoom::Button1Click(TObject*) {
  if (FChild && FChild->KVReport) FChild->KVReport->SetZoom(SPZoom->Value());
}

void TFMZoom::SPZoomKeyDown(TObject* sender, uint16_t& key, TShiftState) {
  // Key code 13 is Enter, which applies the value just as the button does.
  if (key == 13) Button1Click(sender);
}

}  // namespace kv
