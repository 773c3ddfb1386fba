/*
 * Builds a small report world for the layout tests. The constructor makes a temp folder for this
 * process, an empty SQLite file and a form that owns the report. Exec, MakeTable and AddQuery fill
 * that file and add queries to the same form. AddBand places bands on the report's active page,
 * and Layout, Positions and Bands read the laid-out page lists back as text. The destructor frees
 * the form, and with it everything it owns, before the folder is removed.
 */
#include "reportfixture.h"

#include <unistd.h>

#include <fstream>

#include "toolkit/core/stringlist.h"
#include "toolkit/db/datasource.h"

namespace kvtest {

ReportFixture::ReportFixture() {
  // The static counter gives each fixture in one process its own file and form name, so two
  // fixtures alive at once never share a database or a name.
  static int counter = 0;
  FFolder = std::filesystem::temp_directory_path() / ("kvreport_" + std::to_string(getpid()));
  std::filesystem::create_directories(FFolder);
  File = (FFolder / ("report" + std::to_string(++counter) + ".sqlite")).string();
  // The file is created empty so that the database name given to queries already exists before any
  // table is made.
  std::ofstream(File).close();
  Form = TForm::Create(nullptr);
  Form->SetName("ReportForm" + std::to_string(counter));
  Report = TKVReport::Create(Form);
  Report->SetName("KVReport");
  Report->SetParent(Form);
}

ReportFixture::~ReportFixture() {
  Form->Free();
  std::filesystem::remove_all(FFolder);
}

// Runs the statement on a query with no owner and frees it at once, so schema and data changes
// leave no component on the form.
void ReportFixture::Exec(const std::string& sql) {
  TQuery* q = TQuery::Create(nullptr);
  q->SetDatabaseName(File);
  q->SQL()->SetText(sql);
  q->ExecSQL();
  q->Free();
}

void ReportFixture::MakeTable(const std::string& name, int count, const std::string& groups) {
  Exec("CREATE TABLE " + name + " (Id INTEGER, Grp VARCHAR(10))");
  for (int i = 1; i <= count; ++i) {
    // Groups cycle over the records: with groups "AB" and count 3, Ids 1, 2 and 3 get A, B and A.
    // An empty string gives every record an empty Grp.
    const std::string grp = groups.empty() ? "" : std::string(1, groups[(i - 1) % groups.size()]);
    Exec("INSERT INTO " + name + " VALUES (" + std::to_string(i) + ", '" + grp + "')");
  }
}

TQuery* ReportFixture::AddQuery(const std::string& name, const std::string& sql, TQuery* master) {
  TQuery* q = TQuery::Create(Form);
  q->SetName(name);
  q->SetDatabaseName(File);
  q->SQL()->SetText(sql);
  auto* source = TDataSource::Create(Form);
  source->SetName("D" + name);
  source->SetDataSet(q);
  // A detail query links to its master through the master's "D" data source, so the master must be
  // added first.
  if (master) q->SetDataSource(SourceOf(master));
  return q;
}

TDataSource* ReportFixture::SourceOf(TQuery* query) const {
  // Yields null when no component of that name exists or it is not a data source.
  return dynamic_cast<TDataSource*>(Form->FindComponent("D" + query->Name()));
}

TKVBand* ReportFixture::AddBand(const std::string& name, TBandType type, int left, int top, int width, int height,
                                TDataSet* dataset, TKVBand* parent) {
  auto* band = TKVBand::Create(Form);
  band->SetName(name);
  band->SetBounds(left, top, width, height);
  band->SetParent(Page());
  band->SetBandType(type);
  band->SetParentBand(parent);
  band->SetDataset(dataset);
  return band;
}

std::string ReportFixture::Layout(int pageIndex) const {
  std::string text;
  // Callers count pages from 1 and the page list from 0, so page 1 reads list 0.
  for (TBandItem* item : Page()->GetPageList(pageIndex - 1)) {
    if (!text.empty()) text += " ";
    text += item->Band->Name() + ":" + std::to_string(item->BandRect().Top);
  }
  return text;
}

std::string ReportFixture::Positions(int pageIndex) const {
  std::string text;
  for (TBandItem* item : Page()->GetPageList(pageIndex - 1)) {
    if (!text.empty()) text += " ";
    const TRect r = item->BandRect();
    text += item->Band->Name() + ":" + std::to_string(r.Left) + "," + std::to_string(r.Top);
  }
  return text;
}

std::string ReportFixture::Bands(int pageIndex) const {
  std::string text;
  for (TBandItem* item : Page()->GetPageList(pageIndex - 1)) {
    if (!text.empty()) text += ",";
    text += item->Band->Name();
  }
  return text;
}

}  // namespace kvtest
