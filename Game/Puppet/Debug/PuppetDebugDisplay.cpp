// What a puppet shows of itself in the debug categories that are switched
// on; switching a category off clears the puppet's objects of it.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/PuppetConstants.h"
#include "Game/Puppet/Debug/DebugObjectsOfOwner.h"
#include "Game/Puppet/Debug/PlayedAnimQueries.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "Game/Rules/GameInfo/StoredChapterStatus.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

namespace {

// Bone matrices carry stretch and drift: the axes are made unit and square
// again before they become a marker's rotation.
Quaternion OrthonormalRotation(const Matrix33f &m) {
  // X keeps its direction, Z is made square to X and the old Y, and Y is rebuilt from both,
  // already unit. Columns (2, 0, 0) and (0.2, 1, 0) give X (1, 0, 0), Z (0, 0, 1) and Y (0, 1, 0).
  // The third column is not used, so the result is right-handed even for a mirrored bone.
  const Vector3f vX = Normalize(m.Column(0));
  const Vector3f vZ = Normalize(Cross(vX, m.Column(1)));
  const Vector3f vY = Cross(vZ, vX);
  return mthMatrixToQuaternion(Matrix33f::FromColumns(vX, vY, vZ));
}

CString MovingAbilitiesText(ULONG ulAbilities) {
  // The order must follow the bits upwards from MA_WALK, as the loop pairs name i with MA_WALK
  // shifted by i. Bits 0 and 3 give "Walking,StrafeH,".
  static const char *const astrNames[] = {"Walking,", "Flying,", "Diving,", "StrafeH,", "StrafeV,", "Backwards,"};
  CString str;
  for (INDEX i = 0; i < 6; i++) {
    if (ulAbilities & (MA_WALK << i)) str += astrNames[i];
  }
  return str;
}

}  // namespace

