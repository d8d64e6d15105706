#pragma once
// The assistant's message holder read from outside bytes (as a saved game
// holds it with the player's inventory), for the fuzz entry point and the
// test that runs its seeds. The messages it names are files of the fuzz
// folder. Whatever the bytes hold, a holder read has its seven themes under
// their names, only records with message data, last viewed indices within
// their themes, paths that lead to a message or nowhere (-1, -1) and an age
// counter past every held age; collecting sorts newest first, a held message
// is found where it is, a copy and a write and read back equal it, and a new
// message goes in once with the next age.

#include "Game/Player/Fuzz/OrvantaMessageFiles.h"
#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cstddef>
#include <cstdint>
#include <string>

#define NMH_FUZZ_MESSAGES FUZZ_FOLDER "Messages/"

// The message files the holders name, written as official content: one of
// each category, and one without text.
inline void nmhFuzzWriteMessageFiles(void) {
  static const struct {
    const char *strName;
    OrvantaMessageCategory nmc;
    const char *strText;
  } _aFiles[] = {
    {NMH_FUZZ_MESSAGES "Strategy.rsc", NMC_STRATEGY, "Strategy\nKeep moving."},
    {NMH_FUZZ_MESSAGES "Hint.rsc", NMC_HINT, "Hint\nUse the switch."},
    {NMH_FUZZ_MESSAGES "Enemy.rsc", NMC_ENEMY, "Enemy\nIt bites."},
    {NMH_FUZZ_MESSAGES "Weapon.rsc", NMC_WEAPON, "Weapon\nIt shoots."},
    {NMH_FUZZ_MESSAGES "Empty.rsc", NMC_HINT, nullptr},
  };
  for (const auto &f : _aFiles) {
    const std::string strBytes = nmhMessageFileBytes(f.strName, f.nmc, f.strText);
    nmhWriteContentFile(f.strName, strBytes);
  }
}

// What a run left in the stock goes. The fuzzer forgets the whole stock;
// inside a test program, where others hold resources, only what nothing
// uses goes.
inline void nmhFuzzForget(BOOL bForgetWholeStock) {
  if (bForgetWholeStock) {
    fuzzForgetFiles();
    return;
  }
  resRunPendingResourceTasks();
  resFreeUnusedStock();
  resRunPendingResourceTasks();
}

// The bytes of the holder as a file.
inline std::string nmhFuzzHolderBytes(COrvantaMessageHolder &nmh) {
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<COrvantaMessageHolder>(), &nmh);
  FUZZ_CHECK(!ec.HasException());
  return fuzzStreamBytes(strm);
}

// The holder the bytes hold as a file; null when they hold none (another
// object read is deleted).
inline COrvantaMessageHolder *nmhFuzzReadHolder(const std::string &strBytes) {
  CExceptionContext ecMake;
  CStream strm;
  strm.CreateMemoryStream_t(ecMake, reinterpret_cast<const UBYTE *>(strBytes.data()), (SLONG)strBytes.size());
  FUZZ_CHECK(!ecMake.HasException());
  CExceptionContext ec;
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  // Damaged files may name others to load: those loads end here.
  resRunPendingResourceTasks();
  if (ec.HasException() || mp.mp_pvObject == nullptr) return nullptr;
  if (mp.mp_pdtDataType != mdTypeOf<COrvantaMessageHolder>()) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return nullptr;
  }
  return static_cast<COrvantaMessageHolder *>(mp.mp_pvObject);
}

// A holder with messages in three themes: read and unread, a last viewed
// one and both paths.
inline std::string nmhFuzzHolderSeed(BOOL bForgetWholeStock = TRUE) {
  fuzzDeclareEngine();
  nmhFuzzWriteMessageFiles();
  COrvantaMessageHolder nmh;
  OrvantaMessagePath nmp;
  for (const char *strName : {"Weapon.rsc", "Hint.rsc", "Strategy.rsc", "Enemy.rsc"}) {
    const Ptr<COrvantaMessageData> pnmd = COrvantaMessageData::Obtain((CString(NMH_FUZZ_MESSAGES) + strName).ConstData());
    FUZZ_CHECK(nmh.AddMessage(pnmd.Get(), nmp, strName[0] == 'H'));
  }
  nmh.nmh_nmpDefaultMessage = nmp;
  nmh.nmh_nmpLevelMessage.nmp_ntTheme = NT_HINTS;
  nmh.nmh_nmpLevelMessage.nmp_iMessageIndex = 0;
  nmh.SetLastViewed(NT_WEAPONS, 0);
  nmh.nmh_bShowDefaultMessage = FALSE;
  const std::string strBytes = nmhFuzzHolderBytes(nmh);
  nmh.Clear();
  nmhFuzzForget(bForgetWholeStock);
  return strBytes;
}

