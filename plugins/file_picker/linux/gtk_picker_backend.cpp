// GTK's native file chooser (GtkFileChooserNative): the desktop portal's
// dialog where GTK uses the portal (sandboxed, or GTK_USE_PORTAL=1), GTK's
// own file chooser elsewhere. It is modal to the app's window and runs
// without a nested main loop, so the engine keeps drawing and answering
// while it is up.
#include <gtk/gtk.h>

#include <span>
#include <string>

#include "linux/app_window.h"
#include "pick_kinds.h"
#include "picker_backend.h"

namespace file_picker {

namespace {

// "*.png" matching any case ("*.[pP][nN][gG]"): GTK 3's patterns are case
// sensitive, and cameras write "IMG_0001.JPG".
std::string anyCasePattern(const char* extension) {
  std::string pattern = "*.";
  for (const char* c = extension; *c != '\0'; ++c) {
    const char lower = g_ascii_tolower(*c);
    const char upper = g_ascii_toupper(*c);
    if (lower == upper) {
      pattern.push_back(*c);
    } else {
      pattern += {'[', lower, upper, ']'};
    }
  }
  return pattern;
}

// The filter of a kind, matching its extensions and media types; none for
// any file.
GtkFileFilter* gtkFilterFor(engine::FileKind kind) {
  const KindFilter kindFilter = filterFor(kind);
  if (kindFilter.extensions.empty()) return nullptr;
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, kindFilter.name);
  for (const char* extension : kindFilter.extensions) {
    gtk_file_filter_add_pattern(filter, anyCasePattern(extension).c_str());
  }
  static constexpr const char* kPictureTypes[] = {"image/png", "image/jpeg", "image/webp", "image/gif",
                                                  "image/bmp", "image/heic", "image/heif"};
  static constexpr const char* kAudioTypes[] = {"audio/mp4",        "audio/x-m4a", "audio/mpeg",  "audio/wav",
                                                "audio/x-wav",      "audio/aac",   "audio/ogg",   "audio/x-vorbis+ogg",
                                                "audio/x-opus+ogg", "audio/flac",  "audio/x-flac"};
  const std::span<const char* const> mimeTypes =
      kind == engine::FileKind::image ? std::span<const char* const>(kPictureTypes) : kAudioTypes;
  for (const char* type : mimeTypes) gtk_file_filter_add_mime_type(filter, type);
  return filter;
}

class GtkPickerBackend final : public PickerBackend {
 public:
  ~GtkPickerBackend() override { close(); }

  void show(const PickRequest& request, std::function<void(PickResult)> done) override {
    close();
    if (gdk_display_get_default() == nullptr) {
      done(PickResult{.outcome = PickOutcome::unavailable, .reason = "no display to show a file chooser on"});
      return;
    }
    const char* title = request.title.empty() ? defaultTitle(request) : request.title.c_str();
    // No button labels of our own: GTK's are in the desktop's language.
    chooser_ =
        gtk_file_chooser_native_new(title, plugin_common::appWindow(), GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser_), TRUE);
    GtkFileChooser* files = GTK_FILE_CHOOSER(chooser_);
    gtk_file_chooser_set_local_only(files, TRUE);  // callers need paths
    gtk_file_chooser_set_select_multiple(files, request.multiple ? TRUE : FALSE);
    if (GtkFileFilter* filter = gtkFilterFor(request.kind)) gtk_file_chooser_add_filter(files, filter);
    done_ = std::move(done);
    response_ = g_signal_connect(chooser_, "response", G_CALLBACK(onResponse), this);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser_));
  }

 private:
  static void onResponse(GtkNativeDialog*, gint response, gpointer data) {
    auto* self = static_cast<GtkPickerBackend*>(data);
    PickResult result;
    if (response == GTK_RESPONSE_ACCEPT) {
      GSList* names = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(self->chooser_));
      for (GSList* name = names; name != nullptr; name = name->next) {
        result.paths.emplace_back(static_cast<const char*>(name->data));
      }
      g_slist_free_full(names, g_free);
      // Only files without a local path were chosen: nothing usable.
      if (!result.paths.empty()) result.outcome = PickOutcome::chosen;
    }
    auto done = std::move(self->done_);
    self->close();
    if (done) done(std::move(result));
  }

  // Takes the dialog down without answering.
  void close() {
    done_ = nullptr;
    if (chooser_ == nullptr) return;
    g_signal_handler_disconnect(chooser_, response_);
    gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(chooser_));
    g_object_unref(chooser_);
    chooser_ = nullptr;
  }

  GtkFileChooserNative* chooser_ = nullptr;
  gulong response_ = 0;
  std::function<void(PickResult)> done_;
};

}  // namespace

std::unique_ptr<PickerBackend> makeSystemPickerBackend() { return std::make_unique<GtkPickerBackend>(); }

}  // namespace file_picker
