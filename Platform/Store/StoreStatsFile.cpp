/*
 * Achievements and leaderboards are turned into one block of bytes and back, with a checksum over
 * everything before it. Loading reads the file, checks size and checksum, then parses field by
 * field with every count bounded by the bytes left; saving builds the whole block and replaces the
 * file in one rename. CStoreStatsFile keeps the data in memory between the two and must be loaded
 * before it can be saved. The two file helpers know nothing of the format, and remote storage uses
 * them as well.
 */
#include "Platform/Store/StoreStatsFile.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Platform/Store/StoreLeaderboards.h"
#include "Platform/Store/StoreService.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void StatsFilePutU8(std::string &str, ULONG ul) { str.push_back((char)(UBYTE)ul); }
void StatsFilePutU16(std::string &str, ULONG ul) {
  StatsFilePutU8(str, ul);
  StatsFilePutU8(str, ul >> 8);
}
// Low half first, and low byte first within it: 0x01020304 is stored as 04 03 02 01, whatever the
// machine's own byte order.
void StatsFilePutU32(std::string &str, ULONG ul) {
  StatsFilePutU16(str, ul & 0xFFFF);
  StatsFilePutU16(str, ul >> 16);
}
void StatsFilePutU64(std::string &str, UQUAD uq) {
  StatsFilePutU32(str, (ULONG)uq);
  StatsFilePutU32(str, (ULONG)(uq >> 32));
}
// A two-byte length, then the characters without a terminating zero: "abc" is 03 00 61 62 63.
// Nothing is checked here, yet Name refuses an empty name or one over STO_STAT_NAME_MAX, so such a
// name would make the whole file unreadable.
void StatsFilePutName(std::string &str, const std::string &strName) {
  StatsFilePutU16(str, (ULONG)strName.size());
  str += strName;
}

// Reads fields from the bytes, failing once anything would pass their end.
class CStatsFileReader {
public:
  // The reader only points at the bytes; they must outlive it.
  CStatsFileReader(const UBYTE *pub, size_t ct) : sfr_pub(pub), sfr_ct(ct) {}
  // Cannot wrap below zero, because sfr_i moves only after a check against this value.
  size_t Left(void) const { return sfr_ct - sfr_i; }
  BOOL U8(ULONG &ul) { return Bytes(1, ul); }
  BOOL U16(ULONG &ul) { return Bytes(2, ul); }
  BOOL U32(ULONG &ul) { return Bytes(4, ul); }
  BOOL U64(UQUAD &uq) {
    ULONG ulLo, ulHi;
    if (!U32(ulLo) || !U32(ulHi)) return FALSE;
    uq = ((UQUAD)ulHi << 32) | ulLo;
    return TRUE;
  }
  BOOL Name(std::string &str) {
    ULONG ct;
    if (!U16(ct) || ct == 0 || ct > STO_STAT_NAME_MAX || ct > Left()) return FALSE;
    str.assign((const char *)sfr_pub + sfr_i, ct);
    sfr_i += ct;
    // A name is plain text: no control characters (and no NUL).
    for (char ch : str) {
      // The cast keeps bytes from 0x80 up from comparing as negative, so UTF-8 names pass.
      if ((UBYTE)ch < 0x20) return FALSE;
    }
    return TRUE;
  }

private:
  BOOL Bytes(size_t ctBytes, ULONG &ul) {
    if (ctBytes > Left()) return FALSE;
    ul = 0;
    // Low byte first, as written: the bytes E8 03 give 0xE8 + 0x300 = 1000.
    for (size_t i = 0; i < ctBytes; i++) ul |= (ULONG)sfr_pub[sfr_i + i] << (8 * i);
    sfr_i += ctBytes;
    return TRUE;
  }
  const UBYTE *sfr_pub;
  size_t sfr_ct;
  size_t sfr_i = 0;
};

ULONG StatsFileCRC(const UBYTE *pub, size_t ct) {
  ULONG ulCRC = CRC32_INITIAL;
  // In chunks: the fold takes a 32-bit count.
  while (ct > 0) {
    const size_t ctChunk = std::min<size_t>(ct, 1 << 30);
    ulCRC = crcFoldBytes(ulCRC, pub, (INDEX)ctChunk);
    pub += ctChunk;
    ct -= ctChunk;
  }
  return crcFinish(ulCRC);
}

