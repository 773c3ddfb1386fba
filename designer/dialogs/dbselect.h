#pragma once
// TDbSelect: the table chooser of the dataset editor. It lists the session's
// database names and the tables of the chosen one, proposes the new query's
// name from the table, and refuses a name the report window already holds or
// that is no identifier. Owned by the report window whose query it names.
#include <string>

#include "toolkit/controls/form.h"

namespace kv {

class TButton;
class TEdit;
class TLabel;
class TListBox;
class TPanel;

class TDbSelect : public TForm {
  KV_CLASS(TDbSelect, TForm)
public:
  explicit TDbSelect(TComponent* owner);

  TListBox* DBList = nullptr;
  TListBox* DBTablesList = nullptr;
  TPanel* Panel1 = nullptr;
  TButton* OKBtn = nullptr;
  TButton* Button2 = nullptr;
  TLabel* Label1 = nullptr;
  TEdit* EAlias = nullptr;

  // The report window the new query will belong to. The chooser is not owned
  // by it: a modal window of its own, freed by the dataset editor.
  TComponent* Target = nullptr;
  std::string SelectedDatabase() const;
  std::string SelectedTable() const;

  void FormCreate(TObject* sender);
  void DBListClick(TObject* sender);
  void DBTablesListClick(TObject* sender);
  // Checks the alias when the chooser closes with OK; refuses with a message.
  void FormCloseQuery(TObject* sender, bool& canClose);
  // "Ok": closes with OK only once the alias passes the checks.
  void OKBtnClick(TObject* sender);
};

// The name proposed for a query of a table: a file-like name up to its first
// "." ("customer.db" gives "customer"), a schema-qualified name its own part
// ("sales.orders" gives "orders").
std::string ProposedAlias(const std::string& table);

}  // namespace kv