inline BOOL nmhFuzzPathIsSound(const COrvantaMessageHolder &nmh, const OrvantaMessagePath &nmp) {
  if (nmp.nmp_ntTheme == -1 && nmp.nmp_iMessageIndex == -1) return TRUE;
  return nmp.nmp_ntTheme >= 0 && nmp.nmp_ntTheme < nmh.nmh_antThemes.Count() && nmp.nmp_iMessageIndex >= 0 &&
         nmp.nmp_iMessageIndex < nmh.nmh_antThemes[nmp.nmp_ntTheme].nt_anmMessages.Count();
}

inline BOOL nmhFuzzHolderIsSound(const COrvantaMessageHolder &nmh) {
  static const char *const _astrNames[NMH_THEME_COUNT] = {"Strategy", "Hints",      "Map", "Enemies",
                                                           "Weapons",  "Statistics", "Exit"};
  if (nmh.nmh_antThemes.Count() != NMH_THEME_COUNT) return FALSE;
  for (INDEX iTheme = 0; iTheme < NMH_THEME_COUNT; iTheme++) {
    const COrvantaTheme2 &nt = nmh.nmh_antThemes[iTheme];
    if (strcmp(nt.nt_strName, _astrNames[iTheme]) != 0) return FALSE;
    if (nt.nt_iLastViewed < -1 || nt.nt_iLastViewed >= nt.nt_anmMessages.Count()) return FALSE;
    for (INDEX i = 0; i < nt.nt_anmMessages.Count(); i++) {
      const COrvantaMessage2 &nm = nt.nt_anmMessages[i];
      if (nm.nm_nmdMessage.Get() == nullptr || (nm.nm_bRead != 0 && nm.nm_bRead != 1)) return FALSE;
      if (nm.nm_iCreateAge >= nmh.nmh_iMessageCreateAge) return FALSE;
    }
  }
  return nmh.nmh_iMessageCreateAge >= 1 && nmhFuzzPathIsSound(nmh, nmh.nmh_nmpDefaultMessage) &&
         nmhFuzzPathIsSound(nmh, nmh.nmh_nmpLevelMessage);
}

// Whether two holders hold the same, message for message.
inline BOOL nmhFuzzHoldersAreEqual(const COrvantaMessageHolder &nmhA, const COrvantaMessageHolder &nmhB) {
  if (nmhA.nmh_antThemes.Count() != nmhB.nmh_antThemes.Count()) return FALSE;
  for (INDEX iTheme = 0; iTheme < nmhA.nmh_antThemes.Count(); iTheme++) {
    const COrvantaTheme2 &ntA = nmhA.nmh_antThemes[iTheme], &ntB = nmhB.nmh_antThemes[iTheme];
    if (strcmp(ntA.nt_strName, ntB.nt_strName) != 0 || ntA.nt_iLastViewed != ntB.nt_iLastViewed ||
        ntA.nt_anmMessages.Count() != ntB.nt_anmMessages.Count()) {
      return FALSE;
    }
    for (INDEX i = 0; i < ntA.nt_anmMessages.Count(); i++) {
      const COrvantaMessage2 &nmA = ntA.nt_anmMessages[i], &nmB = ntB.nt_anmMessages[i];
      if (nmA.nm_nmdMessage.Get() != nmB.nm_nmdMessage.Get() || nmA.nm_bRead != nmB.nm_bRead ||
          nmA.nm_iCreateAge != nmB.nm_iCreateAge) {
        return FALSE;
      }
    }
  }
  const auto SamePath = [](const OrvantaMessagePath &a, const OrvantaMessagePath &b) {
    return a.nmp_ntTheme == b.nmp_ntTheme && a.nmp_iMessageIndex == b.nmp_iMessageIndex;
  };
  return nmhA.nmh_iMessageCreateAge == nmhB.nmh_iMessageCreateAge &&
         nmhA.nmh_bShowDefaultMessage == nmhB.nmh_bShowDefaultMessage &&
         nmhA.nmh_bShowLevelMessage == nmhB.nmh_bShowLevelMessage && nmhA.nmh_bNewMessages == nmhB.nmh_bNewMessages &&
         SamePath(nmhA.nmh_nmpDefaultMessage, nmhB.nmh_nmpDefaultMessage) &&
         SamePath(nmhA.nmh_nmpLevelMessage, nmhB.nmh_nmpLevelMessage);
}

