#pragma once
// TFMNavBand: the small floating window that pages through the output pages
// of one report: first, previous, next and last page, with the page text
// between the buttons. The report keeps the text up to date.
#include "toolkit/controls/form.h"

namespace kv {

class TPanel;
class TSpeedButton;
class TEdit;

// What the navigator pages: a report's global page number, from 1 to
// PageCount. What happens outside that range is the report's decision.
class IPageNavigable {
public:
  virtual ~IPageNavigable() = default;
  virtual int GetPageIndex() = 0;
  virtual void SetPageIndex(int value) = 0;
  virtual int PageCount() = 0;
};

class TFMNavBand : public TForm {
  KV_CLASS(TFMNavBand, TForm)
public:
  explicit TFMNavBand(TComponent* owner);

  TPanel* NavPanel = nullptr;
  TSpeedButton* SpeedButton1 = nullptr;  // first page
  TSpeedButton* SpeedButton2 = nullptr;  // previous page
  TEdit* PageCount = nullptr;            // the page text
  TSpeedButton* SpeedButton3 = nullptr;  // next page
  TSpeedButton* SpeedButton4 = nullptr;  // last page
  // The report navigated; not owned (the report owns this window).
  IPageNavigable* Report = nullptr;

  void SpeedButton1Click(TObject* sender);
  void SpeedButton2Click(TObject* sender);
  void SpeedButton3Click(TObject* sender);
  void SpeedButton4Click(TObject* sender);
};

}  // namespace kv
