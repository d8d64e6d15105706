// Anim sets: lookup tables, lengths, the key search, what a read warns of,
// the report row and the browse entries.
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/Resources/AnimSetService.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {
// Checks what an anim set derives from its raw animations: envelope lookup tables, lengths, key
// positions, warnings, its row in the report and its entries in the browse list. Most tests fill a
// set by hand, call mdPostRead() as a file read would, and then look at the derived data, which is
// not up to date before that call. The last test changes a list shared by the whole process, so
// its start and stop calls have to stay paired.
class AnimSet : public CAnimTestFixture {};
}  // namespace

TEST_F(AnimSet, LookupEntriesFollowTheIdentifiersValues) {
  Ptr<CAnimSet> pas = mdlNewAnimSet();
  CAnimation *pan = atsAddAnimation(pas, "Wave", 0, 10, 10.0f);
  atsAddEnvelope<CVec3AnimEnvelope>(pan, "A", {{0, Vector3f(0, 0, 0)}});
  atsAddEnvelope<CQuatAnimEnvelope>(pan, "A", {{0, Quaternion::Identity()}});
  atsAddEnvelope<CQuatAnimEnvelope>(pan, "B", {{0, Quaternion::Identity()}});
  pas->mdPostRead();

  ASSERT_EQ(pan->an_aelEnvelopeLookupTable.Count(), 2);
  // The table is sorted by the identifiers' values, which need not follow the spelling, so the
  // test asks for the order instead of taking "A" to be first.
  const BOOL bAFirst = mdlIdentValueLess(IDENT("A"), IDENT("B"));
  const EnvelopeLookup &elA = pan->an_aelEnvelopeLookupTable[bAFirst ? 0 : 1];
  const EnvelopeLookup &elB = pan->an_aelEnvelopeLookupTable[bAFirst ? 1 : 0];
  EXPECT_EQ(elA.el_idEnvelopeName, IDENT("A"));
  EXPECT_EQ(elB.el_idEnvelopeName, IDENT("B"));
  // A slot stands for a kind of envelope and holds an index into the animation's envelope list, or
  // -1 for none. "A" has the vector envelope 0 and the quaternion envelope 1; "B" has just the
  // quaternion envelope 2.
  const INDEX aiA[AET_COUNT] = {-1, 0, 1, -1, -1}, aiB[AET_COUNT] = {-1, -1, 2, -1, -1};
  for (INDEX i = 0; i < AET_COUNT; i++) {
    EXPECT_EQ(elA.el_aiEnvIndices[i], aiA[i]) << i;
    EXPECT_EQ(elB.el_aiEnvIndices[i], aiB[i]) << i;
  }
  EXPECT_EQ(pan->GetEnvelopeIndex(IDENT("B"), AET_ROTATION), 2);
  EXPECT_EQ(pan->GetEnvelopeIndex(IDENT("B"), AET_POSITION), -1);
  EXPECT_EQ(pan->GetEnvelopeIndex(IDENT("C"), AET_ROTATION), -1);

  // A later envelope of one kind and target takes the entry; a copy
  // rebuilds the table too.
  atsAddEnvelope<CQuatAnimEnvelope>(pan, "A", {{0, Quaternion::Identity()}});
  // With the table emptied, the results below can come only from the rebuild in mdPostCopy(). The
  // new envelope has index 3 and replaces 1 in the entry of "A", so there are still two entries.
  pan->an_aelEnvelopeLookupTable.PopAll();
  pas->mdPostCopy();
  EXPECT_EQ(pan->GetEnvelopeIndex(IDENT("A"), AET_ROTATION), 3);
  EXPECT_EQ(pan->an_aelEnvelopeLookupTable.Count(), 2);
}

TEST_F(AnimSet, LengthCountsTheFrameBackToTheFirstWhenLooping) {
  Ptr<CAnimSet> pas = mdlNewAnimSet();
  CAnimation *pan = atsAddAnimation(pas, "Run", 0, 30, 30.0f);
  EXPECT_FLOAT_EQ(pan->GetLength(FALSE), 1.0f);
  // Frames 0 to 30 span 30 steps, or 1 second at 30 per second; looping adds the step from 30 back
  // to 0, which makes 31.
  EXPECT_FLOAT_EQ(pan->GetLength(TRUE), 31.0f / 30.0f);
  // A last frame just before the first leaves -1 - 0 + 1 = 0 steps, so even the looping length is
  // 0.
  pan->an_iLastFrame = -1;
  EXPECT_EQ(pan->GetLength(TRUE), 0.0f);
}

