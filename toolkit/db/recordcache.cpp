/*
 * Keeps fetched rows in 64 KiB row chunks, each row being a null bitmap followed by 8-byte slots,
 * with a layout that Reset derives from the column count. Setters write only to the last appended
 * row, so AppendRow must come first. Text and blobs are copied into byte chunks behind a varint
 * length, and the slot holds a pointer to the copy. No chunk is reallocated or freed before Reset,
 * which keeps those pointers valid.
 */
#include "toolkit/db/recordcache.h"

#include <cstring>

namespace kv {

namespace {
constexpr size_t kRowChunkBytes = 64 * 1024;
constexpr size_t kByteChunkBytes = 64 * 1024;
}  // namespace

void TRecordCache::Reset(int columnCount) {
  FColumns = columnCount;
  FRows = 0;
  // 10 columns take 2 bitmap bytes and a stride of 82.
  FBitmapBytes = (static_cast<size_t>(columnCount) + 7) / 8;
  FStride = FBitmapBytes + 8 * static_cast<size_t>(columnCount);
  // With zero columns the stride would be 0, and the division below needs it nonzero.
  if (FStride == 0) FStride = 1;
  // A stride of 82 gives 799 rows per chunk (799 × 82 = 65518).
  FRowsPerChunk = static_cast<int>(kRowChunkBytes / FStride);
  // A row wider than a chunk still gets one row per chunk.
  if (FRowsPerChunk < 1) FRowsPerChunk = 1;
  FRowChunks.clear();
  FByteChunks.clear();
  FLargeChunks.clear();
  FByteChunkUsed = FByteChunkSize = FBytesAllocated = 0;
}

uint8_t* TRecordCache::RowPtr(int row) const {
  // With 799 rows per chunk, row 1000 lies in chunk 1 at offset 201 × 82.
  return FRowChunks[static_cast<size_t>(row / FRowsPerChunk)].get() +
         static_cast<size_t>(row % FRowsPerChunk) * FStride;
}

uint8_t* TRecordCache::SlotPtr(int row, int column) const {
  return RowPtr(row) + FBitmapBytes + 8 * static_cast<size_t>(column);
}

void TRecordCache::AppendRow() {
  // A chunk is added only when FRows has filled every existing one.
  if (static_cast<size_t>(FRows / FRowsPerChunk) >= FRowChunks.size()) {
    FRowChunks.push_back(std::make_unique<uint8_t[]>(static_cast<size_t>(FRowsPerChunk) * FStride));
    FBytesAllocated += static_cast<size_t>(FRowsPerChunk) * FStride;
  }
  ++FRows;
  uint8_t* row = RowPtr(FRows - 1);
  std::memset(row, 0xFF, FBitmapBytes);  // all null until set
  // Zeroed slots hold a null pointer, which Bytes reads as empty.
  std::memset(row + FBitmapBytes, 0, FStride - FBitmapBytes);
}

void TRecordCache::SetNull(int column) {
  RowPtr(FRows - 1)[column / 8] |= static_cast<uint8_t>(1u << (column % 8));
}

void TRecordCache::SetInt(int column, int64_t value) {
  uint8_t* row = RowPtr(FRows - 1);
  // Clearing the bit marks the column non-null.
  row[column / 8] &= static_cast<uint8_t>(~(1u << (column % 8)));
  std::memcpy(row + FBitmapBytes + 8 * static_cast<size_t>(column), &value, 8);
}

void TRecordCache::SetFloat(int column, double value) {
  uint8_t* row = RowPtr(FRows - 1);
  row[column / 8] &= static_cast<uint8_t>(~(1u << (column % 8)));
  std::memcpy(row + FBitmapBytes + 8 * static_cast<size_t>(column), &value, 8);
}

char* TRecordCache::AllocateBytes(size_t size) {
  // Large values get a chunk of their own; small ones share the current chunk.
  if (size > kByteChunkBytes / 4) {
    FLargeChunks.push_back(std::make_unique<char[]>(size));
    FBytesAllocated += size;
    return FLargeChunks.back().get();
  }
  // The unused tail of the current chunk is abandoned. A size of 0 at the start forces the first
  // chunk.
  if (FByteChunkUsed + size > FByteChunkSize) {
    FByteChunks.push_back(std::make_unique<char[]>(kByteChunkBytes));
    FByteChunkSize = kByteChunkBytes;
    FByteChunkUsed = 0;
    FBytesAllocated += kByteChunkBytes;
  }
  char* p = FByteChunks.back().get() + FByteChunkUsed;
  FByteChunkUsed += size;
  return p;
}

void TRecordCache::SetBytes(int column, std::string_view bytes) {
  // A varint length, then the bytes.
  uint8_t prefix[10];
  size_t prefixLen = 0;
  uint64_t n = bytes.size();
  do {
    uint8_t b = n & 0x7F;
    n >>= 7;
    // 300 is encoded as 0xAC 0x02: the low seven bits with the continue bit set, then 2.
    prefix[prefixLen++] = static_cast<uint8_t>(b | (n ? 0x80 : 0));
  } while (n);
  char* p = AllocateBytes(prefixLen + bytes.size());
  std::memcpy(p, prefix, prefixLen);
  if (!bytes.empty()) std::memcpy(p + prefixLen, bytes.data(), bytes.size());
  uint8_t* row = RowPtr(FRows - 1);
  row[column / 8] &= static_cast<uint8_t>(~(1u << (column % 8)));
  // Only the pointer goes into the slot; the bytes stay in the chunk.
  std::memcpy(row + FBitmapBytes + 8 * static_cast<size_t>(column), &p, sizeof p);
}

bool TRecordCache::IsNull(int row, int column) const {
  return (RowPtr(row)[column / 8] >> (column % 8)) & 1;
}

int64_t TRecordCache::Int(int row, int column) const {
  int64_t v;
  std::memcpy(&v, SlotPtr(row, column), 8);
  return v;
}

double TRecordCache::Float(int row, int column) const {
  double v;
  std::memcpy(&v, SlotPtr(row, column), 8);
  return v;
}

std::string_view TRecordCache::Bytes(int row, int column) const {
  const char* p;
  std::memcpy(&p, SlotPtr(row, column), sizeof p);
  // A slot AppendRow zeroed and no setter filled reads as an empty value.
  if (!p) return {};
  uint64_t n = 0;
  int shift = 0;
  const auto* u = reinterpret_cast<const uint8_t*>(p);
  size_t i = 0;
  for (;; ++i) {
    // Reverses the encoding: 0xAC 0x02 gives 44 + (2 << 7) = 300.
    n |= static_cast<uint64_t>(u[i] & 0x7F) << shift;
    if (!(u[i] & 0x80)) break;
    shift += 7;
  }
  // The value starts just after the last prefix byte.
  return {p + i + 1, static_cast<size_t>(n)};
}

size_t TRecordCache::MemoryUsed() const { return FBytesAllocated; }

}  // namespace kv
