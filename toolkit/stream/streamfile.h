#pragma once
// Text-form files: reading a component tree from a file and writing one to it.
#include <string>
#include <vector>

#include "toolkit/core/exceptions.h"

namespace kv {

class TComponent;
struct TReadWarning;

KV_EXCEPTION(EFOpenError, EFilerError)
KV_EXCEPTION(EFCreateError, EFilerError)

// The whole file; raises EFOpenError naming the file and the system's reason.
std::string ReadTextFile(const std::string& path);
// Replaces the file through a temporary file beside it and a rename, so that a
// failed write leaves the old file whole; keeps the old file's permissions.
// Raises EFCreateError naming the file and the system's reason.
void WriteTextFile(const std::string& path, const std::string& text);

void WriteComponentFile(const std::string& path, TComponent* root);
// Reads into root, or a new root when nullptr (see TTextReader).
TComponent* ReadComponentFile(const std::string& path, TComponent* root = nullptr,
                              std::vector<TReadWarning>* warnings = nullptr);

}  // namespace kv
