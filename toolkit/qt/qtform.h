#pragma once
// The peer of a form: a top-level window (menu bar above the client area), or
// for an MDI child a sub-window in its frame's QMdiArea. An MDI frame's area
// fills what its aligned controls leave of the client. The model's Left and
// Top are the window's position, Width and Height its client area's size; a
// user's move, resize, minimise, activation or close comes back to the model.
#include <QPointer>

#include "toolkit/qt/qtpeer.h"

class QMdiArea;
class QMdiSubWindow;
class QMenuBar;

namespace kv {

class TCustomForm;
class TControlWidget;

class TFormPeer : public TQtWindowPeer {
public:
  TFormPeer(TCustomForm* form, TControlWidget* client);
  ~TFormPeer() override;

  TCustomForm* Form() const;
  // The window the user sees: the top-level frame or the MDI sub-window.
  QWidget* Window() const { return FWindow; }
  QMdiArea* MdiArea() const { return FMdiArea; }
  QMenuBar* MenuBar() const { return FMenuBar; }

  void BoundsChanged() override;
  void ShowingChanged(bool showing) override;
  void TextChanged() override;
  void WindowStateChanged() override;

  // Rebuilds the menu bar from the form's Menu.
  void MenuChanged();
  // Places the MDI area over what the aligned controls leave free.
  void LayoutMdiArea();
  // The window moved or was resized by the user: the model follows.
  void WindowGeometryChanged();
  void WindowStateChangedByUser();
  void Activated();

private:
  QPointer<QWidget> FWindow;
  QMdiSubWindow* FSubWindow = nullptr;
  QMdiArea* FMdiArea = nullptr;
  QMenuBar* FMenuBar = nullptr;
  QObject* FFilter = nullptr;  // the window's and the client's events, for the peer
  bool FSyncing = false;  // the window follows the model: no echo back
  bool FPlaced = false;   // shown once: poDefault leaves the first place to the window system
};

TFormPeer* FormPeerOf(const TCustomForm* form);
// The MDI area of the frame that an MDI child belongs in.
QMdiArea* MdiAreaFor(const TCustomForm* child);

}  // namespace kv
