// How the web view draws. With a GPU, WebKit composites the page with OpenGL, which makes the
// floating panels' blur and the starfield cheap. Without one (Xvfb, most virtual machines and
// remote desktops, a machine whose GPU driver is missing) OpenGL runs on the processor, and
// compositing then costs seconds before the first frame and about 150 MiB (bench/launcher-startup.js
// measures both ways): there the view paints without compositing, and tells the page so through
// the root element's attribute data-render="software", on which the page's style trades blur for a
// flat translucent fill.
#pragma once

typedef struct _WebKitSettings WebKitSettings;
typedef struct _WebKitUserContentManager WebKitUserContentManager;

namespace brimle {

// True when the process can open a GPU render node (/dev/dri/renderD*): OpenGL then runs on a GPU.
bool gpu_rendering_available();

// Sets the view's acceleration policy, and without a GPU the page's attribute, before the page loads.
void apply_rendering_policy(WebKitSettings* settings, WebKitUserContentManager* content, bool gpu);

}  // namespace brimle
