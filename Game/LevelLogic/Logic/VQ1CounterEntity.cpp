/*
 * Counts down on a fixed grid of game time and shows the value as binary digits on other entities.
 * A trigger event sets the start time, the value and the counting flag. From then on OnStep asks
 * CountGridLines how many grid lines the step crossed, lets CountTick lower the value once for
 * each, and then handles sound, zero event and digits. OnUpdateProperties has to resolve the links
 * before the target and the digit models can be reached. MakeMarker builds the marker and the
 * sound source as a pair, on creation or at world start.
 */
#include "Game/LevelLogic/Logic/VQ1CounterEntity.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr COLOR vco_colMarker = 0xFFFFBFFFUL;
const Vector3f vco_vMarkerSize(2.0f, 2.0f, 2.0f);
constexpr FLOAT vco_fSoundHotSpot = 100.0f;
constexpr FLOAT vco_fSoundFallOff = 200.0f;
// Smallest amount a tick takes off, used when a line lies at the start time or so close to it that
// the ramp gives almost nothing.
constexpr FLOAT vco_fMinDecrement = 0.0001f;

// Whole periods in the time, rounded down (also below zero).
SQUAD WholePeriods(SQUAD sqTime, SQUAD sqPeriod) {
  SQUAD sq = sqTime / sqPeriod;
  // Integer division rounds towards zero, so times just before and just after the origin would
  // both give 0 and the line between them would be missed. With a period of 50, -30 gives quotient
  // 0 and remainder -30, corrected to -1; -50 divides evenly and stays -1.
  if (sqTime % sqPeriod != 0 && sqTime < 0) sq--;
  return sq;
}
}  // namespace

// The index is the bit number. The order must match en_apmBits, since OnUpdateProperties pairs the
// two tables by index.
Handle<CEntityProperties> CVQ1CounterProperties::*const CVQ1CounterProperties::ep_apmBits[VQ1COUNTER_BITS] = {
  &CVQ1CounterProperties::ep_pep0, &CVQ1CounterProperties::ep_pep1, &CVQ1CounterProperties::ep_pep2,
  &CVQ1CounterProperties::ep_pep3, &CVQ1CounterProperties::ep_pep4, &CVQ1CounterProperties::ep_pep5,
  &CVQ1CounterProperties::ep_pep6, &CVQ1CounterProperties::ep_pep7, &CVQ1CounterProperties::ep_pep8,
  &CVQ1CounterProperties::ep_pep9,
};
Handle<SBaseEntity> CVQ1CounterEntity::*const CVQ1CounterEntity::en_apmBits[VQ1COUNTER_BITS] = {
  &CVQ1CounterEntity::en_pen0, &CVQ1CounterEntity::en_pen1, &CVQ1CounterEntity::en_pen2,
  &CVQ1CounterEntity::en_pen3, &CVQ1CounterEntity::en_pen4, &CVQ1CounterEntity::en_pen5,
  &CVQ1CounterEntity::en_pen6, &CVQ1CounterEntity::en_pen7, &CVQ1CounterEntity::en_pen8,
  &CVQ1CounterEntity::en_pen9,
};

CVQ1CounterEntity::~CVQ1CounterEntity() { lgcDeleteMarker(en_pre); }

void CVQ1CounterEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // Without a record of this class the counter keeps its initial values, 12 seconds and 1023. The
  // links are not taken here but in OnUpdateProperties.
  if (CVQ1CounterProperties *pcp = dynamic_cast<CVQ1CounterProperties *>(pep)) {
    en_pbsCounter = pcp->ep_pbsCounter;
    en_pbsCounterEnd = pcp->ep_pbsCounterEnd;
    en_fCountdownSpeed = pcp->ep_fCountdownSpeed;
    en_iCountFrom = pcp->ep_iCountFrom;
  }
  // MakeMarker does not store the placement it is given, so it is kept here first.
  en_qvPlaced = pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity();
  MakeMarker(en_qvPlaced);
  StartStepping(0);
}

void CVQ1CounterEntity::MakeMarker(const QuatVect &qvPlacement) {
  // The source hangs below the marker and goes with it.
  lgcDeleteMarker(en_pre);
  en_pss0 = nullptr;
  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->as_penOwner = this;
  pre->SetShape(PRT_SPHERE, vco_vMarkerSize);
  pre->SetColor(vco_colMarker);
  pre->Activate();
  pre->SetAbsolutePlacement(qvPlacement);
  en_pre = Handle<CEditorPrimitiveRenderable>(pre);
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  // The source is attached to the marker with no offset, so SetPlacement needs to move only the
  // marker.
  CSoundSource::Setup(pss, this, pre, QuatVect::Identity(), vco_fSoundHotSpot, vco_fSoundFallOff);
  en_pss0 = Handle<CSoundSource>(pss);
}

