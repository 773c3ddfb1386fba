#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bandstandins.h"
#include "reportfixture.h"
#include "toolkit/controls/statictext.h"
#include "expr/kvevaluator.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/db/field.h"
#include "toolkit/db/query.h"
#include "toolkit/stream/textreader.h"
#include "toolkit/stream/textwriter.h"

using namespace kv;
using namespace kvtest;

namespace {

// Ends every line with CRLF, including the last, to match the text ComponentToText produces:
// {"a","b"} gives "a\r\nb\r\n".
std::string Lines(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) out += std::string(l) + "\r\n";
  return out;
}

// A form with one page, and the query Sales over an SQLite file in a
// temporary folder: (A 10) (A 20) (B 5) (C 1) (C 2) (C 3), by customer.
class Evaluations : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterStandIns();
    // The static counter persists across tests, so each test gets a new file name (sales1, sales2,
    // ...) in a folder named after this process.
    static int counter = 0;
    FFolder = std::filesystem::temp_directory_path() / ("kvreport_" + std::to_string(getpid()));
    std::filesystem::create_directories(FFolder);
    FFile = (FFolder / ("sales" + std::to_string(++counter) + ".sqlite")).string();
    // Creates the empty database file before the first Exec opens it by name.
    std::ofstream(FFile).close();
    Exec("CREATE TABLE sales (Cust VARCHAR(10), Amount INTEGER)");
    // The query below orders by Cust and Amount, so right after Open it stands on ('A', 10), the
    // record the Amount and Sales.Cust cases read.
    Exec("INSERT INTO sales VALUES ('A', 10), ('A', 20), ('B', 5), ('C', 1), ('C', 2), ('C', 3)");
    Form = TStandInForm::Create(nullptr);
    Form->SetName("Form");
    Sales = TQuery::Create(nullptr);
    Sales->SetName("Sales");
    Sales->SetDatabaseName(FFile);
    Sales->SQL()->SetText("SELECT * FROM sales ORDER BY Cust, Amount");
    Sales->Open();
    // Unqualified field names such as Amount are found through the page's datasets, so Sales must
    // be listed here.
    Form->Page->DataSets = {Sales};
  }
  void TearDown() override {
    // Freeing the form also frees the bands and controls created with it as owner; Sales has no
    // owner and is freed separately.
    if (Form) Form->Free();
    Sales->Free();
    std::filesystem::remove_all(FFolder);
  }
  // Runs a statement that returns no rows on a throwaway query against the same file.
  void Exec(const std::string& sql) {
    TQuery* q = TQuery::Create(nullptr);
    q->SetDatabaseName(FFile);
    q->SQL()->SetText(sql);
    q->ExecSQL();
    q->Free();
  }
  TStandInBand* NewBand(const char* name) {
    auto* band = TStandInBand::Create(Form);
    band->SetName(name);
    return band;
  }
  // A null band leaves the control outside every band, which
  // GetEvaluationItemSearchesThePageInBandOrder relies on.
  TStandInControl* NewControl(const char* name, TComponent* band) {
    auto* control = TStandInControl::Create(Form);
    control->SetName(name);
    control->Parent = band;
    return control;
  }
  // The setters run in this order, and each may rebuild the page once the item feeds a control.
  TEvalCollectionItem* AddEval(TStandInBand* band, const std::string& expression, TComponent* control,
                               bool aggreg = false) {
    TEvalCollectionItem* item = band->Evaluations()->Add();
    item->SetExpression(expression);
    item->SetControl(control);
    item->SetAggreg(aggreg);
    return item;
  }
  // Joins the value texts after the band name: band "D" with texts "1" and "2" gives "D:1,2".
  static std::string Texts(const std::string& band, const TEvalValues& values) {
    std::string out = band + ":";
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + values[i].Text;
    return out;
  }

  TStandInForm* Form = nullptr;
  TQuery* Sales = nullptr;

private:
  std::filesystem::path FFolder;
  std::string FFile;
};

