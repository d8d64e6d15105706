// Every modifier kind survives a clone and a file: its settings and display
// text come back, and what it owns is its own.
#include "Engine/Graphics/Tests/Shader/Modifiers/ModifierTestKit.h"
#include "Engine/Graphics/Shader/Modifiers/AnimatorShaderModifiers.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/GradientShaderModifiers.h"
#include "Engine/Graphics/Shader/Modifiers/GraphShaderModifiers.h"
#include "Engine/Graphics/Shader/Modifiers/OvenShaderModifiers.h"
#include "Engine/Graphics/Texture/Kinds/LightmapTexture.h"
#include "Engine/Graphics/Texture/Bakers/Simple/SimpleBakers.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <string>

namespace {

// One configured modifier of a kind and a text of the settings that must
// come back (names, numbers, what it owns).
struct SRoundTripKind {
  // The display text expected from the clone, also the label on failures. It need not be unique:
  // both gradient kinds use the same one.
  const char *rtk_strName;
  // Returns a new modifier that the caller must delete.
  std::function<CShaderModifier *()> rtk_fnMake;
  // Casts down to its own kind without a check, so it must be given a modifier of the kind that
  // rtk_fnMake builds.
  std::function<std::string(CShaderModifier *)> rtk_fnSettings;
};

template<class T> T *NewRoundTripModifier(void) { return memNewTypedObject<T>(mdTypeOf<T>()); }

// The closing semicolon keeps neighbouring names apart: "S" and "D" give "S;D;", which "SD" and an
// empty name could not.
std::string RoundTripText(const IDENT &id) { return std::string(id.GetName()) + ";"; }
// std::to_string prints six decimals, so 0.625 becomes "0.625000;" and smaller differences don't
// show.
std::string RoundTripText(FLOAT f) { return std::to_string(f) + ";"; }

// Writes a list holding a clone of psm to a memory stream, reads it back and hands over the one
// modifier found, which the caller must delete. psm itself is left to its owner. Returns null when
// no list or a wrong count comes back, so the caller has to test the result.
CShaderModifier *RoundTripThroughFile(CShaderModifier *psm) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  CShaderModifierList sml;
  // The list takes over what is added to it, so it gets a clone; the test still uses psm and
  // deletes it later.
  sml.Add(psm->Clone());
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CShaderModifierList>(), &sml);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // Writing leaves the position behind the data, so the reader has to start again from the
  // beginning.
  strm.SetPos_t(ec, 0);
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  CShaderModifierList *psmlRead = (CShaderModifierList *)mp.mp_pvObject;
  EXPECT_NE(psmlRead, nullptr);
  if (psmlRead == nullptr) return nullptr;
  EXPECT_EQ(psmlRead->Count(), 1);
  if (psmlRead->Count() != 1) return nullptr;
  CShaderModifier *psmRead = (*psmlRead)[0];
  // Emptying the list first detaches the modifier, so deleting the list below doesn't take the
  // returned object with it.
  psmlRead->sml_csmModifiers.Clear();
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
  return psmRead;
}

}  // namespace