// Mirrors the field order of stoWriteStatsData, so a change to one needs the same change in the
// other. On failure ssd may be half filled; stoReadStatsData clears it.
BOOL StatsFileReadBody(CStatsFileReader &sfr, SStoreStatsData &ssd, std::string &strReason) {
  ULONG ulMagic, ulVersion;
  if (!sfr.U32(ulMagic) || ulMagic != STO_STATS_MAGIC) {
    strReason = "not a statistics file";
    return FALSE;
  }
  if (!sfr.U32(ulVersion) || ulVersion != STO_STATS_VERSION) {
    strReason = "unknown version";
    return FALSE;
  }
  // The count is held against the bytes left before anything is allocated: with 600 bytes left at
  // most 600 / 12 = 50 achievements can follow, so a count of 51 fails at once. The 12 are 2 for
  // the name's length, 1 for its shortest text, 1 for the flag and 8 for the time.
  ULONG ctAchievements;
  // The smallest achievement takes 12 bytes, the smallest board 9, a row 21.
  if (!sfr.U32(ctAchievements) || ctAchievements > STO_MAX_ACHIEVEMENTS || ctAchievements > sfr.Left() / 12) {
    strReason = "bad achievement count";
    return FALSE;
  }
  std::set<std::string> setNames;
  ssd.ssd_asarAchievements.resize(ctAchievements);
  for (SStoreAchievementRecord &sar : ssd.ssd_asarAchievements) {
    ULONG ulAchieved;
    if (!sfr.Name(sar.sar_strName) || !sfr.U8(ulAchieved) || ulAchieved > 1 || !sfr.U64(sar.sar_uqUnlockTime)) {
      strReason = "bad achievement";
      return FALSE;
    }
    if (!setNames.insert(sar.sar_strName).second) {
      strReason = "repeated achievement";
      return FALSE;
    }
    sar.sar_bAchieved = (BOOL)ulAchieved;
  }
  ULONG ctBoards;
  if (!sfr.U32(ctBoards) || ctBoards > STO_MAX_LEADERBOARDS || ctBoards > sfr.Left() / 9) {
    strReason = "bad leaderboard count";
    return FALSE;
  }
  // Names must be unique within each list only; an achievement and a leaderboard may share one.
  setNames.clear();
  ssd.ssd_asbdBoards.resize(ctBoards);
  for (SStoreBoardRecord &sbd : ssd.ssd_asbdBoards) {
    ULONG ulSort, ulDisplay, ctRows;
    if (!sfr.Name(sbd.sbd_strName) || !sfr.U8(ulSort) || !sfr.U8(ulDisplay) || !sfr.U32(ctRows)) {
      strReason = "bad leaderboard";
      return FALSE;
    }
    if (ulSort != STO_SORT_ASCENDING && ulSort != STO_SORT_DESCENDING) {
      strReason = "bad leaderboard sort";
      return FALSE;
    }
    if (ulDisplay < STO_DISPLAY_NUMERIC || ulDisplay > 3) {
      strReason = "bad leaderboard display";
      return FALSE;
    }
    if (!setNames.insert(sbd.sbd_strName).second) {
      strReason = "repeated leaderboard";
      return FALSE;
    }
    if (ctRows > STO_MAX_LEADERBOARD_ROWS || ctRows > sfr.Left() / 21) {
      strReason = "bad row count";
      return FALSE;
    }
    sbd.sbd_iSort = (INDEX)ulSort;
    sbd.sbd_iDisplay = (INDEX)ulDisplay;
    sbd.sbd_asbrRows.resize(ctRows);
    std::set<UQUAD> setUsers;
    for (SStoreBoardRow &sbr : sbd.sbd_asbrRows) {
      ULONG ulScore, ctDetails;
      // The detail count is read last and then checked against the bytes left, which is why the
      // reads in the loop below cannot fail. A row with 3 details takes 21 + 12 = 33 bytes.
      if (!sfr.U64(sbr.sbr_uqUser) || !sfr.U32(ulScore) || !sfr.U64(sbr.sbr_uqTime) || !sfr.U8(ctDetails) ||
          ctDetails > STO_MAX_DETAILS || ctDetails * 4 > sfr.Left()) {
        strReason = "bad row";
        return FALSE;
      }
      // A user has at most one row on a board.
      if (!setUsers.insert(sbr.sbr_uqUser).second) {
        strReason = "repeated row";
        return FALSE;
      }
      sbr.sbr_slScore = (SLONG)ulScore;
      sbr.sbr_aslDetails.resize(ctDetails);
      for (SLONG &sl : sbr.sbr_aslDetails) {
        ULONG ul = 0;
        sfr.U32(ul);  // counted above
        sl = (SLONG)ul;
      }
    }
    // Ranked again after reading, so the order in the file does not matter.
    stoSortBoardRows(sbd);
  }
  return TRUE;
}

}  // namespace

