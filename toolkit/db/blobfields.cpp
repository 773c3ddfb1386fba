/*
 * Implements the blob field family: text and size come from the stored raw bytes, and a null value
 * reads as empty or as zero bytes.
 */
#include "toolkit/db/blobfields.h"

#include "toolkit/core/classbuilder.h"

namespace kv {

KV_IMPLEMENT_CLASS(TBlobField)
void TBlobField::RegisterMembers(TClassBuilder<TBlobField>&) {}
KV_IMPLEMENT_CLASS(TMemoField)
void TMemoField::RegisterMembers(TClassBuilder<TMemoField>&) {}
KV_IMPLEMENT_CLASS(TGraphicField)
void TGraphicField::RegisterMembers(TClassBuilder<TGraphicField>&) {}

std::string TBlobField::AsString() const { return IsNull() ? std::string() : std::string(RawBytes()); }
std::string TBlobField::DisplayText() const { return IsNull() ? std::string() : "(Blob)"; }
size_t TBlobField::BlobSize() const { return IsNull() ? 0 : RawBytes().size(); }

}  // namespace kv
