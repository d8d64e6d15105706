// Finding a console variable by its name with the letter case ignored. The
// option screens and the console ask for hundreds of names a layout, so the
// answer comes from an index of the declared globals instead of a walk over
// all of them; the index is made again whenever a declaration came or went.
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <vector>

namespace {

inline ULONG CvarLookupFold(char ch) {
  const ULONG ul = (UBYTE)ch;
  return ul >= 'A' && ul <= 'Z' ? ul + ('a' - 'A') : ul;
}

// FNV-1a over the ASCII-folded bytes: names equal but for the case hash
// equal.
ULONG CvarLookupHash(const char *strName) {
  ULONG ulHash = 2166136261UL;
  for (const char *pch = strName; *pch != 0; pch++) ulHash = (ulHash ^ CvarLookupFold(*pch)) * 16777619UL;
  return ulHash;
}

BOOL CvarLookupSameName(const char *str1, const char *str2) {
  for (;; str1++, str2++) {
    if (CvarLookupFold(*str1) != CvarLookupFold(*str2)) return FALSE;
    if (*str1 == 0) return TRUE;
  }
}

// Open addressing over the console variables: each slot holds a position in
// the declared list (-1 empty); of names equal but for the case only the
// first declared is entered, which is the one a walk in order would find.
struct SCvarNameIndex {
  ULONG cni_ulGeneration = 0;
  INDEX cni_ctGlobals = -1;
  std::vector<INDEX> cni_aiSlots;
  std::vector<ULONG> cni_aulHashes;

  BOOL IsCurrent(const CStaticStackArray<CDeclaredGlobal *> &apdg) const {
    return cni_ctGlobals == apdg.Count() && cni_ulGeneration == mdGetDeclarationGeneration();
  }

  void Rebuild(const CStaticStackArray<CDeclaredGlobal *> &apdg) {
    INDEX ctVariables = 0;
    for (INDEX i = 0; i < apdg.Count(); i++) ctVariables += cvarIsConsoleVariable(apdg[i]) ? 1 : 0;
    size_t ctSlots = 16;
    while (ctSlots < (size_t)ctVariables * 2) ctSlots *= 2;
    cni_aiSlots.assign(ctSlots, -1);
    cni_aulHashes.assign(ctSlots, 0);
    for (INDEX i = 0; i < apdg.Count(); i++) {
      const CDeclaredGlobal *pdg = apdg[i];
      if (!cvarIsConsoleVariable(pdg)) continue;
      const char *strName = pdg->dg_idName.GetName();
      const ULONG ulHash = CvarLookupHash(strName);
      size_t iSlot = ulHash & (ctSlots - 1);
      BOOL bTaken = FALSE;
      while (cni_aiSlots[iSlot] >= 0) {
        if (cni_aulHashes[iSlot] == ulHash && CvarLookupSameName(apdg[cni_aiSlots[iSlot]]->dg_idName.GetName(), strName)) {
          bTaken = TRUE;
          break;
        }
        iSlot = (iSlot + 1) & (ctSlots - 1);
      }
      if (bTaken) continue;
      cni_aiSlots[iSlot] = i;
      cni_aulHashes[iSlot] = ulHash;
    }
    cni_ctGlobals = apdg.Count();
    cni_ulGeneration = mdGetDeclarationGeneration();
  }

  CDeclaredGlobal *Find(const CStaticStackArray<CDeclaredGlobal *> &apdg, const char *strName) const {
    const size_t ctSlots = cni_aiSlots.size();
    const ULONG ulHash = CvarLookupHash(strName);
    for (size_t iSlot = ulHash & (ctSlots - 1); cni_aiSlots[iSlot] >= 0; iSlot = (iSlot + 1) & (ctSlots - 1)) {
      if (cni_aulHashes[iSlot] != ulHash) continue;
      CDeclaredGlobal *pdg = apdg[cni_aiSlots[iSlot]];
      if (CvarLookupSameName(pdg->dg_idName.GetName(), strName)) return pdg;
    }
    return nullptr;
  }
};

SCvarNameIndex &CvarNameIndex(void) {
  // Lives to the end of the run, like the list it indexes.
  static SCvarNameIndex *pcni = new SCvarNameIndex;
  return *pcni;
}

}  // namespace

CDeclaredGlobal *cvarFindDeclared(const char *strName) {
  CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  SCvarNameIndex &cni = CvarNameIndex();
  if (!cni.IsCurrent(apdg)) cni.Rebuild(apdg);
  // A null name is the empty one, which no declaration has.
  return cni.Find(apdg, strNonNull(strName));
}
