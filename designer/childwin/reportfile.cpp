#include "designer/childwin/reportfile.h"

#include "designer/childwin/mdichild.h"
#include "designer/childwin/reportclasses.h"
#include "toolkit/core/classregistry.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/stream/formparser.h"
#include "toolkit/stream/streamfile.h"
#include "toolkit/stream/textreader.h"

namespace kv {

namespace {

// The reader names an unknown class only in its message; checking the
// classes first gives that error a line of its own.
void CheckClasses(const TFormObject& object) {
  if (!GetClass(object.ClassName)) throw ETextFormError(object.Line, "Class " + object.ClassName + " not found");
  for (const auto& child : object.Children) CheckClasses(*child);
}

}  // namespace

void ReadReportText(TMDIChild* child, std::string_view text) {
  RegisterReportClasses();
  CheckClasses(*ParseFormDocument(text));
  TTextReader reader(text);
  reader.ReadRootComponent(child);
}

TMDIChild* ReadReportFile(const std::string& path, TComponent* owner) {
  const std::string text = ReadTextFile(path);
  RegisterReportClasses();
  auto* child = TMDIChild::Create(owner);
  {
    TScopeFail freeChild([child] { child->Free(); });
    ReadReportText(child, text);
  }
  child->SetCaption(path);
  return child;
}

}  // namespace kv
