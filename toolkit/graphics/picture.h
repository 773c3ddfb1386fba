#pragma once
// TPicture: holds one graphic of any kind; loads images (PNG, JPEG, BMP) and
// metafiles from bytes or files, telling them apart by their content.
#include <memory>
#include <string>

#include "toolkit/core/event.h"
#include "toolkit/core/persistent.h"

namespace kv {

class TGraphic;
class TBitmap;
class TMetafile;

class TPicture : public TPersistent {
  KV_CLASS(TPicture, TPersistent)
public:
  TPicture();
  ~TPicture() override;

  // Copies a picture or a graphic; nullptr empties the picture.
  void Assign(const TPersistent* source) override;

  // The graphic held, or nullptr when empty.
  TGraphic* Graphic() const { return FGraphic.get(); }
  // A copy of value becomes the picture's graphic; nullptr empties it.
  void SetGraphic(const TGraphic* value);
  // The graphic as a bitmap or a metafile; another kind is replaced by an empty one.
  TBitmap* Bitmap();
  TMetafile* Metafile();

  int32_t Width() const;
  int32_t Height() const;

  // Empty data empties the picture. Undecodable data raises EInvalidGraphic and
  // leaves the picture as it was.
  void LoadFromBytes(const std::string& data);
  // As LoadFromBytes; errors name the file, and an empty file is an error.
  void LoadFromFile(const std::string& fileName);
  std::string SaveToBytes() const;
  void SaveToFile(const std::string& fileName) const;

  TNotifyEvent OnChange;

private:
  void Adopt(std::unique_ptr<TGraphic> graphic);
  void GraphicChanged(TObject* sender);

  std::unique_ptr<TGraphic> FGraphic;
};

}  // namespace kv
