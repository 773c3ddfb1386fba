#include "toolkit/db/sqlcursor.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <cmath>
#include <optional>

#include "toolkit/core/numbers.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/core/typinfo.h"
#include "toolkit/db/connection.h"
#include "toolkit/db/datetime.h"
#include "toolkit/db/dberror.h"
#include "toolkit/db/field.h"
#include "toolkit/db/rawvalue.h"
#include "toolkit/db/recordcache.h"

namespace kv {

struct TSqlCursor::TImpl {
  std::optional<QSqlQuery> Query;
  std::string Sql;
  bool Postgres = false;
  bool ReadOnly = false;
  std::string ConnectionName;
  bool Direct = false;  // not prepared: sent as text on each Execute
  std::vector<TFieldDef> Columns;
  int Fetched = 0;

  [[noreturn]] void Fail(const char* what, const QSqlQuery* failed = nullptr) const {
    if (!failed && Query) failed = &*Query;
    QString text = failed ? failed->lastError().text() : QString();
    std::string message = text.trimmed().isEmpty() ? "the connection to the database was lost"
                                                   : text.trimmed().toStdString();
    throw EDatabaseError(std::string(what) + ": " + message + "\nSQL: " + Sql);
  }
  // Runs a statement of our own on the connection, such as a transaction's end.
  void Control(const char* sql) const {
    QSqlQuery control(QSqlDatabase::database(QString::fromStdString(ConnectionName), false));
    if (!control.exec(sql)) Fail("Cannot run the query", &control);
  }
  void ReadColumns();
  [[noreturn]] void BadValue(int column, const TRawValue& value) const;
  void Store(TRecordCache& cache, int column, const TRawValue& value) const;
  bool NextSqliteRow();

