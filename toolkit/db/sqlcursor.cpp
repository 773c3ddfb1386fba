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
#include "toolkit/db/connection.h"
#include "toolkit/db/datetime.h"
#include "toolkit/db/dberror.h"
#include "toolkit/db/field.h"
#include "toolkit/db/recordcache.h"

namespace kv {

struct TSqlCursor::TImpl {
  std::optional<QSqlQuery> Query;
  std::string Sql;
  bool Postgres = false;
  bool Direct = false;  // not prepared: sent as text on each Execute
  std::vector<TFieldDef> Columns;
  std::vector<TStorage> Storage;
  int Fetched = 0;

  [[noreturn]] void Fail(const char* what) const {
    QString text = Query ? Query->lastError().text() : QString();
    std::string message = text.trimmed().isEmpty() ? "the connection to the database was lost"
                                                   : text.trimmed().toStdString();
    throw EDatabaseError(std::string(what) + ": " + message + "\nSQL: " + Sql);
  }
  void ReadColumns();
  [[noreturn]] void BadValue(int column, const QVariant& value) const;
  void Store(TRecordCache& cache, int column, const QVariant& value) const;
};

TSqlCursor::TSqlCursor() : FImpl(std::make_unique<TImpl>()) {}
TSqlCursor::~TSqlCursor() = default;

void TSqlCursor::Prepare(TDbConnection& connection, const std::string& sql, int paramCount) {
  Close();
  FImpl->Sql = sql;
  FImpl->Postgres = connection.IsPostgres();
  FImpl->Query.emplace(QSqlDatabase::database(QString::fromStdString(connection.ConnectionName()), false));
  // PostgreSQL streams a forward-only result over the connection, which then
  // cannot serve another query (a detail) until the result is read to its end;
  // there the driver receives the whole result at once instead.
  FImpl->Query->setForwardOnly(!FImpl->Postgres);
  // Exact decimals arrive as text instead of rounded doubles.
  FImpl->Query->setNumericalPrecisionPolicy(QSql::HighPrecision);
  FImpl->Direct = FImpl->Postgres && paramCount == 0;
  if (!FImpl->Direct && !FImpl->Query->prepare(QString::fromStdString(sql))) {
    try {
      FImpl->Fail("Cannot prepare the query");
    } catch (...) {
      FImpl->Query.reset();
      throw;
    }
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
  const bool ok = FImpl->Direct ? q.exec(QString::fromStdString(FImpl->Sql)) : q.exec();
  if (!ok) FImpl->Fail("Cannot run the query");
  FImpl->Fetched = 0;
  FImpl->ReadColumns();
}

void TSqlCursor::TImpl::ReadColumns() {
  Columns.clear();
  Storage.clear();
  const QSqlRecord record = Query->record();
  sqlite3_stmt* stmt = nullptr;
  if (!Postgres) {
    QVariant handle = Query->result()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0)
      stmt = *static_cast<sqlite3_stmt* const*>(handle.constData());
  }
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
    Storage.push_back(StorageOf(def.DataType));
  }
}

const std::vector<TFieldDef>& TSqlCursor::Columns() const { return FImpl->Columns; }

void TSqlCursor::TImpl::BadValue(int column, const QVariant& value) const {
  const TFieldDef& def = Columns[static_cast<size_t>(column)];
  std::string type = GetEnumName(TypeInfoOf<TFieldType>(), static_cast<int64_t>(def.DataType)).substr(2);
  throw EDatabaseError("Invalid value '" + value.toString().toStdString() + "' in column '" + def.Name + "' (" +
                       type + ") of record " + std::to_string(Fetched + 1) + "\nSQL: " + Sql);
}

