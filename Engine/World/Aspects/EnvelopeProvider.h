#pragma once
// Envelope providers expose an object's placement, bounding box and
// animatable channels to the animation-envelope and editing code. The base
// provides nothing (identity placements, the empty box, no channels); the
// entity envelope provider answers for one entity through its anim instance.
// Animation tools see targets (named, with a parent target), each with its
// channels and their default values.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Geometry/Plane.h"
#include "Engine/Base/Memory/MetaAllocated.h"

class CAnimHost;
class CAnimQueue;
class CDataType;
class CEntity;
class CEntityAnimInstance;
class CObject;

// An animatable target and the target it hangs on (empty for none).
struct CEnvelopeTarget {
  IDENT et_idTargetName;
  IDENT et_idParentTargetName;
};

// A channel of a target and its value without animation.
struct CChannelDefault {
  IDENT cd_idName;
  FLOAT cd_fValue = 0.0f;
};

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

  // ---- targets for the animation tools; nothing here
  virtual void SetEditMode(BOOL bOn);
  virtual CAnimHost *GetAnimHost(void);
  virtual CAnimQueue *GetAnimQueue(void);
  virtual void CollectEnvelopeTargets(CStaticStackArray<CEnvelopeTarget> &aetTargets);
  virtual void CollectChannelDefaults(const IDENT &idTarget, CStaticStackArray<CChannelDefault> &acdDefaults);
  // The target that stands for an envelope type; empty here.
  virtual IDENT GetSpecificEnvelope(const IDENT &idEnvelopeType);
  // Brings the targets to where the animation put them.
  virtual void UpdateTargets(void);
  virtual Matrix34f GetTargetAbsPlacement(const IDENT &idTarget);
  // The matrix given in absolute space as the target's envelopes hold it.
  virtual Matrix34f TargetAbsoluteToRelative(const IDENT &idTarget, const Matrix34f &mAbsolute);
  // The stored placement here.
  virtual Matrix34f GetProviderAbsPlacement(void);
  virtual Box3f GetTargetBBox(const IDENT &idTarget);
  // The parent of the first collected target of the name; empty when none.
  virtual IDENT GetParentTarget(const IDENT &idTarget);
  // With bSelected set: the target's box drawn at the placement.
  virtual void RenderTarget(const Matrix34f &mPlacement, const IDENT &idTarget, BOOL bSelected, BOOL bActive);
  // Whether the ray hits the target's box placed by the matrix.
  virtual BOOL RayHitsTarget(const Matrix34f &mPlacement, const IDENT &idTarget, const Ray3f &ray);

protected:
  // The box's twelve edges placed by the matrix, and the ray test of a box
  // placed by it; nothing and never for the empty box.
  static void DrawPlacedBox(const Matrix34f &mPlacement, const Box3f &box);
  static BOOL RayHitsPlacedBox(const Matrix34f &mPlacement, const Box3f &box, const Ray3f &ray);
};

class CEntityEnvelopeProvider : public CEnvelopeProvider {
public:
  CEntityAnimInstance *eep_peaiInstance = nullptr;  // the instance served, with its entity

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

  // The instance's queue.
  CAnimQueue *GetAnimQueue(void) override;
  // Every target from CountEnvelopeTargets and GetEnvelopeTarget.
  void CollectEnvelopeTargets(CStaticStackArray<CEnvelopeTarget> &aetTargets) override;
  // Every channel of the target from CountTargetChannels and GetTargetChannel.
  void CollectChannelDefaults(const IDENT &idTarget, CStaticStackArray<CChannelDefault> &acdDefaults) override;
  // The targets and channels of the provided kind of entity; none here.
  virtual INDEX CountEnvelopeTargets(void);
  virtual void GetEnvelopeTarget(INDEX iTarget, CEnvelopeTarget &et);
  virtual INDEX CountTargetChannels(const IDENT &idTarget);
  virtual void GetTargetChannel(const IDENT &idTarget, INDEX iChannel, CChannelDefault &cd);

protected:
  // The provided entity, or none.
  CEntity *GetEntity(void) const;
};
