#pragma once
// TDBForm: the dataset editor of a report window. A tree lists the window's
// queries; the selected one's SQL, filter and master link are edited on the
// right and applied when the selection moves on (after asking), and a grid
// below shows the first rows the query gives. New queries come from the table
// chooser, each with its data source "D" + name.
#include <string>

#include "toolkit/controls/form.h"

namespace kv {

class TComboBox;
class TDataSource;
class TGroupBox;
class TLabel;
class TMDIChild;
class TMemo;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TSqlPreview;
class TStatusBar;
class TTreeNode;
class TTreeView;

class TDBForm : public TForm {
  KV_CLASS(TDBForm, TForm)
public:
  explicit TDBForm(TComponent* owner);

  TTreeView* DBTV = nullptr;
  TStatusBar* StatusBar1 = nullptr;
  TPanel* Panel1 = nullptr;
  TGroupBox* GrSql = nullptr;
  TMemo* MSql = nullptr;
  TGroupBox* GrFilter = nullptr;
  TMemo* MFilter = nullptr;
  TPanel* Panel4 = nullptr;
  TLabel* Label1 = nullptr;
  TComboBox* CBDatasets = nullptr;
  TSqlPreview* Preview = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* New1 = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* Delete1 = nullptr;

  // The report window whose queries are edited.
  TMDIChild* Target = nullptr;

  // Lists Target's data sources as masters and its queries in the tree.
  void Fill();
  // True when an editor was changed since its query was shown or applied.
  bool Modified() const;
  // The query of the selected node; nullptr for the root or no selection.
  TQuery* SelectedQuery() const;
  // Writes the editors into the selected query and refreshes the grid.
  void ApplyChanges();

  void DBTVChanging(TObject* sender, TTreeNode* node, bool& allowChange);
  void DBTVChange(TObject* sender, TTreeNode* node);
  void MSqlChange(TObject* sender);
  void MFilterChange(TObject* sender);
  void CBDatasetsChange(TObject* sender);
  void FormCloseQuery(TObject* sender, bool& canClose);
  void PopupMenu1Popup(TObject* sender);
  void New1Click(TObject* sender);
  void Delete1Click(TObject* sender);

private:
  void EnableEditors(bool enabled);
  void ShowPreview(const TQuery* query);
};

// The dataset editor for a report window, shown modally.
void OpenDatasetEditor(TMDIChild* target);
// A query of target named alias, "Select * from " table over database, with its
// data source "D" + alias; nothing when database or table is empty.
TQuery* CreateQuery(TMDIChild* target, const std::string& database, const std::string& table,
                    const std::string& alias);
// Frees a query of a report window with its data sources; what used them
// forgets them, and the report's pages are laid out again.
void DeleteQuery(TMDIChild* target, TQuery* query);

}  // namespace kv
