#pragma once
// TQuery: a dataset whose records are the result of an SQL statement.
//
// ":Name" markers in the SQL are parameters. With a DataSource (the master), each
// parameter takes the value of the master's current record field of that name,
// and the query re-runs when the master moves, before its next read. With Filtered
// and a Filter, the filter is an SQL condition applied over the query's result.
#include <memory>
#include <string>

#include "toolkit/db/dataset.h"
#include "toolkit/db/params.h"

namespace kv {

class TStrings;
class TStringList;
class TSqlCursor;

class TQuery : public TDataSet {
  KV_CLASS(TQuery, TDataSet)
public:
  explicit TQuery(TComponent* owner);
  ~TQuery() override;

  const std::string& DatabaseName() const { return FDatabaseName; }
  // Closes the query when it changes.
  void SetDatabaseName(const std::string& name);
  // Changing the lines closes the query and derives Params again.
  TStrings* SQL() const;
  void SetSQL(TStrings* lines);
  TDataSource* DataSource() const { return FDataSource; }
  TDataSource* MasterSource() const override { return FDataSource; }
  // Raises EDatabaseError when the link would make a circle of masters.
  void SetDataSource(TDataSource* dataSource);
  TParams& Params() { return FParams; }
  int ParamCount() const { return FParams.Count(); }
  TParam& ParamByName(const std::string& name) { return FParams.ParamByName(name); }

  // A new filter re-runs an open query.
  void SetFilter(const std::string& filter) override;
  void SetFiltered(bool filtered) override;

  // Sends the statement to the database to be checked and kept ready; an opened
  // query stays prepared after Close until UnPrepare or a change of its SQL.
  void Prepare();
  void UnPrepare();
  bool Prepared() const;
  // Runs a statement that returns no records (INSERT, UPDATE, CREATE ...), on
  // the session's writable connection: for programs, never called by reports.
  void ExecSQL();
  int RowsAffected() const { return FRowsAffected; }
  // The first error the database gave this query when opening or reading it
  // ("" when none), kept after the report engine has swallowed it, so that a
  // headless run can refuse to print a report that lacks data.
  const std::string& FirstFailure() const { return FFirstFailure; }

  // The master dataset: the data source's dataset while the data source is enabled.
  TDataSet* Master() const;

  void Notification(TComponent* component, TOperation operation) override;
  void Disconnect() override;

protected:
  std::vector<TFieldDef> OpenCursor() override;
  bool FetchRow(TRecordCache& cache) override;
  void CloseCursor() override;
  void RefreshIfStale() override;
  std::string ResultKey() const override { return FResultKey; }

private:
  void SqlChanged(TObject* sender);
  // The statement as sent: the SQL, wrapped by the filter when there is one.
  std::string StatementText() const;
  void PrepareCursor(const std::string& parsedSql, int paramCount);
  void ReleaseStatement();
  std::vector<TParamValue> ParamValues(const std::vector<std::string>& names);
  void FilterChanged();
  [[noreturn]] void Fail(const std::string& message);

  std::string FDatabaseName;
  std::unique_ptr<TStringList> FSQL;
  TDataSource* FDataSource = nullptr;
  TParams FParams;
  std::unique_ptr<TSqlCursor> FCursor;
  std::string FPreparedSql;  // what FCursor holds prepared, "" when none
  std::string FPreparedDatabase;
  uint64_t FPreparedGeneration = 0;
  std::string FResultKey;
  uint64_t FMasterStamp = 0;
  bool FCheckingMaster = false;
  int FRowsAffected = 0;
  std::string FFirstFailure;
};

}  // namespace kv
