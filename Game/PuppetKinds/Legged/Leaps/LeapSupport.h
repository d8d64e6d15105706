#pragma once
// What the leap and launch pieces share: the action channel of the model,
// the animations they put there, think delays and a safe unit direction.

#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>
#include <cmath>

// The leap's animations play here; the moving animations use 1 and 2.
constexpr INDEX LGD_LEAP_CHANNEL = 3;
// The launches' jump plays on the base channel.
constexpr INDEX LGD_LAUNCH_CHANNEL = 0;
constexpr FLOAT LGD_LEAP_DEGREES = 3.14159265358979f / 180.0f;
// Fade into a take-off.
constexpr FLOAT LGD_TAKE_OFF_FADE = 0.2f;

// The puppet's model instance, or null.
inline CModelInstance *lgdModelInstance(CLeggedPuppetEntity *pen) {
  CModelRenderable *pmr = pen->GetModelRenderable();
  return pmr != nullptr ? pmr->GetModelInstance() : nullptr;
}

// Adds the animation (under the model's own name for it) to the newest
// state; its length in seconds, 0 without it.
inline FLOAT lgdAddAnim(CModelInstance *pmi, const IDENT &idAnimation, ULONG ulFlags, INDEX iChannel) {
  if (pmi == nullptr) return 0.0f;
  const IDENT idMapped = mdlResolveAnimName(pmi->GetConfiguration(), idAnimation);
  pmi->AddAnim(idMapped, ulFlags, 1.0f, 1.0f, iChannel);
  return pmi->GetAnimLength(idMapped);
}

// A new state that keeps the looping animations, without the action
// channel.
inline void lgdClearActionChannel(CModelInstance *pmi, FLOAT fFade) {
  if (pmi == nullptr) return;
  pmi->NewClonedState(fFade);
  CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, LGD_LEAP_CHANNEL);
}

// A think delay from content: never negative, never before the next step.
inline FLOAT lgdThinkAfter(FLOAT fSeconds) { return std::max(pupThinkDelay(fSeconds), PUPPET_THINK_ASAP); }

// The unit vector, or zero for a zero vector (the reciprocal of the length
// is held at 3e38).
inline Vector3f lgdUnit(const Vector3f &v) {
  const FLOAT fLength = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  const FLOAT fRecip = fLength > 0.0f ? std::min(1.0f / fLength, 3e38f) : 3e38f;
  const Vector3f vUnit(v.x * fRecip, v.y * fRecip, v.z * fRecip);
  // A zero vector times the clamp is zero; only infinities give NaN.
  return std::isfinite(vUnit.x) && std::isfinite(vUnit.y) && std::isfinite(vUnit.z) ? vUnit : Vector3f(0, 0, 0);
}

// Seconds from tmFrom to tmTo.
inline FLOAT lgdSecondsBetween(const Time &tmFrom, const Time &tmTo) { return timToSeconds(tmTo - tmFrom); }
