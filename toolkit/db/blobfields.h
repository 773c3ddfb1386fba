#pragma once
// Binary and long-text fields. AsString gives the bytes as they are stored.
#include "toolkit/db/field.h"

namespace kv {

class TBlobField : public TField {
  KV_CLASS(TBlobField, TField)
public:
  using TField::TField;
  std::string AsString() const override;
  // "(Blob)": binary data has no text form ("" when null).
  std::string DisplayText() const override;
  size_t BlobSize() const;
};

class TMemoField : public TBlobField {
  KV_CLASS(TMemoField, TBlobField)
public:
  using TBlobField::TBlobField;
  std::string DisplayText() const override { return AsString(); }
};

// An image (PNG, JPEG, BMP ...) stored in a blob.
class TGraphicField : public TBlobField {
  KV_CLASS(TGraphicField, TBlobField)
public:
  using TBlobField::TBlobField;
};

}  // namespace kv
