#pragma once
// Finding a moving animation for a key (CMovingAnimData) in a moving
// animation scheme and its base schemes. Every field of a record scores 2
// when it equals the key's, 1 when it is the any-value, 0 otherwise; the
// records compare field by field in a fixed priority. Free of any puppet:
// the key and the scheme are all that is needed.

#include "Engine/Model/Resources/Schemes/MovingAnimationScheme.h"

// 2 equal, 1 the any-value, 0 otherwise.
INDEX lgdFieldScore(SLONG slRecord, SLONG slKey, SLONG slAny);
// The key's tools that are not empty.
INDEX lgdKeyToolCount(const CMovingAnimData &mad);
// Each of the record's tools that the key carries adds 3, each "<Any>" 2
// while fewer "<Any>" were used than the key carries tools; any other tool
// rejects the record: -1.
INDEX lgdToolsScore(const CStaticArray<IDENT> &aidTools, const CMovingAnimData &mad);

// What a search found; null records when nothing suits.
struct SMovingAnimFound {
  const CAllMovingAnimation *maf_pama = nullptr;
  const CPoseTransitionAnimation *maf_ppta = nullptr;
  const CBodyMovingAnimation *maf_pbma = nullptr;
};

// The whole-body animation for the key, with an upper-body one when the
// record allows it and matches the key only in part.
SMovingAnimFound lgdFindMovingAnimation(CMovingAnimationScheme *pmas, const CMovingAnimData &mad);
// The upper-body animation for the key, or null.
const CBodyMovingAnimation *lgdFindBodyAnimation(CMovingAnimationScheme *pmas, const CMovingAnimData &mad);
// The transition from the key's pose to mapTo, with an upper-body
// animation as above.
SMovingAnimFound lgdFindPoseTransition(CMovingAnimationScheme *pmas, const CMovingAnimData &mad,
                                       MovingAnimationPose mapTo);

// "Stand,Slow,<tools,>Forward,Ready,Not shielded,Normal": the key as the
// debug texts show it.
CString lgdDescribeMovingAnimData(const CMovingAnimData &mad);
