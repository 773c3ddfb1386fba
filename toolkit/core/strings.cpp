/*
 * Builds every list operation from the descendants' virtual primitives (Get, GetCount, Insert,
 * Delete, Clear, GetObject, PutObject), so a descendant that supplies storage gets searching,
 * moving, Name=Value access and text conversion as well. Bulk changes run between BeginUpdate and
 * EndUpdate, whose counter reports only the outermost start and end to SetUpdateState.
 */
#include "toolkit/core/strings.h"

#include "toolkit/core/classbuilder.h"
#include "toolkit/core/filer.h"
#include "toolkit/core/textutils.h"

namespace kv {

KV_IMPLEMENT_CLASS(TStrings)
void TStrings::RegisterMembers(TClassBuilder<TStrings>&) {}

// Replaces the text by deleting and reinserting the entry, carrying over the object read before
// the delete.
void TStrings::Put(int index, const std::string& s) {
  TObject* object = GetObject(index);
  Delete(index);
  InsertObject(index, s, object);
}

void TStrings::InsertObject(int index, const std::string& s, TObject* object) {
  Insert(index, s);
  PutObject(index, object);
}

int TStrings::Add(const std::string& s) {
  int index = GetCount();
  Insert(index, s);
  return index;
}

int TStrings::AddObject(const std::string& s, TObject* object) {
  int index = Add(s);
  PutObject(index, object);
  return index;
}

// The same object pointers are passed on, so both lists then refer to the same objects.
void TStrings::AddStrings(const TStrings* strings) {
  BeginUpdate();
  for (int i = 0; i < strings->GetCount(); ++i) AddObject(strings->Get(i), strings->GetObject(i));
  EndUpdate();
}

int TStrings::IndexOf(std::string_view s) const {
  for (int i = 0; i < GetCount(); ++i)
    if (SameText(Get(i), s)) return i;
  return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetObject(i) == object) return i;
  return -1;
}

// newIndex counts positions after the entry is removed: moving 0 to 2 in a,b,c gives b,c,a.
void TStrings::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  BeginUpdate();
  std::string s = Get(curIndex);
  TObject* object = GetObject(curIndex);
  Delete(curIndex);
  InsertObject(newIndex, s, object);
  EndUpdate();
}

// Put keeps the slot's old object, so each PutObject must follow its Put to set the swapped one.
void TStrings::Exchange(int index1, int index2) {
  BeginUpdate();
  std::string s1 = Get(index1), s2 = Get(index2);
  TObject *o1 = GetObject(index1), *o2 = GetObject(index2);
  Put(index1, s2);
  PutObject(index1, o2);
  Put(index2, s1);
  PutObject(index2, o1);
  EndUpdate();
}

bool TStrings::Equals(const TStrings* other) const {
  if (GetCount() != other->GetCount()) return false;
  for (int i = 0; i < GetCount(); ++i)
    if (Get(i) != other->Get(i)) return false;
  return true;
}

// "" for an entry without "=", else the text before the first "=": "a=b=c" gives "a".
std::string TStrings::Names(int index) const {
  std::string s = Get(index);
  size_t eq = s.find('=');
  return eq == std::string::npos ? std::string() : s.substr(0, eq);
}

int TStrings::IndexOfName(std::string_view name) const {
  for (int i = 0; i < GetCount(); ++i) {
    std::string s = Get(i);
    size_t eq = s.find('=');
    if (eq != std::string::npos && SameText(std::string_view(s).substr(0, eq), name)) return i;
  }
  return -1;
}

// Everything after the first "=": "a=b=c" gives "b=c"; an absent name gives "".
std::string TStrings::Values(std::string_view name) const {
  int index = IndexOfName(name);
  if (index < 0) return "";
  std::string s = Get(index);
  return s.substr(s.find('=') + 1);
}

// An empty value removes the entry rather than storing "name="; a replaced entry is rewritten with
// the name as passed, so its case may change.
void TStrings::SetValue(std::string_view name, const std::string& value) {
  int index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0) Delete(index);
  } else if (index < 0) {
    Add(std::string(name) + "=" + value);
  } else {
    Put(index, std::string(name) + "=" + value);
  }
}

std::string TStrings::Text() const {
  std::string out;
  for (int i = 0; i < GetCount(); ++i) out += Get(i) + FLineBreak;
  return out;
}

// A final line break adds no empty entry: "a\r\nb\n" gives two entries, and empty text gives none.
void TStrings::SetText(std::string_view text) {
  BeginUpdate();
  Clear();
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
      Add(std::string(text.substr(pos)));
      break;
    }
    Add(std::string(text.substr(pos, end - pos)));
    pos = end + 1;
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
  EndUpdate();
}

// Empty strings and those holding a blank, comma or quote are quoted with inner quotes doubled:
// entries a, x y and an empty one give a,"x y","".
std::string TStrings::CommaText() const {
  std::string out;
  for (int i = 0; i < GetCount(); ++i) {
    std::string s = Get(i);
    if (i > 0) out += ',';
    if (s.empty() || s.find_first_of(" ,\"") != std::string::npos) {
      out += '"';
      for (char c : s) {
        if (c == '"') out += '"';
        out += c;
      }
      out += '"';
    } else {
      out += s;
    }
  }
  return out;
}

// Outside quotes a blank ends an item as a comma does, so "a b,c" gives three entries; inside
// quotes blanks stay and "" becomes one quote.
void TStrings::SetCommaText(std::string_view text) {
  BeginUpdate();
  Clear();
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    std::string item;
    if (i < text.size() && text[i] == '"') {
      ++i;
      while (i < text.size()) {
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            item += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != ' ') item += text[i++];
    }
    Add(item);
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && text[i] == ',') ++i;
  }
  EndUpdate();
}

// Only the 0 to 1 and 1 to 0 transitions call SetUpdateState; EndUpdate at 0 does nothing, so the
// counter never goes negative.
void TStrings::BeginUpdate() {
  if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(const TPersistent* source) {
  if (auto* strings = dynamic_cast<const TStrings*>(source)) {
    BeginUpdate();
    Clear();
    AddStrings(strings);
    EndUpdate();
    return;
  }
  TPersistent::Assign(source);
}

// Loading clears the list first, so it replaces rather than appends; the last argument is true
// only when the list has entries.
void TStrings::DefineProperties(TFiler* filer) {
  filer->DefineProperty(
      "Strings",
      [this](TReader* reader) {
        reader->ReadListBegin();
        BeginUpdate();
        Clear();
        while (!reader->EndOfList()) Add(reader->ReadString());
        EndUpdate();
        reader->ReadListEnd();
      },
      [this](TWriter* writer) {
        writer->WriteListBegin();
        for (int i = 0; i < GetCount(); ++i) writer->WriteString(Get(i));
        writer->WriteListEnd();
      },
      GetCount() > 0);
}

}  // namespace kv
