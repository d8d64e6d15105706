/*
 * Turns the old binary level file into the pack's levels and declares the level types to the
 * reflection system. The import reads the file's bytes into a buffer, and DecodeBinLevels splits
 * them into nibbles, fills each level's static and dynamic layers and hands the level to
 * MarkOutsideCells. The two layers run in parallel: the same index, row times columns plus column,
 * means the same cell in both. The pack is emptied before anything is read, so an import that
 * fails leaves no levels of an earlier one behind.
 */
#include "Game/Moreland/LevelPack.h"
#include "Game/Moreland/GameSession.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <vector>

CDataType *CLevelElement::mdGetDataType(void) const { return mdTypeOf<CLevelElement>(); }
CDataType *CPlayerStartLocation::mdGetDataType(void) const { return mdTypeOf<CPlayerStartLocation>(); }
CDataType *CLevelData::mdGetDataType(void) const { return mdTypeOf<CLevelData>(); }
CDataType *CLevelPack::mdGetDataType(void) const { return mdTypeOf<CLevelPack>(); }

CLevelData::CLevelData() {
  ld_aleStaticElements.SetAllocationStep(16);
  ld_aleDynamicElements.SetAllocationStep(16);
  ld_apslPlayerStartLocation.SetAllocationStep(16);
  ld_apaSolutionActions.SetAllocationStep(16);
}

// Floods from every border cell with four-way steps, so walls that touch only at their corners
// still hold the fill back. A store place stops it as a brick does. A size that is not positive,
// or a static layer shorter than the grid, leaves the level as it is; the second test keeps the
// indexing below inside the array.
void MarkOutsideCells(CLevelData &ld, INDEX ctColumns, INDEX ctRows) {
  if (ctColumns <= 0 || ctRows <= 0) return;
  if (ld.ld_aleStaticElements.Count() < ctColumns * ctRows) return;
  // An explicit stack: each cell turns into a brick before its neighbours
  // are pushed, so the walk visits at most every cell once.
  std::vector<std::pair<INDEX, INDEX>> aCells;
  const auto Fill = [&](INDEX x, INDEX y) {
    aCells.emplace_back(x, y);
    while (!aCells.empty()) {
      const auto [iX, iY] = aCells.back();
      aCells.pop_back();
      // Neighbours are pushed unchecked, so cells beyond the grid are dropped here, before the
      // index is formed; column -1 would otherwise land in the row above.
      if (iX < 0 || iX >= ctColumns || iY < 0 || iY >= ctRows) continue;
      // A reference, so that the write below changes the level itself. With 20 columns, column 3
      // of row 2 is element 2 * 20 + 3 = 43.
      LevelElementType &let = ld.ld_aleStaticElements[iY * ctColumns + iX];
      if (let != LET_NOTHING) continue;
      let = LET_BRICK;
      aCells.emplace_back(iX, iY + 1);
      aCells.emplace_back(iX, iY - 1);
      aCells.emplace_back(iX + 1, iY);
      aCells.emplace_back(iX - 1, iY);
    }
  };
  // The corners are seeds of two sides; the second visit finds a brick and ends at once.
  for (INDEX x = 0; x < ctColumns; x++) Fill(x, 0);
  for (INDEX x = 0; x < ctColumns; x++) Fill(x, ctRows - 1);
  for (INDEX y = 0; y < ctRows; y++) Fill(0, y);
  for (INDEX y = 0; y < ctRows; y++) Fill(ctColumns - 1, y);
}

