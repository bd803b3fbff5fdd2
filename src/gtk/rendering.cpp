// The compositing decision: a GPU render node or not.
#include "gtk/rendering.h"

#include <dirent.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "gtk/compat.h"

namespace brimle {
namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

bool gpu_rendering_available() {
  std::unique_ptr<DIR, DirCloser> dri(opendir("/dev/dri"));
  if (!dri) return false;
  while (const dirent* entry = readdir(dri.get())) {
    const std::string name = entry->d_name;
    if (name.rfind("renderD", 0) == 0 && access(("/dev/dri/" + name).c_str(), R_OK | W_OK) == 0) return true;
  }
  return false;
}

void apply_rendering_policy(WebKitSettings* settings, WebKitUserContentManager* content, bool gpu) {
  if (gpu) return;  // WebKit's own choice: composited on the GPU
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  // The page's style reads this before its first layout; the attribute name is shared with it.
  WebKitUserScript* script = webkit_user_script_new("document.documentElement.setAttribute('data-render', 'software');",
                                                    WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

}  // namespace brimle