void CVQ1CounterEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  if (en_pre.Get() == nullptr) MakeMarker(en_qvPlaced);
}

void CVQ1CounterEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CVQ1CounterProperties *pcp = dynamic_cast<CVQ1CounterProperties *>(pep);
  if (pcp == nullptr) return;
  // Goes from a placed record to the entity made from it. A missing record, a missing entity or
  // one of another class gives null, which ShowBits later skips.
  auto Resolve = [](const Handle<CEntityProperties> &hep) -> SBaseEntity * {
    CEntityProperties *pepOther = hep.Get();
    return pepOther != nullptr ? dynamic_cast<SBaseEntity *>(pepOther->GetEntity()) : nullptr;
  };
  en_penTarget = Resolve(pcp->ep_pepTarget);
  for (INDEX i = 0; i < VQ1COUNTER_BITS; i++) this->*en_apmBits[i] = Resolve(pcp->*CVQ1CounterProperties::ep_apmBits[i]);
}

void CVQ1CounterEntity::OnDelete(void) {
  lgcDeleteMarker(en_pre);
  en_pss0 = nullptr;
  SBaseEntity::OnDelete();
}

void CVQ1CounterEntity::SetPlacement(const QuatVect &qvPlacement) {
  // Both are updated: with only the marker moved, a saved counter would come back at its old
  // place.
  en_qvPlaced = qvPlacement;
  lgcSetMarkerPlacement(en_pre, qvPlacement);
}

void CVQ1CounterEntity::GetPlacement(QuatVect &qvPlacement) const {
  lgcGetMarkerPlacement(en_pre, qvPlacement, "VQ1 counter entity returns invalid placement\n");
}

void CVQ1CounterEntity::GetBoundingBox(Box3f &boxBounds) const { lgcGetMarkerBoundingBox(en_pre, boxBounds); }

INDEX CVQ1CounterEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID != EEID_TRIGGER) return 0;
  // en_tmLastTick is left alone, so the grid keeps its phase and the first count comes at the next
  // line, up to 0.05 seconds later.
  en_tmStart = prjGetCurrentTime();
  en_bCounting = TRUE;
  en_fNumber = (FLOAT)en_iCountFrom;
  // A new countdown has no previous value: one that starts at zero still
  // reaches zero once.
  en_fLastNumber = -1.0f;
  return 0;
}

FLOAT CVQ1CounterEntity::GetShownNumber(void) const {
  const FLOAT fTop = en_iCountFrom > 0 ? (FLOAT)en_iCountFrom : 0.0f;
  if (!(en_fNumber > 0.0f)) return 0.0f;  // NaN too
  return en_fNumber < fTop ? en_fNumber : fTop;
}

FLOAT CVQ1CounterEntity::GetTickPitch(void) const {
  if (en_iCountFrom <= 0) return 1.5f;
  // With a start of 1000 and 250 shown, this is (1 - 0.25) * 0.5 + 1 = 1.375.
  return (1.0f - GetShownNumber() / (FLOAT)en_iCountFrom) * 0.5f + 1.0f;
}

INDEX CVQ1CounterEntity::CountGridLines(void) const {
  const SQUAD sqPeriod = timFromSeconds(VQ1COUNTER_TICK).value;
  const Time tmNow = prjGetCurrentTime();
  const Time tmStep = timFromSeconds(prjGetTimeStep());
  const SQUAD sqAfter = (tmNow - en_tmLastTick).value;
  const SQUAD sqBefore = (tmNow - tmStep - en_tmLastTick).value;
  // Both times are measured from the same origin, so en_tmLastTick matters only for the grid's
  // phase. With it at 10.00 s, a step of 0.08 s ending at 10.12 s goes from 0.04 to 0.12, or from
  // 0 to 2 whole periods: two lines. A line exactly at the end of a step belongs to that step and
  // not to the next.
  const SQUAD ctLines = WholePeriods(sqAfter, sqPeriod) - WholePeriods(sqBefore, sqPeriod);
  return ctLines > 0 ? (INDEX)std::min<SQUAD>(ctLines, 1 << 20) : 0;
}