namespace {

// What a cell code of the old file means; codes 7 to 15 are unknown
// objects on empty floor.
struct SBinCell {
  LevelElementType bc_letStatic;
  LevelElementType bc_letDynamic;
  BOOL bc_bStart;
};

// Splits one code into what lies on the floor and what stands on it. Code 3 fills both layers, a
// packet already on its store place, while codes 5 and 6 differ only in the floor under the start
// cell.
SBinCell DecodeBinCell(UBYTE ubCode) {
  switch (ubCode) {
  case 0: return {LET_NOTHING, LET_NOTHING, FALSE};
  case 1: return {LET_BRICK, LET_NOTHING, FALSE};
  case 2: return {LET_NOTHING, LET_PACKET, FALSE};
  case 3: return {LET_STORE_PLACE, LET_PACKET, FALSE};
  case 4: return {LET_STORE_PLACE, LET_NOTHING, FALSE};
  case 5: return {LET_STORE_PLACE, LET_NOTHING, TRUE};
  case 6: return {LET_NOTHING, LET_NOTHING, TRUE};
  default: return {LET_NOTHING, LET_UNKNOWN, FALSE};
  }
}

}  // namespace

// Expects MLV_BIN_FILE_BYTES readable bytes, as the loops run over all 200 levels without a length
// to check against. If the first level has no start cell, its players get column 0, row 0, the
// defaults of CPlayerStartLocation.
void CLevelPack::DecodeBinLevels(const UBYTE *pubFile) {
  ls_aldLevels.Clear();
  // A level without a start cell keeps the start of the level before it.
  CPlayerStartLocation pslStart;
  for (INDEX iLevel = 0; iLevel < MLV_BIN_LEVELS; iLevel++) {
    const UBYTE *pubLevel = pubFile + iLevel * MLV_BIN_LEVEL_BYTES;
    CLevelData &ld = ls_aldLevels.Push();
    ld.ld_ctColumns = MLV_BIN_COLUMNS;
    ld.ld_ctRows = MLV_BIN_ROWS;
    for (INDEX iRow = 0; iRow < MLV_BIN_ROWS; iRow++) {
      for (INDEX iColumn = 0; iColumn < MLV_BIN_COLUMNS; iColumn++) {
        // Two cells share a byte, the even column in the high nibble. A row takes 10 bytes, so
        // column 5 of row 2 is in byte 2 * 10 + 5 / 2 = 22 of the level, in its low nibble.
        const UBYTE ubByte = pubLevel[iRow * (MLV_BIN_COLUMNS / 2) + iColumn / 2];
        const SBinCell bc = DecodeBinCell(iColumn % 2 == 0 ? UBYTE(ubByte >> 4) : UBYTE(ubByte & 0x0F));
        ld.ld_aleStaticElements.Push(bc.bc_letStatic);
        ld.ld_aleDynamicElements.Push(bc.bc_letDynamic);
        // With several start cells in a level the last one in reading order wins.
        if (bc.bc_bStart) pslStart = {iColumn, iRow};
      }
    }
    // The file gives one start cell, which all four players share.
    for (INDEX i = 0; i < MLV_BIN_STARTS; i++) ld.ld_apslPlayerStartLocation.Push(pslStart);
    // Has to follow the cell loops, since MarkOutsideCells returns early while the static layer is
    // incomplete.
    MarkOutsideCells(ld, MLV_BIN_COLUMNS, MLV_BIN_ROWS);
  }
}

// A failed open is not tested here: the context carries it into the overload, which logs it.
void CLevelPack::ImportBinLevelPack(void) {
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, MLV_BIN_LEVEL_FILE, "r");
  ImportBinLevelPack(ec, strm);
}

void CLevelPack::ImportBinLevelPack(CExceptionContext &ecOpen, CStream &strm) {
  ls_aldLevels.Clear();
  // Only the file's first 32000 bytes are levels.
  std::vector<UBYTE> aubFile(MLV_BIN_FILE_BYTES);
  CExceptionContext ec;
  // After a failed open nothing is read, and ec stays empty so that the open's error is the one
  // reported.
  if (!ecOpen.HasException()) strm.Read_t(ec, aubFile.data(), MLV_BIN_FILE_BYTES);
  // Closed before the errors are looked at, so both ways out leave the stream closed.
  strm.Close();
  const CExceptionContext &ecFailed = ecOpen.HasException() ? ecOpen : ec;
  if (ecFailed.HasException()) {
    conError("Can't import old bin level pack: %1\n", ecFailed.GetText());
    return;
  }
  DecodeBinLevels(aubFile.data());
}

