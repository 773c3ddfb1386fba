#pragma once
// TSqlPreview: the first rows of a query as a read-only grid, so that a user
// sees what the SQL gives while editing it. The rows are read by a query of
// its own with the same database, SQL and master, so the report's query keeps
// its state.
#include <string>
#include <vector>

#include "toolkit/controls/customcontrol.h"

namespace kv {

class TQuery;

// Column names and the rows' display texts.
struct TPreviewTable {
  std::vector<std::string> Columns;
  std::vector<std::vector<std::string>> Rows;
};

// Up to maxRows rows of what query's SQL gives; raises the database's error.
TPreviewTable ReadPreview(const TQuery& query, int maxRows);

class TSqlPreview : public TCustomControl {
  KV_CLASS(TSqlPreview, TCustomControl)
public:
  static constexpr int MaxRows = 50;
  explicit TSqlPreview(TComponent* owner);

  // Reads the rows of query (nullptr clears the grid). On failure the grid is
  // empty and the database's message is returned; "" on success.
  std::string ShowQuery(const TQuery* query);
  const TPreviewTable& Table() const { return FTable; }
  void Clear();

  // The width of one column in pixels.
  static constexpr int ColumnWidth = 110;

protected:
  void Paint() override;

private:
  TPreviewTable FTable;
};

}  // namespace kv
