// An anim set written by the metadata writer reads back whole, with its
// lookup tables rebuilt, and plays through a queue.
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/Animation/EnvelopeSampling.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <vector>

namespace {
// Writes anim sets built in memory to a memory stream, reads them back and checks that the result
// can be used. The first test compares the values and lookup tables, then plays the read set
// through a host and a queue and samples two of its envelopes. The second feeds the reader cut and
// altered bytes; it may refuse them, but the tables of a set it accepts must point at envelopes
// that exist and have keys. Only the base fixture's type declarations and clock are needed.
class AnimSetPlayback : public CAnimTestFixture {};
}  // namespace

TEST_F(AnimSetPlayback, AWrittenSetReadsBackAndPlaysThroughAQueue) {
  Ptr<CAnimSet> pasWritten = mdlNewAnimSet();
  pasWritten->as_idAnimSetName = IDENT("Crate");
  CAnimation *pan = atsAddAnimation(pasWritten, "Bounce", 0, 20, 10.0f);
  atsAddEnvelope<CFloatAnimEnvelope>(pan, "Lid", {{0, 0.0f}, {10, 1.0f}, {20, 0.0f}});
  atsAddEnvelope<CQuatAnimEnvelope>(pan, "Lid", {{0, Quaternion::Identity()}, {20, Quaternion(0, 0, 1, 0)}});
  CVec3LenAnimEnvelope *paeLen = atsAddEnvelope<CVec3LenAnimEnvelope>(pan, "Body", {{0, Vector3f(0, 1, 0)}});
  paeLen->ae_fOneOverLength = 0.25f;
  atsAddEnvelope<CColorAnimEnvelope>(pan, "Body", {{5, 0xFF00FF00UL}});
  pasWritten->mdPostRead();

  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CAnimSet>(), pasWritten.Get());
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_TRUE(mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CAnimSet>()));
  // The Ptr holds the read set from here on, so no delete by hand follows.
  Ptr<CAnimSet> pasRead = static_cast<CAnimSet *>(mp.mp_pvObject);

  EXPECT_EQ(pasRead->as_idAnimSetName, IDENT("Crate"));
  CAnimation *panRead = pasRead->FindAnimation(IDENT("Bounce"));
  ASSERT_NE(panRead, nullptr);
  EXPECT_EQ(panRead->an_iLastFrame, 20);
  ASSERT_EQ(panRead->an_caeAnimEnvelopes.Count(), 4);
  // The container holds base pointers, so the exact type has to survive the file for the cast
  // below to be valid.
  EXPECT_EQ(panRead->an_caeAnimEnvelopes[2]->mdGetDataType(), mdTypeOf<CVec3LenAnimEnvelope>());
  EXPECT_EQ(static_cast<CVec3LenAnimEnvelope *>(panRead->an_caeAnimEnvelopes[2])->ae_fOneOverLength, 0.25f);
  // Four envelopes but two entries: the table has one for each target name, which then leads to an
  // index by envelope type.
  ASSERT_EQ(panRead->an_aelEnvelopeLookupTable.Count(), 2);
  EXPECT_EQ(panRead->GetEnvelopeIndex(IDENT("Lid"), AET_STRENGTH), 0);
  EXPECT_EQ(panRead->GetEnvelopeIndex(IDENT("Lid"), AET_ROTATION), 1);
  EXPECT_EQ(panRead->GetEnvelopeIndex(IDENT("Body"), AET_POSLENGTH), 2);
  EXPECT_EQ(panRead->GetEnvelopeIndex(IDENT("Body"), AET_COLOR), 3);

  // Played at 1.5 s, frame 15: the strength between keys 1 and 2.
  Ptr<CAnimHost> pah = mdlNewAnimHost();
  pah->AddAnimSet(pasRead);
  CAnimTestQueue aq;
  aq.atq_pah = pah;
  SetNow(0.0);
  CAnimQueue::NewClearState(&aq, 0.0f);
  CAnimQueue::AddAnim(&aq, IDENT("Bounce"), PAF_LOOPING, 1.0f, 1.0f, 0);
  SetNow(1.5);
  const PlayedListImp *ppli = aq.GetNewestState();
  const PlayedAnimImp *ppai = &ppli->pli_apaPlayedAnims[0];
  const CAnimation *panPlayed = CAnimHost::FindAnimation(pah, ppai->pai_idAnimation);
  ASSERT_EQ(panPlayed, panRead);
  const PlayedAnimEval pae = CAnimQueue::EvaluatePlayedAnim(tim_tmCurrentTime, ppli, ppai, panPlayed);
  // 1.5 s at 10 frames per second is frame 15, within the span of 21, so looping does not wrap it.
  EXPECT_EQ(pae.pae_iFrame, 15);
  FLOAT fLid = 0.0f;
  mdlSampleEnvelope(*static_cast<const CFloatAnimEnvelope *>(panPlayed->an_caeAnimEnvelopes[0]), pae, fLid);
  // Frame 15 is halfway between the key at 10 with value 1 and the key at 20 with value 0.
  EXPECT_NEAR(fLid, 0.5f, 1e-5f);
  Vector3f vBody(0, 0, 0);
  mdlSampleEnvelope(*static_cast<const CVec3LenAnimEnvelope *>(panPlayed->an_caeAnimEnvelopes[2]), pae, 2.0f, vBody);
  // The only key, at frame 0, also serves frame 15. Its vector is scaled by the length passed in
  // times the stored inverse: 2 * 0.25 = 0.5.
  EXPECT_EQ(vBody, Vector3f(0, 0.5f, 0));
}

