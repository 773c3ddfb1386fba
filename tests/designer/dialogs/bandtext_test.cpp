// Band options, the text editor and the zoom window over a report window:
// every control to its band property and back, the text editor's apply rules,
// and the zoom applied by Enter.
#include <gtest/gtest.h>

#include "designer/childwin/mdichild.h"
#include "designer/dialogs/bandopt.h"
#include "designer/dialogs/dbform.h"
#include "designer/dialogs/dialogparts.h"
#include "designer/dialogs/edittext.h"
#include "designer/dialogs/zoom.h"
#include "dialogs_test.h"
#include "report/evalcollection.h"
#include "report/kvband.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/checkbox.h"
#include "toolkit/controls/combobox.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/radiogroup.h"
#include "toolkit/controls/spinedit.h"
#include "toolkit/controls/statictext.h"
#include "toolkit/core/strings.h"
#include "toolkit/db/query.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/pen.h"

namespace kv::testing {
namespace {

// Each test gets a report window with the Orders query and two bands, Header at top 10 and Detail
// at top 100, on its active page.
class BandTextTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    Child = TMDIChild::Create(nullptr);
    Page = Child->KVReport->GetActiveReportPage();
    Orders = CreateQuery(Child, "Demo", "orders", "Orders");
    Header = AddBand("Header", 10);
    Detail = AddBand("Detail", 100);
  }
  void TearDown() override {
    // The window is freed before the base teardown runs.
    Child->Free();
    DialogTest::TearDown();
  }
  TKVBand* AddBand(const char* name, int top) {
    auto* band = TKVBand::Create(Child);
    band->SetName(name);
    band->SetParent(Page);
    band->SetBounds(10, top, 300, 60);
    return band;
  }
  TStaticText* AddText(TKVBand* band, const char* caption) {
    auto* text = TStaticText::Create(Child);
    // Names run Text1, Text2 and so on, starting again in each test because each test gets a new
    // fixture.
    text->SetName("Text" + std::to_string(++FTexts));
    text->SetParent(band);
    text->SetCaption(caption);
    return text;
  }

  TMDIChild* Child = nullptr;
  TCustomReportPage* Page = nullptr;
  TQuery* Orders = nullptr;
  TKVBand* Header = nullptr;
  TKVBand* Detail = nullptr;

private:
  int FTexts = 0;
};

