#pragma once
// TKVStretcher: keeps everything on one container (its stretch control)
// proportional to the container's size. Setting Zoom resizes the container to
// that percentage of its unzoomed size and moves, resizes and rescales every
// control on it; a container resized by other means takes its contents along.
// Changes a user makes while the container is scaled are re-learned.
#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/core/component.h"

namespace kv {

class TControl;
class TStrings;
class TStringList;
class TCompSections;
class TKVWinProcs;
struct TMessage;

// Number of child controls of a windowed control; 0 for any other.
int ctCount(const TControl* control);
// The part of text before (first) or after the first delimiter; all of it without one.
void GetPropName(char delimiter, const std::string& text, bool first, std::string& result);
// True when parent is on the control's parent chain (the control itself excluded).
bool IsParent(const TControl* control, const TControl* parent);
double Max(double a, double b);
double Min(double a, double b);
// The object's exact class name (no ancestors) equals the class part of a
// property line "Class.Property", ignoring case.
bool ClassNameMatches(const TObject* object, const std::string& line);

class TKVStretcher : public TComponent {
  KV_CLASS(TKVStretcher, TComponent)
public:
  explicit TKVStretcher(TComponent* owner);
  ~TKVStretcher() override;

  TCompSections* Sections() const { return FSections.get(); }
  bool Initialized() const { return FInitialized; }
  TStrings* PropList() const;
  void SetList(TStrings* list);
  TControl* StretchControl() const { return FStretchControl; }
  TControl* GetStretchControl() const { return FStretchControl; }
  void SetStretchControl(TControl* control);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool value);
  bool StretchBorder() const { return FStretchBorder; }
  void SetStretchBorder(bool value);
  bool StretchFont() const { return FStretchFont; }
  void SetStretchFont(bool value);
  int OrigWidth() const { return FOrigWidth; }
  int OrigHeight() const { return FOrigHeight; }
  TKVWinProcs* WinProcs() const { return FWinProcs; }
  bool Resizing() const { return FResizing; }
  int Zoom() const { return FZoom; }
  void SetZoom(int percent);

  int GetWidth() const;
  int GetHeight() const;
  void SetOrigin();
  void Initialize(TControl* control, int height, int width, bool relative);
  void MakeResize(TControl* control, int height, int width);
  void Resize();
  void CheckControl(TControl* control);
  void CheckAllControls();
  void DeleteControl(TControl* control);
  void DeleteControlwithChild(TControl* control);
  void DeleteInstance(const TObject* object);
  void DeleteInstanceClass();
  bool NameEqual(TObject* object, const std::string& name);
  // Asks to hear of the component's destruction (sections refer to it).
  void WatchDestruction(TComponent* component);

  void Notification(TComponent* component, TOperation operation) override;

protected:
  void CreateWinProcs();
  void FreeWinProcs();
  void AfterMsg(TControl* sender, TMessage& message);
  void OnAddControl(TControl* sender, TMessage& message, bool& action);
  void OnDelControl(TControl* sender, TMessage& message, bool& action);

private:
  void DeleteSectionsOf(const TObject* object);

  std::unique_ptr<TCompSections> FSections;
  bool FInitialized = false;
  std::unique_ptr<TStringList> FPropList;
  TControl* FStretchControl = nullptr;
  bool FStretch = false;
  bool FStretchBorder = false;
  bool FStretchFont = false;
  int FOrigWidth = -1;
  int FOrigHeight = -1;
  TKVWinProcs* FWinProcs = nullptr;
  bool FResizing = false;
  int FZoom = 100;
};

}  // namespace kv
