#include "tools/render/layoutrecorder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "report/banditem.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "toolkit/controls/statictext.h"
#include "toolkit/db/dbedit.h"
#include "toolkit/db/dbmemo.h"

namespace kv {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Controls placed without a name (dropped fields) are keyed by class and place.
std::string ControlKey(TControl* control, int index) {
  if (!control->Name().empty()) return control->Name();
  return control->ClassName() + "[" + std::to_string(index) + "]";
}

}  // namespace

TLayoutRecorder::TLayoutRecorder(TKVReport* report) : FReport(report) {
  for (int r = 0; r < report->ReportPageCount(); ++r)
    for (TKVBand* band : report->GetReportPages(r)->Bands()) {
      FSaved.emplace_back(band, band->AfterPrint);
      TKVBandPrintEvent previous = band->AfterPrint;
      band->AfterPrint = TKVBandPrintEvent([this, previous](TKVBand* b) {
        if (previous.Assigned()) previous(b);
        Record(b);
      });
    }
}

TLayoutRecorder::~TLayoutRecorder() {
  for (auto& [band, event] : FSaved) band->AfterPrint = event;
}

void TLayoutRecorder::Record(TKVBand* band) {
  TCustomReportPage* page = band->ReportPage();
  if (!page) return;
  TInstance instance{band, {}};
  // Images show no text; everything else placed on bands does.
  for (int i = 0; i < band->ControlCount(); ++i) {
    TControl* control = band->Controls(i);
    if (dynamic_cast<TStaticText*>(control) || dynamic_cast<TDBEdit*>(control) || dynamic_cast<TDBMemo*>(control))
      instance.Texts.emplace_back(ControlKey(control, i), control->Text());
  }
  FPrinted[{page, page->PageIndex()}].push_back(std::move(instance));
}

std::string TLayoutRecorder::ToJson() const {
  QJsonArray reportPages;
  for (int r = 0; r < FReport->ReportPageCount(); ++r) {
    TCustomReportPage* page = FReport->GetReportPages(r);
    QJsonArray pages;
    for (int n = 1; n <= page->GetPageCount(); ++n) {
      const auto printed = FPrinted.find({page, n});
      QJsonArray instances;
      const TOutputPage& items = page->GetPageList(n - 1);
      size_t next = 0;  // the printed instance that belongs to the next item
      for (TBandItem* item : items) {
        if (!item->Band) continue;
        std::string type;
        BandTypeToString(item->Band->BandType(), type);
        const TRect rect = item->BandRect();
        QJsonObject texts;
        if (printed != FPrinted.end() && next < printed->second.size() && printed->second[next].Band == item->Band) {
          for (const auto& [name, text] : printed->second[next].Texts) texts[Q(name)] = Q(text);
          ++next;
        }
        instances.append(QJsonObject{{"band", Q(item->Band->Name())},
                                     {"type", Q(type)},
                                     {"rect", QJsonArray{rect.Left, rect.Top, rect.Right, rect.Bottom}},
                                     {"texts", texts}});
      }
      pages.append(instances);
    }
    reportPages.append(QJsonObject{{"caption", Q(page->Caption())},
                                   {"width", page->Width()},
                                   {"height", page->Height()},
                                   {"pages", pages}});
  }
  return QJsonDocument(QJsonObject{{"reportPages", reportPages}}).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace kv
