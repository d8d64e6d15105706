/*
 * Feeds a puppet's spine setup into a spine adjuster, registers the resource file type for that
 * setup, and describes both classes to reflection. ApplyToSpineAdjuster only reads the data, so
 * one resource can fill several adjusters. The start and stop functions pass the same name macro,
 * which keeps the type that is removed identical to the one that was added.
 */
#include "Game/Puppet/PuppetSpineData.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/Files/Resources/ResourceFileType.h"

#define PSS_FILETYPE_NAMES "CPuppetSpineData", "Puppet spine setup", "*.pss", "CPuppetSpineData", "Puppet spine setup"

void CPuppetSpineData::ApplyToSpineAdjuster(CSpineAdjuster &sa) const {
  for (INDEX i = 0; i < psd_apsbBones.Count(); i++) {
    const CPuppetSpineBone &psb = psd_apsbBones[i];
    // The bone's swizzling stands to the left of the master's, and swapping two matrices generally
    // changes the product. With both at identity and a ratio of 0.25, the bone gets a matrix with
    // 0.25 on its diagonal.
    sa.AddBone(psb.psb_idName, (psb.psb_mSwizzling * psd_mSwizzling) * psb.psb_fBendRatio);
  }
  sa.sa_idBoneToReset = psd_idBoneToReset;
}

void svcStartPuppetSpine(void) {
  if (resGetBrowseInfo() != nullptr) resRegisterFileType(PSS_FILETYPE_NAMES);
}

void svcStopPuppetSpine(void) {
  if (resGetBrowseInfo() != nullptr) resUnregisterFileType(PSS_FILETYPE_NAMES);
}

// ---- reflection

#include "Engine/Reflection/Declare/Declare.h"

CDataType *CPuppetSpineBone::mdGetDataType(void) const { return mdTypeOf<CPuppetSpineBone>(); }
CDataType *CPuppetSpineData::mdGetDataType(void) const { return mdTypeOf<CPuppetSpineData>(); }

namespace {

constexpr SDeclMember _admPuppetSpineBone[] = {
  MD_MEMBER(CPuppetSpineBone, psb_idName, "IDENT").Alias("1").Display("Name"),
  MD_MEMBER(CPuppetSpineBone, psb_fBendRatio, "FLOAT").Alias("3").Display("Bend ratio"),
  MD_MEMBER(CPuppetSpineBone, psb_mSwizzling, "Matrix33f").Alias("2").Display("Bone Swizzling"),
};
constexpr SDeclMember _admPuppetSpineData[] = {
  MD_MEMBER(CPuppetSpineData, psd_mSwizzling, "Matrix33f").Alias("1").Display("Master Swizzling"),
  MD_MEMBER(CPuppetSpineData, psd_apsbBones, mdByIndex(0)).Alias("2").Display("Bones"),
  MD_MEMBER(CPuppetSpineData, psd_idBoneToReset, "IDENT").Alias("3").Display("Bone to reset"),
};

// Record 0 is the array type that psd_apsbBones refers to through mdByIndex(0), so the two numbers
// must change together.
constexpr SDeclRecord _adrPuppetSpineData[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CPuppetSpineBone>", "CPuppetSpineBone"),
  mdStruct<CPuppetSpineBone>("CPuppetSpineBone").Members(_admPuppetSpineBone),
  mdStruct<CPuppetSpineData>("CPuppetSpineData").Base("CResource").Members(_admPuppetSpineData),
};

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/PuppetSpineData", _adrPuppetSpineData);