void CVQ1CounterEntity::CountTick(const Time &tmLine) {
  // Moves by one whole period, not to the current time, which keeps the grid's phase.
  en_tmLastTick = en_tmLastTick + timFromSeconds(VQ1COUNTER_TICK);
  const FLOAT fElapsed = timToSeconds(tmLine - en_tmStart);
  // Without a countdown speed there is nothing to speed up to: full speed.
  FLOAT fDecrement = en_fCountdownSpeed > 0.0f ? fElapsed / en_fCountdownSpeed : 1.0f;
  if (!(fDecrement > vco_fMinDecrement)) fDecrement = vco_fMinDecrement;
  if (fDecrement > 1.0f) fDecrement = 1.0f;
  const FLOAT fTop = en_iCountFrom > 0 ? (FLOAT)en_iCountFrom : 0.0f;
  FLOAT fNumber = en_fNumber - fDecrement;
  // Lands on exactly 0, which the equality tests in OnStep rely on.
  if (!(fNumber > 0.0f)) fNumber = 0.0f;
  if (fNumber > fTop) fNumber = fTop;
  en_fNumber = fNumber;
}

void CVQ1CounterEntity::OnStep(void) {
  const INDEX ctLines = CountGridLines();
  if (ctLines == 0) return;
  CSoundSource *pss = en_pss0.Get();
  if (en_bCounting) {
    if (!netIsClient()) {
      // The lines crossed lie at whole periods past the last counted tick's
      // grid; each counts as a step at that line would have. Once at zero
      // the rest change nothing.
      const SQUAD sqPeriod = timFromSeconds(VQ1COUNTER_TICK).value;
      // Copied because CountTick moves en_tmLastTick during the loop, which would shift the lines
      // still to come.
      const Time tmGrid = en_tmLastTick;
      const SQUAD sqBefore = (prjGetCurrentTime() - timFromSeconds(prjGetTimeStep()) - tmGrid).value;
      const SQUAD iFirst = WholePeriods(sqBefore, sqPeriod) + 1;
      for (INDEX i = 0; i < ctLines; i++) {
        CountTick(Time{tmGrid.value + (iFirst + i) * sqPeriod});
        if (en_fNumber == 0.0f) break;
      }
    }
    CBaseSound *pbsTick = en_pbsCounter.Get();
    // Started only on a silent channel, so the loop is not restarted at each tick.
    if (pss != nullptr && !pss->ss_pscChannel->IsPlaying() && pbsTick != nullptr && pbsTick->IsLoaded()) {
      pss->Play(pbsTick, SCF_LOOPING | SCF_3D);
    }
    if (en_fLastNumber != 0.0f && en_fNumber == 0.0f) {
      CBaseSound *pbsEnd = en_pbsCounterEnd.Get();
      if (pss != nullptr) {
        // The end sound replaces the loop on the same source. Without a loaded one, the loop has
        // to be stopped explicitly or it would run on.
        if (pbsEnd != nullptr && pbsEnd->IsLoaded()) pss->Play(pbsEnd, SCF_3D);
        else pss->ss_pscChannel->Stop();
      }
      // Cleared before the send, so that a receiver triggering this counter again during it keeps
      // its restart.
      en_bCounting = FALSE;
      // Sends nothing on a client.
      SendEntityEvent(this, en_penTarget.Get(), EET_TRIGGER, nullptr);
    }
  }
  en_fLastNumber = en_fNumber;
  ShowBits();
  if (pss != nullptr) pss->SetPitch(GetTickPitch(), 0.0f);
}

void CVQ1CounterEntity::ShowBits(void) {
  // The fraction is dropped: 5.7 shows as 5, with bits 0 and 2 at one. Ten bits reach 1023, so a
  // value of 1024 shows as all zeros.
  const INDEX iValue = (INDEX)GetShownNumber();
  static const IDENT _idOne("1"), _idZero("0");
  for (INDEX i = 0; i < VQ1COUNTER_BITS; i++) {
    CStaticModelEntity *pen = dynamic_cast<CStaticModelEntity *>((this->*en_apmBits[i]).Get());
    CModelRenderable *pmr = pen != nullptr ? pen->GetModelRenderable() : nullptr;
    if (pmr == nullptr) continue;
    pmr->NewClearState(0.0f);
    pmr->AddAnimation((iValue >> i) & 1 ? _idOne : _idZero, 0, 1.0f, 1.0f, 0);
  }
}
