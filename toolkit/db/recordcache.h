#pragma once
// TRecordCache: the rows a dataset has fetched, kept compactly on the client.
//
// Each row is a null bitmap followed by one 8-byte slot per column: an integer,
// a float, or a pointer to length-prefixed bytes (text, decimals, blobs) in a
// byte arena. Rows and bytes live in fixed-size chunks that never move, so
// appending costs no copies and reading any row is O(1).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace kv {

class TRecordCache {
public:
  TRecordCache() = default;
  TRecordCache(const TRecordCache&) = delete;
  TRecordCache& operator=(const TRecordCache&) = delete;

  // Empties the cache and sets the number of columns of the rows to come.
  void Reset(int columnCount);
  int ColumnCount() const { return FColumns; }
  int RowCount() const { return FRows; }

  // Appends a row with every column null; fill it with the setters.
  void AppendRow();
  void SetNull(int column);
  void SetInt(int column, int64_t value);
  void SetFloat(int column, double value);
  void SetBytes(int column, std::string_view bytes);
  // Forgets the last row appended (its bytes stay allocated until Reset).
  void DropLastRow() { --FRows; }

  bool IsNull(int row, int column) const;
  int64_t Int(int row, int column) const;
  double Float(int row, int column) const;
  std::string_view Bytes(int row, int column) const;

  // Bytes held by the cache (chunks allocated), for the memory benchmark.
  size_t MemoryUsed() const;

private:
  uint8_t* RowPtr(int row) const;
  uint8_t* SlotPtr(int row, int column) const;
  char* AllocateBytes(size_t size);

  int FColumns = 0;
  int FRows = 0;
  size_t FStride = 0;
  size_t FBitmapBytes = 0;
  int FRowsPerChunk = 1;
  std::vector<std::unique_ptr<uint8_t[]>> FRowChunks;
  std::vector<std::unique_ptr<char[]>> FByteChunks;   // shared by small values
  std::vector<std::unique_ptr<char[]>> FLargeChunks;  // one per large value
  size_t FByteChunkUsed = 0;   // in the last regular byte chunk
  size_t FByteChunkSize = 0;   // of the last shared byte chunk
  size_t FBytesAllocated = 0;
};

}  // namespace kv
