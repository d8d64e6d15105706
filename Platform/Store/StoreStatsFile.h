#pragma once
// The statistics file of a user ("UserStats.bin" in the service's folder):
// the achievements and the leaderboards with their rows, shared by the user
// statistics and the leaderboards of the service. Little-endian, field by
// field:
//
//   ULONG  magic "VSTS", ULONG version (1)
//   ULONG  achievements; each: UWORD name length, name bytes, UBYTE achieved,
//          UQUAD unlock time (seconds since 1970, 0 while locked)
//   ULONG  leaderboards; each: UWORD name length, name bytes, UBYTE sort,
//          UBYTE display, ULONG rows; each row: UQUAD user, SLONG score,
//          UQUAD time written (seconds since 1970), UBYTE details,
//          SLONG per detail
//   ULONG  CRC-32 of every byte before it
//
// A reader refuses the whole file on any check that fails (magic, version,
// a length or count past the bounds or the bytes left, a repeated name or
// user, bytes after the checksum, the checksum itself): it is never half
// read. Writes go to a temporary file that is renamed over the old one.

#include "Engine/Base/Types.h"
#include <string>
#include <vector>

#define STO_STATS_FILE_NAME "UserStats.bin"
#define STO_STATS_MAGIC 0x53545356UL  // "VSTS"
#define STO_STATS_VERSION 1UL
// Bounds a file is checked against (the service never writes more).
#define STO_STATS_FILE_MAX (64 * 1024 * 1024)
#define STO_STAT_NAME_MAX 128
#define STO_MAX_ACHIEVEMENTS 4096
#define STO_MAX_LEADERBOARDS 10000
#define STO_MAX_LEADERBOARD_ROWS 1000000

struct SStoreAchievementRecord {
  std::string sar_strName;
  BOOL sar_bAchieved = FALSE;
  UQUAD sar_uqUnlockTime = 0;
};

struct SStoreBoardRow {
  UQUAD sbr_uqUser = 0;
  SLONG sbr_slScore = 0;
  UQUAD sbr_uqTime = 0;
  std::vector<SLONG> sbr_aslDetails;  // at most STO_MAX_DETAILS
};

struct SStoreBoardRecord {
  std::string sbd_strName;
  INDEX sbd_iSort = 0;     // STO_SORT_
  INDEX sbd_iDisplay = 0;  // STO_DISPLAY_ (1 to 3)
  // Kept in rank order: the best score first, ties by the earlier time,
  // then by the smaller user identifier.
  std::vector<SStoreBoardRow> sbd_asbrRows;
};

struct SStoreStatsData {
  std::vector<SStoreAchievementRecord> ssd_asarAchievements;
  std::vector<SStoreBoardRecord> ssd_asbdBoards;
};

// The file's bytes for the data.
std::string stoWriteStatsData(const SStoreStatsData &ssd);
// FALSE with the reason when the bytes are no sound statistics file; the
// data is then left empty.
BOOL stoReadStatsData(const void *pvData, size_t ctBytes, SStoreStatsData &ssd, std::string &strReason);
// Sorts a board's rows into rank order.
void stoSortBoardRows(SStoreBoardRecord &sbd);

// A whole file into memory: FALSE with the reason when it cannot be read or
// holds more than ctMaxBytes; bMissing tells that it does not exist.
BOOL stoDataReadFile(const std::string &strPath, size_t ctMaxBytes, std::string &strBytes, BOOL &bMissing,
                     std::string &strReason);
// Writes a whole file through a temporary file beside it, flushed to disk
// and renamed over the old one: a failed write leaves the old file as it was.
BOOL stoDataWriteFileAtomically(const std::string &strPath, const void *pvData, size_t ctBytes,
                                std::string &strReason);

// The statistics of one service folder, loaded when first needed.
class CStoreStatsFile {
public:
  // Loads the file of the folder unless this folder's file is loaded
  // already. A missing file gives empty data; a damaged one is refused with
  // one error line and replaced by a fresh, empty file. FALSE for an empty
  // folder only.
  BOOL Load(const std::string &strFolder);
  BOOL IsLoaded(void) const { return ssf_bLoaded; }
  // Writes the data to the loaded folder's file; FALSE (with an error line)
  // when it cannot be written.
  BOOL Save(void);
  // Counts the loads, so that handles made from one load are told from
  // those of another.
  ULONG GetGeneration(void) const { return ssf_ulGeneration; }
  SStoreStatsData &Data(void) { return ssf_ssd; }
  const SStoreStatsData &Data(void) const { return ssf_ssd; }
  const std::string &GetFolder(void) const { return ssf_strFolder; }
  const std::string &GetPath(void) const { return ssf_strPath; }

private:
  SStoreStatsData ssf_ssd;
  std::string ssf_strFolder;
  std::string ssf_strPath;
  BOOL ssf_bLoaded = FALSE;
  ULONG ssf_ulGeneration = 0;
};
