#pragma once
// The envelope provider of a model renderable: made when first asked for
// and kept by the renderable; every query goes to the model instance's own
// provider, and without one it answers as the base provider does.

#include "Engine/World/Aspects/EnvelopeProvider.h"

class CModelRenderable;

class CModelRenderableEnvelopeProvider : public CEnvelopeProvider {
public:
  CModelRenderable *mrep_pmrRenderable = nullptr;  // the owner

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

private:
  // The instance's provider, or null.
  CEnvelopeProvider *Target(void) const;
};
