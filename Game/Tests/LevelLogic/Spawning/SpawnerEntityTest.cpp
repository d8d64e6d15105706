// The spawner entity: refused type changes, the top-difficulty doubling,
// the script events of spawns, kills and picks and of a dead spawn source,
// its copy of the template with the editor marker and spawn-slot side, its
// record's copies and repairs, and the links it resolves.
#include "Game/Tests/LevelLogic/Spawning/SpawnerTestSupport.h"
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/GenericBehaviors/Formations/ShapeFormations.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/LevelLogic/Spawning/Launchers.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Checks what a spawner does apart from its timing: what it refuses, counts, reports, copies and
// links. NewSpawner makes one from a record that a lambda may edit first, and the template entity
// sf_penOwner gives it its place. Messages are counted with CountHeard and script events are
// gathered by CRecordingEvents, so many checks compare texts and their order. Counts of messages
// run on through a test, while the list of events is cleared between phases. Records, templates
// and spawners that a test makes for itself are deleted at its end.
class SpawnerEntity : public SpawnerFixture {
protected:
  INDEX CountOf(const std::vector<std::string> &astr, const char *strName) {
    INDEX ct = 0;
    for (const std::string &str : astr) ct += str == strName ? 1 : 0;
    return ct;
  }
};

}  // namespace

TEST_F(SpawnerEntity, ASecondSpawningTypeIsRefused) {
  // Set before the calls, because the refusal messages contain the spawner's position, which is
  // that of its template entity.
  sf_penOwner->to_qvPlacement.v = Vector3f(1.5f, 2.0f, -3.0f);
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) {
    sp.ep_ctTotal = 5;
    // The long initial delay keeps the spawner waiting, so the second call meets a type already
    // taken and nothing spawned yet.
    sp.ep_fDelayInitial = 10.0f;
  });
  pen->SpawnGroup();
  pen->SpawnSimple();
  // SpawnSimple reports without the entity's description, unlike the five methods in the table
  // below.
  EXPECT_EQ(CountHeard("SpawnSimple(): Spawner type change is not allowed\n"), 1);
  EXPECT_EQ(pen->en_stSpawningType, ST_GROUP);

  CTstSpawner *penSimple = NewSpawner([](CSpawnerProperties &sp) {
    sp.ep_ctTotal = 5;
    sp.ep_fDelayInitial = 10.0f;
  });
  penSimple->SpawnSimple();
  // Kept to show that a refused call leaves the state as it was.
  const SpawnerState ssBefore = penSimple->en_ssState;
  const std::string strEnd = std::string("(") + DescribeEntity(penSimple).ConstData() + ")\n";
  EXPECT_NE(strEnd.find("ID="), std::string::npos);
  // Checks the description itself, as the loop below would also accept a poor one: it compares the
  // messages with this same string.
  EXPECT_NE(strEnd.find("pos=(1.5,2,-3)"), std::string::npos) << strEnd;
  struct {
    void (CSpawnerEntity::*pfStart)(void);
    const char *strLine;
  } const atc[] = {
    {&CSpawnerEntity::SpawnGroup, "SpawnGroup() called. Spawner type change is not allowed! "},
    {&CSpawnerEntity::SpawnMaintainGroup, "SpawnMaintainGroup() called. Spawner type change is not allowed! "},
    {&CSpawnerEntity::RespawnByGroup, "RespawnByGroup() called. Spawner type change is not allowed! "},
    {&CSpawnerEntity::Respawner, "RespawnByOne() called. Spawner type change is not allowed! "},
    {&CSpawnerEntity::SpawnTriggered, "SpawnTriggered() called. Spawner type change is not allowed! "},
  };
  // The five texts start differently, so a count of one holds for each row although messages add
  // up over the loop.
  for (const auto &tc : atc) {
    (penSimple->*tc.pfStart)();
    EXPECT_EQ(CountHeard((tc.strLine + strEnd).c_str()), 1) << tc.strLine;
  }
  EXPECT_EQ(penSimple->en_stSpawningType, ST_SIMPLE);
  EXPECT_EQ(penSimple->en_ssState, ssBefore);
  // A refused SpawnGroup must not leave a group request behind, which would count once the spawner
  // went on.
  EXPECT_EQ(penSimple->en_ctGroupsToSpawn, 0);
  EXPECT_EQ(penSimple->en_ctSpawned, 0);
}

