#pragma once
// The mod files fuzz entry's seeds (ModFilesFuzzing.h), named: a whole
// description, one with entities, one left open, current-mod files with a
// comment, with CR LF and without a valid line.

#include <string>
#include <utility>
#include <vector>

inline std::vector<std::pair<std::string, std::string>> mfSeeds(void) {
  std::vector<std::pair<std::string, std::string>> aSeeds;
  aSeeds.emplace_back("description", "<?xml version=\"1.0\"?>\n<MOD>\n<NAME>Foo</NAME>\n<IMAGE>Content/Foo.tex</IMAGE>\n"
                                     "<DESC>A mod.</DESC>\n<AUTHOR>Me</AUTHOR>\n<VERSION>1</VERSION>\n</MOD>\n");
  aSeeds.emplace_back("entities", "<MOD><NAME>&amp;lt;&lt;&gt;&quot;&apos;&amp;</NAME></MOD>");
  aSeeds.emplace_back("open", "<MOD><NAME>Foo");
  aSeeds.emplace_back("current-mod", "# the mod\nCURRENTMOD = Foo.mod ;\n");
  aSeeds.emplace_back("current-mod-crlf", "\r\n  CURRENTMOD = Bar ;\r\n");
  aSeeds.emplace_back("current-mod-none", "#CURRENTMOD = Foo.mod ;\nCURRENTMOD = two words ;\nCURRENTMOD Foo\n");
  return aSeeds;
}
