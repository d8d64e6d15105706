#pragma once
// Address texts as a user or a configuration gives them: any text parses to
// an address without its text form, whose printed form parses back to the
// same address; a text form set on an address is what it prints.

#include "Network/Sockets/UdpSockets.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <string>

inline void netfuzzAddressText(const uint8_t *pubData, size_t ctSize) {
  CSocketsAPI sa;
  // The text up to its first zero byte, as every C text is read.
  const std::string strText(reinterpret_cast<const char *>(pubData), ctSize);
  const SNetworkAddress na = sa.ParseAddress(strText.c_str(), 25600);
  FUZZ_CHECK(na.na_strHost.IsEmpty());
  FUZZ_CHECK(na.na_ulKind == 0 && na.na_ulPeerLow == 0 && na.na_ulPeerHigh == 0);
  const CString strPrinted = sa.AddressToString(na);
  const SNetworkAddress naAgain = sa.ParseAddress(strPrinted.ConstData(), 1);
  FUZZ_CHECK(naAgain.na_ulIP == na.na_ulIP && naAgain.na_uwPort == na.na_uwPort);

  SNetworkAddress naNamed = na;
  naNamed.na_strHost = strText.c_str();
  if (!naNamed.na_strHost.IsEmpty()) {
    FUZZ_CHECK(strcmp(sa.AddressToString(naNamed).ConstData(), naNamed.na_strHost.ConstData()) == 0);
  }
}
