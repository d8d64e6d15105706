// The chapter save stored when a chapter starts: StoreChapterState at the
// level's first chapter of a game with 17 players, each with a puppet and
// its inventory, after a reset to the current chapter that keeps 10,000
// entities from coming back. The status gets 17 new player saves and its
// copy into the first-chapter record holds them and the 10,000 IDs. Against
// cereal writing the same records (17 player saves with the same values and
// 10,000 IDs) to a binary archive in memory. After the runs every record of
// both chapter records is checked against what the players hold.
#include "bench/Runner/BenchGoals.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/GameInfo/StoredChapterStatus.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <benchmark/benchmark.h>
#include <cereal/archives/binary.hpp>
#include <cereal/types/array.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>
#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr INDEX CSB_PLAYERS = 17;
constexpr INDEX CSB_KEPT_DOWN = 10000;

constexpr SBenchGoal _abgChapterSave[] = {
  {"chapter save of 17 players and 10,000 kept-down entities ÷ cereal writing them", "BM_VimoStoreChapterState",
   "BM_CerealChapterRecords", 1.0},
};
BENCH_GOALS(_abgChapterSave);

// A player save as cereal stores it.
struct SCerealPlayerSave {
  std::string name;
  uint32_t weapons = 0;
  uint32_t doubled_weapons = 0;
  int32_t last_weapon = -1;
  // Slots that the scene doesn't fill stay 0, and SavedEveryRecord expects 0 in the stored save
  // there too. PI_AMMO_COUNT must not exceed the number of slots.
  std::array<int32_t, PLAYER_SAVE_AMMO_SLOTS> ammo{};
  int32_t health = 0;
  int32_t armor = 0;
  int32_t lives = 0;
  template<class Archive> void serialize(Archive &ar) {
    ar(name, weapons, doubled_weapons, last_weapon, ammo, health, armor, lives);
  }
};

struct SCerealChapterRecords {
  std::vector<SCerealPlayerSave> saves;
  std::vector<uint32_t> kept_down;
  template<class Archive> void serialize(Archive &ar) { ar(saves, kept_down); }
};

// Builds the world, the chapters and the players once, and keeps beside them the records that
// cereal writes. Those records are also what the stored chapter status is checked against.
struct SChapterSaveScene {
  CWorld *css_pwo = nullptr;
  CWorldInfoEntity *css_pwie = nullptr;
  CGameInfoEntity *css_pgie = nullptr;
  SCerealChapterRecords css_crCereal;

  bool SavedEveryRecord(void) const;

  SChapterSaveScene() {
    // The types must be declared before the constructor makes its first entity, as each one is
    // allocated through its data type.
    mdDeclareBuiltinTypes();
    for (const char *strModule : {"Core", "Engine", "BrovikVimo_Project"}) mdDeclareModuleBlocks(strModule);
    css_pwo = wldCreateEmptyWorldFile();
    // wldAddEntity is given no world, so the new one has to be current before anything is added.
    wldSetCurrentWorld(css_pwo, FALSE);
    css_pwie = new (mdTypeOf<CWorldInfoEntity>()) CWorldInfoEntity;
    wldAddEntity(css_pwie);
    css_pwo->wo_penWorldInfo = css_pwie;
    CChapterInfoEntity *penFirst = new (mdTypeOf<CChapterInfoEntity>()) CChapterInfoEntity;
    CChapterInfoEntity *penNext = new (mdTypeOf<CChapterInfoEntity>()) CChapterInfoEntity;
    wldAddEntity(penFirst);
    wldAddEntity(penNext);
    // The chapters have the IDs 1 and 2, and the kept-down IDs start at 100, so the two don't
    // overlap.
    penFirst->en_ulEntityID = 1;
    penNext->en_ulEntityID = 2;
    penFirst->en_henNextChapter = penNext;
    css_pwie->en_henFirstChapter = penFirst;
    // The current chapter is also the first one, which makes a store fill the first-chapter record
    // as well. SavedEveryRecord checks both records and relies on this.
    css_pwie->en_henCurrentChapter = penFirst;
    // Under this kind of reset the kept-down IDs outlive each store. The check counts on it: it
    // wants exactly 10,000 after however many iterations.
    css_pwie->en_ewrtWorldResetingType = WRT_CURRENT_CHAPTER;
    css_pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
    wldAddEntity(css_pgie);
    for (INDEX i = 0; i < CSB_PLAYERS; i++) {
      CPlayerPuppetEntity *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
      wldAddEntity(ppup);
      ppup->OnCreate(nullptr);
      CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get());
      // A player without a brain is left out here, but not silently: the saves then number fewer
      // than 17, SavedEveryRecord returns false and the benchmark reports an error.
      if (pbr == nullptr) continue;
      pbr->en_strPlayerName = CString::PrintF("Player %1", i);
      css_pgie->AttachPlayer(i, pbr, ppup);
      CPlayerInventory &pi = ppup->en_piPlayerInventory;
      // The knife plus one weapon bit from 1 to 8: player 7 gets bit 8 and player 8 starts again
      // at bit 1.
      pi.pi_ulWeapons.Set((SLONG)((1UL << WI_KNIFE) | (1UL << (1 + i % 8))));
      // Amounts depend on player and slot, so that a mixed-up save shows: player 3 has 32 in slot
      // 2.
      for (INDEX j = 0; j < PI_AMMO_COUNT; j++) pi.pi_aslAmmoQuantity[j].Set((SLONG)(i * 10 + j));
      pi.pi_ctLives = 1 + i % 5;
      ppup->SetHealth(50 + i);
      ppup->CPuppetEntity::SetArmor(i * 3);
      SCerealPlayerSave cps;
      // The expected values are read back from the puppet rather than repeated from the formulas
      // above, so they are what the puppet really holds after its setters. The qualified calls use
      // CPuppetEntity's own versions, whatever a derived class overrides.
      cps.name = pbr->en_strPlayerName.ConstData();
      cps.weapons = (uint32_t)pi.pi_ulWeapons.Get();
      cps.last_weapon = (int32_t)ppup->en_wiLastSelectedWeapon;
      for (INDEX j = 0; j < PI_AMMO_COUNT; j++) cps.ammo[j] = pi.pi_aslAmmoQuantity[j].Get();
      cps.health = ppup->CPuppetEntity::GetHealth();
      cps.armor = ppup->CPuppetEntity::GetArmor();
      cps.lives = pi.pi_ctLives;
      css_crCereal.saves.push_back(cps);
    }
    // This first store comes before the list is filled, because the list belongs to the level
    // status. The IDs go into the current chapter's record only; the first-chapter record gets
    // them with the next store. SavedEveryRecord can therefore hold only after StoreChapterState
    // has run once more, as the timed loop does.
    css_pgie->StoreChapterState();
    CEntityIDContainer &ceid = css_pgie->GetStoredLevelStatus()->sls_scsCurrentChapter.scs_ceidUnableToResurrect;
    for (INDEX i = 0; i < CSB_KEPT_DOWN; i++) {
      ceid.ec_aulEntityID.Push(100 + i);
      css_crCereal.kept_down.push_back(100 + i);
    }
  }
};

