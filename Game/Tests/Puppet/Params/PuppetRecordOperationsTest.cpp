// The reflected type operations of the puppet's records: creating arrays
// (empty and too large), deleting, null addresses, the defaults the
// constructors give and the name operation of named records.

#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeFunctions.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <vector>

namespace {

// The tests fetch a record type's operations by code from its CDataType, cast them to their
// function types and call them directly. A created object comes back in a CMetaPointer as an
// address with its type, and the caller must hand it to the matching delete. The count picks the
// form: -1 is a single object, 0 and up an array, and delete is given the same count as new. Other
// checks build records in plain C++ or by class name and compare what the constructors left in
// them.
typedef void (*FTypeInPlace)(CDataType *pdt, void *pv);

class PuppetRecordOperations : public GameTypesFixture {};

// A type named here must have both a new and a delete operation, while construct and destruct may
// be absent. The lookup is by string, so a misspelt or undeclared name stops the test at its first
// assertion.
const char *const _astrRecords[] = {
  "CPuppetFastLightComponent", "CMiscPuppetParams", "CPuppetBodyParams", "CPuppetHealthParams",
  "CPuppetDeathParams", "CPuppetEffectParams", "CPuppetAttack", "CPuppetAnimEventHandler",
  "CPuppetSoundRanges", "CMaterialSoundRanges", "CKickingAbilities", "CShootBlast", "CShootingProcess",
  "CMeleeBlast", "CLeapAttack", "CThrowDescription", "CCameras", "CMechanism", "CMechanismPart",
  "CMechanismTemplate", "CMechanismPartTemplate",
};

TEST_F(PuppetRecordOperations, ArraysOfNoneAndOfTooManyAndNullAddresses) {
  for (const char *strType : _astrRecords) {
    CDataType *pdt = mdFindDataTypeByName(strType);
    ASSERT_NE(pdt, nullptr) << strType;
    FTypeNew pfNew = (FTypeNew)pdt->FindOperation(DTO_NEW);
    FTypeDelete pfDelete = (FTypeDelete)pdt->FindOperation(DTO_DELETE);
    ASSERT_NE(pfNew, nullptr) << strType;
    ASSERT_NE(pfDelete, nullptr) << strType;
    // An array of none is a block of its own (the leak check sees it
    // freed by the delete).
    CMetaPointer mp;
    pfNew(mp, pdt, 0);
    ASSERT_NE(mp.mp_pvObject, nullptr) << strType;
    EXPECT_EQ(mp.mp_pdtDataType, pdt) << strType;
    pfDelete(pdt, mp.mp_pvObject, 0);
    // A count whose bytes overflow gives the null address.
    CMetaPointer mpHuge;
    // A record of 16 bytes, for example, would need 0x7FFFFFFF * 16 = 34359738352 bytes, far past
    // a 32-bit size. If the product wrapped round, a small block would pass for a huge array, so
    // new has to refuse. With a null result there is nothing to delete.
    pfNew(mpHuge, pdt, 0x7FFFFFFF);
    EXPECT_EQ(mpHuge.mp_pvObject, nullptr) << strType;
    // One object and back.
    CMetaPointer mpOne;
    pfNew(mpOne, pdt, -1);
    ASSERT_NE(mpOne.mp_pvObject, nullptr) << strType;
    pfDelete(pdt, mpOne.mp_pvObject, -1);
    // Null does nothing.
    pfDelete(pdt, nullptr, -1);
    // Null is tried in the array form too, because the count selects a different way of
    // destroying.
    pfDelete(pdt, nullptr, 3);
    // These two operations are optional, so a type without them is passed over instead of failing.
    if (FTypeInPlace pfConstruct = (FTypeInPlace)pdt->FindOperation(DTO_CONSTRUCT)) pfConstruct(pdt, nullptr);
    if (FTypeInPlace pfDestruct = (FTypeInPlace)pdt->FindOperation(DTO_DESTRUCT)) pfDestruct(pdt, nullptr);
  }
}

TEST_F(PuppetRecordOperations, ConstructionInPlaceGivesTheDefaults) {
  CDataType *pdt = mdTypeOf<CPuppetFastLightComponent>();
  FTypeInPlace pfConstruct = (FTypeInPlace)pdt->FindOperation(DTO_CONSTRUCT);
  FTypeInPlace pfDestruct = (FTypeInPlace)pdt->FindOperation(DTO_DESTRUCT);
  ASSERT_NE(pfConstruct, nullptr);
  ASSERT_NE(pfDestruct, nullptr);
  alignas(CPuppetFastLightComponent) UBYTE aub[sizeof(CPuppetFastLightComponent)];
  // The pattern makes the checks below mean something: a field the constructor skipped would still
  // read 0x5A5A..., which is neither null nor all ones.
  memset(aub, 0x5A, sizeof(aub));
  pfConstruct(pdt, aub);
  const CPuppetFastLightComponent &pflc = *reinterpret_cast<CPuppetFastLightComponent *>(aub);
  EXPECT_EQ(pflc.pflc_preFastLight, nullptr);
  // The time is compared as unsigned with all bits set, which is -1 when read as a signed value.
  EXPECT_EQ((UQUAD)pflc.pflc_tmLastActive.value, ~(UQUAD)0);
  // Only the destructor may run here. The memory is a local buffer, so the delete operation, which
  // also frees, would be wrong for it.
  pfDestruct(pdt, aub);

  CMetaPointer mp;
  ((FTypeNew)mdTypeOf<CPuppetAttack>()->FindOperation(DTO_NEW))(mp, mdTypeOf<CPuppetAttack>(), 2);
  ASSERT_NE(mp.mp_pvObject, nullptr);
  // Both elements are looked at, since an array new that constructed just the first would pass a
  // check of element 0 alone.
  for (INDEX i = 0; i < 2; i++) {
    const CPuppetAttack &pa = static_cast<CPuppetAttack *>(mp.mp_pvObject)[i];
    EXPECT_EQ(pa.pa_claLeap.sa_ctAllocationStep, 16);
    EXPECT_EQ(pa.pa_crofRunOverFoe.Count(), 0);
  }
  ((FTypeDelete)mdTypeOf<CPuppetAttack>()->FindOperation(DTO_DELETE))(mdTypeOf<CPuppetAttack>(), mp.mp_pvObject, 2);

  CMiscPuppetParams mpp;
  EXPECT_EQ(mpp.mpp_slScore, 100);
  EXPECT_EQ(mpp.mpp_fSniperDamageMultiplier, 1.0f);
  EXPECT_TRUE(mpp.mpp_bCountsAsKill);
  EXPECT_EQ(mpp.mpp_ptxBossIcon.Get(), nullptr);

  CMechanismTemplate *pmt = memNewTypedObject<CMechanismTemplate>(mdTypeOf<CMechanismTemplate>());
  EXPECT_EQ(pmt->mt_idTemplateName, IDENT("Unnamed"));
  EXPECT_EQ(pmt->mt_fTotalMass, 100.0f);
  EXPECT_TRUE(pmt->mt_bForceSphereInertia);
  // The object came from memNewTypedObject, so it goes back through the typed delete with the same
  // type.
  memDeleteTypedObject(pmt, mdTypeOf<CMechanismTemplate>());
  CMechanismPart mp0;
  EXPECT_EQ(mp0.mp_iParent, -1);

  // The rendering parameters of two effects, created by class name.
  for (const char *strType : {"CVQ1RezaraduRenderingParams", "CVQ1PlayerAppearingRenderingParams"}) {
    CMetaPointer mpParams;
    CExceptionContext ec;
    mdCreateObject_t(mpParams, ec, mdFindDataTypeByName(strType));
    ASSERT_FALSE(ec.HasException()) << strType;
    ASSERT_NE(mpParams.mp_pvObject, nullptr) << strType;
    // The type in the meta pointer decides the cast, as static_cast itself checks nothing at run
    // time. The else branch can assume the second class because the loop has just two names.
    if (mpParams.mp_pdtDataType == mdTypeOf<CVQ1RezaraduRenderingParams>()) {
      const CVQ1RezaraduRenderingParams &krp = *static_cast<CVQ1RezaraduRenderingParams *>(mpParams.mp_pvObject);
      EXPECT_EQ(krp.krp_fParticleSizeMultiplier, 1.0f);
      EXPECT_EQ(krp.krp_pspParticlesMaterial.Get(), nullptr);
    } else {
      const CVQ1PlayerAppearingRenderingParams &parp =
        *static_cast<CVQ1PlayerAppearingRenderingParams *>(mpParams.mp_pvObject);
      EXPECT_EQ(parp.parp_fParticleSizeMultiplier, 1.0f);
      EXPECT_EQ(parp.parp_pspParticlesMaterial.Get(), nullptr);
    }
    // No smart pointer holds this object, so it is deleted by hand, once per pass of the loop.
    mdDeleteObject(mpParams.mp_pdtDataType, mpParams.mp_pvObject);
  }
}

TEST_F(PuppetRecordOperations, NamedRecordsShowTheirName) {
  CShootBlast sb;
  sb.sb_idBlast = IDENT("Burst");
  CString strName;
  FTypeGetName pfGetName = (FTypeGetName)mdTypeOf<CShootBlast>()->FindOperation(DTO_GETNAME);
  ASSERT_NE(pfGetName, nullptr);
  pfGetName(strName, mdTypeOf<CShootBlast>(), &sb);
  EXPECT_STREQ(strName.ConstData(), "Burst");
  // The general display name must agree with the operation called directly above.
  EXPECT_STREQ(mdGetValueDisplayName(mdTypeOf<CShootBlast>(), &sb).ConstData(), "Burst");
  CThrowDescription td;
  td.td_idName = IDENT("Lob");
  EXPECT_STREQ(mdGetValueDisplayName(mdTypeOf<CThrowDescription>(), &td).ConstData(), "Lob");
  CShootBlast sbUnnamed;
  // strName still holds "Burst" from the first call, so an empty result shows that the operation
  // overwrites its output for an unnamed record.
  pfGetName(strName, mdTypeOf<CShootBlast>(), &sbUnnamed);
  EXPECT_STREQ(strName.ConstData(), "");
}

}  // namespace
