// The event animator: its animator taken from the properties, the editor
// marker, the plays and stops of events and scripts, the replicated playing
// state and the clients' correction, the playing state carried through
// saved games, and the reflection.

#include "Engine/World/Aspects/Aspect.h"
#include "Game/WorldObjects/Animators/EventAnimatorEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Network/Replication/NetUpdateMembers.h"
#include <array>
#include <cmath>

namespace {

// Received seconds that a time can take: finite and within its range.
BOOL EaUsableSeconds(FLOAT fSeconds) { return std::fabs(fSeconds) < SAR_MAX_SECONDS; }

// The animator after its reloads: the pointer moves to each successor in
// turn (a reference on it taken, the old one's dropped). Null without one,
// or when a reload put something else in its place; that is looked at
// through the smart object, never as an animator.
CSimpleAnimator *EaFollowReloads(Ptr<CSimpleAnimator> &psa) {
  // Bounded, so that replacements leading back to each other cannot hold the loop for ever. After
  // 16 steps the pointer stays on the object reached by then.
  for (INDEX i = 0; i < EA_MAX_REPLACEMENTS; i++) {
    CSmartObject *pso = psa.ptr_pso;
    if (pso == nullptr || !pso->IsReplaced()) break;
    CSmartObject *psoNext = pso->Resolve();
    // The pointer is changed through its raw member, so the counts are kept by hand. The successor
    // gains its reference before the old object loses one, because dropping the old one first
    // could delete it while it is still the way to the successor.
    CSmartObject::AddReference(psoNext);
    psa.ptr_pso = psoNext;
    CSmartObject::RemoveReference(pso);
  }
  return dynamic_cast<CSimpleAnimator *>(psa.ptr_pso);
}

}  // namespace

CDataType *CEventAnimatorProperties::mdGetDataType(void) const { return mdTypeOf<CEventAnimatorProperties>(); }
CDataType *CEventAnimatorEntity::mdGetDataType(void) const { return mdTypeOf<CEventAnimatorEntity>(); }

// ---- life cycle

CEventAnimatorEntity::~CEventAnimatorEntity() {
  // After OnDelete the marker is already null, and this second call does nothing.
  DeleteMarker();
  en_psaSimpleAnimator = nullptr;
}

// The member is passed by reference and itself ends on the successor, so a reload is followed once
// and later calls start from the new animator.
CSimpleAnimator *CEventAnimatorEntity::GetAnimator(void) { return EaFollowReloads(en_psaSimpleAnimator); }

// Serves the first creation as well as a reinitialisation: the animator and the placement are
// settled first, then the marker is made anew at that placement.
void CEventAnimatorEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // Without properties (a client's twin) the replicated members stand.
  if (CEventAnimatorProperties *peap = dynamic_cast<CEventAnimatorProperties *>(pep)) {
    CSimpleAnimator *psa = EaFollowReloads(peap->ep_psaSimpleAnimator);
    if (psa == nullptr) {
      psa = new (mdTypeOf<CSimpleAnimator>()) CSimpleAnimator;
      // Written back into the properties, so that a later creation from the same properties finds
      // this animator instead of making another.
      peap->ep_psaSimpleAnimator = psa;
    }
    en_psaSimpleAnimator = psa;
    // The animator may be shared with lights and other things that name it; they see the reset
    // too.
    psa->Reset();
    en_qvInitialPlacement = peap->GetAbsolutePlacement();
  }
  // Stands after the branch so that a replicated placement is checked as well as one from the
  // properties.
  en_qvInitialPlacement = gmSafePlacement(en_qvInitialPlacement);

  // Made again (a reinitialisation): the old marker goes first.
  DeleteMarker();
  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->SetShape(PRT_SPHERE, Vector3f(EA_MARKER_SIZE, EA_MARKER_SIZE, EA_MARKER_SIZE));
  pre->SetColor(EA_MARKER_COLOR);
  pre->as_penOwner = this;
  pre->Activate();
  pre->SetAbsolutePlacement(en_qvInitialPlacement);
  en_pre = pre;
}

