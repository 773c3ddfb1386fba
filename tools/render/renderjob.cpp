#include "tools/render/renderjob.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "designer/childwin/mdichild.h"
#include "designer/childwin/reportclasses.h"
#include "designer/childwin/reportfile.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "report/reportpageitem.h"
#include "toolkit/core/numbers.h"
#include "toolkit/db/dberror.h"
#include "toolkit/db/query.h"
#include "toolkit/db/session.h"
#include "toolkit/graphics/metafile.h"
#include "toolkit/stream/formparser.h"
#include "toolkit/stream/streamfile.h"
#include "tools/render/commandlinealias.h"
#include "tools/render/fontcheck.h"
#include "tools/render/layoutrecorder.h"
#include "tools/render/pdfsink.h"
#include "tools/render/pendingfile.h"
#include "tools/render/pngsink.h"
#include "tools/render/progressbar.h"

namespace kv {

namespace {

std::string Where(const std::string& file, int line) {
  return line > 0 ? file + ":" + std::to_string(line) : file;
}

// Opens every database a query of the file names, so that one that cannot
// be opened fails before anything is laid out, at the line that names it.
void CheckDatabases(const TFormObject& object, const std::string& file) {
  for (const TFormProperty& prop : object.Properties) {
    if (prop.Path != "DatabaseName" || prop.Value.Kind != TFormValueKind::String) continue;
    const std::string name = CharsToUtf8(prop.Value.Chars);
    if (name.empty()) continue;
    try {
      Session().Connection(name);
    } catch (const EDatabaseError& e) {
      throw ERenderError(file, prop.Line, "database " + name + ": " + e.Message());
    }
  }
  for (const auto& child : object.Children) CheckDatabases(*child, file);
}

// The report engine lays out and paints past a query that failed (it has no
// records then); a rendered file would lack its data, so the run stops with
// the first failure, naming the query and its database.
void CheckQueries(const TComponent* owner, const std::string& file) {
  for (TComponent* c : owner->ComponentList())
    if (auto* query = dynamic_cast<TQuery*>(c); query && !query->FirstFailure().empty())
      throw ERenderError(file, 0, "database " + query->DatabaseName() + ": " + query->FirstFailure());
}

}  // namespace

ERenderError::ERenderError(const std::string& file, int line, const std::string& message)
    : Exception(Where(file, line) + ": " + message), FFile(file), FLine(line) {}

TRenderJob::TRenderJob(TRenderOptions options) : FOptions(std::move(options)) {}

TRenderJob::~TRenderJob() {
  if (FChild) FChild->Free();
}

void TRenderJob::Run() {
  AddAliases();
  Load();
  TKVReport* report = FindReport();
  try {
    report->SetParams(FOptions.Params);
  } catch (const Exception& e) {
    throw ERenderError(FOptions.Report, 0, e.Message());
  }
  for (const TFontSubstitute& font : FontSubstitutes(report)) std::cerr << FontWarning(font) << "\n";
  Render(report);
}

void TRenderJob::AddAliases() {
  for (const auto& [name, target] : FOptions.Aliases) {
    try {
      AddCommandLineAlias(name, target);
    } catch (const EDatabaseError& e) {
      throw ERenderError("kvrender", 0, "alias " + name + ": " + e.Message());
    }
  }
}

void TRenderJob::Load() {
  const std::string& file = FOptions.Report;
  std::string text;
  try {
    text = ReadTextFile(file);
    CheckDatabases(*ParseFormDocument(text), file);
    RegisterReportClasses();
    FChild = TMDIChild::Create(nullptr);
    ReadReportText(FChild, text);
  } catch (const ERenderError&) {
    throw;
  } catch (const ETextFormError& e) {
    throw ERenderError(file, e.Line(), e.Detail());
  } catch (const Exception& e) {
    throw ERenderError(file, 0, e.Message());
  }
  FChild->SetCaption(file);
}

TKVReport* TRenderJob::FindReport() const {
  if (FChild->KVReport) return FChild->KVReport;
  for (TComponent* c : FChild->ComponentList())
    if (auto* report = dynamic_cast<TKVReport*>(c)) return report;
  throw ERenderError(FOptions.Report, 0, "the file holds no report (TKVReport)");
}

void TRenderJob::Render(TKVReport* report) {
  const std::string& file = FOptions.Report;
  report->SetZoom(100);  // pages and rectangles at their stored size
  const int count = report->PageCount();
  CheckQueries(FChild, file);
  const int from = FOptions.FromPage;
  const int to = FOptions.ToPage == 0 ? count : std::min(FOptions.ToPage, count);
  if (count == 0) throw ERenderError(file, 0, "the report has no pages to render");
  if (from > count)
    throw ERenderError(file, 0, "page " + std::to_string(from) + " asked for, but the report has " +
                                    std::to_string(count) + " page" + (count == 1 ? "" : "s"));

  std::unique_ptr<TPdfSink> pdf;
  std::unique_ptr<TPngSink> png;
  std::unique_ptr<TLayoutRecorder> recorder;
  std::optional<TPendingFile> layout;
  try {
    if (!FOptions.Pdf.empty()) {
      TReportPageItem* paper = report->GetReportPageItem();
      pdf = std::make_unique<TPdfSink>(
          FOptions.Pdf, static_cast<int>(Round(paper->InternalValue(TReportPageItem::WidthIndex))),
          static_cast<int>(Round(paper->InternalValue(TReportPageItem::LengthIndex))), file);
    }
    if (!FOptions.PngDir.empty()) png = std::make_unique<TPngSink>(FOptions.PngDir, FOptions.Dpi);
    if (!FOptions.Layout.empty()) {
      recorder = std::make_unique<TLayoutRecorder>(report);
      layout.emplace(FOptions.Layout);
    }

    // Every page is painted when the layout is wanted, so that each instance
    // has the texts it shows on paper; only the range is written out.
    TProgressBar progress(recorder ? count : to - from + 1, FOptions.Quiet);
    int done = 0;
    for (int i = 1; i <= count; ++i) {
      const bool wanted = i >= from && i <= to;
      if (!wanted && !recorder) continue;
      TMetafile metafile;
      TCustomReportPage* page = report->PaintPage(i, metafile);
      if (!page) break;
      if (wanted && pdf) pdf->AddPage(metafile);
      if (wanted && png) png->AddPage(i, metafile, page->Width(), page->Height());
      progress.Step(++done);
    }

    CheckQueries(FChild, file);
    if (layout) {
      std::ofstream out(layout->TempPath(), std::ios::binary);
      out << recorder->ToJson();
      out.close();
      if (!out) throw EFCreateError("Cannot write file " + layout->Target());
    }
    // Everything is written: now the files take their names.
    if (pdf) pdf->Finish();
    if (png) png->Finish();
    if (layout) layout->Commit();
  } catch (const ERenderError&) {
    throw;
  } catch (const Exception& e) {
    throw ERenderError(file, 0, e.Message());
  }
}

}  // namespace kv
