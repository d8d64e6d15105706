/*
 * Builds two counter set-ups straight into a level's world: a binary countdown shown by a row of
 * cubes, and a counter of living enemies. Both follow one pattern: fill a temporary properties
 * object, add the entity under the next ID, let OnCreate read the properties, delete them, then
 * set the links between entities directly. Targets are made before the entities that point at
 * them, and each set-up ends with the trigger that starts its counter.
 */
#include "tools/SampleLevel/Props/SampleCounter.h"
#include "tools/SampleLevel/Core/SampleAnimatedModels.h"
#include "tools/SampleLevel/Surfaces/SampleMaterials.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/LevelLogic/Logic/VQ1CounterEntity.h"
#include "Game/LevelLogic/Logic/VQ1TriggerEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "tools/SampleLevel/Surfaces/SampleIconArt.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"

// The row stands 12 m ahead of the start, 3 m up, clear of the switch, the
// atom and the grunt.
static const Vector3f smp_vCountdownRight(2.25f, 3.0f, -12.0f);
// Cubes of 0.3 m at 0.5 m spacing leave gaps of 0.2 m.
static constexpr FLOAT SMP_BIT_SPACING = 0.5f;
static constexpr FLOAT SMP_BIT_STRETCH = 0.3f;

// The bits' model, kept in the level's file: a glowing amber cube of 1 m
// (stretched to the bit's size) with the one-frame animations "0" and "1".
static CModelConfiguration *NewBitModel(CResourceFile *prf) {
  // Both animations last one frame, so a bit holds a still pose for either value.
  return smpNewAnimatedModel(prf, smpNewBlockMesh(prf, Vector3f(1, 1, 1), SMT_LAMP), {{"0", 1}, {"1", 1}});
}

// Puts the entity into the world under the ID, as the world file holds it.
template<class E> static E *NewEntity(CWorld *pwo, ULONG ulID, const char *strName) {
  E *pen = new (mdTypeOf<E>()) E;
  pen->en_ulEntityID = ulID;
  pen->en_strName = strName;
  // The world's ID follows the entity just added, so entities go in with rising IDs; adding a
  // lower one later would set it back.
  pwo->wo_ulEntityID = ulID;
  wldAddEntity(pen);
  return pen;
}

// Uses VQ1COUNTER_BITS + 3 IDs in the order end trigger, counter, bits, start trigger: with ten
// bits and a first ID of 100, the bits get 102 to 111 and the start trigger 112. The next free ID
// is not returned, so the caller must leave room for them.
CVQ1TriggerEntity *smpAddBinaryCountdown(CWorld *pwo, ULONG ulFirstEntityID) {
  ULONG ulID = ulFirstEntityID;
  CVQ1TriggerEntity *penEnd = NewEntity<CVQ1TriggerEntity>(pwo, ulID++, "CountdownEnd");
  CVQ1TriggerProperties *ptpEnd = new (mdTypeOf<CVQ1TriggerProperties>()) CVQ1TriggerProperties;
  ptpEnd->SetPlacement(QuatVect(Quaternion::Identity(), smp_vCountdownRight + Vector3f(1.0f, 0.0f, 0.0f)));
  penEnd->OnCreate(ptpEnd);
  obDeleteObject(ptpEnd);

  CVQ1CounterProperties *pcp = new (mdTypeOf<CVQ1CounterProperties>()) CVQ1CounterProperties;
  pcp->ep_strName = "Countdown";
  pcp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vCountdownRight + Vector3f(0.0f, 1.0f, 0.0f)));
  CVQ1CounterEntity *penCounter = NewEntity<CVQ1CounterEntity>(pwo, ulID++, "Countdown");
  penCounter->OnCreate(pcp);
  obDeleteObject(pcp);
  penCounter->en_penTarget = penEnd;

  // One model serves all the bits, so the level's file holds it once.
  CModelConfiguration *pmc = NewBitModel(pwo->GetFile());
  for (INDEX i = 0; i < VQ1COUNTER_BITS; i++) {
    CStaticModelProperties *psmp = new (mdTypeOf<CStaticModelProperties>()) CStaticModelProperties;
    psmp->ep_pmcModel = pmc;
    psmp->ep_vStretch = Vector3f(SMP_BIT_STRETCH, SMP_BIT_STRETCH, SMP_BIT_STRETCH);
    psmp->ep_cltCollisionType = CT_NO_COLLISION;
    // Bit 0 is at x = 2.25 and each higher bit 0.5 m further left; with ten bits the last is at
    // -2.25, which centres the row on x = 0 and reads like a written binary number.
    const Vector3f vBit = smp_vCountdownRight - Vector3f(SMP_BIT_SPACING * (FLOAT)i, 0.0f, 0.0f);
    psmp->SetPlacement(QuatVect(Quaternion::Identity(), vBit));
    CStaticModelEntity *penBit = NewEntity<CStaticModelEntity>(pwo, ulID++, "CountdownBit");
    penBit->OnCreate(psmp);
    penBit->SetPlacement(QuatVect(Quaternion::Identity(), vBit));
    obDeleteObject(psmp);
    // en_apmBits is a table of member pointers, so the index picks the counter's field for bit i.
    penCounter->*CVQ1CounterEntity::en_apmBits[i] = penBit;
  }

  // Starts the counter by itself half a second into the level.
  CVQ1TriggerProperties *ptp = new (mdTypeOf<CVQ1TriggerProperties>()) CVQ1TriggerProperties;
  ptp->ep_strName = "CountdownStart";
  ptp->ep_bAutoStart = TRUE;
  ptp->ep_fWaitTime = 0.5f;
  ptp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vCountdownRight + Vector3f(-5.5f, 0.0f, 0.0f)));
  CVQ1TriggerEntity *penStart = NewEntity<CVQ1TriggerEntity>(pwo, ulID++, "CountdownStart");
  penStart->OnCreate(ptp);
  obDeleteObject(ptp);
  penStart->en_henTarget1 = penCounter;
  return penEnd;
}