// The rows are: doubled; not doubled while templates boot; not doubled one difficulty lower; and a
// total whose double does not fit. In the last, max / 2 + 1 doubled would be max + 1, so the total
// stops at max while the group still goes from 2 to 4.
TEST_F(SpawnerEntity, TopDifficultyDoublesTheCountsOnceAndNotWhileTemplatesBoot) {
  struct {
    EGameDifficulty gd;
    ChapterBootType cbt;
    INDEX ctTotal;
    INDEX ctGroupAfter;
    INDEX ctTotalAfter;
  } const atc[] = {
    {GD_BROVIK, CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER, 3, 4, 6},
    {GD_BROVIK, CBT_BOOT_TEMPLATES, 3, 2, 3},
    {(EGameDifficulty)(GD_BROVIK - 1), CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER, 3, 2, 3},
    {GD_BROVIK, CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER, std::numeric_limits<INDEX>::max() / 2 + 1, 4,
     std::numeric_limits<INDEX>::max()},
  };
  CTstSlotWorldInfo *pwie = AddWorldInfo();
  CGameInfoEntity *pgie = AddGameInfo(pwie);
  for (const auto &tc : atc) {
    // Difficulty and boot type are both in place before the spawner is made and booted, since the
    // doubling depends on them.
    pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty = tc.gd;
    pwie->en_cbtChapterBootType = tc.cbt;
    const INDEX ctTotal = tc.ctTotal;
    CTstSpawner *pen = NewSpawner([ctTotal](CSpawnerProperties &sp) {
      sp.ep_ctGroup = 2;
      sp.ep_ctTotal = ctTotal;
      sp.ep_bDoubleInBrovik = TRUE;
    });
    pen->OnBoot();
    EXPECT_EQ(pen->en_ctGroup, tc.ctGroupAfter) << tc.gd << " " << tc.cbt;
    EXPECT_EQ(pen->en_ctTotal, tc.ctTotalAfter) << tc.gd << " " << tc.cbt;
    // The flag is cleared by the doubling, so a later boot does not double again. A group still at
    // 2 means no doubling took place, and the flag must then still be set.
    EXPECT_EQ(pen->en_bDoubleInBrovik, tc.ctGroupAfter == 2) << tc.gd << " " << tc.cbt;
  }
}

TEST_F(SpawnerEntity, DeadSpawnSourceCountsTheUnspawnedAsKilled) {
  CRecordingEvents re({"OneKilled", "AllKilled"});
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) {
    sp.ep_ctTotal = 4;
    // The group delay holds the spawner after its first spawn, leaving three of four unspawned
    // when the source dies.
    sp.ep_fDelayGroup = 5.0f;
  });
  pen->SpawnSimple();
  ASSERT_EQ(pen->en_ctSpawned, 1);
  pen->OnSpawnSourceDied();
  // The three that will not come any more are each reported as a kill: 4 - 1 = 3.
  EXPECT_EQ(CountOf(re.re_astrSent, "OneKilled"), 3);
  EXPECT_EQ(CountOf(re.re_astrSent, "AllKilled"), 0);  // one of the four is alive
  EXPECT_EQ(pen->GetRemainToSpawnCount(), 0);
  EXPECT_EQ(pen->GetKilledSpawneesCount(), 3);
  EXPECT_EQ(pen->en_ssState, SS_SPAWN_SOURCE_DIED);
  // The one living spawnee dies, which makes 3 + 1 = 4 of 4 and so sends AllKilled.
  pen->OnSpawneeKilled(nullptr);
  EXPECT_EQ(CountOf(re.re_astrSent, "AllKilled"), 1);
  // Nothing left: no more kills to count.
  pen->OnSpawnSourceDied();
  EXPECT_EQ(CountOf(re.re_astrSent, "OneKilled"), 4);
  EXPECT_EQ(CountOf(re.re_astrSent, "AllKilled"), 1);
}

