// Save dialog and the write of the chosen file through GIO.
#include "gtk/save_dialog.h"

#include <memory>
#include <utility>

#include "gtk/compat.h"

namespace brimle {
namespace {

// SaveJob holds one reference to the chooser and one to the bytes for the whole choose-and-write
// sequence; on_chosen deletes it on cancel, on_written deletes it after a write, and its
// destructor drops both references.
struct SaveJob {
  GtkFileChooserNative* chooser;
  GBytes* bytes;
  std::function<void(SaveOutcome)> done;

  ~SaveJob() {
    g_object_unref(chooser);
    g_bytes_unref(bytes);
  }
};

void on_written(GObject* file, GAsyncResult* result, gpointer job_pointer) {
  // Taking the pointer back into a unique_ptr frees the job once `done` has returned.
  std::unique_ptr<SaveJob> job(static_cast<SaveJob*>(job_pointer));
  GError* error = nullptr;
  const bool written = g_file_replace_contents_finish(G_FILE(file), result, nullptr, &error);
  // On success the error stays null and the detail is empty.
  SaveOutcome outcome{written ? SaveResult::Saved : SaveResult::Failed, error ? error->message : ""};
  g_clear_error(&error);
  job->done(outcome);
}

void on_chosen(GtkNativeDialog* chooser, gint response, gpointer job_pointer) {
  auto* job = static_cast<SaveJob*>(job_pointer);
  // Any response but Accept, such as Cancel or closing the dialog, leaves the file null and
  // reports Cancelled.
  GFile* file = response == GTK_RESPONSE_ACCEPT ? gtk_file_chooser_get_file(GTK_FILE_CHOOSER(chooser)) : nullptr;
  if (!file) {
    std::unique_ptr<SaveJob> finished(job);
    finished->done({SaveResult::Cancelled, ""});
    return;
  }
  // Written beside the old file and moved over it, so a failed write leaves the old file whole.
  g_file_replace_contents_bytes_async(file, job->bytes, nullptr, FALSE, G_FILE_CREATE_NONE, nullptr, on_written, job);
  g_object_unref(file);
}

}  // namespace

GtkFileChooserNative* new_save_chooser(GtkWidget* parent, const char* suggested_name) {
  GtkWidget* toplevel = parent ? gtk_widget_get_toplevel(parent) : nullptr;
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
      "保存", GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  GtkFileChooser* file_chooser = GTK_FILE_CHOOSER(chooser);
  gtk_file_chooser_set_do_overwrite_confirmation(file_chooser, TRUE);
  // With no Downloads folder configured this is null and the chooser starts in the home folder.
  const gchar* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  gtk_file_chooser_set_current_folder(file_chooser, downloads ? downloads : g_get_home_dir());
  gtk_file_chooser_set_current_name(file_chooser, suggested_name);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  return chooser;
}

void save_with_dialog(GtkWidget* parent, const std::string& suggested_name, std::string bytes,
                      std::function<void(SaveOutcome)> done) {
  // g_bytes_new copies the data, so `bytes` may go once this returns.
  auto* job = new SaveJob{new_save_chooser(parent, suggested_name.c_str()), g_bytes_new(bytes.data(), bytes.size()),
                          std::move(done)};
  g_signal_connect(job->chooser, "response", G_CALLBACK(on_chosen), job);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(job->chooser));
}

}  // namespace brimle
