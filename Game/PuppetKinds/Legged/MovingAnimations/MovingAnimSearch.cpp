/*
 * Picks the best record for a key by turning each record into a list of scores and comparing the
 * lists from the front, so an earlier field outweighs all later ones together. The whole-body and
 * transition searches walk the scheme and then its bases, and ask the body search for an
 * upper-body animation when their winner matches only in part. The searches differ in what
 * disqualifies a record and in who wins a tie. No state is kept between calls; the results point
 * into the schemes' own arrays.
 */
#include "Game/PuppetKinds/Legged/MovingAnimations/MovingAnimSearch.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <array>

namespace {

// The length of the longest list, the transition's. Shorter lists are filled up with zeros, which
// tie and so never decide.
constexpr INDEX MAF_FIELDS = 8;
using Scores = std::array<INDEX, MAF_FIELDS>;

// Lexicographic: the first differing field decides.
BOOL Better(const Scores &a, const Scores &b) { return a > b; }

// Empty slots of the key are skipped, so an empty id is never reported as carried.
BOOL HasKeyTool(const CMovingAnimData &mad, const IDENT &id) {
  for (const IDENT &idKey : mad.mad_aidTools) {
    if (!idKey.IsEmpty() && idKey == id) return TRUE;
  }
  return FALSE;
}

// Each tool matched by name adds 3, so a key with two tools is exact at 6, and one without tools
// at 0.
BOOL ToolsExact(INDEX iTools, const CMovingAnimData &mad) { return iTools == 3 * lgdKeyToolCount(mad); }

// Scores of a whole-body record in its priority: pose, direction, speed,
// tools, readiness, shield, emotion.
Scores AllScores(const CAllMovingAnimation &ama, const CMovingAnimData &mad) {
  return {lgdFieldScore(ama.ama_mapPose, mad.mad_mapPose, MAP_ANY),
          lgdFieldScore(ama.ama_madDirection, mad.mad_madDirection, MAD_ANY),
          lgdFieldScore(ama.ama_masSpeed, mad.mad_masSpeed, MAS_ANY),
          lgdToolsScore(ama.ama_aidTools, mad),
          lgdFieldScore(ama.ama_marReadiness, mad.mad_marReadiness, MAR_ANY),
          lgdFieldScore(ama.ama_cssShieldStatus, mad.mad_cssShieldStatus, CSS_ANY),
          lgdFieldScore(ama.ama_ceCharacterEmotion, mad.mad_ceCharacterEmotion, CE_ANY),
          0};
}

// tools, pose, readiness, shield, emotion.
Scores BodyScores(const CBodyMovingAnimation &bma, const CMovingAnimData &mad) {
  // Tools come first here, unlike in the whole-body list, so a record that suits the tools wins
  // even over one with a better pose. The checks in lgdFindBodyAnimation rely on this order.
  return {lgdToolsScore(bma.bma_aidTools, mad),
          lgdFieldScore(bma.bma_mapPose, mad.mad_mapPose, MAP_ANY),
          lgdFieldScore(bma.bma_marReadiness, mad.mad_marReadiness, MAR_ANY),
          lgdFieldScore(bma.bma_cssShieldStatus, mad.mad_cssShieldStatus, CSS_ANY),
          lgdFieldScore(bma.bma_ceCharacterEmotion, mad.mad_ceCharacterEmotion, CE_ANY),
          0, 0, 0};
}

// to pose, from pose, direction, speed, tools, readiness, shield, emotion.
Scores TransitionScores(const CPoseTransitionAnimation &pta, const CMovingAnimData &mad, MovingAnimationPose mapTo) {
  return {lgdFieldScore(pta.pta_mapToPose, mapTo, MAP_ANY),
          lgdFieldScore(pta.pta_mapFromPose, mad.mad_mapPose, MAP_ANY),
          lgdFieldScore(pta.pta_madDirection, mad.mad_madDirection, MAD_ANY),
          lgdFieldScore(pta.pta_masSpeed, mad.mad_masSpeed, MAS_ANY),
          lgdToolsScore(pta.pta_aidTools, mad),
          lgdFieldScore(pta.pta_marReadiness, mad.mad_marReadiness, MAR_ANY),
          lgdFieldScore(pta.pta_cssShieldStatus, mad.mad_cssShieldStatus, CSS_ANY),
          lgdFieldScore(pta.pta_ceCharacterEmotion, mad.mad_ceCharacterEmotion, CE_ANY)};
}

// The record matches the key only in part in tools, readiness, shield or
// emotion: an upper-body animation may fill in.
BOOL WantsBody(INDEX iTools, INDEX iReadiness, INDEX iShield, INDEX iEmotion, const CMovingAnimData &mad) {
  // A field matched through the any-value scores 1 and counts as partial too.
  return !ToolsExact(iTools, mad) || iReadiness != 2 || iShield != 2 || iEmotion != 2;
}

}  // namespace