// Whether both chapter records hold the 17 saves with what the players
// hold (the records cereal writes), no further save, and the 10,000 IDs.
bool SChapterSaveScene::SavedEveryRecord(void) const {
  const CStoredLevelStatus *psls = css_pgie->GetStoredLevelStatus();
  if (psls == nullptr || (INDEX)css_crCereal.saves.size() != CSB_PLAYERS) return false;
  for (const CStoredChapterStatus *pscs : {&psls->sls_scsCurrentChapter, &psls->sls_scsFirstChapter}) {
    for (INDEX i = 0; i < STORED_PLAYER_SAVES; i++) {
      const CPlayerSave *pps = pscs->scs_ahpsPlayerData[i].Get();
      // Slots past the 17 players must be empty, so a stray save counts as a failure too.
      if (i >= CSB_PLAYERS) {
        if (pps != nullptr) return false;
        continue;
      }
      const SCerealPlayerSave &cps = css_crCereal.saves[i];
      // The null test stands first, so the comparisons after it are reached only with a save to
      // read.
      if (pps == nullptr || cps.name != pps->ps_strPlayerName.ConstData() || cps.weapons != pps->ps_ulWeapons ||
          cps.last_weapon != (int32_t)pps->ps_wiLastSelectedWeapon || cps.health != pps->ps_slHealth ||
          cps.armor != pps->ps_slArmor || cps.lives != pps->ps_ctLives) {
        return false;
      }
      for (INDEX j = 0; j < PLAYER_SAVE_AMMO_SLOTS; j++) {
        if (cps.ammo[j] != pps->ps_aslAmmoQuantity[j]) return false;
      }
    }
    const CStaticStackArray<ULONG> &aul = pscs->scs_ceidUnableToResurrect.ec_aulEntityID;
    // The count must match before the elements are read, and the IDs must also be in the order
    // they were pushed.
    if (aul.Count() != CSB_KEPT_DOWN) return false;
    for (INDEX i = 0; i < CSB_KEPT_DOWN; i++) {
      if (aul[i] != css_crCereal.kept_down[i]) return false;
    }
  }
  return true;
}

SChapterSaveScene &Scene(void) {
  // Built on the first call, outside the timed loops, and never deleted, so the world isn't torn
  // down at exit.
  static SChapterSaveScene *pcss = new SChapterSaveScene;
  return *pcss;
}

void BM_VimoStoreChapterState(benchmark::State &state) {
  SChapterSaveScene &css = Scene();
  // Another benchmark may have made its own world current since the scene was built.
  wldSetCurrentWorld(css.css_pwo, FALSE);
  for (auto _ : state) {
    css.css_pgie->StoreChapterState();
    benchmark::DoNotOptimize(css.css_pgie->GetStoredLevelStatus());
  }
  // Checked after the loop, so the comparison isn't timed.
  if (!css.SavedEveryRecord()) state.SkipWithError("the chapter save lost records");
}
BENCHMARK(BM_VimoStoreChapterState)->Unit(benchmark::kMicrosecond);

void BM_CerealChapterRecords(benchmark::State &state) {
  const SCerealChapterRecords &cr = Scene().css_crCereal;
  size_t ctBytes = 0;
  for (auto _ : state) {
    // A new stream for each iteration, so its growth is part of the time and tellp below gives the
    // size of one write.
    std::stringstream ss;
    {
      // The inner block destroys the archive before the size is read, as cereal promises complete
      // output only from then on.
      cereal::BinaryOutputArchive oa(ss);
      oa(cr);
    }
    ctBytes = (size_t)ss.tellp();
    benchmark::DoNotOptimize(ctBytes);
  }
  // The IDs alone take 10,000 * 4 = 40,000 bytes, so anything smaller can't hold them. This is a
  // lower bound; the contents aren't read back.
  if (ctBytes < CSB_KEPT_DOWN * sizeof(uint32_t)) state.SkipWithError("cereal lost records");
}
BENCHMARK(BM_CerealChapterRecords)->Unit(benchmark::kMicrosecond);

}  // namespace