// The counter stands behind the start, out of the way of the countdown.
static const Vector3f smp_vEnemyCounter(-2.0f, 3.0f, 4.0f);

// A skull of 32 texels: the head with two eyes cut out, the jaw below.
static CStaticTexture *NewSkullIcon(void) {
  // The shapes are symmetric about x = 16, the icon's middle: the eyes sit 4.5 texels to either
  // side and the jaw reaches 6. The shapes marked TRUE are the cut-outs.
  return smpPaintIcon({{{smpDisc(16, 13, 11), smpRect(10, 18, 22, 29), smpDisc(11.5f, 13, 3.5f, TRUE),
                         smpDisc(20.5f, 13, 3.5f, TRUE), smpRect(15, 23, 17, 29, TRUE)}}},
                      32, 32);
}

// Null enemies are allowed and skipped both in the count and in the linking, so the two always
// agree: a list of two enemies and a null counts from 2. Takes two IDs, the counter's and its
// trigger's.
CVQ1EnemyCounterEntity *smpAddEnemyCounter(CWorld *pwo, ULONG ulFirstEntityID,
                                           std::initializer_list<CPuppetEntity *> apenEnemies) {
  ULONG ulID = ulFirstEntityID;
  CStaticTexture *ptxSkull = NewSkullIcon();
  pwo->GetFile()->AssignResourceID(ptxSkull, -1);
  CVQ1EnemyCounterProperties *pecp = new (mdTypeOf<CVQ1EnemyCounterProperties>()) CVQ1EnemyCounterProperties;
  pecp->ep_strName = "EnemyCounter";
  pecp->ep_iCountFrom = 0;
  for (CPuppetEntity *pen : apenEnemies) {
    if (pen != nullptr) pecp->ep_iCountFrom++;
  }
  pecp->ep_ptxBarIcon = ptxSkull;
  pecp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vEnemyCounter));
  CVQ1EnemyCounterEntity *penCounter = NewEntity<CVQ1EnemyCounterEntity>(pwo, ulID++, "EnemyCounter");
  penCounter->OnCreate(pecp);
  obDeleteObject(pecp);
  // Each enemy's death counts one off.
  for (CPuppetEntity *pen : apenEnemies) {
    if (pen == nullptr) continue;
    // Replaces whatever death target the enemy had, so an enemy can report to only one entity
    // through this field.
    pen->en_henDeathTarget = penCounter;
    pen->en_eetDeathType = EET_TRIGGER;
  }

  CVQ1TriggerProperties *ptp = new (mdTypeOf<CVQ1TriggerProperties>()) CVQ1TriggerProperties;
  ptp->ep_strName = "EnemyCounterStart";
  ptp->ep_bAutoStart = TRUE;
  // EET_START sets the counter going, while the enemies send it EET_TRIGGER to count off.
  ptp->ep_eetEvent1 = EET_START;
  ptp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vEnemyCounter + Vector3f(1.0f, 0.0f, 0.0f)));
  CVQ1TriggerEntity *penStart = NewEntity<CVQ1TriggerEntity>(pwo, ulID++, "EnemyCounterStart");
  penStart->OnCreate(ptp);
  obDeleteObject(ptp);
  penStart->en_henTarget1 = penCounter;
  penStart->en_eetEvent1 = EET_START;
  return penCounter;
}