namespace {

constexpr SDeclEnumEntry _adeeLevelElementType[] = {
  {LET_NOTHING, "LET_NOTHING", "Nothing"}, {LET_BRICK, "LET_BRICK", "Brick"},
  {LET_STORE_PLACE, "LET_STORE_PLACE", "Store place"}, {LET_PACKET, "LET_PACKET", "Packet"},
  {LET_UNKNOWN, "LET_UNKNOWN", "Unknown"},
};

// Only the element's type is declared; le_pmrRenderable belongs to the running session and is left
// out.
constexpr SDeclMember _admLevelElement[] = {
  MD_MEMBER(CLevelElement, le_letType, "LevelElementType").Alias("1").Display("Level element type"),
};
constexpr SDeclMember _admPlayerStartLocation[] = {
  MD_MEMBER(CPlayerStartLocation, psl_iPlayerStartX, "INDEX").Alias("1"),
  MD_MEMBER(CPlayerStartLocation, psl_iPlayerStartY, "INDEX").Alias("2"),
};
constexpr SDeclMember _admLevelData[] = {
  MD_MEMBER(CLevelData, ld_aleStaticElements, mdByIndex(0)).Alias("1").Display("Static elements"),
  MD_MEMBER(CLevelData, ld_aleDynamicElements, mdByIndex(0)).Alias("2").Display("Dynamic elements"),
  MD_MEMBER(CLevelData, ld_apslPlayerStartLocation, mdByIndex(1)).Alias("3").Display("Player start locations"),
  MD_MEMBER(CLevelData, ld_ctColumns, "INDEX").Alias("4").Display("Number of columns"),
  MD_MEMBER(CLevelData, ld_ctRows, "INDEX").Alias("5").Display("Number of rows"),
  MD_MEMBER(CLevelData, ld_strLevelDescription, "CString").Alias("6").Display("Level description"),
  MD_MEMBER(CLevelData, ld_apaSolutionActions, "CStaticStackArray<CPlayerAction>").Alias("7")
    .Display("Solution actions"),
  MD_MEMBER(CLevelData, ld_ctSolvingMoves, "INDEX").Alias("8").Display("Count of solving moves"),
  MD_MEMBER(CLevelData, ld_fSolvingTime, "FLOAT").Alias("9").Display("Colving time"),
  MD_MEMBER(CLevelData, ld_bSolved, "BOOL").Alias("10").Display("Is solved"),
};
constexpr SDeclMember _admLevelPack[] = {
  MD_MEMBER(CLevelPack, ls_aldLevels, mdByIndex(2)).Alias("1").Display("Levels"),
};

// The numbers of the three array types are what mdByIndex refers to in the member tables above, so
// they must change together: ls_aldLevels, for example, uses 2, the array of CLevelData.
constexpr SDeclRecord _adrLevelPack[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<LevelElementType>", "LevelElementType"),
  mdStaticStackArrayType(1, "CStaticStackArray<CPlayerStartLocation>", "CPlayerStartLocation"),
  mdStaticStackArrayType(2, "CStaticStackArray<CLevelData>", "CLevelData"),
  mdEnum<LevelElementType>("LevelElementType", _adeeLevelElementType),
  mdStruct<CLevelElement>("CLevelElement").Members(_admLevelElement),
  mdStruct<CPlayerStartLocation>("CPlayerStartLocation").Members(_admPlayerStartLocation),
  mdStruct<CLevelData>("CLevelData").Members(_admLevelData),
  mdStruct<CLevelPack>("CLevelPack").Base("CResource").Members(_admLevelPack),
};

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Moreland/LevelPack", _adrLevelPack);
