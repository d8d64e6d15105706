// The twister's data: its properties as the thrower fills them, and what
// the twister takes from them when it is made.
#include "Game/WorldObjects/FirstEpisode/TwisterEntity.h"
#include "Game/Project/ProjectGame.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <cmath>

CDataType *CVQ1TwisterProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1TwisterProperties>(); }
CDataType *CVQ1TwisterEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1TwisterEntity>(); }

namespace {

FLOAT Finite(FLOAT f, FLOAT fDefault) { return std::isfinite(f) ? f : fDefault; }
Vector3f Finite(const Vector3f &v, FLOAT fDefault) {
  return Vector3f(Finite(v.x, fDefault), Finite(v.y, fDefault), Finite(v.z, fDefault));
}

}  // namespace

void CVQ1TwisterEntity::mdPostRead(void) {
  en_fSize = Finite(en_fSize, 0.0f);
  en_vVelocity = Finite(en_vVelocity, 0.0f);
  en_vStretch = Finite(en_vStretch, 1.0f);
  SBaseEntity::mdPostRead();
}

void CVQ1TwisterEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CVQ1TwisterProperties *ptp = dynamic_cast<CVQ1TwisterProperties *>(pep);
  if (ptp == nullptr) return;
  const QuatVect qv = ptp->GetAbsolutePlacement();
  SetPlacement(QuatVect(qv.q, Finite(qv.v, 0.0f)));
  // A life that is no number, or longer than any game, ends at once.
  const FLOAT fLife = Finite(ptp->ep_fLifeTime, 0.0f);
  en_tmStopTime = prjGetCurrentTime() + simSecondsToTime(fLife >= 0.0f && fLife < 1e6f ? fLife : 0.0f);
  en_fSize = Finite(ptp->ep_fSize, 0.0f);
  en_iSpinDirection = ptp->ep_iSpinDirection;
  en_vStretch = Finite(ptp->ep_vStretch, 1.0f);
  const Vector3f v = ptp->ep_vVelocity;
  SetLinearVelocity(v.x, v.y, v.z);
}

void CVQ1TwisterEntity::SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) {
  en_vVelocity = Finite(Vector3f(fX, fY, fZ), 0.0f);
}

namespace {

#define TWP(Member, strType) MD_MEMBER(CVQ1TwisterProperties, Member, strType)
constexpr SDeclMember _admTwisterProperties[] = {
  TWP(ep_bCollision, "BOOL"),
  TWP(ep_idMechanism, "IDENT"),
  TWP(ep_vVelocity, "Vector3f"),
  TWP(ep_fSize, "FLOAT"),
  TWP(ep_fLifeTime, "FLOAT"),
  TWP(ep_iSpinDirection, "INDEX"),
  TWP(ep_vStretch, "Vector3f"),
};
#undef TWP

#define TWE(Member, strType) MD_MEMBER(CVQ1TwisterEntity, Member, strType)
constexpr SDeclMember _admTwister[] = {
  TWE(en_henOwner, mdByIndex(0)),
  TWE(en_fSize, "FLOAT"),
  TWE(en_tmStopTime, "Time"),
  TWE(en_iSpinDirection, "INDEX"),
  TWE(en_qvPlacement, "QuatVect"),
  TWE(en_vVelocity, "Vector3f"),
  TWE(en_vStretch, "Vector3f"),
};
#undef TWE

constexpr SDeclRecord _adrTwister[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdStruct<CVQ1TwisterProperties>("CVQ1TwisterProperties").Base("SBaseProperties").Members(_admTwisterProperties),
  mdStruct<CVQ1TwisterEntity>("CVQ1TwisterEntity").Base("SBaseEntity").Members(_admTwister),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/FirstEpisode/TwisterEntity", _adrTwister);
