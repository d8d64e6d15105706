#pragma once
// Destruction holders (".dtn") from outside bytes for the fuzz entry point
// and its seed test: each read anew and kept for one platform mask after
// another; what stays serves the mask, in the file's order.

#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Model/Resources/Configurations/DestructionHolder.h"
#include <vector>

// The masks a read holder is kept for: each platform, two together, all,
// none, and bits no platform has.
inline const std::vector<ULONG> &dtnFuzzMasks(void) {
  static const std::vector<ULONG> aul = {PLA_PC, PLA_XBOX, PLA_XENON, PLA_CELL, PLA_PC | PLA_CELL,
                                         DC_KNOWN_PLATFORMS, 0, 0xFFFFFFF0UL};
  return aul;
}

// One input: for each mask the holder read from the bytes, kept for it and
// described; the count of configurations kept over all masks.
inline INDEX dtnFuzzHolder(const uint8_t *pubData, size_t ctBytes) {
  INDEX ctKept = 0;
  for (ULONG ulMask : dtnFuzzMasks()) {
    Ptr<CDestructionHolder> pdh = texFuzzReadObject<CDestructionHolder>(pubData, ctBytes);
    if (pdh.Get() == nullptr) return ctKept;
    pdh->Finalize(ulMask);
    for (INDEX i = 0; i < pdh->dh_cdcConfigs.Count(); i++) {
      const CDestructionConfig *pdc = pdh->dh_cdcConfigs[i];
      FUZZ_CHECK(pdc != nullptr && pdc->IsForPlatforms(ulMask));
      FUZZ_CHECK((pdc->dc_plaPlatform & ~DC_KNOWN_PLATFORMS) == 0);
    }
    CString strDescription;
    pdh->GetDescription(strDescription);
    FUZZ_CHECK(strDescription == CString::PrintF("%1 configs", (INDEX)pdh->dh_cdcConfigs.Count()));
    ctKept += pdh->dh_cdcConfigs.Count();
  }
  return ctKept;
}

// A holder of named configurations for PC, Xbox and both, the last with
// its animations and the original model kept.
inline CDestructionHolder *dtnFuzzSeedHolder(void) {
  CDestructionHolder *pdh = new (mdTypeOf<CDestructionHolder>()) CDestructionHolder;
  const struct {
    const char *strName;
    ULONG ulPlatform;
  } aConfigs[] = {{"PC", PLA_PC}, {"Xbox", PLA_XBOX}, {"Both", PLA_PC | PLA_XBOX}};
  for (const auto &c : aConfigs) {
    CDestructionConfig *pdc = new (mdTypeOf<CDestructionConfig>()) CDestructionConfig;
    pdc->dc_idName = IDENT(c.strName);
    pdc->dc_plaPlatform = c.ulPlatform;
    pdh->dh_cdcConfigs.Add(pdc);
  }
  CDestructionConfig *pdcBoth = pdh->dh_cdcConfigs[2];
  pdcBoth->dc_bKeepOriginalModel = TRUE;
  pdcBoth->dc_idShakeAnimation = IDENT("Shake");
  pdcBoth->dc_idLifeAnimation = IDENT("Life");
  return pdh;
}
