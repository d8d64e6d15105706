// A view's commands into execution order. Each command's place is read once
// into a record of plain keys and the records are sorted: comparing the
// commands themselves reads every one of them again at each comparison, all
// over the frame arena.
#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"
#include <algorithm>
#include <bit>
#include <cmath>

namespace {

struct SRenCmdSortRecord {
  UQUAD rsr_uqKey;
  CRenCmd *rsr_prc;
  INDEX rsr_iArrival;  // the command's place in the list as it came
};

// Kept from sort to sort (main thread only): a frame sorts into the same room.
CStaticStackArray<SRenCmdSortRecord> _arsrRenCmdSortRecords;

// The distance as a word that orders as renRenCmdRunsBefore orders
// distances: not a number as the largest value, both zeros alike.
ULONG RenCmdDistanceWord(FLOAT fDistance) {
  if (std::isnan(fDistance)) fDistance = 3.4e38f;
  if (fDistance == 0.0f) fDistance = 0.0f;
  const ULONG ul = std::bit_cast<ULONG>(fDistance);
  return (ul & 0x80000000UL) ? ~ul : (ul | 0x80000000UL);
}

// The distance band of an opaque command: the exponent and the top two bits
// of the mantissa, four bands an octave; what is not beyond 0 is band 0.
ULONG RenCmdDistanceBand(FLOAT fDistance) {
  if (std::isnan(fDistance)) return 0x3FFUL;
  if (!(fDistance > 0.0f)) return 0;
  return std::bit_cast<ULONG>(fDistance) >> 21;
}

// Whether the command's place in the opaque stage is free: it draws with a
// known state, and the depth test decides what it covers.
BOOL IsFreeInOpaqueStage(const CRenCmd *prc) {
  return (prc->rc_ulSortKey & RCK_ORDERMASK) == RCK_OPAQUE && prc->rc_ulStateKey != 0;
}

BOOL RenCmdRecordBefore(const SRenCmdSortRecord &rsrA, const SRenCmdSortRecord &rsrB) {
  return rsrA.rsr_uqKey < rsrB.rsr_uqKey;
}

BOOL RenCmdRecordBeforeInRun(const SRenCmdSortRecord &rsrA, const SRenCmdSortRecord &rsrB) {
  if (rsrA.rsr_uqKey != rsrB.rsr_uqKey) return rsrA.rsr_uqKey < rsrB.rsr_uqKey;
  return rsrA.rsr_iArrival < rsrB.rsr_iArrival;
}

}  // namespace

void renSortRenCmds(CRenCmd **pprcFirst, INDEX ctCommands) {
  if (ctCommands < 2) return;
  CStaticStackArray<SRenCmdSortRecord> &arsr = _arsrRenCmdSortRecords;
  arsr.PopAll();
  arsr.Reserve(ctCommands);
  for (INDEX i = 0; i < ctCommands; i++) {
    // The commands lie scattered in the arena: ask for the next ones early.
    if (i + 8 < ctCommands) __builtin_prefetch(pprcFirst[i + 8]);
    CRenCmd *prc = pprcFirst[i];
    SRenCmdSortRecord &rsr = arsr.Push();
    rsr.rsr_uqKey = ((UQUAD)(prc->rc_ulSortKey & RCK_ORDERMASK) << 32) | RenCmdDistanceWord(prc->rc_fDistance);
    rsr.rsr_prc = prc;
    rsr.rsr_iArrival = i;
  }
  SRenCmdSortRecord *prsr = &arsr[0];
  // The same comparisons as renRenCmdRunsBefore makes, so the same order.
  std::sort(prsr, prsr + ctCommands, RenCmdRecordBefore);
  // Each run of commands free in the opaque stage draws state by state, near
  // to far by distance bands within a state, and in the order the commands
  // came within a band: draws that came one after another mostly lie side by
  // side, which a rasterizer working tile by tile covers at less cost than
  // a jump across the view for every draw, while the bands keep the near
  // draws first for the depth test. A command of unknown state (a fixed
  // command placed by its distance, say) ends a run and keeps its place.
  for (INDEX i = 0; i < ctCommands;) {
    if (!IsFreeInOpaqueStage(prsr[i].rsr_prc)) {
      i++;
      continue;
    }
    INDEX iEnd = i;
    BOOL bOneState = TRUE;
    for (; iEnd < ctCommands && IsFreeInOpaqueStage(prsr[iEnd].rsr_prc); iEnd++) {
      const CRenCmd *prc = prsr[iEnd].rsr_prc;
      prsr[iEnd].rsr_uqKey = ((UQUAD)prc->rc_ulStateKey << 32) | RenCmdDistanceBand(prc->rc_fDistance);
      bOneState = bOneState && prc->rc_ulStateKey == prsr[i].rsr_prc->rc_ulStateKey;
    }
    // The run is near to far already, so band by band: with one state only
    // each band's commands need their order of arrival back.
    if (!bOneState) {
      std::sort(prsr + i, prsr + iEnd, RenCmdRecordBeforeInRun);
    } else {
      for (INDEX iBand = i; iBand < iEnd;) {
        INDEX iBandEnd = iBand + 1;
        while (iBandEnd < iEnd && prsr[iBandEnd].rsr_uqKey == prsr[iBand].rsr_uqKey) iBandEnd++;
        std::sort(prsr + iBand, prsr + iBandEnd, RenCmdRecordBeforeInRun);
        iBand = iBandEnd;
      }
    }
    i = iEnd;
  }
  for (INDEX i = 0; i < ctCommands; i++) pprcFirst[i] = prsr[i].rsr_prc;
}

void renSortRenCmds(CRenCmdList &lrc) { renSortRenCmds(lrc.sa_pItems, lrc.Count()); }
