/*
 * Carries a threat sound from its emitter to brains still looking for a foe, and decides what each
 * listener does about it. aiEmitThreatSound walks the world info's list of brains without a foe
 * and passes the sound to the foe managers in range. OnThreatSound then ignores it, takes the
 * source's brain as the foe, or sends its own brain to examine the spot. One table of sound types
 * supplies both the debug marker's label and the enum declared to reflection.
 */
#include "Game/AI/Brains/ThreatSounds.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/AI/Brains/FoeManagerMeasures.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <vector>

namespace {

constexpr FLOAT THREAT_SOUND_MARKER_SECONDS = 5.0f;
constexpr COLOR THREAT_SOUND_MARKER_COLOR = 0xFFFF8000UL;

// A type without a row here is named "<invalid>" in the debug label and is absent from the
// declared enum.
constexpr SDeclEnumEntry _adeeThreatSoundType[] = {
  {TST_DEATH_SCREAM, "TST_DEATH_SCREAM", "Killed"},
  {TST_FOE_ASSIGNED, "TST_FOE_ASSIGNED", "Foe assigned"},
  {TST_PLAYER_WEAPON, "TST_PLAYER_WEAPON", "Player weapon"},
  {TST_PROJECTILE_EXPLOSION, "TST_PROJECTILE_EXPLOSION", "Projectile explosion"},
  {TST_ALARM, "TST_ALARM", "Alarm"},
};

// The emitter must not be null, since its data type is read here; aiEmitThreatSound checks that
// first.
void ShowThreatSound(CEntity *penEmitter, ThreatSoundType tst, const Vector3f &vPosition, FLOAT fRange) {
  if (!dbgIsDebuggingAllowed() || !dbgIsCategoryActive(dbg_idThreatSounds)) return;
  const CMetaHandle mh(penEmitter, penEmitter->mdGetDataType());
  CDebugViewPoint *pdvp = dbgGetDebugViewPointEx(mh, IDENT("Marker"), dbg_idThreatSounds, "Threat sound", vPosition,
                                                 THREAT_SOUND_MARKER_COLOR, fRange);
  pdvp->do_strText = CString::PrintF("Threat sound (%1) Range=%2", aiThreatSoundName(tst), fRange);
  pdvp->do_bDrawLabel = TRUE;
  pdvp->do_bTimed = TRUE;
  // Time counts 2^32 units to the second, so 5 seconds become 21474836480 units.
  pdvp->do_tmEnd = prjGetCurrentTime() + Time{(SQUAD)((DOUBLE)THREAT_SOUND_MARKER_SECONDS * 4294967296.0)};
}

}  // namespace

const char *aiThreatSoundName(ThreatSoundType tst) {
  for (const SDeclEnumEntry &dee : _adeeThreatSoundType) {
    if (dee.dee_slValue == tst) return dee.dee_strDisplayText;
  }
  return "<invalid>";
}

void aiEmitThreatSound(ThreatSoundType tst, const Handle<CEntity> &henSource, const Handle<CEntity> &henEmitter,
                       FLOAT fRange) {
  CEntity *penEmitter = henEmitter.Get();
  if (penEmitter == nullptr) return;
  // Taken once, so every listener is measured from the same point even if a reaction moves or ends
  // the emitter.
  const Vector3f vPosition = fmPositionOf(penEmitter);
  ShowThreatSound(penEmitter, tst, vPosition, fRange);
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) return;
  // Hearing may give a listener its foe, which takes it off the list, or end
  // entities: walk a copy and check each listener again.
  std::vector<Handle<CEntity>> ahenListeners;
  for (INDEX i = 0; i < pwie->en_eaBrainsWithoutFoe.Count(); i++) ahenListeners.push_back(pwie->en_eaBrainsWithoutFoe[i]);
  for (const Handle<CEntity> &henListener : ahenListeners) {
    CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(henListener.Get());
    CFoeManagerEntity *pfm = pbr != nullptr ? pbr->GetFoeManager() : nullptr;
    if (pfm == nullptr || pfm->en_fmsState != FMS_LOOKING_FOR_FOE) continue;
    // The negated test also skips a distance or range that is not a number, which a plain > would
    // let through.
    if (!(Length(fmPositionOf(pbr) - vPosition) <= fRange)) continue;
    // Both handles are resolved anew for each listener: an emitter that ended meanwhile arrives as
    // null and is ignored, while a null source means a sound of unknown origin.
    pfm->OnThreatSound(tst, henSource.Get(), henEmitter.Get());
  }
}

