#pragma once
// The envelope provider of a model instance: its targets are the bones of
// its configuration's skeleton (the most detailed level), each with the
// channels "Pos.X" ... "Rot.B" and the bone's rest placement as defaults.
// A model instance makes its provider when first asked and keeps it.

#include "Engine/World/Aspects/EnvelopeProvider.h"

class CModelInstance;
class CSkeletonLOD;

// The channel names of a placement target, in order: position, then
// heading, pitch and banking.
extern const char *const mdl_astrPlacementChannels[6];

class CModelEnvelopeProvider : public CEnvelopeProvider {
public:
  CModelInstance *maq_pmiModel = nullptr;  // set by the instance

  CDataType *mdGetDataType(void) const override;
  CObject *GetProvidedObject(void) override;
  CDataType *GetProvidedObjectType(void) override;

  CAnimHost *GetAnimHost(void) override;
  CAnimQueue *GetAnimQueue(void) override;
  void CollectEnvelopeTargets(CStaticStackArray<CEnvelopeTarget> &aetTargets) override;
  // Six defaults from the last skeleton level that has the bone; 0 without.
  void CollectChannelDefaults(const IDENT &idTarget, CStaticStackArray<CChannelDefault> &acdDefaults) override;
  // The bone's model-space matrix; the identity without the bone.
  Matrix34f GetTargetAbsPlacement(const IDENT &idTarget) override;
  // Into the parent bone's space; unchanged for a root or a missing bone.
  Matrix34f TargetAbsoluteToRelative(const IDENT &idTarget, const Matrix34f &mAbsolute) override;
  // A thin box along the bone, from its head to its tail (-Z).
  Box3f GetTargetBBox(const IDENT &idTarget) override;
  // The bone as a pyramid of its length, coloured by the two flags.
  void RenderTarget(const Matrix34f &mPlacement, const IDENT &idTarget, BOOL bSelected, BOOL bActive) override;

private:
  // The most detailed skeleton level; null (after the code guard for a
  // missing instance or configuration) when there is none.
  CSkeletonLOD *GetLevel(void) const;
};
