#pragma once
// Enumerator names of the game's stored enumerations, for catalogs (which may name a value or
// give its number) and for log lines. Each enumeration provides an EnumNames<E> specialisation
// listing its names in value order, starting at 0.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Korvel {

template <class E>
struct EnumNames;  // static constexpr std::array<const char*, N> names;

template <class E>
constexpr int EnumCount() {
  return int(EnumNames<E>::names.size());
}

// The enumerator's name, or its number for a value outside the list.
template <class E>
std::string EnumName(E value) {
  int i = int(value);
  if (i >= 0 && i < EnumCount<E>()) return EnumNames<E>::names[size_t(i)];
  return std::to_string(i);
}

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
  for (int i = 0; i < EnumCount<E>(); ++i)
    if (name == EnumNames<E>::names[size_t(i)]) return E(i);
  return std::nullopt;
}

template <class E>
std::optional<E> EnumFromNumber(long long number) {
  if (number < 0 || number >= EnumCount<E>()) return std::nullopt;
  return E(int(number));
}

}  // namespace Korvel
