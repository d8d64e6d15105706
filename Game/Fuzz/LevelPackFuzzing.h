#pragma once
// The grid puzzle's old level file from outside bytes, for the fuzz entry
// point and the test that runs it: the bytes become "Levels.bin", a game
// entity converts it into the level pack of its setup, and a session is set
// up on each imported level in a test world. Whatever the bytes, the pack
// holds 200 levels of 20 x 16 cells or none, every start lies on the grid
// and the entity keeps one session per setup.

#include "Game/Fuzz/ChapterSaveFuzzing.h"
#include "Game/Moreland/MorelandGameEntity.h"
#include "Engine/Files/FileSystems/MemoryFileSystem.h"
#include <cstdint>
#include <string>

#define MLV_FUZZ_FOLDER "Content/Moreland/"

// Sets the code of a cell in an image of the file.
inline void mlvFuzzSetCell(std::string &strFile, INDEX iLevel, INDEX iColumn, INDEX iRow, UBYTE ubCode) {
  char &ch = strFile[iLevel * MLV_BIN_LEVEL_BYTES + iRow * (MLV_BIN_COLUMNS / 2) + iColumn / 2];
  const UBYTE ub = (UBYTE)ch;
  ch = (char)(iColumn % 2 == 0 ? UBYTE((ub & 0x0F) | (ubCode << 4)) : UBYTE((ub & 0xF0) | ubCode));
}

// A file with a walled room on every level, a packet, a store place, an
// unknown object and a start cell on all levels but every tenth.
inline std::string mlvFuzzLevelFileSeed(void) {
  std::string str(MLV_BIN_FILE_BYTES, '\0');
  const auto Set = [&str](INDEX iLevel, INDEX iColumn, INDEX iRow, UBYTE ubCode) {
    mlvFuzzSetCell(str, iLevel, iColumn, iRow, ubCode);
  };
  for (INDEX iLevel = 0; iLevel < MLV_BIN_LEVELS; iLevel++) {
    for (INDEX i = 2; i <= 12; i++) {
      Set(iLevel, i, 2, 1);
      Set(iLevel, i, 10, 1);
    }
    for (INDEX i = 2; i <= 10; i++) {
      Set(iLevel, 2, i, 1);
      Set(iLevel, 12, i, 1);
    }
    Set(iLevel, 4, 4, 2);
    Set(iLevel, 8, 6, 4);
    Set(iLevel, 9, 7, 3);
    Set(iLevel, 10, 8, (UBYTE)(7 + iLevel % 9));
    if (iLevel % 10 != 0) Set(iLevel, 3 + iLevel % 9, 3 + iLevel % 7, (UBYTE)(5 + iLevel % 2));
  }
  return str;
}

inline CMemoryFileSystemImp &mlvFuzzFolder(void) {
  static CMemoryFileSystemImp *pfs = nullptr;
  if (pfs == nullptr) {
    pfs = new CMemoryFileSystemImp(MLV_FUZZ_FOLDER);
    filRegisterFileSystem(pfs);
  }
  return *pfs;
}

// The folder is first in the search order: it holds the file only while an
// input runs.
inline void mlvFuzzWriteLevelFile(const uint8_t *pubData, size_t ctBytes) {
  mlvFuzzFolder();
  fuzzWriteFolderFile(MLV_BIN_LEVEL_FILE, pubData, ctBytes);
}

inline void mlvFuzzDeleteLevelFile(void) {
  CExceptionContext ec;
  FUZZ_CHECK(mlvFuzzFolder().Delete_t(ec, MLV_BIN_LEVEL_FILE));
}

