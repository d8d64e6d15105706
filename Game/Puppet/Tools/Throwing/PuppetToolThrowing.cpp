// Arming the throw of a held tool, the scripts that ask for it, and the
// aimed launch at a target.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Game/Puppet/Tools/Throwing/ThrowVelocity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "ScriptLua/GenericArgStack.h"
#include <algorithm>
#include <cmath>

namespace {
// In radians, 45 degrees.
constexpr FLOAT DEFAULT_THROW_PITCH = 0.7853982f;
// Close to the largest FLOAT, so in practice it sets no upper limit.
constexpr FLOAT DEFAULT_MAX_THROW_SPEED = 3e38f;
// Steeper throws would need an unbounded speed for any distance.
constexpr FLOAT MAX_LAUNCH_PITCH = 1.4137167f;
// At or below this distance the underhit is skipped, as it divides by the distance.
constexpr FLOAT MIN_AIM_DISTANCE = 1.2e-7f;

// The first held tool whose picked entity still exists.
CCharacterTool *FirstToolWithPickedEntity(CPuppetEntity *pen) {
  for (INDEX i = 0; i < pen->en_aactAttachedTools.Count(); i++) {
    const CAttachedCharacterTool &act = pen->en_aactAttachedTools[i];
    if (act.act_henPickedEntity.Get() != nullptr && act.act_pctTool.Get() != nullptr) return act.act_pctTool.Get();
  }
  return nullptr;
}

// The given target, else the puppet's look target; null with neither.
Handle<CEntity> ChosenTarget(CPuppetEntity *pen, const Handle<CEntity> &henTarget) {
  if (henTarget.Get() != nullptr) return henTarget;
  if (pen->en_henLookTarget.Get() != nullptr) return pen->en_henLookTarget;
  return Handle<CEntity>();
}
}  // namespace

// Arms a throw without launching anything: it marks the held entry with the detach type, the
// description and the target. The other throw methods here all end in this one.
void CPuppetEntity::srvThrowTool(CCharacterTool *pctTool, const IDENT &idDescription,
                                 const Handle<CEntity> &henTarget) {
  // The arguments are packed in parameter order before the authority test, because that test takes
  // the packed call. When it answers FALSE, nothing on this puppet is changed here.
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushResource(pctTool);
  as.PushString(idDescription.GetName());
  CEntity *penTarget = henTarget.Get();
  // A handle with a type can be made only from an existing entity, so a missing target is packed
  // as an empty handle.
  as.PushHandle(penTarget != nullptr ? CMetaHandle(penTarget, penTarget->mdGetDataType()) : CMetaHandle());
  if (!gieRunsFromAuthority(as, "srvThrowTool")) return;
  if (pctTool == nullptr) return;
  // The wish is dropped before the held entry is looked up, so a tool that is wished for but not
  // yet held is given up too, though there is nothing to throw.
  RemoveDesiredTool(pctTool);
  CAttachedCharacterTool *pact = FindAttachedTool(pctTool);
  if (pact == nullptr) return;
  pact->act_tdtDetachType = TDT_THROW;
  // GetAimedThrowVelocity later looks the description up by this name.
  pact->act_idThrowingDescription = idDescription;
  pact->act_henTargetEntity = henTarget;
}

void CPuppetEntity::ThrowTool(CCharacterTool *pctTool) { srvThrowTool(pctTool, IDENT(), Handle<CEntity>()); }

void CPuppetEntity::ThrowPickedTool(void) {
  CCharacterTool *pct = FirstToolWithPickedEntity(this);
  if (pct != nullptr) srvThrowTool(pct, IDENT(), Handle<CEntity>());
}

void CPuppetEntity::ThrowToolAtTargetEntity(CCharacterTool *pctTool, const IDENT &idDescription,
                                            const Handle<CEntity> &henTarget) {
  const Handle<CEntity> hen = ChosenTarget(this, henTarget);
  // With neither a given target nor a look target nothing is armed and the tool stays held, unlike
  // ThrowTool, which arms with an empty target.
  if (hen.Get() == nullptr) return;
  srvThrowTool(pctTool, idDescription, hen);
}

void CPuppetEntity::ThrowPickedToolAtTargetEntity(const IDENT &idDescription, const Handle<CEntity> &henTarget) {
  const Handle<CEntity> hen = ChosenTarget(this, henTarget);
  if (hen.Get() == nullptr) return;
  CCharacterTool *pct = FirstToolWithPickedEntity(this);
  if (pct != nullptr) srvThrowTool(pct, idDescription, hen);
}

Handle<CEntity> CPuppetEntity::GetLastThrownTool(void) {
  // A handle whose entity has gone is answered with a fresh empty one.
  if (en_henLastThrownToolEntity.Get() == nullptr) return Handle<CEntity>();
  return en_henLastThrownToolEntity;
}

