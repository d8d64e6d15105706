/*
 * Implements the neutral defaults of envelope providers and the provider that answers for one
 * entity. Lookups by key or name, box drawing and ray tests are built in the base on the
 * collecting and box methods, so a derived provider that overrides those gets the rest with them.
 * The entity provider reaches its entity through the anim instance on each call and falls back to
 * neutral answers without one. It turns the collecting methods into pairs of a count and an
 * indexed getter, which providers for particular kinds of entity fill in.
 */
#include "Engine/World/Aspects/EnvelopeProvider.h"
#include "Engine/World/Aspects/EffectPlacementProvider.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Model/Animation/EntityAnimInstance.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/WorldProperties.h"

void CEnvelopeProvider::CollectChannels(CStaticStackArray<SEnvelopeChannel> &) {}
void CEnvelopeProvider::CollectSubChannels(ULONG, CStaticStackArray<SEnvelopeChannel> &) {}
Matrix34f CEnvelopeProvider::GetCurrentPlacement(void) { return Matrix34f::Identity(); }
Matrix34f CEnvelopeProvider::GetPlacementFor(const Matrix34f &mPlacement) { return mPlacement; }
Matrix34f CEnvelopeProvider::GetStoredPlacement(void) { return Matrix34f::Identity(); }
Box3f CEnvelopeProvider::GetBoundingBox(void) { return Box3f::Empty(); }

// The channels are collected afresh on each call through the virtual CollectChannels, so the names
// follow whatever the derived provider reports at that moment. With duplicate keys the first one
// collected wins.
IDENT CEnvelopeProvider::GetChannelName(ULONG ulChannelKey) {
  CStaticStackArray<SEnvelopeChannel> aec;
  CollectChannels(aec);
  for (INDEX i = 0; i < aec.Count(); i++) {
    if (aec[i].ec_ulKey == ulChannelKey) return aec[i].ec_idName;
  }
  return IDENT();
}

void CEnvelopeProvider::DrawPlacedBox(const Matrix34f &mPlacement, const Box3f &box) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (box.IsEmpty() || pgd == nullptr) return;
  // The corners below stay in the box's own space; the device's object placement moves them. It is
  // not restored afterwards, so later drawing has to set its own.
  pgd->SetObjectPlacement(mPlacement);
  // Corners 0 to 3 go round the face at z0 and 4 to 7 go round the face at z1 in the same order,
  // so corner i + 4 lies opposite corner i. The edge table depends on this order.
  const Vector3f avCorner[8] = {
    Vector3f(box.x0, box.y0, box.z0), Vector3f(box.x1, box.y0, box.z0), Vector3f(box.x1, box.y1, box.z0),
    Vector3f(box.x0, box.y1, box.z0), Vector3f(box.x0, box.y0, box.z1), Vector3f(box.x1, box.y0, box.z1),
    Vector3f(box.x1, box.y1, box.z1), Vector3f(box.x0, box.y1, box.z1),
  };
  // The four edges of each face along z, then the four that join them.
  static const INDEX aiEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                       {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (const auto &ai : aiEdges) gfuDrawLine(avCorner[ai[0]], avCorner[ai[1]], ENVELOPE_BOX_COLOR, 0xFFFFFFFFUL);
}

BOOL CEnvelopeProvider::RayHitsPlacedBox(const Matrix34f &mPlacement, const Box3f &box, const Ray3f &ray) {
  if (box.IsEmpty()) return FALSE;
  // Into the box's space with the transposed rotation.
  const Matrix33f mToBox = mPlacement.Rotation().Transposed();
  // The position is moved and then rotated, the direction only rotated. For an unrotated box
  // placed at x = 10, a ray from x = 4 along +x becomes a ray from x = -6; a box from -1 to 1 is
  // then crossed between distances 5 and 7.
  const Ray3f rayInBox(mToBox * (ray.pos - mPlacement.Translation()), mToBox * ray.dir);
  const Box1f boxHit = mthIntersectRayBox(rayInBox, box);
  // The far end of the interval is tested, not the near one, so a ray that starts inside the box
  // counts as a hit (-1 to 1), while a box wholly behind the origin (-7 to -5) does not.
  return !boxHit.IsEmpty() && boxHit.x1 >= 0.0f;
}

void CEnvelopeProvider::RenderBox(const Matrix34f &mPlacement, BOOL bRender) {
  if (bRender) DrawPlacedBox(mPlacement, GetBoundingBox());
}

BOOL CEnvelopeProvider::RayHitsBox(const Matrix34f &mPlacement, const Ray3f &ray) {
  return RayHitsPlacedBox(mPlacement, GetBoundingBox(), ray);
}

