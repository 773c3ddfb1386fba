/*
 * Builds the table chooser in code and drives it. The session's database names fill the left list
 * on creation; a click there reloads the right list with that database's tables and disables OK; a
 * table click enables OK and proposes an alias. OK sets the modal result first and then runs the
 * close checks itself, and a scope guard resets the result when the alias is refused or a check
 * raises. ProposedAlias derives the proposed name from the table's dots and a fixed list of file
 * extensions.
 */
#include "designer/dialogs/dbselect.h"

#include "designer/dialogs/dialogparts.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/listbox.h"
#include "toolkit/controls/panel.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/component.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/core/strings.h"
#include "toolkit/core/textutils.h"
#include "toolkit/db/session.h"

namespace kv {

KV_IMPLEMENT_CLASS(TDbSelect)
void TDbSelect::RegisterMembers(TClassBuilder<TDbSelect>&) {}

namespace {

// File extensions of desktop database tables: the part after the last "."
// of such a name is an extension, not a table of a schema.
bool IsFileExtension(const std::string& suffix) {
  // Matched with SameText, which ignores case, so "CUSTOMER.DB" is cut like "customer.db".
  static const char* const extensions[] = {"db", "dbf", "csv", "txt", "mdb", "sqlite", "sqlite3"};
  for (const char* e : extensions)
    if (SameText(suffix, e)) return true;
  return false;
}

}  // namespace

// Traced: "customer.db" has a dot and its last part "db" is an extension, so "customer" comes
// back; "a.b.db" gives "a"; a name without any dot comes back unchanged.
std::string ProposedAlias(const std::string& table) {
  const size_t dot = table.find('.');
  if (dot == std::string::npos) return table;
  const size_t last = table.rfind('.');
  if (IsFileExtension(table.substr(last + 1))) return table.substr(0, dot);
  // Otherwise only the part after the last dot stays: "db.sales.orders" gives "orders", and "x."
  // gives an empty alias, which the close check later refuses with "No alias !".
  return table.substr(last + 1);
}

TDbSelect::TDbSelect(TComponent* owner) : TForm(owner) {
  SetName("DbSelect");
  SetDialogLook(this, "DbSelect", 440, 234);
  SetBounds(Left(), Top(), 456, 273);
  Panel1 = AddControl<TPanel>(this, "Panel1", this, Bounds(0, 0, 10, 41));
  Panel1->SetAlign(TAlign::alBottom);
  Panel1->SetBevelOuter(TBevelCut::bvLowered);
  Panel1->SetCaption("");
  DBList = AddControl<TListBox>(this, "DBList", this, Bounds(0, 0, 227, 10));
  DBList->SetAlign(TAlign::alLeft);
  DBList->SetSorted(true);
  DBList->OnClick = TNotifyEvent(this, &TDbSelect::DBListClick);
  DBTablesList = AddControl<TListBox>(this, "DBTablesList", this, Bounds(227, 0, 10, 10));
  DBTablesList->SetAlign(TAlign::alClient);
  DBTablesList->SetSorted(true);
  DBTablesList->OnClick = TNotifyEvent(this, &TDbSelect::DBTablesListClick);
  Label1 = AddControl<TLabel>(this, "Label1", Panel1, Bounds(8, 12, 30, 16));
  Label1->SetCaption("Alias");
  EAlias = AddControl<TEdit>(this, "EAlias", Panel1, Bounds(48, 8, 150, 24));
  EAlias->SetText("");
  OKBtn = AddControl<TButton>(this, "OKBtn", Panel1, Bounds(260, 8, 80, 26));
  OKBtn->SetCaption("Ok");
  OKBtn->SetDefault(true);
  OKBtn->OnClick = TNotifyEvent(this, &TDbSelect::OKBtnClick);
  OKBtn->SetEnabled(false);  // until a database and a table are chosen
  Button2 = AddControl<TButton>(this, "Button2", Panel1, Bounds(348, 8, 80, 26));
  Button2->SetCaption("Cancel");
  Button2->SetCancel(true);
  Button2->SetModalResult(mrCancel);
  OnCreate = TNotifyEvent(this, &TDbSelect::FormCreate);
  OnCloseQuery = TCloseQueryEvent(this, &TDbSelect::FormCloseQuery);
  // FormCreate is also called directly, so the database list is already filled when the
  // constructor returns.
  FormCreate(this);
}

std::string TDbSelect::SelectedDatabase() const {
  // An empty string stands for no selection; SelectedTable keeps the same rule.
  return DBList->ItemIndex() < 0 ? std::string() : DBList->Items()->Get(DBList->ItemIndex());
}

std::string TDbSelect::SelectedTable() const {
  return DBTablesList->ItemIndex() < 0 ? std::string() : DBTablesList->Items()->Get(DBTablesList->ItemIndex());
}

void TDbSelect::FormCreate(TObject*) { Session().GetDatabaseNames(DBList->Items()); }

void TDbSelect::DBListClick(TObject*) {
  // Tables and OK are reset before the index test, so a click that leaves no database selected
  // ends with an empty table list and OK disabled.
  DBTablesList->Items()->Clear();
  OKBtn->SetEnabled(false);
  if (DBList->ItemIndex() < 0) return;
  Session().GetTableNames(SelectedDatabase(), "", true, true, DBTablesList->Items());
}

void TDbSelect::DBTablesListClick(TObject*) {
  // OK needs both selections, and each table click overwrites the alias field with the proposal,
  // replacing whatever was typed.
  const bool chosen = DBList->ItemIndex() >= 0 && DBTablesList->ItemIndex() >= 0;
  OKBtn->SetEnabled(chosen);
  if (chosen) EAlias->SetText(ProposedAlias(SelectedTable()));
}

void TDbSelect::FormCloseQuery(TObject*, bool& canClose) {
  // Only a close with OK is checked; any other result closes without looking at the alias.
  if (ModalResult() != mrOk) return;
  const std::string alias = EAlias->Text();
  // The checks do not return early, so one alias can get several messages in turn, and the
  // identifier check raises after any boxes were shown.
  if (Target && Target->FindComponent(alias)) {
    Application().MessageBox("This alias already exists !", Caption());
    canClose = false;
  }
  // Only this check trims; the existing-name and identifier checks see the alias as typed,
  // surrounding blanks included.
  if (Trim(alias).empty()) {
    Application().MessageBox("No alias !", Caption());
    canClose = false;
  }
  if (!IsValidIdent(alias)) {
    canClose = false;
    // canClose is set before the throw; OKBtnClick's guard then resets the modal result while the
    // exception passes through.
    throw EComponentError(Format("'%s' ist kein gültiger Komponentenname", {alias}));
  }
}

void TDbSelect::OKBtnClick(TObject*) {
  // A click while OK is disabled does nothing, so no alias is checked before a database and a
  // table are chosen.
  if (!OKBtn->Enabled()) return;
  // Set before the checks because FormCloseQuery looks only at an mrOk result.
  SetModalResult(mrOk);
  // A refused alias keeps the chooser open, also when a check raises.
  bool accepted = false;
  // Runs on return and on unwind: while accepted is still false the result goes back to mrNone, so
  // the modal loop keeps the chooser open.
  TScopeExit keepOpen([&] {
    if (!accepted) SetModalResult(mrNone);
  });
  bool canClose = true;
  FormCloseQuery(this, canClose);
  // A true canClose leaves mrOk in place and the chooser closes.
  accepted = canClose;
}

}  // namespace kv
