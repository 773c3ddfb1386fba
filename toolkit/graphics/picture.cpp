/*
 * Keeps one graphic of any kind behind a single owning pointer. Every replacement goes through
 * Adopt, which hooks the graphic's change event to the picture's and fires the picture's OnChange.
 * Copies are made through the source class's registered factory followed by Assign. Loading picks
 * a metafile or a bitmap from the data's first bytes and decodes it before any replacement
 * happens.
 */
#include "toolkit/graphics/picture.h"

#include "toolkit/core/classbuilder.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/graphicerrors.h"
#include "toolkit/graphics/metafile.h"

namespace kv {

namespace {
// Recorded metafiles start with the recorder's signature.
bool IsMetafileData(const std::string& data) { return data.compare(0, 4, "QPIC") == 0; }
}  // namespace

KV_IMPLEMENT_CLASS(TPicture)
void TPicture::RegisterMembers(TClassBuilder<TPicture>&) {}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Adopt(std::unique_ptr<TGraphic> graphic) {
  FGraphic = std::move(graphic);
  // Routing the graphic's OnChange here makes edits made through Bitmap() or Metafile() reach the
  // picture's listeners.
  if (FGraphic) FGraphic->OnChange = TNotifyEvent(this, &TPicture::GraphicChanged);
  OnChange(this);
}

void TPicture::GraphicChanged(TObject*) { OnChange(this); }

void TPicture::Assign(const TPersistent* source) {
  if (!source) {
    Adopt(nullptr);
  } else if (auto* picture = dynamic_cast<const TPicture*>(source)) {
    // Self-assignment is skipped. Otherwise the other picture's graphic is copied, and when it has
    // none this picture is emptied.
    if (picture != this) SetGraphic(picture->Graphic());
  } else if (auto* graphic = dynamic_cast<const TGraphic*>(source)) {
    SetGraphic(graphic);
  } else {
    inherited::Assign(source);
  }
}

void TPicture::SetGraphic(const TGraphic* value) {
  if (!value) {
    Adopt(nullptr);
    return;
  }
  // The graphic already held is not copied over itself.
  if (value == FGraphic.get()) return;
  const TClassInfo* cls = value->ClassType();
  // Only classes with a registered factory can be copied. The copy is made from the source's own
  // class, so a subclass stays that subclass.
  if (!cls->CreatePersistent) throw EInvalidGraphicOperation("Cannot copy a " + value->ClassName());
  std::unique_ptr<TGraphic> copy(static_cast<TGraphic*>(cls->CreatePersistent()));
  copy->Assign(value);
  Adopt(std::move(copy));
}

TBitmap* TPicture::Bitmap() {
  auto* bitmap = dynamic_cast<TBitmap*>(FGraphic.get());
  if (!bitmap) {
    // Any other kind of graphic, or none, is replaced by a new empty bitmap, and OnChange fires.
    Adopt(std::make_unique<TBitmap>());
    bitmap = static_cast<TBitmap*>(FGraphic.get());
  }
  return bitmap;
}

TMetafile* TPicture::Metafile() {
  auto* metafile = dynamic_cast<TMetafile*>(FGraphic.get());
  if (!metafile) {
    Adopt(std::make_unique<TMetafile>());
    metafile = static_cast<TMetafile*>(FGraphic.get());
  }
  return metafile;
}

int32_t TPicture::Width() const { return FGraphic ? FGraphic->Width() : 0; }
int32_t TPicture::Height() const { return FGraphic ? FGraphic->Height() : 0; }

void TPicture::LoadFromBytes(const std::string& data) {
  if (data.empty()) {
    Adopt(nullptr);
    return;
  }
  std::unique_ptr<TGraphic> graphic;
  // Data that begins with QPIC goes to the metafile loader; everything else goes to the bitmap
  // decoder.
  if (IsMetafileData(data))
    graphic = std::make_unique<TMetafile>();
  else
    graphic = std::make_unique<TBitmap>();
  // Decoding happens before Adopt, so a throw here leaves the current graphic untouched.
  graphic->LoadFromBytes(data);
  Adopt(std::move(graphic));
}

void TPicture::LoadFromFile(const std::string& fileName) {
  std::string data = ReadFileBytes(fileName);
  // An empty file is an error here, whereas empty data passed to LoadFromBytes empties the
  // picture.
  if (data.empty()) throw EInvalidGraphic("File \"" + fileName + "\" is empty");
  try {
    LoadFromBytes(data);
  } catch (const EInvalidGraphic& e) {
    // The decoder's message is rethrown with the file name in front.
    throw EInvalidGraphic("File \"" + fileName + "\": " + e.Message());
  }
}

std::string TPicture::SaveToBytes() const { return FGraphic ? FGraphic->SaveToBytes() : std::string(); }

void TPicture::SaveToFile(const std::string& fileName) const { WriteFileBytes(fileName, SaveToBytes()); }

}  // namespace kv