TEST_F(SpawnerEntity, ScriptEventsOfSpawnsKillsAndPicks) {
  CRecordingEvents re({"OneSpawned", "GroupSpawned", "AllSpawned", "OneKilled", "GroupKilled", "AllKilled",
                       "OnePicked", "GroupPicked", "AllPicked", "SpawneeAvailable"});
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) {
    sp.ep_ctTotal = 4;
    sp.ep_ctGroup = 2;
    sp.ep_fDelayGroup = 0.0f;
  });
  pen->SpawnSimple();
  // The group's event follows the spawn that fills it, here the second and the fourth, and
  // AllSpawned comes after the last group's event.
  EXPECT_EQ(re.re_astrSent, (std::vector<std::string>{"OneSpawned", "OneSpawned", "GroupSpawned", "OneSpawned",
                                                      "OneSpawned", "GroupSpawned", "AllSpawned"}));
  // Cleared so that the next comparison sees only the kills and picks.
  re.re_astrSent.clear();
  // Group kills count kills and picks alike, whoever's group they were.
  pen->OnSpawneeKilled(nullptr);
  pen->OnSpawneePicked(nullptr, sf_penOwner);
  pen->OnSpawneeKilled(nullptr);
  pen->OnSpawneePicked(nullptr, nullptr);
  // The event that completes a count gives it its name. Kill and pick make a group of 2, completed
  // by the pick, hence GroupPicked; the fourth is again a pick, hence AllPicked, although two of
  // the four were killed.
  EXPECT_EQ(re.re_astrSent, (std::vector<std::string>{"OneKilled", "OnePicked", "GroupPicked", "OneKilled",
                                                      "OnePicked", "GroupPicked", "AllPicked"}));
  re.re_astrSent.clear();
  pen->SignalSpawneeAvailable(sf_penOwner);
  EXPECT_EQ(re.re_astrSent, (std::vector<std::string>{"SpawneeAvailable"}));
}

TEST_F(SpawnerEntity, NothingIsSentWhenNoScriptWaitsOrForADeathSpawner) {
  // With an empty list no event is waited for, so the spawn, the kill and the source's death must
  // all stay silent.
  CRecordingEvents re({});
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) { sp.ep_fDelayGroup = 0.0f; });
  pen->SpawnSimple();
  pen->OnSpawneeKilled(nullptr);
  pen->OnSpawnSourceDied();
  EXPECT_TRUE(re.re_astrSent.empty());
  CRecordingEvents reAll({"OneSpawned", "AllSpawned"});
  CTstSpawner *penDeath = NewSpawner();
  // Set by hand on a finished spawner; SpawnAtPlacement then spawns without touching the counters.
  penDeath->en_bDeathSpawner = TRUE;
  penDeath->SpawnAtPlacement(QuatVect::Identity());
  penDeath->SpawnAtPlacement(QuatVect::Identity());
  // A death spawner spawns at every death and counts none of them.
  EXPECT_EQ(penDeath->ts_atmSpawns.size(), 2u);
  EXPECT_EQ(penDeath->en_ctSpawned, 0);
  EXPECT_TRUE(reAll.re_astrSent.empty());
}