INDEX lgdFieldScore(SLONG slRecord, SLONG slKey, SLONG slAny) {
  // Equality is tested first, so a key that itself holds the any-value scores 2 against an
  // any-value record, not 1.
  if (slRecord == slKey) return 2;
  return slRecord == slAny ? 1 : 0;
}

INDEX lgdKeyToolCount(const CMovingAnimData &mad) {
  INDEX ct = 0;
  for (const IDENT &id : mad.mad_aidTools) ct += id.IsEmpty() ? 0 : 1;
  return ct;
}

// For a key with tools A and B, a record with A and B scores 6, A and "<Any>" 5, two "<Any>" 4, A
// alone 3, no tools 0, and one with C is rejected with -1.
INDEX lgdToolsScore(const CStaticArray<IDENT> &aidTools, const CMovingAnimData &mad) {
  static const IDENT idAny("<Any>");
  const INDEX ctKey = lgdKeyToolCount(mad);
  INDEX iScore = 0, ctAnyUsed = 0;
  for (INDEX i = 0; i < aidTools.Count(); i++) {
    const IDENT &id = aidTools[i];
    if (id.IsEmpty()) continue;
    if (HasKeyTool(mad, id)) {
      iScore += 3;
    } else if (id == idAny && ctAnyUsed < ctKey) {
      iScore += 2;
      ctAnyUsed++;
    } else {
      return -1;
    }
  }
  return iScore;
}

SMovingAnimFound lgdFindMovingAnimation(CMovingAnimationScheme *pmas, const CMovingAnimData &mad) {
  SMovingAnimFound maf;
  CMovingAnimationScheme *apmas[MAS_MAX_CHAIN];
  const INDEX ctSchemes = mdlGetMovingSchemeChain(pmas, apmas);
  Scores scBest{};
  for (INDEX iScheme = 0; iScheme < ctSchemes; iScheme++) {
    const CStaticStackArray<CAllMovingAnimation> &aama = apmas[iScheme]->mas_aamaAllAnimations;
    for (INDEX i = 0; i < aama.Count(); i++) {
      const Scores sc = AllScores(aama[i], mad);
      // Only the tools can reject a whole-body record. A mismatch in another field merely scores
      // 0, so the search falls back to the closest record.
      if (sc[3] < 0) continue;
      // Only a strictly better record replaces the best: among equals the first one found stays,
      // and the own scheme goes before its bases.
      if (maf.maf_pama == nullptr || Better(sc, scBest)) {
        maf.maf_pama = &aama[i];
        scBest = sc;
      }
    }
    // An exact match ends the search: base schemes cannot do better.
    const BOOL bExact = scBest[0] == 2 && scBest[1] == 2 && scBest[2] == 2 && ToolsExact(scBest[3], mad) &&
                        scBest[4] == 2 && scBest[5] == 2 && scBest[6] == 2;
    if (maf.maf_pama != nullptr && bExact) break;
  }
  // The indices follow the order of AllScores: 3 tools, 4 readiness, 5 shield, 6 emotion. Changing
  // that order means changing them here and in the exact test above.
  if (maf.maf_pama != nullptr && !maf.maf_pama->ama_bDisableBodyOverride &&
      WantsBody(scBest[3], scBest[4], scBest[5], scBest[6], mad)) {
    maf.maf_pbma = lgdFindBodyAnimation(pmas, mad);
  }
  return maf;
}

