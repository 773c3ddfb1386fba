#include "designer/childwin/reportfile.h"

#include "controls/stretchhandles.h"
#include "designer/childwin/mdichild.h"
#include "designer/childwin/reportclasses.h"
#include "report/kvreport.h"
#include "toolkit/core/classregistry.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/stream/formparser.h"
#include "toolkit/stream/streamfile.h"
#include "toolkit/stream/textreader.h"
#include "toolkit/stream/textwriter.h"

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
    try {
      ReadReportText(child, text);
    } catch (const ETextFormError& e) {
      throw ETextFormError(e.Line(), e.Detail() + " (in " + path + ")");
    }
  }
  child->SetCaption(path);
  child->SetFileName(path);
  return child;
}

void WriteReportFile(TMDIChild* child, const std::string& path) {
  // The focus and the handles are no part of the report.
  child->SetActiveControl(nullptr);
  if (TStretchHandles* handles = child->StretchHandles()) handles->ClearSelection();
  // The file carries the name it is written under, as the window shows it
  // once read back; a failed write leaves the caption as it was.
  const std::string caption = child->Caption();
  child->SetCaption(path);
  TScopeFail keepCaption([&] { child->SetCaption(caption); });
  // The texts shown for the page on screen are written as designed.
  if (child->KVReport) child->KVReport->DesignTexts().PutBackDesign();
  TScopeExit reshow([child] {
    if (child->KVReport) child->KVReport->DesignTexts().PutBackShown();
  });
  WriteTextFile(path, ComponentToText(child));
  child->SetFileName(path);
}

}  // namespace kv
