#pragma once
// The envelope provider of a model renderable: made when first asked for
// and kept by the renderable. It answers as its model instance's provider
// does, with the targets placed in the world by the renderable's placement;
// without an instance it answers as the base provider does.

#include "Engine/World/Aspects/EnvelopeProvider.h"

class CModelEnvelopeProvider;
class CModelRenderable;

class CModelRenderableEnvelopeProvider : public CEnvelopeProvider {
public:
  CModelRenderable *mrep_pmrOwner = nullptr;  // the owner

  CDataType *mdGetDataType(void) const override;
  CObject *GetProvidedObject(void) override;
  CDataType *GetProvidedObjectType(void) override;
  void CollectChannels(CStaticStackArray<SEnvelopeChannel> &aecChannels) override;
  void CollectSubChannels(ULONG ulChannelKey, CStaticStackArray<SEnvelopeChannel> &aecSubChannels) override;
  Matrix34f GetCurrentPlacement(void) override;
  Matrix34f GetPlacementFor(const Matrix34f &mPlacement) override;
  Matrix34f GetStoredPlacement(void) override;
  Box3f GetBoundingBox(void) override;
  IDENT GetChannelName(ULONG ulChannelKey) override;
  void RenderBox(const Matrix34f &mPlacement, BOOL bRender) override;
  BOOL RayHitsBox(const Matrix34f &mPlacement, const Ray3f &ray) override;

  // Marks the renderable as edited (ASF_IN_EDIT_MODE) or not.
  void SetEditMode(BOOL bOn) override;
  CAnimHost *GetAnimHost(void) override;
  CAnimQueue *GetAnimQueue(void) override;
  void CollectEnvelopeTargets(CStaticStackArray<CEnvelopeTarget> &aetTargets) override;
  void CollectChannelDefaults(const IDENT &idTarget, CStaticStackArray<CChannelDefault> &acdDefaults) override;
  // The instance's answer placed by the renderable.
  Matrix34f GetTargetAbsPlacement(const IDENT &idTarget) override;
  // The instance's answer for the matrix taken into the renderable's space.
  Matrix34f TargetAbsoluteToRelative(const IDENT &idTarget, const Matrix34f &mAbsolute) override;
  // The renderable's placement.
  Matrix34f GetProviderAbsPlacement(void) override;
  Box3f GetTargetBBox(const IDENT &idTarget) override;
  void RenderTarget(const Matrix34f &mPlacement, const IDENT &idTarget, BOOL bSelected, BOOL bActive) override;

private:
  // The instance's provider, or null without an instance.
  CModelEnvelopeProvider *Target(void) const;
  Matrix34f OwnerPlacement(void) const;
};
