/*
 * Describes the mirror classes to the reflection system: the member tables name each field and its
 * type, the record table ties them to their classes and bases, and the last line registers it all
 * as one block.
 */
#include "Engine/Rendering/Mirrors/MirrorRenderable.h"
#include "Engine/Rendering/Mirrors/EnvMirrorRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"

// Lets code that holds only a base pointer reach the description of the actual class.
CDataType *CMirrorRenderable::mdGetDataType(void) const { return mdTypeOf<CMirrorRenderable>(); }

namespace {
constexpr SDeclMember _admPlatformMirrorLevel[] = {
  MD_MEMBER(CPlatformMirrorLevel, pml_ulPlatform, "EPlatform").Display("Platform"),
  MD_MEMBER(CPlatformMirrorLevel, pml_mlMirrorLevel, "MirrorLevel").Display("Mirror level"),
};
// The number in mdByIndex picks a record of _adrMirrors, for types that are built from others:
// mdByIndex(2) is the array of VisPolyLocator.
constexpr SDeclMember _admMirrorRenderable[] = {
  MD_MEMBER(CMirrorRenderable, mr_vSize, "Vector3f"),
  MD_MEMBER(CMirrorRenderable, mr_ptxReflection, mdByIndex(0)),
  MD_MEMBER(CMirrorRenderable, mr_ptxRefraction, mdByIndex(0)),
  MD_MEMBER(CMirrorRenderable, mr_fReflectionQuality, "FLOAT"),
  MD_MEMBER(CMirrorRenderable, mr_hrePortalMarker, mdByIndex(1)),
  MD_MEMBER(CMirrorRenderable, mr_ulVisibilityAge, "ULONG"),
  MD_MEMBER(CMirrorRenderable, mr_avplReflPortals, mdByIndex(2)),
  MD_MEMBER(CMirrorRenderable, mr_fMaxDistance, "FLOAT"),
  MD_MEMBER(CMirrorRenderable, pml_apmlPlatformMirrorLevels, mdByIndex(3)),
};
// Shares record 0, the texture pointer, with the mirror's table, so changing that record affects
// both classes.
constexpr SDeclMember _admEnvMirrorRenderable[] = {
  MD_MEMBER(CEnvMirrorRenderable, mr_vSize, "Vector3f"),
  MD_MEMBER(CEnvMirrorRenderable, mr_ptxReflection, mdByIndex(0)),
  MD_MEMBER(CEnvMirrorRenderable, mr_pixEdgeSize, "PIX"),
};
// The first four records must keep their places, since their numbers are what the member tables
// refer to; a new numbered type goes after 3 and before the structs, or the numbers have to be
// changed together. CPortalMarkerRenderable has no member table and adds no declared fields to its
// base.
constexpr SDeclRecord _adrMirrors[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdHandleType(1, "Handle<CRenderable>", "CRenderable"),
  mdStaticStackArrayType(2, "CStaticStackArray<VisPolyLocator>", "VisPolyLocator"),
  mdStaticStackArrayType(3, "CStaticStackArray<CPlatformMirrorLevel>", "CPlatformMirrorLevel"),
  mdStruct<CPlatformMirrorLevel>("CPlatformMirrorLevel").Members(_admPlatformMirrorLevel),
  mdStruct<CMirrorRenderable>("CMirrorRenderable").Base("CRenderable").Members(_admMirrorRenderable),
  mdStruct<CPortalMarkerRenderable>("CPortalMarkerRenderable").Base("CRenderable"),
  mdStruct<CEnvMirrorRenderable>("CEnvMirrorRenderable").Base("CRenderable").Members(_admEnvMirrorRenderable),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Rendering/Mirrors", _adrMirrors);
