#pragma once
// The envelope provider of an animated mover: one target, "AnimatedMover",
// with the six placement channels, relative to the mover's default
// placement. It answers also when the mover is gone.

#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Aspects/EnvelopeProvider.h"

class CAnimatedMoverEntity;

class CAnimatedMoverEnvelopeProvider : public CEntityEnvelopeProvider {
public:
  Handle<CAnimatedMoverEntity> m_mOwner;

  CDataType *mdGetDataType(void) const override;
  // Puts the mover's main aspect where the mover is.
  void UpdateTargets(void) override;
  // Into the default placement's space; unchanged without the mover.
  Matrix34f TargetAbsoluteToRelative(const IDENT &idTarget, const Matrix34f &mAbsolute) override;
  // A cube of 0.6 about the target.
  Box3f GetTargetBBox(const IDENT &idTarget) override;
  INDEX CountEnvelopeTargets(void) override;
  void GetEnvelopeTarget(INDEX iTarget, CEnvelopeTarget &et) override;
  INDEX CountTargetChannels(const IDENT &idTarget) override;
  // The channel's name with the value 0; an error for another target.
  void GetTargetChannel(const IDENT &idTarget, INDEX iChannel, CChannelDefault &cd) override;
};