TEST_F(BandTextTest, BandOptionsShowEveryPropertyAndWriteItBack) {
  Detail->SetParentBand(Header);
  Detail->SetDataset(Orders);
  Detail->SetColumns(3);
  Detail->SetColumnSpace(7);
  // A negative row space is shown back unchanged as -1.
  Detail->SetRowSpace(-1);
  Detail->SetShadowWidth(4);
  Detail->SetCurve(12);
  Detail->SetCopies(2);
  Detail->SetGroupByExpr("Orders.CustNo");
  Detail->Pen()->SetColor(clRed);
  // A color without a name is shown as a hex value ("$00123456"), while clRed is shown by name.
  Detail->ShadowBrush()->SetColor(static_cast<TColor>(0x00123456));
  Detail->SetBandType(TBandType::btGroupHeader);
  Detail->SetRounded(false);
  Detail->SetJump(true);
  Detail->SetNewPageAfter(true);
  Detail->SetNewPageBefore(false);

  TOwnedForm<TFmBandOpt> dialog(TFmBandOpt::Create(nullptr));
  dialog->Band = Detail;
  dialog->Fill();
  // The list holds the window's dataset names plus a blank entry, which CommaText writes as a
  // quoted space.
  EXPECT_EQ(dialog->CbDataset->Items()->CommaText(), "Orders,\" \"");
  EXPECT_EQ(dialog->CBParent->Items()->CommaText(), "Header,\" \"") << "never its own parent";
  EXPECT_EQ(dialog->CbDataset->Text(), "Orders");
  EXPECT_EQ(dialog->CBParent->Text(), "Header");
  EXPECT_EQ(dialog->SpCol->Value(), 3);
  EXPECT_EQ(dialog->SpColsp->Value(), 7);
  EXPECT_EQ(dialog->SpRowsp->Value(), -1);
  EXPECT_EQ(dialog->SpShadow->Value(), 4);
  EXPECT_EQ(dialog->SpCurve->Value(), 12);
  EXPECT_EQ(dialog->SpCopies->Value(), 2);
  EXPECT_EQ(dialog->MGroup->Text(), "Orders.CustNo");
  EXPECT_EQ(dialog->cbPenColor->Text(), "clRed");
  EXPECT_EQ(dialog->cbShColor->Text(), "$00123456");
  // A group header shows as index 4; index 1, set below, writes back btDetail.
  EXPECT_EQ(dialog->rgBandType->ItemIndex(), 4);
  EXPECT_FALSE(dialog->rbRounded->Checked());
  EXPECT_TRUE(dialog->rbJump->Checked());
  EXPECT_TRUE(dialog->rbAfter->Checked());
  EXPECT_FALSE(dialog->rbBefore->Checked());
  EXPECT_FALSE(dialog->SpRows->Visible());

  dialog->SpCol->SetValue(2);
  dialog->SpColsp->SetValue(0);
  dialog->SpRowsp->SetValue(5);
  dialog->SpShadow->SetValue(0);
  dialog->SpCurve->SetValue(3);
  dialog->SpCopies->SetValue(1);
  dialog->cbPenColor->SetText("clBlue");
  dialog->cbShColor->SetText("clGray");
  dialog->rgBandType->SetItemIndex(1);
  dialog->rbRounded->SetChecked(true);
  dialog->rbJump->SetChecked(false);
  dialog->rbAfter->SetChecked(false);
  dialog->rbBefore->SetChecked(true);
  // Choosing the blank entry clears both the dataset and the parent band on write-back.
  dialog->CbDataset->SetItemIndex(dialog->CbDataset->Items()->IndexOf(" "));
  dialog->CBParent->SetItemIndex(dialog->CBParent->Items()->IndexOf(" "));
  // Every control changed above is written to the band in one step.
  dialog->WriteBack();
  EXPECT_EQ(Detail->Columns(), 2);
  EXPECT_EQ(Detail->ColumnSpace(), 0);
  EXPECT_EQ(Detail->RowSpace(), 5);
  EXPECT_EQ(Detail->ShadowWidth(), 0);
  EXPECT_EQ(Detail->Curve(), 3);
  EXPECT_EQ(Detail->Copies(), 1);
  EXPECT_EQ(Detail->Pen()->Color(), clBlue);
  EXPECT_EQ(Detail->ShadowBrush()->Color(), clGray);
  EXPECT_EQ(Detail->BandType(), TBandType::btDetail);
  EXPECT_TRUE(Detail->Rounded());
  EXPECT_FALSE(Detail->Jump());
  EXPECT_FALSE(Detail->NewPageAfter());
  EXPECT_TRUE(Detail->NewPageBefore());
  EXPECT_EQ(Detail->Dataset(), nullptr) << "\" \" clears the dataset";
  EXPECT_EQ(Detail->ParentBand(), nullptr);
}

TEST_F(BandTextTest, BandOptionsWithoutAChoiceKeepTheDatasetAndCancelChangesNothing) {
  Header->SetDataset(nullptr);
  TOwnedForm<TFmBandOpt> dialog(TFmBandOpt::Create(nullptr));
  dialog->Band = Header;
  dialog->Fill();
  // With no dataset there is no choice; writing back with index -1 keeps the band's dataset as it
  // was.
  EXPECT_EQ(dialog->CbDataset->ItemIndex(), -1);
  dialog->WriteBack();
  EXPECT_EQ(Header->Dataset(), nullptr);
  // Through ShowBandOptions: Cancel leaves the band alone, OK applies.
  Host.Modal.push_back([](TCustomForm* form) {
    auto* d = dynamic_cast<TFmBandOpt*>(form);
    d->CbDataset->SetItemIndex(d->CbDataset->Items()->IndexOf("Orders"));
    d->Button2->Click();
  });
  ShowBandOptions(Header);
  EXPECT_EQ(Header->Dataset(), nullptr);
  Host.Modal.push_back([](TCustomForm* form) {
    auto* d = dynamic_cast<TFmBandOpt*>(form);
    d->CbDataset->SetItemIndex(d->CbDataset->Items()->IndexOf("Orders"));
    d->rgBandType->SetItemIndex(1);
    // Same choice and a band type, but confirmed this time, so both changes reach the band.
    d->Button1->Click();
  });
  ShowBandOptions(Header);
  EXPECT_EQ(Header->Dataset(), Orders);
  EXPECT_EQ(Header->BandType(), TBandType::btDetail);
}

