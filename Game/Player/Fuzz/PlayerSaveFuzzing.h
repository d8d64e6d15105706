#pragma once
// A player's save and an inventory read from outside bytes (a saved game),
// for the fuzz entry point and the test that runs it. The bytes before the
// file marker are read as the save's file, those after it as the
// inventory's. Whatever they hold, the save keeps the weapons there are,
// ammunition within -1..999, no negative lives and a name of at most 64
// characters; both describe themselves, and the inventory copies into
// another (one holding messages of its own) as an equal inventory.

#include "Game/Player/Fuzz/PlayerInventoryFuzzing.h"
#include "Game/Player/PlayerSave.h"
#include "Game/Player/Inventory/PlayerInventory.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Text/WString.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cstdint>
#include <cstring>
#include <string>

// The object of the type that the bytes hold as a file; null when they
// hold none or another (which is deleted).
inline void *plrFuzzReadObject(const std::string &strBytes, CDataType *pdt) {
  CExceptionContext ecMake;
  CStream strm;
  strm.CreateMemoryStream_t(ecMake, reinterpret_cast<const UBYTE *>(strBytes.data()), (SLONG)strBytes.size());
  FUZZ_CHECK(!ecMake.HasException());
  CExceptionContext ec;
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  // Damaged files may name others to load: those loads end here.
  resRunPendingResourceTasks();
  if (ec.HasException() || mp.mp_pvObject == nullptr) return nullptr;
  if (mp.mp_pdtDataType != pdt) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return nullptr;
  }
  return mp.mp_pvObject;
}

inline std::string plrFuzzWrittenObject(CDataType *pdt, void *pvObject) {
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, pdt, pvObject);
  FUZZ_CHECK(!ec.HasException());
  return fuzzStreamBytes(strm);
}

// A save and an inventory as a saved game holds them, split by the marker.
inline std::string plrFuzzSaveSeed(void) {
  pupFuzzDeclareTypes();
  CPlayerSave ps;
  ps.ps_strPlayerName = "Ann";
  ps.ps_ulWeapons = 0x2BFD;
  ps.ps_wiLastSelectedWeapon = WI_TOMMY_GUN;
  for (INDEX i = 0; i < PLAYER_SAVE_AMMO_SLOTS; i++) ps.ps_aslAmmoQuantity[i] = i * 50;
  ps.ps_slHealth = 90;
  ps.ps_slArmor = 40;
  ps.ps_ctLives = 3;
  CPlayerInventory pi;
  pi.pi_ulWeapons.Set(0x45);
  pi.pi_ulDoubleWeapons.Set(0x8);
  for (INDEX i = 0; i < PI_AMMO_COUNT; i++) pi.pi_aslAmmoQuantity[i].Set(i * 20 - 1);
  pi.pi_ctLives = 2;
  return plrFuzzWrittenObject(mdTypeOf<CPlayerSave>(), &ps) + FUZZ_FILE_MARKER +
         plrFuzzWrittenObject(mdTypeOf<CPlayerInventory>(), &pi);
}

inline BOOL plrFuzzSaveIsSound(const CPlayerSave &ps) {
  if ((ps.ps_ulWeapons | ps.ps_ulDoubledWeapons) & ~(ULONG)PI_VALID_WEAPONS || ps.ps_ctLives < 0) return FALSE;
  for (SLONG sl : ps.ps_aslAmmoQuantity) {
    if (sl < -1 || sl > PI_MOST_AMMO) return FALSE;
  }
  INDEX iPos = 0;
  INDEX ctChars = 0;
  while (strDecodeUTF8Char(ps.ps_strPlayerName.ConstData(), iPos) != 0) ctChars++;
  return ctChars <= PLAYER_SAVE_NAME_LENGTH;
}

