#pragma once
// TDBImage: shows the picture stored in its field (a blob holding PNG, JPEG or
// BMP data) on the current record of its data source, at its own size (centred
// or at the top-left) or stretched over the control.
#include <memory>
#include <string>

#include "toolkit/controls/customcontrol.h"

namespace kv {

class TDataSource;
class TField;
class TFieldDataLink;
class TPicture;

class TDBImage : public TCustomControl {
  KV_CLASS(TDBImage, TCustomControl)
public:
  explicit TDBImage(TComponent* owner);
  ~TDBImage() override;

  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* value);
  const std::string& DataField() const;
  void SetDataField(const std::string& value);
  TField* Field() const;

  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  bool Center() const { return FCenter; }
  void SetCenter(bool value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value) { FReadOnly = value; }
  bool Stretch() const { return FStretch; }
  void SetStretch(bool value);

  // The current record's picture, decoded when first asked for after a move
  // (walking records costs no decoding); empty for a null field.
  TPicture* Picture();
  // Why the current record's data shows no picture (it names the field), or "".
  const std::string& PictureError();

protected:
  void Paint() override;

private:
  void DataChange();
  void LoadPicture();

  std::unique_ptr<TFieldDataLink> FDataLink;
  std::unique_ptr<TPicture> FPicture;
  std::string FPictureError;
  bool FPictureLoaded = false;
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
  bool FCenter = true;
  bool FReadOnly = false;
  bool FStretch = false;
};

}  // namespace kv
