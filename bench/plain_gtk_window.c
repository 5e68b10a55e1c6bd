/* The yardstick for the runner's start-up: the least a GTK 3 program does to
 * put a window on screen. A 1280 × 720 window holding a drawing area that
 * fills itself with one colour; once the window is mapped and has drawn that
 * colour, the program ends (exit 0). Closing the window ends it too.
 *
 * It is started by bench/first_frame_bench exactly as the runner is, so that
 * the two start-up times are measured side by side. With --stay it stays
 * until its window is closed (bench/memory_soak reads its memory beside the
 * app's). */
#include <gtk/gtk.h>
#include <string.h>

static gboolean quit_soon(gpointer data) {
  (void)data;
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

static gboolean stay = FALSE;

static gboolean on_draw(GtkWidget* widget, cairo_t* cr, gpointer data) {
  (void)data;
  cairo_set_source_rgb(cr, 0x20 / 255.0, 0x40 / 255.0, 0x80 / 255.0);
  cairo_paint(cr);
  /* The first draw of a mapped window is its first frame: leave after it
   * has reached the server. */
  if (!stay && gtk_widget_get_mapped(widget)) g_idle_add(quit_soon, NULL);
  return TRUE;
}

int main(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) return 1;
  stay = argc > 1 && strcmp(argv[1], "--stay") == 0;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "plain");
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 720);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  GtkWidget* area = gtk_drawing_area_new();
  g_signal_connect(area, "draw", G_CALLBACK(on_draw), NULL);
  gtk_container_add(GTK_CONTAINER(window), area);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