TEST_F(AnimSet, KeySearchStaysInsideTheKeysOnEitherSide) {
  Ptr<CAnimSet> pas = mdlNewAnimSet();
  CAnimation *pan = atsAddAnimation(pas, "Nod", 0, 40, 10.0f);
  CFloatAnimEnvelope *pae = atsAddEnvelope<CFloatAnimEnvelope>(pan, "Head", {{0, 0.0f}, {10, 1.0f}, {20, 2.0f}, {30, 3.0f}});
  pas->mdPostRead();
  EXPECT_EQ(pae->ae_ctKeyFrames, 4);
  EXPECT_EQ(pae->ae_iLastFrame, 30);
  // The divisor is the last key's frame plus one, 30 + 1, and not the animation's own last frame
  // of 40.
  EXPECT_FLOAT_EQ(pae->ae_fOoFrameNum, 1.0f / 31.0f);
  // Each pair is a frame and the index of the last key at or before it: frame 19 lies between the
  // keys at 10 and 20 and gives key 1. The extreme values would show an overflow in the search's
  // arithmetic.
  const std::pair<INDEX, INDEX> aCases[] = {
    {0, 0}, {5, 0}, {10, 1}, {19, 1}, {20, 2}, {29, 2}, {30, 3},
    // Past the last key the search gives 0; before the first too.
    {31, 0}, {1000000, 0}, {-5, 0}, {std::numeric_limits<INDEX>::min(), 0}, {std::numeric_limits<INDEX>::max(), 0},
  };
  for (const auto &c : aCases) EXPECT_EQ(pae->FindKeyFrame(c.first), c.second) << c.first;
  CFloatAnimEnvelope aeEmpty;
  aeEmpty.UpdateKeyFrameInfo();
  // An index of 0 does not prove that a key exists: an envelope without keys gives it too.
  EXPECT_EQ(aeEmpty.FindKeyFrame(3), 0);
}

TEST_F(AnimSet, ReadWarnsOnceOfKeylessEnvelopesAndOfAnimationsThatCannotPlay) {
  Ptr<CAnimSet> pas = mdlNewAnimSet();
  CAnimation *panKeyless = atsAddAnimation(pas, "Keyless", 0, 10, 10.0f);
  atsAddEnvelope<CFloatAnimEnvelope>(panKeyless, "X", {});
  atsAddEnvelope<CFloatAnimEnvelope>(panKeyless, "Y", {{0, 1.0f}});
  atsAddEnvelope<CVec3AnimEnvelope>(panKeyless, "X", {});
  CAnimation *panBackwards = atsAddAnimation(pas, "Backwards", 10, 5, 10.0f);
  CAnimation *panNoRate = atsAddAnimation(pas, "NoRate", 0, 5, 10.0f);
  // NaN fails every ordered comparison, so a check written as "rate <= 0" would let this animation
  // through.
  panNoRate->an_fFramesPerSec = std::numeric_limits<FLOAT>::quiet_NaN();
  // A table from the file is never trusted.
  EnvelopeLookup &elForged = panKeyless->an_aelEnvelopeLookupTable.Push();
  elForged.el_idEnvelopeName = IDENT("X");
  // The animation has three envelopes, so 99 points far past their end. The expectations below
  // hold only if the read drops this entry and builds the table anew.
  elForged.el_aiEnvIndices[AET_STRENGTH] = 99;

  CLogLines ll(LL_WARNING);
  pas->mdPostRead();
  EXPECT_EQ(ll.Count(LL_WARNING, "'Keyless'"), 1);
  EXPECT_TRUE(ll.Has("CAnimSet::mdPostRead(): Animation 'Keyless' has 2 envelopes without key frames; they are left out.\n"));
  EXPECT_EQ(ll.Count(LL_WARNING, "'Backwards'"), 1);
  EXPECT_EQ(ll.Count(LL_WARNING, "'NoRate'"), 1);
  // Three animations, one line each; the two keyless envelopes of "Keyless" share a line that
  // gives their number.
  EXPECT_EQ(ll.Lines().size(), 3u);
  ASSERT_EQ(panKeyless->an_aelEnvelopeLookupTable.Count(), 1);
  // "Y" keeps index 1, its place in the full list: keyless envelopes are left out of the table,
  // not taken out of the animation.
  EXPECT_EQ(panKeyless->GetEnvelopeIndex(IDENT("Y"), AET_STRENGTH), 1);
  EXPECT_EQ(panKeyless->GetEnvelopeIndex(IDENT("X"), AET_STRENGTH), -1);
  EXPECT_FALSE(panBackwards->CanPlay());
  EXPECT_FALSE(panNoRate->CanPlay());
  EXPECT_TRUE(panKeyless->CanPlay());
}