  sqlite3_stmt* Stmt = nullptr;  // SQLite: the statement, read directly
  bool StmtStarted = false;
  bool AtEnd = false;
};

namespace {
// Whether a ';' is followed by anything but blanks. Quotes and comments are
// not looked into: a ';' inside them refuses the text too, which is the safe
// side when the server's quoting rules differ from a scanner's.
bool HoldsMoreThanOneStatement(const std::string& sql) {
  const size_t semicolon = sql.find(';');
  return semicolon != std::string::npos && sql.find_first_not_of(" \t\r\n;", semicolon) != std::string::npos;
}
}  // namespace

TSqlCursor::TSqlCursor() : FImpl(std::make_unique<TImpl>()) {}
TSqlCursor::~TSqlCursor() = default;

void TSqlCursor::Prepare(TDbConnection& connection, const std::string& sql, int paramCount) {
  Close();
  FImpl->Sql = sql;
  FImpl->Postgres = connection.IsPostgres();
  FImpl->ReadOnly = connection.ReadOnly();
  FImpl->ConnectionName = connection.ConnectionName();
  // The PostgreSQL driver sends the text as it stands, and the server runs
  // every statement in it: one could end the read-only transaction and the
  // next write. SQLite's driver refuses a second statement itself.
  if (FImpl->ReadOnly && FImpl->Postgres && HoldsMoreThanOneStatement(sql))
    throw EDatabaseError("Cannot prepare the query: a query is one statement; ';' may only end it\nSQL: " + sql);
  FImpl->Query.emplace(QSqlDatabase::database(QString::fromStdString(connection.ConnectionName()), false));
  // PostgreSQL streams a forward-only result over the connection, which then
  // cannot serve another query (a detail) until the result is read to its end;
  // there the driver receives the whole result at once instead.
  FImpl->Query->setForwardOnly(!FImpl->Postgres);
  // Exact decimals arrive as text instead of rounded doubles.
  FImpl->Query->setNumericalPrecisionPolicy(QSql::HighPrecision);
  FImpl->Direct = FImpl->Postgres && paramCount == 0;
  if (!FImpl->Direct && !FImpl->Query->prepare(QString::fromStdString(sql))) {
    TScopeFail drop([this] { FImpl->Query.reset(); });
    FImpl->Fail("Cannot prepare the query");
  }
}

bool TSqlCursor::Prepared() const { return FImpl->Query.has_value(); }

void TSqlCursor::Execute(const std::vector<TParamValue>& values) {
  if (!FImpl->Query) throw EDatabaseError("Query not prepared\nSQL: " + FImpl->Sql);
  QSqlQuery& q = *FImpl->Query;
  for (size_t i = 0; i < values.size(); ++i) {
    const TParamValue& v = values[i];
    QVariant qv;
    if (auto* n = std::get_if<int64_t>(&v)) qv = QVariant(static_cast<qlonglong>(*n));
    else if (auto* d = std::get_if<double>(&v)) qv = QVariant(*d);
    else if (auto* b = std::get_if<bool>(&v)) qv = QVariant(*b);
    else if (auto* s = std::get_if<std::string>(&v)) qv = QVariant(QString::fromStdString(*s));
    q.bindValue(static_cast<int>(i), qv);
  }
  // On PostgreSQL each run has a read-only transaction of its own, whatever an
  // earlier statement set for the session; the whole result is on the client
  // when it ends.
  const bool ownTransaction = FImpl->ReadOnly && FImpl->Postgres;
  if (ownTransaction) FImpl->Control("START TRANSACTION READ ONLY");
  TScopeExit endTransaction([&] {
    if (ownTransaction) FImpl->Control("ROLLBACK");
  });
  const bool ok = FImpl->Direct ? q.exec(QString::fromStdString(FImpl->Sql)) : q.exec();
  if (!ok) FImpl->Fail("Cannot run the query");
  if (FImpl->ReadOnly && !q.isSelect())
    throw EDatabaseError("Cannot run the query: the statement is not a query, and a report only reads data\nSQL: " +
                         FImpl->Sql);
  FImpl->Fetched = 0;
  FImpl->ReadColumns();
}

void TSqlCursor::TImpl::ReadColumns() {
  Columns.clear();
  const QSqlRecord record = Query->record();
  sqlite3_stmt* stmt = nullptr;
  if (!Postgres) {
    QVariant handle = Query->result()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0)
      stmt = *static_cast<sqlite3_stmt* const*>(handle.constData());
  }
  Stmt = stmt;
  StmtStarted = false;
  AtEnd = false;
  for (int i = 0; i < record.count(); ++i) {
    const QSqlField f = record.field(i);
    TFieldDef def;
    def.Name = f.name().toStdString();
    def.FieldNo = i + 1;
    if (Postgres) {
      def.DataType = PostgresFieldType(f.typeID(), f.length(), f.precision(), def.Size);
    } else {
      const char* declared = stmt ? sqlite3_column_decltype(stmt, i) : nullptr;
      // Expression columns have no declared type; the first row's value types them.
      int storageClass = stmt ? sqlite3_column_type(stmt, i) : SQLITE_TEXT;
      def.DataType = SqliteFieldType(declared ? declared : "", storageClass, def.Size);
    }
    Columns.push_back(def);
  }
}

const std::vector<TFieldDef>& TSqlCursor::Columns() const { return FImpl->Columns; }

void TSqlCursor::TImpl::BadValue(int column, const TRawValue& value) const {
  const TFieldDef& def = Columns[static_cast<size_t>(column)];
  std::string type = GetEnumName(TypeInfoOf<TFieldType>(), static_cast<int64_t>(def.DataType)).substr(2);
  throw EDatabaseError("Invalid value '" + value.ToString() + "' in column '" + def.Name + "' (" + type +
                       ") of record " + std::to_string(Fetched + 1) + "\nSQL: " + Sql);
}

