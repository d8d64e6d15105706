/*
 * Keeps a reverb box registered with the world's sound list and tests points against it. Activate
 * adds the aspect to the list and remembers the list by handle, which the destructor uses to take
 * it out again.
 */
#include "Engine/Sound/Sources/SoundEnvironment.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CSoundEnvironment::mdGetDataType(void) const { return mdTypeOf<CSoundEnvironment>(); }

CSoundEnvironment::~CSoundEnvironment() {
  CSoundSyncList *pssl = se_hsslList.Get();
  if (pssl == nullptr) return;
  if (CODEGUARD_CHECK(!pssl->ssl_aseEnvironments.Contains(this))) return;
  pssl->ssl_aseEnvironments.RemoveKeepOrder(this);
}

void CSoundEnvironment::Activate(void) {
  CSoundSyncList *pssl = wldGetSoundSyncList();
  se_hsslList = Handle<CSoundSyncList>(pssl);
  // Activating twice in the same list must not add the aspect a second time, as the destructor
  // removes it once.
  if (pssl != nullptr && !pssl->ssl_aseEnvironments.Contains(this)) pssl->ssl_aseEnvironments.Add(this);
  CAspect::Activate();
}

BOOL CSoundEnvironment::Contains(const Vector3f &vPoint) const {
  const QuatVect &qv = GetAbsolutePlacement();
  // Brings the world point into the box's frame: subtract the position, then undo the rotation.
  // The conjugate is the inverse only for a unit quaternion.
  const Vector3f v = qv.q.Conjugate().Rotate(vPoint - qv.v);
  const Box3f &box = se_boxInfluence;
  // The squared amount by which the point lies outside, per axis.
  const FLOAT fX = v.x < box.x0 ? box.x0 - v.x : (v.x > box.x1 ? v.x - box.x1 : 0.0f);
  const FLOAT fY = v.y < box.y0 ? box.y0 - v.y : (v.y > box.y1 ? v.y - box.y1 : 0.0f);
  const FLOAT fZ = v.z < box.z0 ? box.z0 - v.z : (v.z > box.z1 ? v.z - box.z1 : 0.0f);
  // With x0 = 0 and x1 = 2, a point at x = 2 gives fX = 0 and counts as inside, while x = 3 gives
  // fX = 1 and fails.
  return fX * fX + fY * fY + fZ * fZ == 0.0f;
}

namespace {
constexpr SDeclMember _admSoundEnvironment[] = {
  MD_MEMBER(CSoundEnvironment, se_boxInfluence, "Box3f").Alias("1"),
};
constexpr SDeclRecord _adrSoundEnvironment[] = {
  mdStruct<CSoundEnvironment>("CSoundEnvironment").Base("CAspect").Members(_admSoundEnvironment),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/SoundEnvironment", _adrSoundEnvironment);
