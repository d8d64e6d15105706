/*
 * Moves the device's allocation counts into a record and turns such a record into log text and
 * stall estimates. Taking the counters adds to the record, so several takes can be gathered before
 * it is read. The frame count given to the other two functions should cover the same span, since
 * they divide by it. The text finds its counters by enum name, but the stall estimates use plain
 * numbers and depend on the order of GfxResourceCounter.
 */
#include "Debug/Reports/GfxResourceSummary.h"
#include "Engine/Graphics/GfxDevice.h"
#include <algorithm>
#include <cstring>

BOOL SGfxResourceCounters::IsZero(void) const {
  return std::all_of(std::begin(grc_asl), std::end(grc_asl), [](SLONG sl) { return sl == 0; });
}

// Comparing bytes is enough because the array holds plain integers with no padding between them.
BOOL SGfxResourceCounters::operator==(const SGfxResourceCounters &grc) const {
  return memcmp(grc_asl, grc.grc_asl, sizeof(grc_asl)) == 0;
}

// The count is clamped before the cast to signed, and the sum is made in 64 bits and clamped
// again, so neither step can wrap. For example 2147483000 + 5000 is stored as 2147483647.
static void AddGrcCount(SGfxResourceCounters &grc, INDEX i, UQUAD uq) {
  const SQUAD sq = std::min<SQUAD>((SQUAD)grc.grc_asl[i] + (SQUAD)std::min<UQUAD>(uq, INT32_MAX), INT32_MAX);
  grc.grc_asl[i] = (SLONG)sq;
}

void dbgTakeGfxResourceCounters(SGfxResourceCounters &grc) {
  // A reference, so the reset at the end clears the device's own counters and not a copy.
  SGfxAllocationCounters &ac = gfx_acCounters;
  const std::pair<INDEX, UQUAD> aCounts[] = {
    {GRC_SHADERS_COMPILED, ac.ac_ctProgramsCompiled}, {GRC_SHADER_BYTES, ac.ac_uqProgramBytes},
    {GRC_VS_CREATED, ac.ac_ctVPCreated}, {GRC_PS_CREATED, ac.ac_ctPPCreated},
    {GRC_VS_DELETED, ac.ac_ctVPDeleted}, {GRC_PS_DELETED, ac.ac_ctPPDeleted},
    {GRC_VB_CREATED, ac.ac_ctVBCreated}, {GRC_VB_DELETED, ac.ac_ctVBDeleted},
    {GRC_VB_BYTES_CREATED, ac.ac_uqVBCreated}, {GRC_VB_BYTES_DELETED, ac.ac_uqVBDeleted},
    {GRC_TEX_CREATED, ac.ac_ctTexCreated}, {GRC_TEX_UPLOADED, ac.ac_ctTexUploaded},
    {GRC_TEX_LOCKED, ac.ac_ctTexLocked}, {GRC_TEX_DELETED, ac.ac_ctTexDeleted},
    {GRC_TEX_BYTES_CREATED, ac.ac_uqTexCreated}, {GRC_TEX_BYTES_UPLOADED, ac.ac_uqTexUploaded},
    {GRC_TEX_PIXELS_LOCKED, ac.ac_uqTexLockedPixels}, {GRC_TEX_BYTES_DELETED, ac.ac_uqTexDeleted},
    {GRC_RT_CREATED, ac.ac_ctRTCreated}, {GRC_RT_LOCKED, ac.ac_ctRTLocked}, {GRC_RT_DELETED, ac.ac_ctRTDeleted},
    {GRC_RT_BYTES_CREATED, ac.ac_uqRTCreated}, {GRC_RT_BYTES_LOCKED, ac.ac_uqRTLocked},
    {GRC_RT_BYTES_DELETED, ac.ac_uqRTDeleted},
    {GRC_DB_CREATED, ac.ac_ctDBCreated}, {GRC_DB_DELETED, ac.ac_ctDBDeleted},
    {GRC_DB_BYTES_CREATED, ac.ac_uqDBCreated}, {GRC_DB_BYTES_DELETED, ac.ac_uqDBDeleted},
  };
  for (const auto &[i, uq] : aCounts) AddGrcCount(grc, i, uq);
  // Without the reset the next call would add the same work a second time.
  ac = SGfxAllocationCounters{};
}