void CEventAnimatorEntity::DeleteMarker(void) {
  if (en_pre == nullptr) return;
  // What other entities hung under it stays where it is.
  en_pre->DetachForeignChildren();
  // Has to follow the detaching, or the children of other entities would go with the subtree.
  en_pre->DeleteSubtree();
  en_pre = nullptr;
}

void CEventAnimatorEntity::OnDelete(void) {
  DeleteMarker();
  SBaseEntity::OnDelete();
}

void CEventAnimatorEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  // Goes through GetAnimator, so that after a reload the successor is reset and not the object it
  // replaced.
  if (CSimpleAnimator *psa = GetAnimator()) psa->Reset();
}

void CEventAnimatorEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  asRejoinDomains(en_pre, this);
}

void CEventAnimatorEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (en_pre != nullptr) caAspects.Add(en_pre);
}

ENetBehavior CEventAnimatorEntity::GetNetBehavior(void) const { return NEB_STATIC; }

FLOAT CEventAnimatorEntity::GetRelevantDistance(void) const { return EA_RELEVANT_DISTANCE; }

// ---- playing

void CEventAnimatorEntity::Play(const IDENT &idAnimation) {
  if (CSimpleAnimator *psa = GetAnimator()) psa->Play(idAnimation);
}

void CEventAnimatorEntity::Start(void) { Play(IDENT()); }

void CEventAnimatorEntity::StartAnimation(const IDENT &idAnimation) { Play(idAnimation); }

void CEventAnimatorEntity::Stop(void) {
  if (CSimpleAnimator *psa = GetAnimator()) psa->Stop();
}

INDEX CEventAnimatorEntity::HandleEvent(const CEntityEvent &ee) {
  switch (ee.ee_iEventID) {
    case EEID_START:
    case EEID_ACTIVATE:
    case EEID_TRIGGER: Start(); break;
    case EEID_STOP:
    case EEID_DEACTIVATE: Stop(); break;
    default: break;
  }
  // The result is 0 for handled and ignored events alike; a caller cannot tell from it whether the
  // animator was touched.
  return 0;
}

// ---- replication

void CEventAnimatorEntity::PrepareNetSync(void) {
  // The members are filled before the base class prepares the update. Elapsed seconds are sent
  // instead of start and stop times, so the receiver can count them back from its own clock.
  // Without an animator the members keep their last values.
  if (CSimpleAnimator *psa = GetAnimator()) {
    en_fAnimationPlayingTime = psa->GetPlayingTime();
    en_fAnimationFadingOutTime = psa->GetFadingOutTime();
    en_idPlayingAnimation = psa->sar_idPlayingAnimation;
  }
  SBaseEntity::PrepareNetSync();
}

