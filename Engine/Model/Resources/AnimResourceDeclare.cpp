// Anim sets, animations, envelopes and anim hosts as reflected types, with
// the member identifiers their files use.

#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Reflection/Declare/Declare.h"

// These overrides let an envelope or resource held through a base pointer report its concrete
// type. A new envelope class needs its own override here as well as a record in the table below.
CDataType *CFloatAnimEnvelope::mdGetDataType(void) const { return mdTypeOf<CFloatAnimEnvelope>(); }
CDataType *CVec3AnimEnvelope::mdGetDataType(void) const { return mdTypeOf<CVec3AnimEnvelope>(); }
CDataType *CQuatAnimEnvelope::mdGetDataType(void) const { return mdTypeOf<CQuatAnimEnvelope>(); }
CDataType *CColorAnimEnvelope::mdGetDataType(void) const { return mdTypeOf<CColorAnimEnvelope>(); }
CDataType *CVec3LenAnimEnvelope::mdGetDataType(void) const { return mdTypeOf<CVec3LenAnimEnvelope>(); }
CDataType *CAnimation::mdGetDataType(void) const { return mdTypeOf<CAnimation>(); }
CDataType *CAnimSet::mdGetDataType(void) const { return mdTypeOf<CAnimSet>(); }
// Not virtual, unlike its neighbours: CAnimSetInstance is a plain element held by value in the
// host's array.
CDataType *CAnimSetInstance::mdGetDataType(void) const { return mdTypeOf<CAnimSetInstance>(); }
CDataType *CAnimHost::mdGetDataType(void) const { return mdTypeOf<CAnimHost>(); }
CDataType *CModelAnimHost::mdGetDataType(void) const { return mdTypeOf<CModelAnimHost>(); }

