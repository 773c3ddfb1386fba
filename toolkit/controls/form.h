#pragma once
// TCustomForm and TForm: a top-level window holding controls and the
// non-visual components it owns. It keeps the focused control, closes through
// a query, and scales itself when read at another screen resolution.
#include <cstdint>
#include <string>

#include "toolkit/controls/host.h"
#include "toolkit/controls/scrollingwincontrol.h"

namespace kv {

class TMainMenu;
class TMenuItem;

enum class TPosition : uint8_t { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
KV_ENUM_DECL(TPosition)
enum class TFormStyle : uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
KV_ENUM_DECL(TFormStyle)
enum class TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
KV_ENUM_DECL(TFormBorderStyle)
enum class TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };
KV_ENUM_DECL(TCloseAction)
enum class TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };
KV_ENUM_DECL(TWindowState)

using TCloseEvent = TEvent<TObject*, TCloseAction&>;
using TCloseQueryEvent = TEvent<TObject*, bool&>;

class TCustomForm : public TScrollingWinControl {
  KV_CLASS(TCustomForm, TScrollingWinControl)
public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;
  void AfterConstruction() override;

  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition value) { FPosition = value; }
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle value) { FFormStyle = value; }
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle value) { FBorderStyle = value; }
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int value);
  bool Scaled() const { return FScaled; }
  void SetScaled(bool value) { FScaled = value; }

  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState value);

  // An MDI frame's children: the fsMDIChild forms, in creation order.
  int MDIChildCount() const;
  TCustomForm* MDIChildren(int index) const;
  TCustomForm* ActiveMDIChild() const;
  void Cascade();
  void Tile();
  void ArrangeIcons();
  // The frame's menu item under which the open children are listed, not owned.
  TMenuItem* WindowMenu() const { return FWindowMenu; }
  void SetWindowMenu(TMenuItem* item);

  // The menu bar, not owned.
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* menu);
  void Notification(TComponent* component, TOperation operation) override;

  // The control that has the focus within the form (nullptr: the form itself).
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* control);
  // Moves the focus, telling the old control's and the new control's chains.
  void SetFocusedControl(TWinControl* control);
  // A control leaves the form or can no longer hold the focus.
  void ControlRemoving(TControl* control);
  void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

  void Show();
  int ShowModal();
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int value) { FModalResult = value; }
  bool Modal() const { return FModal; }
  bool CloseQuery();
  void Close();
  // Frees the form once the current message has been handled.
  void Release();

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  TComponent* GetChildOwner() override { return this; }
  void ReadState(TReader* reader) override;
  void Loaded() override;
  void Activate() { OnActivate(this); }
  void Deactivate() { OnDeactivate(this); }

protected:
  bool IsTopLevel() const override { return true; }
  void ScaleSelf(int m, int d) override;
  void CMVisibleChanged(TMessage& message) override;
  void CreateParams(TCreateParams& params) override;
  void DoCreate();

private:
  TPosition FPosition = TPosition::poDesigned;
  TFormStyle FFormStyle = TFormStyle::fsNormal;
  TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
  int FPixelsPerInch;
  bool FScaled = true;
  TWinControl* FActiveControl = nullptr;
  TMainMenu* FMenu = nullptr;
  TMenuItem* FWindowMenu = nullptr;
  TWindowState FWindowState = TWindowState::wsNormal;
  int FModalResult = mrNone;
  bool FModal = false;
  bool FCreated = false;
  int FTargetPixelsPerInch = 0;  // what the reader asks to scale to; 0: the screen's
};

class TForm : public TCustomForm {
  KV_CLASS(TForm, TCustomForm)
public:
  using TCustomForm::TCustomForm;
};

}  // namespace kv
