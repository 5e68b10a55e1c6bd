// Marks a plug-in's registration entry as the one symbol its library exports.
// quibs_add_plugin() defines QUIBS_PLUGIN_BUILDING for the shared library
// alone; the host, which includes every plug-in's header, imports them all.
// No file builds one plug-in while including another's header, so one name
// serves all of them.
#pragma once

#if defined(_WIN32)
#if defined(QUIBS_PLUGIN_BUILDING)
#define QUIBS_PLUGIN_EXPORT __declspec(dllexport)
#else
#define QUIBS_PLUGIN_EXPORT __declspec(dllimport)
#endif
#else
#define QUIBS_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif
