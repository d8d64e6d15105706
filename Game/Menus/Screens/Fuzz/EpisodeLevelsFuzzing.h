#pragma once
// The level choice from any bytes, for the fuzz entry point and the test
// that runs its seeds: a level list and a player profile read from the
// bytes, then the list of an episode's (or the custom) levels the player
// may start and the info rows of each listed level, as the level screens
// build them. The bytes: a flag byte (bits 0-1 the cheat level, bit 2
// cooperative statistics, bit 3 the custom levels), the episode's selector
// byte, the number of levels, then per level a flag byte (bit 0 locked), an
// episode selector byte and a text of a length byte (the world, also shown
// as its name and estimated time), and last the profile as a metadata file
// (anything else: no profile). Whatever the bytes, every listed level is
// one the player may start, a level never played has one row and a played
// one seven to nine, and the cheat level is as before.

#include "Game/Menus/Screens/Levels/EpisodeLevelList.h"
#include "Game/Menus/Screens/Levels/EpisodeLevels.h"
#include "Game/Profile/ProfileLevelRecords.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include <cstddef>
#include <cstdint>
#include <string>

struct SEpisodeLevelsFuzzRun {
  INDEX elf_ctLevels = 0;
  INDEX elf_ctListed = 0;
  INDEX elf_ctPlayed = 0;
  BOOL elf_bProfile = FALSE;
  // A rule broken (nothing the bytes may cause).
  BOOL elf_bFault = FALSE;
};

inline const char *elfEpisodeName(uint8_t ubSelector) {
  static const char *const astrNames[] = {"First", "first", MEN_CUSTOM_EPISODE, "", "Second", "RORUEp.X=Ep"};
  return astrNames[ubSelector % (sizeof(astrNames) / sizeof(astrNames[0]))];
}

inline SEpisodeLevelsFuzzRun elfFuzzEpisodeLevels(const uint8_t *pubData, size_t ctBytes) {
  SEpisodeLevelsFuzzRun elf;
  size_t iByte = 0;
  auto Byte = [&]() -> uint8_t { return iByte < ctBytes ? pubData[iByte++] : 0; };
  const uint8_t ubFlags = Byte();
  const char *strEpisode = elfEpisodeName(Byte());
  const INDEX ctLevels = Byte() % 64;
  CStaticStackArray<SLevelInfo> ali;
  for (INDEX i = 0; i < ctLevels; i++) {
    const uint8_t ubLevel = Byte();
    const char *strLevelEpisode = elfEpisodeName(Byte());
    std::string strText;
    for (INDEX ct = Byte(); ct > 0; ct--) strText += (char)Byte();
    SLevelInfo &li = ali.Push();
    li.li_bLocked = (ubLevel & 1) != 0;
    li.li_strEpisodeName = strLevelEpisode;
    // A text ends at its first zero byte, as one from a file does.
    li.li_strWorldFileName = strText.c_str();
    li.li_strTitle = strText.c_str();
    li.li_strEstimatedTime = strText.c_str();
  }
  elf.elf_ctLevels = ali.Count();
  CPlayerProfile *ppp = iByte < ctBytes ? filFuzzReadObject<CPlayerProfile>(pubData + iByte, ctBytes - iByte) : nullptr;
  elf.elf_bProfile = ppp != nullptr;

  const INDEX iCheatsWas = cht_bEnableCheats;
  cht_bEnableCheats = ubFlags & 3;
  CStaticStackArray<SLevelInfo> aliListed;
  menCollectEpisodeLevels(ali, ppp, strEpisode, (ubFlags & 8) != 0, aliListed);
  elf.elf_ctListed = aliListed.Count();
  for (INDEX i = 0; i < aliListed.Count(); i++) {
    const SLevelInfo &li = aliListed[i];
    if (!menIsLevelAvailable(ppp, li)) elf.elf_bFault = TRUE;
    CGameTypeLevelStats gtls;
    if (ppp != nullptr) gtls = prjGetProfileLevelStats(ppp, li.li_strWorldFileName, (ubFlags & 4) != 0);
    CWidgetInfo wi;
    menFillLevelInfoRows(li, gtls, (ubFlags & 8) != 0, wi);
    const INDEX ctRows = wi.wi_awitlTextLines.Count();
    if (gtls.gtls_gdDifficulty == GD_NONE ? ctRows != 1 : ctRows < 7 || ctRows > 9) elf.elf_bFault = TRUE;
    if (gtls.gtls_gdDifficulty != GD_NONE) elf.elf_ctPlayed++;
  }
  if (ppp != nullptr) {
    (void)prjGetProfileLastCustomLevel(ppp);
    (void)prjHasFranticUnlock(ppp);
    (void)prjGetProfileDifficulty(ppp);
    prjDestroyProfile(ppp);
  }
  cht_bEnableCheats = iCheatsWas;
  return elf;
}

// The bytes of a level of a seed.
inline std::string elfSeedLevel(BOOL bLocked, uint8_t ubEpisode, const std::string &strWorld) {
  return std::string{(char)(bLocked ? 1 : 0), (char)ubEpisode, (char)strWorld.size()} + strWorld;
}
