#pragma once
// What the visibility sector's fuzz entry does with one input, shared with
// the test that runs it over damaged arrays: the bytes are an old portal bit
// array as stored (a bit count, then its words, little-endian) in a sector
// whose data predate the polygon flags, and the sector's upgrade runs over
// it. Whatever the count claims, one flag value comes out per bit the words
// hold, 7 for a set bit and 6 for a clear one, after the flags the sector
// already had, and the old array is left empty with its allocation step.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Model/Meshes/VisibilityMesh.h"
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// The stored form of a bit array: its bit count, then its words.
inline std::string visFuzzStoredBits(SLONG slCount, const std::vector<ULONG> &aulWords) {
  std::string str;
  for (INDEX i = 0; i < 4; i++) str.push_back((char)((ULONG)slCount >> (8 * i)));
  for (ULONG ul : aulWords) {
    for (INDEX i = 0; i < 4; i++) str.push_back((char)(ul >> (8 * i)));
  }
  return str;
}

// The sector's flags after the upgrade of the bytes' bit array.
inline std::vector<ULONG> visFuzzUpgradeSector(const uint8_t *pubData, size_t ctBytes) {
  CVisibilitySector vs;
  vs.vs_aulPolygonFlags.Push(VSPF_DYNAMIC_PORTAL);  // flags read before stay first
  auto Word = [&](size_t iAt) {
    ULONG ul = 0;
    for (size_t i = 0; i < 4 && iAt + i < ctBytes; i++) ul |= (ULONG)pubData[iAt + i] << (8 * i);
    return ul;
  };
  vs.vs_baOLD.ba_ctUsedBits = ctBytes >= 4 ? (INDEX)Word(0) : 0;
  for (size_t iAt = 4; iAt + 4 <= ctBytes; iAt += 4) vs.vs_baOLD.ba_aulBits.Push(Word(iAt));
  const CBitArray baBefore = vs.vs_baOLD;
  const INDEX ctHeld =
    (INDEX)std::clamp<SQUAD>(baBefore.ba_ctUsedBits, 0, (SQUAD)baBefore.ba_aulBits.Count() * 32);

  vs.UpgradeOldPortalBits();

  FUZZ_CHECK(vs.vs_aulPolygonFlags.Count() == 1 + ctHeld);
  FUZZ_CHECK(vs.vs_aulPolygonFlags[0] == VSPF_DYNAMIC_PORTAL);
  for (INDEX iBit = 0; iBit < ctHeld; iBit++) {
    const BOOL bPortal = (baBefore.ba_aulBits[iBit / 32] >> (iBit % 32)) & 1;
    FUZZ_CHECK(vs.vs_aulPolygonFlags[1 + iBit] == (bPortal ? 7u : 6u));
  }
  FUZZ_CHECK(vs.vs_baOLD.ba_ctUsedBits == 0 && vs.vs_baOLD.ba_aulBits.Count() == 0);
  FUZZ_CHECK(vs.vs_baOLD.ba_aulBits.sa_ctCapacity == 0 && vs.vs_baOLD.ba_aulBits.sa_pItems == nullptr);
  FUZZ_CHECK(vs.vs_baOLD.ba_aulBits.sa_ctAllocationStep == 16);
  return std::vector<ULONG>(vs.vs_aulPolygonFlags.sa_pItems + 1,
                            vs.vs_aulPolygonFlags.sa_pItems + vs.vs_aulPolygonFlags.Count());
}

// Good arrays: none, three bits, a full word and a part of the next.
inline std::vector<std::string> visFuzzSectorSeeds(void) {
  return {visFuzzStoredBits(0, {}), visFuzzStoredBits(3, {0x5}), visFuzzStoredBits(40, {0xF0F0F0F0u, 0xAB})};
}
