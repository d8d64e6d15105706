#pragma once
// A grid of navigation markers with links from outside bytes, for the fuzz
// entry point and the test that runs it, then 500 searches from markers
// the bytes pick towards points they give. Positions may be any floats and
// links may lead anywhere in the grid, back to the marker itself or
// nowhere, so cycles are common: every search ends, answers none or one of
// its start's links, and on a grid of numbers answers what the plain form
// of the search answers (a linear open list: the lowest total, the first
// of equals).
//
// The bytes, read round again when they run out: the marker count less one
// (modulo 64); per marker its position and six links (a byte modulo the
// count plus one, the count meaning none); per search the start (modulo
// the count) and the target. A position is a mode byte, then three signed
// bytes in half metres, or with the mode's top bit three raw floats.

#include "Game/AI/Navigation/Markers/NavigationMarkerEntity.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#define NAVIGATION_GRID_FUZZ_SEARCHES 500
#define NAVIGATION_GRID_FUZZ_MAX_MARKERS 64

inline void pkzNavigationGridDeclareTypes(void) {
  static const bool bDeclared = [] {
    mdDeclareBuiltinTypes();
    for (const char *strModule : {"Core", "Engine", "BrovikVimo_Project"}) mdDeclareModuleBlocks(strModule);
    return true;
  }();
  (void)bDeclared;
}

// The bytes read in order, round again at their end.
struct SNavigationGridBytes {
  const uint8_t *ngb_pubData;
  size_t ngb_ctBytes;
  size_t ngb_iNext = 0;

  UBYTE Byte(void) { return ngb_pubData[ngb_iNext++ % ngb_ctBytes]; }
  FLOAT RawFloat(void) {
    ULONG ul = 0;
    for (INDEX i = 0; i < 4; i++) ul |= (ULONG)Byte() << (8 * i);
    FLOAT f;
    memcpy(&f, &ul, sizeof(f));
    return f;
  }
  Vector3f Position(void) {
    if (Byte() & 0x80) {
      const FLOAT fX = RawFloat(), fY = RawFloat();
      return Vector3f(fX, fY, RawFloat());
    }
    const FLOAT fX = (SBYTE)Byte() * 0.5f, fY = (SBYTE)Byte() * 0.5f;
    return Vector3f(fX, fY, (SBYTE)Byte() * 0.5f);
  }
};

// The search as its steps read, with a linear open list.
inline CVQ1NavigationMarkerEntity *pkzPlainGridSearch(CVQ1NavigationMarkerEntity *penStart, const Vector3f &vTarget) {
  struct SPlainNode {
    CVQ1NavigationMarkerEntity *pn_pen;
    Vector3f pn_vPos;
    INDEX pn_iParent = -1;
    FLOAT pn_fG = 0, pn_fH = 0, pn_fF = 0;
    BOOL pn_bClosed = FALSE;
  };
  std::vector<SPlainNode> aNodes;
  auto Find = [&](const CVQ1NavigationMarkerEntity *pen) {
    for (INDEX i = 0; i < (INDEX)aNodes.size(); i++) {
      if (aNodes[i].pn_pen == pen) return i;
    }
    return (INDEX)-1;
  };
  aNodes.push_back(SPlainNode{penStart, penStart->GetPlacement().v});
  for (size_t i = 0; i < aNodes.size(); i++) {
    for (const Handle<CVQ1NavigationMarkerEntity> &hen : aNodes[i].pn_pen->en_ahenTargets) {
      CVQ1NavigationMarkerEntity *pen = hen.Get();
      if (pen != nullptr && Find(pen) < 0) aNodes.push_back(SPlainNode{pen, pen->GetPlacement().v});
    }
  }
  INDEX iGoal = -1;
  FLOAT fBest = 3e38f;
  for (INDEX i = 0; i < (INDEX)aNodes.size(); i++) {
    const Vector3f vDelta = aNodes[i].pn_vPos - vTarget;
    if (Dot(vDelta, vDelta) < fBest) {
      fBest = Dot(vDelta, vDelta);
      iGoal = i;
    }
  }
  if (iGoal <= 0) return nullptr;
  std::vector<INDEX> aiOpen = {0};
  while (!aiOpen.empty()) {
    size_t iBest = 0;
    for (size_t i = 1; i < aiOpen.size(); i++) {
      if (aNodes[aiOpen[i]].pn_fF < aNodes[aiOpen[iBest]].pn_fF) iBest = i;
    }
    const INDEX iCurrent = aiOpen[iBest];
    if (iCurrent == iGoal) break;
    aiOpen.erase(aiOpen.begin() + (ptrdiff_t)iBest);
    aNodes[iCurrent].pn_bClosed = TRUE;
    for (const Handle<CVQ1NavigationMarkerEntity> &hen : aNodes[iCurrent].pn_pen->en_ahenTargets) {
      if (hen.Get() == nullptr) continue;
      const INDEX iNext = Find(hen.Get());
      SPlainNode &pn = aNodes[iNext];
      if (pn.pn_bClosed) continue;
      const FLOAT fG = aNodes[iCurrent].pn_fG + Length(pn.pn_vPos - aNodes[iCurrent].pn_vPos);
      const BOOL bOpen = std::find(aiOpen.begin(), aiOpen.end(), iNext) != aiOpen.end();
      if (bOpen && !(fG < pn.pn_fG)) continue;
      if (!bOpen) {
        pn.pn_fH = Length(aNodes[iGoal].pn_vPos - pn.pn_vPos);
        aiOpen.push_back(iNext);
      }
      pn.pn_iParent = iCurrent;
      pn.pn_fG = fG;
      pn.pn_fF = fG + pn.pn_fH;
    }
  }
  INDEX iStep = iGoal;
  while (aNodes[iStep].pn_iParent != 0) iStep = aNodes[iStep].pn_iParent;
  return aNodes[iStep].pn_pen;
}

