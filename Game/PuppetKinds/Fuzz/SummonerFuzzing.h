#pragma once
// Any bytes as a summoner and its marker chains, then ten seconds of its
// life: the first two bytes (little endian) give the length of a metadata
// file of summoner properties; the rest builds the chains, one record of
// six bytes a marker: its chain (teleport, spawn or death), the marker its
// next link names (any of the markers, itself and earlier ones included,
// or none) and its range as raw float bits (not-a-number and infinities
// too). Missing bytes read as zero. A summoner made from them (the box
// model with its animations and test parameters standing in for missing
// ones, the group templates of the fuzz world) is triggered beside a test
// player in a world with a yard, stepped for 10 s at 0.05 s and hit on the
// way by amounts and types the bytes pick. Its placement stays finite.
// Shared by the fuzz entry point and the test that runs it.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/PuppetKinds/FirstEpisode/Summoner/VQ1SummonerPuppetEntity.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "Game/AI/Navigation/Markers/SummonerMarkerEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Tests/Support/TestAnimations.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

constexpr INDEX SMZ_STEPS = 200;
constexpr FLOAT SMZ_STEP = 0.05f;
constexpr INDEX SMZ_MAX_MARKERS = 24;

// What the summoners share between runs: a game information with a player,
// the summoner's model and parameters, and templates.
struct SSummonerFuzzWorld {
  CGameInfoEntity *sfw_pgie = nullptr;
  CPlayerPuppetEntity *sfw_ppup = nullptr;
  Ptr<CModelConfiguration> sfw_pmc;
  Ptr<CPuppetParams> sfw_ppp;
  CPuppetProperties *sfw_apprTemplates[3] = {nullptr, nullptr, nullptr};
};

inline SSummonerFuzzWorld &smzFuzzWorld(void) {
  static SSummonerFuzzWorld *psfw = nullptr;
  if (psfw != nullptr) return *psfw;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  psfw = new SSummonerFuzzWorld;
  psfw->sfw_pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
  wldAddEntity(psfw->sfw_pgie);
  pfw.pfw_pwie->en_henGameInfoEntity = psfw->sfw_pgie;
  psfw->sfw_ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
  wldAddEntity(psfw->sfw_ppup);
  CPlayerBrainEntity *pbr = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
  wldAddEntity(pbr);
  pbr->en_henPuppet = psfw->sfw_ppup;
  psfw->sfw_ppup->en_henBrain = pbr;
  psfw->sfw_ppup->en_pnfNetFlags |= PNF_ALIVE;
  psfw->sfw_ppup->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, 10)));
  psfw->sfw_pgie->en_ahenPlayers[0] = pbr;
  psfw->sfw_pmc = tstBoxMechanismModel(1.0f);
  tstAddAnimations(psfw->sfw_pmc, {{"Appearing", 5}, {"Idle", 5}, {"MagicAttack", 25}, {"Vanishing", 5},
                                   {"Chanting", 5}, {"Death", 5}});
  psfw->sfw_ppp = Ptr<CPuppetParams>(new (mdTypeOf<CPuppetParams>()) CPuppetParams);
  psfw->sfw_ppp->pp_phpHealth.php_slMaxHealth = 1000;
  for (INDEX i = 0; i < 3; i++) {
    CPuppetProperties *ppr = new (mdTypeOf<CPuppetProperties>()) CPuppetProperties;
    ppr->ep_pppPuppetParams = pfw.pfw_pppParams;
    psfw->sfw_apprTemplates[i] = ppr;
  }
  return *psfw;
}

// Reads the bytes of a record; what is past the end reads as zero.
class CSmzReader {
public:
  CSmzReader(const uint8_t *pub, size_t ct) : sr_pub(pub), sr_ct(ct) {}
  uint8_t Byte(void) { return sr_i < sr_ct ? sr_pub[sr_i++] : 0; }
  FLOAT Float(void) {
    ULONG ul = 0;
    for (INDEX i = 0; i < 4; i++) ul |= (ULONG)Byte() << (8 * i);
    FLOAT f;
    std::memcpy(&f, &ul, sizeof(f));
    return f;
  }
  BOOL AtEnd(void) const { return sr_i >= sr_ct; }

private:
  const uint8_t *sr_pub;
  size_t sr_ct;
  size_t sr_i = 0;
};

inline BOOL smzIsFinite(const QuatVect &qv) {
  return std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z) && std::isfinite(qv.q.x) &&
         std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w);
}

