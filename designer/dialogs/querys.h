#pragma once
// TFmQuerys: the queries and fields palette. It lists the queries of the
// active report window and the fields of the chosen one; fields are dragged
// from here onto the report's bands. One instance lives with the main window
// and is refreshed whenever the active form changes.
#include "toolkit/controls/form.h"

namespace kv {

class TDragObject;
class TListBox;
class TMDIChild;
class TMenuItem;
class TPopupMenu;
class TSplitter;

class TFmQuerys : public TForm {
  KV_CLASS(TFmQuerys, TForm)
public:
  explicit TFmQuerys(TComponent* owner);

  TListBox* DBQueryList = nullptr;
  TSplitter* Splitter1 = nullptr;
  TListBox* DBFieldList = nullptr;
  TPopupMenu* PMNewDS = nullptr;
  TMenuItem* NewItem = nullptr;

  // Lists the queries of child (nullptr: no report window, both lists empty).
  void Refresh(TMDIChild* child);
  TMDIChild* Child() const { return FChild; }

  void DBQueryListClick(TObject* sender);
  void NewItemClick(TObject* sender);
  void DBFieldListStartDrag(TObject* sender, TDragObject*& dragObject);

  void Notification(TComponent* component, TOperation operation) override;

private:
  // Fills the fields list; false when there is no query to show.
  bool ShowFields();

  TMDIChild* FChild = nullptr;
};

}  // namespace kv