// Checks a session set up on a level of the pack.
inline void mlvFuzzCheckSession(const CGameSession &gs) {
  const INDEX ctCells = MLV_BIN_COLUMNS * MLV_BIN_ROWS;
  FUZZ_CHECK(gs.gs_aleStaticElements.Count() == ctCells && gs.gs_aleDynamicElements.Count() == ctCells);
  for (INDEX i = 0; i < ctCells; i++) {
    FUZZ_CHECK(gs.gs_aleStaticElements[i].le_letType >= LET_NOTHING && gs.gs_aleStaticElements[i].le_letType <= LET_UNKNOWN);
    FUZZ_CHECK(gs.gs_aleDynamicElements[i].le_letType >= LET_NOTHING && gs.gs_aleDynamicElements[i].le_letType <= LET_UNKNOWN);
  }
  for (INDEX i = 0; i < gs.gs_aspPlayers.Count(); i++) {
    const CSessionPlayer &sp = gs.gs_aspPlayers[i];
    FUZZ_CHECK(sp.sp_iPlayerX >= 0 && sp.sp_iPlayerX < MLV_BIN_COLUMNS);
    FUZZ_CHECK(sp.sp_iPlayerY >= 0 && sp.sp_iPlayerY < MLV_BIN_ROWS);
  }
}

// Runs the bytes; the number of levels imported. The file is content that
// must be signed to be imported at play: here its signature is not asked
// for, and a setup that converts it at play is left with an empty pack.
inline INDEX mlvFuzzLevelPack(const uint8_t *pubData, size_t ctBytes) {
  SChapterFuzzWorld &cfw = gamFuzzChapterWorld();
  CChapterFuzzScope cfs(cfw);
  mlvFuzzWriteLevelFile(pubData, ctBytes);
  Ptr<CLevelPack> plp = new (mdTypeOf<CLevelPack>()) CLevelPack;
  {
    CExceptionContext ec;
    CStream strm;
    strm.Open_t(ec, MLV_BIN_LEVEL_FILE, "rU");
    plp.Get()->ImportBinLevelPack(ec, strm);
  }
  const INDEX ctLevels = plp.Get()->ls_aldLevels.Count();
  FUZZ_CHECK(ctLevels == 0 || ctLevels == MLV_BIN_LEVELS);

  CMorelandGameProperties *pmgp = new (mdTypeOf<CMorelandGameProperties>()) CMorelandGameProperties;
  for (INDEX iSetup = 0; iSetup < 2; iSetup++) {
    CSessionSetup &ss = pmgp->ep_assSessionSetup.Push();
    ss.ss_plpLevelPack = plp;
    ss.ss_bConvertBinLevelPack = iSetup == 1;
    ss.ss_iLevel = 250;
    for (INDEX iAbility = PA_PUSH; iAbility <= PA_PLAY_SOLUTION; iAbility++) {
      ss.ss_apldPlayers.Push().spd_bpaPlayerAbility = (MorelandPlayerAbility)iAbility;
    }
  }
  CMorelandGameEntity *pen = new (mdTypeOf<CMorelandGameEntity>()) CMorelandGameEntity;
  pen->OnCreate(pmgp);
  pen->OnBoot();
  pen->OnStep();
  FUZZ_CHECK(pen->en_agsGameSessions.Count() == 2);
  const CSessionSetup &ss = pmgp->ep_assSessionSetup[0];
  FUZZ_CHECK(ss.ss_iLevel == (ctLevels == 0 ? -1 : ctLevels - 1));
  const CSessionSetup &ssConverted = pmgp->ep_assSessionSetup[1];
  FUZZ_CHECK(!ssConverted.ss_bConvertBinLevelPack && ssConverted.ss_plpLevelPack.Get() != plp.Get());
  FUZZ_CHECK(ssConverted.ss_plpLevelPack.Get()->ls_aldLevels.Count() == 0 && ssConverted.ss_iLevel == -1);

  for (INDEX iLevel = 0; iLevel < ctLevels; iLevel++) {
    FUZZ_CHECK(plp.Get()->ls_aldLevels[iLevel].ld_apslPlayerStartLocation.Count() == MLV_BIN_STARTS);
    CGameSession gs;
    CSessionSetup ssLevel = ss;
    ssLevel.ss_iLevel = iLevel;
    gs.Initialize(pen, ssLevel);
    FUZZ_CHECK(gs.gs_iLevel == iLevel && gs.gs_aspPlayers.Count() == ss.ss_apldPlayers.Count());
    mlvFuzzCheckSession(gs);
    gs.Step();
    gs.Clear();
  }
  pen->OnDelete();
  obDeleteObject(pen);
  obDeleteObject(pmgp);
  mlvFuzzDeleteLevelFile();
  mlvReleaseWalkSound();
  resRunPendingResourceTasks();
  return ctLevels;
}