// A startable summoner's properties and a loop of three teleport markers,
// three spawn markers and a death marker.
inline std::string smzFuzzSeed(void) {
  pupFuzzDeclareTypes();
  CVQ1SummonerPuppetProperties *pspp = new (mdTypeOf<CVQ1SummonerPuppetProperties>()) CVQ1SummonerPuppetProperties;
  pspp->ep_boxControlArea = Box3f(-40, -5, -40, 40, 5, 40);
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CVQ1SummonerPuppetProperties>(), pspp);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(pspp);
  const std::string strProperties = fuzzStreamBytes(strm);
  std::string str;
  str.push_back((char)(strProperties.size() & 0xFF));
  str.push_back((char)((strProperties.size() >> 8) & 0xFF));
  str += strProperties;
  // chain, next (index + 1; 0 none), range
  auto Marker = [&str](uint8_t ubChain, uint8_t ubNext, FLOAT fRange) {
    str.push_back((char)ubChain);
    str.push_back((char)ubNext);
    ULONG ul;
    std::memcpy(&ul, &fRange, sizeof(ul));
    for (INDEX i = 0; i < 4; i++) str.push_back((char)((ul >> (8 * i)) & 0xFF));
  };
  Marker(0, 2, 3.0f);
  Marker(0, 3, 0.0f);
  Marker(0, 1, 5.0f);
  Marker(1, 5, 2.0f);
  Marker(1, 6, 1.0f);
  Marker(1, 0, 0.0f);
  Marker(2, 0, 0.0f);
  return str;
}

