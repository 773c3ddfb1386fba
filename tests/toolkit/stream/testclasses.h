#pragma once
// Small component classes that exercise every part of the text form.
#include <string>
#include <vector>

#include "toolkit/core/collection.h"
#include "toolkit/core/component.h"
#include "toolkit/core/event.h"
#include "toolkit/core/set.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/core/typinfo.h"

namespace kvtest {

using namespace kv;

enum class TOrientation { poPortrait, poLandscape };
KV_ENUM_DECL(TOrientation)
enum class TFontStyle { fsBold, fsItalic, fsUnderline };
KV_ENUM_DECL(TFontStyle)
using TFontStyles = TSet<TFontStyle>;

// What the test classes record: Loaded calls with the state seen then.
std::vector<std::string>& Log();

class TTestFont : public TPersistent {
  KV_CLASS(TTestFont, TPersistent)
public:
  std::string Name = "Arial";
  int32_t Height = -11;
  int32_t Color = 0;  // streams clBlack / clRed / clWindow by name
  TFontStyles Style;
};

// A sub-object with a defined list property, like a page's paper values.
class TTestPageItem : public TPersistent {
  KV_CLASS(TTestPageItem, TPersistent)
public:
  TOrientation Orientation = TOrientation::poPortrait;
  bool HorzRuler = true;
  long double Values[6] = {0, 2970, 0, 2100, 0, 0};
  void DefineProperties(TFiler* filer) override;
};

class TTestEvalItem : public TCollectionItem {
  KV_CLASS(TTestEvalItem, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
  std::string Expression;
  TComponent* Control = nullptr;
  bool Aggreg = false;
};

class TTestBase : public TComponent {
  KV_CLASS(TTestBase, TComponent)
public:
  explicit TTestBase(TComponent* owner) : TComponent(owner) {}
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 10;
};

// A visual test component: it has a parent and children of its own.
class TTestWidget : public TTestBase {
  KV_CLASS(TTestWidget, TTestBase)
public:
  explicit TTestWidget(TComponent* owner);
  ~TTestWidget() override;

  std::string Caption;
  TTestFont* Font() const { return FFont.get(); }
  void SetFont(TTestFont* font) { FFont->Name = font->Name; }
  TStringList* Lines() const { return FLines.get(); }
  TCollection* Evaluations() const { return FEvaluations.get(); }
  int32_t Count = 0;
  int64_t Big = 0;
  uint8_t Small = 0;
  double Ratio = 0;
  long double Scale = 1;
  TOrientation Kind = TOrientation::poPortrait;
  TFontStyles Options;
  bool Visible = true;
  TComponent* Buddy() const { return FBuddy; }
  void SetBuddy(TComponent* buddy);
  TNotifyEvent OnClick;
  std::vector<uint8_t> Data;

  void Notification(TComponent* component, TOperation operation) override;
  void DefineProperties(TFiler* filer) override;
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override { return FParent; }
  void SetParentComponent(TComponent* parent) override;
  void Loaded() override;

  std::vector<TTestWidget*> Children;
  TComponent* FParent = nullptr;
  std::vector<std::string> StateWhileReading;

private:
  std::unique_ptr<TTestFont> FFont;
  std::unique_ptr<TStringList> FLines;
  std::unique_ptr<TCollection> FEvaluations;
  TComponent* FBuddy = nullptr;
};

// A widget that owns the components read inside it, like a frame.
class TTestFrame : public TTestWidget {
  KV_CLASS(TTestFrame, TTestWidget)
public:
  explicit TTestFrame(TComponent* owner) : TTestWidget(owner) {}
  TComponent* GetChildOwner() override { return this; }
};

// A non-visual component (a dataset, say): it keeps a design position only.
class TTestData : public TComponent {
  KV_CLASS(TTestData, TComponent)
public:
  explicit TTestData(TComponent* owner) : TComponent(owner) {}
  std::string Sql;
  // Frees the owner's component of that name: a component whose setters
  // free others, as containers rebuilding their parts do.
  std::string Drop() const { return {}; }
  void SetDrop(const std::string& name);
  void Loaded() override;
};

// A root: lists its widgets, then its components without parent; stores the
// resolution it was written at and scales what it reads to the reader's.
class TTestForm : public TComponent {
  KV_CLASS(TTestForm, TComponent)
public:
  explicit TTestForm(TComponent* owner) : TComponent(owner) {}
  ~TTestForm() override;
  int32_t PixelsPerInch = 96;
  int32_t Width = 300;
  TNotifyEvent OnShow;
  void ButtonClick(TObject* sender) { ++Clicks; }
  void FormShow(TObject* sender) {}
  void Resized(TObject* sender, int32_t) {}
  int Clicks = 0;

  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  void ReadState(TReader* reader) override;
  void Loaded() override;
  std::vector<TTestWidget*> Children;
};

// A root that writes itself at zoom 100 and keeps the zoom it had.
class TTestReport : public TComponent {
  KV_CLASS(TTestReport, TComponent)
public:
  explicit TTestReport(TComponent* owner);
  ~TTestReport() override;
  int32_t Zoom = 100;
  int32_t FormerZoom = 100;
  TTestPageItem* PageItem() const { return FPageItem.get(); }
  void WriteState(TWriter* writer) override;
  void DefineProperties(TFiler* filer) override;
  void Loaded() override;

private:
  std::unique_ptr<TTestPageItem> FPageItem;
};

void RegisterTestClasses();

}  // namespace kvtest