namespace {
bool ToInteger(const QVariant& v, TFieldType type, int64_t& out) {
  switch (v.typeId()) {
    case QMetaType::Bool: out = v.toBool(); return true;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
      out = v.toLongLong();
      return true;
    case QMetaType::Double: {
      double d = v.toDouble();
      if (d != std::floor(d) || std::fabs(d) > 9.0e18) return false;
      out = static_cast<int64_t>(d);
      return true;
    }
    default: break;
  }
  const QString text = v.toString().trimmed();
  if (type == TFieldType::ftBoolean) {
    if (text.compare("true", Qt::CaseInsensitive) == 0 || text.compare("t", Qt::CaseInsensitive) == 0) {
      out = 1;
      return true;
    }
    if (text.compare("false", Qt::CaseInsensitive) == 0 || text.compare("f", Qt::CaseInsensitive) == 0) {
      out = 0;
      return true;
    }
  }
  bool ok = false;
  out = text.toLongLong(&ok);
  return ok;
}

bool ToFloat(const QVariant& v, TFieldType type, double& out) {
  switch (v.typeId()) {
    case QMetaType::QDate:
      out = v.toDate().toJulianDay() - 2415019;  // 1899-12-30 is Julian day 2415019
      return v.toDate().isValid();
    case QMetaType::QTime: {
      QTime t = v.toTime();
      out = EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
      return t.isValid();
    }
    case QMetaType::QDateTime: {
      QDateTime dt = v.toDateTime();
      QTime t = dt.time();
      out = static_cast<double>(dt.date().toJulianDay() - 2415019) + EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
      return dt.isValid();
    }
    default: break;
  }
  const bool dateType = type == TFieldType::ftDate || type == TFieldType::ftTime || type == TFieldType::ftDateTime;
  if (v.typeId() == QMetaType::QString) {
    std::string text = v.toString().trimmed().toStdString();
    if (dateType) return TryIsoToDateTime(text, out);
    if (type == TFieldType::ftCurrency) {  // PostgreSQL's money text: "$1,234.50", "-$3.00"
      std::string digits;
      for (char c : text)
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') digits += c;
      text = digits;
    }
    long double ld;
    if (!TryStrToFloat(text, ld)) return false;
    out = static_cast<double>(ld);
    return true;
  }
  if (dateType) return false;  // a number in a date column has no agreed meaning
  bool ok = false;
  out = v.toDouble(&ok);
  return ok;
}
}  // namespace

void TSqlCursor::TImpl::Store(TRecordCache& cache, int column, const QVariant& value) const {
  if (value.isNull()) return;  // rows start all null
  const TFieldType type = Columns[static_cast<size_t>(column)].DataType;
  switch (Storage[static_cast<size_t>(column)]) {
    case TStorage::stInt: {
      int64_t n;
      if (!ToInteger(value, type, n)) BadValue(column, value);
      cache.SetInt(column, n);
      break;
    }
    case TStorage::stFloat: {
      double d;
      if (!ToFloat(value, type, d)) BadValue(column, value);
      cache.SetFloat(column, d);
      break;
    }
    case TStorage::stBytes: {
      if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        cache.SetBytes(column, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
      } else if (type == TFieldType::ftBCD && value.typeId() != QMetaType::QString) {
        // SQLite keeps decimals as numbers: give them the column's scale again.
        const int scale = Columns[static_cast<size_t>(column)].Size;
        const QByteArray text = scale > 0 ? QByteArray::number(value.toDouble(), 'f', scale)
                                          : QByteArray::fromStdString(FloatToStr(value.toDouble()));
        cache.SetBytes(column, std::string_view(text.constData(), static_cast<size_t>(text.size())));
      } else if (value.typeId() == QMetaType::Double) {
        cache.SetBytes(column, FloatToStr(value.toDouble()));
      } else {
        const QByteArray utf8 = value.toString().toUtf8();
        cache.SetBytes(column, std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
      }
      break;
    }
  }
}

bool TSqlCursor::FetchRow(TRecordCache& cache) {
  if (!FImpl->Query || !FImpl->Query->isActive()) return false;
  QSqlQuery& q = *FImpl->Query;
  if (!q.next()) {
    if (q.lastError().isValid()) FImpl->Fail("Cannot fetch the next record");
    return false;
  }
  cache.AppendRow();
  const int n = static_cast<int>(FImpl->Columns.size());
  try {
    for (int i = 0; i < n; ++i) FImpl->Store(cache, i, q.value(i));
  } catch (...) {
    cache.DropLastRow();  // no half-converted record stays behind
    throw;
  }
  ++FImpl->Fetched;
  return true;
}

void TSqlCursor::Finish() {
  if (FImpl->Query) FImpl->Query->finish();
}

void TSqlCursor::Close() {
  FImpl->Query.reset();
  FImpl->Columns.clear();
  FImpl->Storage.clear();
}

int TSqlCursor::RowsAffected() const { return FImpl->Query ? FImpl->Query->numRowsAffected() : 0; }

}  // namespace kv
