// Writing and reading the text form of a tree of 100,000 objects: sections
// hold bands, bands hold boxes, each container owning what it holds (as a
// report owns its pages), so that names stay unique per owner.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "toolkit/core/classbuilder.h"
#include "toolkit/core/classregistry.h"
#include "toolkit/stream/formparser.h"
#include "toolkit/stream/textreader.h"
#include "toolkit/stream/textwriter.h"

namespace bench {

using namespace kv;

// Times how long it takes to write a tree of TBox objects to the text form, to read that text back
// into objects, to parse the text into a document, and to read a flat list of boxes that all sit
// under one root. TBox keeps its nesting in Children. GetChildren gives that list to the writer,
// and SetParentComponent rebuilds it on reading. Add makes each box owned by its parent, so a name
// only has to be unique among its siblings. RegisterClass runs before any text is read, so that
// TextToComponent can create a box from the class name in the text.
enum class TAlign { alNone, alTop, alClient };
KV_ENUM_DECL(TAlign)
KV_ENUM_IMPL(TAlign, "alNone", "alTop", "alClient")

class TBox : public TComponent {
  KV_CLASS(TBox, TComponent)
public:
  explicit TBox(TComponent* owner) : TComponent(owner) {}
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  std::string Caption;
  TAlign Align = TAlign::alNone;
  double Ratio = 0;
  bool Visible = true;
  std::vector<TBox*> Children;
  // Returning this makes the box the owner of the boxes read inside it, the same ownership that
  // Add sets up when it builds the tree.
  TComponent* GetChildOwner() override { return this; }
  void GetChildren(const TGetChildProc& proc, TComponent*) override {
    for (TBox* child : Children) proc(child);
  }
  // While reading, each new box is appended to its parent's Children, which GetChildren and
  // CountObjects walk. A parent that is not a TBox leaves the box unlinked.
  void SetParentComponent(TComponent* parent) override {
    if (auto* box = dynamic_cast<TBox*>(parent)) box->Children.push_back(this);
  }
};
KV_IMPLEMENT_CLASS(TBox)
void TBox::RegisterMembers(TClassBuilder<TBox>& c) {
  c.Prop("Left", &TBox::Left, &TBox::Left);
  c.Prop("Top", &TBox::Top, &TBox::Top);
  c.Prop("Width", &TBox::Width, &TBox::Width);
  c.Prop("Height", &TBox::Height, &TBox::Height);
  c.Prop("Caption", &TBox::Caption, &TBox::Caption);
  // The defaults equal the field initializers, alNone and true.
  c.Prop("Align", &TBox::Align, &TBox::Align).Default(TAlign::alNone);
  c.Prop("Ratio", &TBox::Ratio, &TBox::Ratio);
  c.Prop("Visible", &TBox::Visible, &TBox::Visible).Default(true);
}

TBox* Add(TBox* parent, const std::string& name, int i) {
  auto* box = TBox::Create(parent);
  box->SetName(name);
  box->Left = i * 8;
  box->Top = i * 3;
  box->Width = 120;
  box->Height = 17;
  // Each caption holds single quotes, so the time measured includes the writer quoting them.
  box->Caption = "Amount " + std::to_string(i) + " of 'the' total";
  // Every third box is alTop and every seventh is hidden; for i = 21 the box is both alTop and not
  // Visible.
  box->Align = i % 3 == 0 ? TAlign::alTop : TAlign::alNone;
  box->Ratio = i * 0.25;
  box->Visible = i % 7 != 0;
  // Children is filled by hand here, because building the tree in code never goes through
  // SetParentComponent.
  parent->Children.push_back(box);
  return box;
}

// 10 sections of 100 bands of 99 boxes: 100,000 objects with the root.
TBox* BuildTree() {
  // Each benchmark that reads text registers the class first.
  RegisterClass(TBox::StaticClass());
  auto* root = TBox::Create(nullptr);
  root->SetName("Root");
  for (int s = 0; s < 10; ++s) {
    TBox* section = Add(root, "Section" + std::to_string(s), s);
    for (int b = 0; b < 100; ++b) {
      TBox* band = Add(section, "Band" + std::to_string(b), b);
      for (int x = 0; x < 99; ++x) Add(band, "Box" + std::to_string(x), x);
    }
  }
  return root;
}

// Counts the box itself plus every box reachable through Children, recursively.
int CountObjects(const TBox* box) {
  int n = 1;
  for (const TBox* child : box->Children) n += CountObjects(child);
  return n;
}

void BM_WriteText(benchmark::State& state) {
  TBox* root = BuildTree();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = ComponentToText(root);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  // Every iteration writes the same text, so the size from the last iteration times the iteration
  // count gives the total bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["objects"] = CountObjects(root);
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  root->Free();
}
BENCHMARK(BM_WriteText)->Unit(benchmark::kMillisecond);

void BM_ReadText(benchmark::State& state) {
  TBox* source = BuildTree();
  std::string text = ComponentToText(source);
  int objects = CountObjects(source);
  source->Free();
  for (auto _ : state) {
    TComponent* root = TextToComponent(text);
    // The count check and the Free are left out of the timing, so only TextToComponent is
    // measured.
    state.PauseTiming();
    // Any difference from the source count means boxes were not linked back into Children on
    // reading.
    if (CountObjects(static_cast<TBox*>(root)) != objects) state.SkipWithError("objects lost");
    root->Free();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["objects"] = objects;
}
BENCHMARK(BM_ReadText)->Unit(benchmark::kMillisecond);

void BM_ParseDocument(benchmark::State& state) {
  TBox* source = BuildTree();
  std::string text = ComponentToText(source);
  source->Free();
  for (auto _ : state) {
    // doc goes out of scope at the end of each iteration, so freeing it is part of the time
    // measured.
    auto doc = ParseFormDocument(text);
    benchmark::DoNotOptimize(doc.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseDocument)->Unit(benchmark::kMillisecond);

}  // namespace bench

namespace bench {

// Every object owned by the root, as a window owns its controls: naming each
// one must not search the owner's list.
void BM_ReadFlat(benchmark::State& state) {
  RegisterClass(TBox::StaticClass());
  // The text has one root holding range(0) boxes, each with only Left set and CRLF line ends; with
  // 1000 that is 1000 boxes.
  std::string text = "object Root: TBox\r\n";
  for (int64_t i = 0; i < state.range(0); ++i)
    text += "  object Box" + std::to_string(i) + ": TBox\r\n    Left = 1\r\n  end\r\n";
  text += "end\r\n";
  for (auto _ : state) {
    TComponent* read = TextToComponent(text);
    read->Free();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadFlat)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace bench
