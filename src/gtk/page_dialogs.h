// The page's alert, confirm and prompt as native dialogs titled with the program's name (WebKit's
// own would carry the page's file path as their title).
#pragma once

#include <string>
#include <vector>

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitScriptDialog WebKitScriptDialog;
typedef struct _GtkWidget GtkWidget;

namespace brimle {

class PageDialogs {
 public:
  PageDialogs(WebKitWebView* view, std::string title);
  PageDialogs(const PageDialogs&) = delete;
  PageDialogs& operator=(const PageDialogs&) = delete;
  ~PageDialogs();

  // Answers every open dialog as its Cancel (or Close) button would.
  void cancel_all();

  // Called from the toolkit's callbacks.
  bool show(WebKitScriptDialog* request);
  void answered(GtkWidget* dialog, int response);

 private:
  struct Open {
    GtkWidget* dialog;
    WebKitScriptDialog* request;  // referenced until answered
    GtkWidget* entry;             // prompts only
  };

  WebKitWebView* view_;
  std::string title_;
  std::vector<Open> open_;
};

}  // namespace brimle
