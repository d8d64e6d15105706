// What a plain puppet answers to the queries and hooks that the puppet
// kinds override.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

// Without a brain the notice is simply dropped.
void CPuppetEntity::NotifyActionFinished(void) {
  if (CBrainEntity *pbr = GetBrain()) pbr->OnPuppetActionFinished();
}

CString CPuppetEntity::GetAnimationPrefix(void) { return CString(); }

Vector3f CPuppetEntity::GetFrontEul(void) { return mthQuaternionToAngles(GetPlacement().q); }

// Without bAlsoLook only the body is turned and en_vDesiredLookDirEul keeps its former direction.
void CPuppetEntity::SetOrientation(const QuatVect &qvPlacement, BOOL bAlsoLook) {
  TeleportMechanism(qvPlacement, TRUE);
  if (bAlsoLook) en_vDesiredLookDirEul = mthQuaternionToAngles(qvPlacement.q);
}

// Changes only the x angle, the heading, of the desired look direction; the body is not turned
// here.
void CPuppetEntity::SetHeading(FLOAT fHeading) { en_vDesiredLookDirEul.x = fHeading; }

// The renderable's model configuration doubles as the sound scheme, so a puppet without a
// renderable has none and callers must expect null.
CModelConfiguration *CPuppetEntity::GetSoundScheme(void) {
  return en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
}
