// The placed settings of a static sound: their repair after reading, their
// limits and the editor's box and size.

#include "Game/Environment/Sounds/StaticSoundEntity.h"
#include "Game/Support/ValueRepairs.h"
#include <algorithm>
#include <cmath>

// Keeps a static sound's placed settings usable in two steps: reading replaces values that are not
// finite, and ClampSettings, called from the entity's OnCreate, brings the rest into range. The
// second step relies on the first, since std::clamp and std::max here would pass a NaN through.
// The editor resizes the sound by its fall-off alone.
void CStaticSoundProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  static const char strClass[] = "CStaticSoundProperties";
  ep_fVolume = gmSafeFloat(ep_fVolume, 1.0f, strClass, "ep_fVolume");
  ep_fPitch = gmSafeFloat(ep_fPitch, 1.0f, strClass, "ep_fPitch");
  ep_fPitchRnd = gmSafeFloat(ep_fPitchRnd, 0.01f, strClass, "ep_fPitchRnd");
  ep_fHotSpot = gmSafeFloat(ep_fHotSpot, 10.0f, strClass, "ep_fHotSpot");
  ep_fFallOff = gmSafeFloat(ep_fFallOff, 100.0f, strClass, "ep_fFallOff");
  ep_fConeVolume = gmSafeFloat(ep_fConeVolume, 0.0f, strClass, "ep_fConeVolume");
  ep_fDelayPlay = gmSafeFloat(ep_fDelayPlay, 1.0f, strClass, "ep_fDelayPlay");
}

void CStaticSoundProperties::ClampSettings(void) {
  ep_fVolume = std::clamp(ep_fVolume, 0.0f, 1.0f);
  ep_fPitch = std::clamp(ep_fPitch, 0.1f, 10.0f);
  ep_fPitchRnd = std::clamp(ep_fPitchRnd, 0.0f, 1.0f);
  ep_fHotSpot = std::max(ep_fHotSpot, 0.0f);
  // The fall-off gives way, not the hot spot: 150 and 100 become 150 and 150.
  ep_fFallOff = std::max(ep_fFallOff, ep_fHotSpot);
  ep_iConeAngle = std::clamp(ep_iConeAngle, (INDEX)0, (INDEX)360);
  // The cone angle is limited first, so the lower bound cannot exceed 360, which std::clamp
  // requires.
  ep_iSoftAngle = std::clamp(ep_iSoftAngle, ep_iConeAngle, (INDEX)360);
  ep_fConeVolume = std::clamp(ep_fConeVolume, 0.0f, 1.0f);
}

Box3f CStaticSoundProperties::GetEditorBox(void) { return Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f); }

BOOL CStaticSoundProperties::SetEditorSize(const Vector3f &vSize) {
  // Taken before the fall-off changes: 10 of 100 resized to 50 gives a hot spot of 5. After a
  // resize to 0 the share is lost and the hot spot stays 0.
  const FLOAT fRatio = ep_fFallOff > 0.0f ? ep_fHotSpot / ep_fFallOff : 0.0f;
  ep_fFallOff = std::fabs(vSize.x);
  ep_fHotSpot = ep_fFallOff * fRatio;
  return TRUE;
}

BOOL CStaticSoundProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = Vector3f(ep_fFallOff, ep_fFallOff, ep_fFallOff);
  return TRUE;
}