// Whether two inventories hold the same.
inline BOOL plrFuzzInventoriesAreEqual(const CPlayerInventory &piA, const CPlayerInventory &piB) {
  for (INDEX i = 0; i < PI_POWERUP_COUNT; i++) {
    if (piA.pi_atmPowerUp[i] != piB.pi_atmPowerUp[i]) return FALSE;
  }
  for (INDEX i = 0; i < PI_AMMO_COUNT; i++) {
    if (piA.pi_aslAmmoQuantity[i].ss_slValue != piB.pi_aslAmmoQuantity[i].ss_slValue) return FALSE;
  }
  const COrvantaMessageHolder &nmhA = piA.pi_nmh;
  const COrvantaMessageHolder &nmhB = piB.pi_nmh;
  if (nmhA.nmh_antThemes.Count() != nmhB.nmh_antThemes.Count()) return FALSE;
  for (INDEX i = 0; i < nmhA.nmh_antThemes.Count(); i++) {
    const COrvantaTheme2 &ntA = nmhA.nmh_antThemes[i];
    const COrvantaTheme2 &ntB = nmhB.nmh_antThemes[i];
    if (!(ntA.nt_strName == ntB.nt_strName) || ntA.nt_iLastViewed != ntB.nt_iLastViewed ||
        ntA.nt_anmMessages.Count() != ntB.nt_anmMessages.Count()) {
      return FALSE;
    }
  }
  return piA.pi_penOwner == piB.pi_penOwner && piA.pi_ctLives == piB.pi_ctLives &&
         piA.pi_ulWeapons.ss_slValue == piB.pi_ulWeapons.ss_slValue &&
         piA.pi_ulDoubleWeapons.ss_slValue == piB.pi_ulDoubleWeapons.ss_slValue &&
         nmhA.nmh_iMessageCreateAge == nmhB.nmh_iMessageCreateAge && nmhA.nmh_bNewMessages == nmhB.nmh_bNewMessages;
}

// Runs the bytes; how many of the two objects they held. The tamper flag a
// damaged guarded value raises is put back.
inline INDEX plrFuzzSave(const uint8_t *pubData, size_t ctBytes) {
  pupFuzzDeclareTypes();
  const ULONG ulTampered = syn_ulTampered.load();
  const std::string strAll(reinterpret_cast<const char *>(pubData), ctBytes);
  const size_t iMarker = strAll.find(FUZZ_FILE_MARKER);
  const std::string strSave = strAll.substr(0, iMarker);
  const std::string strInventory =
    iMarker == std::string::npos ? std::string() : strAll.substr(iMarker + sizeof(FUZZ_FILE_MARKER) - 1);
  INDEX ctRead = 0;

  if (CPlayerSave *pps = static_cast<CPlayerSave *>(plrFuzzReadObject(strSave, mdTypeOf<CPlayerSave>()))) {
    ctRead++;
    FUZZ_CHECK(plrFuzzSaveIsSound(*pps));
    const CString strDescription = pps->GetDescription();
    FUZZ_CHECK(strFindNoCase(strDescription, "Player name: ") == 0);
    obDeleteObject(pps);
  }

  CPlayerInventory *ppiRead =
    static_cast<CPlayerInventory *>(plrFuzzReadObject(strInventory, mdTypeOf<CPlayerInventory>()));
  if (ppiRead != nullptr) {
    ctRead++;
    // As a player does with what it reads.
    ppiRead->KeepValid();
    FUZZ_CHECK(plrFuzzInventoryIsSound(*ppiRead));
    const CString strDescription = ppiRead->GetDescription();
    FUZZ_CHECK(strFindNoCase(strDescription, "Count of lives: ") == 0);
    // Into an inventory with messages of its own, and back out of a copy.
    CPlayerInventory pi;
    Ptr<COrvantaMessageData> pres = new (mdTypeOf<COrvantaMessageData>()) COrvantaMessageData;
    pi.pi_nmh.nmh_antThemes[0].nt_anmMessages.Push(COrvantaMessage2{pres, FALSE, 1});
    pi = *ppiRead;
    FUZZ_CHECK(plrFuzzInventoriesAreEqual(pi, *ppiRead));
    FUZZ_CHECK(pres->so_ctReferences == 1);
    const CPlayerInventory piMade(pi);
    FUZZ_CHECK(plrFuzzInventoriesAreEqual(piMade, *ppiRead));
    FUZZ_CHECK(strcmp(piMade.GetDescription(), strDescription) == 0);
    mdDeleteObject(mdTypeOf<CPlayerInventory>(), ppiRead);
  }
  syn_ulTampered.store(ulTampered);
  return ctRead;
}