TEST_F(SpawnerEntity, TemplateCopyMarkerAndSpawnSlotSide) {
  sf_penOwner->to_qvPlacement.v = Vector3f(4, 1, 2);
  CTstSpawner *pen = NewSpawner();
  CSpawnerEntity *pspn = pen;
  CEntityProperties *pepCopy = pen->en_hepSpawnProperties.Get();
  ASSERT_NE(pepCopy, nullptr);
  // The spawner keeps its own copy of the template, with the same data type.
  EXPECT_NE(pepCopy, sf_pepTemplate);
  EXPECT_EQ(pepCopy->mdGetDataType(), sf_pepTemplate->mdGetDataType());
  EXPECT_EQ(pen->en_henOwner.Get(), sf_penOwner);
  EXPECT_EQ(pen->en_scltSpawneeCountLimitType, SCLT_NONE);
  EXPECT_EQ(pspn->GetSpawneeName(), CString("<unknown>"));
  CEditorPrimitiveRenderable *pepr = pen->en_hprEditorMarker.Get();
  ASSERT_NE(pepr, nullptr);
  EXPECT_EQ(pepr->re_pdPrimitive.pd_prtType, 4);
  EXPECT_EQ(pepr->re_pdPrimitive.GetSize(), Vector3f(1.0f, 0.75f, 1.0f));
  EXPECT_EQ(pepr->re_colColor, 0xFFFF00FFUL);
  const Box3f box = sf_pepTemplate->GetEditorBox();
  const QuatVect qvMarker = pepr->GetAbsolutePlacement();
  // The marker stands on top of the template's editor box: the owner's height of 1, plus the box's
  // height, plus 0.375, half of the marker's own 0.75.
  EXPECT_NEAR(qvMarker.v.y, 1.0f + box.Max().y - box.Min().y + 0.375f, 1e-5f);
  EXPECT_NEAR(qvMarker.v.x, 4.0f, 1e-5f);

  // The side of each kind of template.
  CPuppetProperties *ppp = new (mdTypeOf<CPuppetProperties>()) CPuppetProperties;
  ppp->ep_idPuppetObsolete = IDENT("Grunt");
  CBaseItemProperties *pip = new (mdTypeOf<CBaseItemProperties>()) CBaseItemProperties;
  // A puppet's side follows its behaviour's alignment; a neutral one, or one without a behaviour,
  // counts as misc. An item is misc too, and any other template here takes no side and so no
  // limit.
  struct {
    CEntityProperties *pep;
    INDEX iAlignment;  // -1: no behaviour
    ESpawneeCountLimitType sclt;
  } const atc[] = {
    {ppp, BA_GOOD, SCLT_GOOD}, {ppp, BA_EVIL, SCLT_EVIL}, {ppp, BA_NEUTRAL, SCLT_MISC},
    {ppp, -1, SCLT_MISC}, {pip, -1, SCLT_MISC}, {sf_pepTemplate, -1, SCLT_NONE},
  };
  for (const auto &tc : atc) {
    // The one puppet record serves several rows, so the behaviour of the row before is taken off
    // first.
    ppp->ep_pcbCharacterBehavior = nullptr;
    if (tc.iAlignment >= 0) {
      ppp->ep_pcbCharacterBehavior = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
      ppp->ep_pcbCharacterBehavior->cb_baAligment = (EBrainAligment)tc.iAlignment;
    }
    pen->SetSpawnProperties(tc.pep, Handle<CEntity>(sf_penOwner));
    EXPECT_EQ(pen->en_scltSpawneeCountLimitType, tc.sclt) << tc.iAlignment;
  }
  // The loop ended with the plain template, so the puppet is set again to give the spawner a name
  // to answer.
  pen->SetSpawnProperties(ppp, Handle<CEntity>(sf_penOwner));
  EXPECT_EQ(pspn->GetSpawneeName(), CString("Grunt"));
  // Deleted before the name is asked for again, so the answer can only come from the spawner's
  // copy.
  obDeleteObject(ppp);
  obDeleteObject(pip);
  // The copy outlives the template, and one marker stands at a time.
  EXPECT_EQ(pspn->GetSpawneeName(), CString("Grunt"));
  EXPECT_NE(pen->en_hprEditorMarker.Get(), nullptr);
}

TEST_F(SpawnerEntity, WithoutItsTemplateEntityItStandsAtTheIdentity) {
  sf_penOwner->to_qvPlacement.v = Vector3f(4, 1, 2);
  CTstSpawner *pen = NewSpawner();
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(4, 1, 2));
  // The spawner answers with its template entity's placement, so losing that handle leaves it
  // nothing but the identity.
  pen->en_henOwner = nullptr;
  const QuatVect qv = pen->GetPlacement();
  EXPECT_EQ(qv.v, Vector3f(0, 0, 0));
  EXPECT_EQ(qv.q.w, 1.0f);
  EXPECT_EQ(DescribeEntity(nullptr), CString("<Invalid entity>"));
}

