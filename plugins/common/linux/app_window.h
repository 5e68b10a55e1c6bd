// The window a plug-in's dialog belongs to, on GTK.
#pragma once

#include <gtk/gtk.h>

namespace plugin_common {

// The app's window: the top-level window that has the focus, else the first
// one shown that is not itself a dialog over another window. The plug-in is
// not told which window the engine draws in; the host has one.
inline GtkWindow* appWindow() {
  GList* windows = gtk_window_list_toplevels();
  GtkWindow* found = nullptr;
  for (GList* item = windows; item != nullptr; item = item->next) {
    GtkWindow* window = GTK_WINDOW(item->data);
    if (!gtk_widget_get_visible(GTK_WIDGET(window)) || gtk_window_get_transient_for(window) != nullptr ||
        gtk_window_get_window_type(window) != GTK_WINDOW_TOPLEVEL) {
      continue;
    }
    if (gtk_window_is_active(window)) {
      found = window;
      break;
    }
    if (found == nullptr) found = window;
  }
  g_list_free(windows);
  return found;
}

}  // namespace plugin_common