const CBodyMovingAnimation *lgdFindBodyAnimation(CMovingAnimationScheme *pmas, const CMovingAnimData &mad) {
  CMovingAnimationScheme *apmas[MAS_MAX_CHAIN];
  const INDEX ctSchemes = mdlGetMovingSchemeChain(pmas, apmas);
  const CBodyMovingAnimation *pbmaBest = nullptr;
  Scores scBest{};
  for (INDEX iScheme = 0; iScheme < ctSchemes; iScheme++) {
    const CStaticStackArray<CBodyMovingAnimation> &abma = apmas[iScheme]->mas_abmaBodyAnimations;
    for (INDEX i = 0; i < abma.Count(); i++) {
      const Scores sc = BodyScores(abma[i], mad);
      // Rejected records are not filtered out here: their -1 stands in the first field, so any
      // record with accepted tools beats them.
      if (pbmaBest == nullptr || Better(sc, scBest)) {
        pbmaBest = &abma[i];
        scBest = sc;
      }
    }
  }
  // A negative tools score in the winner means that every record was rejected.
  if (pbmaBest == nullptr || scBest[0] < 0) return nullptr;
  // Fields 1 to 4 must each be equal or any; 5 to 7 are filler zeros and have to stay out of the
  // loop. Only the winner is checked: if its pose does not fit, the result is null and no
  // lower-ranked record is tried.
  for (INDEX i = 1; i < 5; i++) {
    if (scBest[i] == 0) return nullptr;
  }
  return pbmaBest;
}

SMovingAnimFound lgdFindPoseTransition(CMovingAnimationScheme *pmas, const CMovingAnimData &mad,
                                       MovingAnimationPose mapTo) {
  SMovingAnimFound maf;
  CMovingAnimationScheme *apmas[MAS_MAX_CHAIN];
  const INDEX ctSchemes = mdlGetMovingSchemeChain(pmas, apmas);
  Scores scBest{};
  for (INDEX iScheme = 0; iScheme < ctSchemes; iScheme++) {
    const CStaticStackArray<CPoseTransitionAnimation> &apta = apmas[iScheme]->mas_amaPoseTransitionAnimations;
    for (INDEX i = 0; i < apta.Count(); i++) {
      const Scores sc = TransitionScores(apta[i], mad, mapTo);
      // Every field equal or any; tools not rejected.
      BOOL bCandidate = sc[4] >= 0;
      // Stricter than the whole-body search: one mismatch drops the record. Index 4 is left out
      // because a tools score of 0 is valid, for a record that names no tools.
      for (INDEX iField : {0, 1, 2, 3, 5, 6, 7}) bCandidate = bCandidate && sc[iField] > 0;
      if (!bCandidate) continue;
      // Within the own scheme the later of equals wins; a base scheme's
      // record must be strictly better.
      const BOOL bReplace = maf.maf_ppta == nullptr || Better(sc, scBest) || (iScheme == 0 && sc == scBest);
      if (bReplace) {
        maf.maf_ppta = &apta[i];
        scBest = sc;
      }
    }
  }
  // The indices are one higher than in the whole-body search, as the to pose stands at the front
  // of this list.
  if (maf.maf_ppta != nullptr && !maf.maf_ppta->pta_bDisableBodyOverride &&
      WantsBody(scBest[4], scBest[5], scBest[6], scBest[7], mad)) {
    // The body search sees only the key, so it matches the pose being left, not mapTo.
    maf.maf_pbma = lgdFindBodyAnimation(pmas, mad);
  }
  return maf;
}

CString lgdDescribeMovingAnimData(const CMovingAnimData &mad) {
  static const IDENT idPose("MovingAnimationPose"), idSpeed("MovingAnimationSpeed");
  static const IDENT idDirection("MovingAnimationDirection"), idReadiness("MovingAnimationReadiness");
  static const IDENT idShield("CharacterShieldStatus"), idEmotion("CharacterEmotion");
  CString str;
  str += mdGetEnumValueName(idPose, mad.mad_mapPose).ConstData();
  str += ",";
  str += mdGetEnumValueName(idSpeed, mad.mad_masSpeed).ConstData();
  str += ",";
  for (const IDENT &id : mad.mad_aidTools) {
    // An empty slot adds neither a name nor a comma, so the number of parts in the text varies
    // with the tools carried.
    if (id.IsEmpty()) continue;
    str += id.GetName();
    str += ",";
  }
  str += mdGetEnumValueName(idDirection, mad.mad_madDirection).ConstData();
  str += ",";
  str += mdGetEnumValueName(idReadiness, mad.mad_marReadiness).ConstData();
  str += ",";
  str += mdGetEnumValueName(idShield, mad.mad_cssShieldStatus).ConstData();
  str += ",";
  str += mdGetEnumValueName(idEmotion, mad.mad_ceCharacterEmotion).ConstData();
  return str;
}