namespace {
TDateTime FromQDate(const QDate& d) { return static_cast<double>(d.toJulianDay() - 2415019); }  // 1899-12-30
TDateTime FromQTime(const QTime& t) { return EncodeTime(t.hour(), t.minute(), t.second(), t.msec()); }

// A value of the PostgreSQL driver; text goes through buffer, which must outlive it.
TRawValue FromVariant(const QVariant& v, QByteArray& buffer) {
  TRawValue raw;
  if (v.isNull()) return raw;
  switch (v.typeId()) {
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong:
      raw.Kind = TRawValue::rkInt;
      raw.Int = v.toLongLong();
      break;
    case QMetaType::Double:
      raw.Kind = TRawValue::rkFloat;
      raw.Float = v.toDouble();
      break;
    case QMetaType::QDate:
      raw.Kind = TRawValue::rkDateTime;
      raw.DateTime = FromQDate(v.toDate());
      break;
    case QMetaType::QTime:
      raw.Kind = TRawValue::rkDateTime;
      raw.DateTime = FromQTime(v.toTime());
      break;
    case QMetaType::QDateTime:
      raw.Kind = TRawValue::rkDateTime;
      raw.DateTime = FromQDate(v.toDateTime().date()) + FromQTime(v.toDateTime().time());
      break;
    case QMetaType::QByteArray:
      raw.Kind = TRawValue::rkBlob;
      buffer = v.toByteArray();
      raw.Bytes = std::string_view(buffer.constData(), static_cast<size_t>(buffer.size()));
      break;
    default:
      raw.Kind = TRawValue::rkText;
      buffer = v.toString().toUtf8();
      raw.Bytes = std::string_view(buffer.constData(), static_cast<size_t>(buffer.size()));
      break;
  }
  return raw;
}

TRawValue FromSqlite(sqlite3_stmt* stmt, int column) {
  TRawValue raw;
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
      raw.Kind = TRawValue::rkInt;
      raw.Int = sqlite3_column_int64(stmt, column);
      break;
    case SQLITE_FLOAT:
      raw.Kind = TRawValue::rkFloat;
      raw.Float = sqlite3_column_double(stmt, column);
      break;
    case SQLITE_TEXT:
      raw.Kind = TRawValue::rkText;
      raw.Bytes = std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                   static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
      break;
    case SQLITE_BLOB: {
      raw.Kind = TRawValue::rkBlob;
      const void* data = sqlite3_column_blob(stmt, column);
      raw.Bytes = std::string_view(static_cast<const char*>(data), static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
      break;
    }
    default: break;
  }
  return raw;
}
}  // namespace

void TSqlCursor::TImpl::Store(TRecordCache& cache, int column, const TRawValue& value) const {
  const TFieldDef& def = Columns[static_cast<size_t>(column)];
  if (!StoreRawValue(cache, column, def.DataType, def.Size, value)) BadValue(column, value);
}

// SQLite rows are read from the statement itself, past QtSql's per-value
// variants: the driver has already stepped onto the first row in exec, and each
// further row is one sqlite3_step.
bool TSqlCursor::TImpl::NextSqliteRow() {
  if (!StmtStarted) {
    StmtStarted = true;
    return sqlite3_data_count(Stmt) > 0;
  }
  const int rc = sqlite3_step(Stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw EDatabaseError(std::string("Cannot fetch the next record: ") + sqlite3_errmsg(sqlite3_db_handle(Stmt)) +
                       "\nSQL: " + Sql);
}

bool TSqlCursor::FetchRow(TRecordCache& cache) {
  TImpl& d = *FImpl;
  if (!d.Query || !d.Query->isActive() || d.AtEnd) return false;
  if (d.Stmt) {
    if (!d.NextSqliteRow()) {
      d.AtEnd = true;
      return false;
    }
  } else if (!d.Query->next()) {
    d.AtEnd = true;
    if (d.Query->lastError().isValid()) d.Fail("Cannot fetch the next record");
    d.Query->finish();  // every row is in the cache now: release the driver's copy
    return false;
  }
  cache.AppendRow();
  const int n = static_cast<int>(d.Columns.size());
  {
    TScopeFail drop([&cache] { cache.DropLastRow(); });  // no half-converted record stays behind
    if (d.Stmt) {
      for (int i = 0; i < n; ++i) d.Store(cache, i, FromSqlite(d.Stmt, i));
    } else {
      QByteArray buffer;
      for (int i = 0; i < n; ++i) d.Store(cache, i, FromVariant(d.Query->value(i), buffer));
    }
  }
  ++d.Fetched;
  return true;
}

void TSqlCursor::Finish() {
  if (FImpl->Query) FImpl->Query->finish();
  FImpl->Stmt = nullptr;
}

void TSqlCursor::Close() {
  FImpl->Query.reset();
  FImpl->Columns.clear();
  FImpl->Stmt = nullptr;
}

int TSqlCursor::RowsAffected() const { return FImpl->Query ? FImpl->Query->numRowsAffected() : 0; }

}  // namespace kv