// Rebuilds the start and stop times from the received seconds: at a local time of 100 s, a playing
// time of 12 s puts the start at 88 s. The start is handled before the stop because taking over a
// new start clears the stop time; in the other order a stop received together with a new start
// would be lost.
void CEventAnimatorEntity::ApplyReceivedState(INDEX iArgument) {
  SBaseEntity::ApplyReceivedState(iArgument);
  CSimpleAnimator *psa = GetAnimator();
  if (psa == nullptr) return;
  const Time tmNow = tim_tmCurrentTime;
  // A time that is no number (or beyond a time's range) is not used.
  const FLOAT fPlaying = en_fAnimationPlayingTime;
  // The -1 is compared exactly, as it is a mark and not a measured time. It leaves the local start
  // as it is.
  if (fPlaying != -1.0f && EaUsableSeconds(fPlaying)) {
    const Time tmServerStart = tmNow - timFromSeconds(fPlaying);
    // The server's start is taken over without regard to the tolerance when the animator has no
    // start, when its start is later than its stop, or when it holds another animation. The name
    // and the cleared stop time go with it, so the three fields describe one play.
    if (psa->sar_tmStarted == SAR_NO_TIME || psa->sar_tmStarted > psa->sar_tmStopped ||
        psa->sar_idPlayingAnimation != en_idPlayingAnimation) {
      psa->sar_tmStarted = tmServerStart;
      psa->sar_tmStopped = SAR_NO_TIME;
      psa->sar_idPlayingAnimation = en_idPlayingAnimation;
    } else if (std::fabs(psa->GetPlayingTime() - fPlaying) > EA_CLIENT_TOLERANCE) {
      // Small differences are left alone so that the animation does not jump with each update:
      // against a received 10 s, a local 10.4 s stands and a local 11.5 s is moved. Name and stop
      // time stay.
      psa->sar_tmStarted = tmServerStart;
    }
  }
  const FLOAT fFading = en_fAnimationFadingOutTime;
  if (fFading != -1.0f && EaUsableSeconds(fFading)) {
    const Time tmServerStop = tmNow - timFromSeconds(fFading);
    // The same tolerance applies to the stop: at 100 s with 3 s of fading received, the server's
    // stop is 97 s. A local stop at 96.5 s differs by 0.5 s and stays, one at 95 s differs by 2 s
    // and is replaced.
    if (psa->sar_tmStopped == SAR_NO_TIME ||
        std::fabs(timToSeconds(tmNow - psa->sar_tmStopped) - fFading) > EA_CLIENT_TOLERANCE) {
      psa->sar_tmStopped = tmServerStop;
    }
  }
}

// ---- saved games

void CEventAnimatorEntity::mdCollect_t(CExceptionContext &ec, CMetaValue &mv) {
  // Has to run before mdCollectDefault_t gathers the members, or the saved copies would hold the
  // state of an earlier collection.
  if (CSimpleAnimator *psa = GetAnimator()) {
    en_tmStartedSaved = psa->sar_tmStarted;
    en_tmStoppedSaved = psa->sar_tmStopped;
    en_idPlayingAnimationSaved = psa->sar_idPlayingAnimation;
  }
  mdCollectDefault_t(ec, mv);
}

// The counterpart of mdCollect_t, shared by reading and copying. It writes start, stop and name
// together, so that the animator never mixes a restored time with another animation's name. The
// placement is repaired even when there is no animator.
void CEventAnimatorEntity::RestoreSavedState(void) {
  en_qvInitialPlacement = gmSafePlacement(en_qvInitialPlacement);
  CSimpleAnimator *psa = GetAnimator();
  if (psa == nullptr) return;
  psa->sar_tmStarted = en_tmStartedSaved;
  psa->sar_tmStopped = en_tmStoppedSaved;
  psa->sar_idPlayingAnimation = en_idPlayingAnimationSaved;
}

void CEventAnimatorEntity::mdPostRead(void) {
  RestoreSavedState();
  SBaseEntity::mdPostRead();
}

void CEventAnimatorEntity::mdPostCopy(void) {
  RestoreSavedState();
  SBaseEntity::mdPostCopy();
}

// ---- reflection

