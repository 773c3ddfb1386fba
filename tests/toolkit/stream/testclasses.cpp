/*
 * Test component classes for the stream tests. Each RegisterMembers declares the published
 * properties, defaults and methods that the reader and writer work with, and DefineProperties adds
 * extra streamed values that are not plain properties. Widgets keep a parent and child tree apart
 * from ownership through SetParentComponent and GetChildren. Forms, data and widgets append their
 * Loaded calls to the shared Log. TTestForm scales geometry in ReadState when a root was written
 * at another resolution. TTestData's Drop frees a component by name while reading, and TTestReport
 * changes Zoom around writing and restores it in Loaded.
 */
#include "testclasses.h"

#include "toolkit/core/classbuilder.h"
#include "toolkit/core/classregistry.h"
#include "toolkit/core/filer.h"
#include "toolkit/core/numbers.h"
#include "toolkit/core/textutils.h"

namespace kvtest {

// These names are the identifiers the tests use for Kind and for Options set elements, such as
// poLandscape and fsBold.
KV_ENUM_IMPL(TOrientation, "poPortrait", "poLandscape")
KV_ENUM_IMPL(TFontStyle, "fsBold", "fsItalic", "fsUnderline")

std::vector<std::string>& Log() {
  // Shared by every test in the process until the fixture clears it.
  static std::vector<std::string> log;
  return log;
}

namespace {
// The first lambda turns a value into a name and the second a name into a value. Name matching is
// case-insensitive through SameText, and both lambdas return false for anything not listed.
const TIdentMap ColorIdents{
    [](int64_t v, std::string& ident) {
      if (v == 0) ident = "clBlack";
      else if (v == 0xFF) ident = "clRed";
      else if (v == -16777211) ident = "clWindow";
      else return false;
      return true;
    },
    [](std::string_view ident, int64_t& v) {
      if (SameText(ident, "clBlack")) v = 0;
      else if (SameText(ident, "clRed")) v = 0xFF;
      else if (SameText(ident, "clWindow")) v = -16777211;
      else return false;
      return true;
    }};
const TTypeInfo* ColorType() {
  // Built once on the first call and then reused.
  static const TTypeInfo* type = MakeIntegerTypeInfo("TColor", &ColorIdents);
  return type;
}
// Gives "loading reading" while a component is being read, "loading " once only csLoading is left,
// and an empty string when neither flag is set. These are the exact strings the tests compare.
std::string StateText(const TComponent* c) {
  std::string s;
  if (c->ComponentState().Contains(TComponentStateItem::csLoading)) s += "loading ";
  if (c->ComponentState().Contains(TComponentStateItem::csReading)) s += "reading";
  return s;
}
}  // namespace

KV_IMPLEMENT_CLASS(TTestFont)
void TTestFont::RegisterMembers(TClassBuilder<TTestFont>& c) {
  // The ColorType lets Color be read from names such as clRed as well as numbers.
  c.Prop("Color", &TTestFont::Color, &TTestFont::Color).Type(ColorType()).Default(0);
  c.Prop("Height", &TTestFont::Height, &TTestFont::Height).Default(-11);
  c.Prop("Name", &TTestFont::Name, &TTestFont::Name);
  c.Prop("Style", &TTestFont::Style, &TTestFont::Style).Default(TFontStyles{});
}

KV_IMPLEMENT_CLASS(TTestPageItem)
void TTestPageItem::RegisterMembers(TClassBuilder<TTestPageItem>& c) {
  c.Prop("Orientation", &TTestPageItem::Orientation, &TTestPageItem::Orientation);
  c.Prop("HorzRuler", &TTestPageItem::HorzRuler, &TTestPageItem::HorzRuler).Default(true);
}
// Reading takes exactly as many floats as Values already holds, one per element, between the list
// markers.
void TTestPageItem::DefineProperties(TFiler* filer) {
  filer->DefineProperty(
      "Values",
      [this](TReader* r) {
        r->ReadListBegin();
        for (long double& v : Values) v = r->ReadFloat();
        r->ReadListEnd();
      },
      [this](TWriter* w) {
        w->WriteListBegin();
        for (long double v : Values) w->WriteFloat(v);
        w->WriteListEnd();
      },
      true);
}

KV_IMPLEMENT_CLASS(TTestEvalItem)
void TTestEvalItem::RegisterMembers(TClassBuilder<TTestEvalItem>& c) {
  c.Prop("Expression", &TTestEvalItem::Expression, &TTestEvalItem::Expression);
  c.Prop("Control", &TTestEvalItem::Control, &TTestEvalItem::Control);
  c.Prop("Aggreg", &TTestEvalItem::Aggreg, &TTestEvalItem::Aggreg).Default(false);
}

KV_IMPLEMENT_CLASS(TTestBase)
void TTestBase::RegisterMembers(TClassBuilder<TTestBase>& c) {
  c.Prop("Left", &TTestBase::Left, &TTestBase::Left);
  c.Prop("Top", &TTestBase::Top, &TTestBase::Top);
  c.Prop("Width", &TTestBase::Width, &TTestBase::Width).Default(10);
}

KV_IMPLEMENT_CLASS(TTestWidget)
void TTestWidget::RegisterMembers(TClassBuilder<TTestWidget>& c) {
  c.Prop("Caption", &TTestWidget::Caption, &TTestWidget::Caption);
  c.Prop("Font", &TTestWidget::Font, &TTestWidget::SetFont);
  // Lines has no setter, so it is filled in place in the widget's own list. Evaluations, below, is
  // the same.
  c.Prop("Lines", &TTestWidget::Lines, nullptr);
  c.Prop("Count", &TTestWidget::Count, &TTestWidget::Count).Default(0);
  c.Prop("Big", &TTestWidget::Big, &TTestWidget::Big).Default(0);
  c.Prop("Small", &TTestWidget::Small, &TTestWidget::Small).Default(0);
  c.Prop("Ratio", &TTestWidget::Ratio, &TTestWidget::Ratio);
  c.Prop("Scale", &TTestWidget::Scale, &TTestWidget::Scale).Default(1.0L);
  c.Prop("Kind", &TTestWidget::Kind, &TTestWidget::Kind).Default(TOrientation::poPortrait);
  c.Prop("Options", &TTestWidget::Options, &TTestWidget::Options).Default(TFontStyles{});
  c.Prop("Visible", &TTestWidget::Visible, &TTestWidget::Visible).Default(true);
  c.Prop("Buddy", &TTestWidget::Buddy, &TTestWidget::SetBuddy);
  c.Prop("Evaluations", &TTestWidget::Evaluations, nullptr);
  c.Prop("OnClick", &TTestWidget::OnClick, &TTestWidget::OnClick);
}

// The collection holds TTestEvalItem items and gets this widget and the name "Evaluations".
TTestWidget::TTestWidget(TComponent* owner)
    : TTestBase(owner),
      FFont(std::make_unique<TTestFont>()),
      FLines(std::make_unique<TStringList>()),
      FEvaluations(std::make_unique<TCollection>(TTestEvalItem::StaticClass(), this, "Evaluations")) {}

// Clears the back pointers of its children before leaving its own parent's list.
TTestWidget::~TTestWidget() {
  for (TTestWidget* child : Children) child->FParent = nullptr;
  SetParentComponent(nullptr);
}

// Asks the buddy for a free notification so that Notification can clear FBuddy if the buddy is
// freed first.
void TTestWidget::SetBuddy(TComponent* buddy) {
  FBuddy = buddy;
  if (buddy) buddy->FreeNotification(this);
}

void TTestWidget::Notification(TComponent* component, TOperation operation) {
  TTestBase::Notification(component, operation);
  if (operation == TOperation::opRemove && component == FBuddy) FBuddy = nullptr;
}

// Data is written only when it is non-empty, and reading replaces the bytes.
void TTestWidget::DefineProperties(TFiler* filer) {
  // Widgets have a real position: no design position from TComponent.
  filer->DefineBinaryProperty(
      "Data", [this](const std::vector<uint8_t>& bytes) { Data = bytes; }, [this] { return Data; }, !Data.empty());
}

// Gives only the widget children; root is not used here.
void TTestWidget::GetChildren(const TGetChildProc& proc, TComponent* root) {
  for (TTestWidget* child : Children) proc(child);
}

// Leaves the old parent's list first. A parent that is neither a widget nor a form is rejected
// with FParent cleared, so the widget is in no list. A reading parent records the state text,
// which the tests expect to be "loading reading".
void TTestWidget::SetParentComponent(TComponent* parent) {
  auto detach = [this](std::vector<TTestWidget*>& list) { std::erase(list, this); };
  if (auto* w = dynamic_cast<TTestWidget*>(FParent)) detach(w->Children);
  if (auto* f = dynamic_cast<TTestForm*>(FParent)) detach(f->Children);
  // Only widgets and forms hold widgets.
  if (parent && !dynamic_cast<TTestWidget*>(parent) && !dynamic_cast<TTestForm*>(parent)) {
    FParent = nullptr;
    throw EInvalidOperation("A " + parent->ClassName() + " cannot hold widgets");
  }
  FParent = parent;
  if (parent) StateWhileReading.push_back(StateText(this));
  if (auto* w = dynamic_cast<TTestWidget*>(parent)) w->Children.push_back(this);
  if (auto* f = dynamic_cast<TTestForm*>(parent)) f->Children.push_back(this);
}

void TTestWidget::Loaded() {
  TTestBase::Loaded();
  Log().push_back("Loaded " + Name() + " buddy=" + (FBuddy ? FBuddy->Name() : std::string("nil")));
}

KV_IMPLEMENT_CLASS(TTestFrame)
void TTestFrame::RegisterMembers(TClassBuilder<TTestFrame>&) {}

KV_IMPLEMENT_CLASS(TTestData)
void TTestData::RegisterMembers(TClassBuilder<TTestData>& c) {
  c.Prop("Sql", &TTestData::Sql, &TTestData::Sql);
  c.Prop("Drop", &TTestData::Drop, &TTestData::SetDrop);
}
// Walks up the owner chain and frees the first component found by that name, then stops. An
// unknown name frees nothing.
void TTestData::SetDrop(const std::string& name) {
  for (TComponent* owner = Owner(); owner; owner = owner->Owner())
    if (TComponent* c = owner->FindComponent(name)) {
      c->Free();
      return;
    }
}
void TTestData::Loaded() {
  // Logs before the base Loaded runs, so the state still shows csLoading.
  Log().push_back("Loaded " + Name() + " state=" + StateText(this));
  TComponent::Loaded();
}

KV_IMPLEMENT_CLASS(TTestForm)
void TTestForm::RegisterMembers(TClassBuilder<TTestForm>& c) {
  c.Prop("Width", &TTestForm::Width, &TTestForm::Width);
  c.Prop("OnShow", &TTestForm::OnShow, &TTestForm::OnShow);
  c.Prop("PixelsPerInch", &TTestForm::PixelsPerInch, &TTestForm::PixelsPerInch);
  c.Method("ButtonClick", &TTestForm::ButtonClick);
  c.Method("FormShow", &TTestForm::FormShow);
  c.Method("Resized", &TTestForm::Resized);
}

TTestForm::~TTestForm() {
  for (TTestWidget* child : Children) child->FParent = nullptr;
}

// After the widget children, the root form also gives its owned components that have no parent,
// such as TTestData, so that they are written too.
void TTestForm::GetChildren(const TGetChildProc& proc, TComponent* root) {
  for (TTestWidget* child : Children) proc(child);
  if (root == this)
    for (TComponent* c : ComponentList())
      if (!c->HasParent()) proc(c);
}

// The base ReadState has read PixelsPerInch from the text. When it differs from the reader's
// target, each length L becomes MulDiv(L, target, PixelsPerInch), for example 600 * 96 / 120 =
// 480. The check for a value above zero avoids dividing by zero. Only widgets owned by the form
// are scaled.
void TTestForm::ReadState(TReader* reader) {
  TComponent::ReadState(reader);
  // Written at another resolution: scale to the one read for.
  int target = reader->PixelsPerInch();
  if (PixelsPerInch != target && PixelsPerInch > 0) {
    Width = MulDiv(Width, target, PixelsPerInch);
    for (TComponent* c : ComponentList())
      if (auto* w = dynamic_cast<TTestWidget*>(c)) {
        w->Left = MulDiv(w->Left, target, PixelsPerInch);
        w->Top = MulDiv(w->Top, target, PixelsPerInch);
        w->Width = MulDiv(w->Width, target, PixelsPerInch);
      }
    // Storing the target means a later read at the same resolution does not scale again.
    PixelsPerInch = target;
  }
}

void TTestForm::Loaded() {
  Log().push_back("Loaded " + Name() + " state=" + StateText(this));
  TComponent::Loaded();
}

KV_IMPLEMENT_CLASS(TTestReport)
void TTestReport::RegisterMembers(TClassBuilder<TTestReport>& c) {
  c.Prop("Zoom", &TTestReport::Zoom, &TTestReport::Zoom);
  c.Prop("PageItem", &TTestReport::PageItem, nullptr);
}
TTestReport::TTestReport(TComponent* owner) : TComponent(owner), FPageItem(std::make_unique<TTestPageItem>()) {}
TTestReport::~TTestReport() = default;
// Writes Zoom as 100 and FormerZoom as the real zoom, then restores Zoom, also when writing
// throws. Reading back gets Zoom = 100, and Loaded puts FormerZoom back into Zoom.
void TTestReport::WriteState(TWriter* writer) {
  FormerZoom = Zoom;
  Zoom = 100;
  try {
    TComponent::WriteState(writer);
  } catch (...) {
    Zoom = FormerZoom;
    throw;
  }
  Zoom = FormerZoom;
}
void TTestReport::DefineProperties(TFiler* filer) {
  filer->DefineProperty(
      "FormerZoom", [this](TReader* r) { FormerZoom = r->ReadInteger(); },
      [this](TWriter* w) { w->WriteInteger(FormerZoom); }, true);
}
// After the base Loaded, Zoom takes the FormerZoom that was read, for example 75.
void TTestReport::Loaded() {
  TComponent::Loaded();
  Zoom = FormerZoom;
}

// Only these classes can be named in "object" headers. Any other class name fails the class
// lookup.
void RegisterTestClasses() {
  RegisterClasses<TTestWidget, TTestFrame, TTestData, TTestForm, TTestReport>();
}

}  // namespace kvtest