// Each kind's settings text is taken once from the original and then expected, character for
// character, from the clone and from the modifier read back. A new kind needs only another entry
// in the table.
TEST_F(ShaderModifiers, EveryKindComesBackFromACloneAndAFile) {
  const SRoundTripKind aKinds[] = {
    {"Constant [D]",
     []() -> CShaderModifier * {
       auto *psm = NewRoundTripModifier<CConstantShaderModifier>();
       psm->csm_idSrc = IDENT("S");
       psm->csm_idDst = IDENT("D");
       psm->csm_psav = memNewTypedObject<CShaderArgValCOLOR>(mdTypeOf<CShaderArgValCOLOR>(), 0xFF102030UL);
       return psm;
     },
     [](CShaderModifier *psm) {
       auto *p = static_cast<CConstantShaderModifier *>(psm);
       // A lost value or one of another type both give "none", which can't match the colour number
       // in the original's text.
       auto *pv = dynamic_cast<CShaderArgValCOLOR *>(p->csm_psav);
       return RoundTripText(p->csm_idSrc) + RoundTripText(p->csm_idDst) + (pv ? std::to_string(pv->value) : "none");
     }},
    {"FGraph [alpha]",
     []() -> CShaderModifier * {
       auto *psm = NewRoundTripModifier<CFloatGraphShaderModifier>();
       psm->fgsm_idDst = IDENT("alpha");
       psm->fgsm_idInputValue = IDENT("phase");
       psm->fgsm_fLoopPeriod = 3.0f;
       // The graph the modifier starts with is deleted before its pointer is overwritten, or
       // nothing would free it.
       grDeleteGraph(psm->fgsm_pgrGraph);
       psm->fgsm_pgrGraph = grNewGraph<CValueGraph>(0.625f);
       return psm;
     },
     [](CShaderModifier *psm) {
       auto *p = static_cast<CFloatGraphShaderModifier *>(psm);
       // The graph is compared by its value at 0 rather than by pointer, since the copy has a
       // graph of its own. A missing graph reads as -1, so it can't pass for 0.625.
       return RoundTripText(p->fgsm_idDst) + RoundTripText(p->fgsm_idInputValue) + RoundTripText(p->fgsm_fLoopPeriod) +
              RoundTripText(p->fgsm_pgrGraph ? p->fgsm_pgrGraph->Evaluate(0.0f) : -1.0f);
     }},
    {"Distance [fade]",
     []() -> CShaderModifier * {
       auto *psm = NewRoundTripModifier<CDistanceGraphShaderModifier>();
       psm->dgsm_idDst = IDENT("fade");
       grDeleteGraph(psm->dgsm_pgrGraph);
       psm->dgsm_pgrGraph = grNewGraph<CValueGraph>(0.375f);
       return psm;
     },
     [](CShaderModifier *psm) {
       auto *p = static_cast<CDistanceGraphShaderModifier *>(psm);
       return RoundTripText(p->dgsm_idDst) + RoundTripText(p->dgsm_pgrGraph ? p->dgsm_pgrGraph->Evaluate(0.0f) : -1.0f);
     }},
    {"Life time [age]",
     []() -> CShaderModifier * {
       auto *psm = NewRoundTripModifier<CLifeDurationShaderModifier>();
       psm->ldsm_idDst = IDENT("age");
       // Time counts in units of 1/2^32 second, so 7.25 seconds is 31138512896, and the text
       // compares that integer exactly.
       psm->ldsm_tmBirth = modSeconds(7.25);
       return psm;
     },
     [](CShaderModifier *psm) {
       auto *p = static_cast<CLifeDurationShaderModifier *>(psm);
       return RoundTripText(p->ldsm_idDst) + std::to_string(p->ldsm_tmBirth.value);
     }},
    {"Gradient shader",
     []() -> CShaderModifier * {
       auto *psm = NewRoundTripModifier<CGradientShaderModifier>();
       psm->gsm_idDst = IDENT("base color");
       psm->gsm_fLoopPeriod = 2.0f;
       psm->gsm_gradGradient.grad_ackfColorKeyFrames.Push().ckf_fRatio = 0.5f;
       return psm;
     },
     [](CShaderModifier *psm) {
       auto *p = static_cast<CGradientShaderModifier *>(psm);
       // Only the number of colour keys goes into the text, so the key pushed above shows as one
       // more than the gradient started with.
       return RoundTripText(p->gsm_idDst) + RoundTripText(p->gsm_fLoopPeriod) +
              std::to_string(p->gsm_gradGradient.grad_ackfColorKeyFrames.Count());
     }},
    {"Gradient shader",
     []() -> CShaderModifier * {
       auto *psm = NewRoundTripModifier<CGradientShaderModifier4f>();
       psm->gsm_idDst = IDENT("light color");
       psm->gsm_idInputValue = IDENT("phase");
       // A red of 2.0 lies above the usual 0 to 1 range, so a copy that clamped the colour would
       // show in the text.
       psm->gsm_gradGradient = CGradient4f(2.0f, 1.0f, 0.5f, 1.0f);
       return psm;
     },
     [](CShaderModifier *psm) {
       auto *p = static_cast<CGradientShaderModifier4f *>(psm);
       // Reads key 0 directly, so the gradient must come back with at least one key.
       const CColor4fKeyFrame &ckf = p->gsm_gradGradient.grad_ackfColorKeyFrames[0];
       return RoundTripText(p->gsm_idDst) + RoundTripText(p->gsm_idInputValue) + RoundTripText(ckf.ckf_vcolColor.r);
     }},
    {"Generic animator [glow]",
     []() -> CShaderModifier * {
       auto *psm = NewRoundTripModifier<CGenericAnimatorShaderModifier>();
       psm->gasm_idSrc = IDENT("in");
       psm->gasm_idDst = IDENT("glow");
       return psm;
     },
     [](CShaderModifier *psm) {
       auto *p = static_cast<CGenericAnimatorShaderModifier *>(psm);
       return RoundTripText(p->gasm_idSrc) + RoundTripText(p->gasm_idDst);
     }},
    {"Texture animator",
     []() -> CShaderModifier * {
       auto *psm = NewRoundTripModifier<CTextureAnimatorModifier>();
       psm->tam_idOffsetU = IDENT("detail offset U");
       // Six frames fill a grid of 3 by 2, and the three counts appear in the text as "632".
       psm->tam_ctFrames = 6;
       psm->tam_ctFramesX = 3;
       psm->tam_ctFramesY = 2;
       psm->tam_fLoopPeriod = 0.5f;
       psm->tam_bRandomizeAnimation = FALSE;
       return psm;
     },
     [](CShaderModifier *psm) {
       auto *p = static_cast<CTextureAnimatorModifier *>(psm);
       // tam_idStretchV isn't set above, so this also checks that a name left at its default comes
       // back.
       return RoundTripText(p->tam_idOffsetU) + RoundTripText(p->tam_idStretchV) + std::to_string(p->tam_ctFrames) +
              std::to_string(p->tam_ctFramesX) + std::to_string(p->tam_ctFramesY) + RoundTripText(p->tam_fLoopPeriod) +
              std::to_string(p->tam_bRandomizeAnimation);
     }},
    {"Texture Oven",
     []() -> CShaderModifier * {
       auto *psm = NewRoundTripModifier<CTextureOvenShaderModifier>();
       psm->sm_idDstTex = IDENT("base texture");
       psm->sm_idDstMap = IDENT("base uvmap");
       psm->sm_valMap.value = IDENT("Detail");
       CTextureBakerSimpleColor *ptb = memNewTypedObject<CTextureBakerSimpleColor>(mdTypeOf<CTextureBakerSimpleColor>());
       ptb->tb_colColor = 0xFF405060UL;
       // The baker now belongs to the modifier, so a clone needs a baker of its own with the same
       // colour.
       psm->sm_ptbBaker = ptb;
       return psm;
     },
     [](CShaderModifier *psm) {
       auto *p = static_cast<CTextureOvenShaderModifier *>(psm);
       auto *ptb = dynamic_cast<CTextureBakerSimpleColor *>(p->sm_ptbBaker);
       return RoundTripText(p->sm_idDstTex) + RoundTripText(p->sm_idDstMap) + RoundTripText(p->sm_valMap.value) +
              (ptb ? std::to_string(ptb->tb_colColor) : "none");
     }},
    {"Lightmap Oven",
     []() -> CShaderModifier * {
       auto *psm = NewRoundTripModifier<CLightmapOvenShaderModifier>();
       psm->sm_pixSizeU = 64;
       psm->sm_pixSizeV = 32;
       psm->sm_idAtlasGroup = IDENT("walls");
       psm->sm_fAspectRatio = 2.0f;
       psm->sm_fImportance = 0.5f;
       return psm;
     },
     [](CShaderModifier *psm) {
       auto *p = static_cast<CLightmapOvenShaderModifier *>(psm);
       // The last digit is 1 when the modifier holds a lightmap texture and 0 when it holds none
       // or another type. The texture isn't set above, so the copy just has to agree with the
       // original.
       return std::to_string(p->sm_pixSizeU) + std::to_string(p->sm_pixSizeV) + RoundTripText(p->sm_idAtlasGroup) +
              RoundTripText(p->sm_fAspectRatio) + RoundTripText(p->sm_fImportance) +
              std::to_string(dynamic_cast<CLightmapTexture *>(p->sm_valTex.value.Get()) != nullptr);
     }},
  };
  for (const SRoundTripKind &k : aKinds) {
    CShaderModifier *psm = k.rtk_fnMake();
    // The platform mask belongs to every kind and isn't part of the settings text, so it is
    // checked separately on both copies. 0x5 sets bits 0 and 2.
    psm->sm_ulPlatforms = 0x5UL;
    const std::string strSettings = k.rtk_fnSettings(psm);
    CShaderModifier *psmClone = psm->Clone();
    ASSERT_NE(psmClone, nullptr) << k.rtk_strName;
    EXPECT_EQ(psmClone->mdGetDataType(), psm->mdGetDataType()) << k.rtk_strName;
    // Serials must differ even between equal modifiers, because kinds that hash by serial would
    // otherwise share a CRC.
    EXPECT_NE(psmClone->sm_ulSerial, psm->sm_ulSerial) << k.rtk_strName;
    EXPECT_EQ(psmClone->sm_ulPlatforms, 0x5UL) << k.rtk_strName;
    EXPECT_EQ(k.rtk_fnSettings(psmClone), strSettings) << k.rtk_strName;
    EXPECT_STREQ(psmClone->mdGetName().ConstData(), k.rtk_strName);
    CShaderModifier *psmRead = RoundTripThroughFile(psm);
    // The assertion stops the test here, since the checks below dereference the pointer.
    ASSERT_NE(psmRead, nullptr) << k.rtk_strName;
    EXPECT_EQ(psmRead->mdGetDataType(), psm->mdGetDataType()) << k.rtk_strName;
    EXPECT_EQ(psmRead->sm_ulPlatforms, 0x5UL) << k.rtk_strName;
    EXPECT_EQ(k.rtk_fnSettings(psmRead), strSettings) << k.rtk_strName;
    // All three are deleted separately, so a graph, value or baker shared between them would be
    // freed twice.
    obDeleteObject(psmRead);
    obDeleteObject(psmClone);
    obDeleteObject(psm);
  }
}