TEST_F(SpawnerEntity, RecordOwnsItsLauncherAndFormationAndUpgradesOldMarkersLaunchers) {
  CSpawnerProperties *psp = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  // A new record draws its random base from the range 0 to 1, with 1 itself left out.
  EXPECT_GE(psp->ep_fRndBase, 0.0f);
  EXPECT_LT(psp->ep_fRndBase, 1.0f);
  CMarkersLauncher *pml = new (mdTypeOf<CMarkersLauncher>()) CMarkersLauncher;
  // The old form of the flag, on the launcher itself. mdPostRead carries it over to the weighted
  // formation markers and notes that it did so.
  pml->ml_bClosestToPlayer = TRUE;
  psp->ep_hlcLauncher = pml;
  psp->ep_hfFormation = new (mdTypeOf<CLineFormation>()) CLineFormation;
  psp->mdPostRead();
  EXPECT_TRUE(pml->ml_bCTPFlagConverted);
  EXPECT_TRUE(pml->ml_wfmWeightedFormationMarkers.wfm_bClosestToPlayer);
  // Converted once: a later change of the old flag stays where it is.
  pml->ml_bClosestToPlayer = FALSE;
  psp->mdPostRead();
  EXPECT_TRUE(pml->ml_wfmWeightedFormationMarkers.wfm_bClosestToPlayer);

  // The duplicate must be deep for the launcher and the formation. Records own both, so two
  // records sharing one object would delete it twice.
  const CMetaPointer mpCopy = mdDuplicateObject(CMetaPointer(), psp->mdGetDataType(), psp);
  ASSERT_TRUE(mpCopy.IsValid());
  CSpawnerProperties *pspCopy = static_cast<CSpawnerProperties *>(static_cast<CObject *>(mpCopy.mp_pvObject));
  ASSERT_NE(pspCopy->ep_hlcLauncher, nullptr);
  EXPECT_NE(pspCopy->ep_hlcLauncher, psp->ep_hlcLauncher);
  EXPECT_EQ(pspCopy->ep_hlcLauncher->mdGetDataType(), mdTypeOf<CMarkersLauncher>());
  ASSERT_NE(pspCopy->ep_hfFormation, nullptr);
  EXPECT_NE(pspCopy->ep_hfFormation, psp->ep_hfFormation);

  // The spawner takes copies of its own.
  CTstSpawner *pen = new (mdTypeOf<CTstSpawner>()) CTstSpawner;
  // Called by hand, as this spawner is made without NewSpawner.
  pen->OnCreate(pspCopy);
  pen->OnUpdateProperties(pspCopy);
  EXPECT_NE(pen->en_hlcLauncher, nullptr);
  EXPECT_NE(pen->en_hlcLauncher, pspCopy->ep_hlcLauncher);
  EXPECT_NE(pen->en_hfFormation, nullptr);
  EXPECT_NE(pen->en_hfFormation, pspCopy->ep_hfFormation);
  // The random base is taken over as it is and not drawn anew.
  EXPECT_EQ(pen->en_fRndBase, pspCopy->ep_fRndBase);
  // OnDelete frees the spawner's own launcher and formation and clears the pointers, so it comes
  // before the spawner's memory is given back.
  pen->OnDelete();
  EXPECT_EQ(pen->en_hlcLauncher, nullptr);
  EXPECT_EQ(pen->en_hfFormation, nullptr);
  obDeleteObject(pen);
  // The three owners go one by one: the spawner's copies are gone already, and each record takes
  // only its own.
  obDeleteObject(pspCopy);
  obDeleteObject(psp);
}

TEST_F(SpawnerEntity, UnusableReadValuesTakeSafeOnes) {
  CSpawnerProperties *psp = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  const FLOAT fNaN = std::nanf("");
  psp->ep_ctTotal = -4;
  psp->ep_fDelayInitial = fNaN;
  psp->ep_fDelaySingle = std::numeric_limits<FLOAT>::infinity();
  psp->ep_fDelayGroup = fNaN;
  psp->ep_fSpawneeDeathDelay = -std::numeric_limits<FLOAT>::infinity();
  // 1 is the first value outside the range, so a check with "at most 1" would let it pass.
  psp->ep_fRndBase = 1.0f;
  psp->ep_ctGroup = -2;  // reported when it is used
  psp->mdPostRead();
  EXPECT_EQ(psp->ep_ctTotal, 0);
  EXPECT_EQ(psp->ep_fDelayInitial, 0.0f);
  EXPECT_EQ(psp->ep_fDelaySingle, 0.0f);
  // The group delay falls back to 1, while the other delays fall back to 0.
  EXPECT_EQ(psp->ep_fDelayGroup, 1.0f);
  EXPECT_EQ(psp->ep_fSpawneeDeathDelay, 0.0f);
  EXPECT_GE(psp->ep_fRndBase, 0.0f);
  EXPECT_LT(psp->ep_fRndBase, 1.0f);
  EXPECT_EQ(psp->ep_ctGroup, -2);
  // One report for each repaired field: the total, the four delays and the random base. The group
  // count of -2 is kept and gives no report here.
  EXPECT_EQ(CountHeard("CSpawnerProperties"), 6);
  obDeleteObject(psp);

  CTstSpawner *pen = NewSpawner();
  // State and type are held as plain numbers so that the rows can carry values outside the enums.
  // The first row is a valid pair that must survive; in the others both fields fall back.
  struct {
    INDEX iState;
    INDEX iType;
    SpawnerState ssAfter;
    SpawningType stAfter;
  } const atc[] = {
    {SS_SHUT_DOWN, ST_TELEPORTER, SS_SHUT_DOWN, ST_TELEPORTER},
    {17, 9, SS_INACTIVE, ST_NONE},
    {-1, -1, SS_INACTIVE, ST_NONE},
  };
  for (const auto &tc : atc) {
    pen->en_ssState = (SpawnerState)tc.iState;
    pen->en_stSpawningType = (SpawningType)tc.iType;
    pen->mdPostRead();
    EXPECT_EQ(pen->en_ssState, tc.ssAfter) << tc.iState;
    EXPECT_EQ(pen->en_stSpawningType, tc.stAfter) << tc.iType;
  }
}

