#pragma once
// The grid puzzle's level pack: levels of element cells (bricks, store
// places, packets) with the players' start cells, and the import of the
// content project's old binary level file into a pack.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Files/Resources/Resource.h"

class CExceptionContext;
class CModelRenderable;
class CStream;

enum LevelElementType : INDEX {
  LET_NOTHING = 0,
  LET_BRICK = 1,
  LET_STORE_PLACE = 2,
  LET_PACKET = 3,
  LET_UNKNOWN = 4,
};

// The old binary file: 200 levels of 16 rows by 20 cells, one nibble a cell.
#define MLV_BIN_LEVEL_FILE "Content/Moreland/Levels.bin"
#define MLV_BIN_LEVELS 200
#define MLV_BIN_COLUMNS 20
#define MLV_BIN_ROWS 16
#define MLV_BIN_LEVEL_BYTES (MLV_BIN_COLUMNS * MLV_BIN_ROWS / 2)
#define MLV_BIN_FILE_BYTES (MLV_BIN_LEVELS * MLV_BIN_LEVEL_BYTES)
// Every level starts four players.
#define MLV_BIN_STARTS 4

// One cell of a running session's board.
class CLevelElement {
public:
  LevelElementType le_letType = LET_NOTHING;
  CModelRenderable *le_pmrRenderable = nullptr;  // owned by the session

  CDataType *mdGetDataType(void) const;
};

class CPlayerStartLocation {
public:
  INDEX psl_iPlayerStartX = 0;  // column
  INDEX psl_iPlayerStartY = 0;  // row

  CDataType *mdGetDataType(void) const;
};

class CPlayerAction;

class CLevelData {
public:
  CStaticStackArray<LevelElementType> ld_aleStaticElements;   // row by row
  CStaticStackArray<LevelElementType> ld_aleDynamicElements;  // row by row
  CStaticStackArray<CPlayerStartLocation> ld_apslPlayerStartLocation;
  INDEX ld_ctColumns = 0;
  INDEX ld_ctRows = 0;
  CString ld_strLevelDescription;
  CStaticStackArray<CPlayerAction> ld_apaSolutionActions;
  INDEX ld_ctSolvingMoves = 0;
  FLOAT ld_fSolvingTime = 0.0f;
  BOOL ld_bSolved = FALSE;

  CLevelData();
  CDataType *mdGetDataType(void) const;
};

class CLevelPack : public CResource {
public:
  CStaticStackArray<CLevelData> ls_aldLevels;

  CLevelPack() { ls_aldLevels.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;

  // Replaces the levels by those of the old binary file; when the file
  // cannot be read whole, the error is logged and the pack has no levels.
  void ImportBinLevelPack(void);
  // The same from the file opened in the stream, which is closed.
  void ImportBinLevelPack(CExceptionContext &ecOpen, CStream &strm);
  // Replaces the levels by the 200 decoded from the file's bytes
  // (MLV_BIN_FILE_BYTES of them).
  void DecodeBinLevels(const UBYTE *pubFile);
};

// Turns every empty static cell reachable from the border through empty
// static cells into a brick; dynamic elements are not looked at.
void MarkOutsideCells(CLevelData &ld, INDEX ctColumns, INDEX ctRows);