TEST_F(ShaderModifiers, ConstantFoldsItsValueIntoTheCRCAndOtherKindsTheirSerial) {
  CConstantShaderModifier csmA, csmB;
  // Both sums start from the same value, so a difference can come only from what the modifiers
  // fold in.
  ULONG ulA = 0xFFFFFFFFUL, ulB = 0xFFFFFFFFUL;
  csmA.UpdateCRC(ulA);
  EXPECT_EQ(ulA, 0xFFFFFFFFUL);  // no value: nothing folded
  // Two separate objects hold the same colour, so equal sums show that the value is hashed and not
  // its address.
  csmA.csm_psav = memNewTypedObject<CShaderArgValCOLOR>(mdTypeOf<CShaderArgValCOLOR>(), 0xFF00FF00UL);
  csmB.csm_psav = memNewTypedObject<CShaderArgValCOLOR>(mdTypeOf<CShaderArgValCOLOR>(), 0xFF00FF00UL);
  // ulA still has its starting value, because the call without a value left it alone, so both sums
  // cover one fold.
  csmA.UpdateCRC(ulA);
  csmB.UpdateCRC(ulB);
  EXPECT_EQ(ulA, ulB);  // equal colours hash alike
  // Both animators keep their default settings, which leaves the serial to tell them apart.
  CTextureAnimatorModifier tamA, tamB;
  ULONG ulTamA = 0xFFFFFFFFUL, ulTamB = 0xFFFFFFFFUL;
  tamA.UpdateCRC(ulTamA);
  tamB.UpdateCRC(ulTamB);
  EXPECT_NE(ulTamA, ulTamB);
}
