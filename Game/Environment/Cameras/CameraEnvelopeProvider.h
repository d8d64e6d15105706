#pragma once
// The envelope provider of the animated camera: the targets "Camera" and
// "Target" hanging on "Master", their channels with the values used without
// animation, their absolute placements composed as the camera composes its
// own (without the parent's motion), the way back from a placement the
// animation editor moved, and the targets' editor drawing.
//
// Main thread only; the owner must exist while the conversions run.

#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Aspects/EnvelopeProvider.h"

class CAnimatedCameraEntity;

// The editor colours of the targets.
#define CEP_COLOR_SELECTED 0xFFFFFFC0UL
#define CEP_COLOR_ACTIVE 0xFF20E020UL
#define CEP_COLOR_IDLE 0xFF000000UL
#define CEP_COLOR_TARGET_LINE 0x80EF9749UL

class CCameraEnvelopeProvider : public CEntityEnvelopeProvider {
public:
  Handle<CAnimatedCameraEntity> m_henOwner;

  CDataType *mdGetDataType(void) const override;
  // "Camera" for "Envelope.Camera" (case matters), else empty.
  IDENT GetSpecificEnvelope(const IDENT &idEnvelopeType) override;
  Matrix34f GetTargetAbsPlacement(const IDENT &idEnvelopeTarget) override;
  Matrix34f TargetAbsoluteToRelative(const IDENT &idEnvelope, const Matrix34f &mEnvelopeAbs) override;
  // The placed camera's matrix for a relative path, else the identity.
  Matrix34f GetProviderAbsPlacement(void) override;
  Box3f GetTargetBBox(const IDENT &idEnvelopeTarget) override;
  INDEX CountEnvelopeTargets(void) override;
  void GetEnvelopeTarget(INDEX iTarget, CEnvelopeTarget &et) override;
  // 6 for "Master", 3 for "Target", 10 for any other name.
  INDEX CountTargetChannels(const IDENT &idEnvelope) override;
  // The value first 0, then the channel's name and default; an unknown
  // envelope or channel leaves the name.
  void GetTargetChannel(const IDENT &idEnvelope, INDEX iChannel, CChannelDefault &cd) override;
  void RenderTarget(const Matrix34f &mTargetAbs, const IDENT &idEnvelopeTarget, BOOL bAsSelected,
                    BOOL bIsActive) override;

  // ---- the same under the names scripts call
  INDEX CountEnvelopeDefaults(const IDENT &idEnvelope) { return CountTargetChannels(idEnvelope); }
  void GetEnvelopeDefault(const IDENT &idEnvelope, INDEX iChannel, CChannelDefault *pcd);
  void ScriptGetEnvelopeTarget(INDEX iTarget, CEnvelopeTarget *pet);
  void RenderTarget_Scr(Matrix34f *pmTargetAbs, const IDENT &idEnvelopeTarget, BOOL bAsSelected, BOOL bIsActive);
  // Not overridden: nothing.
  void UpdateEnvelopeTarget(void) {}
};

// The look-at rotation from the point to the target, as the camera looks:
// heading 0 straight up or down, bank 0, the identity closer than 0.0032.
Quaternion camLookAtRotation(const Vector3f &vFrom, const Vector3f &vTo);