std::string stoWriteStatsData(const SStoreStatsData &ssd) {
  std::string str;
  StatsFilePutU32(str, STO_STATS_MAGIC);
  StatsFilePutU32(str, STO_STATS_VERSION);
  StatsFilePutU32(str, (ULONG)ssd.ssd_asarAchievements.size());
  for (const SStoreAchievementRecord &sar : ssd.ssd_asarAchievements) {
    StatsFilePutName(str, sar.sar_strName);
    StatsFilePutU8(str, sar.sar_bAchieved ? 1 : 0);
    StatsFilePutU64(str, sar.sar_uqUnlockTime);
  }
  StatsFilePutU32(str, (ULONG)ssd.ssd_asbdBoards.size());
  for (const SStoreBoardRecord &sbd : ssd.ssd_asbdBoards) {
    StatsFilePutName(str, sbd.sbd_strName);
    StatsFilePutU8(str, (ULONG)sbd.sbd_iSort);
    StatsFilePutU8(str, (ULONG)sbd.sbd_iDisplay);
    StatsFilePutU32(str, (ULONG)sbd.sbd_asbrRows.size());
    for (const SStoreBoardRow &sbr : sbd.sbd_asbrRows) {
      StatsFilePutU64(str, sbr.sbr_uqUser);
      StatsFilePutU32(str, (ULONG)sbr.sbr_slScore);
      StatsFilePutU64(str, sbr.sbr_uqTime);
      StatsFilePutU8(str, (ULONG)sbr.sbr_aslDetails.size());
      for (SLONG sl : sbr.sbr_aslDetails) StatsFilePutU32(str, (ULONG)sl);
    }
  }
  // The checksum is worked out before its own four bytes are appended, so it covers everything
  // from the magic number to the last row.
  StatsFilePutU32(str, StatsFileCRC((const UBYTE *)str.data(), str.size()));
  return str;
}

BOOL stoReadStatsData(const void *pvData, size_t ctBytes, SStoreStatsData &ssd, std::string &strReason) {
  ssd = SStoreStatsData();
  const UBYTE *pub = (const UBYTE *)pvData;
  // Fewer than 4 bytes must be turned away here, or the subtraction below would wrap to a huge
  // size.
  if (pub == nullptr || ctBytes < 4 || ctBytes > STO_STATS_FILE_MAX) {
    strReason = "bad size";
    return FALSE;
  }
  // The checksum first: the fields of a damaged file are not even looked at.
  const size_t ctBody = ctBytes - 4;
  const ULONG ulStored = (ULONG)pub[ctBody] | (ULONG)pub[ctBody + 1] << 8 | (ULONG)pub[ctBody + 2] << 16 |
                         (ULONG)pub[ctBody + 3] << 24;
  if (StatsFileCRC(pub, ctBody) != ulStored) {
    strReason = "checksum mismatch";
    return FALSE;
  }
  CStatsFileReader sfr(pub, ctBody);
  BOOL bRead = StatsFileReadBody(sfr, ssd, strReason);
  // Even with a matching checksum the fields must use up the body exactly.
  if (bRead && sfr.Left() != 0) {
    strReason = "bytes after the data";
    bRead = FALSE;
  }
  if (!bRead) ssd = SStoreStatsData();
  return bRead;
}

