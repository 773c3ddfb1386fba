/*
 * Round-trips a vertical ruler through the text form format. It writes a form holding the ruler
 * and checks which properties appear and which are left out. It then reads the text into a new
 * form and checks that the ruler comes back vertical with its width and height as written, not
 * swapped a second time. Finally it checks that writing the copy again gives identical text.
 */
#include <gtest/gtest.h>

#include "controls/kvruler.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/registration.h"
#include "toolkit/core/classregistry.h"
#include "toolkit/stream/textreader.h"
#include "toolkit/stream/textwriter.h"

using namespace kv;

namespace {

TEST(KVRulerStream, WritesItsPropertiesAndReadsBackWithoutSwappingTheSize) {
  // The reader creates objects by class name, so the standard controls and TKVRuler must both be
  // registered before TextToComponent.
  RegisterControlClasses();
  RegisterClasses<TKVRuler>();
  TForm* form = TForm::Create(nullptr);
  form->SetName("Form1");
  TKVRuler* ruler = TKVRuler::Create(form);
  ruler->SetName("Ruler1");
  ruler->SetParent(form);
  ruler->SetKind(TKVRulerKind::rbVertical);  // 15 x 121
  ruler->SetOptions({TKVRulerOption::roShowMousePos});
  ruler->SetScaleInterval(50);
  ruler->SetMin(100);
  std::string text = ComponentToText(form);
  for (const char* expected : {"object Ruler1: TKVRuler", "BaseExtent = 254", "Kind = rbVertical", "Min = 100",
                               "Options = [roShowMousePos]", "ScaleDivision = 25", "ScaleInterval = 50",
                               "Width = 15", "Height = 121"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  // These properties are left at values the writer does not write, so they must not appear at all.
  for (const char* absent : {"Max =", "Size =", "Transparent", "PixelExtent", "ParentFont"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;

  TForm* copy = TForm::Create(nullptr);
  // Kind is set while the copy is loading, and the kind setter does not swap sizes in that state,
  // so the written 15 x 121 survives.
  TextToComponent(text, copy);
  auto* read = dynamic_cast<TKVRuler*>(copy->FindComponent("Ruler1"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Kind(), TKVRulerKind::rbVertical);
  EXPECT_EQ(read->Width(), 15);
  EXPECT_EQ(read->Height(), 121);
  // Byte-for-byte equality shows nothing was lost, added or reordered by the round trip.
  EXPECT_EQ(ComponentToText(copy), text);
  copy->Free();
  form->Free();
}

}  // namespace
