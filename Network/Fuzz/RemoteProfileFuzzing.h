#pragma once
// Any bytes as the player profile of the store's remote storage, for the
// fuzz entry point and the test that runs it: the store environment's
// game-data store reads them as it reads "PlayerProfile.dat" (size, then
// signature, then the metadata). The types must be declared.

#include "Network/Store/SteamGameDataManagerImp.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cstdint>

// Whether the bytes gave a profile object.
inline BOOL netfuzzRemoteProfile(const uint8_t *pubData, size_t ctBytes) {
  static CSteamGameDataManagerImp *pgdmi = new (mdTypeOf<CSteamGameDataManagerImp>()) CSteamGameDataManagerImp;
  const SLONG slMax = pgdmi->gdmi_gds.GetMaxPlayerProfileSize();
  // Anything longer is refused by its size alone, as one byte more is.
  const INDEX ctRead = ctBytes > (size_t)slMax ? slMax + 1 : (INDEX)ctBytes;
  const CMetaPointer mp = pgdmi->ReadProfileBytes(pubData, ctRead);
  if (!mp.IsValid()) return FALSE;
  FUZZ_CHECK(ctRead > 0 && ctRead <= slMax);
  FUZZ_CHECK(mp.mp_pdtDataType != nullptr && mp.mp_pvObject != nullptr);
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
  return TRUE;
}
