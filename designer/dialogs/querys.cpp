/*
 * Builds the queries and fields palette and keeps its lists in step with one report window.
 * Refresh moves the free notification from the old window to the new one and lists the window's
 * own queries, each item carrying its query object. Notification drops a freed window, or a freed
 * query, from the lists. Choosing a query lists its field names, each carrying the query, which is
 * what the main form reads back from a drop; starting a drag points every report page's drag-over
 * handler at the window.
 */
#include "designer/dialogs/querys.h"

#include "controls/stretchhandles.h"
#include "designer/childwin/mdichild.h"
#include "designer/dialogs/dbform.h"
#include "designer/dialogs/dialogparts.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "toolkit/controls/listbox.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/splitter.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/db/query.h"

namespace kv {

KV_IMPLEMENT_CLASS(TFmQuerys)
void TFmQuerys::RegisterMembers(TClassBuilder<TFmQuerys>&) {}

TFmQuerys::TFmQuerys(TComponent* owner) : TForm(owner) {
  SetName("FmQuerys");
  SetDialogLook(this, "Querys", 460, 291);
  // The shared look gives a fixed border; this palette overrides it to be resizable and stays
  // above other windows.
  SetBorderStyle(TFormBorderStyle::bsSizeable);
  SetFormStyle(TFormStyle::fsStayOnTop);
  SetBounds(Left(), Top(), 468, 325);
  PMNewDS = TPopupMenu::Create(this);
  PMNewDS->SetName("PMNewDS");
  NewItem = TMenuItem::Create(this);
  NewItem->SetName("NewItem");
  NewItem->SetCaption("&New");
  NewItem->OnClick = TNotifyEvent(this, &TFmQuerys::NewItemClick);
  PMNewDS->Items()->Add(NewItem);
  DBQueryList = AddControl<TListBox>(this, "DBQueryList", this, Bounds(0, 0, 227, 10));
  DBQueryList->SetAlign(TAlign::alLeft);
  DBQueryList->SetSorted(true);
  DBQueryList->SetPopupMenu(PMNewDS);
  DBQueryList->OnClick = TNotifyEvent(this, &TFmQuerys::DBQueryListClick);
  Splitter1 = AddControl<TSplitter>(this, "Splitter1", this, Bounds(227, 0, 4, 10));
  Splitter1->SetAlign(TAlign::alLeft);
  DBFieldList = AddControl<TListBox>(this, "DBFieldList", this, Bounds(231, 0, 10, 10));
  DBFieldList->SetAlign(TAlign::alClient);
  DBFieldList->SetSorted(true);
  DBFieldList->SetDragMode(TDragMode::dmAutomatic);
  DBFieldList->OnStartDrag = TStartDragEvent(this, &TFmQuerys::DBFieldListStartDrag);
}

void TFmQuerys::Refresh(TMDIChild* child) {
  // Registration moves only when the window changes, so refreshing the same window does not touch
  // its notification.
  if (FChild != child) {
    if (FChild) FChild->RemoveFreeNotification(this);
    FChild = child;
    if (FChild) FChild->FreeNotification(this);
  }
  // The field list is emptied; it fills again only once a query is chosen.
  DBFieldList->Items()->Clear();
  TStringList queries;
  if (FChild)
    for (int i = 0; i < FChild->ComponentCount(); ++i)
      if (auto* query = dynamic_cast<TQuery*>(FChild->Components(i))) {
        queries.AddObject(query->Name(), query);
        // Each listed query is watched, so its removal reaches Notification and leaves the lists.
        query->FreeNotification(this);
      }
  // Assigned in one step; the sorted list box orders the queries by name.
  DBQueryList->Items()->Assign(&queries);
}

void TFmQuerys::Notification(TComponent* component, TOperation operation) {
  TForm::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  if (component == FChild) {
    FChild = nullptr;
    // FChild is cleared first so Refresh does not remove a notification from the window being
    // freed; it then empties both lists.
    Refresh(nullptr);
    return;
  }
  // A query going away leaves both lists.
  for (TListBox* list : {DBQueryList, DBFieldList})
    for (int i = list->Items()->Count() - 1; i >= 0; --i)
      if (list->Items()->Objects(i) == component) list->Items()->Delete(i);
}

bool TFmQuerys::ShowFields() {
  const int index = DBQueryList->ItemIndex();
  // The object stored with the item identifies the query, not its name.
  auto* query = index < 0 ? nullptr : dynamic_cast<TQuery*>(DBQueryList->Items()->Objects(index));
  if (!query) {
    DBFieldList->Items()->Clear();
    return false;
  }
  // The names go into a list of their own first: a query that fails to
  // prepare leaves the palette as it was.
  TStringList names;
  query->GetFieldNames(&names);
  TStringList fields;
  // Each field name carries its query, so a drop can tell which dataset the field comes from.
  for (int i = 0; i < names.Count(); ++i) fields.AddObject(names.Get(i), query);
  DBFieldList->Items()->Assign(&fields);
  return true;
}

void TFmQuerys::DBQueryListClick(TObject*) {
  if (!ShowFields()) return;
  // A selection on the report would take the keys: drop it and keep the palette's focus.
  TStretchHandles* handles = FChild ? FChild->StretchHandles() : nullptr;
  if (handles && handles->HasSelection()) {
    // The index is saved and set back after the report's selection is cleared and focus moves, and
    // the fields are listed again for it.
    const int index = DBQueryList->ItemIndex();
    handles->ClearSelection();
    if (DBQueryList->CanFocus()) DBQueryList->SetFocus();
    DBQueryList->SetItemIndex(index);
    ShowFields();
  }
}

void TFmQuerys::NewItemClick(TObject*) {
  if (!FChild) return;
  // The dataset editor is modal, so the refresh runs after it closes and picks up queries added or
  // deleted there.
  OpenDatasetEditor(FChild);
  Refresh(FChild);
}

void TFmQuerys::DBFieldListStartDrag(TObject*, TDragObject*&) {
  if (!FChild || !FChild->KVReport) return;
  // Every page of the report gets the window's drag-over handler, so a field can be dropped on any
  // page, not only the active one.
  for (int i = 0; i < FChild->KVReport->ReportPageCount(); ++i)
    FChild->KVReport->GetReportPages(i)->OnDragOver = TDragOverEvent(FChild, &TMDIChild::FormDragOver);
}

}  // namespace kv