namespace {
// A line of a count with its amount in MB (or Mpix).
struct SGrcAmountLine {
  // Index into grc_asl; the line is left out when this counter is 0, whatever the amount is.
  INDEX al_iCount;
  // Index of the bytes or pixels that belong to the count.
  INDEX al_iAmount;
  // Takes the count, the amount, the count per frame and the amount per frame, in the order
  // dbgFormatGfxResourceSummary passes them.
  const char *al_strTemplate;
};
const SGrcAmountLine _aalGrcAmountLines[] = {
  {GRC_VB_CREATED, GRC_VB_BYTES_CREATED, "  %1 (%2 MB) vertex buffers created (%3 in %4 MB /frame).\n"},
  {GRC_VB_DELETED, GRC_VB_BYTES_DELETED, "  %1 (%2 MB) vertex buffers deleted (%3 in %4 MB /frame).\n"},
  {GRC_TEX_CREATED, GRC_TEX_BYTES_CREATED, "  %1 (%2 MB) textures created (%3 in %4 MB /frame).\n"},
  {GRC_TEX_UPLOADED, GRC_TEX_BYTES_UPLOADED, "  %1 (%2 MB) textures uploaded (%3 in %4 MB /frame).\n"},
  {GRC_TEX_LOCKED, GRC_TEX_PIXELS_LOCKED, "  %1 (%2 Mpix) textures locked (%3 in %4 Mpix /frame).\n"},
  {GRC_TEX_DELETED, GRC_TEX_BYTES_DELETED, "  %1 (%2 MB) textures deleted (%3 in %4 MB /frame).\n"},
  {GRC_RT_CREATED, GRC_RT_BYTES_CREATED, "  %1 (%2 MB) render-targets created (%3 in %4 MB /frame).\n"},
  {GRC_RT_LOCKED, GRC_RT_BYTES_LOCKED, "  %1 (%2 MB) render-targets locked (%3 in %4 MB /frame).\n"},
  {GRC_RT_DELETED, GRC_RT_BYTES_DELETED, "  %1 (%2 MB) render-targets deleted (%3 in %4 MB /frame).\n"},
  {GRC_DB_CREATED, GRC_DB_BYTES_CREATED, "  %1 (%2 MB) depth-buffers created (%3 in %4 MB /frame).\n"},
  {GRC_DB_DELETED, GRC_DB_BYTES_DELETED, "  %1 (%2 MB) depth-buffers deleted (%3 in %4 MB /frame).\n"},
};
// Shaders have no amount, so these templates take just the count and the count per frame.
const std::pair<INDEX, const char *> _aShaderGrcLines[] = {
  {GRC_VS_CREATED, "  %1 vertex shaders created (%2 /frame).\n"},
  {GRC_PS_CREATED, "  %1 pixel shaders created (%2 /frame).\n"},
  {GRC_VS_DELETED, "  %1 vertex shaders deleted (%2 /frame).\n"},
  {GRC_PS_DELETED, "  %1 pixel shaders deleted (%2 /frame).\n"},
};
}  // namespace

CString dbgFormatGfxResourceSummary(const SGfxResourceCounters &grc, INDEX ctFrames) {
  // At least 1, so a frame count of 0 does not divide by zero.
  const FLOAT fFrames = (FLOAT)std::max<INDEX>(ctFrames, 1);
  const SLONG *asl = grc.grc_asl;
  CString str;
  if (asl[GRC_SHADERS_COMPILED] > 0) {
    str += CString::PrintF("  %1 shaders compiled of %2 bytecode size (%3 /frame).\n", asl[GRC_SHADERS_COMPILED],
                           asl[GRC_SHADER_BYTES], fmtOption(asl[GRC_SHADERS_COMPILED] / fFrames, ".1f"));
  }
  for (const auto &[i, strTemplate] : _aShaderGrcLines) {
    if (asl[i] > 0) str += CString::PrintF(strTemplate, asl[i], fmtOption(asl[i] / fFrames, ".1f"));
  }
  for (const SGrcAmountLine &al : _aalGrcAmountLines) {
    if (asl[al.al_iCount] <= 0) continue;
    // MB here means 1048576 bytes, and Mpix as many pixels. With 3 textures created, 6291456 bytes
    // and 2 frames the line reads "3 (6.00 MB) textures created (1.5 in 3.00 MB /frame)".
    const FLOAT fMega = (FLOAT)((DOUBLE)asl[al.al_iAmount] / 1048576.0);
    str += CString::PrintF(al.al_strTemplate, asl[al.al_iCount], fmtOption(fMega, ".2f"),
                           fmtOption(asl[al.al_iCount] / fFrames, ".1f"), fmtOption(fMega / fFrames, ".2f"));
  }
  return str;
}

// Each estimate is a weighted sum of counts per frame, divided by a scale of its own; byte and
// pixel amounts play no part. With 5 shaders compiled, 5 vertex and 5 pixel shaders created over
// 10 frames, the first is (20 + 10 + 10) / 100 = 0.4. Renumbering the enum would silently change
// what is weighed.
void dbgEstimateGfxStalls(const SGfxResourceCounters &grc, INDEX ctFrames, FLOAT afStalls[GRC_STALL_KINDS]) {
  const DOUBLE d = (DOUBLE)std::max<INDEX>(ctFrames, 1);
  const SLONG *c = grc.grc_asl;
  // Weighted by what each kind of work costs the device.
  const DOUBLE ad[GRC_STALL_KINDS] = {
    (4.0 * c[0] + 2.0 * c[2] + 2.0 * c[3] + c[4] + c[5]) / (10.0 * d),
    (5.0 * c[10] + 3.0 * c[11] + 2.0 * c[12] + c[13]) / (30.0 * d),
    (2.0 * c[6] + c[7]) / (20.0 * d),
    (2.0 * c[18] + 8.0 * c[19] + c[20]) / (10.0 * d),
    (2.0 * c[24] + c[25]) / (10.0 * d),
  };
  // 20 render-target locks in one frame give 160 / 10 = 16, which is stored as 2.
  for (INDEX i = 0; i < GRC_STALL_KINDS; i++) afStalls[i] = (FLOAT)std::min(ad[i], 2.0);
}
