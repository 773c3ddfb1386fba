/*
 * Builds the query editor for one report window (Target) and edits the queries it owns. Fill puts
 * every query under a root node in a tree and lists the window's data sources as possible masters.
 * Selecting a query loads its SQL, filter and master into the editors, and the editors' Tag values
 * serve as unapplied-change flags. Changing the selection or closing with flags set asks whether
 * to apply, discard or stay. The popup menu adds a query through a database and table chooser or
 * deletes the selected one, and each rebuilds the tree afterwards.
 */
#include "designer/dialogs/dbform.h"

#include <memory>
#include <vector>

#include "designer/childwin/mdichild.h"
#include "designer/dialogs/dbselect.h"
#include "designer/dialogs/dialogparts.h"
#include "designer/dialogs/sqlpreview.h"
#include "report/kvreport.h"
#include "toolkit/controls/combobox.h"
#include "toolkit/controls/dialogs.h"
#include "toolkit/controls/groupbox.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/statusbar.h"
#include "toolkit/controls/treeview.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/strings.h"
#include "toolkit/db/datasource.h"
#include "toolkit/db/query.h"

namespace kv {

KV_IMPLEMENT_CLASS(TDBForm)
void TDBForm::RegisterMembers(TClassBuilder<TDBForm>&) {}

namespace {

// The root node's text. New is offered only when this node is selected.
constexpr const char* RootText = "Querys";
// A master name that matches no data source: ApplyChanges looks up "D " and finds nothing, so the
// query is unlinked.
constexpr const char* NoMaster = " ";

TMenuItem* AddMenuItem(TPopupMenu* menu, const char* name, const char* caption) {
  TMenuItem* item = TMenuItem::Create(menu->Owner());
  item->SetName(name);
  item->SetCaption(caption);
  menu->Items()->Add(item);
  return item;
}

}  // namespace

TDBForm::TDBForm(TComponent* owner) : TForm(owner) {
  SetName("DBForm");
  SetDialogLook(this, "DBForm", 603, 567);
  SetBorderStyle(TFormBorderStyle::bsSizeable);
  StatusBar1 = AddControl<TStatusBar>(this, "StatusBar1", this, Bounds(0, 0, 10, 20));
  StatusBar1->SetSimplePanel(true);
  // The first rows of the selected query, across the bottom.
  Preview = AddControl<TSqlPreview>(this, "Preview", this, Bounds(0, 0, 10, 160));
  Preview->SetAlign(TAlign::alBottom);
  Panel1 = AddControl<TPanel>(this, "Panel1", this, Bounds(0, 0, 393, 10));
  Panel1->SetAlign(TAlign::alRight);
  Panel1->SetCaption("");
  Panel1->SetBevelOuter(TBevelCut::bvNone);
  Panel4 = AddControl<TPanel>(this, "Panel4", Panel1, Bounds(0, 0, 10, 41));
  Panel4->SetAlign(TAlign::alBottom);
  Panel4->SetCaption("");
  Label1 = AddControl<TLabel>(this, "Label1", Panel4, Bounds(8, 12, 70, 16));
  Label1->SetCaption("Linked to :");
  CBDatasets = AddControl<TComboBox>(this, "CBDatasets", Panel4, Bounds(90, 8, 200, 24));
  CBDatasets->SetStyle(TComboBoxStyle::csDropDownList);
  CBDatasets->SetSorted(true);
  CBDatasets->OnChange = TNotifyEvent(this, &TDBForm::CBDatasetsChange);
  GrFilter = AddControl<TGroupBox>(this, "GrFilter", Panel1, Bounds(0, 0, 10, 105));
  GrFilter->SetAlign(TAlign::alBottom);
  GrFilter->SetCaption("Filter");
  MFilter = AddControl<TMemo>(this, "MFilter", GrFilter, Bounds(0, 0, 10, 10));
  MFilter->SetAlign(TAlign::alClient);
  MFilter->SetEnabled(false);
  MFilter->OnChange = TNotifyEvent(this, &TDBForm::MFilterChange);
  GrSql = AddControl<TGroupBox>(this, "GrSql", Panel1, Bounds(0, 0, 10, 10));
  GrSql->SetAlign(TAlign::alClient);
  GrSql->SetCaption("Sql");
  MSql = AddControl<TMemo>(this, "MSql", GrSql, Bounds(0, 0, 10, 10));
  MSql->SetAlign(TAlign::alClient);
  MSql->SetEnabled(false);
  MSql->SetScrollBars(TScrollStyle::ssVertical);
  MSql->OnChange = TNotifyEvent(this, &TDBForm::MSqlChange);
  // The editors stay disabled until a query is selected.
  CBDatasets->SetEnabled(false);

  PopupMenu1 = TPopupMenu::Create(this);
  PopupMenu1->SetName("PopupMenu1");
  PopupMenu1->OnPopup = TNotifyEvent(this, &TDBForm::PopupMenu1Popup);
  New1 = AddMenuItem(PopupMenu1, "New1", "&New");
  New1->OnClick = TNotifyEvent(this, &TDBForm::New1Click);
  N1 = AddMenuItem(PopupMenu1, "N1", "-");
  Delete1 = AddMenuItem(PopupMenu1, "Delete1", "&Delete");
  Delete1->OnClick = TNotifyEvent(this, &TDBForm::Delete1Click);

  DBTV = AddControl<TTreeView>(this, "DBTV", this, Bounds(0, 0, 10, 10));
  DBTV->SetAlign(TAlign::alClient);
  DBTV->SetReadOnly(true);
  // Right-click selects the node under the mouse, so the popup acts on that node.
  DBTV->SetRightClickSelect(true);
  DBTV->SetHideSelection(false);
  DBTV->SetIndent(20);
  DBTV->SetPopupMenu(PopupMenu1);
  DBTV->OnChanging = TTVChangingEvent(this, &TDBForm::DBTVChanging);
  DBTV->OnChange = TTVChangedEvent(this, &TDBForm::DBTVChange);
  OnCloseQuery = TCloseQueryEvent(this, &TDBForm::FormCloseQuery);
}

void TDBForm::Fill() {
  CBDatasets->Items()->Clear();
  // The selection is cleared before the nodes go, so no selected node outlives the tree's items.
  DBTV->SetSelected(nullptr);
  DBTV->Items()->Clear();
  // Without Target the editor stays empty.
  if (!Target) return;
  for (int i = 0; i < Target->ComponentCount(); ++i)
    if (auto* source = dynamic_cast<TDataSource*>(Target->Components(i)))
      CBDatasets->Items()->Add(source->Name().substr(1));
  CBDatasets->Items()->Add(NoMaster);
  TTreeNode* root = DBTV->Items()->Add(nullptr, RootText);
  for (int i = 0; i < Target->ComponentCount(); ++i)
    if (auto* query = dynamic_cast<TQuery*>(Target->Components(i)))
      DBTV->Items()->AddChildObject(root, query->Name(), query);
  DBTV->AlphaSort();
  // Nothing is selected after a refill, so the editors are disabled.
  EnableEditors(false);
}

// A non-zero Tag on any editor means unapplied changes. The change handlers set it, and loading,
// applying and discarding reset it.
bool TDBForm::Modified() const { return MSql->Tag() || MFilter->Tag() || CBDatasets->Tag(); }

TQuery* TDBForm::SelectedQuery() const {
  TTreeNode* node = DBTV->Selected();
  // The root and no selection both give null.
  return node ? static_cast<TQuery*>(node->Data()) : nullptr;
}

void TDBForm::EnableEditors(bool enabled) {
  for (TControl* editor : std::initializer_list<TControl*>{CBDatasets, MSql, MFilter}) editor->SetEnabled(enabled);
}

void TDBForm::ShowPreview(const TQuery* query) {
  // The preview shows the query's first rows and returns an error text; an empty text clears the
  // status bar.
  const std::string error = Preview->ShowQuery(query);
  StatusBar1->SetSimpleText(error);
}

void TDBForm::DBTVChange(TObject*, TTreeNode* node) {
  TQuery* query = node ? static_cast<TQuery*>(node->Data()) : nullptr;
  // The root node or no node disables the editors and clears the preview.
  if (!query) {
    EnableEditors(false);
    ShowPreview(nullptr);
    return;
  }
  MSql->Lines()->Assign(query->SQL());
  MFilter->SetText(query->Filter());
  const std::string master = query->DataSource() ? query->DataSource()->Name().substr(1) : std::string();
  // A query without a master, or with one that is not listed, gets the no-choice item: an empty
  // name gives -1 and then the index of " ".
  const int index = master.empty() ? -1 : CBDatasets->Items()->IndexOf(master);
  CBDatasets->SetItemIndex(index >= 0 ? index : CBDatasets->Items()->IndexOf(NoMaster));
  // The flags are cleared after the editors are loaded, so the loaded text counts as unchanged.
  MSql->SetTag(0);
  MFilter->SetTag(0);
  CBDatasets->SetTag(0);
  EnableEditors(true);
  ShowPreview(query);
}

void TDBForm::MSqlChange(TObject*) { MSql->SetTag(1); }

void TDBForm::MFilterChange(TObject*) { MFilter->SetTag(1); }

void TDBForm::CBDatasetsChange(TObject*) { CBDatasets->SetTag(1); }

void TDBForm::ApplyChanges() {
  // Applies to the query still selected. DBTVChanging calls this before the selection moves.
  TQuery* query = SelectedQuery();
  if (!query) return;
  query->Close();
  query->SQL()->Assign(MSql->Lines());
  MSql->SetTag(0);
  query->SetFilter(MFilter->Text());
  MFilter->SetTag(0);
  // The combo text gets its "D" back to find the data source; the no-choice item gives "D ", which
  // finds nothing.
  TComponent* master = Target ? Target->FindComponent("D" + CBDatasets->Text()) : nullptr;
  query->SetDataSource(dynamic_cast<TDataSource*>(master));
  CBDatasets->SetTag(0);
  // The preview is rerun with the new SQL, filter and master.
  ShowPreview(query);
}

void TDBForm::DBTVChanging(TObject*, TTreeNode*, bool& allowChange) {
  // With nothing changed, the move goes ahead without asking.
  if (!Modified()) return;
  switch (MessageDlg("Apply Sql Changes ?", TMsgDlgType::mtConfirmation, TMsgButtons::mbYesNoCancel)) {
    case mrYes:
      ApplyChanges();
      break;
    case mrNo:
      // No drops the edits: the flags are cleared and the next selection reloads the editors.
      MSql->SetTag(0);
      MFilter->SetTag(0);
      CBDatasets->SetTag(0);
      break;
    default:
      // Cancel, or any other result, keeps the selection and puts the focus back on the SQL.
      allowChange = false;
      if (MSql->CanFocus()) MSql->SetFocus();
      break;
  }
}

void TDBForm::FormCloseQuery(TObject* sender, bool& canClose) {
  // The same question guards closing: Cancel sets canClose to false.
  if (Modified()) DBTVChanging(sender, DBTV->Selected(), canClose);
}

void TDBForm::PopupMenu1Popup(TObject*) {
  TTreeNode* node = DBTV->Selected();
  // New is enabled only on the root node, Delete only on a query.
  New1->SetEnabled(node && node->Text() == RootText);
  Delete1->SetEnabled(SelectedQuery() != nullptr);
}

void TDBForm::New1Click(TObject*) {
  if (!Target) return;
  TOwnedForm<TDbSelect> chooser(TDbSelect::Create(nullptr));
  chooser->Target = Target;
  // CreateQuery adds nothing when the database or the table is empty.
  if (chooser->ShowModal() == mrOk)
    CreateQuery(Target, chooser->SelectedDatabase(), chooser->SelectedTable(), chooser->EAlias->Text());
  // The chooser is dropped before the tree is rebuilt.
  chooser.reset();
  // Fill rebuilds the tree so that the new query shows, then the root is opened.
  Fill();
  if (DBTV->Items()->Count() > 0) DBTV->Items()->Item(0)->Expand(true);
}

void TDBForm::Delete1Click(TObject*) {
  TQuery* query = SelectedQuery();
  if (!query || !Target) return;
  if (MessageDlg("Delete query " + query->Name() + " ?", TMsgDlgType::mtConfirmation, TMsgButtons::mbYesNo) != mrYes)
    return;
  // The editors hold the query's text: drop them with it.
  MSql->SetTag(0);
  MFilter->SetTag(0);
  CBDatasets->SetTag(0);
  // The flags are cleared first, so Modified is false when the selection moves.
  DBTV->SetSelected(nullptr);
  DeleteQuery(Target, query);
  Fill();
  if (DBTV->Items()->Count() > 0) DBTV->Items()->Item(0)->Expand(true);
}

TQuery* CreateQuery(TMDIChild* target, const std::string& database, const std::string& table,
                    const std::string& alias) {
  // Without a database or a table, no component is created and null is returned. The alias is used
  // as given.
  if (database.empty() || table.empty()) return nullptr;
  // The window owns both the query and its data source. The source is named "D" plus the alias,
  // which is how this editor pairs them.
  TQuery* query = TQuery::Create(target);
  query->SetName(alias);
  query->SetFiltered(true);
  TDataSource* source = TDataSource::Create(target);
  source->SetName("D" + alias);
  source->SetDataSet(query);
  query->SetDatabaseName(database);
  // The SQL starts as a select of every column of the table.
  query->SQL()->Add("Select * from " + table);
  return query;
}

void DeleteQuery(TMDIChild* target, TQuery* query) {
  // The sources are collected first, so none is freed while the owner's component list is being
  // walked.
  std::vector<TDataSource*> sources;
  for (int i = 0; i < target->ComponentCount(); ++i)
    if (auto* source = dynamic_cast<TDataSource*>(target->Components(i)); source && source->DataSet() == query)
      sources.push_back(source);
  for (TDataSource* source : sources) source->Free();
  query->Free();
  // A window with a report has its pages remade once the query is gone.
  if (target->KVReport) target->KVReport->MakePagesNew();
}

void OpenDatasetEditor(TMDIChild* target) {
  TOwnedForm<TDBForm> editor(TDBForm::Create(nullptr));
  // Target is set before Fill, which returns early without it.
  editor->Target = target;
  editor->Fill();
  // Closing with changes asks first; Cancel keeps the editor open.
  do editor->ShowModal();
  while (!editor->CloseQuery());
}

}  // namespace kv