TEST_F(Evaluations, ResultsAsText) {
  struct Case {
    const char* expression;
    const char* text;
  };
  // 7/2 gives 3.5, so division is not integer division; Amount*1.5 is 10*1.5 and prints as "15";
  // an unknown field or malformed number gives "ERROR"; an empty expression gives a single space.
  const Case cases[] = {
      {"1+2", "3"},           {"7/2", "3.5"},     {"'abc'", "abc"},   {"1<2", "True"},
      {"1>2", "False"},       {"Amount", "10"},   {"Sales.Cust", "A"}, {"Amount*1.5", "15"},
      {"NoSuchField", "ERROR"}, {"1.2.3", "ERROR"}, {"", " "},
  };
  TStandInBand* band = NewBand("Detail");
  for (const Case& c : cases) AddEval(band, c.expression, nullptr);
  // A malformed number does not stop the others from being prepared.
  EXPECT_NO_THROW(band->Evaluations()->Prepare());
  // Items are indexed in the order they were added, which matches cases.
  for (int i = 0; i < band->Evaluations()->Count(); ++i)
    EXPECT_EQ(band->Evaluations()->Items(i)->GetValue(), cases[i].text) << cases[i].expression;
  // Once unprepared, even "1+2" reads as "ERROR", so values come only from a prepared collection.
  band->Evaluations()->UnPrepare();
  EXPECT_EQ(band->Evaluations()->Items(0)->GetValue(), "ERROR");
}

// An evaluation that feeds a control lays the page out again when it changes;
// one that feeds nothing, or an unchanged value, does not. (A form being read
// lays nothing out: Container.ChangingAnEvaluationRebuildsThePage.)
TEST_F(Evaluations, ChangesRebuildThePageOnlyWhenTheyShow) {
  struct Case {
    const char* what;
    bool withControl, withExpression;
    std::function<void(TEvalCollectionItem*, TComponent* other)> change;
    // The number of page rebuilds expected from change alone.
    int rebuilds;
  };
  const Case cases[] = {
      {"expression", true, true, [](auto* i, auto*) { i->SetExpression("Cust"); }, 1},
      {"same expression", true, true, [](auto* i, auto*) { i->SetExpression("Amount"); }, 0},
      {"control", true, true, [](auto* i, auto* o) { i->SetControl(o); }, 1},
      {"same control", true, true, [](auto* i, auto*) { i->SetControl(i->Control()); }, 0},
      {"aggreg", true, true, [](auto* i, auto*) { i->SetAggreg(true); }, 1},
      {"no control", false, true, [](auto* i, auto*) { i->SetExpression("Cust"); }, 0},
      {"empty expression", true, false, [](auto* i, auto*) { i->SetAggreg(true); }, 0},
      {"control given", false, true, [](auto* i, auto* o) { i->SetControl(o); }, 1},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh band and two controls. Rebuilds is reset after the setup so that only
    // the change is counted.
    TStandInBand* band = NewBand("");
    TStandInControl* control = NewControl("", band);
    TStandInControl* other = NewControl("", band);
    TEvalCollectionItem* item = band->Evaluations()->Add();
    item->SetExpression(c.withExpression ? "Amount" : "");
    item->SetControl(c.withControl ? control : nullptr);
    Form->Page->Rebuilds = 0;
    c.change(item, other);
    EXPECT_EQ(Form->Page->Rebuilds, c.rebuilds) << c.what;
    // Only the band is freed; its controls are owned by the form and stay until TearDown.
    band->Free();
  }
  // A band on no page rebuilds nothing.
  auto* loose = TStandInBand::Create(nullptr);
  // Passes as long as adding an aggregating evaluation that feeds a control does not throw.
  AddEval(loose, "Amount", Form, true);
  loose->Free();
}

TEST_F(Evaluations, DeletingAControlLeavesItsEvaluationWithoutOne) {
  TStandInBand* detail = NewBand("Detail");
  TStandInControl* total = NewControl("Total", NewBand("Footer"));
  TEvalCollectionItem* kept = AddEval(detail, "SUM(Amount)", total, true);
  TEvalCollectionItem* other = AddEval(detail, "Amount", NewControl("Amount", detail));
  // Total sits in another band (Footer), yet freeing it clears the control of the Detail
  // evaluation. The item and its expression remain, and other keeps its control.
  total->Free();
  ASSERT_EQ(detail->Evaluations()->Count(), 2);
  EXPECT_EQ(kept->Control(), nullptr);
  EXPECT_EQ(kept->Expression(), "SUM(Amount)");
  EXPECT_NE(other->Control(), nullptr);
  // Without its control it no longer accumulates.
  detail->Evaluations()->Prepare();
  EXPECT_EQ(kept->GetValue(), "ERROR");
  // Read twice to show that repeated reads do not start accumulating either.
  EXPECT_EQ(kept->GetValue(), "ERROR");
}

