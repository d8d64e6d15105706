// Stream stacks opened from any bytes: layers are detected (signature,
// information, gzip), credentials checked, and the top read to its end.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Core/Signing/Cryptography.h"
#include "Engine/Core/Signing/KeyRegistry.h"
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Core/Signing/SigningInstallationKey.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include <string>
#include <sys/stat.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  // The static flag limits this setup to the first input of the process. The user data folder has
  // to be set before the installation key is loaded, and later inputs reuse that key.
  static bool bStarted = false;
  if (!bStarted) {
    bStarted = true;
    svcStartCryptography();
    const std::string strUserData = fuzzScratchFolder() + "/UserData";
    mkdir(strUserData.c_str(), 0700);
    filSetUserDataFolder(strUserData.c_str());
    CExceptionContext ec;
    sgnLoadInstallationKey_t(ec);
    FUZZ_CHECK(!ec.HasException());
  }
  if (ctBytes < 1) return 0;

  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  if (ctBytes > 1) strm.Write_t(ec, pubData + 1, (SLONG)(ctBytes - 1));
  // Writing left the position at the end, and the layers are to be detected from the first byte.
  strm.SetPos_t(ec, 0);
  CStreamStack ss;
  ss.SetMode("r");
  // The low two bits of byte 0 pick the credentials, so 0x07 gives 3.
  ss.SetCredentials(pubData[0] & 3, FALSE, FALSE);
  ss.OpenStream(ec, &strm);
  sgnCheckStreamSignature(ec, ss);
  if (ec.HasException()) return 0;
  CStream &strmTop = ss.Build();
  const SLONG slSize = strmTop.GetSize();
  FUZZ_CHECK(slSize >= 0);
  char achChunk[4096];
  // A top of 10000 bytes is read as 4096, 4096 and 1808. A failed read ends the loop through ec.
  for (SLONG slLeft = slSize; slLeft > 0 && !ec.HasException();) {
    const SLONG slRead = slLeft < (SLONG)sizeof(achChunk) ? slLeft : (SLONG)sizeof(achChunk);
    strmTop.Read_t(ec, achChunk, slRead);
    slLeft -= slRead;
  }
  return 0;
}
