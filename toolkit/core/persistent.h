#pragma once
// TPersistent: an object that can be assigned from another and streamed.
#include <string>

#include "toolkit/core/object.h"

namespace kv {

class TFiler;

class TPersistent : public TObject {
  KV_CLASS(TPersistent, TObject)
public:
  // Copies source into this object; raises EConvertError when neither side knows how.
  virtual void Assign(const TPersistent* source);
  // Dotted path of this object for messages and designers ("Form1.Button1.Font").
  virtual std::string GetNamePath() const;
  // Called by the stream writer and reader to add custom (defined) properties.
  virtual void DefineProperties(TFiler* filer) {}
  virtual TPersistent* GetOwner() const { return nullptr; }

protected:
  // Copies this object into dest; the default raises the assign error.
  virtual void AssignTo(TPersistent* dest) const;
  [[noreturn]] void AssignError(const TPersistent* source) const;
};

}  // namespace kv