namespace {

// The object-graph walk reaches the entity's own collect step through its
// type's table.
void EaCollect_t(CExceptionContext &ec, CMetaValue &mv) {
  // The value arrives as an untyped pointer, so the cast holds only while this function is
  // registered for CEventAnimatorEntity alone.
  if (mv.mv_pvValue == nullptr) return;
  static_cast<CEventAnimatorEntity *>(mv.mv_pvValue)->mdCollect_t(ec, mv);
}

constexpr size_t ctEventAnimatorGlue = md_adoGlue<CEventAnimatorEntity>.size();
// Copies the type's standard operations and puts the collect step behind them: with 3 standard
// operations the array has 4 places and the step takes index 3. It is built at compile time
// because the constexpr records below point into it.
consteval std::array<SDeclOperation, ctEventAnimatorGlue + 1> EaOperations(void) {
  std::array<SDeclOperation, ctEventAnimatorGlue + 1> ado{};
  for (size_t i = 0; i < ctEventAnimatorGlue; i++) ado[i] = md_adoGlue<CEventAnimatorEntity>[i];
  ado[ctEventAnimatorGlue] = {DTOB_COLLECT, &mdOperationOf<&EaCollect_t>};
  return ado;
}
constexpr auto _adoEventAnimatorEntity = EaOperations();

constexpr SDeclHint _adhSync[] = {{NET_UPDATE_HINT, ""}};

constexpr SDeclMember _admEventAnimatorProperties[] = {
  MD_MEMBER(CEventAnimatorProperties, ep_psaSimpleAnimator, mdByIndex(0)).Display("Simple animator"),
};
// The marker is owned but not copied, since two entities sharing one marker would both delete it.
// The saved copies carry no sync hint: they serve files and copies, while clients get the playing
// and fading seconds.
constexpr SDeclMember _admEventAnimatorEntity[] = {
  MD_MEMBER(CEventAnimatorEntity, en_pre, mdByIndex(1)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CEventAnimatorEntity, en_psaSimpleAnimator, mdByIndex(0)).Display("Simple animator").Hints(_adhSync),
  MD_MEMBER(CEventAnimatorEntity, en_idPlayingAnimation, "IDENT").Display("Played animation").Hints(_adhSync),
  MD_MEMBER(CEventAnimatorEntity, en_fAnimationPlayingTime, "FLOAT")
    .Display("Animation playing time")
    .Hints(_adhSync),
  MD_MEMBER(CEventAnimatorEntity, en_fAnimationFadingOutTime, "FLOAT")
    .Display("Animation fading out time")
    .Hints(_adhSync),
  MD_MEMBER(CEventAnimatorEntity, en_qvInitialPlacement, "QuatVect").Hints(_adhSync),
  MD_MEMBER(CEventAnimatorEntity, en_tmStartedSaved, "Time"),
  MD_MEMBER(CEventAnimatorEntity, en_tmStoppedSaved, "Time"),
  MD_MEMBER(CEventAnimatorEntity, en_idPlayingAnimationSaved, "IDENT"),
};
constexpr SDeclArgument _adaAnimation[] = {{"IDENT", "idAnimation"}};
constexpr SDeclTypeLink _adtlEventAnimatorMethods[] = {mdByIndex(10), mdByIndex(11), mdByIndex(12)};

// The number in a type or method record is what mdByIndex refers to: 0 and 1 are the pointer types
// used by the members, 10 to 12 the methods. A record that is renumbered needs its links changed
// too.
constexpr SDeclRecord _adrEventAnimatorEntity[] = {
  mdSmartPointerType(0, "Ptr<CSimpleAnimator>", "CSimpleAnimator"),
  mdPointerType(1, "CEditorPrimitiveRenderable*", "CEditorPrimitiveRenderable"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 10, CEventAnimatorEntity, Start, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 11, CEventAnimatorEntity, Stop, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 12, CEventAnimatorEntity, StartAnimation, "void", _adaAnimation),
  mdStruct<CEventAnimatorProperties>("CEventAnimatorProperties")
    .Base("SBaseProperties")
    .Members(_admEventAnimatorProperties)
    .Display("Event animator"),
  mdStruct<CEventAnimatorEntity>("CEventAnimatorEntity")
    .Base("SBaseEntity")
    .Members(_admEventAnimatorEntity)
    .Methods(_adtlEventAnimatorMethods)
    .Operations(SDeclList<SDeclOperation>(_adoEventAnimatorEntity.data(), (INDEX)_adoEventAnimatorEntity.size())),
};

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/Animators/EventAnimatorEntity", _adrEventAnimatorEntity);
