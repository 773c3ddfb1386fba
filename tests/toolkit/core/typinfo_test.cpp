/*
 * Declares sample enum, set, integer-with-identifiers and class types with their published
 * properties, then tests the runtime type information built from those registrations. Tests list
 * properties, read and write them by name, check defaults and stored flags, convert enum and set
 * values to and from text, map integers to identifiers, look classes up in the registry and
 * exercise event objects.
 */
#include <gtest/gtest.h>

#include "toolkit/core/classbuilder.h"
#include "toolkit/core/classregistry.h"
#include "toolkit/core/component.h"
#include "toolkit/core/textutils.h"
#include "toolkit/core/typinfo.h"

namespace sample {

using namespace kv;

enum class TShape { stRect, stRound, stEllipse };
KV_ENUM_DECL(TShape)
KV_ENUM_IMPL(TShape, "stRect", "stRound", "stEllipse")
enum class TEdge { eLeft, eTop, eRight, eBottom };
KV_ENUM_DECL(TEdge)
KV_ENUM_IMPL(TEdge, "eLeft", "eTop", "eRight", "eBottom")
using TEdges = TSet<TEdge>;

// Integers that stream as names where one exists, as colours do.
const TTypeInfo* ShadeType() {
  // The first function turns a value into its identifier and the second does the reverse, matching
  // without regard to case. Both return false when there is no entry.
  static const TIdentMap map{
      [](int64_t v, std::string& ident) {
        if (v == 0x808080) { ident = "shGray"; return true; }
        return false;
      },
      [](std::string_view ident, int64_t& v) {
        if (SameText(ident, "shGray")) { v = 0x808080; return true; }
        return false;
      }};
  // Function-local statics build the map and type info on the first call and return the same
  // pointer afterwards.
  static const TTypeInfo* type = MakeIntegerTypeInfo("TShade", &map);
  return type;
}

class TSub : public TPersistent {
  KV_CLASS(TSub, TPersistent)
public:
  int32_t Size() const { return FSize; }
  void SetSize(int32_t v) { FSize = v; }

private:
  int32_t FSize = 8;
};
KV_IMPLEMENT_CLASS(TSub)
void TSub::RegisterMembers(TClassBuilder<TSub>& c) { c.Prop("Size", &TSub::Size, &TSub::SetSize).Default(8); }

class TBase : public TComponent {
  KV_CLASS(TBase, TComponent)
public:
  using TComponent::TComponent;
  int32_t Width = 0;
  TShape Shape = TShape::stRect;
  bool Visible = true;

  void Click(TObject*) { ++Clicks; }
  int Clicks = 0;
};
KV_IMPLEMENT_CLASS(TBase)
void TBase::RegisterMembers(TClassBuilder<TBase>& c) {
  // Width registers no default, unlike Shape and Visible.
  c.Prop("Width", &TBase::Width, &TBase::Width);
  c.Prop("Shape", &TBase::Shape, &TBase::Shape).Default(TShape::stRect);
  c.Prop("Visible", &TBase::Visible, &TBase::Visible).Default(true);
  // Publishes Click so it can be found by name and bound to an event.
  c.Method("Click", &TBase::Click);
}

class TDerived : public TBase {
  KV_CLASS(TDerived, TBase)
public:
  using TBase::TBase;
  ~TDerived() override { delete FSub; }
  TEdges Edges() const { return FEdges; }
  void SetEdges(TEdges e) { FEdges = e; }
  long double Ratio = 0;
  std::string Caption;
  int32_t Shade = 0;
  TSub* Sub() const { return FSub; }
  TComponent* Link = nullptr;
  TNotifyEvent OnClick;
  // Caption counts as stored unless its text is "hidden".
  bool IsCaptionStored() const { return Caption != "hidden"; }

private:
  TEdges FEdges;
  TSub* FSub = new TSub();
};
KV_IMPLEMENT_CLASS(TDerived)
void TDerived::RegisterMembers(TClassBuilder<TDerived>& c) {
  c.Prop("Edges", &TDerived::Edges, &TDerived::SetEdges).Default(TEdges{});
  c.Prop("Ratio", &TDerived::Ratio, &TDerived::Ratio);
  c.Prop("Caption", &TDerived::Caption, &TDerived::Caption).Stored(&TDerived::IsCaptionStored);
  // Type attaches the identifier map from ShadeType to Shade.
  c.Prop("Shade", &TDerived::Shade, &TDerived::Shade).Type(ShadeType()).Default(0);
  // A null setter makes Sub read-only.
  c.Prop("Sub", &TDerived::Sub, nullptr);
  c.Prop("Link", &TDerived::Link, &TDerived::Link);
  c.Prop("OnClick", &TDerived::OnClick, &TDerived::OnClick);
  // The redeclaration keeps Width at its inherited place in the property list but gives TDerived a
  // default of 10. TBase's entry has no default.
  c.Prop("Width", &TDerived::Width, &TDerived::Width).Default(10);  // redeclared with a default
}

}  // namespace sample

using namespace kv;
using namespace sample;

