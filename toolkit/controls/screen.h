#pragma once
// TScreen: what the application knows of the screen: its resolution and size,
// the forms and data modules in creation order, the active form and the
// application-wide cursor.
#include <vector>

#include "toolkit/controls/controltypes.h"
#include "toolkit/core/event.h"

namespace kv {

class TComponent;
class TCustomForm;
class TWinControl;

class TScreen {
public:
  // The graphics layer's screen resolution, which new fonts take.
  int PixelsPerInch() const;
  void SetPixelsPerInch(int value);
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetSize(int width, int height);

  int FormCount() const { return static_cast<int>(FForms.size()); }
  TCustomForm* Forms(int index) const;
  int DataModuleCount() const { return static_cast<int>(FDataModules.size()); }
  TComponent* DataModules(int index) const;
  TCustomForm* ActiveForm() const { return FActiveForm; }
  // Makes form the active one: the window the user works in, an MDI child
  // included. OnActiveFormChange runs (with no sender) when it changes.
  void SetActiveForm(TCustomForm* form);
  TNotifyEvent OnActiveFormChange;
  // The focused control of the active form, if any.
  TWinControl* ActiveControl() const;
  // The MDI child last made active, while it is shown.
  TCustomForm* ActiveMDIChild() const { return FActiveMDIChild; }

  // The cursor shown over every control while it is not crDefault.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor value);

  void AddForm(TCustomForm* form);
  void RemoveForm(TCustomForm* form);
  // A form was hidden or goes away: it is no longer the active one.
  void FormHidden(TCustomForm* form);
  void AddDataModule(TComponent* dataModule);
  void RemoveDataModule(TComponent* dataModule);

private:
  TCustomForm* Successor(const TCustomForm* form) const;

  int FWidth = 1024;
  int FHeight = 768;
  std::vector<TCustomForm*> FForms;
  std::vector<TComponent*> FDataModules;
  TCustomForm* FActiveForm = nullptr;
  TCustomForm* FActiveMDIChild = nullptr;
  TCursor FCursor = crDefault;
};

TScreen& Screen();

}  // namespace kv
