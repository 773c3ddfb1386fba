#pragma once
// Menus on screen: a form's TMainMenu as its QMenuBar (the MDI frame's
// WindowMenu lists the open children), a TPopupMenu as a QMenu. The Qt menus
// are filled again from the model each time they open, so Caption, Enabled,
// Checked and Visible changes show without notice.
class QMenu;
class QMenuBar;

namespace kv {

class TCustomForm;
class TMenuItem;
class TPopupMenu;
struct TPoint;

void FillMenu(QMenu* menu, TMenuItem* parent, const TCustomForm* form = nullptr);
void FillMenuBar(QMenuBar* bar, TCustomForm* form);
// Shows the popup menu at a screen point of the model and returns at once.
void ShowPopupMenu(TPopupMenu* menu, const TPoint& screenPoint);
// The popup menu shown last, while it is open.
QMenu* OpenPopupMenu();

}  // namespace kv