// Runs the bytes; 1 when they held a holder, else 0.
inline INDEX nmhFuzzHolder(const uint8_t *pubData, size_t ctBytes, BOOL bForgetWholeStock = TRUE) {
  fuzzDeclareEngine();
  nmhFuzzWriteMessageFiles();
  INDEX ctRead = 0;
  COrvantaMessageHolder *pnmh = nmhFuzzReadHolder(std::string(reinterpret_cast<const char *>(pubData), ctBytes));
  if (pnmh != nullptr) {
    ctRead = 1;
    COrvantaMessageHolder &nmh = *pnmh;
    FUZZ_CHECK(nmhFuzzHolderIsSound(nmh));
    // Collected newest first, every unread message once.
    COrvantaMessagePaths anmp;
    nmh.CollectUnreadMessages(anmp, TRUE);
    INDEX ctUnread = 0;
    for (INDEX iTheme = 0; iTheme < NMH_THEME_COUNT; iTheme++) {
      const CStaticStackArray<COrvantaMessage2> &anm = nmh.nmh_antThemes[iTheme].nt_anmMessages;
      for (INDEX i = 0; i < anm.Count(); i++) {
        ctUnread += anm[i].nm_bRead ? 0 : 1;
        // A held message is found where the first record of it is.
        OrvantaMessagePath nmp;
        if (nmh.FindMessagePath(anm[i].nm_nmdMessage.Get(), nmp)) {
          FUZZ_CHECK(nmh.GetMessage(nmp.nmp_ntTheme, nmp.nmp_iMessageIndex)->nm_nmdMessage.Get() ==
                     anm[i].nm_nmdMessage.Get());
        }
      }
    }
    FUZZ_CHECK(anmp.Count() == ctUnread);
    for (INDEX i = 0; i < anmp.Count(); i++) {
      const COrvantaMessage2 *pnm = nmh.GetMessage(anmp[i].nmp_ntTheme, anmp[i].nmp_iMessageIndex);
      FUZZ_CHECK(pnm != nullptr && !pnm->nm_bRead);
      if (i > 0) {
        FUZZ_CHECK(nmh.GetMessage(anmp[i - 1].nmp_ntTheme, anmp[i - 1].nmp_iMessageIndex)->nm_iCreateAge >=
                   pnm->nm_iCreateAge);
      }
    }
    // Copied, and written and read back, it is the same holder.
    const COrvantaMessageHolder nmhCopy(nmh);
    FUZZ_CHECK(nmhFuzzHoldersAreEqual(nmhCopy, nmh));
    COrvantaMessageHolder *pnmhBack = nmhFuzzReadHolder(nmhFuzzHolderBytes(nmh));
    FUZZ_CHECK(pnmhBack != nullptr && nmhFuzzHoldersAreEqual(*pnmhBack, nmh));
    mdDeleteObject(mdTypeOf<COrvantaMessageHolder>(), pnmhBack);
    // A new message goes in once, with the next age.
    const Ptr<COrvantaMessageData> pnmd = nmhNewMessage(NMC_WEAPON, "New\nOne");
    const INDEX iAge = nmh.nmh_iMessageCreateAge;
    OrvantaMessagePath nmp;
    FUZZ_CHECK(nmh.AddMessage(pnmd.Get(), nmp, FALSE));
    const COrvantaMessage2 *pnm = nmh.GetMessage(nmp.nmp_ntTheme, nmp.nmp_iMessageIndex);
    FUZZ_CHECK(pnm != nullptr && pnm->nm_nmdMessage.Get() == pnmd.Get() && pnm->nm_iCreateAge == iAge);
    FUZZ_CHECK(!nmh.AddMessage(pnmd.Get(), nmp, FALSE));
    mdDeleteObject(mdTypeOf<COrvantaMessageHolder>(), pnmh);
  }
  nmhFuzzForget(bForgetWholeStock);
  return ctRead;
}
