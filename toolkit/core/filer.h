#pragma once
// The interfaces of the component stream's reader and writer, as components see
// them in DefineProperties, ReadState and WriteState. The text-form reader and
// writer that implement them live in the stream layer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv {

class TComponent;
class TPersistent;
class TReader;
class TWriter;

// The kind of the next value in the stream.
enum class TValueType { vaNull, vaList, vaInteger, vaExtended, vaString, vaIdent, vaFalse, vaTrue,
                        vaBinary, vaSet, vaNil, vaCollection };

class TFiler {
public:
  using TReaderProc = std::function<void(TReader*)>;
  using TWriterProc = std::function<void(TWriter*)>;
  using TBinaryReadProc = std::function<void(const std::vector<uint8_t>&)>;
  using TBinaryWriteProc = std::function<std::vector<uint8_t>()>;

  virtual ~TFiler() = default;
  // A custom property: written through writeData when hasData, read through readData.
  virtual void DefineProperty(const std::string& name, TReaderProc readData, TWriterProc writeData,
                              bool hasData) = 0;
  virtual void DefineBinaryProperty(const std::string& name, TBinaryReadProc readData,
                                    TBinaryWriteProc writeData, bool hasData) = 0;

  TComponent* Root() const { return FRoot; }
  TComponent* LookupRoot() const { return FLookupRoot; }

protected:
  TComponent* FRoot = nullptr;
  TComponent* FLookupRoot = nullptr;
};

class TReader : public TFiler {
public:
  virtual TValueType NextValue() = 0;
  virtual int32_t ReadInteger() = 0;
  virtual long double ReadFloat() = 0;  // also accepts an integer value
  virtual std::string ReadString() = 0;
  virtual bool ReadBoolean() = 0;
  virtual std::string ReadIdent() = 0;
  virtual void ReadListBegin() = 0;
  virtual void ReadListEnd() = 0;
  virtual bool EndOfList() = 0;
  // Reads the rest of an object: its properties, then its children.
  virtual void ReadData(TComponent* instance) = 0;
  // The component that children being read are placed on, and their owner.
  virtual TComponent* Parent() const = 0;
  virtual TComponent* Owner() const = 0;
  // The resolution (pixels per inch) that what is read is meant for: a root that
  // stores the resolution it was written at scales itself when the two differ.
  virtual int PixelsPerInch() const = 0;
};

class TWriter : public TFiler {
public:
  virtual void WriteInteger(int64_t value) = 0;
  virtual void WriteFloat(long double value) = 0;
  virtual void WriteString(const std::string& value) = 0;
  virtual void WriteBoolean(bool value) = 0;
  virtual void WriteIdent(const std::string& ident) = 0;
  virtual void WriteListBegin() = 0;
  virtual void WriteListEnd() = 0;
  // Writes an object's properties, defined properties and children.
  virtual void WriteData(TComponent* instance) = 0;
};

}  // namespace kv
