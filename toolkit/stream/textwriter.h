#pragma once
// TTextWriter: writes a component tree in the text form, straight from the
// published-property registry, the components' defined properties and their
// GetChildren lists.
#include <string>
#include <vector>

#include "toolkit/core/filer.h"
#include "toolkit/stream/formvalue.h"
#include "toolkit/stream/formwriter.h"

namespace kv {

struct TPropInfo;

class TTextWriter : public TWriter {
public:
  // Appends to out.
  explicit TTextWriter(std::string& out);

  // Writes root and everything below it; root is also what references and
  // event bindings are named against.
  void WriteRootComponent(TComponent* root);
  // Writes one object: its header, then its WriteState, then "end".
  void WriteComponent(TComponent* component);

  void DefineProperty(const std::string& name, TReaderProc readData, TWriterProc writeData, bool hasData) override;
  void DefineBinaryProperty(const std::string& name, TBinaryReadProc readData, TBinaryWriteProc writeData,
                            bool hasData) override;

  void WriteInteger(int64_t value) override;
  void WriteFloat(long double value) override;
  void WriteString(const std::string& value) override;
  void WriteBoolean(bool value) override;
  void WriteIdent(const std::string& ident) override;
  void WriteListBegin() override;
  void WriteListEnd() override;
  void WriteData(TComponent* instance) override;

private:
  void WriteProperties(TPersistent* instance, const std::string& prefix);
  void WriteProperty(TPersistent* instance, const TPropInfo* prop, const std::string& prefix);
  void Emit(const std::string& path, TFormValue&& value);
  void AddValue(TFormValue&& value);
  // The name a reference to component is written with, or "" when it has none.
  std::string ReferenceName(const TComponent* component) const;

  TFormTextWriter FLayout;
  int FLevel = 0;
  std::string FPrefix;                        // path prefix of the defined properties being asked for
  std::vector<TFormProperty>* FItemSink = nullptr;  // collection item being built, or direct output
  std::vector<TFormValue> FListStack;         // lists a defined property is writing
  std::vector<TFormValue> FDefinedValues;     // top-level values a defined property wrote
};

// The text form of root and its tree.
std::string ComponentToText(TComponent* root);

}  // namespace kv