TEST_F(SpawnerEntity, ASpawnerAsSpawnSourceMakesThisOneItsExploiter) {
  CTstSpawner *penSource = NewSpawner();
  CSpawnerProperties *pspSource = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  // Links between records are resolved through the entity that a record names, so the record has
  // to know it before the spawner reads it.
  pspSource->ep_penEntity = penSource;
  CTstSpawner *pen = NewSpawner([pspSource](CSpawnerProperties &sp) { sp.ep_hepSpawnSource = pspSource; });
  // When the source named by the record is itself a spawner, the link is kept on the source's
  // side, and this spawner's own source stays empty.
  EXPECT_EQ(penSource->en_henSpawnerExploiter.Get(), pen);
  EXPECT_EQ(pen->en_henSpawnSource.Get(), nullptr);
  // Named by a script, a spawner source neither registers back nor orders.
  pen->SetSpawnSource(penSource);
  EXPECT_EQ(pen->en_henSpawnSource.Get(), penSource);
  EXPECT_EQ(penSource->en_henSpawnSource.Get(), nullptr);
  // Not a living character: it does not spawn.
  pen->SpawnSimple();
  EXPECT_EQ(pen->en_ctSpawned, 0);
  EXPECT_EQ(pen->en_ssState, SS_INACTIVE);
  // The record lets go of the entity before it is deleted, so that the two do not depend on each
  // other.
  pspSource->ep_penEntity = nullptr;
  obDeleteObject(pspSource);
}

TEST_F(SpawnerEntity, ObsoleteRespawnerByOneIsRefusedWithAWarning) {
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) { sp.ep_estEnemySpawnerType = EST_RESPAWNERBYONE; });
  // The type comes from the record and is refused only when the start event arrives, not when the
  // record is read.
  pen->HandleEvent(EStart());
  // Matched in two parts, because the object's address stands between them and differs from run to
  // run.
  EXPECT_EQ(CountHeard("VQ1 Respawner by one #ObjectAddress(CTstSpawner, "), 1);
  EXPECT_EQ(CountHeard(") was triggered but it is obsolete!\n"), 1);
  // The refused start takes no type, so the spawner is left as if it had not been started.
  EXPECT_EQ(pen->en_stSpawningType, ST_NONE);
  EXPECT_EQ(pen->en_ctSpawned, 0);
  pen->GetLastSpawned();
  EXPECT_EQ(CountHeard("'GetLastSpawned' function is deprecated."), 1);
}