// Equal scores rank by the earlier time, then by the lower user number. On a descending board, 50
// at time 10, 70 at time 8 and 50 at time 5 become 70, 50 (time 5), 50 (time 10). As users do not
// repeat in a board read from a file, no two of its rows tie completely.
void stoSortBoardRows(SStoreBoardRecord &sbd) {
  const BOOL bAscending = sbd.sbd_iSort == STO_SORT_ASCENDING;
  std::stable_sort(sbd.sbd_asbrRows.begin(), sbd.sbd_asbrRows.end(),
                   [bAscending](const SStoreBoardRow &sbr0, const SStoreBoardRow &sbr1) {
                     if (sbr0.sbr_slScore != sbr1.sbr_slScore) {
                       return bAscending ? sbr0.sbr_slScore < sbr1.sbr_slScore : sbr0.sbr_slScore > sbr1.sbr_slScore;
                     }
                     if (sbr0.sbr_uqTime != sbr1.sbr_uqTime) return sbr0.sbr_uqTime < sbr1.sbr_uqTime;
                     return sbr0.sbr_uqUser < sbr1.sbr_uqUser;
                   });
}

// bMissing is TRUE only when the path does not exist, which lets callers treat a first run
// differently from a real failure. On any failure strBytes is empty, never a part of the file.
BOOL stoDataReadFile(const std::string &strPath, size_t ctMaxBytes, std::string &strBytes, BOOL &bMissing,
                     std::string &strReason) {
  strBytes.clear();
  bMissing = FALSE;
  const int iFile = open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (iFile < 0) {
    bMissing = errno == ENOENT;
    strReason = strerror(errno);
    return FALSE;
  }
  struct stat st;
  // Opening a folder for reading succeeds, so the kind of file has to be checked here.
  BOOL bRead = fstat(iFile, &st) == 0 && S_ISREG(st.st_mode);
  if (!bRead) {
    strReason = "not a file";
  } else if ((UQUAD)st.st_size > ctMaxBytes) {
    strReason = "too large";
    bRead = FALSE;
  } else {
    // Read to the end, whatever the size said: the file may change under us.
    char ach[65536];
    for (;;) {
      const ssize_t ct = read(iFile, ach, sizeof(ach));
      if (ct < 0 && errno == EINTR) continue;
      if (ct < 0) {
        strReason = strerror(errno);
        bRead = FALSE;
        break;
      }
      if (ct == 0) break;
      // Checked before appending, so a file that grows while being read still cannot pass the
      // bound.
      if (strBytes.size() + (size_t)ct > ctMaxBytes) {
        strReason = "too large";
        bRead = FALSE;
        break;
      }
      strBytes.append(ach, (size_t)ct);
    }
  }
  close(iFile);
  if (!bRead) strBytes.clear();
  return bRead;
}

