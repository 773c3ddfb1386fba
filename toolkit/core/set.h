#pragma once
// TSet<E>: a set of up to 64 values of an enumeration, like the toolkit's set types
// (font styles, control styles, component state). Sets of few values may be
// kept in a smaller word (B), where many objects carry one.
#include <cstdint>
#include <initializer_list>

namespace kv {

template <typename E, typename B = uint64_t>
class TSet {
public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items) FBits |= Bit(e);
  }
  static constexpr TSet FromBits(uint64_t bits) {
    TSet s;
    s.FBits = static_cast<B>(bits);
    return s;
  }
  constexpr uint64_t Bits() const { return FBits; }

  constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr TSet& Include(E e) { FBits |= Bit(e); return *this; }
  constexpr TSet& Exclude(E e) { FBits &= static_cast<B>(~Bit(e)); return *this; }

  constexpr TSet operator+(TSet o) const { return FromBits(FBits | o.FBits); }
  constexpr TSet operator-(TSet o) const { return FromBits(FBits & static_cast<B>(~o.FBits)); }
  constexpr TSet operator*(TSet o) const { return FromBits(FBits & o.FBits); }
  constexpr TSet& operator+=(TSet o) { FBits |= o.FBits; return *this; }
  constexpr TSet& operator-=(TSet o) { FBits &= static_cast<B>(~o.FBits); return *this; }
  constexpr bool operator==(const TSet&) const = default;

private:
  static constexpr B Bit(E e) { return static_cast<B>(uint64_t(1) << static_cast<unsigned>(e)); }
  B FBits = 0;
};

}  // namespace kv