// Runs the bytes; FALSE as soon as the summoner's placement is not finite.
// Whether it became the world's boss on the way goes to pbBoss.
inline BOOL smzFuzzSummoner(const uint8_t *pubData, size_t ctBytes, BOOL *pbBoss = nullptr) {
  SSummonerFuzzWorld &sfw = smzFuzzWorld();
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CSimulation &sim = *pfw.pfw_psim;
  if (pbBoss != nullptr) *pbBoss = FALSE;
  size_t ctProperties = ctBytes >= 2 ? (size_t)pubData[0] | ((size_t)pubData[1] << 8) : 0;
  const size_t iProperties = ctBytes >= 2 ? 2 : ctBytes;
  if (ctProperties > ctBytes - iProperties) ctProperties = ctBytes - iProperties;
  CVQ1SummonerPuppetProperties *pspp =
    filFuzzReadObject<CVQ1SummonerPuppetProperties>(pubData + iProperties, ctProperties);
  // Damaged files may name others to load: those loads end here.
  resRunPendingResourceTasks();
  if (pspp == nullptr) pspp = new (mdTypeOf<CVQ1SummonerPuppetProperties>()) CVQ1SummonerPuppetProperties;
  if (pspp->ep_pmcInstanceModel.Get() == nullptr) pspp->ep_pmcInstanceModel = sfw.sfw_pmc;
  if (pspp->ep_pppPuppetParams.Get() == nullptr) pspp->ep_pppPuppetParams = sfw.sfw_ppp;
  pspp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 0, 0));
  CSmzReader rd(pubData + iProperties + ctProperties, ctBytes - iProperties - ctProperties);

  // The markers: summoner markers for the teleport and death chains, enemy
  // markers for the spawn chain.
  struct SMarker {
    CPathMarkerProperties *m_ppmp;
    CPathMarkerEntity *m_pen;
    INDEX m_iChain;
  };
  std::vector<SMarker> am;
  std::vector<uint8_t> aubNext;
  while (!rd.AtEnd() && (INDEX)am.size() < SMZ_MAX_MARKERS) {
    const INDEX iChain = rd.Byte() % 3;
    aubNext.push_back(rd.Byte());
    const FLOAT fRange = rd.Float();
    SMarker m{nullptr, nullptr, iChain};
    if (iChain == 1) {
      m.m_ppmp = new (mdTypeOf<CVQ1EnemyMarkerProperties>()) CVQ1EnemyMarkerProperties;
      m.m_pen = new (mdTypeOf<CVQ1EnemyMarkerEntity>()) CVQ1EnemyMarkerEntity;
    } else {
      auto *psmp = new (mdTypeOf<CVQ1SummonerMarkerProperties>()) CVQ1SummonerMarkerProperties;
      psmp->ep_fMarkerRange = fRange;
      m.m_ppmp = psmp;
      m.m_pen = new (mdTypeOf<CVQ1SummonerMarkerEntity>()) CVQ1SummonerMarkerEntity;
    }
    const FLOAT fAt = 8.0f * (FLOAT)am.size();
    m.m_ppmp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(fAt, 0, -fAt));
    wldAddEntity(m.m_pen);
    m.m_ppmp->ep_penEntity = m.m_pen;
    m.m_pen->OnCreate(m.m_ppmp);
    if (iChain == 1) static_cast<CVQ1EnemyMarkerEntity *>(m.m_pen)->en_fMarkerRange = fRange;
    am.push_back(m);
  }
  Handle<CEntityProperties> ahepFirst[3];
  for (size_t i = 0; i < am.size(); i++) {
    const size_t iNext = aubNext[i] % (am.size() + 1);
    if (iNext > 0) am[i].m_ppmp->ep_hepNextMarker = Handle<CPathMarkerProperties>(am[iNext - 1].m_ppmp);
    if (ahepFirst[am[i].m_iChain].Get() == nullptr) ahepFirst[am[i].m_iChain] = am[i].m_ppmp->GetHandle();
  }
  pspp->ep_hepTeleportMarker = ahepFirst[0];
  pspp->ep_hepSpawnMarker = ahepFirst[1];
  pspp->ep_hepDeathMarker = ahepFirst[2];
  // Templates the file names are not in it: the fuzz world's stand in.
  for (INDEX iGroup = 0; iGroup < VQ1SUMMONER_GROUPS; iGroup++) {
    Handle<CEntityProperties> *ahep = pspp->GetGroupTemplates(iGroup);
    for (INDEX i = 0; i < VQ1SUMMONER_GROUP_TEMPLATES; i++) {
      if (ahep[i].Get() != nullptr || i == 0) ahep[i] = sfw.sfw_apprTemplates[iGroup]->GetHandle();
    }
  }

  sim.sim_fLastTickLength = SMZ_STEP;
  CVQ1SummonerPuppetEntity *pen = new (mdTypeOf<CVQ1SummonerPuppetEntity>()) CVQ1SummonerPuppetEntity;
  const Handle<CEntity> henSummoner(pen);
  wldAddEntity(pen);
  pen->OnCreate(pspp);
  pen->OnUpdateProperties(pspp);
  pen->OnBoot();
  pen->HandleEvent(ETrigger());
  BOOL bFinite = TRUE;
  for (INDEX i = 0; i < SMZ_STEPS && bFinite && henSummoner.Get() != nullptr; i++) {
    sim.sim_tmPrevious = sim.sim_tmCurrent;
    sim.sim_tmCurrent = sim.sim_tmCurrent + simSecondsToTime(SMZ_STEP);
    sim.sim_fLastTickLength = SMZ_STEP;
    if (i % 20 == 10) {
      CDamage dmg;
      dmg.dmg_slAmount = (SLONG)(pubData[i % (ctBytes > 0 ? ctBytes : 1)] * 20) - 100;
      if (ctBytes > 0 && pubData[(i * 7) % ctBytes] == 0xFF) dmg.dmg_slAmount = DMG_KILL_AMOUNT;
      dmg.dmg_eType = (EDamageType)(i / 20 % 4);
      pen->ReceiveDamage(dmg);
    }
    wldGetCurrentWorld()->wo_psdScripting->Step();
    if (henSummoner.Get() == nullptr) break;
    QuatVect qv = QuatVect::Identity();
    pen->GetPlacement(qv);
    bFinite = smzIsFinite(qv);
    if (pbBoss != nullptr && pfw.pfw_pwie->en_henBoss.Get() == pen) *pbBoss = TRUE;
  }
  if (CEntity *penLeft = henSummoner.Get()) penLeft->Delete();
  for (SMarker &m : am) {
    m.m_pen->Delete();
    obDeleteObject(m.m_ppmp);
  }
  // Projectiles still in flight leave with the run.
  CWorld *pwo = wldGetCurrentWorld();
  for (INDEX i = pwo->wo_cenEntities.Count() - 1; i >= 0; i--) {
    if (i >= pwo->wo_cenEntities.Count()) continue;
    CEntity *penLeft = pwo->wo_cenEntities[i];
    if (dynamic_cast<CGenericProjectileEntity *>(penLeft) != nullptr) penLeft->Delete();
  }
  obDeleteObject(pspp);
  return bFinite;
}
