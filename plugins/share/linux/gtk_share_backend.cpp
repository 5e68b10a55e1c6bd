// The share dialog on Linux: the desktop has no common share dialog, so
// this is a small GTK dialog of our own, modal to the app's window. It shows
// what is shared (the first picture, the text) and offers what a desktop
// user can do with it: save the file(s) (GTK's native save dialog, then a
// copy), copy the picture or the text to the clipboard, or open an e-mail
// through the desktop's mailto: handler. The first action completed closes
// it as done; closing it otherwise is dismissed.
//
// Nothing here blocks the UI thread: pictures load, files copy and the
// e-mail program starts through GIO's asynchronous calls, whose callbacks
// may come back after the dialog went (they find the session closed).
#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "linux/app_window.h"
#include "share_backend.h"

namespace share {

namespace {

// The preview's largest picture, in logical pixels (the app's share card
// is 9:16).
constexpr int kPreviewWidth = 150;
constexpr int kPreviewHeight = 220;

std::string baseName(const std::string& path) {
  gchar* name = g_path_get_basename(path.c_str());
  std::string text(name);
  g_free(name);
  return text;
}

// `folder`/`name`, or "stem (2).ext", "stem (3).ext", … when that exists.
GFile* freeDestination(GFile* folder, const std::string& name) {
  GFile* file = g_file_get_child(folder, name.c_str());
  const auto dot = name.find_last_of('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string extension = stem.size() == name.size() ? "" : name.substr(dot);
  for (int n = 2; g_file_query_exists(file, nullptr); ++n) {
    g_object_unref(file);
    std::string numbered = stem;
    numbered.append(" (").append(std::to_string(n)).append(")").append(extension);
    file = g_file_get_child(folder, numbered.c_str());
  }
  return file;
}

class Session;

// What an asynchronous GIO call gets as its user data: the session, kept
// alive until the call comes back, which then frees this.
struct Pending {
  std::shared_ptr<Session> session;
};

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(ShareContent content, std::function<void(ShareOutcome)> done)
      : content_(std::move(content)), done_(std::move(done)), cancellable_(g_cancellable_new()) {}
  ~Session() {
    close();
    g_object_unref(cancellable_);
  }

  void open() {
    dialog_ = gtk_dialog_new();
    GtkWindow* window = GTK_WINDOW(dialog_);
    gtk_window_set_title(window, dialogTitle(content_).c_str());
    if (GtkWindow* parent = plugin_common::appWindow()) gtk_window_set_transient_for(window, parent);
    gtk_window_set_modal(window, TRUE);
    gtk_window_set_destroy_with_parent(window, TRUE);
    gtk_window_set_resizable(window, FALSE);
    gtk_dialog_add_button(GTK_DIALOG(dialog_), "_Close", GTK_RESPONSE_CLOSE);
    g_signal_connect(dialog_, "response", G_CALLBACK(onResponse), this);
    g_signal_connect(dialog_, "destroy", G_CALLBACK(onDestroyed), this);

    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 18);
    gtk_container_set_border_width(GTK_CONTAINER(row), 12);
    if (const SharedItem* picture = firstPicture()) {
      preview_ = gtk_image_new();
      gtk_widget_set_valign(preview_, GTK_ALIGN_START);
      gtk_widget_set_size_request(preview_, kPreviewWidth, -1);
      gtk_box_pack_start(GTK_BOX(row), preview_, FALSE, FALSE, 0);
      loadPicture(picture->path, kPreviewWidth, kPreviewHeight, &Session::previewLoaded);
    }
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    if (!content_.text.empty()) {
      GtkWidget* text = gtk_label_new(content_.text.c_str());
      GtkLabel* label = GTK_LABEL(text);
      gtk_label_set_line_wrap(label, TRUE);
      gtk_label_set_line_wrap_mode(label, PANGO_WRAP_WORD_CHAR);
      gtk_label_set_max_width_chars(label, 48);
      gtk_label_set_lines(label, 8);
      gtk_label_set_ellipsize(label, PANGO_ELLIPSIZE_END);
      gtk_label_set_selectable(label, TRUE);
      gtk_label_set_xalign(label, 0);
      gtk_widget_set_margin_bottom(text, 6);
      gtk_box_pack_start(GTK_BOX(column), text, FALSE, FALSE, 0);
    }
    for (const ShareAction action : actionsFor(content_)) {
      GtkWidget* button = gtk_button_new_with_label(labelOf(action, content_).c_str());
      g_object_set_data(G_OBJECT(button), "share-action", GINT_TO_POINTER(static_cast<int>(action)));
      g_signal_connect(button, "clicked", G_CALLBACK(onAction), this);
      gtk_box_pack_start(GTK_BOX(column), button, FALSE, FALSE, 0);
      buttons_.push_back(button);
    }
    error_ = gtk_label_new(nullptr);
    gtk_label_set_line_wrap(GTK_LABEL(error_), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(error_), 48);
    gtk_label_set_xalign(GTK_LABEL(error_), 0);
    gtk_style_context_add_class(gtk_widget_get_style_context(error_), GTK_STYLE_CLASS_ERROR);
    gtk_widget_set_no_show_all(error_, TRUE);
    gtk_box_pack_start(GTK_BOX(column), error_, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row), column, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(dialog_))), row);

    gtk_widget_show_all(dialog_);
    if (!buttons_.empty()) gtk_widget_grab_focus(buttons_.front());
  }

  // Takes the dialog down without answering.
  void close() {
    if (closed_) return;
    closed_ = true;
    done_ = nullptr;
    g_cancellable_cancel(cancellable_);
    closeSaver();
    if (dialog_ != nullptr) {
      g_signal_handlers_disconnect_by_data(dialog_, this);
      gtk_widget_destroy(dialog_);
      dialog_ = nullptr;
    }
  }

 private:
  using Loaded = void (Session::*)(GdkPixbuf* picture, const GError* error);

  const SharedItem* firstPicture() const {
    for (const auto& item : content_.files) {
      if (isPicture(item)) return &item;
    }
    return nullptr;
  }

  void finish(ShareOutcome outcome) {
    auto done = std::move(done_);
    close();
    if (done) done(outcome);
  }

  // While an action runs, the others wait.
  void setBusy(bool busy) {
    for (GtkWidget* button : buttons_) gtk_widget_set_sensitive(button, busy ? FALSE : TRUE);
  }

  void showError(const std::string& text) {
    gtk_label_set_text(GTK_LABEL(error_), text.c_str());
    gtk_widget_show(error_);
    setBusy(false);
  }

  // Turns a GIO failure into the error line; false when there was none.
  // A cancelled call means the dialog went: nothing to show.
  bool failed(const char* what, const GError* error) {
    if (error == nullptr) return false;
    if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) showError(std::string(what) + error->message);
    return true;
  }

  // --- pictures ---------------------------------------------------------

  // Loads `path` (at most `width` × `height`, or whole when 0) and calls
  // `then` with it unless the session closed meanwhile.
  void loadPicture(const std::string& path, int width, int height, Loaded then) {
    GFile* file = g_file_new_for_path(path.c_str());
    GError* error = nullptr;
    GFileInputStream* stream = g_file_read(file, cancellable_, &error);  // an open(): no waiting
    g_object_unref(file);
    if (stream == nullptr) {
      (this->*then)(nullptr, error);
      g_error_free(error);
      return;
    }
    struct Load : Pending {
      Loaded then;
      GInputStream* stream;
    };
    auto* load = new Load{{shared_from_this()}, then, G_INPUT_STREAM(stream)};
    const auto loaded = [](GObject*, GAsyncResult* result, gpointer data) {
      std::unique_ptr<Load> load(static_cast<Load*>(data));
      GError* error = nullptr;
      GdkPixbuf* picture = gdk_pixbuf_new_from_stream_finish(result, &error);
      if (!load->session->closed_) (load->session.get()->*load->then)(picture, error);
      if (picture != nullptr) g_object_unref(picture);
      if (error != nullptr) g_error_free(error);
      g_object_unref(load->stream);
    };
    if (width > 0) {
      gdk_pixbuf_new_from_stream_at_scale_async(load->stream, width, height, TRUE, cancellable_, loaded, load);
    } else {
      gdk_pixbuf_new_from_stream_async(load->stream, cancellable_, loaded, load);
    }
  }

  void previewLoaded(GdkPixbuf* picture, const GError*) {
    // A picture that cannot be read shows no preview; its actions say why.
    if (picture != nullptr) gtk_image_set_from_pixbuf(GTK_IMAGE(preview_), picture);
  }

  void pictureForClipboard(GdkPixbuf* picture, const GError* error) {
    if (failed("Could not read the picture: ", error)) return;
    gtk_clipboard_set_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), picture);
    finish(ShareOutcome::done);
  }

  // --- actions ----------------------------------------------------------

  static void onAction(GtkButton* button, gpointer data) {
    auto* self = static_cast<Session*>(data);
    const auto action = static_cast<ShareAction>(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "share-action")));
    gtk_widget_hide(self->error_);
    switch (action) {
      case ShareAction::saveFiles:
        self->chooseDestination();
        return;
      case ShareAction::copyPicture:
        self->setBusy(true);
        self->loadPicture(self->content_.files.front().path, 0, 0, &Session::pictureForClipboard);
        return;
      case ShareAction::copyText:
        gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), self->content_.text.c_str(), -1);
        self->finish(ShareOutcome::done);
        return;
      case ShareAction::sendByEmail:
        self->sendByEmail();
        return;
    }
  }

  static void onResponse(GtkDialog*, gint, gpointer data) {
    static_cast<Session*>(data)->finish(ShareOutcome::dismissed);
  }

  // Destroyed by someone else (its parent went): as good as closed.
  static void onDestroyed(GtkWidget*, gpointer data) {
    auto* self = static_cast<Session*>(data);
    self->dialog_ = nullptr;
    self->finish(ShareOutcome::dismissed);
  }

  void sendByEmail() {
    setBusy(true);
    const std::string uri = mailtoUri(content_.subject, content_.text);
    GdkAppLaunchContext* context = gdk_display_get_app_launch_context(gtk_widget_get_display(dialog_));
    g_app_info_launch_default_for_uri_async(
        uri.c_str(), G_APP_LAUNCH_CONTEXT(context), cancellable_,
        [](GObject*, GAsyncResult* result, gpointer data) {
          std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
          GError* error = nullptr;
          g_app_info_launch_default_for_uri_finish(result, &error);
          Session& self = *pending->session;
          if (!self.closed_ && !self.failed("Could not open an e-mail program: ", error)) {
            self.finish(ShareOutcome::done);
          }
          if (error != nullptr) g_error_free(error);
        },
        new Pending{shared_from_this()});
    g_object_unref(context);
  }

  // --- saving -----------------------------------------------------------

  void chooseDestination() {
    const bool several = content_.files.size() > 1;
    std::string title = labelOf(ShareAction::saveFiles, content_);
    title.erase(title.find("\u2026"));
    saver_ = gtk_file_chooser_native_new(title.c_str(), GTK_WINDOW(dialog_),
                                         several ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_SAVE,
                                         nullptr, nullptr);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(saver_), TRUE);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(saver_);
    if (const char* pictures = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES);
        pictures != nullptr && firstPicture() != nullptr && g_file_test(pictures, G_FILE_TEST_IS_DIR)) {
      gtk_file_chooser_set_current_folder(chooser, pictures);
    }
    if (!several) {
      gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
      gtk_file_chooser_set_current_name(chooser, baseName(content_.files.front().path).c_str());
    }
    g_signal_connect(saver_, "response", G_CALLBACK(onSaverResponse), this);
    setBusy(true);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(saver_));
  }

  void closeSaver() {
    if (saver_ == nullptr) return;
    g_signal_handlers_disconnect_by_data(saver_, this);
    gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(saver_));
    g_object_unref(saver_);
    saver_ = nullptr;
  }

  static void onSaverResponse(GtkNativeDialog*, gint response, gpointer data) {
    auto* self = static_cast<Session*>(data);
    GFile* target =
        response == GTK_RESPONSE_ACCEPT ? gtk_file_chooser_get_file(GTK_FILE_CHOOSER(self->saver_)) : nullptr;
    self->closeSaver();
    if (target == nullptr) {
      self->setBusy(false);  // no place chosen: back to the dialog
      return;
    }
    if (self->content_.files.size() > 1) {
      self->copyInto(target, 0);
    } else {
      self->copyTo(target, nullptr, 0);
    }
    g_object_unref(target);
  }

  // Copies file `index` on into `folder`, each under a name not taken yet.
  void copyInto(GFile* folder, std::size_t index) {
    if (index == content_.files.size()) {
      finish(ShareOutcome::done);
      return;
    }
    GFile* target = freeDestination(folder, baseName(content_.files[index].path));
    copyTo(target, folder, index);
    g_object_unref(target);
  }

  // Copies file `index` to `target`; then, when saving into a folder, the
  // next one, else done. A single file replaces `target`: the save dialog
  // asked the user about that.
  void copyTo(GFile* target, GFile* folder, std::size_t index) {
    struct Copy : Pending {
      std::size_t index;
      GFile* folder;  // owned; null for a single file
    };
    GFile* source = g_file_new_for_path(content_.files[index].path.c_str());
    auto* copy = new Copy{{shared_from_this()}, index, folder ? G_FILE(g_object_ref(folder)) : nullptr};
    g_file_copy_async(
        source, target, folder ? G_FILE_COPY_NONE : G_FILE_COPY_OVERWRITE, G_PRIORITY_DEFAULT, cancellable_, nullptr,
        nullptr,
        [](GObject* from, GAsyncResult* result, gpointer data) {
          std::unique_ptr<Copy> copy(static_cast<Copy*>(data));
          GError* error = nullptr;
          g_file_copy_finish(G_FILE(from), result, &error);
          Session& self = *copy->session;
          if (!self.closed_ && !self.failed("Could not save: ", error)) {
            if (copy->folder != nullptr) {
              self.copyInto(copy->folder, copy->index + 1);
            } else {
              self.finish(ShareOutcome::done);
            }
          }
          if (error != nullptr) g_error_free(error);
          if (copy->folder != nullptr) g_object_unref(copy->folder);
        },
        copy);
    g_object_unref(source);
  }

  ShareContent content_;
  std::function<void(ShareOutcome)> done_;
  GCancellable* cancellable_;
  bool closed_ = false;
  GtkWidget* dialog_ = nullptr;
  GtkWidget* preview_ = nullptr;
  GtkWidget* error_ = nullptr;
  std::vector<GtkWidget*> buttons_;
  GtkFileChooserNative* saver_ = nullptr;
};

class GtkShareBackend final : public ShareBackend {
 public:
  ~GtkShareBackend() override {
    if (session_) session_->close();
  }

  void show(const ShareContent& content, std::function<void(ShareOutcome)> done) override {
    if (session_) session_->close();
    session_.reset();
    if (gdk_display_get_default() == nullptr) {
      done(ShareOutcome::unavailable);
      return;
    }
    session_ = std::make_shared<Session>(content, std::move(done));
    session_->open();
  }

 private:
  std::shared_ptr<Session> session_;
};

}  // namespace

std::unique_ptr<ShareBackend> makeSystemShareBackend() { return std::make_unique<GtkShareBackend>(); }

}  // namespace share
