#pragma once
// TSqlCursor: runs one SQL statement through QtSql and fetches its rows forward,
// converting each value into the record cache by the column's field type.
#include <memory>
#include <string>
#include <vector>

#include "toolkit/db/fielddefs.h"
#include "toolkit/db/params.h"

namespace kv {

class TDbConnection;
class TRecordCache;

class TSqlCursor {
public:
  TSqlCursor();
  ~TSqlCursor();

  // Prepares sql with paramCount "?" placeholders; raises EDatabaseError with the
  // driver's message and the SQL. PostgreSQL prepares only queries and data
  // changes, so there a statement without parameters is sent as it is on Execute.
  void Prepare(TDbConnection& connection, const std::string& sql, int paramCount);
  bool Prepared() const;
  // Binds the values in order and runs the prepared statement.
  void Execute(const std::vector<TParamValue>& values);
  // The result's columns, valid after Execute.
  const std::vector<TFieldDef>& Columns() const;
  // Appends the next row to cache; false when there is none. A value that does not
  // fit its column's type raises EDatabaseError naming the column and record.
  bool FetchRow(TRecordCache& cache);
  // Ends the current run (and its read locks); the statement stays prepared.
  void Finish();
  // Ends the statement; the next Execute needs a new Prepare.
  void Close();
  // Rows affected by a statement that returns none.
  int RowsAffected() const;

private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace kv
