#pragma once
// Upper case of UTF-8 text.
