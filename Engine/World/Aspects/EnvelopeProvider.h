#pragma once
// Envelope providers expose an object's placement, bounding box and
// animatable channels to the animation-envelope and editing code. The base
// provides nothing (identity placements, the empty box, no channels); the
// entity envelope provider answers for one entity.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Math/Plane.h"
#include "Engine/Base/Memory/MetaAllocated.h"

class CDataType;
class CEntity;
class CObject;

// One animatable channel: its key and its name.
struct SEnvelopeChannel {
  ULONG ec_ulKey;
  IDENT ec_idName;
};

// The colour of a provider's debug box (packed COLOR).
#define ENVELOPE_BOX_COLOR 0x50FFFFC0UL

class CEnvelopeProvider : public CMetaAllocated {
public:
  virtual ~CEnvelopeProvider() = default;
  virtual CDataType *mdGetDataType(void) const = 0;
  // The provided object and its data type.
  virtual CObject *GetProvidedObject(void) = 0;
  virtual CDataType *GetProvidedObjectType(void) = 0;
  // Appends every channel; none here.
  virtual void CollectChannels(CStaticStackArray<SEnvelopeChannel> &aecChannels);
  // Appends the sub-channels of the channel with the key; none here.
  virtual void CollectSubChannels(ULONG ulChannelKey, CStaticStackArray<SEnvelopeChannel> &aecSubChannels);
  // The current placement; the identity here.
  virtual Matrix34f GetCurrentPlacement(void);
  // The placement the provider takes for the given one; the given one here.
  virtual Matrix34f GetPlacementFor(const Matrix34f &mPlacement);
  // The placement as stored (edited); the identity here.
  virtual Matrix34f GetStoredPlacement(void);
  // The empty box here.
  virtual Box3f GetBoundingBox(void);
  // The name of the first channel with the key; empty when none has it.
  virtual IDENT GetChannelName(ULONG ulChannelKey);
  // With bRender set and a box that is not empty: draws the box's twelve
  // edges placed by the matrix in ENVELOPE_BOX_COLOR.
  virtual void RenderBox(const Matrix34f &mPlacement, BOOL bRender);
  // Whether the ray (from its origin on) hits the box placed by the matrix;
  // never for the empty box.
  virtual BOOL RayHitsBox(const Matrix34f &mPlacement, const Ray3f &ray);
};

// The record an entity envelope provider provides: the entity first.
struct SEnvelopeProvided {
  CEntity *epr_penEntity;
};

class CEntityEnvelopeProvider : public CEnvelopeProvider {
public:
  SEnvelopeProvided *eep_peprProvided = nullptr;

  CDataType *mdGetDataType(void) const override;
  CObject *GetProvidedObject(void) override;
  CDataType *GetProvidedObjectType(void) override;
  // Every channel from ChannelCount and ChannelAt.
  void CollectChannels(CStaticStackArray<SEnvelopeChannel> &aecChannels) override;
  // Every sub-channel of the channel from SubChannelCount and SubChannelAt.
  void CollectSubChannels(ULONG ulChannelKey, CStaticStackArray<SEnvelopeChannel> &aecSubChannels) override;
  // The entity's GetPlacement.
  Matrix34f GetCurrentPlacement(void) override;
  // The placement of the entity's properties.
  Matrix34f GetStoredPlacement(void) override;
  // The entity's GetBoundingBox.
  Box3f GetBoundingBox(void) override;

  // The channels of the provided kind of entity (the camera and mover
  // providers define them); none here.
  virtual INDEX ChannelCount(void);
  virtual SEnvelopeChannel ChannelAt(INDEX iChannel);
  virtual INDEX SubChannelCount(ULONG ulChannelKey);
  virtual SEnvelopeChannel SubChannelAt(ULONG ulChannelKey, INDEX iSubChannel);
  // The base's box drawing and ray test, for providers that draw more.
  virtual void RenderEntityBox(const Matrix34f &mPlacement, BOOL bRender);
  virtual BOOL RayHitsEntityBox(const Matrix34f &mPlacement, const Ray3f &ray);

protected:
  // The provided entity, or none.
  CEntity *GetEntity(void) const;
};
