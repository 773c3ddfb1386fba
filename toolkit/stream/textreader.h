#pragma once
// TTextReader: reads the text form into components. Objects are created by
// registered class name with the owner their parent's GetChildOwner gives, put
// on the reader's Parent, named and filled property by property as the text is
// parsed; references and event bindings are resolved once the whole text has
// been read, then every component read gets Loaded, in reading order.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/filer.h"
#include "toolkit/stream/formparser.h"

namespace kv {

struct TPropInfo;

// A property that was skipped because the class does not know it.
struct TReadWarning {
  int Line = 0;
  std::string Property;  // "Button1.Font.Foo"
  std::string Message;
};

// Finds a component of another root by name for qualified references
// ("Form2.Query1"); the controls layer installs one that knows the forms.
using TFindGlobalComponent = std::function<TComponent*(std::string_view name)>;
void SetFindGlobalComponent(TFindGlobalComponent find);

class TTextReader : public TReader {
public:
  // A text that makes more components than this is refused: forms and
  // reports have hundreds, and every component costs time and memory.
  static constexpr int MaxComponents = 10000;

  explicit TTextReader(std::string_view text);
  ~TTextReader() override;
  TTextReader(const TTextReader&) = delete;
  TTextReader& operator=(const TTextReader&) = delete;

  // Reads the text's object into root, or with root nullptr creates it from its
  // registered class. On an error the exception propagates; what was read into
  // a given root so far stays, a root made here is freed.
  TComponent* ReadRootComponent(TComponent* root = nullptr);

  const std::vector<TReadWarning>& Warnings() const { return FWarnings; }
  void SetPixelsPerInch(int pixelsPerInch) { FPixelsPerInch = pixelsPerInch; }

  // TFiler
  void DefineProperty(const std::string& name, TReaderProc readData, TWriterProc writeData, bool hasData) override;
  void DefineBinaryProperty(const std::string& name, TBinaryReadProc readData, TBinaryWriteProc writeData,
                            bool hasData) override;
  // TReader: values of the defined property being read.
  TValueType NextValue() override;
  int32_t ReadInteger() override;
  long double ReadFloat() override;
  std::string ReadString() override;
  bool ReadBoolean() override;
  std::string ReadIdent() override;
  void ReadListBegin() override;
  void ReadListEnd() override;
  bool EndOfList() override;
  void ReadData(TComponent* instance) override;
  TComponent* Parent() const override { return FParent; }
  TComponent* Owner() const override { return FOwner; }
  int PixelsPerInch() const override { return FPixelsPerInch; }

private:
  struct TFixup {
    TPersistent* Instance;
    const TPropInfo* Prop;
    std::string Name;
    int Line;
    TComponent* Component;                // whose properties Instance belongs to
    std::vector<TPersistent*> Items;      // the collection items Instance lies in
  };
  friend class TReadWatcher;
  struct TListFrame {
    const TFormValue* List;
    size_t Index;
  };

  void ReadComponent();
  void Watch(TComponent* component);
  void Forget(TComponent* component);
  void Unwatch();
  void ReadProperty(TComponent* instance);
  void ApplyProperty(TPersistent* instance, const std::string& path, const TFormValue& value, int line);
  void SetPropValue(TPersistent* instance, const TPropInfo* prop, const TFormValue& value, const std::string& path);
  bool ReadDefined(TPersistent* instance, const std::string& name, const TFormValue& value);
  void Warn(int line, TPersistent* instance, const std::string& path, const std::string& message);
  void ResolveFixups();
  TComponent* FindReference(std::string_view name) const;
  const TFormValue& Take(const char* expected);

  TFormParser FParser;
  TComponent* FParent = nullptr;
  TComponent* FOwner = nullptr;
  int FPixelsPerInch;
  int FDepth = 0;
  int FCreated = 0;  // components made by this read
  // Components read, in reading order; an entry becomes null when its component
  // is freed before reading ends, which the watcher reports.
  std::vector<TComponent*> FLoaded;
  std::vector<bool> FHadFreeNotification;
  TComponent* FWatcher = nullptr;
  TComponent* FCurrentComponent = nullptr;
  std::vector<TComponent*> FReading;  // components whose ReadData runs, outermost first
  bool FReadingFreed = false;
  bool FRootFreed = false;         // one of them, or the owner or parent of children, was freed
  std::vector<TPersistent*> FItemChain;  // collection items whose properties are being applied
  std::vector<TFixup> FFixups;
  std::vector<TReadWarning> FWarnings;
  std::string FCurrentObject;  // name of the component whose properties are read, for warnings
  std::string FItemPrefix;     // "Evaluations[0]." while a collection item's properties are read

  // The defined property being read and the reading position in its value.
  std::string FDefinedName;
  const TFormValue* FDefinedValue = nullptr;
  bool FDefinedFound = false;
  bool FTopTaken = false;
  std::vector<TListFrame> FFrames;
};

// Reads text into root (or a new root when nullptr); warnings, when asked for,
// receive the properties that were skipped.
TComponent* TextToComponent(std::string_view text, TComponent* root = nullptr,
                            std::vector<TReadWarning>* warnings = nullptr);

// The resolution readers scale to unless told otherwise (96 until the screen says).
int DefaultPixelsPerInch();
void SetDefaultPixelsPerInch(int pixelsPerInch);

}  // namespace kv