TEST_F(Evaluations, GetEvaluationItemSearchesThePageInBandOrder) {
  TStandInBand* first = NewBand("First");
  TStandInBand* second = NewBand("Second");
  TStandInControl* shared = NewControl("Shared", second);
  TStandInControl* unfed = NewControl("Unfed", second);
  AddEval(second, "1", shared);
  AddEval(first, "2", nullptr);
  TEvalCollectionItem* expected = AddEval(first, "3", shared);
  AddEval(first, "4", shared);
  // First was created before Second and is searched first. Within First, "2" feeds nothing, so "3"
  // is the first match, and "4" and Second's "1" are never reached.
  EXPECT_EQ(GetEvaluationItem(shared), expected);
  EXPECT_EQ(GetEvaluationItem(unfed), nullptr);
  EXPECT_EQ(GetEvaluationItem(nullptr), nullptr);

  // A control that is not inside a report page has none, whatever feeds it.
  TStandInControl* outside = NewControl("Outside", nullptr);
  AddEval(first, "5", outside);
  EXPECT_EQ(GetEvaluationItem(outside), nullptr);
  auto* loose = TStandInBand::Create(nullptr);
  // The band has no owner and is on no page, so a control inside it is not found either.
  TStandInControl* onLoose = NewControl("OnLoose", loose);
  AddEval(first, "6", onLoose);
  EXPECT_EQ(GetEvaluationItem(onLoose), nullptr);
  loose->Free();
}

TEST_F(Evaluations, ApplyingGivesEachPresentControlItsTextAndPassesOverFailures) {
  TStandInControl* first = NewControl("First", nullptr);
  TStandInControl* failing = NewControl("Failing", nullptr);
  TStandInControl* last = NewControl("Last", nullptr);
  TEvalValues values{{"1", first}, {"2", nullptr}, {"3", failing}, {"4", last}};
  std::vector<std::string> texts;
  // The callback is called only for values with a control. When it throws for Failing, that value
  // is skipped and the rest still apply: "2" has no control, "3" throws, and only First=1 and
  // Last=4 remain.
  ApplyEvalValues(values, [&](TComponent* control, const std::string& text) {
    if (control == failing) throw EConvertError("refused");
    texts.push_back(control->Name() + "=" + text);
  });
  EXPECT_EQ(texts, (std::vector<std::string>{"First=1", "Last=4"}));
}

TEST_F(Evaluations, StreamAsACollectionWithTheControlByName) {
  TStandInBand* band = NewBand("Detail");
  AddEval(band, "SUM(Amount)", nullptr, true);
  AddEval(band, "Cust", nullptr);
  TStandInControl* total = NewControl("Total", band);
  band->Evaluations()->Items(0)->SetControl(total);  // written before the control it names
  std::string text = ComponentToText(Form);
  // A null Control is not written (the Cust item has no Control line), while Aggreg is written in
  // both items. Detail is written before Total, so reading must resolve the name after Total is
  // read.
  EXPECT_EQ(text, Lines({"object Form: TStandInForm", "  object Detail: TStandInBand", "    Evaluations = <",
                         "      item", "        Expression = 'SUM(Amount)'", "        Control = Total",
                         "        Aggreg = True", "      end", "      item", "        Expression = 'Cust'",
                         "        Aggreg = False", "      end>", "  end", "  object Total: TStandInControl",
                         "  end", "end"}));

  // Loading resolves the reference and lays nothing out.
  auto* copy = static_cast<TStandInForm*>(TextToComponent(text));
  ASSERT_EQ(copy->Page->Bands.size(), 1u);
  TEvalCollection* evaluations = copy->Page->Bands[0]->Evaluations();
  ASSERT_EQ(evaluations->Count(), 2);
  // The name read from the stream now points to the copy's own Total.
  EXPECT_EQ(evaluations->Items(0)->Control(), copy->FindComponent("Total"));
  EXPECT_TRUE(evaluations->Items(0)->Aggreg());
  EXPECT_EQ(evaluations->Items(1)->Expression(), "Cust");
  EXPECT_EQ(copy->Page->Rebuilds, 0);
  // Writing the loaded copy reproduces the original text exactly.
  EXPECT_EQ(ComponentToText(copy), text);

  // The band was told to watch the control it read.
  copy->FindComponent("Total")->Free();
  EXPECT_EQ(evaluations->Items(0)->Control(), nullptr);
  evaluations->Items(0)->SetControl(copy->Page->Bands[0]);
  // After loading, a change that feeds a control rebuilds the page once, the same as on a form
  // built in code.
  EXPECT_EQ(copy->Page->Rebuilds, 1);
  copy->Free();
}

}  // namespace