void CFoeManagerEntity::OnThreatSound(ThreatSoundType tst, CEntity *penSource, CEntity *penEmitter) {
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr || penEmitter == nullptr) return;
  if (!pen->ChecksThreatSounds() || !(pupThreatTypeFlags(pen->en_tsCurrentThreatSensitivity) & TTF_HEARING)) return;
  // A mover that goes its way without a foe is not turned aside.
  if (pbr->en_hmcCharacterMover != nullptr && pbr->en_hmcCharacterMover->CanWorkWithoutFoe()) return;
  Vector3f vPoint = fmPositionOf(penEmitter);
  if (const CBaseEntity *penBase = dynamic_cast<CBaseEntity *>(penEmitter)) penBase->GetThreatSoundOrigin(vPoint);
  const Handle<CEntity> henEmitter(penEmitter);
  // Goes to look when nothing but the emitter stands in the way.
  const auto ExamineWhenFree = [&](void) {
    CLOSRequest lrq;
    lrq.lrq_henFromEntity = pen;
    lrq.TestFromEntityToPoint(Handle<CBaseEntity>(pen), vPoint, LRP_LOOK, IDENT("character_sees_character"), IDENT());
    // A hull of nobody's still stands in the way.
    const BOOL bFree = lrq.lrq_phlHitHull.Get() == nullptr || lrq.lrq_henHitEntity.Get() == henEmitter.Get();
    if (bFree) pbr->ExamineThreatSound(vPoint);
  };
  // The source is a brain; a puppet stands for its own brain.
  CBrainEntity *pbrSource = dynamic_cast<CBrainEntity *>(penSource);
  // Either form of source yields the same pair: a brain leads to its puppet, a puppet to its
  // brain.
  CPuppetEntity *penSourcePuppet = pbrSource != nullptr ? pbrSource->GetPuppet() : dynamic_cast<CPuppetEntity *>(penSource);
  if (pbrSource == nullptr && penSourcePuppet != nullptr) pbrSource = penSourcePuppet->GetBrain();
  // A death scream never makes its source the foe, even a visible one; the listener at most goes
  // to look.
  if (penSource == nullptr || tst == TST_DEATH_SCREAM) {
    ExamineWhenFree();
    return;
  }
  // An alarm skips the hostility test; other sounds from a source that is not hostile are ignored.
  if (tst != TST_ALARM) {
    CWorldInfoEntity *pwie = wldGetWorldInfo();
    if (pwie == nullptr || !pwie->AreHostile(pen, penSourcePuppet, FALSE)) return;
  }
  // Sight is tested against the puppet, but the foe is stored as a brain, so both are needed.
  if (penSourcePuppet != nullptr && pbrSource != nullptr) {
    CLOSRequest lrq;
    lrq.TestEntities(Handle<CBaseEntity>(pen), Handle<CBaseEntity>(penSourcePuppet), LRP_LOOK,
                     IDENT("character_sees_character"), IDENT());
    if (lrq.lrq_bIsEntitySeen) {
      AssignFoe(Handle<CEntity>(pbrSource), FH_SEEN, -1.0f);
      return;
    }
  }
  // The source is out of sight or incomplete, so the place of the sound is all there is to follow.
  ExamineWhenFree();
}

namespace {
constexpr SDeclRecord _adrThreatSounds[] = {
  mdEnum<ThreatSoundType>("ThreatSoundType", _adeeThreatSoundType),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/ThreatSounds", _adrThreatSounds);
