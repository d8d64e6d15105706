/*
 * Turns a sheet layout and a frame period into two things: the frame number for a particle's age,
 * and the table of rectangles that such a number indexes. Reads and edits first pass through
 * mdPostRead, which repairs the counts and derives the frame rate that GetFrame multiplies by.
 * BuildFrameTable refills one shared array and makes it current, so the table holds the layout of
 * whichever effect built it last.
 */
#include "Engine/Graphics/Texture/Kinds/ParticleEffectTexture.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

namespace {
struct SFrameTable {
  CStaticStackArray<Box2f> ft_abox;
  SFrameTable() { ft_abox.SetAllocationStep(16); }
};
}  // namespace

CStaticStackArray<Box2f> &texGetFrameTable(void) {
  static SFrameTable ft;
  return ft.ft_abox;
}
static CStaticStackArray<Box2f> *pet_pboxCurrentFrameTable = nullptr;

CStaticStackArray<Box2f> *texGetCurrentFrameTable(void) { return pet_pboxCurrentFrameTable; }
void texSetCurrentFrameTable(CStaticStackArray<Box2f> *pabox) { pet_pboxCurrentFrameTable = pabox; }

CDataType *CParticleEffectTexture::mdGetDataType(void) const { return mdTypeOf<CParticleEffectTexture>(); }

void CParticleEffectTexture::mdPostRead(void) {
  if (pet_ctXFrames < 1) pet_ctXFrames = 1;
  if (pet_ctYFrames < 1) pet_ctYFrames = 1;
  // A NaN period would slip past GetFrame's test for 0 and spoil the age it is multiplied into.
  if (!std::isfinite(pet_fFramePeriod)) pet_fFramePeriod = 0.0f;
  // The rate is not among the declared members below, so it has to be derived again after each
  // read or edit. A period of 0.25 gives 4.
  pet_fFrameRate = pet_fFramePeriod > 0.0f ? 1.0f / pet_fFramePeriod : 1.0f;
  // A period too small to invert plays no animation rather than frames
  // beyond any count.
  if (!std::isfinite(pet_fFrameRate)) pet_fFrameRate = 1.0f;
}

BOOL CParticleEffectTexture::mdPostChange(void) {
  mdPostRead();
  return TRUE;
}

// x - 0.5 taken to the nearest integer.
static INDEX FrameFloor(FLOAT f) { return (INDEX)std::lrintf(f - 0.5f); }

INDEX CParticleEffectTexture::GetFrame(FLOAT fAge, FLOAT fRandom) const {
  fAge = std::max(fAge, 0.0f);
  // Products beyond the index range count as no animation.
  const SQUAD sqFrames = (SQUAD)pet_ctXFrames * (SQUAD)pet_ctYFrames;
  if (sqFrames < 2 || sqFrames > PET_MAX_FRAMES) return 0;
  const INDEX ct = (INDEX)sqFrames;
  if (pet_fFramePeriod == 0.0f) {
    // The clamp matters at the top end: with 8 frames and a random value of 1, 7.5 rounds to 8,
    // which is brought back to 7.
    return pet_bRndStartFrame ? std::clamp(FrameFloor((FLOAT)ct * fRandom), 0, ct - 1) : 0;
  }
  // The random start is added as time: frame 5 at a period of 0.25 makes the particle 1.25 seconds
  // older, so it plays on from there.
  if (pet_bRndStartFrame) fAge += (FLOAT)FrameFloor((FLOAT)ct * fRandom) * pet_fFramePeriod;
  // With 8 frames at a rate of 4, an age of 2.3 gives 9.2, then frame 9, which wraps to 1.
  const DOUBLE dFrame = (DOUBLE)FrameFloor(fAge * pet_fFrameRate);
  const INDEX i = (INDEX)std::fmod(dFrame, (DOUBLE)ct);
  // fmod keeps the sign of its first operand. A negative period with a random start can pull the
  // age below 0, and then -3 of 8 frames becomes 5.
  return i < 0 ? i + ct : i;
}

CStaticStackArray<Box2f> *CParticleEffectTexture::BuildFrameTable(void) {
  CStaticStackArray<Box2f> &abox = texGetFrameTable();
  // Callers share this array, so a build replaces the rectangles seen through pointers returned
  // earlier.
  abox.PopAll();
  pet_pboxCurrentFrameTable = &abox;
  // A record read from a file is not clamped: a sheet that cannot be is one
  // frame.
  INDEX ctColumns = pet_ctXFrames;
  INDEX ctRows = pet_ctYFrames;
  if (ctColumns < 1 || ctRows < 1 || (SQUAD)ctColumns * ctRows > PET_MAX_FRAMES) ctColumns = ctRows = 1;
  const FLOAT fDU = 1.0f / (FLOAT)ctColumns;
  const FLOAT fDV = 1.0f / (FLOAT)ctRows;
  for (INDEX iRow = 0; iRow < ctRows; iRow++) {
    for (INDEX iColumn = 0; iColumn < ctColumns; iColumn++) {
      // In a sheet of 4 columns and 2 rows, frame 5 is row 1, column 1: u from 0.25 to 0.5 and v
      // from 0.5 to 1.
      abox.Push() = Box2f(iColumn * fDU, iRow * fDV, (iColumn + 1) * fDU, (iRow + 1) * fDV);
    }
  }
  return &abox;
}

namespace {
constexpr SDeclHint _adhRndStartFrame[] = {{"info", "Start from randomly choosen frame"}};
constexpr SDeclMember _admParticleEffectTexture[] = {
  MD_MEMBER(CParticleEffectTexture, et_ptxTexture, mdByIndex(0)).Alias("1"),
  MD_MEMBER(CParticleEffectTexture, pet_ctXFrames, "INDEX").Alias("2").Display("X frames"),
  MD_MEMBER(CParticleEffectTexture, pet_ctYFrames, "INDEX").Alias("3").Display("Y frames"),
  MD_MEMBER(CParticleEffectTexture, pet_fFramePeriod, "FLOAT").Alias("4").Display("Frame period"),
  MD_MEMBER(CParticleEffectTexture, pet_bRndStartFrame, "BOOL").Alias("5").Display("Random start frame")
    .Hints(_adhRndStartFrame),
};
constexpr SDeclRecord _adrParticleEffectTexture[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStruct<CParticleEffectTexture>("CParticleEffectTexture").Members(_admParticleEffectTexture),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Graphics/ParticleEffectTexture", _adrParticleEffectTexture);
