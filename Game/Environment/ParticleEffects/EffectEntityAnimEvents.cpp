/*
 * Turns animation events into spawned entities: one event makes a simple effect with an optional
 * sound, the other a fast light. Both Start methods fill a temporary properties object from the
 * event's settings, place it, create the entity from it and delete the object again. The animated
 * entity is found through the event handler and supplies the position. Both return FALSE on every
 * path, so the event does not stay active and the spawned entity lives on by itself.
 */
#include "Game/Environment/ParticleEffects/EffectEntityAnimEvents.h"
#include "Game/Environment/Lights/FastLightEntity.h"
#include "Game/Environment/Effects/SimpleEffectEntity.h"
#include "Engine/Model/AnimEvents/Kinds/KindSupport.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Rendering/FastLights/FastLightParams.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"

CStandAloneSimpleEffectAnimEvent::CStandAloneSimpleEffectAnimEvent() = default;
// The header just forward declares the types behind the Ptr members, while this file includes
// their definitions, so the special members are defaulted here.
CStandAloneSimpleEffectAnimEvent::~CStandAloneSimpleEffectAnimEvent() = default;
CFastLightAnimEvent::CFastLightAnimEvent() = default;
CFastLightAnimEvent::~CFastLightAnimEvent() = default;

CDataType *CStandAloneSimpleEffectAnimEvent::mdGetDataType(void) const {
  return mdTypeOf<CStandAloneSimpleEffectAnimEvent>();
}
CDataType *CFastLightAnimEvent::mdGetDataType(void) const { return mdTypeOf<CFastLightAnimEvent>(); }

namespace {
// The entity of the handler; none for handlers that know no entity.
CEntity *HandlerEntity(CAnimEventHandler *paeh) {
  // Two things can end in null here: a handler of another kind, or one whose entity handle is
  // empty.
  CJorrAnimEventHandler *pjaeh = aeJorrHandler(paeh);
  return pjaeh != nullptr ? pjaeh->saeh_henEntity.Get() : nullptr;
}
}  // namespace

BOOL CStandAloneSimpleEffectAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  if (paeh == nullptr) {
    conInfo("Animation event for creating stand alone effect can't be started.\n");
    return FALSE;
  }
  CEntity *pen = HandlerEntity(paeh);
  // Checked before the properties are allocated, so there is nothing to release on this path.
  if (pen == nullptr) return FALSE;
  CSimpleEffectProperties *psep = new (mdTypeOf<CSimpleEffectProperties>()) CSimpleEffectProperties;
  psep->ep_pfxEffect = ae_pfxEffect;
  psep->ep_fEffectStretch = ae_fEffectStretch;
  psep->ep_fEffectPower = ae_fEffectPower;
  psep->ep_pbsSound = ae_pbsSound;
  psep->ep_ulSoundFlags = ae_ulSndFlags;
  psep->ep_fVolume = ae_fVolume;
  psep->ep_fPitch = ae_fPitch;
  psep->ep_fPitchRnd = ae_fPitchRnd;
  psep->ep_fHotSpot = ae_fHotSpot;
  psep->ep_fFallOff = ae_fFallOff;
  QuatVect qvPlacement;
  pen->GetPlacement(qvPlacement);
  // The placement must be set before CreateEntity. It is read once, so the effect stays where the
  // entity was at that moment.
  psep->SetPlacement(qvPlacement);
  psep->CreateEntity();
  // The properties served just this one creation. The entity has been made by now, and the object
  // is released whether or not that succeeded.
  obDeleteObject(psep);
  return FALSE;
}

