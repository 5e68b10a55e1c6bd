// Symbol export for the engine's shared library.
//
// Everything callable from outside quibs_engine carries ENGINE_API. The
// library is built with hidden visibility on Linux too, so a symbol that a
// Windows DLL would fail to export already fails to link here.
#pragma once

#if defined(_WIN32)
#if defined(QUIBS_ENGINE_BUILDING)
#define ENGINE_API __declspec(dllexport)
#else
#define ENGINE_API __declspec(dllimport)
#endif
#else
#define ENGINE_API __attribute__((visibility("default")))
#endif
