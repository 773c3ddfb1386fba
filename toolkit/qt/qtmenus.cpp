/*
 * Builds Qt menus and menu bars from the model's menu items and routes their signals back as
 * Click, SetHint and window-list activation, each under Guarded. Submenus are filled once when
 * built, then cleared and refilled from the model on every aboutToShow, so item changes made since
 * then appear when the menu opens. Only one popup menu exists at a time, held in gPopup.
 */
#include "toolkit/qt/qtmenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "toolkit/controls/application.h"
#include "toolkit/controls/control.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/screen.h"
#include "toolkit/qt/qtguard.h"
#include "toolkit/qt/qtmapping.h"

namespace kv {

namespace {
// Tracks the current popup; the QPointer goes null when the closed menu deletes itself.
QPointer<QMenu> gPopup;

QString CaptionOf(const TMenuItem* item) { return QString::fromStdString(item->Caption()); }

void AddItem(QMenu* menu, TMenuItem* item, const TCustomForm* form) {
  // Separator items get no action, handler or hint.
  if (item->IsLine()) {
    menu->addSeparator();
    return;
  }
  QAction* action;
  // An item with children becomes a submenu action; only leaf items are connected to Click.
  if (item->Count() > 0) {
    QMenu* sub = menu->addMenu(CaptionOf(item));
    FillMenu(sub, item, form);
    QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, item, form] {
      sub->clear();
      Guarded([&] { FillMenu(sub, item, form); });
    });
    action = sub->menuAction();
  } else {
    action = menu->addAction(CaptionOf(item));
    QObject::connect(action, &QAction::triggered, action, [item] { Guarded([item] { item->Click(); }); });
  }
  action->setEnabled(item->Enabled());
  // Only a checked item is made checkable, so unchecked items carry no check state.
  action->setCheckable(item->Checked());
  action->setChecked(item->Checked());
  if (item->ShortCut()) action->setShortcut(ToQKeySequence(item->ShortCut()));
  action->setStatusTip(QString::fromStdString(GetLongHint(item->Hint())));
  std::string hint = GetLongHint(item->Hint());
  // The long hint is copied into the lambda, so hovering sets Application's Hint, possibly to
  // empty, without reading the item again.
  QObject::connect(action, &QAction::hovered, action, [hint] { Guarded([&] { Application().SetHint(hint); }); });
}

// The MDI frame's window menu ends with its open children; the active one is checked.
void AddWindowList(QMenu* menu, const TCustomForm* frame) {
  // The separator goes in only before the first visible child, so a frame with no visible children
  // adds nothing.
  bool first = true;
  for (int i = 0; i < frame->MDIChildCount(); ++i) {
    TCustomForm* child = frame->MDIChildren(i);
    if (!child->Visible()) continue;
    if (first) menu->addSeparator();
    first = false;
    // Numbers follow the child's index with hidden children counted; for example, if only children
    // 0 and 2 are visible they show as &1 and &3.
    QAction* action = menu->addAction(QString("&%1 %2").arg(i + 1).arg(QString::fromStdString(child->Caption())));
    action->setCheckable(true);
    action->setChecked(child == frame->ActiveMDIChild());
    QObject::connect(action, &QAction::triggered, action, [child] {
      // Choosing a child shows it, sets it to wsNormal, makes it Screen's active form and raises
      // its window.
      Guarded([child] {
        child->Show();
        child->SetWindowState(TWindowState::wsNormal);
        Screen().SetActiveForm(child);
        ActivateWindowOf(child);
      });
    });
  }
}
}  // namespace

void FillMenu(QMenu* menu, TMenuItem* parent, const TCustomForm* form) {
  for (int i = 0; i < parent->Count(); ++i)
    if (TMenuItem* item = parent->Items(i); item->Visible()) AddItem(menu, item, form);
  // Only the form's WindowMenu item gets the window list, and only when a form is passed;
  // ShowPopupMenu passes none.
  if (form && parent == form->WindowMenu()) AddWindowList(menu, form);
}

// Expects the form to have a Menu. Top-level items without children become actions in the bar
// itself, except the WindowMenu, which is always a menu so the window list has a place.
void FillMenuBar(QMenuBar* bar, TCustomForm* form) {
  bar->clear();
  TMenuItem* root = form->Menu()->Items();
  for (int i = 0; i < root->Count(); ++i) {
    TMenuItem* item = root->Items(i);
    if (!item->Visible()) continue;
    if (item->Count() > 0 || item == form->WindowMenu()) {
      QMenu* sub = bar->addMenu(CaptionOf(item));
      FillMenu(sub, item, form);
      QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, item, form] {
        sub->clear();
        Guarded([&] { FillMenu(sub, item, form); });
      });
      sub->menuAction()->setEnabled(item->Enabled());
    } else {
      QAction* action = bar->addAction(CaptionOf(item));
      action->setEnabled(item->Enabled());
      QObject::connect(action, &QAction::triggered, action, [item] { Guarded([item] { item->Click(); }); });
    }
  }
}

void ShowPopupMenu(TPopupMenu* menu, const TPoint& screenPoint) {
  // Any earlier popup is deleted before the new one is built, so only one exists at a time.
  delete gPopup.data();
  gPopup = new QMenu;
  // Qt deletes the menu when it closes, and gPopup then reads null.
  gPopup->setAttribute(Qt::WA_DeleteOnClose);
  FillMenu(gPopup, menu->Items());
  // When the popup component is a control, it chooses the form whose window the point is mapped
  // through; otherwise the last mouse window is used.
  auto* component = dynamic_cast<TControl*>(menu->PopupComponent());
  gPopup->popup(ModelToGlobal(component, screenPoint));
}

// Null when no popup exists or the popup is hidden.
QMenu* OpenPopupMenu() { return gPopup && gPopup->isVisible() ? gPopup.data() : nullptr; }

}  // namespace kv
