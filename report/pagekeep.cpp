// Keeping together: a detail band with KeepTogether does not split one
// record's tree over two pages, and a group header with it does not stay
// alone at the foot of a page, when what they keep fits on a page. The
// layout measures the instances the record will place before it places the
// first, and breaks the page first when they do not fit below.
#include <algorithm>

#include "report/reportpage.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/db/dataset.h"

namespace kv {

namespace {

bool IsDetail(const TKVBand* band) { return band->BandType() == TBandType::btDetail; }

// The gap the layout leaves above an instance of band.
int GapAbove(TKVBand* band) { return band->RowSpace() >= 0 ? band->RowSpace() : band->GetOffsetRect().Height(); }

// Whether band places an instance for the current record.
bool Appears(TKVBand* band) {
  const TBandType type = band->BandType();
  if (type == TBandType::btGroupHeader || type == TBandType::btGroupFooter) return band->GroupByChanged();
  return true;
}

}  // namespace

int TCustomReportPage::TreeHeight(TKVBand* detail, const TBandList& tree, size_t from, size_t to) {
  int height = 0;
  for (size_t i = from; i < to; ++i) {
    TKVBand* band = tree[i];
    const bool nested = IsDetail(band) && band != detail;
    if (!nested) {
      if (Appears(band)) height += GapAbove(band) + band->Height();
      continue;
    }
    // A nested detail places its subtree once per record of its own.
    size_t end = i + 1;
    while (end < to && tree[end]->Root(band) == band) ++end;
    TDataSet* data = band->Dataset();
    if (data) {
      try {
        const TBookmark start = data->GetBookmark();
        for (; !data->Eof(); data->Next()) height += TreeHeight(band, tree, i, end);
        data->GotoBookmark(start);
        data->FreeBookmark(start);
      } catch (const Exception&) {
        // Records that cannot be read are not placed either.
      }
    }
    i = end - 1;
  }
  return height;
}

bool TCustomReportPage::KeepsOffThisPage(TKVBand* band) {
  const TBandList& tree = band->PendingBands;
  // A page that holds nothing yet is as good as the next one.
  if (!IsDetail(band) || tree.empty() || band->Root()->Columns() > 1 || GetPageList(BuildPage - 1).empty())
    return false;
  size_t to = 0;
  if (band->KeepTogether()) {
    to = tree.size();
  } else {
    // A group header kept with its group's first record: up to the detail itself.
    const auto header = std::find_if(tree.begin(), tree.end(), [band](TKVBand* b) {
      return b->KeepTogether() && b->BandType() == TBandType::btGroupHeader && b->ParentBand() == band;
    });
    const auto detail = std::find(tree.begin(), tree.end(), band);
    if (header == tree.end() || detail < header || !(*header)->GroupByChanged()) return false;
    to = static_cast<size_t>(detail - tree.begin()) + 1;
  }
  // Below the last instance placed, down to the page's end or a jump band.
  auto flowBottom = [this, band](int top) {
    int bottom = GetAlignRect().Bottom;
    for (TKVBand* b : FBands)
      if (b->Jump() && b->Root() != band->Root() && b->GetPosRect().Top >= top)
        bottom = std::min(bottom, b->GetPosRect().Top);
    return bottom;
  };
  const int need = TreeHeight(band, tree, 0, to);
  const int top = CurrentBandRect.Bottom;
  if (top + need <= flowBottom(top)) return false;
  // What does not fit on a page of its own is split as before.
  int freshTop = GetAlignRect().Bottom;
  for (TKVBand* b : tree) freshTop = std::min(freshTop, b->GetPosRect().Top);
  return freshTop + need <= flowBottom(freshTop);
}

}  // namespace kv
