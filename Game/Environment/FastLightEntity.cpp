/*
 * Turns fast-light properties into one live renderable and keeps a raw pointer to it, through
 * which the placement and deletion methods work. OnCreate builds the light and activates it last,
 * once its parameters, owner, placement and parent are set. OnDelete and the destructor both
 * delete it and clear the pointer, so whichever runs second finds nothing to do. The records at
 * the end describe both classes to the reflection.
 */
#include "Game/Environment/FastLightEntity.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"

CDataType *CFastLightProperties::mdGetDataType(void) const { return mdTypeOf<CFastLightProperties>(); }
CDataType *CFastLightEntity::mdGetDataType(void) const { return mdTypeOf<CFastLightEntity>(); }

CFastLightEntity::~CFastLightEntity() {
  if (en_pflre != nullptr) en_pflre->DeleteSubtree();
  en_pflre = nullptr;
}

// An entity that already has its light keeps it: a second call runs the base set-up and returns
// before anything is made. Properties of another class leave the entity without a light.
void CFastLightEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CFastLightProperties *pflp = dynamic_cast<CFastLightProperties *>(pep);
  if (pflp == nullptr || en_pflre != nullptr) return;
  // The default set is stored in the properties too, so they hold the same set the light is made
  // from.
  if (pflp->ep_pflpParams.Get() == nullptr) {
    pflp->ep_pflpParams = Ptr<CFastLightParams>(new (mdTypeOf<CFastLightParams>()) CFastLightParams);
  }
  CFastLightRenderable *pflre = new (mdTypeOf<CFastLightRenderable>()) CFastLightRenderable;
  // Set before Activate, so that the flag is already there when the light goes live.
  if (!pflp->ep_bClassify) pflre->as_ulFlags |= ASF_VIS_DONT_CLASSIFY;
  pflre->SetParams(pflp->ep_pflpParams.Get(), 1.0f);
  pflre->flre_tmStart = tim_tmCurrentTime;
  pflre->flre_bPersistent = TRUE;
  en_idParentPart = pflp->ep_idParentPart;
  pflre->as_penOwner = this;
  pflre->SetRelativePlacement(pflp->GetAbsolutePlacement());
  if (pflp->ep_pasParent != nullptr) {
    pflre->SetParent(pflp->ep_pasParent);
    en_henParent = Handle<CEntity>(pflp->ep_pasParent->GetOwner());
  }
  en_pflre = pflre;
  pflre->Activate();
}

void CFastLightEntity::OnDelete(void) {
  if (en_pflre != nullptr) en_pflre->DeleteSubtree();
  en_pflre = nullptr;
  SBaseEntity::OnDelete();
}

void CFastLightEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pflre != nullptr ? en_pflre->GetAbsolutePlacement() : QuatVect::Identity();
}

void CFastLightEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (en_pflre != nullptr) en_pflre->SetAbsolutePlacement(qvPlacement);
}

// The type test comes before the static_cast, so null and other entities return early. Nothing is
// deleted here; the light only loses the persistence OnCreate gave it.
void CFastLightEntity::EndWithAnimation(CEntity *pen) {
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CFastLightEntity>())) return;
  CFastLightEntity *penLight = static_cast<CFastLightEntity *>(pen);
  if (penLight->en_pflre != nullptr) penLight->en_pflre->flre_bPersistent = FALSE;
}

void CFastLightEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (en_pflre != nullptr) caAspects.Add(en_pflre);
}

namespace {
// Index 0 is the smart pointer record in the block below.
constexpr SDeclMember _admFastLightProperties[] = {
  MD_MEMBER(CFastLightProperties, ep_pflpParams, mdByIndex(0)).Display("Fast light params"),
  MD_MEMBER(CFastLightProperties, ep_fPreviewSize, "FLOAT").Display("Preview size"),
  MD_MEMBER(CFastLightProperties, ep_idParentPart, "IDENT").Display("Parent part"),
  MD_MEMBER(CFastLightProperties, ep_bClassify, "BOOL"),
};
constexpr SDeclMember _admFastLightEntity[] = {
  MD_MEMBER(CFastLightEntity, en_henParent, mdByIndex(1)),
  MD_MEMBER(CFastLightEntity, en_idParentPart, "IDENT"),
};
constexpr SDeclRecord _adrFastLightEntity[] = {
  mdSmartPointerType(0, "Ptr<CFastLightParams>", "CFastLightParams"),
  mdHandleType(1, "Handle<CEntity>", "CEntity"),
  mdStruct<CFastLightProperties>("CFastLightProperties").Base("SBaseProperties").Members(_admFastLightProperties),
  mdStruct<CFastLightEntity>("CFastLightEntity").Base("SBaseEntity").Members(_admFastLightEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/FastLightEntity", _adrFastLightEntity);