// The detail band's aggregates feed controls of the group bands, which restart
// them: the footer when it closes a group, the header when it opens one. Laid
// out and drawn as a page is: each instance shows the texts of its record.
TEST(EvaluationsOnAPage, AggregatesRunPerGroupAndRestartAtTheGroupBands) {
  ReportFixture f;
  f.Exec("CREATE TABLE sales (Cust VARCHAR(10), Amount INTEGER)");
  f.Exec("INSERT INTO sales VALUES ('A', 10), ('A', 20), ('B', 5), ('C', 1), ('C', 2), ('C', 3)");
  TQuery* q = f.AddQuery("Sales", "SELECT * FROM sales ORDER BY Cust, Amount");
  TKVBand* detail = f.AddBand("Detail", TBandType::btDetail, 0, 100, 300, 30, q);
  TKVBand* header = f.AddBand("Header", TBandType::btGroupHeader, 0, 50, 300, 30, nullptr, detail);
  TKVBand* footer = f.AddBand("Footer", TBandType::btGroupFooter, 0, 150, 300, 30, nullptr, detail);
  // The header and the footer both group by Cust, so both see a group change on the same record.
  header->SetGroupByExpr("Cust");
  footer->SetGroupByExpr("Cust");
  auto label = [&](const char* name, TKVBand* band) {
    auto* text = TStaticText::Create(f.Form);
    text->SetName(name);
    text->SetParent(band);
    return text;
  };
  TStaticText* headerName = label("HeaderName", header);
  TStaticText* headerMax = label("HeaderMax", header);
  TStaticText* amount = label("DetailAmount", detail);
  TStaticText* total = label("FooterTotal", footer);
  TStaticText* count = label("FooterCount", footer);
  auto add = [](TKVBand* band, const char* expression, TComponent* control, bool aggreg) {
    TEvalCollectionItem* item = band->Evaluations()->Add();
    item->SetExpression(expression);
    item->SetControl(control);
    item->SetAggreg(aggreg);
  };
  add(header, "Cust", headerName, false);
  add(detail, "Amount", amount, false);
  add(detail, "SUM(Amount)", total, true);
  add(detail, "COUNT", count, true);
  add(detail, "MAX(Amount)", headerMax, true);
  add(detail, "SUM(Amount)", nullptr, true);  // shown nowhere: never accumulates
  f.Page()->MakePageList();  // the evaluation without a control laid nothing out

  std::vector<std::string> log;
  // SyncDS moves the datasets to the record of this instance and applies its texts, so the
  // captions read here are those of that instance.
  for (TBandItem* item : f.Page()->GetPageList(0)) {
    item->SyncDS();
    if (item->Band == header) log.push_back("Header:" + headerName->Caption());
    if (item->Band == footer) log.push_back("Footer:" + total->Caption() + "," + count->Caption());
    if (item->Band != detail) continue;
    std::string texts = "Detail:";
    // One value per Detail evaluation, in the order added: Amount, SUM, COUNT, MAX, and the SUM
    // with no control. For the second A record this gives 20, 10+20=30, 2, 20, ERROR. Footer A
    // then shows 30,2, and group B starts again at 5,5,1,5.
    for (const TEvalValue& value : item->ValueList()) texts += value.Text + ",";
    log.push_back(texts);
  }
  EXPECT_EQ(log, (std::vector<std::string>{
                     "Header:A", "Detail:10,10,1,10,ERROR,", "Detail:20,30,2,20,ERROR,", "Footer:30,2",
                     "Header:B", "Detail:5,5,1,5,ERROR,", "Footer:5,1",
                     "Header:C", "Detail:1,1,1,1,ERROR,", "Detail:2,3,2,2,ERROR,", "Detail:3,6,3,3,ERROR,",
                     "Footer:6,3",
                 }));

  // Laying out again starts every aggregate from zero.
  f.Page()->MakePageList();
  // Item 0 is Header A and item 1 is the first Detail. Its total of 10 shows that nothing was
  // carried over from the earlier layout.
  f.Page()->GetPageList(0).at(1)->SyncDS();
  EXPECT_EQ(total->Caption(), "10");
}