inline BOOL pkzIsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Runs the bytes; how many searches answered a marker, or -1 without bytes.
inline INDEX pkzFuzzNavigationGrid(const uint8_t *pubData, size_t ctBytes) {
  if (pubData == nullptr || ctBytes == 0) return -1;
  pkzNavigationGridDeclareTypes();
  SNavigationGridBytes ngb{pubData, ctBytes};
  const INDEX ctMarkers = 1 + ngb.Byte() % NAVIGATION_GRID_FUZZ_MAX_MARKERS;
  std::vector<CVQ1NavigationMarkerEntity *> apen;
  BOOL bFinite = TRUE;
  for (INDEX i = 0; i < ctMarkers; i++) {
    CVQ1NavigationMarkerEntity *pen = new (mdTypeOf<CVQ1NavigationMarkerEntity>()) CVQ1NavigationMarkerEntity;
    pen->OnCreate(nullptr);
    const Vector3f vPos = ngb.Position();
    bFinite = bFinite && pkzIsFinite(vPos);
    pen->SetPlacement(QuatVect(Quaternion::Identity(), vPos));
    apen.push_back(pen);
  }
  for (CVQ1NavigationMarkerEntity *pen : apen) {
    for (Handle<CVQ1NavigationMarkerEntity> &hen : pen->en_ahenTargets) {
      const INDEX iLink = ngb.Byte() % (ctMarkers + 1);
      hen = iLink < ctMarkers ? apen[iLink] : nullptr;
    }
  }
  INDEX ctAnswered = 0;
  for (INDEX iSearch = 0; iSearch < NAVIGATION_GRID_FUZZ_SEARCHES; iSearch++) {
    CVQ1NavigationMarkerEntity *penStart = apen[ngb.Byte() % ctMarkers];
    const Vector3f vTarget = ngb.Position();
    CVQ1NavigationMarkerEntity *penNext = navFindNextGridMarker(penStart, vTarget);
    if (penNext == nullptr) continue;
    ctAnswered++;
    FUZZ_CHECK(penNext != penStart);
    BOOL bLinked = FALSE;
    for (const Handle<CVQ1NavigationMarkerEntity> &hen : penStart->en_ahenTargets) bLinked = bLinked || hen.Get() == penNext;
    FUZZ_CHECK(bLinked);
    if (bFinite && pkzIsFinite(vTarget)) FUZZ_CHECK(penNext == pkzPlainGridSearch(penStart, vTarget));
  }
  for (CVQ1NavigationMarkerEntity *pen : apen) {
    pen->OnDelete();
    obDeleteObject(pen);
  }
  return ctAnswered;
}

// A 4 by 4 grid, each marker linked to its neighbours on the four sides
// and the last also to the first, searched towards points around it.
inline std::string pkzNavigationGridSeed(void) {
  std::string str;
  const INDEX ctSide = 4, ctMarkers = ctSide * ctSide;
  str.push_back((char)(ctMarkers - 1));
  for (INDEX i = 0; i < ctMarkers; i++) {
    str.push_back(0);
    str.push_back((char)(i % ctSide * 8));
    str.push_back(0);
    str.push_back((char)(i / ctSide * 8));
  }
  for (INDEX i = 0; i < ctMarkers; i++) {
    const INDEX iX = i % ctSide, iZ = i / ctSide;
    const INDEX aiLinks[6] = {iX > 0 ? i - 1 : ctMarkers, iX < ctSide - 1 ? i + 1 : ctMarkers,
                              iZ > 0 ? i - ctSide : ctMarkers, iZ < ctSide - 1 ? i + ctSide : ctMarkers,
                              i == ctMarkers - 1 ? 0 : ctMarkers, ctMarkers};
    for (INDEX iLink : aiLinks) str.push_back((char)iLink);
  }
  for (INDEX i = 0; i < 8; i++) {
    str.push_back((char)(i * 5));
    str.push_back(0);
    str.push_back((char)(i * 3));
    str.push_back(1);
    str.push_back((char)(12 - i * 2));
  }
  return str;
}
