/* Reference for bench/launcher-startup.js: the barest WebKitGTK view, a 1120 x 770 window whose
 * only child is a web view with WebKit's default settings showing one URL. It tells what WebKitGTK
 * itself costs on this machine, so the launcher's figures can be read beside it. Not part of the
 * calculator.
 *
 *   bare-webview URL [--acceleration=default|never|always]
 *
 * The window is titled "bare-webview"; closing it ends the program. */
#include <gtk/gtk.h>
#include <string.h>
#include <webkit2/webkit2.h>

int main(int argc, char **argv) {
  if (argc < 2) {
    g_printerr("usage: %s URL [--acceleration=default|never|always]\n", argv[0]);
    return 2;
  }
  const char *acceleration = "default";
  for (int i = 2; i < argc; i++)
    if (g_str_has_prefix(argv[i], "--acceleration=")) acceleration = argv[i] + strlen("--acceleration=");

  g_set_prgname("bare-webview");
  gtk_init(NULL, NULL);
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "bare-webview");
  gtk_window_set_default_size(GTK_WINDOW(window), 1120, 770);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);

  GtkWidget *view = webkit_web_view_new();
  WebKitSettings *settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view));
  if (strcmp(acceleration, "never") == 0)
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  else if (strcmp(acceleration, "always") == 0)
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS);

  gtk_container_add(GTK_CONTAINER(window), view);
  gtk_widget_show_all(window);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
  gtk_main();
  return 0;
}