TEST(PropertyRegistry, ListsPropertiesInDeclarationOrderAncestorsFirst) {
  std::vector<std::string> names;
  for (const TPropInfo* p : GetPropList(TDerived::StaticClass())) names.push_back(p->Name);
  // Name and Tag come from TComponent, followed by each class's own properties in registration
  // order.
  EXPECT_EQ(names, (std::vector<std::string>{"Name", "Tag", "Width", "Shape", "Visible", "Edges", "Ratio",
                                             "Caption", "Shade", "Sub", "Link", "OnClick"}));
  std::vector<std::string> ordinals;
  for (const TPropInfo* p : GetPropList(TDerived::StaticClass(), tkOrdinal)) ordinals.push_back(p->Name);
  // The ordinal filter keeps integer, enumeration, boolean and set properties, and leaves out
  // strings, floats, objects and events.
  EXPECT_EQ(ordinals, (std::vector<std::string>{"Tag", "Width", "Shape", "Visible", "Edges", "Shade"}));
  EXPECT_EQ(GetPropInfo(TDerived::StaticClass(), "WIDTH")->Default, 10);
  EXPECT_FALSE(GetPropInfo(TBase::StaticClass(), "Width")->HasDefault);
  EXPECT_EQ(GetPropInfo(TBase::StaticClass(), "Edges"), nullptr);
}

TEST(PropertyRegistry, ReadsAndWritesEachKindByName) {
  auto* d = TDerived::Create(nullptr);
  auto* other = TComponent::Create(nullptr);
  SetOrdProp(d, "Width", 42);
  EXPECT_EQ(d->Width, 42);
  // Enum names match without regard to case, and reading returns the declared spelling.
  SetEnumProp(d, "Shape", "stellipse");
  EXPECT_EQ(GetEnumProp(d, "Shape"), "stEllipse");
  SetOrdProp(d, "Visible", 0);
  EXPECT_FALSE(d->Visible);
  SetSetProp(d, "Edges", "[eTop, eBottom]");
  EXPECT_EQ(GetSetProp(d, "Edges", true), "[eTop, eBottom]");
  // Without the brackets flag, the set is written as names joined by commas with no blanks.
  EXPECT_EQ(GetSetProp(d, "Edges"), "eTop,eBottom");
  SetFloatProp(d, "Ratio", 2.5L);
  EXPECT_EQ(d->Ratio, 2.5L);
  SetStrProp(d, "Caption", "Hello");
  EXPECT_EQ(GetStrProp(d, "caption"), "Hello");
  EXPECT_EQ(GetObjectProp(d, "Sub"), d->Sub());
  SetObjectProp(d, "Link", other);
  EXPECT_EQ(d->Link, other);
  // Link accepts only components, so the TSub object is refused.
  EXPECT_THROW(SetObjectProp(d, "Link", d->Sub()), EPropertyError);  // not a component

  const TPublishedMethod* click = FindPublishedMethod(d->ClassType(), "click");
  ASSERT_NE(click, nullptr);
  SetMethodProp(d, "OnClick", click->Bind(d));
  d->OnClick(d);
  EXPECT_EQ(d->Clicks, 1);
  // The handler is named after the published method it calls, whether it was bound by name or
  // directly in code. A lambda matches no method and gives an empty name.
  EXPECT_EQ(MethodName(d->ClassType(), GetMethodProp(d, "OnClick")), "Click");
  d->OnClick = TNotifyEvent(static_cast<TBase*>(d), &TBase::Click);  // bound in code
  EXPECT_EQ(MethodName(d->ClassType(), GetMethodProp(d, "OnClick")), "Click");
  d->OnClick = [](TObject*) {};
  EXPECT_EQ(MethodName(d->ClassType(), GetMethodProp(d, "OnClick")), "");

  EXPECT_THROW(SetOrdProp(d, "Nope", 1), EPropertyError);
  // Writing an ordinal to a string property, writing a read-only property and setting an unknown
  // enum name all throw.
  EXPECT_THROW(SetOrdProp(d, "Caption", 1), EPropertyError);
  EXPECT_THROW(SetObjectProp(d, "Sub", nullptr), EPropertyError);  // read-only
  EXPECT_THROW(SetEnumProp(d, "Shape", "stTriangle"), EPropertyError);
  d->Free();
  other->Free();
}

TEST(PropertyRegistry, DefaultsAndStoredFlags) {
  auto* d = TDerived::Create(nullptr);
  auto isDefault = [d](const char* name) { return IsDefaultPropValue(d, GetPropInfo(d, name)); };
  // Width's TDerived default is 10, so 10 counts as default and 0 does not.
  d->Width = 10;
  EXPECT_TRUE(isDefault("Width"));
  d->Width = 0;
  EXPECT_FALSE(isDefault("Width"));
  EXPECT_TRUE(isDefault("Shape"));
  EXPECT_TRUE(isDefault("Visible"));
  EXPECT_TRUE(isDefault("Edges"));
  EXPECT_TRUE(isDefault("Ratio"));  // floats equal to 0 are not written
  EXPECT_TRUE(isDefault("Caption"));
  EXPECT_TRUE(isDefault("Link"));
  EXPECT_TRUE(isDefault("OnClick"));
  // The object property Sub is not treated as default here.
  EXPECT_FALSE(isDefault("Sub"));
  d->Caption = "hidden";
  EXPECT_FALSE(isDefault("Caption"));
  EXPECT_FALSE(GetPropInfo(d, "Caption")->IsStored(d));
  // Name is not stored, while Tag is.
  EXPECT_FALSE(GetPropInfo(d, "Name")->IsStored(d));
  EXPECT_TRUE(GetPropInfo(d, "Tag")->IsStored(d));
  d->Free();
}