namespace {

// The length of the fixed array in EnvelopeLookup, used by record 4 below. It follows AET_COUNT,
// but the text "INDEX[5]" in that record does not and has to be changed with it.
constexpr SLONG _aslEnvelopeKinds[] = {AET_COUNT};

// Each entry ties a value to its identifier and a readable label. A new AnimEnvelopeType value
// needs an entry here too.
constexpr SDeclEnumEntry _adeeAnimEnvelopeType[] = {
  {AET_STRENGTH, "AET_STRENGTH", "Strength"}, {AET_POSITION, "AET_POSITION", "Position"},
  {AET_ROTATION, "AET_ROTATION", "Rotation"}, {AET_COLOR, "AET_COLOR", "Color"},
  {AET_POSLENGTH, "AET_POSLENGTH", "Position by length"},
};

// Identifiers are counted separately in each type, base types included: a float key has the frame
// number as "1" of CAnimFrame and its value as "1" of CFloatAnimFrame, and the two do not clash.
constexpr SDeclMember _admAnimFrame[] = {
  MD_MEMBER(CAnimFrame, af_iFrameNumber, "INDEX").Alias("1"),
};
constexpr SDeclMember _admFloatAnimFrame[] = {MD_MEMBER(CFloatAnimFrame, af_Value, "FLOAT").Alias("1")};
constexpr SDeclMember _admVec3AnimFrame[] = {MD_MEMBER(CVec3AnimFrame, af_Value, "Vector3f").Alias("1")};
// The type is given by its reflected name, which here differs from the C++ name Quaternion.
constexpr SDeclMember _admQuatAnimFrame[] = {MD_MEMBER(CQuatAnimFrame, af_Value, "Quaternion4f").Alias("1")};
constexpr SDeclMember _admColorAnimFrame[] = {MD_MEMBER(CColorAnimFrame, af_Value, "COLOR").Alias("1")};

// The frame range, the count and the inverse span are declared as members although they can be
// worked out from the keys; UpdateKeyFrameInfo sets them again from the keys actually held.
constexpr SDeclMember _admAnimEnvelope[] = {
  MD_MEMBER(CAnimEnvelope, ae_idTargetName, "IDENT").Alias("1"),
  MD_MEMBER(CAnimEnvelope, ae_iFirstFrame, "INDEX").Alias("2"),
  MD_MEMBER(CAnimEnvelope, ae_iLastFrame, "INDEX").Alias("3"),
  MD_MEMBER(CAnimEnvelope, ae_ctKeyFrames, "INDEX").Alias("4"),
  MD_MEMBER(CAnimEnvelope, ae_fOoFrameNum, "FLOAT").Alias("5"),
};
// mdByIndex names the record of that number in _adrAnimResources, here the array of float keys.
// The number must agree with the key type of the envelope, as nothing in this line compares the
// two.
constexpr SDeclMember _admFloatAnimEnvelope[] = {
  MD_MEMBER(CFloatAnimEnvelope, ae_aafKeyFrames, mdByIndex(0)).Alias("1"),
};
constexpr SDeclMember _admVec3AnimEnvelope[] = {
  MD_MEMBER(CVec3AnimEnvelope, ae_aafKeyFrames, mdByIndex(1)).Alias("1"),
};
constexpr SDeclMember _admQuatAnimEnvelope[] = {
  MD_MEMBER(CQuatAnimEnvelope, ae_aafKeyFrames, mdByIndex(2)).Alias("1"),
};
constexpr SDeclMember _admColorAnimEnvelope[] = {
  MD_MEMBER(CColorAnimEnvelope, ae_aafKeyFrames, mdByIndex(3)).Alias("1"),
};
// The keys are "2" here, not "1" as in the other envelopes, because the length factor comes first.
// They share array record 1 with CVec3AnimEnvelope, since both classes hold CVec3AnimFrame keys.
constexpr SDeclMember _admVec3LenAnimEnvelope[] = {
  MD_MEMBER(CVec3LenAnimEnvelope, ae_fOneOverLength, "FLOAT").Alias("1"),
  MD_MEMBER(CVec3LenAnimEnvelope, ae_aafKeyFrames, mdByIndex(1)).Alias("2"),
};

// Record 4 is the fixed array of AET_COUNT indices.
constexpr SDeclMember _admEnvelopeLookup[] = {
  MD_MEMBER(EnvelopeLookup, el_idEnvelopeName, "IDENT").Alias("1"),
  MD_MEMBER(EnvelopeLookup, el_aiEnvIndices, mdByIndex(4)).Alias("2"),
};
// The envelopes and the event holder are marked as owned by the animation. The lookup table needs
// no such mark: its entries are held by value.
constexpr SDeclMember _admAnimation[] = {
  MD_MEMBER(CAnimation, an_idAnimationName, "IDENT").Alias("1"),
  MD_MEMBER(CAnimation, an_iFirstFrame, "INDEX").Alias("2"),
  MD_MEMBER(CAnimation, an_iLastFrame, "INDEX").Alias("3"),
  MD_MEMBER(CAnimation, an_fSecPerFrame, "FLOAT").Alias("4"),
  MD_MEMBER(CAnimation, an_fFramesPerSec, "FLOAT").Alias("5"),
  MD_MEMBER(CAnimation, an_caeAnimEnvelopes, mdByIndex(5)).Alias("6").Flags(MDF_OWNS),
  MD_MEMBER(CAnimation, an_aelEnvelopeLookupTable, mdByIndex(6)).Alias("7"),
  MD_MEMBER(CAnimation, an_paehHolder, mdByIndex(7)).Alias("8").Flags(MDF_OWNS),
};
// Identifiers need not be consecutive: the name is "3" and no member is "2". They are what files
// know the members by, so renumbering one would break the match with existing data. The set owns
// its animations.
constexpr SDeclMember _admAnimSet[] = {
  MD_MEMBER(CAnimSet, as_canAnimations, mdByIndex(8)).Display("Animations").Alias("1").Flags(MDF_OWNS),
  MD_MEMBER(CAnimSet, as_idAnimSetName, "IDENT").Alias("3"),
};
// Unlike the animations of a set, the set itself is not marked as owned: it is a shared resource
// held through a smart pointer, and several hosts may list it.
constexpr SDeclMember _admAnimSetInstance[] = {
  MD_MEMBER(CAnimSetInstance, asi_pasAnimSet, mdByIndex(9)).Display("Animset").Alias("1"),
};
constexpr SDeclMember _admAnimHost[] = {
  MD_MEMBER(CAnimHost, ah_aasiAnimSets, mdByIndex(10)).Display("AnimSets").Alias("1"),
};

// Methods are linked by record number as well: 11 and 12 are the two mdGetName records in the
// table below.
constexpr SDeclTypeLink _adtlAnimationMethods[] = {mdByIndex(11)};
constexpr SDeclTypeLink _adtlAnimSetInstanceMethods[] = {mdByIndex(12)};

// Links go by the number written in a record, not by its position: the enum stands between records
// 11 and 12 and has no number. A record can therefore be moved, but changing its number means
// changing each mdByIndex that uses it. Base types and element types are named by text instead, so
// renaming a class means changing those strings too.
constexpr SDeclRecord _adrAnimResources[] = {
  mdStaticArrayType(0, "CStaticArray<CFloatAnimFrame>", "CFloatAnimFrame"),
  mdStaticArrayType(1, "CStaticArray<CVec3AnimFrame>", "CVec3AnimFrame"),
  mdStaticArrayType(2, "CStaticArray<CQuatAnimFrame>", "CQuatAnimFrame"),
  mdStaticArrayType(3, "CStaticArray<CColorAnimFrame>", "CColorAnimFrame"),
  mdArrayType(4, "INDEX[5]", "INDEX", (SLONG)sizeof(INDEX), _aslEnvelopeKinds),
  mdDynamicContainerType(5, "CDynamicContainer<CAnimEnvelope>", "CAnimEnvelope"),
  mdStaticStackArrayType(6, "CStaticStackArray<EnvelopeLookup>", "EnvelopeLookup"),
  mdPointerType(7, "CAnimEventHolder*", "CAnimEventHolder"),
  mdDynamicContainerType(8, "CDynamicContainer<CAnimation>", "CAnimation"),
  mdSmartPointerType(9, "Ptr<CAnimSet>", "CAnimSet"),
  mdStaticArrayType(10, "CStaticArray<CAnimSetInstance>", "CAnimSetInstance"),
  MD_METHOD(11, CAnimation, mdGetName, "CString"),
  mdEnum<AnimEnvelopeType>("AnimEnvelopeType", _adeeAnimEnvelopeType),
  MD_METHOD(12, CAnimSetInstance, mdGetName, "CString"),
  mdStruct<CAnimFrame>("CAnimFrame").Members(_admAnimFrame),
  mdStruct<CFloatAnimFrame>("CFloatAnimFrame").Base("CAnimFrame").Members(_admFloatAnimFrame),
  mdStruct<CVec3AnimFrame>("CVec3AnimFrame").Base("CAnimFrame").Members(_admVec3AnimFrame),
  mdStruct<CQuatAnimFrame>("CQuatAnimFrame").Base("CAnimFrame").Members(_admQuatAnimFrame),
  mdStruct<CColorAnimFrame>("CColorAnimFrame").Base("CAnimFrame").Members(_admColorAnimFrame),
  mdStruct<CAnimEnvelope>("CAnimEnvelope").Base("CObject").Members(_admAnimEnvelope),
  mdStruct<CFloatAnimEnvelope>("CFloatAnimEnvelope").Base("CAnimEnvelope").Members(_admFloatAnimEnvelope),
  mdStruct<CVec3AnimEnvelope>("CVec3AnimEnvelope").Base("CAnimEnvelope").Members(_admVec3AnimEnvelope),
  mdStruct<CQuatAnimEnvelope>("CQuatAnimEnvelope").Base("CAnimEnvelope").Members(_admQuatAnimEnvelope),
  mdStruct<CColorAnimEnvelope>("CColorAnimEnvelope").Base("CAnimEnvelope").Members(_admColorAnimEnvelope),
  mdStruct<CVec3LenAnimEnvelope>("CVec3LenAnimEnvelope").Base("CAnimEnvelope").Members(_admVec3LenAnimEnvelope),
  mdStruct<EnvelopeLookup>("EnvelopeLookup").Members(_admEnvelopeLookup),
  mdStruct<CAnimation>("CAnimation").Base("CObject").Members(_admAnimation).Methods(_adtlAnimationMethods),
  mdStruct<CAnimSet>("CAnimSet").Base("CResource").Members(_admAnimSet),
  mdStruct<CAnimSetInstance>("CAnimSetInstance").Members(_admAnimSetInstance).Methods(_adtlAnimSetInstanceMethods),
  mdStruct<CAnimHost>("CAnimHost").Base("CResource").Members(_admAnimHost),
  mdStruct<CModelAnimHost>("CModelAnimHost").Base("CAnimHost"),
};

}  // namespace

// Declares the whole table as one block. The member arrays above take effect only through the
// records that name them, so a type left out of the table is not declared here, even if its
// members are listed.
MD_DECLARE_BLOCK("Engine", "Model/Resources/Anims", _adrAnimResources);