TEST_F(SpawnerEntity, OnlyALivingCharacterServesAsSpawnSource) {
  CWitFoePuppet *penSource = NewPuppet(BA_EVIL);
  CTstSpawner *pen = NewSpawner([](CSpawnerProperties &sp) {
    sp.ep_ctTotal = 3;
    sp.ep_fDelayGroup = 0.0f;
  });
  pen->SetSpawnSource(penSource);
  // Setting the source also registers this spawner with the character, so the link runs both ways.
  EXPECT_EQ(penSource->en_henSpawnerThatUsesUs.Get(), pen);
  // Counters reset: the spawner registers with its source again.
  penSource->en_henSpawnerThatUsesUs = nullptr;
  pen->ResetCounters();
  EXPECT_EQ(penSource->en_henSpawnerThatUsesUs.Get(), pen);
  // Only the alive bit is cleared. The cast comes before the inversion, so the mask is made at the
  // full width of ULONG.
  penSource->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
  pen->SpawnSimple();
  EXPECT_EQ(pen->en_ctSpawned, 0);
  EXPECT_EQ(pen->en_ssState, SS_INACTIVE);
  penSource->en_pnfNetFlags |= PNF_ALIVE;
  // The simple type was taken by the refused attempt above, so resuming is enough: with no group
  // delay all three spawn within this call.
  pen->ResumeIfInactive();
  EXPECT_EQ(pen->en_ctSpawned, 3);
  // Unlinked so that the puppet does not name the spawner when the fixture takes both down.
  penSource->en_henSpawnerThatUsesUs = nullptr;
}

TEST_F(SpawnerEntity, LinksResolveAndTheFormationPreviewDrawsOnTheMarker) {
  CSpawnerProperties *pspPatrol = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  CSpawnerProperties *pspTactics = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  CWitEntity *penPatrol = NewEntity("Patrol", nullptr);
  CWitEntity *penTactics = NewEntity("Tactics", nullptr);
  pspPatrol->ep_penEntity = penPatrol;
  pspTactics->ep_penEntity = penTactics;
  CTstSpawner *pen = NewSpawner([&](CSpawnerProperties &sp) {
    sp.ep_hepPatrolTarget = pspPatrol;
    sp.ep_hepTacticsHolder = pspTactics;
    sp.ep_hfFormation = new (mdTypeOf<CLineFormation>()) CLineFormation;
  });
  EXPECT_EQ(pen->en_henPatrolTarget.Get(), penPatrol);
  EXPECT_EQ(pen->en_henTacticsHolder.Get(), penTactics);
  // A link that the record leaves out stays null and takes nothing from the others.
  EXPECT_EQ(pen->en_henTeleporterSource.Get(), nullptr);
  CLineFormation *plf = dynamic_cast<CLineFormation *>(pen->en_hfFormation);
  ASSERT_NE(plf, nullptr);
  CEditorPrimitiveRenderable *peprLine = plf->lf_hreLine.Get();
  ASSERT_NE(peprLine, nullptr);
  // The preview line hangs on the editor marker, so it moves and goes with it.
  EXPECT_EQ(peprLine->as_pasParent, static_cast<CAspect *>(pen->en_hprEditorMarker.Get()));
  // A new template replaces the marker; the preview follows it.
  pen->SetSpawnProperties(sf_pepTemplate, Handle<CEntity>(sf_penOwner));
  // Replacing the template removes the old marker together with the line below it, so the
  // formation has to draw a new line on the new marker.
  ASSERT_NE(plf->lf_hreLine.Get(), nullptr);
  EXPECT_EQ(plf->lf_hreLine.Get()->as_pasParent, static_cast<CAspect *>(pen->en_hprEditorMarker.Get()));
  pspPatrol->ep_penEntity = nullptr;
  pspTactics->ep_penEntity = nullptr;
  obDeleteObject(pspPatrol);
  obDeleteObject(pspTactics);
}

TEST_F(SpawnerEntity, OldProjectileNameIsConvertedOnceIntoParameters) {
  Ptr<CSpawnEffectConfiguration> psfc(new (mdTypeOf<CSpawnEffectConfiguration>()) CSpawnEffectConfiguration);
  psfc->sfxc_idProjectileObsolete = IDENT("Temp/SpawnerTest/Missing.ep");
  CTstSpawner *pen = NewSpawner([&](CSpawnerProperties &sp) { sp.ep_sfcSpawnEffectConfig = psfc; });
  // The configuration is shared, not copied, so the conversion can be seen through psfc.
  EXPECT_EQ(pen->en_sfcSpawnEffectConfig.Get(), psfc.Get());
  // Emptying the old name is what keeps the conversion from being tried again, even though the
  // file could not be read.
  EXPECT_TRUE(psfc->sfxc_idProjectileObsolete.IsEmpty());
  EXPECT_EQ(psfc->sfxc_pgppProjectileParams.Get(), nullptr);  // no such file: reported, not fatal
  EXPECT_EQ(CountHeard("Temp/SpawnerTest/Missing.ep"), 1);
}