void CEnvelopeProvider::SetEditMode(BOOL) {}
CAnimHost *CEnvelopeProvider::GetAnimHost(void) { return nullptr; }
CAnimQueue *CEnvelopeProvider::GetAnimQueue(void) { return nullptr; }
void CEnvelopeProvider::CollectEnvelopeTargets(CStaticStackArray<CEnvelopeTarget> &) {}
void CEnvelopeProvider::CollectChannelDefaults(const IDENT &, CStaticStackArray<CChannelDefault> &) {}
IDENT CEnvelopeProvider::GetSpecificEnvelope(const IDENT &) { return IDENT(); }
void CEnvelopeProvider::UpdateTargets(void) {}
Matrix34f CEnvelopeProvider::GetTargetAbsPlacement(const IDENT &) { return Matrix34f::Identity(); }
Matrix34f CEnvelopeProvider::TargetAbsoluteToRelative(const IDENT &, const Matrix34f &mAbsolute) { return mAbsolute; }
// Goes through the virtual GetStoredPlacement, so overriding that one changes both answers.
Matrix34f CEnvelopeProvider::GetProviderAbsPlacement(void) { return GetStoredPlacement(); }
Box3f CEnvelopeProvider::GetTargetBBox(const IDENT &) { return Box3f::Empty(); }

// An empty name is returned both for a target without a parent and for an unknown target; callers
// cannot tell the two apart.
IDENT CEnvelopeProvider::GetParentTarget(const IDENT &idTarget) {
  CStaticStackArray<CEnvelopeTarget> aet;
  CollectEnvelopeTargets(aet);
  for (INDEX i = 0; i < aet.Count(); i++) {
    if (aet[i].et_idTargetName == idTarget) return aet[i].et_idParentTargetName;
  }
  return IDENT();
}

// The last argument, the active state, makes no difference here. With the base's empty target box
// nothing is drawn even for a selected target.
void CEnvelopeProvider::RenderTarget(const Matrix34f &mPlacement, const IDENT &idTarget, BOOL bSelected, BOOL) {
  if (bSelected) DrawPlacedBox(mPlacement, GetTargetBBox(idTarget));
}

BOOL CEnvelopeProvider::RayHitsTarget(const Matrix34f &mPlacement, const IDENT &idTarget, const Ray3f &ray) {
  return RayHitsPlacedBox(mPlacement, GetTargetBBox(idTarget), ray);
}

CDataType *CEntityEnvelopeProvider::mdGetDataType(void) const { return mdTypeOf<CEntityEnvelopeProvider>(); }

// The entity is read from the instance each time and not kept, so a change of the instance's
// entity shows at once. Callers have to handle null.
CEntity *CEntityEnvelopeProvider::GetEntity(void) const {
  return eep_peaiInstance != nullptr ? eep_peaiInstance->eai_penEntity : nullptr;
}

CObject *CEntityEnvelopeProvider::GetProvidedObject(void) { return GetEntity(); }

// Asks the entity itself, so the answer is the type of the actual derived entity and not plain
// CEntity.
CDataType *CEntityEnvelopeProvider::GetProvidedObjectType(void) {
  CEntity *pen = GetEntity();
  return pen != nullptr ? pen->mdGetDataType() : nullptr;
}

void CEntityEnvelopeProvider::CollectChannels(CStaticStackArray<SEnvelopeChannel> &aecChannels) {
  // The count is read once before the loop, so ChannelAt must not change the number of channels.
  // Entries are appended; what the array already holds stays.
  const INDEX ct = ChannelCount();
  for (INDEX i = 0; i < ct; i++) aecChannels.Push(ChannelAt(i));
}

void CEntityEnvelopeProvider::CollectSubChannels(ULONG ulChannelKey, CStaticStackArray<SEnvelopeChannel> &aecSubChannels) {
  const INDEX ct = SubChannelCount(ulChannelKey);
  for (INDEX i = 0; i < ct; i++) aecSubChannels.Push(SubChannelAt(ulChannelKey, i));
}

// The live placement of the entity, which may differ from the one kept in its properties;
// GetStoredPlacement answers with the latter.
Matrix34f CEntityEnvelopeProvider::GetCurrentPlacement(void) {
  CEntity *pen = GetEntity();
  if (pen == nullptr) return Matrix34f::Identity();
  QuatVect qv;
  pen->GetPlacement(qv);
  return qv.ToMatrix();
}

Matrix34f CEntityEnvelopeProvider::GetStoredPlacement(void) {
  // The lookup is also made with a null entity; a null result of it gives the identity.
  CEntityProperties *pep = wldFindEntityProperties(GetEntity());
  if (pep == nullptr) return Matrix34f::Identity();
  return pep->GetAbsolutePlacement().ToMatrix();
}