const CThrowDescription *CPuppetEntity::FindThrowDescription(const IDENT &idName) {
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp == nullptr) return nullptr;
  for (INDEX i = 0; i < ppp->pp_atdThrowDescs.Count(); i++) {
    if (ppp->pp_atdThrowDescs[i].td_idName == idName) return &ppp->pp_atdThrowDescs[i];
  }
  return nullptr;
}

// Aims in three steps: choose the point to hit, derive the launch pitch from its elevation, then
// let mthCalculateThrowVelocity find the speed. penTarget must not be null.
Vector3f CPuppetEntity::GetAimedThrowVelocity(CAttachedCharacterTool &act, CEntity *penTarget,
                                              const QuatVect &qvPlacement) {
  Vector3f vTarget = penTarget->GetPlacement().v;
  // A puppet is aimed at through its target point, other entities at their placement.
  if (CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(penTarget)) vTarget = penPuppet->GetTargetPoint(1);
  const Vector3f vDelta = vTarget - qvPlacement.v;
  const FLOAT fDistance = Length(vDelta);

  // These values stand when the description is not found; the throw still goes ahead, with a
  // warning in the log.
  FLOAT fPitch = DEFAULT_THROW_PITCH, fUnderhit = 0.0f, fPrediction = 1.0f;
  FLOAT fMinSpeed = 0.0f, fMaxSpeed = DEFAULT_MAX_THROW_SPEED;
  if (const CThrowDescription *ptd = FindThrowDescription(act.act_idThrowingDescription)) {
    ptd->EvaluateThrowDescription(fDistance, fPitch, fUnderhit, fPrediction);
    fMinSpeed = ptd->td_fMinThrowingVelocity;
    fMaxSpeed = ptd->td_fMaxThrowingVelocity;
  } else {
    conWarning("Can't find throw description \"%1\" in puppet \"%2\". Using default throwing parameters.\n",
               CString(act.act_idThrowingDescription.GetName()), CString(en_idPuppet.GetName()));
  }
  // Underhit pulls the aim point back along the line to the thrower: at distance 10 with an
  // underhit of 2 the throw is aimed 8 away. vDelta is left alone, so the elevation below still
  // refers to the full distance.
  if (fDistance > MIN_AIM_DISTANCE) vTarget = vTarget - vDelta * (fUnderhit / fDistance);
  // The sine of the target's elevation, clamped because rounding could push it just outside what
  // asin accepts. The pitch from the description is added on top: a target 5 up at distance 10
  // stands at 30 degrees, and with 45 added the launch is at 75. A target straight overhead would
  // give 135 and is capped at 81.
  const FLOAT fRise = fDistance > 0.0f ? std::clamp(vDelta.y / fDistance, -1.0f, 1.0f) : 0.0f;
  // A curve that is not a number leaves the pitch above the cap: nothing is thrown.
  const FLOAT fLaunchPitch = std::min(std::asin(fRise) + fPitch, MAX_LAUNCH_PITCH);

  Vector3f vTargetVelocity(0, 0, 0);
  if (CBaseEntity *penBase = dynamic_cast<CBaseEntity *>(penTarget)) penBase->GetLinearVelocity(vTargetVelocity);
  // Vertical motion is left out of the lead, so a jumping target does not raise or lower the aim.
  // A prediction of 1 leads by the full horizontal velocity, 0 aims at where the target is now.
  const Vector3f vLead = Vector3f(vTargetVelocity.x, 0.0f, vTargetVelocity.z) * fPrediction;

  // Must start at zero: the solver leaves vVelocity untouched when the target lies above the pitch
  // line. Its answer is not used, so a speed clamped to the bounds is thrown as well.
  Vector3f vVelocity(0, 0, 0), vPredicted;
  mthCalculateThrowVelocity(qvPlacement.v, fLaunchPitch, vTarget, vLead, vVelocity, vPredicted, fMinSpeed, fMaxSpeed);
  return vVelocity;
}

void CPuppetEntity::ScriptThrowTool(const Ptr<CCharacterTool> &pctTool) { ThrowTool(pctTool.Get()); }

void CPuppetEntity::ScriptSrvThrowTool(const Ptr<CCharacterTool> &pctTool, const IDENT &idDescription,
                                       const Handle<CEntity> &henTarget) {
  // Passes the target on as given, with no fall-back to the look target.
  srvThrowTool(pctTool.Get(), idDescription, henTarget);
}

void CPuppetEntity::ScriptThrowToolAtTargetEntity(const Ptr<CCharacterTool> &pctTool, const IDENT &idDescription,
                                                  const Handle<CEntity> &henTarget) {
  ThrowToolAtTargetEntity(pctTool.Get(), idDescription, henTarget);
}