BOOL stoDataWriteFileAtomically(const std::string &strPath, const void *pvData, size_t ctBytes,
                                std::string &strReason) {
  // The temporary name stays inside the folder (so the rename cannot cross
  // file systems) and is short enough for any name the folder takes.
  const size_t iSlash = strPath.rfind('/');
  const std::string strFolder = iSlash == std::string::npos ? std::string() : strPath.substr(0, iSlash + 1);
  // The process number keeps two program instances from writing into the same temporary file.
  // Within one process the name is the same for every file of a folder, so only one write to a
  // folder may run at a time.
  const std::string strTemp = strFolder + ".write-" + std::to_string((long long)getpid()) + ".tmp";
  const int iFile = open(strTemp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (iFile < 0) {
    strReason = strerror(errno);
    return FALSE;
  }
  const UBYTE *pub = (const UBYTE *)pvData;
  size_t ctDone = 0;
  BOOL bWritten = TRUE;
  // write may take only part of the bytes, so the loop goes on from ctDone. With ctBytes 0 it is
  // skipped, and a null pvData is never touched.
  while (ctDone < ctBytes) {
    const ssize_t ct = write(iFile, pub + ctDone, ctBytes - ctDone);
    if (ct < 0 && errno == EINTR) continue;
    if (ct <= 0) {
      strReason = ct < 0 ? strerror(errno) : "nothing written";
      bWritten = FALSE;
      break;
    }
    ctDone += (size_t)ct;
  }
  // The contents must reach the disk before the rename; otherwise a power loss could leave the
  // final name on an empty or partial file.
  if (bWritten && fsync(iFile) != 0) {
    strReason = strerror(errno);
    bWritten = FALSE;
  }
  // Closed even after a failed write, but the first reason is kept.
  if (close(iFile) != 0 && bWritten) {
    strReason = strerror(errno);
    bWritten = FALSE;
  }
  // The rename replaces the old file in one step, so a reader finds either the old contents or the
  // new. Up to here the target has not been touched, and a failure leaves it as it was.
  if (bWritten && rename(strTemp.c_str(), strPath.c_str()) != 0) {
    strReason = strerror(errno);
    bWritten = FALSE;
  }
  if (!bWritten) {
    unlink(strTemp.c_str());
    return FALSE;
  }
  // The rename itself reaches the disk with the folder's entries.
  const int iFolder = open(strFolder.empty() ? "." : strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The file is already in place, so failing to open or sync the folder does not turn the result
  // into FALSE.
  if (iFolder >= 0) {
    fsync(iFolder);
    close(iFolder);
  }
  return TRUE;
}

BOOL CStoreStatsFile::Load(const std::string &strFolder) {
  if (strFolder.empty()) return FALSE;
  // The same folder is not read twice, which keeps changes in memory that have not been saved yet.
  // FALSE comes only from an empty folder name; a missing or bad file still counts as loaded, with
  // empty data.
  if (ssf_bLoaded && strFolder == ssf_strFolder) return TRUE;
  ssf_strFolder = strFolder;
  ssf_strPath = strFolder + (strFolder.back() == '/' ? "" : "/") + STO_STATS_FILE_NAME;
  ssf_bLoaded = TRUE;
  // Goes up whenever ssf_ssd is replaced by a load, but not when the folder was already loaded.
  ssf_ulGeneration++;
  ssf_ssd = SStoreStatsData();

  std::string strBytes, strReason;
  BOOL bMissing;
  if (!stoDataReadFile(ssf_strPath, STO_STATS_FILE_MAX, strBytes, bMissing, strReason)) {
    // No file yet is normal and not logged; the first Save makes it.
    if (bMissing) return TRUE;
    // Unreadable: start empty, but leave the file to the next store, which
    // replaces it (a passing read failure must not cost the user the file).
    stoLog(STO_LOG_ERROR, "Cannot read the statistics file \"" + ssf_strPath + "\" (" + strReason +
                              "); starting with empty statistics\n");
    return TRUE;
  }
  if (stoReadStatsData(strBytes.data(), strBytes.size(), ssf_ssd, strReason)) return TRUE;
  stoLog(STO_LOG_ERROR, "The statistics file \"" + ssf_strPath + "\" is damaged (" + strReason +
                            "); a fresh one replaces it\n");
  // The failed read left ssf_ssd at its defaults, so with both lists empty the new file is 20
  // bytes: magic number, version, two zero counts and the checksum.
  const std::string strFresh = stoWriteStatsData(ssf_ssd);
  std::string strWriteReason;
  stoDataWriteFileAtomically(ssf_strPath, strFresh.data(), strFresh.size(), strWriteReason);
  return TRUE;
}

// Refused before a Load, as there is no path yet. Each call writes the complete data, not just
// what changed.
BOOL CStoreStatsFile::Save(void) {
  if (!ssf_bLoaded) return FALSE;
  const std::string strBytes = stoWriteStatsData(ssf_ssd);
  std::string strReason;
  if (stoDataWriteFileAtomically(ssf_strPath, strBytes.data(), strBytes.size(), strReason)) return TRUE;
  stoLog(STO_LOG_ERROR, "Cannot write the statistics file \"" + ssf_strPath + "\" (" + strReason + ")\n");
  return FALSE;
}
