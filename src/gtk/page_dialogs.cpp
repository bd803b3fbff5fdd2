// Native alert, confirm and prompt dialogs, answered asynchronously so the window stays live.
#include "gtk/page_dialogs.h"

#include <algorithm>
#include <utility>

#include "gtk/compat.h"

namespace brimle {
namespace {

// The page speaks Chinese whatever the system's language, and so do its dialogs.
constexpr char kOk[] = "确定";
constexpr char kCancel[] = "取消";

gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* request, gpointer dialogs) {
  return static_cast<PageDialogs*>(dialogs)->show(request);
}

void on_response(GtkDialog* dialog, gint response, gpointer dialogs) {
  static_cast<PageDialogs*>(dialogs)->answered(GTK_WIDGET(dialog), response);
}

}  // namespace

PageDialogs::PageDialogs(WebKitWebView* view, std::string title) : view_(view), title_(std::move(title)) {
  g_signal_connect(view_, "script-dialog", G_CALLBACK(on_script_dialog), this);
}

PageDialogs::~PageDialogs() {
  g_signal_handlers_disconnect_by_data(view_, this);
  cancel_all();
}

void PageDialogs::cancel_all() {
  // Answering removes the dialog from the list, so take the first until none is left.
  while (!open_.empty()) answered(open_.front().dialog, GTK_RESPONSE_CANCEL);
}

bool PageDialogs::show(WebKitScriptDialog* request) {
  const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(request);
  // The page never asks before leaving; WebKit's own dialog serves anything else.
  if (type != WEBKIT_SCRIPT_DIALOG_ALERT && type != WEBKIT_SCRIPT_DIALOG_CONFIRM && type != WEBKIT_SCRIPT_DIALOG_PROMPT)
    return false;

  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view_));
  GtkWidget* dialog =
      gtk_message_dialog_new(GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr, GTK_DIALOG_MODAL,
                             type == WEBKIT_SCRIPT_DIALOG_ALERT ? GTK_MESSAGE_INFO : GTK_MESSAGE_QUESTION,
                             GTK_BUTTONS_NONE, "%s", webkit_script_dialog_get_message(request));
  gtk_window_set_title(GTK_WINDOW(dialog), title_.c_str());
  if (type != WEBKIT_SCRIPT_DIALOG_ALERT) gtk_dialog_add_button(GTK_DIALOG(dialog), kCancel, GTK_RESPONSE_CANCEL);
  gtk_dialog_add_button(GTK_DIALOG(dialog), kOk, GTK_RESPONSE_OK);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);

  GtkWidget* entry = nullptr;
  if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) {
    entry = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(entry), webkit_script_dialog_prompt_get_default_text(request));
    gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
    gtk_box_pack_start(GTK_BOX(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog))), entry, FALSE, FALSE,
                       0);
    gtk_widget_show(entry);
  }

  webkit_script_dialog_ref(request);
  open_.push_back({dialog, request, entry});
  g_signal_connect(dialog, "response", G_CALLBACK(on_response), this);
  gtk_widget_show(dialog);
  if (entry) gtk_widget_grab_focus(entry);
  return true;
}

void PageDialogs::answered(GtkWidget* dialog, int response) {
  auto found = std::find_if(open_.begin(), open_.end(), [dialog](const Open& o) { return o.dialog == dialog; });
  if (found == open_.end()) return;
  const Open open = *found;
  open_.erase(found);

  const bool ok = response == GTK_RESPONSE_OK;
  switch (webkit_script_dialog_get_dialog_type(open.request)) {
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
      webkit_script_dialog_confirm_set_confirmed(open.request, ok);
      break;
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
      // Without a text the prompt answers null, as a cancelled prompt does in a browser.
      if (ok) webkit_script_dialog_prompt_set_text(open.request, gtk_entry_get_text(GTK_ENTRY(open.entry)));
      break;
    default:
      break;
  }
  webkit_script_dialog_close(open.request);
  webkit_script_dialog_unref(open.request);
  gtk_widget_destroy(open.dialog);
}

}  // namespace brimle