TEST_F(BandTextTest, TextEditorAppliesCaptionsAndEvaluationsByItsFourRules) {
  TStaticText* text = AddText(Detail, "Total");
  TEvalCollectionItem* old = Detail->Evaluations()->Add();
  old->SetExpression("COUNT");
  old->SetControl(text);
  old->SetAggreg(true);
  // Each call makes a new dialog, fills it from the text, runs the steps and applies; the dialog
  // is freed when the call ends.
  auto edit = [&](auto steps) {
    TOwnedForm<TFMEditText> dialog(TFMEditText::Create(nullptr));
    dialog->TextControl = text;
    dialog->Fill();
    steps(dialog.get());
    dialog->Apply();
  };
  // 1. A caption typed: it is set and the evaluation stays.
  edit([](TFMEditText* d) {
    // A text with an evaluation starts with an empty caption box, while its expression appears in
    // the evaluation box.
    EXPECT_EQ(d->EdText->Text(), "");
    EXPECT_EQ(d->EdDynText->Text(), "COUNT");
    EXPECT_EQ(d->CbBand->Text(), "Detail");
    // Bands are listed in page order.
    EXPECT_EQ(d->CbBand->Items()->CommaText(), "Header,Detail");
    EXPECT_TRUE(d->cbAggreg->Checked());
    d->EdText->SetText("Count:");
  });
  EXPECT_EQ(text->Caption(), "Count:");
  EXPECT_EQ(GetEvaluationItem(text), old);
  // 2. Same band: the evaluation changes in place.
  edit([](TFMEditText* d) {
    d->EdDynText->SetText("SUM(Orders.Total)");
    d->cbAggreg->SetChecked(false);
  });
  EXPECT_EQ(GetEvaluationItem(text), old);
  EXPECT_EQ(old->Expression(), "SUM(Orders.Total)");
  EXPECT_FALSE(old->Aggreg());
  // 3. Another band: the evaluation moves there.
  edit([](TFMEditText* d) {
    d->CbBand->SetText("Header");
    d->cbAggreg->SetChecked(true);
  });
  EXPECT_EQ(Detail->Evaluations()->Count(), 0);
  ASSERT_EQ(Header->Evaluations()->Count(), 1);
  TEvalCollectionItem* moved = Header->Evaluations()->Items(0);
  EXPECT_EQ(moved->Expression(), "SUM(Orders.Total)");
  EXPECT_EQ(moved->Control(), text);
  EXPECT_TRUE(moved->Aggreg());
  // An unknown band (names are case-sensitive) changes nothing.
  edit([](TFMEditText* d) { d->CbBand->SetText("detail"); });
  // Header keeps its one evaluation, and Detail gets none.
  EXPECT_EQ(Header->Evaluations()->Count(), 1);
  // 4. A text without an evaluation gets a new one.
  TStaticText* plain = AddText(Detail, "Plain");
  TOwnedForm<TFMEditText> dialog(TFMEditText::Create(nullptr));
  dialog->TextControl = plain;
  dialog->Fill();
  // A text without an evaluation shows its caption instead.
  EXPECT_EQ(dialog->EdText->Text(), "Plain");
  dialog->EdText->SetText(" ");
  dialog->EdDynText->SetText("Orders.OrderNo");
  dialog->CbBand->SetText("Detail");
  dialog->Apply();
  ASSERT_TRUE(GetEvaluationItem(plain));
  EXPECT_EQ(GetEvaluationItem(plain)->Expression(), "Orders.OrderNo");
  // A new evaluation is not an aggregate unless the box is checked.
  EXPECT_FALSE(GetEvaluationItem(plain)->Aggreg());
}

TEST_F(BandTextTest, ZoomFollowsTheReportAndEnterAppliesIt) {
  TOwnedForm<TFMZoom> zoom(TFMZoom::Create(nullptr));
  // Without a window there is nothing to zoom, so the spinner is disabled.
  zoom->Refresh(nullptr);
  EXPECT_FALSE(zoom->SPZoom->Enabled());
  zoom->Refresh(Child);
  EXPECT_TRUE(zoom->SPZoom->Enabled());
  EXPECT_EQ(zoom->SPZoom->Value(), 100);
  zoom->SPZoom->SetValue(150);
  // Key code 13 is Enter, with an empty shift state passed below.
  uint16_t key = 13;
  zoom->SPZoomKeyDown(zoom->SPZoom, key, {});
  EXPECT_EQ(Child->KVReport->GetZoom(), 150);
  zoom->SPZoom->SetValue(80);
  // The OK button applies the value as Enter does.
  zoom->Button1->Click();
  EXPECT_EQ(Child->KVReport->GetZoom(), 80);
  Child->Free();
  // Child is replaced so that TearDown frees a live window; the zoom form is not refreshed, yet it
  // has seen the first window go.
  Child = TMDIChild::Create(nullptr);
  EXPECT_FALSE(zoom->SPZoom->Enabled()) << "the window went away";
}

}  // namespace
}  // namespace kv::testing