// Goes through the categories one by one. Objects are found again by owner, category and name, so
// a repeated call moves the existing ones. A name must therefore stay the same from call to call.
void CPuppetEntity::UpdateDebugDisplay(void) {
  const CMetaHandle mh(this, mdGetDataType());
  const QuatVect qvPlacement = GetPlacement();
  const Vector3f vP = qvPlacement.v;
  Box3f boxBounds;
  GetBoundingBox(boxBounds);
  // The height of the bounds lifts the health label above the placement; the wound label sits 0.25
  // higher so the two do not overlap.
  const FLOAT fH = boxBounds.Size().y;
  const Vector3f vUp(0, 1, 0);
  // Shows the category while it is on; clears it when off.
  auto Show = [&](IDENT idCategory, auto fnShow) {
    // The function passed in runs at once, inside this call, so its captures by reference stay
    // valid. While a category is off, the removal is repeated on each update.
    if (dbgIsCategoryActive(idCategory)) fnShow();
    else dbgRemoveDebugObjects(mh, IDENT(), idCategory);
  };

  Show(dbg_idPuppetHealth, [&]() {
    dbgGetDebugViewPoint(mh, IDENT(), dbg_idPuppetHealth, "Health", vP + vUp * fH)->do_strText =
      CString::PrintF("%1", (INDEX)en_slHealth.Get());
  });
  Show(dbg_idPuppetWoundDamage, [&]() {
    dbgGetDebugViewPoint(mh, IDENT(), dbg_idPuppetWoundDamage, "Damage until wound", vP + vUp * (fH + 0.25f))
      ->do_strText = CString::PrintF("%1", (INDEX)en_slDamageUntilWound);
  });
  Show(dbg_idPuppetAnimationQueue,
       [&]() { dbgGetDebugString(mh, dbg_idPuppetAnimationQueue, "Animation queue", DumpAnimQueue()); });
  // Marks where each child of the model configuration is attached. A model without a configuration
  // or a children holder shows nothing.
  Show(dbg_idPuppetAttachments, [&]() {
    CModelInstance *pmi = en_pre != nullptr ? en_pre->GetModelInstance() : nullptr;
    CModelConfiguration *pmc = pmi != nullptr ? pmi->mi_pmcConfiguration.Get() : nullptr;
    CModelConfigChildrenHolder *pmcch = pmc != nullptr ? pmc->mc_pmcchChildrenHolder.Get() : nullptr;
    if (pmcch == nullptr) return;
    const QuatVect qvModel = en_pre->as_qvAbsPlacement;
    for (INDEX i = 0; i < pmcch->mcch_cmiChildren.Count(); i++) {
      const CModelConfigChild *pmcc = pmcch->mcch_cmiChildren[i];
      if (pmcc == nullptr) continue;
      // A child without a target bone keeps the identity and is marked at the model's own
      // placement.
      Matrix34f mBone = Matrix34f::Identity();
      if (!pmcc->mcc_idTargetBone.IsEmpty()) pmi->GetBonePlacement(pmcc->mcc_idTargetBone, mBone);
      const QuatVect qvBone(OrthonormalRotation(mBone.Rotation()), mBone.Translation());
      // The bone's placement is relative to the model, so the model's goes on the left to bring it
      // into the world. The child's name is the key: two children of one name would share a
      // marker.
      dbgGetDebugPlacement(mh, dbg_idPuppetAttachments, CString(pmcc->mcc_idName.GetName()), qvModel * qvBone);
    }
  });
  Show(dbg_idPuppetMovingType, [&]() {
    static const IDENT idMoveType("EMoveType");
    dbgGetDebugString(mh, dbg_idPuppetMovingType, "Move type", mdGetEnumValueName(idMoveType, en_mtMoveType));
  });
  Show(dbg_idPuppetGoalPoint, [&]() {
    // Arrows take a start and an offset, not an end point, hence the subtraction of vP here and
    // below.
    dbgAddDebugVector(mh, dbg_idPuppetGoalPoint, "Goal point", vP, en_vGoalPoint - vP, 0xFFFFFF00UL, 0.015f);
    dbgGetDebugViewPoint(mh, IDENT(), dbg_idPuppetGoalPoint, "Goal point P", en_vGoalPoint)->dvp_col = 0xFFFFFF00UL;
  });
  Show(dbg_idPuppetLookTarget, [&]() {
    CEntity *penTarget = en_henLookTarget.Get();
    // The category is still on when the target is lost, so Show does not clear it and the old link
    // must be removed here.
    if (penTarget == nullptr) {
      dbgRemoveDebugObjects(mh, IDENT(), dbg_idPuppetLookTarget, "Look target link");
      return;
    }
    dbgAddDebugVector(mh, dbg_idPuppetLookTarget, "Look target link", vP, penTarget->GetPlacement().v - vP,
                      0xFF00FFFFUL, 0.015f);
  });
  // This category is cleared only while it is on: its objects may have
  // been put there by others.
  if (dbgIsCategoryActive(dbg_idPuppetViewOrigins)) {
    for (const char *strOld : {"look origin", "look target", "shoot origin", "shoot target"}) {
      dbgRemoveDebugObjects(mh, IDENT(), dbg_idPuppetViewOrigins, strOld);
    }
    // The puppet's own view and shooting origins are placements with axes; the points others aim
    // at are bare positions, index 0 for looking and 1 for shooting.
    dbgGetDebugPlacement(mh, dbg_idPuppetViewOrigins, "I am looking from", GetViewPlacement());
    dbgGetDebugPlacement(mh, dbg_idPuppetViewOrigins, "I am shooting from", GetOriginPlacement(1));
    dbgGetDebugViewPoint(mh, IDENT(), dbg_idPuppetViewOrigins, "Others look at me", GetTargetPoint(0));
    dbgGetDebugViewPoint(mh, IDENT(), dbg_idPuppetViewOrigins, "Others shoot at me", GetTargetPoint(1));
  }
  Show(dbg_idPuppetPlacements, [&]() {
    dbgGetDebugPlacement(mh, dbg_idPuppetPlacements, "Abs placement", qvPlacement);
    // Body and renderable are optional. Their placements are read directly from them, so a
    // difference from the entity's own placement becomes visible.
    if (en_pbo != nullptr) dbgGetDebugPlacement(mh, dbg_idPuppetPlacements, "Body placement", en_pbo->as_qvAbsPlacement);
    if (en_pre != nullptr) {
      dbgGetDebugPlacement(mh, dbg_idPuppetPlacements, "Renderable placement", en_pre->as_qvAbsPlacement);
    }
  });
  // Crumbs are taken only during these updates, so the trail covers just the time the category was
  // on.
  Show(dbg_idPuppetPath, [&]() { dbgUpdateEntityPath(mh, dbg_idPuppetPath, "puppet path", vP, 0xFFFFFFFFUL); });
  Show(dbg_idPuppetMovingVectors, [&]() {
    dbgAddDebugVector(mh, dbg_idPuppetMovingVectors, "desired tempo", vP, en_vDesiredTempoAbs, 0xFF00FF00UL, 0.015f);
    dbgAddDebugVector(mh, dbg_idPuppetMovingVectors, "desired look", vP, mthAnglesToDirection(en_vDesiredLookDirEul),
                      0xFFFF0000UL, 0.015f);
    dbgAddDebugVector(mh, dbg_idPuppetMovingVectors, "front", vP, mthAnglesToDirection(GetLookDirEul()),
                      0xFF0000FFUL, 0.015f);
  });
  Show(dbg_idPuppetRiderCount, [&]() {
    dbgGetDebugViewPointEx(mh, IDENT(), dbg_idPuppetRiderCount, "Count of riders", vP + Vector3f(0, 1.25f, 0),
                           0xff7f7f7fUL, 0.05f)
      ->do_strText = CString::PrintF("%1", en_eaRiders.Count());
  });
  Show(dbg_idPuppetCurrentPathMarker, [&]() {
    CEntity *penMarker = en_penCurrentPathMarker.Get();
    // The text is set even without a current marker, as GetPathDescription can fall back on the
    // auto patrol marker. Only the arrow needs a position to point at, so only the "Vector" kind
    // is removed below and the text stays.
    dbgGetDebugString(mh, dbg_idPuppetCurrentPathMarker, "Current marker", GetPathDescription(penMarker, 0));
    if (penMarker == nullptr) {
      dbgRemoveDebugObjects(mh, IDENT("Vector"), dbg_idPuppetCurrentPathMarker);
      return;
    }
    dbgAddDebugVector(mh, dbg_idPuppetCurrentPathMarker, "Current marker", vP, penMarker->GetPlacement().v - vP,
                      0xFFFF8000UL, 0.015f);
  });
  Show(dbg_idPuppetMovingAbilities, [&]() {
    dbgGetDebugString(mh, dbg_idPuppetMovingAbilities, "Moving abilities", MovingAbilitiesText(en_maMoveAbilities));
  });
  Show(dbg_idPuppetMechanismBoundingBox, [&]() {
    // The cached box is given in the puppet's frame; rotation and position are passed along to
    // place it.
    dbgSetDebugViewBox(mh, IDENT(), dbg_idPuppetMechanismBoundingBox, "Mech BB", qvPlacement.q, qvPlacement.v,
                       en_boxCachedMechBoundingBox, 0xFF00FFFFUL);
  });
}

