#pragma once
// TStrings: the abstract list of strings with attached objects. Descendants give
// storage (Get, GetCount, Insert, Delete, Clear, ...); everything else is built on it.
#include <string>
#include <string_view>

#include "toolkit/core/persistent.h"

namespace kv {

class TStrings : public TPersistent {
  KV_CLASS(TStrings, TPersistent)
public:
  // Storage, given by descendants.
  virtual std::string Get(int index) const = 0;
  virtual int GetCount() const = 0;
  virtual void Insert(int index, const std::string& s) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  virtual void Put(int index, const std::string& s);
  virtual TObject* GetObject(int index) const { return nullptr; }
  virtual void PutObject(int index, TObject* object) {}
  virtual void InsertObject(int index, const std::string& s, TObject* object);

  int Count() const { return GetCount(); }
  std::string Strings(int index) const { return Get(index); }
  TObject* Objects(int index) const { return GetObject(index); }

  virtual int Add(const std::string& s);
  virtual int AddObject(const std::string& s, TObject* object);
  void AddStrings(const TStrings* strings);
  void Append(const std::string& s) { Add(s); }
  // Searches without regard to case; -1 when absent.
  virtual int IndexOf(std::string_view s) const;
  int IndexOfObject(const TObject* object) const;
  virtual void Move(int curIndex, int newIndex);
  virtual void Exchange(int index1, int index2);
  bool Equals(const TStrings* other) const;

  // "Name=Value" entries.
  std::string Names(int index) const;
  std::string Values(std::string_view name) const;
  void SetValue(std::string_view name, const std::string& value);
  int IndexOfName(std::string_view name) const;

  // All strings, each followed by the line break; SetText splits at CR, LF or CR LF.
  std::string Text() const;
  virtual void SetText(std::string_view text);
  // Comma-separated, with quotes around strings holding blanks, commas or quotes.
  std::string CommaText() const;
  void SetCommaText(std::string_view text);
  const std::string& LineBreak() const { return FLineBreak; }
  void SetLineBreak(const std::string& lineBreak) { FLineBreak = lineBreak; }

  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  void Assign(const TPersistent* source) override;
  void DefineProperties(TFiler* filer) override;

protected:
  virtual void SetUpdateState(bool updating) {}

private:
  int FUpdateCount = 0;
  std::string FLineBreak = "\n";
};

}  // namespace kv