BOOL CFastLightAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  if (paeh == nullptr) {
    conInfo("Animation event for creating fast light can't be started.\n");
    return FALSE;
  }
  // A null entity is no reason to stop yet, unlike in the simple effect: the choice of placement
  // below deals with it.
  CEntity *pen = HandlerEntity(paeh);
  CFastLightProperties *pflp = new (mdTypeOf<CFastLightProperties>()) CFastLightProperties;
  pflp->ep_pflpParams = ae_pflpFastLightParams;
  pflp->ep_bClassify = FALSE;
  // Attaching needs the flag, an entity and a CBaseEntity type. If one is missing, the light gets
  // no parent and is placed at the entity instead.
  if (ae_bAttachedToParent && pen != nullptr && mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CBaseEntity>())) {
    // May give null; the placement then falls through to the entity's own.
    pflp->ep_pasParent = pen->GetAspect(ae_idLocationAttachment);
    pflp->ep_idParentPart = ae_idLocationAttachment;
  }
  BOOL bPlaced = TRUE;
  QuatVect qvPlacement = QuatVect::Identity();
  CAspect *pasParent = pflp->ep_pasParent;
  // The placement comes from the first source that fits: the bone of a model parent, the placement
  // of another kind of parent, then the entity.
  if (pasParent != nullptr && mdIsDerivedFrom(pasParent->mdGetDataType(), mdTypeOf<CModelRenderable>())) {
    // A light on a model hangs at its bone, unrotated.
    const Matrix34f mBone = static_cast<CModelRenderable *>(pasParent)->GetBoneAbsoluteMatrix(ae_idLocationAttachment);
    // Just the translation is taken, so the rotation keeps its identity value. A bone at (0, 2, 1)
    // turned by 90 degrees gives a light at (0, 2, 1) without the turn.
    qvPlacement.v = mBone.Translation();
  } else if (pasParent != nullptr) {
    qvPlacement = pasParent->GetAbsolutePlacement();
  } else if (pen != nullptr) {
    pen->GetPlacement(qvPlacement);
  } else {
    // No parent and no entity means no position, so no light is made; the properties are still
    // deleted below.
    bPlaced = FALSE;
  }
  if (bPlaced) {
    pflp->SetPlacement(qvPlacement);
    // Spawned lights end with their animation.
    CFastLightEntity::EndWithAnimation(pflp->CreateEntity());
  }
  obDeleteObject(pflp);
  return FALSE;
}

namespace {
constexpr SDeclMember _admStandAloneSimpleEffectAnimEvent[] = {
  MD_MEMBER(CStandAloneSimpleEffectAnimEvent, ae_pfxEffect, mdByIndex(0)).Display("Effect"),
  MD_MEMBER(CStandAloneSimpleEffectAnimEvent, ae_fEffectStretch, "FLOAT").Display("Effect stretch"),
  MD_MEMBER(CStandAloneSimpleEffectAnimEvent, ae_fEffectPower, "FLOAT").Display("Effect power"),
  MD_MEMBER(CStandAloneSimpleEffectAnimEvent, ae_pbsSound, mdByIndex(1)).Display("Sound"),
  MD_MEMBER(CStandAloneSimpleEffectAnimEvent, ae_ulSndFlags, "SndFlags").Display("Sound flags"),
  MD_MEMBER(CStandAloneSimpleEffectAnimEvent, ae_fVolume, "FLOAT").Display("Volume"),
  MD_MEMBER(CStandAloneSimpleEffectAnimEvent, ae_fPitch, "FLOAT").Display("Pitch"),
  MD_MEMBER(CStandAloneSimpleEffectAnimEvent, ae_fPitchRnd, "FLOAT").Display("Random pitch"),
  MD_MEMBER(CStandAloneSimpleEffectAnimEvent, ae_fHotSpot, "FLOAT").Display("Hot spot"),
  MD_MEMBER(CStandAloneSimpleEffectAnimEvent, ae_fFallOff, "FLOAT").Display("Fall off"),
};
constexpr SDeclMember _admFastLightAnimEvent[] = {
  MD_MEMBER(CFastLightAnimEvent, ae_pflpFastLightParams, mdByIndex(2)).Display("Fast light params"),
  MD_MEMBER(CFastLightAnimEvent, ae_bAttachedToParent, "BOOL").Display("Attached to parent"),
  MD_MEMBER(CFastLightAnimEvent, ae_idLocationAttachment, "IDENT").Display("Location attachment"),
};
// The numbers 0 to 2 are what mdByIndex refers to in the two member tables above, and both events
// share this one numbering.
constexpr SDeclRecord _adrEffectEntityAnimEvents[] = {
  mdSmartPointerType(0, "Ptr<CEffect>", "CEffect"),
  mdSmartPointerType(1, "Ptr<CBaseSound>", "CBaseSound"),
  mdSmartPointerType(2, "Ptr<CFastLightParams>", "CFastLightParams"),
  mdStruct<CStandAloneSimpleEffectAnimEvent>("CStandAloneSimpleEffectAnimEvent").Base("CAnimEvent")
    .Display("Stand alone simple effect").Format(1).Members(_admStandAloneSimpleEffectAnimEvent),
  mdStruct<CFastLightAnimEvent>("CFastLightAnimEvent").Base("CAnimEvent").Display("Fast light").Format(2)
    .Members(_admFastLightAnimEvent),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/EffectEntityAnimEvents", _adrEffectEntityAnimEvents);
