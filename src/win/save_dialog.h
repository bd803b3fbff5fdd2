// Export files: the system's save dialog (IFileSaveDialog) and the write of the chosen file.
#pragma once

#include <windows.h>

#include <string>

#include "platform/platform.h"

namespace brimle {

// Asks where to save (starting with `suggested_name`) and writes `bytes` there whole.
SaveOutcome save_with_dialog(HWND parent, const std::string& suggested_name, const std::string& bytes);

}  // namespace brimle