TEST_F(AnimSet, ReportRowGoesToModelRelatedWithOneAnimSet) {
  Ptr<CAnimSet> pas = mdlNewAnimSet();
  atsAddEnvelope<CFloatAnimEnvelope>(atsAddAnimation(pas, "Idle", 0, 10, 10.0f), "X", {{0, 1.0f}});
  CString astr[3];
  // Fills three strings: the row, the header, and the name of the report they belong to.
  pas->GetStatistics(astr);
  EXPECT_STREQ(astr[2].ConstData(), "ModelRelated.csv");
  const std::string strHeader = astr[1].ConstData(), strRow = astr[0].ConstData();
  EXPECT_EQ(strHeader.substr(0, 23), "Size [KB], Attachments,");
  EXPECT_EQ(strHeader.substr(strHeader.size() - 26), " AnimSets, Animations Size");
  // The same widths in both; the anim-set column holds 1.
  EXPECT_EQ(strRow.size(), strHeader.size());
  std::vector<std::string> astrCells;
  size_t iStart = 0;
  for (size_t iComma; (iComma = strRow.find(',', iStart)) != std::string::npos; iStart = iComma + 1) {
    astrCells.push_back(strRow.substr(iStart, iComma - iStart));
  }
  // The last cell has no comma after it, so the loop leaves it over and it is added here.
  astrCells.push_back(strRow.substr(iStart));
  ASSERT_EQ(astrCells.size(), 16u);
  EXPECT_EQ(astrCells[14], "        1");
  EXPECT_EQ(astrCells[1], "           0");
  // A column that does not apply is filled with blanks, which keeps the row as wide as the header.
  EXPECT_EQ(astrCells[4], std::string(41, ' '));
  const FLOAT fKB = std::stof(astrCells[0]), fThousands = std::stof(astrCells[15]);
  EXPECT_GT(fKB, 0.0f);
  // The last column counts thousands of bytes and the first units of 1024, so the same size reads
  // 1.024 times higher there. The tolerance covers the rounding of the printed numbers.
  EXPECT_NEAR(fThousands, fKB * 1.024f, 0.02f);
}

TEST_F(AnimSet, AnimSetAndAnimHostBrowseEntriesComeAndGoTogether) {
  // The browse list is the process's; it is left as it was found.
  const BOOL bBrowseWasOn = resGetBrowseInfo() != nullptr;
  if (!bBrowseWasOn) svcStartResourceBrowseInfo();
  svcStartAnimSet();
  const CStaticStackArray<SResourceBrowseInfo> *pabi = resGetBrowseInfo();
  ASSERT_NE(pabi, nullptr);
  // Reads the list afresh at each call, so one helper serves both before and after the stop. An
  // entry counts only if all its fields match, with the class name also expected in rbi_strCreate.
  auto hasEntry = [&](const char *strClass, const char *strTitle, const char *strFilter, const char *strName) {
    for (INDEX i = 0; i < pabi->Count(); i++) {
      const SResourceBrowseInfo &rbi = (*pabi)[i];
      if (rbi.rbi_strClass == strClass && rbi.rbi_strTitle == strTitle && rbi.rbi_strFilter == strFilter &&
          rbi.rbi_strCreate == strClass && rbi.rbi_strName == strName) {
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(hasEntry("CAnimSet", "Animsets", "*.ans", "Animset"));
  EXPECT_TRUE(hasEntry("CAnimHost", "Animhosts", "*.anh", "AnimHost"));
  EXPECT_TRUE(hasEntry("CAnimationScheme", "Animation scheme", "*.sca", "Animation scheme"));
  EXPECT_TRUE(hasEntry("CMovingAnimationScheme", "Moving animation scheme", "*.mas", "Moving animation scheme"));
  svcStopAnimSet();
  EXPECT_FALSE(hasEntry("CAnimSet", "Animsets", "*.ans", "Animset"));
  EXPECT_FALSE(hasEntry("CAnimHost", "Animhosts", "*.anh", "AnimHost"));
  EXPECT_FALSE(hasEntry("CAnimationScheme", "Animation scheme", "*.sca", "Animation scheme"));
  // Comes last because the checks above still read the list through pabi, and runs only if this
  // test started the list.
  if (!bBrowseWasOn) svcStopResourceBrowseInfo();
}
