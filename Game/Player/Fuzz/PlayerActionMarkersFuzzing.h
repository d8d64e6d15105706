#pragma once
// A chain of player action markers read from outside bytes (a level's
// content): their actions, waits, speeds, places and links, run on a test
// player for 600 steps, for the fuzz entry point and the test that runs it.
// Whatever the markers say, every step ends, follows a bounded number of
// markers and leaves the handler outside any step.

#include "Engine/World/Properties/WorldProperties.h"
#include "Game/Player/Fuzz/PlayerProfileDataFuzzing.h"
#include "Game/Player/AutoActions/PlayerAutoActionHandler.h"
#include "Game/LevelLogic/Logic/Actions/VQ1PlayerActionMarkerEntity.h"
#include "Game/LevelLogic/Logic/VQ1WorldLink.h"
#include "Engine/World/Simulation/Simulation.h"
#include <cstring>
#include <vector>

#define PLR_FUZZ_MOST_MARKERS 8
#define PLR_FUZZ_ACTION_STEPS 600

inline FLOAT plrFuzzFloat(CPlayerFuzzBytes &pfb) {
  const ULONG ul = (ULONG)pfb.Index();
  FLOAT f;
  memcpy(&f, &ul, sizeof(f));
  return f;
}

inline void plrFuzzActionMarkers(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  const Time tmSaved = pfw.pfw_psim->sim_tmCurrent;
  CPlayerPuppetEntity *ppup = plrFuzzNewPlayer(0);
  CVQ1PlayerAutoActionHandler *ppah = ppup->en_ppahAutoActionHandler;
  FUZZ_CHECK(ppah != nullptr && ppah->pah_penOwner == ppup);
  CPlayerFuzzBytes pfb(pubData, ctBytes);

  const INDEX ctMarkers = 1 + pfb.Byte() % PLR_FUZZ_MOST_MARKERS;
  std::vector<CVQ1PlayerActionMarkerEntity *> apen;
  for (INDEX i = 0; i < ctMarkers; i++) {
    CVQ1PlayerActionMarkerEntity *pen = new (mdTypeOf<CVQ1PlayerActionMarkerEntity>()) CVQ1PlayerActionMarkerEntity;
    wldAddEntity(pen);
    pen->OnCreate(nullptr);
    apen.push_back(pen);
  }
  for (CVQ1PlayerActionMarkerEntity *pen : apen) {
    pen->en_paaAction = (PlayerAutoAction)pfb.Index();
    pen->en_fWait = plrFuzzFloat(pfb);
    pen->en_fSpeed = plrFuzzFloat(pfb);
    pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f((SBYTE)pfb.Byte(), 0.0f, (SBYTE)pfb.Byte())));
    // A marker, none, or the player.
    const auto Link = [&](UBYTE ub) -> CEntity * {
      const INDEX i = ub % (ctMarkers + 2);
      if (i < ctMarkers) return apen[i];
      return i == ctMarkers ? nullptr : ppup;
    };
    pen->en_henTarget = dynamic_cast<CVQ1PlayerActionMarkerEntity *>(Link(pfb.Byte()));
    pen->en_henTrigger = dynamic_cast<SBaseEntity *>(Link(pfb.Byte()));
    pen->en_henWorldLink = dynamic_cast<CVQ1WorldLinkEntity *>(Link(pfb.Byte()));
  }

  CVQ1PlayerAutoActionHandler::StartAtMarker(apen[0], ppup);
  FUZZ_CHECK(ppah->pah_iStepDepth == 0);
  const Time tmStep{TIM_ONESECOND / 20};
  for (INDEX iStep = 0; iStep < PLR_FUZZ_ACTION_STEPS; iStep++) {
    pfw.pfw_psim->sim_tmCurrent += tmStep;
    // Now and then the bytes trigger a marker anew, as level logic would.
    if (pfb.Remaining() && pfb.Byte() < 8) CVQ1PlayerAutoActionHandler::StartAtMarker(apen[pfb.Byte() % ctMarkers], nullptr);
    ppah->Step();
    FUZZ_CHECK(ppah->pah_iStepDepth == 0);
    FUZZ_CHECK(ppah->pah_ctMarkersInStep <= PAH_MAX_MARKERS_PER_STEP + 1);
  }

  for (CVQ1PlayerActionMarkerEntity *pen : apen) pen->Delete();
  plrFuzzDeletePlayer(ppup);
  pfw.pfw_psim->sim_tmCurrent = tmSaved;
}
