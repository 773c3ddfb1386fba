/*
 * Implements the file side of a graphic: a file is read whole and its bytes are handed to the
 * subclass's LoadFromBytes, and saving writes SaveToBytes output back whole. Changed raises
 * OnChange with the graphic as sender.
 */
#include "toolkit/graphics/graphic.h"

#include <fstream>
#include <iterator>

#include "toolkit/core/classbuilder.h"
#include "toolkit/graphics/graphicerrors.h"

namespace kv {

KV_IMPLEMENT_CLASS(TGraphic)
void TGraphic::RegisterMembers(TClassBuilder<TGraphic>&) {}

void TGraphic::LoadFromFile(const std::string& fileName) {
  std::string data = ReadFileBytes(fileName);
  try {
    LoadFromBytes(data);
  } catch (const EInvalidGraphic& e) {
    // The decode error is raised again with the file's name in front, so the message says which
    // file could not be decoded.
    throw EInvalidGraphic("File \"" + fileName + "\": " + e.Message());
  }
}

void TGraphic::SaveToFile(const std::string& fileName) const { WriteFileBytes(fileName, SaveToBytes()); }

void TGraphic::Changed() { OnChange(this); }

std::string ReadFileBytes(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw EFilerError("Cannot open file \"" + fileName + "\"");
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw EFilerError("Cannot read file \"" + fileName + "\"");
  return data;
}

void WriteFileBytes(const std::string& fileName, const std::string& data) {
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) throw EFilerError("Cannot create file \"" + fileName + "\"");
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  out.close();
  // This is checked after close, so a failure while flushing the buffered bytes is reported as
  // well.
  if (!out) throw EFilerError("Cannot write file \"" + fileName + "\"");
}

}  // namespace kv
