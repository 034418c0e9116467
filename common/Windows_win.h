#pragma once
// <windows.h> as every Windows source of this program includes it. The build sets the
// settings below for every target of ours (velmo_options in the top CMakeLists.txt); a
// source built without them stops here, rather than compiling against the narrow (A)
// functions, or with the min and max macros that break std::min and std::max under MSVC.

#if !defined(UNICODE) || !defined(_UNICODE) || !defined(NOMINMAX) || !defined(WIN32_LEAN_AND_MEAN)
#error                                                                                             \
    "Windows sources need UNICODE, _UNICODE, NOMINMAX and WIN32_LEAN_AND_MEAN: link velmo_options"
#endif

#include <windows.h>