Box3f CEntityEnvelopeProvider::GetBoundingBox(void) {
  CEntity *pen = GetEntity();
  if (pen == nullptr) return Box3f::Empty();
  Box3f box;
  pen->GetBoundingBox(box);
  return box;
}

// With counts of zero the collecting methods do not reach the getters. A provider that overrides a
// count has to override its getter too, or it hands out entries with key 0 and an empty name.
INDEX CEntityEnvelopeProvider::ChannelCount(void) { return 0; }
SEnvelopeChannel CEntityEnvelopeProvider::ChannelAt(INDEX) { return SEnvelopeChannel{0, IDENT()}; }
INDEX CEntityEnvelopeProvider::SubChannelCount(ULONG) { return 0; }
SEnvelopeChannel CEntityEnvelopeProvider::SubChannelAt(ULONG, INDEX) { return SEnvelopeChannel{0, IDENT()}; }
// Calls the virtual RenderBox, so an override of RenderBox must not call back into this method.
void CEntityEnvelopeProvider::RenderEntityBox(const Matrix34f &mPlacement, BOOL bRender) { RenderBox(mPlacement, bRender); }
BOOL CEntityEnvelopeProvider::RayHitsEntityBox(const Matrix34f &mPlacement, const Ray3f &ray) {
  return RayHitsBox(mPlacement, ray);
}

CAnimQueue *CEntityEnvelopeProvider::GetAnimQueue(void) {
  return eep_peaiInstance != nullptr ? eep_peaiInstance->eai_peaqQueue : nullptr;
}

void CEntityEnvelopeProvider::CollectEnvelopeTargets(CStaticStackArray<CEnvelopeTarget> &aetTargets) {
  const INDEX ct = CountEnvelopeTargets();
  // Push adds the element first and the getter fills it in place. A getter that leaves its
  // argument alone therefore still leaves an entry in the array.
  for (INDEX i = 0; i < ct; i++) GetEnvelopeTarget(i, aetTargets.Push());
}

void CEntityEnvelopeProvider::CollectChannelDefaults(const IDENT &idTarget,
                                                     CStaticStackArray<CChannelDefault> &acdDefaults) {
  // The count belongs to the named target, so an override has to give 0 for names it does not
  // know.
  const INDEX ct = CountTargetChannels(idTarget);
  for (INDEX i = 0; i < ct; i++) GetTargetChannel(idTarget, i, acdDefaults.Push());
}

INDEX CEntityEnvelopeProvider::CountEnvelopeTargets(void) { return 0; }
void CEntityEnvelopeProvider::GetEnvelopeTarget(INDEX, CEnvelopeTarget &) {}
INDEX CEntityEnvelopeProvider::CountTargetChannels(const IDENT &) { return 0; }
void CEntityEnvelopeProvider::GetTargetChannel(const IDENT &, INDEX, CChannelDefault &) {}

static constexpr SDeclMember _admEnvelopeTarget[] = {
  MD_MEMBER(CEnvelopeTarget, et_idTargetName, "IDENT").Alias("1"),
  MD_MEMBER(CEnvelopeTarget, et_idParentTargetName, "IDENT").Alias("2"),
};
static constexpr SDeclMember _admChannelDefault[] = {
  MD_MEMBER(CChannelDefault, cd_idName, "IDENT").Alias("1"),
  MD_MEMBER(CChannelDefault, cd_fValue, "FLOAT").Alias("2"),
};

// The instance is bound at run time by whoever makes the provider.
static constexpr SDeclMember _admEntityEnvelopeProvider[] = {
  MD_MEMBER(CEntityEnvelopeProvider, eep_peaiInstance, mdByIndex(0)).Alias("2").Flags(MDF_NOTSAVEDORCOPIED),
};

// The record with index 0 is the pointer type that the member eep_peaiInstance refers to through
// mdByIndex(0).
static constexpr SDeclRecord _adrEnvelopeProviders[] = {
  mdPointerType(0, "CEntityAnimInstance*", "CEntityAnimInstance"),
  mdStruct<CEnvelopeTarget>("CEnvelopeTarget").Members(_admEnvelopeTarget),
  mdStruct<CChannelDefault>("CChannelDefault").Members(_admChannelDefault),
  mdStruct<CEnvelopeProvider>("CEnvelopeProvider"),
  mdStruct<CEntityEnvelopeProvider>("CEntityEnvelopeProvider").Base("CEnvelopeProvider")
    .Members(_admEntityEnvelopeProvider),
  mdStruct<CEffectPlacementProvider>("CEffectPlacementProvider"),
};
MD_DECLARE_BLOCK("Engine", "World/Providers", _adrEnvelopeProviders);
