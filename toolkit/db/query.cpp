/*
 * Runs the SQL lines as a dataset. The SQL is wrapped in a filter subquery when one applies,
 * parsed for ":Name" markers and prepared on the session's read-only connection. It is executed
 * with values taken from the master's current record or from Params, and its rows are fetched into
 * the record cache. A prepared cursor is reused only while the parsed SQL, database name and
 * connection generation all still match. Registering with the session lets a closing connection
 * release the statement. ExecSQL uses its own short-lived cursor on the writable connection, and
 * open and fetch errors pass through Fail, which keeps the first message.
 */
#include "toolkit/db/query.h"

#include "toolkit/core/classbuilder.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/db/connection.h"
#include "toolkit/db/datasource.h"
#include "toolkit/db/dberror.h"
#include "toolkit/db/field.h"
#include "toolkit/db/recordcache.h"
#include "toolkit/db/session.h"
#include "toolkit/db/sqlcursor.h"

namespace kv {

KV_IMPLEMENT_CLASS(TQuery)
void TQuery::RegisterMembers(TClassBuilder<TQuery>& c) {
  // Each property is registered by name with its getter and setter; Filtered and Active declare
  // false as their default.
  c.Prop("DatabaseName", &TQuery::DatabaseName, &TQuery::SetDatabaseName);
  c.Prop("DataSource", &TQuery::DataSource, &TQuery::SetDataSource);
  c.Prop("Filter", &TQuery::Filter, &TQuery::SetFilter);
  c.Prop("Filtered", &TQuery::Filtered, &TQuery::SetFiltered).Default(false);
  c.Prop("SQL", &TQuery::SQL, &TQuery::SetSQL);
  c.Prop("Active", &TQuery::Active, &TQuery::SetActive).Default(false);
}

namespace {
// Erases every trailing character that is in chars. When the whole string consists of them, npos
// makes it empty: "SELECT 1;\n" with " \t\r\n;" gives "SELECT 1".
std::string TrimRight(std::string s, const char* chars) {
  size_t end = s.find_last_not_of(chars);
  s.erase(end == std::string::npos ? 0 : end + 1);
  return s;
}

// Tells runs with different parameter values apart.
std::string KeyOf(const std::vector<TParamValue>& values) {
  std::string key;
  for (const TParamValue& v : values) {
    // The variant's index digit comes first, so the integer 1 and the string "1" give different
    // keys; an alternative that none of the branches below handles adds only this digit.
    key += static_cast<char>('0' + v.index());
    // Strings carry their length before a colon, so a ';' inside one cannot pass for the
    // separator: "a;b" adds "3:a;b".
    if (auto* n = std::get_if<int64_t>(&v)) key += std::to_string(*n);
    else if (auto* d = std::get_if<double>(&v)) key += std::to_string(*d);
    else if (auto* b = std::get_if<bool>(&v)) key += *b ? "1" : "0";
    else if (auto* s = std::get_if<std::string>(&v)) key += std::to_string(s->size()) + ":" + *s;
    key += ';';
  }
  return key;
}
}  // namespace

TQuery::TQuery(TComponent* owner)
    : TDataSet(owner), FSQL(std::make_unique<TStringList>()), FCursor(std::make_unique<TSqlCursor>()) {
  // Edits made through SQL() reach SqlChanged through this hook.
  FSQL->OnChange = TNotifyEvent(this, &TQuery::SqlChanged);
}

TQuery::~TQuery() {
  // Finishing the result and releasing the statement also unregisters the query from the session,
  // which would otherwise keep a pointer to it.
  Close();
  UnPrepare();
}

TStrings* TQuery::SQL() const { return FSQL.get(); }

void TQuery::SetSQL(TStrings* lines) {
  if (lines) FSQL->Assign(lines);
  else FSQL->Clear();
}

void TQuery::SqlChanged(TObject*) {
  Close();
  UnPrepare();
  // Names come from the raw SQL, not StatementText, so markers that appear only in the filter
  // never become Params.
  FParams.SetNames(ParseSqlParams(FSQL->Text()).Names);
}

void TQuery::SetDatabaseName(const std::string& name) {
  if (name == FDatabaseName) return;
  // The cursor is released while the old name is still set; an identical name returns early
  // without closing.
  Close();
  UnPrepare();
  FDatabaseName = name;
}

TDataSet* TQuery::Master() const {
  // A disabled data source counts as no master, so parameters come from Params and RefreshIfStale
  // sees a stamp of 0.
  return FDataSource && FDataSource->Enabled() ? FDataSource->DataSet() : nullptr;
}

void TQuery::SetDataSource(TDataSource* dataSource) {
  if (dataSource == FDataSource) return;
  if (dataSource && dataSource->LeadsTo(this))
    throw EDatabaseError(Prefixed("Circular data link: the query would be its own master"));
  // The free notification makes Notification clear FDataSource when the data source is destroyed.
  if (FDataSource) FDataSource->RemoveFreeNotification(this);
  FDataSource = dataSource;
  if (FDataSource) FDataSource->FreeNotification(this);
}

void TQuery::Notification(TComponent* component, TOperation operation) {
  TDataSet::Notification(component, operation);
  // Clears the raw pointer, so Master() never reaches a removed data source.
  if (operation == TOperation::opRemove && component == FDataSource) FDataSource = nullptr;
}

void TQuery::SetFilter(const std::string& filter) {
  // A filter changes the results only while Filtered is on, so an unfiltered query is not re-run.
  if (filter == Filter()) return;
  TDataSet::SetFilter(filter);
  if (Filtered()) FilterChanged();
}

void TQuery::SetFiltered(bool filtered) {
  if (filtered == Filtered()) return;
  TDataSet::SetFiltered(filtered);
  // Toggling Filtered with an empty filter leaves StatementText as it was, so nothing is re-run.
  if (!Filter().empty()) FilterChanged();
}

void TQuery::FilterChanged() {
  // A closed query picks the filter up at its next open, because OpenCursor rebuilds the
  // statement.
  if (Active()) Requery();
}

std::string TQuery::StatementText() const {
  std::string sql = FSQL->Text();
  if (!Filtered() || Filter().find_first_not_of(" \t\r\n") == std::string::npos) return sql;
  // The line breaks keep a trailing "--" comment from swallowing what follows.
  sql = TrimRight(sql, " \t\r\n;");
  // SQL "SELECT * FROM t;" with filter "a > 1" gives "SELECT * FROM (\nSELECT * FROM t\n)
  // kv_filter WHERE (a > 1\n)"; the trailing ';' is trimmed because it cannot stand inside the
  // subquery.
  return "SELECT * FROM (\n" + sql + "\n) kv_filter WHERE (" + Filter() + "\n)";
}

void TQuery::PrepareCursor(const std::string& parsedSql, int paramCount) {
  if (parsedSql.find_first_not_of(" \t\r\n") == std::string::npos)
    throw EDatabaseError(Prefixed("The query has no SQL"));
  // Connection errors, an unknown alias among them, also go through Fail and so can become
  // FirstFailure.
  try {
    TDbConnection& connection = Session().Connection(FDatabaseName);  // reconnects a dropped one
    // A new generation means the connection was reopened, so the statement prepared on the old one
    // is not reused.
    if (FCursor->Prepared() && FPreparedSql == parsedSql && FPreparedDatabase == FDatabaseName &&
        FPreparedGeneration == connection.Generation())
      return;
    ReleaseStatement();
    FCursor->Prepare(connection, parsedSql, paramCount);
    FPreparedGeneration = connection.Generation();
  } catch (const EDatabaseError& e) {
    // Fail throws, so the lines below run only after a fresh, successful Prepare; the reuse path
    // has already returned.
    Fail(e.Message());
  }
  FPreparedSql = parsedSql;
  FPreparedDatabase = FDatabaseName;
  // The registration lets CloseDatabase call Disconnect on this query before its connection goes.
  Session().RegisterDataSet(this, FDatabaseName);
}

void TQuery::Prepare() {
  // Uses the same text as OpenCursor, so a later open finds the statement already prepared.
  const TParsedSql parsed = ParseSqlParams(StatementText());
  PrepareCursor(parsed.Sql, static_cast<int>(parsed.Names.size()));
}

void TQuery::Disconnect() { UnPrepare(); }

void TQuery::UnPrepare() {
  Close();
  ReleaseStatement();
}

void TQuery::ReleaseStatement() {
  FCursor->Close();
  FPreparedSql.clear();
  FPreparedDatabase.clear();
  // This erases the query's entry from the session list, which is why CloseDatabase copies the
  // list before calling Disconnect.
  Session().UnregisterDataSet(this);
}

bool TQuery::Prepared() const { return FCursor->Prepared(); }

std::vector<TParamValue> TQuery::ParamValues(const std::vector<std::string>& names) {
  TDataSet* master = Master();
  std::vector<TParamValue> values;
  values.reserve(names.size());
  for (const std::string& name : names) {
    // An active master's field of the same name wins over Params, and a name found in neither gets
    // a null value. With ":CustNo" and a master field CustNo, the master's current value is used
    // even when Params holds one.
    TField* field = master && master->Active() ? master->FindField(name) : nullptr;
    if (field) {
      TParam fromMaster(name);
      fromMaster.AssignField(field);
      values.push_back(fromMaster.Value());
    } else if (TParam* param = FParams.FindParam(name)) {
      values.push_back(param->Value());
    } else {
      values.emplace_back();  // a marker of the filter: null
    }
  }
  return values;
}

std::vector<TFieldDef> TQuery::OpenCursor() {
  const TParsedSql parsed = ParseSqlParams(StatementText());
  PrepareCursor(parsed.Sql, static_cast<int>(parsed.Names.size()));
  TDataSet* master = Master();
  // Recorded before executing; RefreshIfStale compares the master's stamp against it.
  FMasterStamp = master ? master->PositionStamp() : 0;
  const std::vector<TParamValue> values = ParamValues(parsed.Names);
  // A new filter gives other records under the same parameters.
  FResultKey = parsed.Sql + '\n' + KeyOf(values);
  try {
    FCursor->Execute(values);
  } catch (const EDatabaseError& e) {
    ReleaseStatement();  // a dropped connection leaves nothing worth keeping
    Fail(e.Message());
  }
  // A statement such as UPDATE yields no columns and is refused here.
  if (FCursor->Columns().empty()) Fail("The statement returns no records (run it with ExecSQL)");
  return FCursor->Columns();
}

bool TQuery::FetchRow(TRecordCache& cache) {
  try {
    return FCursor->FetchRow(cache);
  } catch (const EDatabaseError& e) {
    Fail(e.Message());
  }
}

void TQuery::Fail(const std::string& message) {
  std::string text = Prefixed(message);
  // Later failures leave the stored message unchanged.
  if (FFirstFailure.empty()) FFirstFailure = text;
  throw EDatabaseError(text);
}

// Finish keeps the statement prepared, so the next open can reuse it.
void TQuery::CloseCursor() { FCursor->Finish(); }

void TQuery::RefreshIfStale() {
  // The flag is set only while reading the master's stamp. If that read leads back into this
  // method, the masters form a circle and this raises.
  if (FCheckingMaster) throw EDatabaseError(Prefixed("Circular data link between master and detail queries"));
  if (!Active()) return;
  TDataSet* master = Master();
  uint64_t stamp = 0;
  if (master) {
    // TRestore puts the flag back when the block ends.
    TRestore checking(FCheckingMaster, true);
    stamp = master->PositionStamp();
  }
  // With no master the stamp is 0, so a query opened under a master whose stamp was nonzero
  // re-runs once the link is removed or disabled.
  if (stamp != FMasterStamp) Requery();
}

void TQuery::ExecSQL() {
  // ExecSQL sends the raw SQL: the filter never wraps it.
  const TParsedSql parsed = ParseSqlParams(FSQL->Text());
  if (parsed.Sql.find_first_not_of(" \t\r\n") == std::string::npos)
    throw EDatabaseError(Prefixed("The query has no SQL"));
  // A local cursor leaves the prepared read statement untouched and is discarded on return.
  TSqlCursor cursor;
  try {
    cursor.Prepare(Session().WritableConnection(FDatabaseName), parsed.Sql, static_cast<int>(parsed.Names.size()));
    cursor.Execute(ParamValues(parsed.Names));
  } catch (const EDatabaseError& e) {
    // The error is prefixed but not kept in FFirstFailure, since it bypasses Fail.
    throw EDatabaseError(Prefixed(e.Message()));
  }
  FRowsAffected = cursor.RowsAffected();
}

}  // namespace kv
