#pragma once
// The demo description fuzz entry's seeds (DemoInfoFuzzing.h), named: a
// file as the screen writes it, one without its signature and with LF
// ends, repeated and broken lines, a bad date, a bare time stamp, a name
// with a quote, lines cut short and bytes that are no text.

#include "Game/Menus/Screens/Fuzz/DemoInfoFuzzing.h"
#include <string>
#include <utility>
#include <vector>

inline std::vector<std::pair<std::string, std::string>> difSeeds(void) {
  std::vector<std::pair<std::string, std::string>> aSeeds;
  aSeeds.emplace_back("written", "\xEF\xBB\xBFNAME=\"Cellar run\"\r\nTIMESTAMP=\"2024/05/06 07:08:09\"\r\n");
  aSeeds.emplace_back("plain-lf", "NAME=\"Plain\"\nTIMESTAMP=\"2001/02/03 04:05:06\"\n");
  aSeeds.emplace_back("last-wins", "NAME=\"One\"\nNAME=\"Two\"\nNAME=broken\nTIMESTAMP=\"2010/10/10 10:10:10\"\n"
                                   "TIMESTAMP=\"2011/11/11 11:11:11\"\nTIMESTAMP=\"2012\"\n");
  aSeeds.emplace_back("bad-date", "TIMESTAMP=\"2024/02/30 24:00:00\"\nTIMESTAMP=\"2024/00/10 10:00:00\"\n");
  aSeeds.emplace_back("bare-timestamp", "2024/05/06 07:08:09");
  aSeeds.emplace_back("quote-in-name", "NAME=\"Say \"hi\"\"\nNAME=\"\nTIMESTAMP=\"2024/05/06 07:08:09\" trailing\n");
  aSeeds.emplace_back("cut-short", "NAME\nNAME=\nTIMESTAMP\nTIMESTAMP=\"2024/05/06\"\nNAME=\"Kept\"\n");
  aSeeds.emplace_back("binary", std::string("\x00\xFF\r\r\n\tNAME=\"\x00x\"\n\xEF\xBB", 16));
  return aSeeds;
}