TEST_F(AnimSetPlayback, DamagedBytesFailOrReadIntoConsistentTables) {
  Ptr<CAnimSet> pas = mdlNewAnimSet();
  CAnimation *pan = atsAddAnimation(pas, "Sway", 0, 12, 10.0f);
  atsAddEnvelope<CFloatAnimEnvelope>(pan, "Mast", {{0, 0.0f}, {6, 1.0f}, {12, 0.0f}});
  atsAddEnvelope<CQuatAnimEnvelope>(pan, "Mast", {{0, Quaternion::Identity()}});
  CExceptionContext ec;
  CStream strmWritten;
  strmWritten.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strmWritten, mdTypeOf<CAnimSet>(), pas.Get());
  ASSERT_FALSE(ec.HasException());
  const SLONG slSize = strmWritten.GetSize();
  std::vector<UBYTE> aubWritten((size_t)slSize);
  strmWritten.SetPos_t(ec, 0);
  strmWritten.Read_t(ec, aubWritten.data(), slSize);
  ASSERT_FALSE(ec.HasException());

  // Cut short, and bytes spread over the whole file flipped one at a time.
  INDEX ctRead = 0;
  for (SLONG slVariant = 0; slVariant < 160; slVariant++) {
    std::vector<UBYTE> aub = aubWritten;
    if (slVariant < 32) {
      // Variants 0 to 31 keep that many 32nds of the file: 0 leaves nothing, 16 leaves half.
      aub.resize((size_t)(slSize * slVariant / 32));
    } else {
      // The other 128 variants change one byte each; variant 96 hits the middle, as 64/128 of the
      // size. The index stays below the size, since the largest factor is 127/128.
      aub[(size_t)((slVariant - 32) * slSize / 128)] ^= 0xA5;
    }
    // A new context for each variant, so one failed read does not count against the next.
    CExceptionContext ecRead;
    CStream strm;
    strm.CreateMemoryStream_t(ecRead, aub.data(), (SLONG)aub.size());
    const CMetaPointer mp = mdReadMetaDataFile_t(ecRead, strm);
    if (ecRead.HasException() || mp.mp_pvObject == nullptr) continue;
    if (!mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CAnimSet>())) {
      // Changed bytes may still read as an object of another type, which is deleted through the
      // type the reader gave.
      mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
      continue;
    }
    ctRead++;
    Ptr<CAnimSet> pasRead = static_cast<CAnimSet *>(mp.mp_pvObject);
    for (INDEX i = 0; i < pasRead->as_canAnimations.Count(); i++) {
      const CAnimation *panRead = pasRead->as_canAnimations[i];
      for (INDEX j = 0; j < panRead->an_aelEnvelopeLookupTable.Count(); j++) {
        for (INDEX iEnv : panRead->an_aelEnvelopeLookupTable[j].el_aiEnvIndices) {
          // -1 marks an envelope type that the target does not have.
          if (iEnv == -1) continue;
          ASSERT_GE(iEnv, 0);
          ASSERT_LT(iEnv, panRead->an_caeAnimEnvelopes.Count());
          EXPECT_GT(panRead->an_caeAnimEnvelopes[iEnv]->GetKeyFrameCount(), 0);
        }
      }
    }
  }
  // Without this the test would pass even if every variant were refused and no table were ever
  // looked at.
  EXPECT_GT(ctRead, 0);
}
