/* Test helper for the launcher's end-to-end tests: finds a process's shown window on the X display
 * and reports its title, size and how many colours it shows, or asks it to close politely
 * (WM_DELETE_WINDOW, as a window manager's close button does).
 *
 *   x11-window-probe find PID     prints the id of PID's viewable top-level window, or nothing
 *   x11-window-probe info WINDOW  prints {"title":…,"width":…,"height":…,"colours":…}
 *   x11-window-probe close WINDOW sends WM_DELETE_WINDOW
 *   x11-window-probe focus WINDOW gives WINDOW the keyboard focus; 0 takes it from every window
 *   x11-window-probe focused 0    prints the id of the top-level window that has the focus, or 0
 *   x11-window-probe key WINDOW KEYSYM [ctrl]  presses and releases a key in WINDOW ("equal", "KP_Add")
 *
 * "info" also gives "centre", the colour of the window's middle pixel as "#rrggbb".
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static unsigned char *property(Display *display, Window window, const char *name, Atom type, unsigned long *count) {
  Atom actual_type;
  int format;
  unsigned long after;
  unsigned char *data = NULL;
  *count = 0;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False, type, &actual_type,
                         &format, count, &after, &data) != Success ||
      !data) {
    *count = 0;
    return NULL;
  }
  return data;
}

static int find(Display *display, unsigned long pid) {
  Window root_return, parent, *children = NULL;
  unsigned int n = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &n)) return 1;
  for (unsigned int i = 0; i < n; i++) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    unsigned long count;
    unsigned char *data = property(display, children[i], "_NET_WM_PID", XA_CARDINAL, &count);
    if (data && count == 1 && *(unsigned long *)data == pid) printf("%lu\n", (unsigned long)children[i]);
    if (data) XFree(data);
  }
  if (children) XFree(children);
  return 0;
}

/* Counts distinct colours, stopping at 1000: enough to tell a drawn page from a blank one. */
static int count_colours(Display *display, Window window, int width, int height) {
  XImage *image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
  if (!image) return -1;
  unsigned long seen[1000];
  int distinct = 0;
  for (int y = 0; y < height && distinct < 1000; y += 2) {
    for (int x = 0; x < width && distinct < 1000; x += 2) {
      unsigned long pixel = XGetPixel(image, x, y);
      int known = 0;
      for (int k = 0; k < distinct && !known; k++) known = seen[k] == pixel;
      if (!known) seen[distinct++] = pixel;
    }
  }
  XDestroyImage(image);
  return distinct;
}

static unsigned long centre_pixel(Display *display, Window window, int width, int height) {
  XImage *image = XGetImage(display, window, width / 2, height / 2, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return pixel;
}

static void print_json_string(const char *text) {
  putchar('"');
  for (const unsigned char *p = (const unsigned char *)text; *p; p++) {
    if (*p == '"' || *p == '\\')
      printf("\\%c", *p);
    else if (*p < 0x20)
      printf("\\u%04x", *p);
    else
      putchar(*p);
  }
  putchar('"');
}

static int info(Display *display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 1;
  unsigned long count;
  unsigned char *title = property(display, window, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False), &count);
  unsigned char *icon = property(display, window, "_NET_WM_ICON", XA_CARDINAL, &count);
  printf("{\"title\":");
  print_json_string(title ? (const char *)title : "");
  /* _NET_WM_ICON holds width, height, then pixels, for each size; the first pair is enough here. */
  printf(",\"width\":%d,\"height\":%d,\"iconWidth\":%lu,\"colours\":%d,\"centre\":\"#%06lx\"}\n", attributes.width,
         attributes.height, icon && count >= 2 ? ((unsigned long *)icon)[0] : 0UL,
         count_colours(display, window, attributes.width, attributes.height),
         centre_pixel(display, window, attributes.width, attributes.height) & 0xffffff);
  if (title) XFree(title);
  if (icon) XFree(icon);
  return 0;
}

static int close_window(Display *display, Window window) {
  XEvent event;
  memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
  event.xclient.data.l[1] = CurrentTime;
  if (!XSendEvent(display, window, False, NoEventMask, &event)) return 1;
  XSync(display, False);
  return 0;
}

static int set_focus(Display *display, Window window) {
  XSetInputFocus(display, window ? window : None, RevertToNone, CurrentTime);
  XSync(display, False);
  return 0;
}

/* A key press and release through the XTEST extension, as from the keyboard: GTK takes its keys
 * from the input extension and ignores sent key events. The window gets the focus first. */
static int press_key(Display *display, Window window, const char *keysym_name, int ctrl) {
  KeySym keysym = XStringToKeysym(keysym_name);
  KeyCode keycode = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
  KeyCode control = XKeysymToKeycode(display, XK_Control_L);
  int event_base, error_base, major, minor;
  if (!keycode || !XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) return 1;
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
  if (ctrl) XTestFakeKeyEvent(display, control, True, CurrentTime);
  XTestFakeKeyEvent(display, keycode, True, CurrentTime);
  XTestFakeKeyEvent(display, keycode, False, CurrentTime);
  if (ctrl) XTestFakeKeyEvent(display, control, False, CurrentTime);
  XSync(display, False);
  return 0;
}

/* The focus may rest on a child of a top-level window; report the top-level one. */
static int focused(Display *display) {
  Window focus, root_return, parent, *children = NULL;
  int revert;
  unsigned int n;
  XGetInputFocus(display, &focus, &revert);
  Window root = DefaultRootWindow(display);
  while (focus != None && focus != PointerRoot && focus != root) {
    if (!XQueryTree(display, focus, &root_return, &parent, &children, &n)) break;
    if (children) XFree(children);
    if (parent == root) break;
    focus = parent;
  }
  printf("%lu\n", focus == PointerRoot || focus == root ? 0UL : (unsigned long)focus);
  return 0;
}

/* Windows come and go while the probe walks the tree (a dialog closing, a tooltip): a request about
 * a window that is already gone fails with BadWindow, which is skipped rather than fatal. */
static int ignore_x_error(Display *display, XErrorEvent *error) {
  (void)display;
  (void)error;
  return 0;
}

int main(int argc, char **argv) {
  if (argc >= 4 && strcmp(argv[1], "key") == 0) {
    Display *display = XOpenDisplay(NULL);
    if (!display) return 1;
    int status =
        press_key(display, (Window)strtoul(argv[2], NULL, 10), argv[3], argc > 4 && strcmp(argv[4], "ctrl") == 0);
    XCloseDisplay(display);
    return status;
  }
  if (argc != 3) {
    fprintf(stderr, "usage: %s find PID | info WINDOW | close WINDOW | focus WINDOW | focused 0\n", argv[0]);
    return 2;
  }
  Display *display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "cannot open display\n");
    return 1;
  }
  XSetErrorHandler(ignore_x_error);
  unsigned long number = strtoul(argv[2], NULL, 10);
  int status = 2;
  if (strcmp(argv[1], "find") == 0)
    status = find(display, number);
  else if (strcmp(argv[1], "info") == 0)
    status = info(display, (Window)number);
  else if (strcmp(argv[1], "close") == 0)
    status = close_window(display, (Window)number);
  else if (strcmp(argv[1], "focus") == 0)
    status = set_focus(display, (Window)number);
  else if (strcmp(argv[1], "focused") == 0)
    status = focused(display);
  XCloseDisplay(display);
  return status;
}
