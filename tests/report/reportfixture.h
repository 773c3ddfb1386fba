#pragma once
// A form holding a report, bands and queries over a small SQLite file in a
// temporary folder, for tests of the layout, painting and streaming.
#include <filesystem>
#include <string>
#include <vector>

#include "report/banditem.h"
#include "report/kvband.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "toolkit/controls/form.h"
#include "toolkit/db/query.h"

namespace kvtest {

using namespace kv;

class ReportFixture {
public:
  ReportFixture();
  ~ReportFixture();

  void Exec(const std::string& sql);
  // A table "name" with an integer column Id 1..count and a text column Grp
  // whose value is given per record by group(i).
  void MakeTable(const std::string& name, int count, const std::string& groups = "");
  // A query owned by the form, with its data source "D" + name.
  TQuery* AddQuery(const std::string& name, const std::string& sql, TQuery* master = nullptr);
  TDataSource* SourceOf(TQuery* query) const;
  // A band on the active report page at (left, top), width x height.
  TKVBand* AddBand(const std::string& name, TBandType type, int left, int top, int width, int height,
                   TDataSet* dataset = nullptr, TKVBand* parent = nullptr);

  TCustomReportPage* Page() const { return Report->GetActiveReportPage(); }
  // "Name:top" of every instance of output page index (1-based), in list order.
  std::string Layout(int pageIndex) const;
  // "Name:left,top" of every instance of output page index, in list order.
  std::string Positions(int pageIndex) const;
  // The names of the bands of every instance of output page index, joined by ",".
  std::string Bands(int pageIndex) const;

  TForm* Form;
  TKVReport* Report;
  std::string File;

private:
  std::filesystem::path FFolder;
};

}  // namespace kvtest
