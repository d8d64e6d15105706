#pragma once
// A short list of indices kept inline up to N entries and on the heap past
// that: the builder keeps one per vertex and per edge, millions in a tile,
// and most never outgrow the inline room.

#include "Engine/Base/Types.h"
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

template<INDEX N> class CNavIndexList {
public:
  CNavIndexList() = default;
  ~CNavIndexList() { std::free(il_paiHeap); }
  CNavIndexList(const CNavIndexList &other) { *this = other; }
  CNavIndexList(CNavIndexList &&other) noexcept { Take(other); }
  CNavIndexList &operator=(const CNavIndexList &other) {
    if (this == &other) return *this;
    Clear();
    for (INDEX i = 0; i < other.il_ct; i++) Push(other[i]);
    return *this;
  }
  CNavIndexList &operator=(CNavIndexList &&other) noexcept {
    if (this != &other) {
      std::free(il_paiHeap);
      Take(other);
    }
    return *this;
  }

  INDEX Count(void) const { return il_ct; }
  INDEX &operator[](INDEX i) { return Data()[i]; }
  INDEX operator[](INDEX i) const { return Data()[i]; }
  void Push(INDEX i) {
    if (il_ct == il_ctCapacity) Grow();
    Data()[il_ct++] = i;
  }
  // Drops entry i; the last entry takes its place.
  void RemoveAt(INDEX i) {
    INDEX *pai = Data();
    pai[i] = pai[il_ct - 1];
    il_ct--;
  }
  BOOL Contains(INDEX iValue) const {
    const INDEX *pai = Data();
    for (INDEX i = 0; i < il_ct; i++) {
      if (pai[i] == iValue) return TRUE;
    }
    return FALSE;
  }
  void Clear(void) { il_ct = 0; }
  // Frees the heap room too.
  void Release(void) {
    std::free(il_paiHeap);
    il_paiHeap = nullptr;
    il_ct = 0;
    il_ctCapacity = N;
  }

private:
  INDEX il_aiInline[N];
  INDEX il_ct = 0;
  INDEX il_ctCapacity = N;
  INDEX *il_paiHeap = nullptr;

  INDEX *Data(void) { return il_paiHeap != nullptr ? il_paiHeap : il_aiInline; }
  const INDEX *Data(void) const { return il_paiHeap != nullptr ? il_paiHeap : il_aiInline; }
  void Grow(void) {
    const INDEX ctNew = il_ctCapacity + 16;
    INDEX *pai = static_cast<INDEX *>(std::malloc(sizeof(INDEX) * (size_t)ctNew));
    if (pai == nullptr) throw std::bad_alloc();
    std::memcpy(pai, Data(), sizeof(INDEX) * (size_t)il_ct);
    std::free(il_paiHeap);
    il_paiHeap = pai;
    il_ctCapacity = ctNew;
  }
  void Take(CNavIndexList &other) {
    il_ct = other.il_ct;
    il_ctCapacity = other.il_ctCapacity;
    il_paiHeap = other.il_paiHeap;
    if (il_paiHeap == nullptr) std::memcpy(il_aiInline, other.il_aiInline, sizeof(INDEX) * (size_t)il_ct);
    other.il_paiHeap = nullptr;
    other.il_ct = 0;
    other.il_ctCapacity = N;
  }
};