TEST(PropertyRegistry, EnumerationSetAndIdentifierMaps) {
  const TTypeInfo* shape = TypeInfoOf<TShape>();
  EXPECT_EQ(GetEnumName(shape, 1), "stRound");
  EXPECT_EQ(GetEnumValue(shape, "STROUND"), 1);
  // An unknown name gives -1.
  EXPECT_EQ(GetEnumValue(shape, "none"), -1);
  EXPECT_EQ(GetEnumName(TypeInfoOf<bool>(), 1), "True");
  const TTypeInfo* edges = TypeInfoOf<TEdges>();
  EXPECT_EQ(edges->Kind, TTypeKind::tkSet);
  EXPECT_EQ(SetToString(edges, TEdges{TEdge::eLeft, TEdge::eRight}.Bits(), true), "[eLeft, eRight]");
  EXPECT_EQ(SetToString(edges, 0, true), "[]");
  // The names may come in any order.
  EXPECT_EQ(StringToSet(edges, "eRight,eLeft"), static_cast<int64_t>(TEdges{TEdge::eLeft, TEdge::eRight}.Bits()));
  EXPECT_THROW(StringToSet(edges, "[eMiddle]"), EPropertyError);
  std::string ident;
  EXPECT_TRUE(IntToIdent(ShadeType(), 0x808080, ident));
  EXPECT_EQ(ident, "shGray");
  EXPECT_FALSE(IntToIdent(ShadeType(), 5, ident));
  int64_t value = 0;
  EXPECT_TRUE(IdentToInt(ShadeType(), "SHGRAY", value));
  EXPECT_EQ(value, 0x808080);
  // A plain integer type has no identifier map.
  EXPECT_FALSE(IdentToInt(TypeInfoOf<int32_t>(), "shGray", value));
}

TEST(ClassRegistry, FindsRegisteredClassesByNameAndCreatesThem) {
  // The class is not found until it is registered. Registering again has no extra effect, and
  // lookup ignores case.
  EXPECT_EQ(GetClass("TDerived"), nullptr);
  RegisterClasses<TBase, TDerived>();
  RegisterClass(TDerived::StaticClass());  // twice is harmless
  EXPECT_EQ(GetClass("tderived"), TDerived::StaticClass());
  try {
    FindClass("TMissing");
    ADD_FAILURE();
  } catch (const EClassNotFound& e) {
    EXPECT_NE(e.Message().find("TMissing"), std::string::npos);
  }
  auto* owner = TComponent::Create(nullptr);
  TComponent* made = CreateComponent(FindClass("TDerived"), owner);
  EXPECT_EQ(made->ClassName(), "TDerived");
  EXPECT_TRUE(made->InheritsFrom(TBase::StaticClass()));
  EXPECT_FALSE(made->InheritsFrom(TSub::StaticClass()));
  EXPECT_EQ(made->Owner(), owner);
  // Only component classes can be created this way.
  EXPECT_THROW(CreateComponent(TPersistent::StaticClass(), owner), EComponentError);
  UnRegisterClass(TDerived::StaticClass());
  UnRegisterClass(TBase::StaticClass());
  // After unregistering, lookup fails again.
  EXPECT_EQ(GetClass("TDerived"), nullptr);
  owner->Free();
}

TEST(Events, AreAssignableTestableAndClearable) {
  int calls = 0;
  TEvent<int&> e;
  EXPECT_FALSE(Assigned(e));
  e = [&calls](int& v) { v += 1; ++calls; };
  int value = 1;
  e(value);
  EXPECT_EQ(value, 2);
  EXPECT_TRUE(Assigned(e));
  TEvent<int&> copy = e;
  // A copy compares equal to its source.
  EXPECT_TRUE(copy == e);
  e.Clear();
  EXPECT_FALSE(e.Assigned());
  // The cleared event does nothing when called, so the count stays at 1.
  e(value);  // calling an empty event does nothing
  EXPECT_EQ(calls, 1);
  // A method of another signature does not bind.
  EXPECT_FALSE(TNotifyEvent::FromMethod(copy.ToMethod()).Assigned());
}

TEST(Events, AHandlerMayReplaceItsOwnEvent) {
  TNotifyEvent e;
  std::string captured = "still here";
  std::string seen;
  e = [&e, captured, &seen](TObject*) {
    // Assigning inside the handler drops the event's reference to the closure while it is still
    // running. The test checks that the captured string can still be read afterwards.
    e = nullptr;      // frees this closure's last other reference
    seen = captured;  // the closure must still be alive here
  };
  e(nullptr);
  EXPECT_EQ(seen, "still here");
  EXPECT_FALSE(e.Assigned());
}
