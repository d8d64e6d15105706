#pragma once
// A level pack from outside bytes, played: the bytes after a short header
// are the pack's metadata file; each of its first levels is set up in a
// session of two players, started and stepped 500 times with controls made
// from the header. Whatever the pack holds, a played level keeps its
// players and the history position on the board and within the history.

#include "Game/Fuzz/ChapterSaveFuzzing.h"
#include "Game/Moreland/GameSession.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <cstddef>
#include <cstdint>
#include <string>

// Header: four bytes that seed the controls, one that gives the two
// players' abilities (two bits each).
inline constexpr size_t MLV_PLAY_FUZZ_HEADER = 5;
inline constexpr INDEX MLV_PLAY_FUZZ_STEPS = 500;
inline constexpr INDEX MLV_PLAY_FUZZ_LEVELS = 4;
inline constexpr FLOAT MLV_PLAY_FUZZ_TICK = 0.05f;

inline void mlvFuzzCheckPlayed(const CGameSession &gs) {
  FUZZ_CHECK(gs.gs_iNextActionNo >= 0 && gs.gs_iNextActionNo <= gs.gs_apaActions.Count());
  const CLevelData *pld = gs.GetPlayedLevel();
  if (pld == nullptr) return;
  for (INDEX i = 0; i < gs.gs_aspPlayers.Count(); i++) {
    const CSessionPlayer &sp = gs.gs_aspPlayers[i];
    FUZZ_CHECK(gs.IsInGrid(sp.sp_iPlayerX, sp.sp_iPlayerY));
    FUZZ_CHECK(sp.sp_ectCursor >= ECT_NOTHING && sp.sp_ectCursor < ECT_EOF);
    if (sp.sp_spd.spd_bpaPlayerAbility == PA_EDIT) FUZZ_CHECK(gs.IsInGrid(sp.sp_iEditCursorX, sp.sp_iEditCursorY));
  }
}

// Runs the bytes; the number of levels played.
inline INDEX mlvFuzzPlayLevelPack(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < MLV_PLAY_FUZZ_HEADER) return 0;
  SChapterFuzzWorld &cfw = gamFuzzChapterWorld();
  CChapterFuzzScope cfs(cfw);
  CLevelPack *plpRead = filFuzzReadObject<CLevelPack>(pubData + MLV_PLAY_FUZZ_HEADER, ctBytes - MLV_PLAY_FUZZ_HEADER);
  resRunPendingResourceTasks();
  if (plpRead == nullptr) return 0;
  const Ptr<CLevelPack> plp = plpRead;
  ULONG ulState = ULONG(pubData[0]) | ULONG(pubData[1]) << 8 | ULONG(pubData[2]) << 16 | ULONG(pubData[3]) << 24;
  ulState |= 1;
  const auto Next = [&ulState]() {
    ulState ^= ulState << 13;
    ulState ^= ulState >> 17;
    ulState ^= ulState << 5;
    return ulState;
  };
  const Time tmSaved = cfw.cfw_psim->sim_tmCurrent;
  const FLOAT fTickSaved = cfw.cfw_psim->sim_fLastTickLength;
  const INDEX ctLevels = std::min<INDEX>(plp.Get()->ls_aldLevels.Count(), MLV_PLAY_FUZZ_LEVELS);
  INDEX ctPlayed = 0;
  for (INDEX iLevel = 0; iLevel < ctLevels; iLevel++) {
    CSessionSetup ss;
    ss.ss_plpLevelPack = plp;
    ss.ss_iLevel = iLevel;
    for (INDEX i = 0; i < 2; i++) {
      ss.ss_apldPlayers.Push().spd_bpaPlayerAbility = MorelandPlayerAbility((pubData[4] >> (2 * i)) & 3);
    }
    CGameSession gs;
    gs.Initialize(nullptr, ss);
    gs.Start();
    ctPlayed += gs.GetPlayedLevel() != nullptr;
    for (INDEX iStep = 0; iStep < MLV_PLAY_FUZZ_STEPS; iStep++) {
      for (INDEX i = 0; i < gs.gs_aspPlayers.Count(); i++) {
        // Level switches are rare, so that the levels are played.
        ULONG ulControls = Next() & 0x1FF;
        if (Next() % 64 == 0) ulControls |= Next() % 2 == 0 ? GC_NEXTLEVEL : GC_PREVIOUSLEVEL;
        gs.gs_aspPlayers[i].sp_gcControlsState = ulControls;
      }
      cfw.cfw_psim->sim_tmCurrent = cfw.cfw_psim->sim_tmCurrent + simSecondsToTime(MLV_PLAY_FUZZ_TICK);
      cfw.cfw_psim->sim_fLastTickLength = MLV_PLAY_FUZZ_TICK;
      gs.Step();
      mlvFuzzCheckPlayed(gs);
    }
    gs.Clear();
  }
  cfw.cfw_psim->sim_tmCurrent = tmSaved;
  cfw.cfw_psim->sim_fLastTickLength = fTickSaved;
  mlvReleaseWalkSound();
  resRunPendingResourceTasks();
  return ctPlayed;
}

// The seed: a pack of a 5 x 3 level with a packet before its store place
// and a stored solution, and a level with two packets.
inline std::string mlvFuzzPlayLevelPackSeed(void) {
  gamFuzzDeclareChapterTypes();
  const Ptr<CLevelPack> plp = new (mdTypeOf<CLevelPack>()) CLevelPack;
  const char *astrLevels[2][3] = {{".....", ".o_..", "....."}, {"#####", "#o_o_", "#####"}};
  for (const auto &astrRows : astrLevels) {
    CLevelData &ld = plp.Get()->ls_aldLevels.Push();
    ld.ld_ctColumns = 5;
    ld.ld_ctRows = 3;
    for (INDEX y = 0; y < 3; y++) {
      for (INDEX x = 0; x < 5; x++) {
        const char ch = astrRows[y][x];
        ld.ld_aleStaticElements.Push(ch == '#' ? LET_BRICK : ch == '_' ? LET_STORE_PLACE : LET_NOTHING);
        ld.ld_aleDynamicElements.Push(ch == 'o' ? LET_PACKET : LET_NOTHING);
      }
    }
    ld.ld_apslPlayerStartLocation.Push(CPlayerStartLocation{0, 1});
    ld.ld_apslPlayerStartLocation.Push(CPlayerStartLocation{4, 0});
  }
  CPlayerAction &pa = plp.Get()->ls_aldLevels[0].ld_apaSolutionActions.Push();
  pa.pa_iPlayer = 0;
  pa.pa_atActionType = PAT_PUSH;
  pa.pa_adActionDirection = PAD_RIGHT;
  // Seed 0x2545F491; a pusher and a player of the solution.
  const std::string strHeader("\x91\xF4\x45\x25\x0C", MLV_PLAY_FUZZ_HEADER);
  return strHeader + filFuzzObjectBytes(mdTypeOf<CLevelPack>(), plp.Get());
}
