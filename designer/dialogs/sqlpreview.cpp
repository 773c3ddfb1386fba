/*
 * Reads a query's first rows into a table of strings and draws them as a grid of fixed-width
 * columns. ShowQuery clears the grid, reads through ReadPreview with MaxRows as the limit and
 * turns a toolkit exception into its message. Paint then draws a header row of column names and
 * the rows that fit the client height.
 */
#include "designer/dialogs/sqlpreview.h"

#include <memory>

#include "toolkit/core/classbuilder.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/db/field.h"
#include "toolkit/db/query.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/pen.h"

namespace kv {

KV_IMPLEMENT_CLASS(TSqlPreview)
void TSqlPreview::RegisterMembers(TClassBuilder<TSqlPreview>&) {}

TPreviewTable ReadPreview(const TQuery& source, int maxRows) {
  // A query of its own, freed on every way out.
  std::unique_ptr<TQuery> query(TQuery::Create(nullptr));
  query->SetDatabaseName(source.DatabaseName());
  query->SetSQL(source.SQL());
  // Master link and filter are copied too, so the preview shows the rows the report's query gives
  // under its master.
  query->SetDataSource(source.DataSource());
  query->SetFilter(source.Filter());
  query->SetFiltered(source.Filtered());
  query->Open();
  TPreviewTable table;
  for (int i = 0; i < query->FieldCount(); ++i) table.Columns.push_back(query->Fields(i)->FieldName());
  // Stops at maxRows or at the end of the data: with 50 and 120 rows only 50 are read; zero or
  // less reads none and leaves only the column names.
  for (query->First(); !query->Eof() && static_cast<int>(table.Rows.size()) < maxRows; query->Next()) {
    std::vector<std::string>& row = table.Rows.emplace_back();
    for (int i = 0; i < query->FieldCount(); ++i) row.push_back(query->Fields(i)->DisplayText());
  }
  return table;
}

TSqlPreview::TSqlPreview(TComponent* owner) : TCustomControl(owner) {
  SetColor(clWindow);
  SetBounds(0, 0, 300, 150);
}

void TSqlPreview::Clear() {
  FTable = {};
  Invalidate();
}

std::string TSqlPreview::ShowQuery(const TQuery* query) {
  Clear();
  if (!query) return "";
  try {
    FTable = ReadPreview(*query, MaxRows);
  } catch (const Exception& error) {
    // Clear ran first, so a failed read leaves an empty grid behind the returned message.
    return error.Message();
  }
  Invalidate();
  return "";
}

void TSqlPreview::Paint() {
  TCanvas* c = Canvas();
  c->Font()->Assign(Font());
  // Row height is the text height plus four pixels: a 16-pixel font gives 20-pixel rows.
  const int rowHeight = c->TextHeight("Wg") + 4;
  c->Brush()->SetColor(clWindow);
  c->FillRect(GetClientRect());
  c->Pen()->SetColor(clBtnShadow);
  auto drawRow = [&](const std::vector<std::string>& cells, int top, TColor background) {
    for (size_t i = 0; i < cells.size(); ++i) {
      // Column i starts at i times ColumnWidth, so the third column spans 220 to 330 pixels.
      const TRect cell = Bounds(static_cast<int>(i) * ColumnWidth, top, ColumnWidth, rowHeight);
      c->Brush()->SetColor(background);
      c->TextRect(cell, cell.Left + 3, cell.Top + 2, cells[i]);
      c->MoveTo(cell.Right - 1, cell.Top);
      c->LineTo(cell.Right - 1, cell.Bottom);
      c->MoveTo(cell.Left, cell.Bottom - 1);
      c->LineTo(cell.Right, cell.Bottom - 1);
    }
  };
  drawRow(FTable.Columns, 0, clBtnFace);
  int top = rowHeight;
  for (const auto& row : FTable.Rows) {
    // Drawing stops at the first row whose top lies below the client area; a row cut by the bottom
    // edge is still drawn.
    if (top > ClientHeight()) break;
    drawRow(row, top, clWindow);
    top += rowHeight;
  }
}

}  // namespace kv
