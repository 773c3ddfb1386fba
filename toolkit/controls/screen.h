#pragma once
// TScreen: what the application knows of the screen: its resolution and size,
// the forms and data modules in creation order, the active form and the
// application-wide cursor.
#include <vector>

#include "toolkit/controls/controltypes.h"

namespace kv {

class TComponent;
class TCustomForm;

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
  void SetActiveForm(TCustomForm* form);

  // The cursor shown over every control while it is not crDefault.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor value);

  void AddForm(TCustomForm* form);
  void RemoveForm(TCustomForm* form);
  void AddDataModule(TComponent* dataModule);
  void RemoveDataModule(TComponent* dataModule);

private:
  int FWidth = 1024;
  int FHeight = 768;
  std::vector<TCustomForm*> FForms;
  std::vector<TComponent*> FDataModules;
  TCustomForm* FActiveForm = nullptr;
  TCursor FCursor = crDefault;
};

TScreen& Screen();

}  // namespace kv