// Picks the marker in order: the one given, the auto patrol marker by its ID, the current path
// marker. The brain then words the text, so without a brain or marker the answer is empty.
CString CPuppetEntity::GetPathDescription(CEntity *penMarker, INDEX iIndex) {
  if (IsBeingDeleted()) return CString();
  CEntity *pen = penMarker;
  // The cast turns an entity of another type under that ID into null, so the search goes on to the
  // current marker.
  if (pen == nullptr) pen = dynamic_cast<CPathMarkerEntity *>(FindEntityByID(en_ulAutoPatrolMarkerEntityID));
  if (pen == nullptr) pen = en_penCurrentPathMarker.Get();
  CBrainEntity *penBrain = GetBrain();
  if (penBrain == nullptr || pen == nullptr) return CString();
  return penBrain->GetPathDescription(pen, iIndex);
}

// Writes one line for each played animation, state by state, such as "PL_0 ANI_1: Run, 2 AE, LOOP"
// for the second animation of the first state. Every line starts with a line break, so the text
// does too.
CString CPuppetEntity::DumpAnimQueue(void) {
  CModelInstance *pmi = en_pre != nullptr ? en_pre->GetModelInstance() : nullptr;
  if (pmi == nullptr) return CString();
  CAnimQueue *paq = &pmi->mi_aqAnimQueue;
  // Pruning may change the list of states, so it comes before the reference to that list is taken
  // and its indices are printed.
  CAnimQueue::PruneStates(paq);
  CString strDump;
  const CStaticStackArray<PlayedListImp> &apli = paq->aq_paqi->aq_aplLists;
  for (INDEX iList = 0; iList < apli.Count(); iList++) {
    CStaticStackArray<PlayedAnim> apa;
    pupListPlayedAnims(paq, apli[iList], apa);
    for (INDEX iAnim = 0; iAnim < apa.Count(); iAnim++) {
      const PlayedAnim &pa = apa[iAnim];
      strDump += CString::PrintF("\nPL_%1 ANI_%2: %3", iList, iAnim, pupGetPlayedAnimName(pa));
      // AE counts the events the animation defines, TE those this play has active now. Counts of 0
      // are left out.
      const INDEX ctEvents = pupCountAnimationEvents(pa);
      if (ctEvents > 0) strDump += CString::PrintF(", %1 AE", ctEvents);
      const INDEX ctActive = pupCountPlayedAnimEvents(pa);
      if (ctActive > 0) strDump += CString::PrintF(", %1 TE", ctActive);
      const ULONG ulFlags = pupGetPlayedAnimFlags(pa);
      if (ulFlags & PAF_LOOPING) strDump += ", LOOP";
      if (ulFlags & PAF_REVERSE) strDump += ", REV";
      if (ulFlags & PAF_REMOVEONEND) strDump += ", ROE";
      const FLOAT fStrength = pupGetPlayedAnimStrength(pa);
      // An exact comparison: only a strength of precisely 1 is hidden, while 0.999 is printed.
      if (fStrength != 1.0f) strDump += CString::PrintF(", Strength=%1", fStrength);
    }
  }
  return strDump;
}
