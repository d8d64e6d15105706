#pragma once
// tinyxml2 (Debian's libtinyxml2-dev) parsing an option description file
// into its document and walking it into the customise screen's items and
// records, as the engine's reader hands them on. Only the benchmark's peer:
// nothing else uses it.

#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/Screens/Options/Customize/OptionDescription.h"
#include <cstddef>

// Parses the bytes and fills the records (appended; each item's widget data
// goes through one item, as the reader's sink sees it). False when the
// document does not parse.
bool benchTinyXML2ReadOptionDescription(const char *pchBytes, size_t ctBytes,
                                        CStaticStackArray<CWidgetCvarOption> &awcoItems, INDEX &ctRows);
